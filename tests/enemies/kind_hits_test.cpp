// The hit rows of the walkers, the jumping enemies and the pursuers, one table per kind: what
// one touch by each tag does to hit points, score, sound, the touching object, the tint and the
// facing, and whether a second touch inside the protection time is ignored. Every kind runs
// the same check on a copy of its content template, on plain ground with the hero far away.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "effects/parpadeo_color.hpp"
#include "enemies/enemy_movement_9.hpp"
#include "tests/enemies/enemy_fixture.hpp"

namespace torvund::testing::enemies {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

struct Kind {
  const char* prefab;
  const char* component;
  const char* hit_sound;
  Vec2 at;              // where it starts, over ground whose top is at 0
  float reach;          // half its collider's width: where a solid touch lands on its front
  bool flying = false;  // a kinematic body, which static touches never meet
  std::function<void(SceneObject&)> prepare = {};
};

struct HitCase {
  const char* name;
  const char* tag;
  bool trigger;
  int life;    // change of hit points from one touch
  int score;   // points paid, in multiples of the kind's points (a hit that kills pays twice)
  bool sound;  // the kind's hit sound
  bool used;   // the touching object is removed
  bool tint;   // the hit tint starts
  bool turns;  // it faces the other way
  bool gated;  // a second touch 0.1 s later does nothing at all
};

struct Param {
  const Kind* kind;
  HitCase hit;
};

const Kind kWalker{"WalkerEnemy", "EnemyMovement2", "walker_hit", {0.0f, 0.62f}, 0.42f};
const Kind kReviver{"RevivingWalker", "EnemyMovement7", "reviver_hit", {0.0f, 0.62f}, 0.42f};
const Kind kLeaper{"LeapingWalker", "EnemyMovement4", "leaper_hit", {0.0f, 0.62f}, 0.42f};
const Kind kSwift{"SwiftLeaper", "EnemyMovement4_masactualizado", "swift_hit", {0.0f, 0.62f}, 0.42f};
// Held on the ground, so that a touch over its centre meets it.
const Kind kSpider{"HoppingSpider", "EnemyMovement9", "spider_hit", {0.0f, 0.62f}, 0.45f, false, [](SceneObject& o) {
                     o.get<EnemyMovement9>()->JumpSpeed = 0.0f;
                   }};
const Kind kWisp{"HomingWisp", "EnemyPorsuit", "wisp_hit", {0.0f, 2.0f}, 0.38f, true};
const Kind kRunner{"RunnerEnemy", "EnemyMovementJustRun", "runner_hit", {0.0f, 0.62f}, 0.4f};

// Shorthands for the columns: a paying hit of the hero's shots, a hurt without pay.
constexpr HitCase paying(const char* name, const char* tag, int life, int score) {
  return {name, tag, true, life, score, true, true, true, false, true};
}
constexpr HitCase nothing(const char* name, const char* tag, bool trigger) {
  return {name, tag, trigger, 0, 0, false, false, false, false, false};
}
constexpr HitCase turn(const char* name, const char* tag, bool trigger) {
  return {name, tag, trigger, 0, 0, false, false, false, true, false};
}

std::vector<Param> cases(const Kind& kind, std::initializer_list<HitCase> rows) {
  std::vector<Param> out;
  for (const HitCase& h : rows) out.push_back({&kind, h});
  return out;
}

// The hit points in the dump of the kind's component; 0 for a kind without them.
int life_of(const SceneObject& o, const char* component) {
  for (const auto& c : o.components()) {
    if (c->type_name() != component) continue;
    if (const FieldInfo* f = c->type().find_field("Life")) return f->dump(*c).get<int>();
  }
  return 0;
}
int points_of(const SceneObject& o, const char* component) {
  for (const auto& c : o.components()) {
    if (c->type_name() != component) continue;
    if (const FieldInfo* f = c->type().find_field("points")) return f->dump(*c).get<int>();
  }
  return 0;
}

class KindHitRows : public ::testing::TestWithParam<Param> {};

TEST_P(KindHitRows, OneTouchChangesPaysTurnsAndGatesAsItsRowSays) {
  const Kind& kind = *GetParam().kind;
  const HitCase& c = GetParam().hit;
  EnemyStage stage;
  stage.ground();
  stage.control();
  stage.hero({-15.0f, kind.at.y});
  SceneObject& self = stage.spawn(kind.prefab, kind.at);
  if (kind.prepare) kind.prepare(self);
  self.get<ParpadeoColor>()->collideColor = kRed;
  stage.frames(3);
  const std::string owner = std::string(kind.prefab) + "(Clone)";
  const int points = points_of(self, kind.component);
  const auto touch = [&] {
    const Vec2 centre = self.position().xy();
    const Vec2 at = c.trigger ? centre : centre + Vec2{walking(self) * kind.reach, 0.0f};
    const Vec2 size = c.trigger ? Vec2{0.3f, 0.3f} : Vec2{0.2f, 0.4f};
    ObjectRef o = &stage.touch(c.tag, at, c.trigger, size, kind.flying);
    stage.frames(3);
    return o;
  };

  const int life = life_of(self, kind.component);
  const float walked = walking(self);
  const ObjectRef first = touch();
  EXPECT_EQ(life_of(self, kind.component), life + c.life);
  EXPECT_EQ(ControlGeneralJuego::MyScore, c.score * points);
  EXPECT_EQ(stage.plays(owner, kind.hit_sound), c.sound ? 1 : 0);
  EXPECT_EQ(!first, c.used) << "used up";
  EXPECT_EQ(self.get<ParpadeoColor>()->color() != kWhite, c.tint) << "tinted";
  EXPECT_EQ(walking(self) != walked, c.turns);

  // Out of the way first: between two solid touches a walker would turn back and forth.
  if (first) stage.engine().remove(first.get());
  const int life2 = life_of(self, kind.component);
  const int score2 = ControlGeneralJuego::MyScore;
  const float walked2 = walking(self);
  stage.frames(3);
  const ObjectRef second = touch();
  if (c.gated) {
    EXPECT_EQ(life_of(self, kind.component), life2);
    EXPECT_EQ(ControlGeneralJuego::MyScore, score2);
    EXPECT_TRUE(second) << "a touch inside the protection time is not used up";
    EXPECT_EQ(walking(self), walked2);
  } else {
    EXPECT_EQ(life_of(self, kind.component), life2 + c.life);
    EXPECT_EQ(walking(self) != walked2, c.turns);
  }
}

std::string case_name(const ::testing::TestParamInfo<Param>& info) {
  return std::string(info.param.kind->prefab) + "_" + info.param.hit.name;
}

// "LetalDamage" is gated on a trigger and not on a solid contact (the ground enemy has them the
// other way round); another enemy's touch does nothing.
INSTANTIATE_TEST_SUITE_P(
    Walker, KindHitRows,
    ::testing::ValuesIn(cases(kWalker, {paying("Power", "Power", -1, 1),
                                        paying("Power2", "Power2", -2, 1),
                                        paying("Power3", "Power3", -3, 2),
                                        {"Poison", "Poison", true, -1, 0, false, false, true, false, true},
                                        {"Letal", "LetalDamage", true, -1, 0, false, false, true, true, true},
                                        turn("Soft", "SoftDamage", true),
                                        turn("Soft2", "SoftDamage2", true),
                                        nothing("Power4Trigger", "Power4", true),
                                        turn("SolidObstaculo", "Obstaculo", false),
                                        {"SolidPower4", "Power4", false, -5, 2, true, true, true, false, true},
                                        {"SolidPoison", "Poison", false, -3, 1, false, false, true, true, true},
                                        {"SolidLetal", "LetalDamage", false, -1, 0, false, false, true, true, false},
                                        turn("SolidSoft", "SoftDamage", false),
                                        turn("SolidSoft2", "SoftDamage2", false),
                                        nothing("SolidEnemy", "Enemy", false)})),
    case_name);

// Running out of hit points pays nothing more (it freezes); "Power4" pays once with the hit
// sound and uses the attack up, behind its own protection.
INSTANTIATE_TEST_SUITE_P(
    Reviver, KindHitRows,
    ::testing::ValuesIn(cases(kReviver, {paying("Power", "Power", -1, 1),
                                         paying("Power2", "Power2", -2, 1),
                                         paying("Power3", "Power3", -3, 1),
                                         nothing("Poison", "Poison", true),
                                         nothing("Letal", "LetalDamage", true),
                                         nothing("Soft", "SoftDamage", true),
                                         turn("SolidObstaculo", "Obstaculo", false),
                                         turn("SolidEnemy", "Enemy", false),
                                         {"SolidLetal", "LetalDamage", false, -1, 0, false, false, true, true, true},
                                         turn("SolidSoft", "SoftDamage", false),
                                         turn("SolidSoft2", "SoftDamage2", false),
                                         nothing("SolidPoison", "Poison", false),
                                         {"SolidPower4", "Power4", false, 0, 1, true, true, false, false, true}})),
    case_name);

// The hero's shots sound and are used up but pay only at death; "Power4" pays.
INSTANTIATE_TEST_SUITE_P(
    Leaper, KindHitRows,
    ::testing::ValuesIn(cases(kLeaper, {{"Power", "Power", true, -1, 0, true, true, true, false, true},
                                        {"Power2", "Power2", true, -2, 0, true, true, true, false, true},
                                        {"Power3", "Power3", true, -3, 1, true, true, true, false, true},
                                        nothing("Poison", "Poison", true),
                                        nothing("Letal", "LetalDamage", true),
                                        turn("SolidObstaculo", "Obstaculo", false),
                                        turn("SolidEnemy", "Enemy", false),
                                        {"SolidPower4", "Power4", false, -5, 2, true, true, true, false, true},
                                        nothing("SolidLetal", "LetalDamage", false),
                                        nothing("SolidPoison", "Poison", false)})),
    case_name);

// Poison turns it without hurting (every entry of a trigger, a solid contact only outside the
// protection time); "Power4" does nothing.
INSTANTIATE_TEST_SUITE_P(
    Swift, KindHitRows,
    ::testing::ValuesIn(cases(kSwift, {paying("Power", "Power", -1, 1),
                                       paying("Power2", "Power2", -2, 1),
                                       paying("Power3", "Power3", -3, 2),
                                       {"Poison", "Poison", true, 0, 0, false, false, true, true, false},
                                       nothing("Power4Trigger", "Power4", true),
                                       turn("SolidObstaculo", "Obstaculo", false),
                                       turn("SolidEnemy", "Enemy", false),
                                       {"SolidPoison", "Poison", false, 0, 0, false, false, true, true, true},
                                       {"SolidLetal", "LetalDamage", false, -1, 0, false, false, true, true, true},
                                       turn("SolidSoft", "SoftDamage", false),
                                       turn("SolidSoft2", "SoftDamage2", false),
                                       nothing("SolidPower4", "Power4", false)})),
    case_name);

// No hit points and no pay: the hero's shots make it flinch and are used up.
INSTANTIATE_TEST_SUITE_P(
    Spider, KindHitRows,
    ::testing::ValuesIn(cases(kSpider, {{"Power", "Power", true, 0, 0, true, true, true, false, true},
                                        {"Power2", "Power2", true, 0, 0, true, true, true, false, true},
                                        {"Power3", "Power3", true, 0, 0, true, true, true, false, true},
                                        {"Letal", "LetalDamage", true, 0, 0, false, false, true, false, true},
                                        nothing("Poison", "Poison", true),
                                        nothing("SolidPower4", "Power4", false)})),
    case_name);

// One hit point: any shot kills it (paid for the hit and at death); "Power4" pays once and is
// not used up.
INSTANTIATE_TEST_SUITE_P(Wisp, KindHitRows,
                         ::testing::ValuesIn(cases(kWisp, {paying("Power", "Power", -1, 2),
                                                           paying("Power2", "Power2", -2, 2),
                                                           paying("Power3", "Power3", -3, 2),
                                                           nothing("Poison", "Poison", true),
                                                           {"SolidPower4", "Power4", false, 0, 1, true, false, false,
                                                            false, true},
                                                           nothing("SolidObstaculo", "Obstaculo", false)})),
                         case_name);

// Poison in a solid contact sounds the hit but pays nothing; "Power4" does nothing.
INSTANTIATE_TEST_SUITE_P(
    Runner, KindHitRows,
    ::testing::ValuesIn(cases(kRunner, {paying("Power", "Power", -1, 1),
                                        paying("Power2", "Power2", -2, 1),
                                        paying("Power3", "Power3", -3, 2),
                                        {"Poison", "Poison", true, -1, 0, false, false, true, false, true},
                                        {"Letal", "LetalDamage", true, -1, 0, false, false, true, true, true},
                                        turn("Soft", "SoftDamage", true),
                                        turn("Soft2", "SoftDamage2", true),
                                        turn("SolidObstaculo", "Obstaculo", false),
                                        {"SolidPoison", "Poison", false, -1, 0, true, false, true, true, true},
                                        {"SolidLetal", "LetalDamage", false, -1, 0, false, false, true, true, false},
                                        turn("SolidSoft", "SoftDamage", false),
                                        nothing("SolidPower4", "Power4", false),
                                        nothing("SolidEnemy", "Enemy", false)})),
    case_name);

}  // namespace
}  // namespace torvund::testing::enemies
