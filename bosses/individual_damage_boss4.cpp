/*
 * Turns a shot entering one part of the boss into a hit on the boss itself. The first frame looks
 * up the boss, this part's tint and the score; a trigger contact then matches the shot's tag
 * against a table and applies that row. Clock and hit points belong to the boss, so its parts
 * share one protection window.
 */
#include "bosses/individual_damage_boss4.hpp"

#include <array>

#include "game_kit/rewards.hpp"
#include "game_kit/sound.hpp"
#include "game_kit/tags.hpp"
#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace {

struct PartHit {
  std::string_view tag;
  int least;  // hit points a hurtable part passes on: uniform in [least, most]
  int most;
};
constexpr std::array kPartHits{
    PartHit{tags::kPower, 1, 1},
    PartHit{tags::kPower2, 2, 2},
    PartHit{tags::kPower3, 3, 3},
    PartHit{tags::kPower4, 3, 4},
};

constexpr int kFlashes = 5;
constexpr float kFlashInterval = 0.05f;

}  // namespace

void IndividualDamageBoss4::describe(FieldList<IndividualDamageBoss4>& f) {
  f.add("Lastimable", &IndividualDamageBoss4::Lastimable)
      .add("points", &IndividualDamageBoss4::points)
      .add("Script", &IndividualDamageBoss4::Script)
      .add("flashing", &IndividualDamageBoss4::flashing)
      .add("varCharacter", &IndividualDamageBoss4::varCharacter);
}

void IndividualDamageBoss4::first_frame() {
  Script = component_named<Boss4>(engine(), kBossName);
  flashing = object().get<ParpadeoColor>();
  varCharacter = find(engine(), known::kControl);
}

void IndividualDamageBoss4::trigger_begin(const TriggerContact& c) {
  Boss4* boss = Script.get();
  if (c.other == nullptr || boss == nullptr) return;
  for (const PartHit& hit : kPartHits) {
    if (!c.other->compare_tag(hit.tag)) continue;
    const float now = engine().time().time();
    // Leaving here keeps the shot in the scene and the running protection unextended.
    if (!boss->DamageTime.ready(now)) return;
    engine().remove(c.other);
    play_once(boss->FXBoss, boss->s_Damage);
    pay_points(varCharacter.get(), points);
    // Started for parts that aren't `Lastimable` too, so an absorbed shot also holds off hits on
    // the other parts.
    boss->DamageTime.start(now, boss->shotInterval);
    if (Lastimable) {
      // The upper bound is exclusive, so 3 to 4 is drawn as range_int(3, 5).
      boss->Life -= hit.least == hit.most ? hit.least : engine().random().range_int(hit.least, hit.most + 1);
      if (ParpadeoColor* tint = flashing.get()) tint->start(tint->Flash(kFlashes, 0.0f, kFlashInterval));
    }
    return;
  }
}

}  // namespace torvund
