#include "hero/platformer_character_2d_2.hpp"

#include <array>

#include "effects/parpadeo.hpp"
#include "effects/parpadeo_color.hpp"
#include "game_kit/hit_table.hpp"
#include "game_kit/tags.hpp"
#include "game_state/control_general_juego.hpp"
#include "game_state/life_system.hpp"

namespace torvund {
namespace {

using Reaction = PlatformerCharacter2D::Reaction;

constexpr HitRow reacts(std::string_view tag, Reaction r) { return {.tag = tag, .reaction = static_cast<int>(r)}; }

// The damage sound and the hero's and the hair's blink, no life lost; the row's cool-down
// starts again. Enemies wait for DamageTime, hazards and particles for shootTime.
constexpr HitRow enemy_blinks(std::string_view tag) {
  return {.tag = tag, .gated = true, .effects = kHitSound | kBlink | kProtect};
}
constexpr HitRow hazard_blinks(std::string_view tag, unsigned also = 0) {
  return {.tag = tag, .gated = true, .effects = kHitSound | kBlink | kProtect | also, .second_gate = true};
}

constexpr std::array kContactBegins{
    // The one touch that costs the shared pool a life.
    HitRow{.tag = tags::kEnemy, .gated = true, .effects = kHitSound | kBlink | kProtect, .lives = 1},
    reacts(tags::kSuelo, Reaction::touch_on),
    reacts(tags::kObstaculo, Reaction::touch_on),
    // Standing on the first hero's head is standing on something.
    reacts(tags::kPlayer, Reaction::touch_on),
    hazard_blinks(tags::kSoftDamage),
    hazard_blinks(tags::kLetalDamage),
    hazard_blinks(tags::kSoftDamage2),
};
// Leaving the first hero does not clear "Touch": only floors and walls do.
constexpr std::array kContactEnds{reacts(tags::kSuelo, Reaction::touch_off),
                                  reacts(tags::kObstaculo, Reaction::touch_off)};
constexpr std::array kContactStays{
    HitRow{.tag = tags::kPoison, .gated = true, .effects = kPoisonTint | kProtect},
};
constexpr std::array kTriggerBegins{
    enemy_blinks(tags::kEnemy),
    reacts(tags::kSave, Reaction::checkpoint),
    reacts(tags::kAgua, Reaction::slow_down),
    HitRow{.tag = tags::kAgua,
           .gated = true,
           .effects = kWaterTint | kProtect,
           .reaction = static_cast<int>(Reaction::splash)},
};
constexpr std::array kTriggerEnds{reacts(tags::kAgua, Reaction::speed_up)};
constexpr std::array kTriggerStays{
    hazard_blinks(tags::kSoftDamage),
    hazard_blinks(tags::kLetalDamage),
    hazard_blinks(tags::kSoftDamage2, kUseUp),
};
// Whatever emitted the particle goes at once; the blink waits for shootTime.
constexpr std::array kParticleHits{
    HitRow{.tag = kAnyTag, .effects = kUseUp},
    hazard_blinks(kAnyTag),
};

}  // namespace

void PlatformerCharacter2D2::describe(FieldList<PlatformerCharacter2D2>& f) { describe_fields(f); }

void PlatformerCharacter2D2::contact_begin(const Contact& c) { hits(kContactBegins, c.other); }
void PlatformerCharacter2D2::contact_end(const Contact& c) { hits(kContactEnds, c.other); }
void PlatformerCharacter2D2::contact_stay(const Contact& c) { hits(kContactStays, c.other); }
void PlatformerCharacter2D2::trigger_begin(const TriggerContact& c) { hits(kTriggerBegins, c.other); }
void PlatformerCharacter2D2::trigger_end(const TriggerContact& c) { hits(kTriggerEnds, c.other); }
void PlatformerCharacter2D2::trigger_stay(const TriggerContact& c) { hits(kTriggerStays, c.other); }
void PlatformerCharacter2D2::particle_hit(SceneObject& emitter) { hits(kParticleHits, &emitter); }

}  // namespace torvund
