#include "game_state/life_system.hpp"

#include "game_kit/ui_text.hpp"
#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace {
constexpr float kGameOverDelay = 3.0f;
constexpr int kMaxLives = 3;
}  // namespace

void LifeSystem::describe(FieldList<LifeSystem>& f) {
  f.add("Life0", &LifeSystem::Life0)
      .add("Life1", &LifeSystem::Life1)
      .add("Life2", &LifeSystem::Life2)
      .add("Life3", &LifeSystem::Life3)
      .add("Dead", &LifeSystem::Dead)
      .add("shotInterval", &LifeSystem::shotInterval)
      .add("shootTime", &LifeSystem::shootTime)
      .add("openmenu", &LifeSystem::openmenu)
      .add("MenuGameOver", &LifeSystem::MenuGameOver)
      .add("canvas", &LifeSystem::canvas)
      .add("MusicScript", &LifeSystem::MusicScript);
}

LifeSystem::LifeSystem() {
  define_operation("MyDead", [this] { MyDead(); });
}

void LifeSystem::created() {
  show(Life3);
  MusicScript = find(engine(), known::kMusic);
}

void LifeSystem::every_frame() {
  switch (lifeNumbers) {
    case 0: show(Life0); break;
    case 1: show(Life1); break;
    case 2: show(Life2); break;
    case 3: show(Life3); break;
    default: break;  // below 0 (a big hit at one life) or above 3 for a frame: leave it
  }
  if (lifeNumbers <= 0) {
    Dead = true;
    if (openmenu == 1.0f) {
      if (ControlOST* music = MusicScript.get()) music->PlayDeathMusic();
      invoke("MyDead", kGameOverDelay);
      openmenu = 0.0f;
    }
  } else {
    Dead = false;
  }
  if (lifeNumbers > kMaxLives) lifeNumbers = kMaxLives;
}

void LifeSystem::LostLife(int restLife) {
  const float now = engine().time().time();
  if (lifeNumbers >= 1 && shootTime.ready(now)) {
    lifeNumbers -= restLife;
    shootTime.start(now, shotInterval);
  }
}

void LifeSystem::RecoverLife(int revive) {
  const float now = engine().time().time();
  if (lifeNumbers <= 2 && shootTime.ready(now)) {
    lifeNumbers += revive;
    shootTime.start(now, shotInterval);
  }
}

void LifeSystem::MyDead() {
  // Without a canvas the menu still opens, at the top of the scene: a dead hero must not be
  // left without a way on.
  engine().instantiate_under(MenuGameOver, canvas.get());
}

void LifeSystem::show(const SpriteName& sprite) { show_sprite(object(), sprite); }

}  // namespace torvund
