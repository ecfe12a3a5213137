// The last boss: dark until the lock, ten brightening steps, the attacks its animation clips
// fire, damage through its body and its parts, and its one death.

#include "bosses/boss4.hpp"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bosses/individual_damage_boss4.hpp"
#include "effects/parpadeo_color.hpp"
#include "platform/animation/animator.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "tests/bosses/boss_arena.hpp"

namespace torvund::testing {
namespace {

// Tests the last boss as a figure of four objects: a root with the boss and its body collider, and
// an eye and two hands that take damage as parts. The camera lock starts the brightening, the
// tenth step wakes the animation, and its clip then calls the boss's operations at fixed frames.
// Tests follow this path frame by frame or call the operations by name to try another order. The
// flag veces links attacks and death: a beam clears it, mVeces sets it again, and dying waits for
// it.
constexpr Vec3 kAt{2.5f, 0.0f, 0.0f};
// The eye and the hands are offsets from the boss, so the left hand stands at (2.5 - 6, 2.5) =
// (-3.5, 2.5) in the world.
constexpr Vec3 kEye{0.0f, 1.1f, 0.0f};
constexpr Vec3 kLeftHand{-6.0f, 2.5f, 0.0f};
constexpr Vec3 kRightHand{4.5f, 2.5f, 0.0f};
// A world point, not an offset: kAt plus the body box's own shift of (0, -1.2), which is the
// middle of that box.
constexpr Vec3 kBodyHit{2.5f, -1.2f, 0.0f};
constexpr const char* kPanel = "PantallaVictoria 1(Clone)";
// The awake clip runs at 2 frames a second: RayBeam at clip frame 5, mVeces at 7, Quake at 9.
constexpr int kBeamFrame = 150;
// A clip frame lasts 60 / 2 = 30 game frames, so clip frame 7 falls on 7 x 30 = 210. The count
// starts when the Awake state is reached.
constexpr int kRearmFrame = 210;
constexpr int kQuakeFrame = 270;
// One pass of the clip: 12 clip frames of 30 game frames, six seconds, after which its events come
// round again.
constexpr int kCycle = 360;

// The root has to exist before part() is called, because the parts are made as its children. The
// boss component is added after the parts, and its fields are filled before the closing frame
// runs.
struct Zavorad : BossArena {
  Boss4* boss = nullptr;
  Animator* anim = nullptr;
  SceneObject* root = nullptr;
  SceneObject* eye = nullptr;
  SceneObject* left = nullptr;
  SceneObject* right = nullptr;

