#pragma once

#include <string>

#include "platform/content/file_watch.hpp"

namespace torvund {

class Engine;

// --watch: the running scene loads again when one of its files changes on disk (its scene or
// Tiled map, a tileset, a template, an animation, a sprite, a sound, a text), so a level
// designer sees each save at once.
//
// Every file the content library has read is watched. A change (a burst of writes counts
// once, see FileWatch) is first tried in a scratch engine of its own: a content error there
// leaves the running scene as it is, and shows the error as one line over the screen and on
// the console, until a good version loads. A good version replaces the running scene, with
// the game-wide state (score, lives) kept and the hero put back where he stood, when that
// spot is still open ground inside the stage.
class LiveReload {
 public:
  explicit LiveReload(Engine& engine, FileWatch::Options options = {});

  // Call between frames with a steady clock's seconds. True when the scene was loaded again.
  bool step(double now);

  int reloads() const { return reloads_; }
  // The content error the last change met; empty once a good version loaded.
  const std::string& error() const { return error_; }

 private:
  // Builds the scene from the files as they are now in an engine of its own; the content
  // error, or empty.
  std::string try_scene(const std::string& scene) const;
  void reload(const std::string& scene);

  Engine& engine_;
  FileWatch watch_;
  int reloads_ = 0;
  std::string error_;
};

}  // namespace torvund
