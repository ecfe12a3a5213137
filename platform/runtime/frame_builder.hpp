#pragma once

namespace torvund {

class DrawList;
class Engine;

// What the engine's frame shows, on a logical screen of width x height: one pass per live
// camera by increasing depth (creation order among equals), each holding the renderers that
// camera sees, by sorting layer, order, then farther first, then creation order; then one
// pass per canvas. Reads placements as simulated, draws what physics moves blended between
// its last two steps (StepBlend); changes nothing in the scene.
void build_frame(Engine& engine, DrawList& out, int width, int height);

}  // namespace torvund
