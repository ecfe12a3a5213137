/*
 * Ties each collider to the physics world by choosing the Box2D body that carries it, building
 * fixtures there and taking them down again. Work centres on attach and detach: the lifecycle
 * hooks, the setters and the poll before each step all end in one of them when fixtures have to
 * change. A build runs through a shape sink that turns shapes into fixtures and remembers the
 * first refusal, after which the whole set is dropped. Fixtures carry a pointer back to their
 * collider, which is how the contact tracker finds it, and detach tells that tracker whether
 * touching pairs should end or be held for a rebuild.
 */
#include "platform/physics/collider.hpp"

#include <cmath>
#include <string>

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "platform/core/log.hpp"
#include "platform/physics/body.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace {

// With the max(0) its callers apply, NaN, infinity and negative settings all reach Box2D as 0: -2
// is finite and passes through here, then the max lifts it.
float sane(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
bool finite(const Pose2& p) {
  return std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.angle);
}

// A static body that moved leaves bodies asleep on it hanging in the air otherwise.
void wake_touching(b2Body& body) {
  for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

}  // namespace

const char* const Collider::kNoPoints = "no points yet";

Collider* collider_of(const b2Fixture* fixture) {
  // Box2D has no const accessor for the user data, which holds our own pointer as a number.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  return fixture ? reinterpret_cast<Collider*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer) : nullptr;
}

// When the collider's object is also the body object, the body list stays empty, so a component
// there is not listed twice. The attachments stamp is what listeners() compares to decide whether
// this result still holds.
const Collider::Listeners& Collider::refresh_listeners() {
  auto fill = [](const SceneObject& o, std::vector<Component*>& out, unsigned& moments) {
    out.clear();
    moments = 0;
    for (const auto& c : o.components()) {
      const unsigned m = physics_moments(*c);
      if (m == 0) continue;
      out.push_back(c.get());
      moments |= m;
    }
  };
  const SceneObject& o = object();
  fill(o, listeners_.own, listeners_.own_moments);
  const SceneObject* b = body_object();
  listeners_.body_object = b;
  if (b == &o) {
    listeners_.body.clear();
    listeners_.body_moments = 0;
  } else {
    fill(*b, listeners_.body, listeners_.body_moments);
  }
  listeners_.attachments = SceneObject::attachments();
  return listeners_;
}

// After the first refusal later shapes are ignored, but fixtures made before it remain in
// fixtures_ until attach() destroys them.
class Collider::FixtureMaker final : public Collider::ShapeSink {
 public:
  FixtureMaker(Collider& c, b2Body& body) : c_(c), body_(body), dynamic_(body.GetType() == b2_dynamicBody) {}

  void add(const b2Shape& shape) override {
    if (refused) return;
    const float density = std::max(0.0f, sane(c_.density, 0.0f));
    // Mass matters only on a dynamic body with positive density, so a tiny shape is accepted on a
    // static body or at density 0.
    if (dynamic_ && density > 0.0f && !mass_is_safe(shape)) {
      refused = "the shape is too small for its distance from its body's origin";
      return;
    }
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = std::max(0.0f, sane(c_.friction, 0.0f));
    def.restitution = std::max(0.0f, sane(c_.bounciness, 0.0f));
    def.density = density;
    def.isSensor = c_.trigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c_);
    c_.fixtures_.push_back(body_.CreateFixture(&def));
    // Box2D makes one broad-phase proxy per child, so a chain of 5 edges counts as 5 while a
    // circle counts as 1.
    c_.engine().physics().note_new_proxies(static_cast<std::size_t>(shape.GetChildCount()));
  }

  const char* refused = nullptr;

 private:
  Collider& c_;
  b2Body& body_;
  bool dynamic_;
};

// removed() clears registered_, so a collider that already left the world is not taken out twice.
Collider::~Collider() {
  if (!registered_) return;
  detach(false, false);
  engine().physics().remove_collider(*this);
  registered_ = false;
}

SceneObject* Collider::body_object() const { return body_ ? &body_->object() : &object(); }

Body* Collider::find_body() const {
  const PhysicsWorld& physics = engine().physics();
  for (const SceneObject* o = &object(); o; o = o->parent()) {
    if (Body* b = physics.body_on(*o)) return b;
  }
  return nullptr;
}

// The body is looked up before detaching because the answer decides whether the static body is
// kept for reuse: it is given up only when a Body takes over.
void Collider::attach(bool keep_contacts) {
  Body* body = find_body();
  detach(keep_contacts, body == nullptr);
  // Set before anything can fail, so the poll does not retry a refused shape on every step.
  attached_ = true;
  problem_ = nullptr;
  SceneObject& o = object();
  serial_ = o.placement_serial();
  layer_ = o.layer();
  const Affine& world = o.world_matrix();
  const Pose2 pose = pose_of(body ? body->object().world_matrix() : world);
  if (!finite(pose)) {
    problem_ = "its placement is not a finite number";
    destroy_own_body();
    warn(problem_);
    return;
  }
  if (body) {
    body_ = body;
    target_ = body->native();
  } else {
    const b2Vec2 at(pose.position.x, pose.position.y);
    if (!own_body_) {
      own_body_ = engine().physics().acquire_static_body(*this, pose.position, pose.angle);
    }
    if (own_body_->GetPosition() != at || own_body_->GetAngle() != pose.angle) {
      own_body_->SetTransform(at, pose.angle);
      wake_touching(*own_body_);
    }
    target_ = own_body_;
  }
  frame_ = relative_frame(pose, world);
  FixtureMaker maker(*this, *target_);
  const char* why = build(frame_, maker);
  if (!why) why = maker.refused;
  if (why) {
    // All or nothing: half an edge chain would be harder to notice than none.
    engine().physics().before_destroying_proxies();
    for (b2Fixture* f : fixtures_) target_->DestroyFixture(f);
    fixtures_.clear();
    problem_ = why;
    warn(why);
  }
  if (body_) body_->attach(*this);
}

