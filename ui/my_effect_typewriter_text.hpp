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
// the text). A page turn asked for while the page is still typing finishes the typing at once
// instead (`FinishTyping`); `skip` says the page may be turned. The text is `txt1` for
// English, `txt2` for Spanish; another language types nothing. Letters are UTF-8 characters,
// so an accented letter is never cut in half.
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
  // True until the page may be turned: the typing has not reached the last letter, nothing
  // asked to continue, and there is a text to type (another language has none).
  bool Typing() const { return !skip && !nothing_to_type_; }
  // The whole text in the box now, the counters on the last letter and the icon shown; before
  // the page's first frame, the text comes whole on that frame.
  void FinishTyping();

 private:
  const TextFile* txtP = nullptr;
  float timeElapsed = 0.0f;
  float TimePauted = 0.25f;
  int wordsPerSecond = 1;
  int TextoRestado = 0;
  int lang_number = 0;  // NOLINT(readability-identifier-naming): content's name
  bool finished_ = false;
  bool nothing_to_type_ = false;
};

}  // namespace torvund
