#pragma once

#include <vector>

#include "platform/input/touch_controls.hpp"

namespace torvund {

class DrawList;

// Draws the on-screen touch controls as a pass over everything else: translucent discs for a
// stick's base and knob and for each button (brighter while pressed), a button's label in its
// middle. Shape rects are fractions of the logical screen.
void draw_touch_controls(DrawList& frame, const std::vector<TouchShape>& shapes);

}  // namespace torvund
