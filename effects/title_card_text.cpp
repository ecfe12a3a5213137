/*
 * Writes one of two texts from content into the object's text widget, chosen by the language
 * setting. The choice is made once, so a later change of language does not reach a card already
 * showing.
 */
#include "effects/title_card_text.hpp"

#include "game_kit/texts.hpp"
#include "game_kit/ui_text.hpp"
#include "game_state/game_settings.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/text.hpp"

namespace torvund {

void TitleCardText::describe(FieldList<TitleCardText>& f) {
  f.add("lang_number", &TitleCardText::lang_number)
      .add("English", &TitleCardText::English)
      .add("Spanish", &TitleCardText::Spanish);
}

void TitleCardText::first_frame() {
  // Stored before it is checked, so the field also shows a value that matches no language.
  lang_number = read_setting(engine(), kLanguageSetting);
  const std::optional<Language> language = language_of(lang_number);
  if (!language) return;
  show_text(object().get<Text>(), *language == Language::english ? English : Spanish);
}

}  // namespace torvund
