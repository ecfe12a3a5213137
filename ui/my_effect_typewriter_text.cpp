#include "ui/my_effect_typewriter_text.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game_kit/texts.hpp"
#include "game_kit/ui_text.hpp"
#include "game_state/game_settings.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

// Byte offsets where each letter starts, and the end: letters are UTF-8 characters.
std::vector<std::size_t> letter_starts(const std::string& text) {
  std::vector<std::size_t> starts;
  for (std::size_t b = 0; b < text.size(); ++b) {
    if ((static_cast<unsigned char>(text[b]) & 0xC0u) != 0x80u) starts.push_back(b);
  }
  starts.push_back(text.size());
  return starts;
}

}  // namespace

void myEffectTypewriterText::describe(FieldList<myEffectTypewriterText>& f) {
  f.add("txt1", &myEffectTypewriterText::txt1)
      .add("txt2", &myEffectTypewriterText::txt2)
      .add("textBox", &myEffectTypewriterText::textBox)
      .add("textShownOnScreen", &myEffectTypewriterText::textShownOnScreen)
      .add("c_letras", &myEffectTypewriterText::c_letras)
      .add("c_fullletras", &myEffectTypewriterText::c_fullletras)
      .add("continueIconText", &myEffectTypewriterText::continueIconText)
      .add("skip", &myEffectTypewriterText::skip);
}

myEffectTypewriterText::myEffectTypewriterText() {
  define_operation("ButtonSkip", [this] { ButtonSkip(); });
}

void myEffectTypewriterText::first_frame() {
  lang_number = read_setting(engine(), kLanguageSetting);
  skip = false;
  set_shown(continueIconText, false);
  // The story's pages are text files of their own, one per language.
  const std::optional<Language> language = language_of(lang_number);
  txtP = !language ? nullptr : *language == Language::english ? &txt1 : &txt2;
  nothing_to_type_ = txtP == nullptr || txtP->text(engine()).empty();
}

void myEffectTypewriterText::every_frame() {
  timeElapsed += TimePauted;
  const int n = wordsPerSecond * static_cast<int>(std::floor(timeElapsed));
  static const std::string kNone;
  if (finished_) {
    FinishTyping();
  } else {
    textShownOnScreen = GetWords(txtP ? txtP->text(engine()) : kNone, n);
  }
  if (engine().input().button("XboxB")) {
    set_shown(continueIconText, true);
    skip = true;
  }
}

// Walks the letters k = 0, 1, ... as far as wordCount reaches: every step shows last frame's
// typed part in the box and k in the counter, red before the last letter and white (with the
// continue icon) on it. Only the last step's writes remain, so they are made once, for it.
std::string myEffectTypewriterText::GetWords(const std::string& text, int wordCount) {
  const std::vector<std::size_t> starts = letter_starts(text);
  const int length = static_cast<int>(starts.size()) - 1;
  if (length == 0) return text;
  const int last = std::min(std::max(wordCount - 1, 0), length - 1);
  show_text(textBox.get(), textShownOnScreen);
  show_text(c_letras.get(), std::to_string(last));
  show_text(c_fullletras.get(), std::to_string(length));
  TextoRestado = length - 1;
  if (Text* t = c_letras.get()) t->color = last < length - 1 ? kRed : kWhite;
  if (last == length - 1) ButtonSkip();
  if (wordCount > length) return text;
  return text.substr(0, starts[static_cast<std::size_t>(last)]);
}

void myEffectTypewriterText::FinishTyping() {
  finished_ = true;
  if (!txtP) return;
  const std::string& text = txtP->text(engine());
  textShownOnScreen = GetWords(text, static_cast<int>(letter_starts(text).size()));
  show_text(textBox.get(), textShownOnScreen);  // a finished page does not trail by a frame
}

void myEffectTypewriterText::ButtonSkip() {
  set_shown(continueIconText, true);
  skip = true;
}

}  // namespace torvund
