#include "enemies/enemy_porsuit.hpp"

#include <array>

#include "enemies/enemy_kit.hpp"

namespace torvund {
namespace {

constexpr const auto& kTriggerHits = kHeroShotHits;

// The block is not used up: it pays, and the flyer goes in smoke (below).
constexpr std::array kContactHits{HitRow{tags::kPower4, true, 0, kHitSound | kHitPoints | kProtect}};

}  // namespace

void EnemyPorsuit::describe(FieldList<EnemyPorsuit>& f) {
  f.add("Life", &EnemyPorsuit::Life)
      .add("speed", &EnemyPorsuit::speed)
      .add("minDistance", &EnemyPorsuit::minDistance)
      .add("range", &EnemyPorsuit::range)
      .add("Player", &EnemyPorsuit::Player)
      .add("target", &EnemyPorsuit::target)
      .add("m_FacingRight", &EnemyPorsuit::m_FacingRight)
      .add("shotInterval", &EnemyPorsuit::shotInterval)
      .add("shootTime", &EnemyPorsuit::shootTime)
      .add("veces", &EnemyPorsuit::veces)
      .add("points", &EnemyPorsuit::points)
      .add("explodePref", &EnemyPorsuit::explodePref)
      .add("Soul", &EnemyPorsuit::Soul)
      .add("explode_smoke", &EnemyPorsuit::explode_smoke)
      .add("FXEnemy", &EnemyPorsuit::FXEnemy)
      .add("s_Damage", &EnemyPorsuit::s_Damage)
      .add("s_Muerto", &EnemyPorsuit::s_Muerto)
      .add("flashing", &EnemyPorsuit::flashing)
      .add("varCharacter", &EnemyPorsuit::varCharacter);
}

void EnemyPorsuit::created() { Player = find_hero_or_rider(engine()); }

void EnemyPorsuit::first_frame() {
  Life = kLife;
  target = Player;
  flashing = object().get<ParpadeoColor>();
  varCharacter = find(engine(), known::kControl);
}

void EnemyPorsuit::every_frame() {
  SceneObject& self = object();
  if (remove_at_game_over(self, explode_smoke)) return;
  target = Player;
  if (SceneObject* hero = target.get()) {
    const Vec2 at = self.position().xy();
    const Vec2 goal = hero->position().xy();
    range = (goal - at).length();
    if (range > minDistance) {
      // Straight at the hero by position, not by physics; its depth goes to 0.
      self.set_position(Vec3(move_towards(at, goal, speed * engine().time().delta_time())));
    }
    face(goal.x);
  }
  handle_death_once(*this, explodePref, Soul);
}

// The sprite faces +x at x scale 1: it ends at 1 while the hero is on its +x side and -1 on
// its -x side, and stays as it was while the two are level.
void EnemyPorsuit::face(float hero_x) {
  SceneObject& self = object();
  const float x = self.position().x;
  Vec3 scale = self.local_scale();
  if ((x < hero_x && m_FacingRight) || (x > hero_x && !m_FacingRight)) {
    m_FacingRight = !m_FacingRight;
    scale.x = -scale.x;
  }
  if (x > hero_x && scale.x == 1.0f) scale.x = -1.0f;
  if (x < hero_x && scale.x == -1.0f) scale.x = 1.0f;
  if (!(scale == self.local_scale())) self.set_local_scale(scale);
}

void EnemyPorsuit::trigger_begin(const TriggerContact& c) {
  if (c.other != nullptr) apply_hits(kTriggerHits, *c.other, enemy_hit_target(*this, shootTime), engine());
}

void EnemyPorsuit::contact_begin(const Contact& c) {
  if (c.other == nullptr) return;
  if (apply_hits(kContactHits, *c.other, enemy_hit_target(*this, shootTime), engine()) > 0) {
    SceneObject& self = object();
    engine().instantiate(explode_smoke, self.position(), self.rotation());
    engine().remove(&self, kDyingTime);
  }
}

}  // namespace torvund
