/*
 * Makes the hero a child of a platform while they touch and detaches him afterwards. The contact
 * handlers and the two named operations run the same pair of methods.
 */
#include "level/hero_carrier.hpp"

#include "game_kit/well_known.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

HeroCarrier::HeroCarrier() {
  define_operation("MakeChild", [this] { MakeChild(); });
  define_operation("ReleaseChild", [this] { ReleaseChild(); });
}

void HeroCarrier::find_player() { player = find(engine(), known::kFirstHero); }

void HeroCarrier::MakeChild() {
  // After the platform has started, an empty player is not looked up again, and nothing is
  // attached.
  if (!started() && !player) find_player();
  if (SceneObject* hero = player.get()) hero->set_parent(&object(), true);
}

void HeroCarrier::ReleaseChild() {
  if (SceneObject* hero = player.get(); hero != nullptr && hero->parent() == &object()) {
    hero->set_parent(nullptr, true);
  }
}

void HeroCarrier::contact_begin(const Contact& contact) {
  if (is_player(contact.other)) MakeChild();
}

void HeroCarrier::contact_end(const Contact& contact) {
  if (is_player(contact.other)) ReleaseChild();
}

}  // namespace torvund