// Destroying a fixture makes Box2D report the end of its contacts at once. Between begin_rebuild
// and end_rebuild the tracker suspends those pairs instead of recording an end, and the next
// dispatch ends the ones that did not touch again.
void Collider::detach(bool keep_contacts, bool keep_own_body) {
  listeners_.attachments = 0;  // the body object may change
  ++body_changes_;
  ContactTracker& tracker = engine().physics().contacts();
  if (keep_contacts) tracker.begin_rebuild();
  if (!fixtures_.empty()) engine().physics().before_destroying_proxies();
  for (b2Fixture* f : fixtures_) target_->DestroyFixture(f);
  fixtures_.clear();
  if (keep_contacts) tracker.end_rebuild();
  if (body_) {
    Body* b = body_;
    body_ = nullptr;
    b->detach(*this);
  }
  if (!keep_own_body) destroy_own_body();
  target_ = own_body_;
  attached_ = false;
}

void Collider::destroy_own_body() {
  if (!own_body_) return;
  engine().physics().release_static_body(*this);
  own_body_ = nullptr;
  target_ = nullptr;
}

void Collider::warn(const char* why) {
  // Reasons are compared by address, so repeated rebuilds failing for the same reason log once,
  // while a different reason logs again.
  if (warned_ == why || why == kNoPoints) return;
  warned_ = why;
  log_warning(object().name() + ": " + std::string(type_name()) + " has no shape: " + why);
}

// Checks run from cheap to costly: most colliders leave at the serial comparison, before any
// ancestor walk or matrix work.
void Collider::sync_before_step() {
  SceneObject& o = object();
  if (!attached_) {
    // Detached by a removed body, or enabled again: back in if it should be.
    if (enabled() && !o.removed() && o.active()) attach(false);
    return;
  }
  if (!enabled()) {
    detach(false, false);
    return;
  }
  if (o.layer() != layer_) {
    layer_ = o.layer();
    // Refilter makes Box2D reconsider the existing contacts under the new layer without replacing
    // the fixtures.
    for (b2Fixture* f : fixtures_) f->Refilter();
  }
  const std::uint64_t serial = o.placement_serial();
  if (serial == serial_) return;
  serial_ = serial;
  // Moved only by write-backs since the last poll (no game code runs between a poll and the
  // step's write-back): a body's write-back carries along everything below it, so nothing
  // relative to this collider's body can have changed, and a body-less collider has no body
  // above it to be moved by.
  if (serial == o.physics_serial()) return;
  // Reparenting, or a Body added or removed above, can change the nearest one even if nothing
  // visibly moved.
  Body* nearest = find_body();
  if (nearest != body_) {
    attach(true);
    return;
  }
  const Affine& world = o.world_matrix();
  const Pose2 pose = pose_of(body_ ? body_->object().world_matrix() : world);
  if (!finite(pose)) return;
  // Moving together with the body needs no rebuild: a body going from (2, 0) to (4, 0) with its
  // child going from (5, 1) to (7, 1) leaves the offset at (3, 1). A change of scale does alter
  // the frame.
  if (!relative_frame(pose, world).near(frame_)) {
    attach(true);
    return;
  }
  if (!body_ && own_body_) {
    const b2Vec2 at(pose.position.x, pose.position.y);
    if (own_body_->GetPosition() != at || own_body_->GetAngle() != pose.angle) {
      own_body_->SetTransform(at, pose.angle);
      wake_touching(*own_body_);
    }
  }
}

void Collider::rebuild() {
  // While detached there is nothing to replace; the next attach reads the current fields.
  if (attached_) attach(true);
}

void Collider::set_trigger(bool on) {
  if (trigger == on) return;
  trigger = on;
  // Solid and trigger pairs are different moments: end the old ones, begin anew.
  if (attached_) attach(false);
}

void Collider::set_friction(float f) {
  friction = f;
  // Changed in place, so touching pairs are undisturbed. Box2D mixes friction when a contact is
  // created, so existing contacts keep their earlier value.
  for (b2Fixture* x : fixtures_) x->SetFriction(std::max(0.0f, sane(f, 0.0f)));
}

void Collider::set_bounciness(float b) {
  bounciness = b;
  for (b2Fixture* x : fixtures_) x->SetRestitution(std::max(0.0f, sane(b, 0.0f)));
}

void Collider::set_density(float d) {
  density = d;
  // Density takes part in the check that can refuse a shape, so the fixtures are made anew rather
  // than adjusted.
  rebuild();
}

void Collider::set_offset(Vec2 o) {
  offset = o;
  rebuild();
}

void Collider::created() {
  if (!registered_) {
    engine().physics().add_collider(*this);
    registered_ = true;
  }
  if (enabled()) attach(false);
}

void Collider::removed() {
  if (!registered_) return;
  if (own_body_) engine().physics().dissolve_static_body(object());
  detach(false, false);
  engine().physics().remove_collider(*this);
  registered_ = false;
}

void Collider::activated() {
  if (registered_ && !attached_ && enabled()) attach(false);
}

void Collider::deactivated() {
  // Counted even for an unregistered collider: the tracker rechecks whether an object is still
  // active only when this counter moved during a handler.
  engine().physics().contacts().note_deactivation();
  if (!registered_) return;
  if (own_body_) engine().physics().dissolve_static_body(object());
  detach(false, false);
}

}  // namespace torvund
