#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

// Placed in the first scene of a new game (the opening story, which only the title's start
// leads to): when created, every game-wide value goes back to what a fresh run starts with.
// The title itself resets only the lives, the crystals and the score; without this a new game
// after quitting from pause would keep the spent continues, the souls, the open secret floor,
// the second player's flag and the magic objects of the game before.
class NewGameReset : public Component {
 public:
  static constexpr std::string_view kTypeName = "NewGameReset";

  void created() override;
};

}  // namespace torvund
