#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <unordered_map>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include "platform/core/math.hpp"
#include "platform/input/bindings.hpp"
#include "platform/input/device_codes.hpp"

namespace torvund {

class InputDevices;

// The key of an SDL scancode (SDL numbers keys as our Key does); Key::unknown out of range.
Key key_of_scancode(SDL_Scancode scancode);

// SDL's side of the input devices: starts and stops SDL's game controller subsystem, opens
// and closes the pads, and turns every SDL event into what InputDevices understands.
class SdlInput {
 public:
  // An opened pad: SDL's instance id and handle (null for pads made up by tests).
  struct OpenedPad {
    SDL_JoystickID id = -1;
    SDL_GameController* controller = nullptr;
  };
  // Opens the pad at an SDL device index; returns id -1 if it cannot be opened.
  using PadOpener = std::function<OpenedPad(int device_index)>;
  // Where a touch lands on the drawn screen: takes a point in window coordinates (as mouse
  // events give them) and returns it as a fraction of the screen the controls are drawn on, or
  // nothing in letterbox bars. Without one (or without a window), SDL's fractions of the window
  // are used as they are.
  using TouchMapper = std::function<std::optional<Vec2>(Vec2 window_point)>;

  // The player's mapping file: its size, and the mappings for this system taken from it (SDL
  // looks through every mapping it holds for each one it adds, so many thousands would take
  // minutes; the community's file has some hundreds for one system).
  static constexpr std::uintmax_t kMaxMappingBytes = std::uintmax_t{8} << 20;
  static constexpr std::size_t kMaxMappings = 4096;

  explicit SdlInput(InputDevices& devices) : devices_(devices) {}
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Windowed runs, after SDL_Init: starts SDL's game controller subsystem, adds the mappings of
  // `data_folder`/gamecontrollerdb.txt if present, opens the pads already connected and keeps
  // touches from acting as mouse clicks; hides the system's cursor while the game asks for its
  // aiming pointer. Returns false (with a warning) when pads are
  // unavailable; keyboard and touch still work.
  bool start(const std::filesystem::path& data_folder = user_data_folder());
  // Closes the pads and the subsystem; call before SDL_Quit (the destructor does it if SDL
  // is still running).
  void stop();

  void handle(const SDL_Event& event);

  // Pads plugged in by hand, as a device event would (tests).
  void connect(OpenedPad pad);
  void set_pad_opener(PadOpener opener) { opener_ = std::move(opener); }
  void set_touch_mapper(TouchMapper mapper) { touch_mapper_ = std::move(mapper); }

 private:
  void finger(const SDL_TouchFingerEvent& e, Uint32 type);
  std::optional<Vec2> screen_point(const SDL_TouchFingerEvent& e) const;
  // A point of a window as a fraction of the drawn screen, or nothing in letterbox bars.
  std::optional<Vec2> window_point(Uint32 window_id, Vec2 at) const;
  void close(SDL_GameController* controller) const;

  InputDevices& devices_;
  PadOpener opener_;
  TouchMapper touch_mapper_;
  std::unordered_map<SDL_JoystickID, SDL_GameController*> controllers_;
  bool started_ = false;
};

}  // namespace torvund
