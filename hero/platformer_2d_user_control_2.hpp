#pragma once

#include <string_view>

#include "hero/platformer_2d_user_control.hpp"

namespace torvund {

// The second hero's input on "Torvund_player2(Clone)": the first hero's jump latch, casting
// and magic level, on the second player's named inputs (the names ending in "2") with keypad
// keys beside them and no arrow keys. Every frame it keeps its hero near the first: farther
// than kMaxDistance away it is put on the first hero, collider off and weightless, and the
// next frame, at distance 0, takes back its collider and gravity.
class Platformer2DUserControl2 : public Platformer2DUserControl {
 public:
  static constexpr std::string_view kTypeName = "Platformer2DUserControl2";
  static constexpr float kMaxDistance = 15.0f;
  static constexpr float kGravityScale = 3.0f;

  float distPlayers = 0.0f;  // to the first hero, in the plane, measured every frame

  static void describe(FieldList<Platformer2DUserControl2>& f);

  void every_frame() override;
  void physics_step() override;
  float horizontal() const override;
  float vertical() const override;

 protected:
  bool jump_pressed() const override;
  bool shot_held() const override;
  bool block_held() const override;

 private:
  void keep_near_first_hero();

  // Keypad presses seen in a frame wait for the next physics step, which casts on them:
  // steps run at 50 Hz, so a press read inside one could fall between two steps.
  bool keypad_shot_ = false;
  bool keypad_block_ = false;
};

}  // namespace torvund
