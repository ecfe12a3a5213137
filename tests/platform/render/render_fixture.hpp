#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/backend/headless_backend.hpp"
#include "platform/backend/pixel_image.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "tests/support/stage.hpp"
#include "tests/support/temp_content.hpp"

namespace torvund::testing {

using Pixel = PixelImage::Pixel;

// A content folder of the test's own, with sprites made on the spot.
class ContentFolder : public TempContent {
 public:
  std::filesystem::path sprite_file(const std::string& name) const { return path("sprites/" + name + ".png"); }

  // sprites/NAME.png, each texel from `at`.
  void png(const std::string& name, int w, int h, const std::function<Pixel(int, int)>& at) const {
    PixelImage image;
    image.width = w;
    image.height = h;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const Pixel p = at(x, y);
        image.rgba.insert(image.rgba.end(), {p.r, p.g, p.b, p.a});
      }
    }
    std::filesystem::create_directories(sprite_file(name).parent_path());
    std::string error;
    if (!save_png(image, sprite_file(name), error)) throw std::runtime_error(error);
  }
  void solid_png(const std::string& name, int w, int h, Pixel p) const {
    png(name, w, h, [p](int, int) { return p; });
  }
};

inline constexpr Pixel kRed{255, 0, 0, 255};
inline constexpr Pixel kGreen{0, 255, 0, 255};
inline constexpr Pixel kBlue{0, 0, 255, 255};

// An engine on a content folder of its own, drawing through a headless backend. The default
// camera sits at the origin with size 5 on the 640x360 screen: 36 pixels a world unit, the
// world origin at pixel (320, 180).
struct DrawFixture {
  ContentFolder content;
  Stage f{content.root()};
  HeadlessBackend backend;

  DrawFixture() { f.engine().set_backend(&backend); }
  ~DrawFixture() { f.engine().set_backend(nullptr); }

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
  const DrawPass* pass(const std::string& name) const {
    for (const auto& p : backend.last_frame().passes) {
      if (p.name == name) return &p;
    }
    return nullptr;
  }
};

}  // namespace torvund::testing
