#pragma once

#include <string_view>

#include "game_state/game_settings.hpp"
#include "game_state/life_system.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {

// A player's own switch (settings file, "ints"): 1 keeps the game from pausing by itself when
// the window loses focus or the first player's pad is unplugged. Absent or 0: it pauses.
inline constexpr IntSetting kNoAutoPauseSetting{"NoAutoPause"};

// The pause trigger of a playable stage. The Return key or "XboxMenu" pressed this frame opens
// the pause menu, as do the window losing focus and the first player's pad being unplugged
// (unless the player switched that off, kNoAutoPauseSetting). It opens only while the time
// scale is exactly 1, the hero is not dead and no victory panel is shown: it plays
// `Sound_Pressed`, copies `menupausa` under "Canvas" with the template's own layout, and
// stops time.
//
// Order within a frame: this trigger looks in the update pass (every_frame), the menus that
// stop time answer after it (after_frame), so the press that resumes is never also taken as a
// new request, whatever order the objects were made in.
class Pause : public Component {
 public:
  static constexpr std::string_view kTypeName = "Pause";

  TemplateRef menupausa;
  ObjectRef canvas;  // "Canvas", found when created
  SoundClip Sound_Pressed;
  Ref<AudioSource> FXMenu;

  static void describe(FieldList<Pause>& f);

  void created() override;
  void first_frame() override;
  void every_frame() override;

  // The conditions beside the request: time running at scale 1, the hero alive, no victory
  // panel.
  bool may_open() const;

 private:
  bool asked() const;
  void open();

  Ref<LifeSystem> LifeScript;  // on "Heart_Torvund", found on the first frame
};

}  // namespace torvund
