#include "platform/runtime/builtin_components.hpp"

#include "platform/diagnostics/diagnostic_components.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

void register_engine_components(ComponentRegistry& registry) {
  registry.add<Camera>();
  registry.add<Renderer>();
  registry.add<SpriteRenderer>();
  register_diagnostic_components(registry);
}

}  // namespace torvund
