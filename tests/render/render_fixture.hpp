/*
 * Builds throwaway content folders and a windowless engine for the rendering tests. ContentFolder
 * owns a directory on disk and fills it with generated PNGs or text; DrawFixture points an engine
 * at such a folder and attaches a backend that keeps the last frame. A test writes its assets,
 * places cameras and sprites as scene objects, calls frame() to step the engine once, then
 * inspects the returned draw list or looks up a pass by name.
 */
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include "platform/backend/headless_backend.hpp"
#include "platform/backend/pixel_image.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "tests/support/engine_fixture.hpp"

namespace torvund::testing {

using Pixel = PixelImage::Pixel;

// A content folder of the test's own (removed after), with sprites made on the spot.
class ContentFolder {
 public:
  ContentFolder() {
    static std::atomic<int> counter{0};
    // The process id separates parallel test runs, the counter separates folders within one run.
    root_ = std::filesystem::temp_directory_path() /
            ("torvund_render_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // A dead process with the same id may have left a folder of this name.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "sprites");
  }
  ~ContentFolder() { std::filesystem::remove_all(root_); }
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path sprite_file(const std::string& name) const { return root_ / "sprites" / (name + ".png"); }

  // sprites/NAME.png, each texel from `at`.
  void png(const std::string& name, int w, int h, const std::function<Pixel(int, int)>& at) const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
      // Rows are stepped by pitch, as SDL may pad them past w * 4 bytes.
      auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
      for (int x = 0; x < w; ++x) {
        const Pixel p = at(x, y);
        row[x * 4] = p.r;
        row[x * 4 + 1] = p.g;
        row[x * 4 + 2] = p.b;
        row[x * 4 + 3] = p.a;
      }
    }
    // A name may hold a slash: "hero/idle" needs sprites/hero first.
    std::filesystem::create_directories(sprite_file(name).parent_path());
    IMG_SavePNG(s, sprite_file(name).c_str());
    SDL_FreeSurface(s);
  }
  void solid_png(const std::string& name, int w, int h, Pixel p) const {
    png(name, w, h, [p](int, int) { return p; });
  }
  void write(const std::string& relative, const std::string& text) const {
    std::filesystem::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative, std::ios::binary) << text;
  }

 private:
  std::filesystem::path root_;
};

inline constexpr Pixel kRed{255, 0, 0, 255};
inline constexpr Pixel kGreen{0, 255, 0, 255};
inline constexpr Pixel kBlue{0, 0, 255, 255};

// An engine on a content folder of its own, drawing through a headless backend. The default
// camera sits at the origin with size 5 on the 640x360 screen: 36 pixels a world unit, the
// world origin at pixel (320, 180).
struct DrawFixture {
  ContentFolder content;
  EngineFixture f{content.root()};
  HeadlessBackend backend;

  DrawFixture() { f.engine->set_backend(&backend); }
  // Runs before any member is destroyed, so the engine lets go of the backend while both still
  // exist.
  ~DrawFixture() { f.engine->set_backend(nullptr); }

  Camera& camera(const std::string& name = "Main Camera", Vec3 at = {0, 0, -10}) {
    SceneObject& o = f.make(name);
    o.set_position(at);
    return o.add<Camera>();
  }
  SpriteRenderer& sprite(const std::string& name, Vec3 at, const std::string& sprite_name, Vec2 size = {1, 1}) {
    SceneObject& o = f.make(name);
    o.set_position(at);
    auto& r = o.add<SpriteRenderer>();
    r.sprite = sprite_name;
    r.size = size;
    return r;
  }
  const DrawList& frame() {
    f.frames(1);
    return backend.last_frame();
  }
  // Searches the last frame drawn, so call frame() first; null when no pass has that name.
  const DrawPass* pass(const std::string& name) const {
    for (const auto& p : backend.last_frame().passes) {
      if (p.name == name) return &p;
    }
    return nullptr;
  }
};

}  // namespace torvund::testing
