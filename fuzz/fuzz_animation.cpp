// Animation controllers: the bytes become animations/fuzzed.json of a copy of the shipped
// content and are read through the animation library; a controller that loads is played by an
// animator for two seconds, its parameters set from the bytes every frame. Bytes may stand for
// a file at the 16 MiB cap.
#include <cstddef>
#include <cstdint>

#include "app/game_registry.hpp"
#include "fuzz/fuzz_support.hpp"
#include "platform/animation/animation_library.hpp"
#include "platform/animation/animator.hpp"
#include "platform/content/content_library.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/runtime/engine.hpp"
#include "platform/scene/static_state.hpp"

using namespace torvund;

namespace {

void play(ContentLibrary& content, const AnimationController& controller, const std::uint8_t* data, std::size_t size) {
  static_state().reset_all();
  Engine engine(content);
  SceneObject& o = engine.world().create("Animated");
  o.add<SpriteRenderer>();
  auto& animator = o.add<Animator>();
  animator.set_controller("fuzzed");
  const auto& parameters = controller.parameters();
  for (std::size_t f = 0; f < 120 && !engine.fatal_error(); ++f) {
    for (std::size_t i = 0; i < parameters.size() && size > 0; ++i) {
      const std::uint8_t b = data[(f * 7 + i) % size];
      const std::string& name = parameters[i].name;
      switch (parameters[i].type) {
        case ParameterType::boolean: animator.set_bool(name, (b & 1) != 0); break;
        case ParameterType::floating: animator.set_float(name, (static_cast<float>(b) - 128.0f) / 16.0f); break;
        case ParameterType::integer: animator.set_int(name, static_cast<int>(b % 5) - 2); break;
        case ParameterType::trigger:
          if ((b & 1) != 0) animator.set_trigger(name);
          break;
      }
    }
    engine.run_frame(1.0 / 60.0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet_logs();
  static const auto root = fuzz::content_copy("animation", {"none"});
  const auto file = root / "animations" / "fuzzed.json";
  fuzz::write_file(file, fuzz::expanded(fuzz::as_text(data, size), ContentLibrary::kMaxFileBytes));
  ComponentRegistry registry;
  register_all_components(registry);
  ContentLibrary content(root, std::move(registry));
  try {
    content.load_project();
    AnimationLibrary library(content);
    const auto controller = library.controller("fuzzed");
    play(content, *controller, data, size);
  } catch (const ContentError& e) {
    fuzz::expect_one_line_naming(e.what(), file);
  }
  return 0;
}
