/*
 * Adds the blink, tint, fade and title card types to the caller's registry. Each brings its own
 * kTypeName and static describe; a new effect needs its header included above and an add line
 * below.
 */
#include "effects/effect_components.hpp"

#include "effects/auto_parpadeo.hpp"
#include "effects/fade_in.hpp"
#include "effects/flicking_text_effect.hpp"
#include "effects/parpadeo.hpp"
#include "effects/parpadeo_color.hpp"
#include "effects/title_card_text.hpp"
#include "effects/transition_screen_script.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

void register_effect_components(ComponentRegistry& registry) {
  // Blinks and tints
  registry.add<Parpadeo>();
  registry.add<ParpadeoColor>();
  registry.add<AutoParpadeo>();
  registry.add<FlickingTextEffect>();
  // Fades and title cards
  registry.add<FadeIn>();
  registry.add<TransitionScreenScript>();
  registry.add<TitleCardText>();
}

}  // namespace torvund
