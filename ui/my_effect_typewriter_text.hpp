#pragma once

#include <string>
#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"
#include "platform/ui/text.hpp"
#include "ui/text_file.hpp"

namespace torvund {

// Types a story page's text out letter by letter, 15 letters a second: the n-th count (one
// more every four frames) shows the first n - 1 letters, and the whole text from n = length
// + 1 on. The box trails the typed part by a frame. Counters show the letter reached (red
// until the last letter, then white) and the length. The "continue" icon appears once the
// typing reaches the last letter, or at once while "XboxB" is held (which does not finish
// the text). The text is `txt1` for English, `txt2` for Spanish; another language types
// nothing. Letters are UTF-8 characters, so an accented letter is never cut in half.
class myEffectTypewriterText : public Component {
 public:
  static constexpr std::string_view kTypeName = "myEffectTypewriterText";

  TextFile txt1;  // English
  TextFile txt2;  // Spanish
  Ref<Text> textBox;
  std::string textShownOnScreen;
  Ref<Text> c_letras;      // the index of the last letter reached
  Ref<Text> c_fullletras;  // the text's length
  ObjectRef continueIconText;
  bool skip = false;

  static void describe(FieldList<myEffectTypewriterText>& f);
  myEffectTypewriterText();

  void first_frame() override;
  void every_frame() override;

  // The first wordCount - 1 letters of `text` (the whole text once wordCount exceeds its
  // length), updating the box and the counters on the way.
  std::string GetWords(const std::string& text, int wordCount);
  // Shows the continue icon and raises `skip`.
  void ButtonSkip();

 private:
  const TextFile* txtP = nullptr;
  float timeElapsed = 0.0f;
  float TimePauted = 0.25f;
  int wordsPerSecond = 1;
  int TextoRestado = 0;
  int lang_number = 0;  // NOLINT(readability-identifier-naming): the document's name
};

}  // namespace torvund
