/*
 * Fills the caller's registry with the menu and screen components, one add per type. Each type is
 * passed as a template argument, so its header is included above, and a further component needs
 * both an include and an add here. Nothing is stored in between: the registry is borrowed for the
 * call, and the groups below only sort the list for the reader.
 */
#include "ui/ui_components.hpp"

#include "platform/scene/component_type.hpp"
#include "ui/autotimer_screen.hpp"
#include "ui/close_conversation.hpp"
#include "ui/comundialog_switch.hpp"
#include "ui/control_story.hpp"
#include "ui/control_victory_screen.hpp"
#include "ui/credits_final_start.hpp"
#include "ui/credits_roll.hpp"
#include "ui/llamado_panel_puntuacion.hpp"
#include "ui/menu_game_over.hpp"
#include "ui/menu_options.hpp"
#include "ui/menu_pausa.hpp"
#include "ui/menu_principal.hpp"
#include "ui/my_effect_typewriter_text.hpp"
#include "ui/next_button_story.hpp"
#include "ui/pause.hpp"
#include "ui/return_to_title.hpp"
#include "ui/show_controls_by_system.hpp"
#include "ui/text_by_key.hpp"

namespace torvund {

void register_ui_components(ComponentRegistry& registry) {
  // Title, options and story
  registry.add<MenuPrincipal>();
  registry.add<MenuOptions>();
  registry.add<ControlStory>();
  registry.add<NextButtonStory>();
  registry.add<myEffectTypewriterText>();
  registry.add<Autotimer_screen>();
  registry.add<ShowControlsBySystem>();
  registry.add<TextByKey>();
  // The mage's dialogue
  registry.add<Comundialog_switch>();
  registry.add<Close_Conversation>();
  // Pause, game over and tally
  registry.add<Pause>();
  registry.add<MenuPausa>();
  registry.add<MenuGameOver>();
  registry.add<LlamadoPanelPuntuacion>();
  registry.add<ControlVictoryScreen>();

  // End screens
  registry.add<ReturnToTitle>();
  registry.add<CreditsFinalStart>();
  registry.add<CreditsRoll>();
}

}  // namespace torvund
