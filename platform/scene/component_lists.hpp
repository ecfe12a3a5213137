#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace torvund {

class Component;

// The moments the engine calls on every started component each frame or step. A component
// class that does not override one is never visited for it.
enum class FrameMoment : std::uint8_t { physics_step = 0, every_frame = 1, after_frame = 2 };
inline constexpr std::size_t kFrameMoments = 3;

// The moments physics sends; a component class that overrides none of them is never sent one.
enum class PhysicsMoment : std::uint8_t {
  contact_begin = 0,
  contact_stay = 1,
  contact_end = 2,
  trigger_begin = 3,
  trigger_stay = 4,
  trigger_end = 5,
  particle_hit = 6,
};
inline constexpr std::size_t kPhysicsMoments = 7;
constexpr unsigned bit(PhysicsMoment m) { return 1u << static_cast<unsigned>(m); }

// Which components a frame's walks visit, so that a walk touches only the components that
// have its moment rather than every component of every object: one list per moment, and one
// of the components not started yet. Each list is in visiting order: objects in creation
// order, then a component's place on its object. Objects are only ever taken out at the end
// of a frame, so a list changes during a walk only by insertions; the walk keeps its place by
// the component it is at (see World::visit).
class ComponentLists {
 public:
  // A component just attached to its object (the object already has its id), with the bits
  // of its class's frame and physics moments.
  void add(Component& c, unsigned moments, unsigned physics_moments);
  // A component whose object is being taken out of the scene (it stays listed until
  // drop_removed).
  void taken_out(const Component& c);
  // Drops the components of objects taken out of the scene.
  void drop_removed();
  // Drops the components that have started, after the first-frame walk.
  void drop_started();

  const std::vector<Component*>& moment(FrameMoment m) const { return lists_[static_cast<std::size_t>(m)]; }
  const std::vector<Component*>& unstarted() const { return unstarted_; }
  // Whether any component in the scene has one of these physics moments (bits of
  // PhysicsMoment): a step with no one to hear its stays need not visit them.
  bool any_hears(unsigned physics_moments) const;
  // Bumped whenever a component is inserted ahead of the end of a list.
  std::uint64_t insertions() const { return insertions_; }
  // The place of `c` in `list` (which holds it).
  static std::size_t index_of(const std::vector<Component*>& list, const Component& c);

 private:
  void insert(std::vector<Component*>& list, Component& c);

  std::array<std::vector<Component*>, kFrameMoments> lists_;
  std::vector<Component*> unstarted_;
  std::array<std::size_t, kPhysicsMoments> hearing_{};  // components with each physics moment
  std::uint64_t insertions_ = 0;
};

}  // namespace torvund
