#pragma once

namespace torvund {

class ComponentRegistry;

// The engine's own component classes (cameras, renderers, bodies, colliders, emitters, ...).
void register_engine_components(ComponentRegistry& registry);

}  // namespace torvund
