#pragma once

#include <array>
#include <string_view>

namespace torvund {

class SceneObject;

// Every tag the game's content and components use. Content spells them exactly so.
namespace tags {
inline constexpr std::string_view kPlayer = "Player";  // both heroes and the motorcycle rider
inline constexpr std::string_view kEnemy = "Enemy";
inline constexpr std::string_view kBoss = "Boss";
inline constexpr std::string_view kSuelo = "Suelo";          // ground
inline constexpr std::string_view kObstaculo = "Obstaculo";  // a wall or an obstacle
inline constexpr std::string_view kPoison = "Poison";
inline constexpr std::string_view kAgua = "Agua";  // water
inline constexpr std::string_view kLetalDamage = "LetalDamage";
inline constexpr std::string_view kSoftDamage = "SoftDamage";
inline constexpr std::string_view kSoftDamage2 = "SoftDamage2";
inline constexpr std::string_view kSave = "save";  // a checkpoint
inline constexpr std::string_view kTrees = "Trees";
// The hero's attacks, one per magic level; "Power4" is the block.
inline constexpr std::string_view kPower = "Power";
inline constexpr std::string_view kPower2 = "Power2";
inline constexpr std::string_view kPower3 = "Power3";
inline constexpr std::string_view kPower4 = "Power4";

inline constexpr std::array kAll{kPlayer,     kEnemy,       kBoss, kSuelo, kObstaculo, kPoison, kAgua,   kLetalDamage,
                                 kSoftDamage, kSoftDamage2, kSave, kTrees, kPower,     kPower2, kPower3, kPower4};
inline constexpr std::array kHeroAttacks{kPower, kPower2, kPower3, kPower4};
}  // namespace tags

// A hero or the rider. `other` may be null (the other side has already gone).
bool is_hero(const SceneObject* other);
// Any of the hero's attacks, "Power" to "Power4".
bool is_hero_attack(const SceneObject* other);

}  // namespace torvund
