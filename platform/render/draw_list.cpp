/*
 * Numbers a frame's sprite names in order of first use, so items can refer to a texture by a small
 * index.
 */
#include "platform/render/draw_list.hpp"

namespace torvund {

int DrawList::texture_index(std::string_view sprite) {
  const std::string key(sprite);
  if (const auto it = texture_ids_.find(key); it != texture_ids_.end()) return it->second;
  // The size before the push is the new name's position, so the vector and the map must grow
  // together.
  const int id = static_cast<int>(textures_.size());
  textures_.push_back(key);
  texture_ids_.emplace(key, id);
  return id;
}

std::size_t DrawList::item_count() const {
  std::size_t n = 0;
  for (const auto& p : passes) n += p.items.size();
  return n;
}

// Numbering restarts at 0, so an index taken earlier means nothing afterwards.
void DrawList::clear() {
  passes.clear();
  textures_.clear();
  texture_ids_.clear();
}

}  // namespace torvund
