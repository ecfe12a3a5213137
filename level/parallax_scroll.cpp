/*
 * Keeps a layered background on the camera and scrolls its textures as the hero runs. created
 * finds the hero and the camera, and first_frame takes the renderer and the scroll limits.
 * after_frame then refreshes its flags, moves the object, advances the four offsets if scrolling
 * is allowed and writes them to the renderer.
 */
#include "level/parallax_scroll.hpp"

#include <array>

#include "game_kit/well_known.hpp"
#include "platform/physics/body.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace {

constexpr float kStep1 = 0.00005f;
constexpr float kStep2 = 0.0001f;
constexpr float kStep3 = 0.0002f;
constexpr float kStep4 = 0.0003f;
constexpr float kLimitMargin = 2.0f;

// A missing object, or one without a Body, counts as standing still.
float x_speed(const SceneObject* o) {
  const Body* body = o != nullptr ? o->get<Body>() : nullptr;
  return body != nullptr ? body->velocity().x : 0.0f;
}

}  // namespace

void ParallaxScroll::describe(FieldList<ParallaxScroll>& f) {
  f.add("Hero", &ParallaxScroll::Hero)
      .add("camara", &ParallaxScroll::camara)
      .add("autoSky", &ParallaxScroll::autoSky)
      .add("velocity", &ParallaxScroll::velocity)
      .add("cameraHero", &ParallaxScroll::cameraHero);
}

void ParallaxScroll::created() {
  Hero = find(engine(), known::kFirstHero);
  camara = find_object(engine(), known::kMainCamera);
}

void ParallaxScroll::first_frame() {
  BgRender = object().get<SpriteRenderer>();
  SceneObject* cam_object = camara.get();
  ClCam = cam_object ? cam_object->get<ClampCamera>() : nullptr;
  // The camera set its limits when it was created, before any first frame.
  if (const ClampCamera* cam = ClCam.get()) {
    // With minX -10 and maxX 50 the layers may scroll while the hero's x is from -8 to 48, both
    // ends included.
    LimitClapIz = cam->minX + kLimitMargin;
    LimitClapDer = cam->maxX - kLimitMargin;
  }
}

float ParallaxScroll::roll(int layer) const {
  switch (layer) {
    case 1: return rollBg1;
    case 2: return rollBg2;
    case 3: return rollBg3;
    case 4: return rollBg4;
    default: return 0.0f;
  }
}

float ParallaxScroll::hero_speed() const {
  const float own = x_speed(Hero.get());
  // The second hero is looked up on each call, so one who appears later is counted too. Speeds of
  // 4 and 0 give 2, too slow to scroll.
  if (const SceneObject* second = find(engine(), known::kSecondHero)) return (own + x_speed(second)) / 2.0f;
  return own;
}

void ParallaxScroll::after_frame() {
  if (const ClampCamera* cam = ClCam.get()) cameraHero = cam->CamHero;
  const SceneObject* hero = Hero.get();
  if (hero != nullptr) {
    const float x = hero->position().x;
    l_switch = x > LimitClapDer || x < LimitClapIz;
  }
  if (const SceneObject* cam = camara.get()) object().set_position({cam->position().x, kHeight, kDepth});

  // Only a hero on foot drives the layers; without one they hold.
  if (hero != nullptr && engine().time().time_scale() == 1.0f && cameraHero && !l_switch) {
    velocity = hero_speed();
    // The drift applies to a standing hero as well. With autoSky at 0.00002, a run to the right
    // moves this layer by 0.00005 - 0.00002 = 0.00003 a frame.
    rollBg1 -= autoSky;
    if (velocity > kRunSpeed) {
      rollBg1 += kStep1;
      rollBg2 += kStep2;
      rollBg3 += kStep3;
      rollBg4 += kStep4;
    } else if (velocity < -kRunSpeed) {
      rollBg1 -= kStep1;
      rollBg2 -= kStep2;
      rollBg3 -= kStep3;
      rollBg4 -= kStep4;
    }
  }

  SpriteRenderer* renderer = BgRender.get();
  if (renderer == nullptr) return;
  const std::array<float, kMaxMaterials> rolls{rollBg1, rollBg2, rollBg3, rollBg4};
  // The shorter list ends the loop: a renderer with two materials shows rollBg1 and rollBg2, while
  // the other two advance unseen.
  for (std::size_t slot = 0; slot < renderer->materials.size() && slot < rolls.size(); ++slot) {
    renderer->materials[slot].offset = {rolls[slot], 0.0f};
  }
}

}  // namespace torvund
