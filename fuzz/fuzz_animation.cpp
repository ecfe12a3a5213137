// Animation controllers: the bytes become animations/fuzzed.json of a copy of the shipped
// content and are read through the animation library.
#include <cstddef>
#include <cstdint>

#include "app/game_registry.hpp"
#include "fuzz/fuzz_support.hpp"
#include "platform/animation/animation_library.hpp"
#include "platform/content/content_library.hpp"

using namespace torvund;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet_logs();
  static const auto root = fuzz::content_copy("animation", {"none"});
  fuzz::write_file(root / "animations" / "fuzzed.json", fuzz::as_text(data, size));
  ComponentRegistry registry;
  register_all_components(registry);
  ContentLibrary content(root, std::move(registry));
  try {
    content.load_project();
    AnimationLibrary library(content);
    (void)library.controller("fuzzed");
  } catch (const ContentError&) {
  }
  return 0;
}
