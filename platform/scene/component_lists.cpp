/*
 * Keeps components in lists sorted by object id and slot, one list per frame moment plus one for
 * those not yet started, and counts how many components handle each physics moment. The engine
 * walks these lists while components may be added, so the sort order and the insertion counter
 * together let a walk recover its place.
 */
#include "platform/scene/component_lists.hpp"

#include <algorithm>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"
#include "platform/scene/scene_object.hpp"

namespace torvund {
namespace {

// Visiting order: the object's creation (ids grow with it), then the place on the object.
bool before(const Component* a, const Component* b) {
  const std::uint64_t ia = a->object().id();
  const std::uint64_t ib = b->object().id();
  // Slot 2 of object 7 comes before slot 0 of object 9.
  return ia != ib ? ia < ib : a->slot() < b->slot();
}

}  // namespace

void ComponentLists::insert(std::vector<Component*>& list, Component& c) {
  // Nearly always a new object's component, which goes last.
  if (list.empty() || before(list.back(), &c)) {
    list.push_back(&c);
    return;
  }
  list.insert(std::upper_bound(list.begin(), list.end(), &c, before), &c);
  // Appending shifts nothing and is not counted; a changed count tells a walk to look itself up
  // again.
  ++insertions_;
}

void ComponentLists::add(Component& c, unsigned moments, unsigned physics_moments) {
  for (std::size_t m = 0; m < kFrameMoments; ++m) {
    // Bit m selects list m: a mask of 5 enters lists 0 and 2.
    if ((moments & (1u << m)) != 0) insert(lists_[m], c);
  }
  insert(unstarted_, c);
  for (std::size_t m = 0; m < kPhysicsMoments; ++m) hearing_[m] += (physics_moments >> m) & 1u;
}

// Undoes the counting in add, so the mask given there must match the type's.
void ComponentLists::taken_out(const Component& c) {
  const unsigned m = c.type().physics_moments;
  for (std::size_t k = 0; k < kPhysicsMoments; ++k) hearing_[k] -= (m >> k) & 1u;
}

bool ComponentLists::any_hears(unsigned physics_moments) const {
  for (std::size_t m = 0; m < kPhysicsMoments; ++m) {
    if ((physics_moments & (1u << m)) != 0 && hearing_[m] > 0) return true;
  }
  return false;
}

// Erasing shifts entries without touching the counter, so this must not run during a walk.
void ComponentLists::drop_removed() {
  auto gone = [](const Component* c) { return c->object().removed(); };
  for (auto& list : lists_) std::erase_if(list, gone);
  std::erase_if(unstarted_, gone);
}

void ComponentLists::drop_started() {
  std::erase_if(unstarted_, [](const Component* c) { return c->started(); });
}

// Binary search; relies on the component being in the list.
std::size_t ComponentLists::index_of(const std::vector<Component*>& list, const Component& c) {
  return static_cast<std::size_t>(std::lower_bound(list.begin(), list.end(), &c, before) - list.begin());
}

}  // namespace torvund
