#include "game_state/control_general_juego.hpp"

#include <cstdio>

#include "game_state/game_settings.hpp"
#include "platform/content/object_desc.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"
#include "platform/scene/static_state.hpp"

namespace torvund {
namespace {

constexpr int kScoreBonusAfter = 100;  // points gained beyond this earn a bonus
constexpr int kSoulBonusAfter = 2;     // souls gained beyond this earn a bonus
constexpr int kBonusStep = 10;
constexpr float kRefillPerFrame = 0.01f;
constexpr float kSmokeDepth = -2.0f;  // in front of both heroes

Text* text_of(const ObjectRef& o) {
  SceneObject* object = o.get();
  return object ? object->get<Text>() : nullptr;
}

template <class T>
T* component_named(Engine& engine, std::string_view name) {
  SceneObject* object = engine.find(name);
  return object ? object->get<T>() : nullptr;
}

void set_text(Text* text, std::string value) {
  if (text != nullptr) text->set_text(std::move(value));
}

// The template's own rotation, for copies placed only by position.
Quat own_rotation(const TemplateRef& t) { return t.desc() ? t.desc()->rotation : Quat{}; }

}  // namespace

void ControlGeneralJuego::describe(FieldList<ControlGeneralJuego>& f) {
  f.add("points", &ControlGeneralJuego::points)
      .add("MyScorePublic", &ControlGeneralJuego::MyScorePublic)
      .add("HiScore", &ControlGeneralJuego::HiScore)
      .add("souls_coll_pub", &ControlGeneralJuego::souls_coll_pub)
      .add("publicsecretFloor", &ControlGeneralJuego::publicsecretFloor)
      .add("sum_Bonus", &ControlGeneralJuego::sum_Bonus)
      .add("souls_bonus", &ControlGeneralJuego::souls_bonus)
      .add("BonusCount", &ControlGeneralJuego::BonusCount)
      .add("cargaSpell", &ControlGeneralJuego::cargaSpell)
      .add("BarSpell", &ControlGeneralJuego::BarSpell)
      .add("ScoreText", &ControlGeneralJuego::ScoreText)
      .add("WorldN", &ControlGeneralJuego::WorldN)
      .add("ZoneTitle", &ControlGeneralJuego::ZoneTitle)
      .add("ScoreTitle", &ControlGeneralJuego::ScoreTitle)
      .add("SpellTitle", &ControlGeneralJuego::SpellTitle)
      .add("NameWorld", &ControlGeneralJuego::NameWorld)
      .add("lang_number", &ControlGeneralJuego::lang_number)
      .add("Checkpoint", &ControlGeneralJuego::Checkpoint)
      .add("Torvund", &ControlGeneralJuego::Torvund)
      .add("Torvund2", &ControlGeneralJuego::Torvund2)
      .add("FX_smooke", &ControlGeneralJuego::FX_smooke)
      .add("MiddlePoint", &ControlGeneralJuego::MiddlePoint);
}

void ControlGeneralJuego::register_statics() {
  auto& s = static_state();
  s.add("ControlGeneralJuego.MyScore", &ControlGeneralJuego::MyScore, 0);
  s.add("ControlGeneralJuego.ContinuesNum", &ControlGeneralJuego::ContinuesNum, 3);
  s.add("ControlGeneralJuego.souls_collected", &ControlGeneralJuego::souls_collected, 0);
  s.add("ControlGeneralJuego.secretFloor", &ControlGeneralJuego::secretFloor, false);
  s.add("ControlGeneralJuego.P2_activated", &ControlGeneralJuego::P2_activated, false);
}

ControlGeneralJuego::ControlGeneralJuego() {
  define_operation("AddPoints", [this] { AddPoints(); });
  define_operation("Sum_souls", [this] { Sum_souls(); });
  define_operation("Reset_souls", [this] { Reset_souls(); });
  define_operation("SetScoreFromTrasition", [this] { SetScoreFromTrasition(); });
  define_operation("ContinueGift", [this] { ContinueGift(); });
  define_operation("SpellBar", [this] { SpellBar(); });
  define_operation("NameZone", [this] { NameZone(); });
}

void ControlGeneralJuego::created() {
  Engine& e = engine();
  ZoneTitle = e.find("Zone");
  ScoreTitle = e.find("Score");
  SpellTitle = e.find("Spell");
  BarSpell = component_named<Bar>(e, "Scrollbar");
  ScoreText = component_named<Text>(e, "Score_text");
  WorldN = component_named<Text>(e, "Zone_text");
}

void ControlGeneralJuego::first_frame() {
  Engine& e = engine();
  SceneObject* hero = e.find("Torvund_player");
  if (hero == nullptr) hero = e.find("PlayerMoto");
  Torvund = hero;
  NameWorld = e.scenes().active_name();
  lang_number = read_setting(e, kLanguageSetting);
  if (hero != nullptr) Checkpoint = {hero->position().x, hero->position().y};
  if (Bar* bar = BarSpell.get()) bar->set_fill(1.0f);
  souls_bonus = 0;
  BonusCount = 0;
  sum_Bonus = 0;
}

void ControlGeneralJuego::every_frame() {
  Engine& e = engine();
  souls_coll_pub = souls_collected;
  // Whatever lay beyond the threshold is dropped with the bonus, not carried over.
  if (sum_Bonus > kScoreBonusAfter) {
    BonusCount += kBonusStep;
    sum_Bonus = 0;
  }
  if (souls_bonus > kSoulBonusAfter) {
    BonusCount += kBonusStep;
    souls_bonus = 0;
  }
  MyScorePublic = MyScore;
  std::string shown = score_text(MyScore);
  publicsecretFloor = secretFloor;

  HiScore = read_setting(e, kHighScoreSetting);
  write_setting(e, kLastScoreSetting, MyScore);
  if (MyScore >= HiScore) write_setting(e, kHighScoreSetting, MyScore);

  set_text(ScoreText.get(), std::move(shown));
  set_text(WorldN.get(), NameWorld);
  refill_spell_bar();
  show_titles();
  drop_in_second_player();
  if (e.input().button_down("Cancel")) quit_game();
}

void ControlGeneralJuego::AddPoints() {
  MyScore += points;
  sum_Bonus += points;
}

void ControlGeneralJuego::Sum_souls() {
  souls_collected += 1;
  souls_bonus += 1;
  write_setting(engine(), kSoulsSavedSetting, souls_collected);
}

// The tally resets the souls after counting them; the reset still counts towards the next
// soul bonus as a collected soul would.
void ControlGeneralJuego::Reset_souls() {
  souls_collected = 0;
  souls_bonus += 1;
}

void ControlGeneralJuego::SetScoreFromTrasition() { MyScore = MyScorePublic; }

void ControlGeneralJuego::ContinueGift() { ContinuesNum += 1; }

void ControlGeneralJuego::SpellBar() {
  if (Bar* bar = BarSpell.get()) bar->set_fill(bar->shown_fill() + kRefillPerFrame);
}

void ControlGeneralJuego::NameZone() { NameWorld = engine().scenes().active_name(); }

std::string ControlGeneralJuego::score_text(int score) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", kScoreDigits, score);
  return buf;
}

