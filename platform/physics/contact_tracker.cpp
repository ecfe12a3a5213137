#include "platform/physics/contact_tracker.hpp"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "platform/physics/collider.hpp"

namespace torvund {
namespace {

Vec2 vec(b2Vec2 v) { return {v.x, v.y}; }

// Average manifold point, Box2D's normal (A to B) and B's velocity minus A's there.
bool measure_contact(b2Contact& c, Vec2& point, Vec2& normal, Vec2& relative) {
  const int n = c.GetManifold()->pointCount;
  if (n <= 0) return false;
  b2WorldManifold wm;
  c.GetWorldManifold(&wm);
  b2Vec2 p = wm.points[0];
  if (n > 1) p = 0.5f * (wm.points[0] + wm.points[1]);
  point = vec(p);
  normal = vec(wm.normal);
  const b2Vec2 va = c.GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(p);
  const b2Vec2 vb = c.GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(p);
  relative = vec(vb - va);
  return true;
}

// Calls one moment on the enabled components of a list whose class has it, while their
// object stays active. A handler may deactivate it. Such an object always has a body or
// collider of its own, whose deactivated() bumps the counter, so the active check is only
// repeated when the counter moved.

template <class Call>
void notify(const ContactTracker& t, const SceneObject* o, const std::vector<Component*>& list, unsigned moment,
            Call& call) {
  if (list.empty() || !o || o->removed() || !o->active()) return;
  for (std::size_t i = 0; i < list.size(); ++i) {
    Component& c = *list[i];
    if (!c.enabled() || (physics_moments(c) & moment) == 0) continue;
    const std::uint64_t before = t.deactivations();
    call(c);
    if (t.deactivations() != before && !o->active()) return;
  }
}

// The same for a side whose collider has gone: every component of its body's object.
template <class Call>
void notify_all(SceneObject* o, unsigned moment, Call& call) {
  if (!o || o->removed() || !o->active()) return;
  const auto& components = o->components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component& c = *components[i];
    if (!c.enabled() || (physics_moments(c) & moment) == 0) continue;
    call(c);
    if (o->removed() || !o->active()) return;
  }
}

template <class Call>
void send(const ContactTracker& t, Collider* own, SceneObject* body_fallback, unsigned moment, Call&& call) {
  if (!own) {
    notify_all(body_fallback, moment, call);
    return;
  }
  const auto& heard = own->listeners();
  if ((heard.moments() & moment) == 0) return;
  notify(t, &own->object(), heard.own, moment, call);
  if (heard.body_object != &own->object()) notify(t, heard.body_object, heard.body, moment, call);
}

unsigned moment_bit(bool trigger, ContactTracker::Moment m) {
  using M = ContactTracker::Moment;
  if (trigger) {
    return m == M::begin  ? bit(PhysicsMoment::trigger_begin)
           : m == M::stay ? bit(PhysicsMoment::trigger_stay)
                          : bit(PhysicsMoment::trigger_end);
  }
  return m == M::begin  ? bit(PhysicsMoment::contact_begin)
         : m == M::stay ? bit(PhysicsMoment::contact_stay)
                        : bit(PhysicsMoment::contact_end);
}

}  // namespace

