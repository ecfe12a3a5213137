/*
 * Builds a temporary content folder with small menu scenes and starts an engine on one of them.
 * MenuFolder first gives all build indices a placeholder scene, then writes the menu scenes over
 * those under test, with JSON made by its static functions. MenuStage takes such a folder, a build
 * index and a device kind, and loads that scene at once. The index constants tie the two together,
 * so tests and folder agree on where a scene sits. The scenes wire their components to objects by
 * name, so an object and the references to it have to be renamed together.
 */
#pragma once

// Menu scenes for the title, options and story tests: one content folder with a build order
// laid out like the game's (title at 0, story at 1, controls at 4, options at 35), small
// scenes of its own, the game's sounds and two 40-letter texts.

#include <string>
#include <vector>

#include "platform/audio/recording_audio_device.hpp"
#include "platform/runtime/device_kind.hpp"
#include "tests/support/stage.hpp"
#include "tests/support/temp_content.hpp"

namespace torvund::testing::menus {

// Exactly 40 letters each; the Spanish one has accented letters of two bytes.
inline const std::string kFortyEnglish = "The tower bell rang twice over the lake.";
// Two of its letters, ñ and ó, take two bytes, so size() gives 42 here against 40 for the English
// text. Code that counts bytes instead of letters shows up by that difference.
inline const std::string kFortySpanish = "El niño oyó la campana junto a la orilla";

inline constexpr int kTitleIndex = 0;
inline constexpr int kStoryIndex = 1;
// MenuFolder leaves this slot as a placeholder, which is enough to see that the story moved on to
// the next scene.
inline constexpr int kAfterStoryIndex = 2;
inline constexpr int kControlsIndex = 4;
// Holds the same story scene as kStoryIndex, so a difference in behaviour between the two can come
// just from the build index.
inline constexpr int kOtherStoryIndex = 5;
inline constexpr int kTimerIndex = 6;
inline constexpr int kTypingIndex = 8;
// Must stay the highest index, because the build order is sized from it and the other constants
// index into that list.
inline constexpr int kOptionsIndex = 35;

class MenuFolder : public TempContent {
 public:
  MenuFolder() : TempContent({"sounds", "texts"}) {
    // One more than the last index, so 36 entries for indices 0 to 35.
    std::vector<std::string> order(kOptionsIndex + 1);
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = "slot_" + std::to_string(k);
    order[kTitleIndex] = "open_title_01";
    order[kStoryIndex] = "story";
    order[kControlsIndex] = "controls";
    order[kOtherStoryIndex] = "story_later";
    order[kTimerIndex] = "timer";
    order[7] = "tobecontinued";
    order[kTypingIndex] = "typing";
    order[kOptionsIndex] = "options";
    std::string list;
    for (const auto& name : order) {
      // The list is put together by hand as quoted names with commas between them, such as
      // "open_title_01", "story". Nothing is escaped, so a scene name must not contain quotes or
      // backslashes.
      list += (list.empty() ? "\"" : ", \"") + name + "\"";
      // The placeholder holds one object and is written for the menu scenes too; the writes after
      // the loop replace it, so they have to stay below.
      write("scenes/" + name + ".json", R"({"objects": [{"name": "Marker"}]})");
    }
    write("project.json", "{\"build_order\": [" + list + "]}");
    // The file ends with a line break that the constant lacks: 41 bytes on disk for 40 letters of
    // text.
    write("texts/forty_en.txt", kFortyEnglish + "\n");
    write("texts/forty_es.txt", kFortySpanish + "\n");
    write("scenes/open_title_01.json", title_scene());
    write("scenes/options.json", options_scene());
    write("scenes/story.json", story_scene());
    write("scenes/story_later.json", story_scene());
    write("scenes/typing.json", typing_scene());
    write("scenes/controls.json", controls_scene());
    write("scenes/timer.json", R"({"objects": [{"name": "Timer", "components": [{"type": "Autotimer_screen"}]}]})");
  }

