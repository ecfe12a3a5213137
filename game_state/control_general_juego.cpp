#include "game_state/control_general_juego.hpp"

#include <cstdio>

#include "game_kit/spawn.hpp"
#include "game_kit/texts.hpp"
#include "game_kit/ui_text.hpp"
#include "game_kit/well_known.hpp"
#include "game_state/game_settings.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/runtime/scenes.hpp"

namespace torvund {
namespace {

constexpr int kScoreBonusAfter = 100;  // points gained beyond this earn a bonus
constexpr int kSoulBonusAfter = 2;     // souls gained beyond this earn a bonus
constexpr int kBonusStep = 10;
constexpr float kRefillPerFrame = 0.01f;
constexpr float kSmokeDepth = -2.0f;  // in front of both heroes

// The heads-up display's own objects, found by name when created.
constexpr std::string_view kZoneTitle = "Zone";
constexpr std::string_view kScoreTitle = "Score";
constexpr std::string_view kSpellTitle = "Spell";
constexpr std::string_view kSpellBar = "Scrollbar";
constexpr std::string_view kScoreText = "Score_text";
constexpr std::string_view kZoneText = "Zone_text";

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
  ZoneTitle = e.find(kZoneTitle);
  ScoreTitle = e.find(kScoreTitle);
  SpellTitle = e.find(kSpellTitle);
  BarSpell = component_named<Bar>(e, kSpellBar);
  ScoreText = component_named<Text>(e, kScoreText);
  WorldN = component_named<Text>(e, kZoneText);
}

void ControlGeneralJuego::first_frame() {
  Engine& e = engine();
  SceneObject* hero = find_hero_or_rider(e);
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

  show_text(ScoreText, std::move(shown));
  show_text(WorldN, NameWorld);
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
  const std::optional<Language> language = language_of(lang_number);
  if (!language) return;  // an unknown language keeps the titles content gave
  Engine& e = engine();
  show_text(ZoneTitle, game_text(e, "hud.zone", *language));
  show_text(ScoreTitle, game_text(e, "hud.score", *language));
  show_text(SpellTitle, game_text(e, "hud.spell", *language));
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
  spawn(e, Torvund2, at);
  P2_activated = true;
  spawn(e, FX_smooke, {at.x, at.y, kSmokeDepth});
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
