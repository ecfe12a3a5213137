#pragma once

#include <string>
#include <string_view>

#include "platform/core/math.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/bar.hpp"
#include "platform/ui/text.hpp"

namespace torvund {

// The game state on "Control": the game-wide score, continues, souls, secret-floor and
// second-player flags (static, so a new stage goes on where the last one stopped), and the
// stage's heads-up display: zone, zero-padded score, spell bar and their titles. It keeps
// "High Score" and "LastScore" in the settings store every frame, counts the stage bonus,
// refills the spell bar once it ran empty, lets a second player drop in, and ends the
// program on "Cancel". Missing display objects are simply not updated.
class ControlGeneralJuego : public Component {
 public:
  static constexpr std::string_view kTypeName = "ControlGeneralJuego";
  // The score is shown with leading zeros to this many digits (wider scores in full), as
  // the title menu shows stored scores.
  static constexpr int kScoreDigits = 7;

  static inline int MyScore = 0;
  static inline int ContinuesNum = 3;
  static inline int souls_collected = 0;
  static inline bool secretFloor = false;
  static inline bool P2_activated = false;

  int points = 0;  // what the next AddPoints adds; callers set it first
  int MyScorePublic = 0;
  int HiScore = 0;
  int souls_coll_pub = 0;
  bool publicsecretFloor = false;
  int sum_Bonus = 0;
  int souls_bonus = 0;
  int BonusCount = 0;
  bool cargaSpell = false;  // refilling after running empty: no casts until full
  Ref<Bar> BarSpell;        // the bars and texts below are found by name when created
  Ref<Text> ScoreText;
  Ref<Text> WorldN;
  ObjectRef ZoneTitle;
  ObjectRef ScoreTitle;
  ObjectRef SpellTitle;
  std::string NameWorld;
  int lang_number = 0;
  Vec2 Checkpoint{};
  ObjectRef Torvund;
  TemplateRef Torvund2;
  TemplateRef FX_smooke;
  TemplateRef MiddlePoint;

  static void describe(FieldList<ControlGeneralJuego>& f);
  ControlGeneralJuego();

  void created() override;
  void first_frame() override;
  void every_frame() override;

  void AddPoints();
  void Sum_souls();
  void Reset_souls();
  void SetScoreFromTrasition();
  void ContinueGift();
  void SpellBar();
  void NameZone();

  // `score` with leading zeros to kScoreDigits digits.
  static std::string score_text(int score);

 private:
  void refill_spell_bar();
  void show_titles();
  void drop_in_second_player();
  void quit_game();
};

}  // namespace torvund