  explicit Zavorad(std::uint64_t seed = 1, int life = 20) : BossArena(seed) {
    root = &s.make(std::string(IndividualDamageBoss4::kBossName));
    root->set_tag("Boss");
    root->set_position(kAt);
    // The eye is a trigger that passes damage on and pays 50. The hands have non-trigger
    // colliders, cost the boss no life and pay 10, so life and score together show which object
    // was hit.
    eye = &part("Eye", kEye, true, 50, Vec2{1.2f, 0.7f}, true);
    left = &part("LeftHand", kLeftHand, false, 10, Vec2{1.6f, 1.4f}, false);
    right = &part("RightHand", kRightHand, false, 10, Vec2{1.6f, 1.4f}, false);
    root->add<BoxCollider>(Vec2{4.4f, 2.6f}, true, Vec2{0.0f, -1.2f});
    root->add<SpriteRenderer>();
    root->add<ParpadeoColor>();
    root->add<AudioSource>();
    anim = &root->add<Animator>();
    anim->set_controller("Boss4");
    boss = &root->add<Boss4>();
    boss->Life = life;
    boss->points = 100;
    boss->ray_Beam = template_of("Beam");
    boss->Rocks = template_of("Rock");
    boss->explodePref = template_of("Boom");
    boss->ScreenVictory = s.prefab("PantallaVictoria 1");
    boss->s_Ataque_Sp = SoundClip("boss4_beam");
    boss->s_Damage = SoundClip("boss_hit");
    boss->s_Muerto = SoundClip("boss_death");
    s.frames(1);
  }
  SceneObject& part(const std::string& name, Vec3 at, bool hurts, int points, Vec2 box, bool trigger) {
    SceneObject& p = s.make(name, root);
    p.set_local_position(at);
    p.add<SpriteRenderer>();
    p.add<BoxCollider>(box, trigger);
    p.add<ParpadeoColor>();
    auto& d = p.add<IndividualDamageBoss4>();
    d.Lastimable = hurts;
    d.points = points;
    return p;
  }
  std::vector<SpriteRenderer*> sprites() const {
    return {root->get<SpriteRenderer>(), eye->get<SpriteRenderer>(), left->get<SpriteRenderer>(),
            right->get<SpriteRenderer>()};
  }
  // True with both colliders enabled, false as soon as one of them is off.
  bool hands_solid() const { return left->get<BoxCollider>()->enabled() && right->get<BoxCollider>()->enabled(); }
  // Locks the arena and runs until the figure is awake; the frames that took.
  int awaken() {
    lock();
    // Brightening takes about 4.5 s, so the ten-second limit leaves room. Callers that depend on
    // the awake state assert a result above zero before going on.
    return s.frames_until([&] { return anim->in_state("Awake"); }, 10 * 60);
  }
};

TEST(Boss4Test, StaysDarkAndStillWithItsHandsOpenToShotsUntilTheLock) {
  Zavorad z;
  z.s.frames(20 * 60);
  EXPECT_EQ(z.boss->ColorNumb, 0.0f);
  for (SpriteRenderer* r : z.sprites()) {
    EXPECT_EQ(r->color.r, 0.0f);
    EXPECT_EQ(r->color.a, 1.0f) << "black, not invisible";
  }
  EXPECT_FALSE(z.hands_solid());
  EXPECT_FALSE(z.anim->get_bool("Awaken"));
  EXPECT_TRUE(z.anim->in_state("Dormant"));
  EXPECT_EQ(z.s.count("Beam(Clone)") + z.s.count("Rock(Clone)"), 0);
}

TEST(Boss4Test, BrightensInTenStepsHalfASecondApartThenAwakens) {
  Zavorad z;
  z.lock();
  std::vector<int> steps;
  int awake_at = -1;
  // Starts from the current brightness, so a step in the very first frame already counts as a
  // change.
  float last = z.boss->ColorNumb;
  for (int i = 1; i <= 6 * 60; ++i) {
    z.s.frames(1);
    if (z.boss->ColorNumb != last) {
      steps.push_back(i);
      last = z.boss->ColorNumb;
      for (SpriteRenderer* r : z.sprites()) {
        EXPECT_EQ(r->color.r, last);
        EXPECT_EQ(r->color.b, last);
        EXPECT_EQ(r->color.a, 1.0f);
      }
      // Covers the first nine steps; with the tenth, the hands and Awaken are expected to switch
      // in the same frame.
      if (steps.size() < 10) {
        EXPECT_FALSE(z.hands_solid()) << "step " << steps.size();
        EXPECT_FALSE(z.anim->get_bool("Awaken"));
      }
    }
    if (awake_at < 0 && z.anim->get_bool("Awaken")) awake_at = i;
  }
  ASSERT_EQ(steps.size(), 10u) << "float steps of 0.1 need ten to pass 1";
  EXPECT_EQ(steps.front(), 1) << "the first step in the lock's frame";
  for (std::size_t k = 1; k < steps.size(); ++k) EXPECT_EQ(steps[k] - steps[k - 1], 30) << "step " << k + 1;
  EXPECT_EQ(steps.back() - steps.front(), 270) << "the tenth 4.5 s after the first";
  EXPECT_GE(z.boss->ColorNumb, 1.0f);
  EXPECT_EQ(awake_at, steps.back()) << "awake with the tenth step";
  EXPECT_TRUE(z.hands_solid());
}

// Frame 1 is the first one after the Awake state is reached. Two full cycles are played to show
// that the events repeat with the clip, so the beam is due at 150 and again at 360 + 150 = 510.
TEST(Boss4Test, ItsClipFiresTheBeamRearmsAndBringsDownTheRocksAtTheirFrames) {
  Zavorad z(5);
  ASSERT_GT(z.awaken(), 0);
  int beams = 0, rocks = 0;
  std::vector<int> beam_frames, rock_frames, shake_on, shake_off;
  bool shaking = z.camera->shake;
  for (int i = 1; i <= 2 * kCycle; ++i) {
    z.s.frames(1);
    const int b = z.s.count("Beam(Clone)");
    const int r = z.s.count("Rock(Clone)");
    if (b > beams) {
      beam_frames.push_back(i);
      EXPECT_EQ(b - beams, 1);
      EXPECT_FALSE(z.boss->veces) << "spent until mVeces";
    }
    if (r > rocks) {
      rock_frames.push_back(i);
      EXPECT_EQ(r - rocks, Boss4::kRocks);
    }
    // Records changes of the shake, not its state. The beam's shake ends at 150 + 60 = 210, before
    // the quake at 270, so the two leave separate on and off frames.
    if (z.camera->shake != shaking) {
      shaking = z.camera->shake;
      (shaking ? shake_on : shake_off).push_back(i);
    }
    // Together with the next check this brackets the rearming: still cleared at frame 209, set at
    // 210.
    if (i == kRearmFrame - 1) {
      EXPECT_FALSE(z.boss->veces);
    }
    if (i == kRearmFrame) {
      EXPECT_TRUE(z.boss->veces) << "mVeces at clip frame 7";
    }
    beams = b;
    rocks = r;
  }
  EXPECT_EQ(beam_frames, (std::vector<int>{kBeamFrame, kCycle + kBeamFrame}));
  EXPECT_EQ(rock_frames, (std::vector<int>{kQuakeFrame, kCycle + kQuakeFrame}));
  EXPECT_EQ(shake_on, (std::vector<int>{kBeamFrame, kQuakeFrame, kCycle + kBeamFrame, kCycle + kQuakeFrame}));
  EXPECT_EQ(shake_off,
            (std::vector<int>{kBeamFrame + 60, kQuakeFrame + 60, kCycle + kBeamFrame + 60, kCycle + kQuakeFrame + 60}))
      << "each shake lasts a second";

  const Vec3 hand = z.left->position();
  for (const auto& o : z.s.engine().world().objects()) {
    if (o->removed()) continue;
    if (o->name() == "Beam(Clone)") {
      EXPECT_NEAR(o->position().x, hand.x, 1e-4f) << "from the first hand";
      EXPECT_NEAR(o->position().y, hand.y, 1e-4f);
      EXPECT_NEAR(o->euler().z, 90.0f, 1e-3f) << "a quarter turn";
    }
    if (o->name() == "Rock(Clone)") {
      EXPECT_EQ(o->position().y, Boss4::kRockHeight);
      EXPECT_GE(o->position().x, -5.0f);
      EXPECT_LE(o->position().x, 8.0f);
    }
  }
}

// Calls the operations directly, with no lock and no clip running. The wait of 60 frames rules out
// the cool-down as the reason the second beam fails. After mVeces the next beam works at once,
// which makes two beams and two sounds.
TEST(Boss4Test, ASecondBeamBeforeMVecesDoesNothing) {
  Zavorad z;
  z.s.frames(1);
  ASSERT_TRUE(z.root->get<Boss4>()->call_operation("RayBeam"));
  z.s.frames(60);
  z.boss->call_operation("RayBeam");
  EXPECT_EQ(z.s.count("Beam(Clone)"), 1) << "spent, though the cool-down is over";
  z.boss->call_operation("mVeces");
  z.boss->call_operation("RayBeam");
  EXPECT_EQ(z.s.count("Beam(Clone)"), 2);
  EXPECT_EQ(z.s.plays(IndividualDamageBoss4::kBossName, "boss4_beam"), 2);
}

enum class Part { body, eye, hand };
// The fields least and most bound a loss that may depend on the seed; they are equal where the
// loss is fixed.
struct PartCase {
  const char* name;
  Part part;
  const char* tag;
  int least, most;  // hit points the boss loses
  int points;
};
std::string part_name(const ::testing::TestParamInfo<PartCase>& info) { return info.param.name; }

class Boss4Parts : public ::testing::TestWithParam<PartCase> {};

// One seed shows one outcome, so twelve arenas gather theirs in a set. For EyePower4 the set must
// be exactly {3, 4}: both losses have to turn up and no other may.
TEST_P(Boss4Parts, AShotTakesItsHitPointsThroughThePartAndPaysThePartsPoints) {
  const PartCase& c = GetParam();
  std::set<int> lost;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    Zavorad z(seed);
    ASSERT_GT(z.awaken(), 0) << "the hands are solid only once awake";
    // Read after the awakening and just before the shot, so the comparison covers what this shot
    // pays and nothing earlier.
    const int before = z.score();
    const Vec3 at = c.part == Part::body ? kBodyHit : c.part == Part::eye ? z.eye->position() : z.left->position();
    SceneObject& shot = z.shot(c.tag, at);
    const std::string name = shot.name();
    z.s.frames(3);
    lost.insert(20 - z.boss->Life);
    EXPECT_EQ(z.score() - before, c.points);
    EXPECT_EQ(z.s.count(name), 0) << "a counted shot is used up";
    EXPECT_EQ(z.s.plays(IndividualDamageBoss4::kBossName, "boss_hit"), 1) << "the boss's own hit sound";
  }
  std::set<int> expected;
  // A fixed loss gives a set of one value; for the hand the range 0 to 0 gives {0}, not an empty
  // set.
  for (int n = c.least; n <= c.most; ++n) expected.insert(n);
  EXPECT_EQ(lost, expected);
}

// Power4 shows the difference between the objects: 5 hit points through the body, 3 or 4 through
// the eye, none through a hand. The hand still pays its 10 points and uses up the shot.
INSTANTIATE_TEST_SUITE_P(ShotsOnParts, Boss4Parts,
                         ::testing::Values(PartCase{"BodyPower", Part::body, "Power", 1, 1, 100},
                                           PartCase{"BodyPower4", Part::body, "Power4", 5, 5, 100},
                                           PartCase{"EyePower", Part::eye, "Power", 1, 1, 50},
                                           PartCase{"EyePower2", Part::eye, "Power2", 2, 2, 50},
                                           PartCase{"EyePower3", Part::eye, "Power3", 3, 3, 50},
                                           PartCase{"EyePower4", Part::eye, "Power4", 3, 4, 50},
                                           PartCase{"HandPower4", Part::hand, "Power4", 0, 0, 10}),
                         part_name);

// The body and the eye have separate colliders but one window of protection. No lock is needed,
// since both take shots while the boss is dormant; only the hands wait for the awakening.
TEST(Boss4Test, ABodyHitAndAPartHitWithinHalfASecondShareTheProtection) {
  Zavorad z;
  z.shot("Power", kBodyHit);
  z.s.frames(3);
  ASSERT_EQ(z.boss->Life, 19);
  SceneObject& shot = z.shot("Power3", z.eye->position());
  const std::string name = shot.name();
  z.s.frames(3);
  EXPECT_EQ(z.boss->Life, 19);
  EXPECT_EQ(z.s.count(name), 1) << "not counted, not used up";
  // The second shot has now been in place for 33 frames, or 0.55 s, and the window is over. Life
  // stays at 19 because a hit is taken when contact begins, not while it lasts.
  z.s.frames(30);
  EXPECT_EQ(z.boss->Life, 19) << "a shot already inside enters no more";
}

// Either shot costs more than the life of 2, so the first one counted kills. Both lie inside the
// body box, the second half a unit to the side, and the one left over shows that the other blow
// was not counted.
TEST(Boss4Test, SeveralBlowsInOneStepKillItOnceWithTenBurstsAndOnePanel) {
  Zavorad z(9, 2);
  ASSERT_GT(z.awaken(), 0);
  z.shot("Power3", kBodyHit);
  z.shot("Power4", kBodyHit + Vec3{0.5f, 0.0f, 0.0f});
  ASSERT_GT(z.s.frames_until([&] { return z.boss->Life <= 0; }, 10), 0);
  EXPECT_EQ(z.s.count("Power3Shot") + z.s.count("Power4Shot"), 1) << "one counted blow";
  const float blow = z.s.now();
  ASSERT_GT(z.frames_until_copy(kPanel, 5 * 60), 0);
  // 3.4 s is 204 frames, measured from the frame in which life ran out.
  EXPECT_NEAR(z.s.now() - blow, 3.4f, 1.5f / 60.0f);
  EXPECT_FALSE(z.camera->shake);
  EXPECT_EQ(z.s.count(std::string(IndividualDamageBoss4::kBossName)), 0);
  // The blow's protection holds the first burst half a second; then one every half second.
  EXPECT_EQ(z.s.count("Boom(Clone)"), 18) << "bursts of three at 0.5, 1, ... 3 s";
  z.s.frames(5 * 60);
  EXPECT_EQ(z.s.count(kPanel), 1);
  EXPECT_EQ(z.s.plays(IndividualDamageBoss4::kBossName, "boss_death"), 1);
  EXPECT_EQ(z.s.plays("ControlMusic", "theme_victory"), 1);
  // 100 for the counted blow and 100 for the death; the extra five seconds before this would
  // expose a second payment.
  EXPECT_EQ(z.score(), 200);
}

// Samples the death at 3, 18, 33 and 94 frames after the shot is placed: the shake, the hands
// switched off, the Dead flag, then full darkness. Frame 94 is about 1.57 s, ahead of the boss's
// removal at 3.4 s, so the parts can still be read.
TEST(Boss4Test, DyingDarkensDropsItsHandsAndBurstsOverItsBody) {
  Zavorad z(4, 1);
  ASSERT_GT(z.awaken(), 0);
  z.shot("Power", kBodyHit);
  z.s.frames(3);
  ASSERT_FALSE(z.boss->live);
  EXPECT_TRUE(z.camera->shake);
  z.s.frames(15);
  EXPECT_FALSE(z.hands_solid());
  z.s.frames(15);
  EXPECT_TRUE(z.anim->get_bool("Dead"));
  EXPECT_FALSE(z.anim->get_bool("Awaken"));
  z.s.frames(61);
  EXPECT_EQ(z.boss->ColorNumb, 0.0f);
  for (SpriteRenderer* r : z.sprites()) EXPECT_EQ(r->color.g, 0.0f);
  for (const auto& o : z.s.engine().world().objects()) {
    if (o->removed() || o->name() != "Boom(Clone)") continue;
    const Vec3 p = o->position();
    // The rectangle is in world coordinates and surrounds the boss's position at (2.5, 0).
    EXPECT_TRUE(p.x >= -1.0f && p.x <= 4.0f && p.y >= -1.0f && p.y <= 2.0f) << p.x << ", " << p.y;
  }
}

// With no lock the clip is not running, so nothing calls mVeces until the test does. Life runs out
// at once, yet live holds for the whole second. One frame after veces is set the death begins, and
// it clears veces again itself.
TEST(Boss4Test, AKillingBlowWhileTheBeamIsSpentWaitsForMVeces) {
  Zavorad z(2, 1);
  z.boss->call_operation("RayBeam");
  ASSERT_FALSE(z.boss->veces);
  z.shot("Power", kBodyHit);
  z.s.frames(60);
  EXPECT_LE(z.boss->Life, 0);
  EXPECT_TRUE(z.boss->live) << "no death while the beam keeps veces cleared";
  z.boss->call_operation("mVeces");
  z.s.frames(1);
  EXPECT_FALSE(z.boss->live);
  EXPECT_FALSE(z.boss->veces);
}

}  // namespace
}  // namespace torvund::testing
