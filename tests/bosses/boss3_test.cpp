// The third boss: its lock, the spread and the knife ring, its slow protection, its one death.

#include "bosses/boss3.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "effects/parpadeo_color.hpp"
#include "platform/animation/animator.hpp"
#include "platform/content/object_desc.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/component_type.hpp"
#include "tests/bosses/boss_arena.hpp"

namespace torvund::testing {
namespace {

// Checks the third boss in an arena built anew for each test: its wait for the camera lock, its
// attacks, its protection and its death. The rig hangs three muzzles on the boss and stands the
// knife gate apart in the world, so the copies can be compared with the constants here. Long
// fights are stepped a frame at a time, and new copies are found by comparing the scene before and
// after the frame. Hits come from tagged shots placed on the boss, and their effect is read from
// its life and the score.
constexpr Vec3 kAt{6.0f, -0.75f, 0.0f};
constexpr Vec3 kTemplateAt{0.0f, 2.5f, 0.0f};  // where the spread's first bullet starts
// Offsets from the boss, used both to place the children and to work out where bullets should
// appear. The first comes to (6 - 9.5, -0.75 + 2.75) = (-3.5, 2).
const Vec3 kMuzzles[] = {{-9.5f, 2.75f, 0.0f}, {-6.5f, 2.5f, 0.0f}, {-3.5f, 2.75f, 0.0f}};
// A world position: the gate has no parent, so kAt is not added to it.
constexpr Vec3 kRingAt{1.5f, -1.75f, 0.0f};

// A bullet template with a body, so the push given to the copies shows.
TemplateRef bullet_template() {
  // This describes an object without putting one in the scene. Its height of 2.5 differs from the
  // muzzles' world heights of 2 and 1.75, which lets the test tell the first bullet of a spread
  // from the other three.
  auto desc = std::make_shared<ObjectDesc>();
  desc->name = "Orb";
  desc->position = kTemplateAt;
  ComponentDesc body;
  body.type = &component_type<Body>();
  desc->components.push_back(std::move(body));
  return TemplateRef("Orb", desc);
}

// The muzzles, the gate and the boss's fields are ready before the closing frame runs. The default
// life of 10 survives one Power4, which costs 5; the death test asks for a life of 2 instead.
struct Warden : BossArena {
  Boss3* boss = nullptr;
  explicit Warden(std::uint64_t seed = 1, int life = 10) : BossArena(seed) {
    SceneObject& o = s.make("Boss3");
    o.set_tag("Boss");
    o.set_position(kAt);
    for (int i = 0; i < 3; ++i) s.make("Muzzle" + std::to_string(i + 1), &o).set_local_position(kMuzzles[i]);
    SceneObject& gate = s.make("KnifeGate");
    gate.set_position(kRingAt);
    o.add<BoxCollider>(Vec2{2.0f, 3.0f});
    o.add<SpriteRenderer>();
    o.add<ParpadeoColor>();
    o.add<AudioSource>();
    o.add<Animator>().set_controller("Boss3");
    boss = &o.add<Boss3>();
    boss->Life = life;
    boss->points = 80;
    boss->bullet = bullet_template();
    boss->KnifeCircle = template_of("Ring");
    boss->ShooterPoint4 = &gate;
    boss->explodePref = template_of("Boom");
    boss->ScreenVictory = s.prefab("PantallaVictoria 1");
    boss->s_Damage = SoundClip("boss_hit");
    boss->s_Muerto = SoundClip("boss_death");
    s.frames(1);
  }
  // Skips objects marked as removed but still listed, and keeps the world's order. The spread test
  // depends on that order, because it takes the entries past the old count as the new bullets.
  std::vector<SceneObject*> copies(const std::string& name) const {
    std::vector<SceneObject*> out;
    for (const auto& o : s.engine().world().objects()) {
      if (!o->removed() && o->name() == name) out.push_back(o.get());
    }
    return out;
  }
};

TEST(Boss3Test, WaitsForTheLockAndNeverTurns) {
  Warden w;
  // Puts the hero to the right of the boss at x = 6, the opposite side from its usual x = -4, so a
  // boss that turned would show a negative scale.
  w.hero->set_position({12.0f, -2.0f, 0.0f});
  w.s.frames(10 * 60);
  EXPECT_FALSE(w.boss->activo);
  EXPECT_EQ(w.s.count("Orb(Clone)") + w.s.count("Ring(Clone)"), 0);
  w.lock();
  w.s.frames(30 * 60);
  EXPECT_TRUE(w.boss->activo);
  EXPECT_TRUE(w.boss->object().get<Animator>()->get_bool("activo"));
  EXPECT_GT(w.s.count("Orb(Clone)") + w.s.count("Ring(Clone)"), 0);
  EXPECT_EQ(w.boss->object().local_scale().x, 1.0f) << "whatever side the hero is on";
}

TEST(Boss3Test, TheSpreadMakesFourBulletsPushedAlongItsRightAxisAndTheRingsAlternateTheirMirroring) {
  Warden w(11);
  w.lock();
  std::vector<float> spreads, rings;
  std::vector<float> ring_scales;
  for (int i = 0; i < 60 * 60; ++i) {
    const std::size_t orbs = w.copies("Orb(Clone)").size();
    const std::size_t ring_count = w.copies("Ring(Clone)").size();
    w.s.frames(1);
    const auto now_orbs = w.copies("Orb(Clone)");
    if (now_orbs.size() > orbs) {
      ASSERT_EQ(now_orbs.size() - orbs, 4u) << "four bullets per spread";
      EXPECT_TRUE(w.boss->Attacks == 1 || w.boss->Attacks == 3);
      spreads.push_back(w.s.now());
      // A push of 5 times a frame of 1/60 s gives a velocity of about 0.083 along x.
      const float push = Boss3::kSpreadPush / 60.0f;
      for (std::size_t k = orbs; k < now_orbs.size(); ++k) {
        const Vec2 v = now_orbs[k]->get<Body>()->velocity();
        EXPECT_NEAR(v.x, push, 1e-4f) << "the boss's right axis, times five, times the frame";
        EXPECT_NEAR(v.y, 0.0f, 1e-4f);
      }
      EXPECT_NEAR(now_orbs[orbs]->position().y, kTemplateAt.y, 1e-3f) << "the first where the template puts it";
      // Index orbs is the bullet placed by the template, so muzzle m matches the bullet at orbs +
      // 1 + m.
      for (int m = 0; m < 3; ++m) {
        const Vec3 muzzle = kAt + kMuzzles[m];
        EXPECT_NEAR(now_orbs[orbs + 1 + m]->position().x, muzzle.x, 1e-3f);
        EXPECT_NEAR(now_orbs[orbs + 1 + m]->position().y, muzzle.y, 1e-3f);
      }
    }
    const auto now_rings = w.copies("Ring(Clone)");
    if (now_rings.size() > ring_count) {
      EXPECT_EQ(w.boss->Attacks, 2);
      rings.push_back(w.s.now());
      // The newest ring is last in the list; its x scale is kept in order of launch for the
      // mirroring check at the end.
      ring_scales.push_back(now_rings.back()->local_scale().x);
      EXPECT_NEAR(now_rings.back()->position().x, kRingAt.x, 1e-4f);
    }
  }
  // Three of each give at least two gaps to measure and a full turn of the mirroring: 1, -1, 1.
  ASSERT_GE(spreads.size(), 3u);
  ASSERT_GE(rings.size(), 3u);
  // Spacing is checked within each kind, not between a spread and a ring.
  for (const auto* times : {&spreads, &rings}) {
    for (std::size_t i = 1; i < times->size(); ++i) EXPECT_GE((*times)[i] - (*times)[i - 1], 2.0f - 1e-4f);
  }
  for (std::size_t i = 0; i < ring_scales.size(); ++i) {
    EXPECT_EQ(ring_scales[i], i % 2 == 0 ? 1.0f : -1.0f) << "ring " << i;
  }
}

// boss2_test.cpp has a type of the same name; the unnamed namespace keeps the two apart when both
// files are linked into one program.
struct ShotCase {
  const char* tag;
  int lost;
};
std::string shot_name(const ::testing::TestParamInfo<ShotCase>& info) { return info.param.tag; }

class Boss3Hits : public ::testing::TestWithParam<ShotCase> {};

// The score does not follow the damage: Power4 brings life from 10 to 5 and pays the same 80
// points as Power, which brings it to 9.
TEST_P(Boss3Hits, EachMagicShotTakesItsHitPoints) {
  Warden w;
  w.shot(GetParam().tag, kAt);
  w.s.frames(3);
  EXPECT_EQ(w.boss->Life, 10 - GetParam().lost);
  EXPECT_EQ(w.score(), 80);
}

INSTANTIATE_TEST_SUITE_P(MagicShots, Boss3Hits,
                         ::testing::Values(ShotCase{"Power", 1}, ShotCase{"Power2", 2}, ShotCase{"Power3", 3},
                                           ShotCase{"Power4", 5}),
                         shot_name);

// The waits of 3 and 87 frames add up to 90, or 1.5 s, and the late shot gets three more, so its
// contact still falls short of 2 s. Its different tag names it Power2Shot, so the count cannot
// pick up the first shot.
TEST(Boss3Test, AHitOneAndAHalfSecondsAfterAnotherDoesNotCount) {
  Warden w;
  w.shot("Power", kAt);
  w.s.frames(3);
  ASSERT_EQ(w.boss->Life, 9);
  w.s.frames(87);
  SceneObject& late = w.shot("Power2", kAt);
  const std::string name = late.name();
  w.s.frames(3);
  EXPECT_EQ(w.boss->Life, 9) << "1.5 s on, still inside the 2 s protection";
  EXPECT_EQ(w.s.count(name), 1);
}

// Life 2 is the cost of the weakest shot here, so one counted blow kills whichever it is. The
// score of 160 is 80 for the blow and 80 for the death; another counted blow would make it 240.
TEST(Boss3Test, SeveralHitsInOneStepKillItOnceAndOpenOnePanel) {
  Warden w(1, 2);
  w.lock();
  w.s.frames(1);
  for (const char* tag : {"Power3", "Power4", "Power2"}) w.shot(tag, kAt);
  ASSERT_GT(w.s.frames_until([&] { return w.boss->Life <= 0; }, 10), 0);
  EXPECT_EQ(w.s.count("Power3Shot") + w.s.count("Power4Shot") + w.s.count("Power2Shot"), 2)
      << "one counted blow; the others fall in its protection and stay";
  const float blow = w.s.now();
  ASSERT_GT(w.frames_until_copy("PantallaVictoria 1(Clone)", 4 * 60), 0);
  EXPECT_NEAR(w.s.now() - blow, 2.2f, 1.5f / 60.0f);
  w.s.frames(3 * 60);
  EXPECT_EQ(w.s.count("PantallaVictoria 1(Clone)"), 1);
  EXPECT_EQ(w.s.count("Boom(Clone)"), 1);
  EXPECT_EQ(w.s.plays("Boss3", "boss_death"), 1);
  EXPECT_EQ(w.score(), 160);
}

}  // namespace
}  // namespace torvund::testing
