#pragma once

namespace torvund {

class ComponentRegistry;

// The hero, its contacts, its attachments and its magic.
void register_hero_components(ComponentRegistry& registry);

}  // namespace torvund