// An emptied bar refills a step per frame and blocks casts until full; a bar that is only
// partly used stays as it is.
void ControlGeneralJuego::refill_spell_bar() {
  Bar* bar = BarSpell.get();
  if (bar == nullptr) return;
  const float fill = bar->shown_fill();
  if (fill <= 0.0f) {
    cargaSpell = true;
    SpellBar();
  } else if (fill >= 1.0f) {
    cargaSpell = false;
  } else if (cargaSpell) {
    SpellBar();
  }
}

void ControlGeneralJuego::show_titles() {
  const char* zone = nullptr;
  const char* score = nullptr;
  const char* spell = nullptr;
  if (lang_number == kSpanish) {
    zone = "Zona:";
    score = "Puntos:";
    spell = "Magia:";
  } else if (lang_number == kEnglish) {
    zone = "Zone:";
    score = "Score:";
    spell = "Spell:";
  } else {
    return;  // an unknown language keeps the titles content gave
  }
  set_text(text_of(ZoneTitle), zone);
  set_text(text_of(ScoreTitle), score);
  set_text(text_of(SpellTitle), spell);
}

void ControlGeneralJuego::drop_in_second_player() {
  Engine& e = engine();
  const bool asked = e.input().button_down("XboxMenu2") || e.input().key_down("KeypadEnter");
  if (!asked || P2_activated) return;
  // Without a first hero to stand beside, or a second hero to copy, nobody joins, and a
  // later press may still bring one in.
  SceneObject* hero = Torvund.get();
  if (hero == nullptr || !Torvund2) return;
  const Vec3 at = hero->position();
  e.instantiate(Torvund2, at, own_rotation(Torvund2));
  P2_activated = true;
  e.instantiate(FX_smooke, {at.x, at.y, kSmokeDepth}, own_rotation(FX_smooke));
  e.instantiate(MiddlePoint, at, hero->rotation());
}

void ControlGeneralJuego::quit_game() {
  // "LastScore" of this frame is written above; hand it to the writer before the program
  // ends, so quitting mid-game leaves it as the last score (the runner also waits for it).
  Engine& e = engine();
  flush_settings(e);
  e.quit();
}

}  // namespace torvund
