/*
 * Fakes an approach by changing scale and depth together, then uses both to switch the collider
 * and retire the object. Each frame first checks for a hold, then scales, moves and tests. The
 * speeds are kept during a hold, so motion resumes at the pace it had.
 */
#include "level/auto_scalling.hpp"

#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace {

constexpr float kApproachStep = 0.05f;
constexpr float kSinkStep = 0.005f;
constexpr float kSolidScale = 0.9f;
constexpr float kSolidDepth = 1.0f;
constexpr float kPassedScale = 1.0f;
constexpr float kPassedDepth = -1.0f;
constexpr float kRemovalDelay = 0.8f;

}  // namespace

void AutoScalling::describe(FieldList<AutoScalling>& f) {
  f.add("Agrandar", &AutoScalling::Agrandar).add("myScale", &AutoScalling::myScale);
}

void AutoScalling::first_frame() {
  if (Agrandar) object().set_local_scale({0.0f, 0.0f, 0.0f});
  Col = object().get<BoxCollider>();
  c_LifeSystem = find(engine(), known::kHeart);
}

bool AutoScalling::held() const {
  const LifeSystem* lives = c_LifeSystem.get();
  return (lives != nullptr && lives->Dead) || pause_or_game_over_open(engine());
}

bool AutoScalling::step_allowed() const { return shootTime.ready(engine().time().time()); }

void AutoScalling::rescale(float step) {
  const Vec3 s = object().local_scale();
  object().set_local_scale({s.x + step, s.y + step, s.z});
  shootTime.start(engine().time().time(), shotInterval);
}

void AutoScalling::every_frame() {
  if (held()) return;
  SceneObject& o = object();
  if (Agrandar) {
    if (o.local_scale().x < myScale && step_allowed()) rescale(NivelScala);
    // The speed itself grows, so distance adds up: after 10 frames it is -0.5 a frame and 2.75
    // units have been covered.
    acercar -= kApproachStep;
    descenso -= kSinkStep;
  } else if (o.local_scale().x > myScale && step_allowed()) {
    // Here both speeds stay 0, so a shrinking object is not moved by the translate below.
    rescale(-NivelScala);
  }
  // Along its own axes, as a thing thrown at the viewer from the road ahead.
  o.translate(o.rotation().rotate({0.0f, descenso, acercar}));

  // Read after scaling and moving, so the tests see this frame's values.
  const float scale_x = o.local_scale().x;
  const float z = o.local_position().z;
  if (scale_x > kSolidScale && z > kSolidDepth) {
    if (BoxCollider* col = Col.get()) col->set_enabled(true);
  } else if (scale_x > kPassedScale && z > kPassedDepth) {
    // Needs a scale over 1: `myScale` 1 ends at 1.02 and gets here, while 0.95 stops at 0.96 and
    // does not.
    if (BoxCollider* col = Col.get()) col->set_enabled(false);
    engine().remove(&o, kRemovalDelay);
  }
}

}  // namespace torvund
