/*
 * Fills a ComponentRegistry with the engine's own component types: audio, camera, drawing,
 * physics, tiles, UI and animation are added here by type, and the diagnostic ones by a call to
 * register_diagnostic_components at the end.
 */
#include "platform/runtime/builtin_components.hpp"

#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/content/tiled/tile_layer.hpp"
#include "platform/diagnostics/diagnostic_components.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/particle_emitter.hpp"
#include "platform/physics/shape_colliders.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/floor_renderer.hpp"
#include "platform/render/material_scroller.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/ui/bar.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace torvund {

// Types are passed as template arguments, so a new component needs its header included above as
// well as a line here. Registration is per class: SpriteRenderer has its own line although its
// base, Renderer, is registered too.
void register_engine_components(ComponentRegistry& registry) {
  registry.add<AudioSource>();
  registry.add<Camera>();
  registry.add<Renderer>();
  registry.add<Body>();
  registry.add<BoxCollider>();
  registry.add<CircleCollider>();
  registry.add<PolygonCollider>();
  registry.add<EdgeCollider>();
  registry.add<ChainCollider>();
  registry.add<ParticleEmitter>();
  registry.add<SpriteRenderer>();
  registry.add<FloorRenderer>();
  registry.add<TileLayer>();
  registry.add<MaterialScroller>();
  registry.add<Canvas>();
  registry.add<CanvasGroup>();
  registry.add<UiElement>();
  registry.add<Image>();
  registry.add<Text>();
  registry.add<Bar>();
  registry.add<Animator>();
  register_diagnostic_components(registry);
}

}  // namespace torvund
