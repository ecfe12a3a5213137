#pragma once

#include <string_view>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"
#include "ui/control_story.hpp"
#include "ui/my_effect_typewriter_text.hpp"

namespace torvund {

// Turns the story's pages: Space or "XboxA" turns one page 0.2 s after the press (every press
// its own turn, so two quick presses turn two pages). A press on a page whose text is still
// typing finishes the text instead, and the next press turns the page. On the story scene
// right after the title (build index 1), "XboxMenu" or Return skips the story to build index
// 2 at once.
class NextButtonStory : public Component {
 public:
  static constexpr std::string_view kTypeName = "NextButtonStory";
  static constexpr int kSkippableScene = 1;
  static constexpr int kAfterSkip = 2;

  // The object carrying the story's page state (content: "ControlStory").
  ObjectRef ControlStory;
  Ref<torvund::ControlStory> ScriptControl;  // found on the first frame
  int MundoActual = 0;                       // read on the first frame
  int Cambio = 0;
  SoundClip Sound_next;
  Ref<AudioSource> FXNext;

  static void describe(FieldList<NextButtonStory>& f);

  void first_frame() override;
  void every_frame() override;

  Sequence Next();

 private:
  // The typed text of the current page while it is still typing, else null.
  myEffectTypewriterText* typing_page() const;
};

}  // namespace torvund