  // The texts start as "scene start" and "scene options", so a test can tell what the menu wrote
  // from what the scene held. HiScore and Last start empty.
  static std::string title_scene() {
    return R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "HiScore", "components": [{"type": "Text", "text": ""}]},
        {"name": "Last", "components": [{"type": "Text", "text": ""}]},
        {"name": "Start", "components": [{"type": "Text", "text": "scene start"}, {"type": "FlickingTextEffect", "renderer": "."}]},
        {"name": "Options", "components": [{"type": "Text", "text": "scene options"}, {"type": "FlickingTextEffect", "renderer": "."}]}
      ]},
      {"name": "FX", "components": [{"type": "AudioSource"}]},
      {"name": "Cursor", "position": [-2.5, 7, 0], "components": [{"type": "MenuPrincipal",
        "HiScoreSaved": "HiScore", "LastScore": "Last", "Opciones1": "Start", "Opciones2": "Options",
        "Sound_Pressed": "coin", "Sound_Selection": "jump", "FXMenu": "FX"}]}
    ]})";
  }

  static std::string options_scene() {
    std::string texts;
    for (const char* name : {"Gender", "Language", "Volume", "Title", "GenderLabel", "LanguageLabel", "VolumeLabel",
                             "ResetLabel", "ReturnLabel"}) {
      // Adds one text object per name, with a comma before all but the first. For Gender the text
      // reads "scene Gender", which differs from the menu's own wording and shows whether the menu
      // has replaced it.
      texts += std::string(texts.empty() ? "" : ",") + R"({"name": ")" + name +
               R"(", "components": [{"type": "Text", "text": "scene )" + name + R"("}]})";
    }
    return R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
           texts + R"(]},
      {"name": "FX", "components": [{"type": "AudioSource"}]},
      {"name": "Cursor", "position": [0, 9, 0]},
      {"name": "Menu", "components": [{"type": "MenuOptions", "selector": "Cursor",
        "Opciones1": "Gender", "Opciones2": "Language", "Opciones3": "Volume", "Titulo": "Title",
        "TitleOpciones1": "GenderLabel", "TitleOpciones2": "LanguageLabel", "TitleOpciones3": "VolumeLabel",
        "TitleOpciones3b": "ResetLabel", "TitleOpciones4": "ReturnLabel",
        "Sound_Pressed": "coin", "Sound_Selection": "jump", "Sound_Denied": "menu_denied", "FXMenu": "FX"}]}
    ]})";
  }

  // Pictures 1 to 4 and blocks 1 to 5, all visible as placed, so the page table alone
  // decides what shows.
  static std::string story_scene() {
    std::string parts;
    for (int k = 1; k <= 5; ++k) {
      // There are five blocks but four pictures, so the fifth pass adds a block alone. The comma
      // after the last block is valid because the FX object follows it.
      if (k <= 4) parts += R"({"name": "Picture)" + std::to_string(k) + R"("},)";
      parts += R"({"name": "Block)" + std::to_string(k) + R"("},)";
    }
    // The "." in NextButtonStory points to the object holding it, which works because ControlStory
    // sits on that same Story object.
    return R"({"objects": [)" + parts + R"(
      {"name": "FX", "components": [{"type": "AudioSource"}]},
      {"name": "Story", "components": [
        {"type": "ControlStory", "image1": "Picture1", "image2": "Picture2", "image3": "Picture3", "image4": "Picture4",
         "storyContainer1": "Block1", "storyContainer2": "Block2", "storyContainer3": "Block3",
         "storyContainer4": "Block4", "storyContainer5": "Block5"},
        {"type": "NextButtonStory", "ControlStory": ".", "Sound_next": "jump", "FXNext": "FX"}]}
    ]})";
  }

  // The text names forty_en and forty_es are the files written by the constructor, given without
  // folder or extension. Reached and Length start without text, so whatever they show was put
  // there by the typewriter.
  static std::string typing_scene() {
    return R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Box", "components": [{"type": "Text", "text": "scene box"}]},
        {"name": "Reached", "components": [{"type": "Text"}]},
        {"name": "Length", "components": [{"type": "Text"}]},
        {"name": "Continue", "components": [{"type": "Text", "text": ">"}]}
      ]},
      {"name": "Typer", "components": [{"type": "myEffectTypewriterText", "txt1": "forty_en", "txt2": "forty_es",
        "textBox": "Box", "c_letras": "Reached", "c_fullletras": "Length", "continueIconText": "Continue"}]}
    ]})";
  }

  // The two legends are bare objects, so a test can tell by their presence which of them a kind of
  // device shows.
  static std::string controls_scene() {
    return R"({"objects": [
      {"name": "PadLegend"},
      {"name": "KeyLegend"},
      {"name": "FX", "components": [{"type": "AudioSource"}]},
      {"name": "Legend", "components": [{"type": "ShowControlsBySystem", "IconXBOX": "PadLegend", "IconPC": "KeyLegend",
        "Sound_Pressed": "coin", "FXMenu": "FX"}]}
    ]})";
  }
};

// An engine on the menu folder, started at a build index, as a given kind of device.
class MenuStage : public Stage {
 public:
  explicit MenuStage(const MenuFolder& folder, int index, DeviceKind device = DeviceKind::desktop)
      : Stage(folder.root()) {
    // The device kind has to be set before the scene loads, so that components starting with the
    // scene already see it.
    engine().service<Device>().set_kind(device);
    engine().scenes().load_now(index);
  }
  int index() const { return engine().scenes().active_index(); }
};

}  // namespace torvund::testing::menus
