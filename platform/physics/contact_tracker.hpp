#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <box2d/b2_world_callbacks.h>

#include "platform/core/math.hpp"
#include "platform/scene/scene_object.hpp"

class b2Contact;

namespace torvund {

class Collider;

// A collider's name in queued events: its slot and the slot's generation, so an event about a
// collider that has gone finds nothing rather than whoever took the slot next.
struct ColliderId {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
  bool operator==(const ColliderId&) const = default;
};

// Turns Box2D's begin/end callbacks into begin, stay and end moments per pair of colliders.
//
// Box2D calls back from inside Step (the world is locked) and also from inside DestroyBody,
// DestroyFixture, SetEnabled and SetType (not locked). Neither may run game code: callbacks
// only record. dispatch(), after the step, delivers in this order:
//   1. ends recorded between steps (a side removed, deactivated or disabled),
//   2. pairs that began during the step,
//   3. stays: every pair still touching that did not begin in this step,
//   4. pairs that stopped touching during the step,
//   5. ends that handlers of 1-4 caused, until none are left.
// Several fixture contacts between the same two colliders (edges, chains) make one pair.
// A fixture rebuilt in place (resized, moved) keeps its pairs: contacts Box2D drops during a
// rebuild are held until the next dispatch and only end if the new shape no longer touches.
class ContactTracker final : public b2ContactListener {
 public:
  enum class Moment { begin, stay, end };

  ColliderId add(Collider& collider);
  // Ends held pairs of the collider; its own fixtures must already be gone.
  void remove(ColliderId id);
  Collider* find(ColliderId id) const {
    if (id.slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.slot];
    return s.generation == id.generation ? s.collider : nullptr;
  }

  void begin_rebuild() { ++rebuilding_; }
  void end_rebuild() { --rebuilding_; }
  // Bodies and colliders call this when their object is deactivated. Every object that hears
  // physics moments has one of them, so a dispatch only re-checks an object's active state
  // after a handler when this moved.
  void note_deactivation() { ++deactivations_; }
  std::uint64_t deactivations() const { return deactivations_; }

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // `stays_heard`: whether any component in the scene has a stay moment or a contact's end
  // (which reports where the pair last touched); without one the stays are not visited.
  void dispatch(bool stays_heard = true);
  std::size_t touching_pairs() const { return touching_.size(); }
  // Drops everything without delivering (world teardown).
  void clear();

 private:
  struct Slot {
    Collider* collider = nullptr;
    std::uint32_t generation = 1;
  };
  // Hot fields first: the stays of a step read thousands of these.
  struct Pair {
    std::uint32_t generation = 0;
    bool used = false;
    bool trigger = false;
    bool announced = false;  // its begin went out, so an end must follow
    bool suspended = false;  // contacts dropped by a rebuild, waiting for the next step
    std::uint32_t begun_round = 0;
    std::uint32_t touch_index = kNone;
    unsigned heard = 0;  // heard_moments(), while the two stamps below hold
    std::uint64_t heard_attachments = 0;
    std::uint64_t heard_body_changes = 0;
    // Alive as long as the pair is in the table: a collider loses its fixtures (which ends
    // or, in a rebuild, holds its pairs) before it goes, and remove() ends the held ones.
    Collider* ca = nullptr;
    Collider* cb = nullptr;
    b2Contact* first = nullptr;  // contacts.front(), kept here to spare the stays a lookup
    std::vector<b2Contact*> contacts;
    Vec2 point{};
    Vec2 normal{};    // from a towards b
    Vec2 relative{};  // b's velocity minus a's at the point
    ColliderId a;
    ColliderId b;
    // Body objects, for ends delivered after a side's collider has gone.
    ObjectRef body_a;
    ObjectRef body_b;
  };
  struct Event {
    b2Contact* contact = nullptr;
    ColliderId a;
    ColliderId b;
    bool begin = false;
    bool trigger = false;
    Vec2 point;
    Vec2 normal;
    Vec2 relative;
  };
  struct EndRecord {
    ColliderId a;
    ColliderId b;
    ObjectRef body_a;
    ObjectRef body_b;
    bool trigger = false;
    Vec2 point;
    Vec2 normal;
    Vec2 relative;
  };
  struct PairRef {
    std::uint32_t index;
    std::uint32_t generation;
  };
  static constexpr std::uint32_t kNone = 0xffffffffu;

  static std::uint64_t key(ColliderId x, ColliderId y);
  std::uint32_t find_pair(ColliderId x, ColliderId y) const;
  std::uint32_t new_pair(const Event& e);
  void free_pair(std::uint32_t index);
  void touch(std::uint32_t index);
  void untouch(std::uint32_t index);
  void apply(const Event& e);
  void end_now(b2Contact* contact, ColliderId a, ColliderId b);
  EndRecord end_record(const Pair& p) const;
  void measure(Pair& p, b2Contact& contact) const;
  // ca or cb null: that side's collider has gone; its body object (if any) still hears.
  void deliver(Moment m, Collider* ca, Collider* cb, SceneObject* body_a, SceneObject* body_b, bool trigger, Vec2 point,
               Vec2 normal, Vec2 relative);
  void deliver(Moment m, const Pair& p);
  // The physics moments any component on either side's objects has.
  unsigned heard_moments(Pair& p);
  void deliver_ends(std::vector<EndRecord>& records);

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_slots_;
  std::vector<Pair> pairs_;
  std::vector<std::uint32_t> free_pairs_;
  std::unordered_map<std::uint64_t, std::uint32_t> by_key_;
  std::vector<std::uint32_t> touching_;
  std::vector<PairRef> suspended_;
  std::vector<Event> queue_;
  std::vector<EndRecord> pending_ends_;
  int rebuilding_ = 0;
  std::uint64_t deactivations_ = 0;
  std::uint32_t round_ = 0;
  bool dispatching_ = false;
  // Reused between dispatches so a step allocates nothing once warm.
  std::vector<Event> events_;
  std::vector<PairRef> begins_;
  std::vector<std::uint32_t> stays_;
  std::vector<PairRef> ends_;
  std::vector<EndRecord> end_batch_;
};

}  // namespace torvund
