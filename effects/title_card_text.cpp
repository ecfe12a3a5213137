#include "effects/title_card_text.hpp"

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
  lang_number = read_setting(engine(), kLanguageSetting);
  Text* text = object().get<Text>();
  if (text == nullptr) return;
  if (lang_number == kEnglish) text->set_text(English);
  if (lang_number == kSpanish) text->set_text(Spanish);
}

}  // namespace torvund