ColliderId ContactTracker::add(Collider& collider) {
  std::uint32_t slot = 0;
  if (!free_slots_.empty()) {
    slot = free_slots_.back();
    free_slots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[slot].collider = &collider;
  return {slot, slots_[slot].generation};
}

void ContactTracker::remove(ColliderId id) {
  if (!find(id)) return;
  // Pairs held over a rebuild have no Box2D contact left to end them.
  for (std::size_t i = 0; i < suspended_.size();) {
    const PairRef ref = suspended_[i];
    Pair& p = pairs_[ref.index];
    if (p.used && p.generation == ref.generation && p.suspended && (p.a == id || p.b == id)) {
      if (p.announced) pending_ends_.push_back(end_record(p));
      suspended_[i] = suspended_.back();
      suspended_.pop_back();
      free_pair(ref.index);
      continue;
    }
    ++i;
  }
  Slot& s = slots_[id.slot];
  s.collider = nullptr;
  ++s.generation;
  free_slots_.push_back(id.slot);
}

void ContactTracker::clear() {
  queue_.clear();
  pending_ends_.clear();
  for (std::uint32_t i = 0; i < pairs_.size(); ++i) {
    if (pairs_[i].used) free_pair(i);
  }
  suspended_.clear();
  touching_.clear();
}

std::uint64_t ContactTracker::key(ColliderId x, ColliderId y) {
  const std::uint32_t lo = std::min(x.slot, y.slot);
  const std::uint32_t hi = std::max(x.slot, y.slot);
  return (static_cast<std::uint64_t>(lo) << 32) | hi;
}

std::uint32_t ContactTracker::find_pair(ColliderId x, ColliderId y) const {
  const auto it = by_key_.find(key(x, y));
  return it == by_key_.end() ? kNone : it->second;
}

std::uint32_t ContactTracker::new_pair(const Event& e) {
  std::uint32_t index = 0;
  if (!free_pairs_.empty()) {
    index = free_pairs_.back();
    free_pairs_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(pairs_.size());
    pairs_.emplace_back();
  }
  Pair& p = pairs_[index];
  p.used = true;
  ++p.generation;
  p.trigger = e.trigger;
  p.announced = false;
  p.suspended = false;
  p.begun_round = round_;
  p.touch_index = kNone;
  p.heard_attachments = 0;
  p.a = e.a;
  p.b = e.b;
  p.ca = find(e.a);
  p.cb = find(e.b);
  p.body_a = ObjectRef(p.ca ? p.ca->body_object() : nullptr);
  p.body_b = ObjectRef(p.cb ? p.cb->body_object() : nullptr);
  p.point = e.point;
  p.normal = e.normal;
  p.relative = e.relative;
  by_key_[key(e.a, e.b)] = index;
  return index;
}

void ContactTracker::free_pair(std::uint32_t index) {
  Pair& p = pairs_[index];
  untouch(index);
  by_key_.erase(key(p.a, p.b));
  p.used = false;
  p.suspended = false;
  p.ca = nullptr;
  p.cb = nullptr;
  p.first = nullptr;
  p.contacts.clear();
  p.body_a = ObjectRef{};
  p.body_b = ObjectRef{};
  free_pairs_.push_back(index);
}

void ContactTracker::touch(std::uint32_t index) {
  Pair& p = pairs_[index];
  if (p.touch_index != kNone) return;
  p.touch_index = static_cast<std::uint32_t>(touching_.size());
  touching_.push_back(index);
}

void ContactTracker::untouch(std::uint32_t index) {
  Pair& p = pairs_[index];
  if (p.touch_index == kNone) return;
  const std::uint32_t last = touching_.back();
  touching_[p.touch_index] = last;
  pairs_[last].touch_index = p.touch_index;
  touching_.pop_back();
  p.touch_index = kNone;
}

void ContactTracker::BeginContact(b2Contact* contact) {
  const b2Fixture* fa = contact->GetFixtureA();
  const b2Fixture* fb = contact->GetFixtureB();
  Collider* ca = collider_of(fa);
  Collider* cb = collider_of(fb);
  if (!ca || !cb) return;
  Event e{contact, ca->id(), cb->id(), true, fa->IsSensor() || fb->IsSensor(), {}, {}, {}};
  // Measured now, before the solver has answered the impact, when anyone on either side hears
  // a contact at all (reading the components is safe inside the step: no game code runs).
  constexpr unsigned kSolid =
      bit(PhysicsMoment::contact_begin) | bit(PhysicsMoment::contact_stay) | bit(PhysicsMoment::contact_end);
  if (!e.trigger && ((ca->listeners().moments() | cb->listeners().moments()) & kSolid) != 0)
    measure_contact(*contact, e.point, e.normal, e.relative);
  queue_.push_back(e);
}

void ContactTracker::EndContact(b2Contact* contact) {
  const b2Fixture* fa = contact->GetFixtureA();
  const b2Fixture* fb = contact->GetFixtureB();
  const Collider* ca = collider_of(fa);
  const Collider* cb = collider_of(fb);
  if (!ca || !cb) return;
  if (fa->GetBody()->GetWorld()->IsLocked()) {
    queue_.push_back(Event{contact, ca->id(), cb->id(), false, false, {}, {}, {}});
    return;
  }
  // Outside the step: a fixture or body is being destroyed, disabled or retyped by us. The
  // pair table is current (the step's queue was applied before any game code ran).
  end_now(contact, ca->id(), cb->id());
}

void ContactTracker::end_now(b2Contact* contact, ColliderId a, ColliderId b) {
  const std::uint32_t index = find_pair(a, b);
  if (index == kNone) return;
  Pair& p = pairs_[index];
  std::erase(p.contacts, contact);
  p.first = p.contacts.empty() ? nullptr : p.contacts.front();
  if (!p.contacts.empty()) return;
  untouch(index);
  if (rebuilding_ > 0) {
    p.suspended = true;
    suspended_.push_back({index, p.generation});
    return;
  }
  if (p.announced) pending_ends_.push_back(end_record(p));
  free_pair(index);
}

void ContactTracker::apply(const Event& e) {
  std::uint32_t index = find_pair(e.a, e.b);
  if (e.begin) {
    if (index == kNone) {
      index = new_pair(e);
      begins_.push_back({index, pairs_[index].generation});
    }
    Pair& p = pairs_[index];
    p.suspended = false;  // back after a rebuild: it never stopped as far as the game knows
    p.contacts.push_back(e.contact);
    p.first = p.contacts.front();
    touch(index);
    return;
  }
  if (index == kNone) return;
  Pair& p = pairs_[index];
  std::erase(p.contacts, e.contact);
  p.first = p.contacts.empty() ? nullptr : p.contacts.front();
  if (!p.contacts.empty()) return;
  untouch(index);
  ends_.push_back({index, p.generation});
}

ContactTracker::EndRecord ContactTracker::end_record(const Pair& p) const {
  return EndRecord{p.a, p.b, p.body_a, p.body_b, p.trigger, p.point, p.normal, p.relative};
}

void ContactTracker::measure(Pair& p, b2Contact& contact) const {
  b2Body* ba = contact.GetFixtureA()->GetBody();
  b2Body* bb = contact.GetFixtureB()->GetBody();
  // Nothing moved: last step's numbers still hold (most pairs of a settled pile).
  if (!ba->IsAwake() && !bb->IsAwake()) return;
  Vec2 point;
  Vec2 normal;
  Vec2 relative;
  if (!measure_contact(contact, point, normal, relative)) return;
  const bool flipped = collider_of(contact.GetFixtureA()) != p.ca;
  p.point = point;
  p.normal = flipped ? -normal : normal;
  p.relative = flipped ? -relative : relative;
}

void ContactTracker::deliver(Moment m, Collider* ca, Collider* cb, SceneObject* body_a, SceneObject* body_b,
                             bool trigger, Vec2 point, Vec2 normal, Vec2 relative) {
  for (int side = 0; side < 2; ++side) {
    Collider* own = side == 0 ? ca : cb;
    Collider* other = side == 0 ? cb : ca;
    SceneObject* other_object = other ? &other->object() : nullptr;
    if (other_object && other_object->removed()) {
      other_object = nullptr;
      other = nullptr;
    }
    SceneObject* fallback = side == 0 ? body_a : body_b;
    const unsigned moment = moment_bit(trigger, m);
    if (trigger) {
      const TriggerContact t{other_object, other, own};
      send(*this, own, fallback, moment, [&](Component& c) {
        if (m == Moment::begin)
          c.trigger_begin(t);
        else if (m == Moment::stay)
          c.trigger_stay(t);
        else
          c.trigger_end(t);
      });
    } else {
      const Contact k{other_object, other, own, point, side == 0 ? normal : -normal, side == 0 ? relative : -relative};
      send(*this, own, fallback, moment, [&](Component& c) {
        if (m == Moment::begin)
          c.contact_begin(k);
        else if (m == Moment::stay)
          c.contact_stay(k);
        else
          c.contact_end(k);
      });
    }
  }
}

unsigned ContactTracker::heard_moments(Pair& p) {
  // The stays of a step ask this of every touching pair: kept in the pair, so a pile nobody
  // listens to is walked without touching its colliders.
  const std::uint64_t attachments = SceneObject::attachments();
  const std::uint64_t body_changes = Collider::body_changes();
  if (p.heard_attachments == attachments && p.heard_body_changes == body_changes) return p.heard;
  unsigned m = 0;
  for (Collider* c : {p.ca, p.cb}) {
    if (c) m |= c->listeners().moments();
  }
  p.heard = m;
  p.heard_attachments = attachments;
  p.heard_body_changes = body_changes;
  return m;
}

// Everything passed by value: a handler may end the pair and free its slot meanwhile.
void ContactTracker::deliver(Moment m, const Pair& p) {
  deliver(m, p.ca, p.cb, nullptr, nullptr, p.trigger, p.point, p.normal, p.relative);
}

void ContactTracker::deliver_ends(std::vector<EndRecord>& records) {
  end_batch_.clear();
  end_batch_.swap(records);
  for (const EndRecord& r : end_batch_) {
    deliver(Moment::end, find(r.a), find(r.b), r.body_a.get(), r.body_b.get(), r.trigger, r.point, r.normal,
            r.relative);
  }
  end_batch_.clear();
}

void ContactTracker::dispatch(bool stays_heard) {
  if (dispatching_) return;
  dispatching_ = true;
  ++round_;
  begins_.clear();
  ends_.clear();
  events_.clear();
  events_.swap(queue_);
  for (const Event& e : events_) apply(e);
  events_.clear();
  // Held pairs whose new shape did not touch again in this step end now.
  for (const PairRef ref : suspended_) {
    Pair& p = pairs_[ref.index];
    if (!p.used || p.generation != ref.generation || !p.suspended) continue;
    p.suspended = false;
    ends_.push_back(ref);
  }
  suspended_.clear();

  auto valid = [this](PairRef r) { return pairs_[r.index].used && pairs_[r.index].generation == r.generation; };

  deliver_ends(pending_ends_);

  for (const PairRef ref : begins_) {
    if (!valid(ref)) continue;  // ended by a handler before its begin went out
    Pair& p = pairs_[ref.index];
    p.announced = true;
    deliver(Moment::begin, p);
  }

  // No pair is made during a dispatch (only Box2D's step makes them) and a freed one stays
  // unused until the next, so the indices alone identify the pairs of this snapshot.
  if (stays_heard)
    stays_.assign(touching_.begin(), touching_.end());
  else
    stays_.clear();
  for (std::size_t i = 0; i < stays_.size(); ++i) {
    Pair& p = pairs_[stays_[i]];
    if (!p.used || p.touch_index == kNone || !p.announced || p.begun_round == round_ || !p.first) continue;
    // Only what someone hears: a stay needs its measure, and so does an end, which reports
    // where the pair last touched.
    const unsigned heard = heard_moments(p);
    if (!p.trigger && (heard & (bit(PhysicsMoment::contact_stay) | bit(PhysicsMoment::contact_end))) != 0)
      measure(p, *p.first);
    if ((heard & moment_bit(p.trigger, Moment::stay)) != 0) deliver(Moment::stay, p);
  }

  for (const PairRef ref : ends_) {
    if (!valid(ref)) continue;
    Pair& p = pairs_[ref.index];
    if (!p.contacts.empty() || p.suspended) continue;  // touching again through another fixture
    const bool announced = p.announced;
    Collider* ca = p.ca;
    Collider* cb = p.cb;
    const bool trigger = p.trigger;
    const Vec2 point = p.point;
    const Vec2 normal = p.normal;
    const Vec2 relative = p.relative;
    free_pair(ref.index);
    if (announced) deliver(Moment::end, ca, cb, nullptr, nullptr, trigger, point, normal, relative);
  }

  // Ends the handlers caused (a deactivation, a disabled collider): delivered in this
  // dispatch, a bounded number of rounds so two handlers cannot ping-pong forever.
  for (int round = 0; round < 16 && !pending_ends_.empty(); ++round) deliver_ends(pending_ends_);
  dispatching_ = false;
}

}  // namespace torvund
