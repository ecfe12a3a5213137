/*
 * Ties a scene object to a Box2D body: it builds the body from the fields, passes later changes on
 * to it and carries poses both ways around each step. sync_before_step takes in moves made by
 * code, restore_frozen undoes drift on frozen axes, and write_back copies the result to the
 * object. The object's placement serial tells moves by code from physics' own. Colliders attach
 * and detach themselves, and each such change recomputes the mass. Without a Box2D body the
 * setters still update the starting fields, while forces and impulses do nothing.
 */
#include "platform/physics/body.hpp"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "platform/physics/collider.hpp"
#include "platform/physics/contact_tracker.hpp"
#include "platform/physics/shape_builder.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {
namespace {

b2BodyType to_box2d(BodyType t) {
  switch (t) {
    case BodyType::kinematic: return b2_kinematicBody;
    case BodyType::static_body: return b2_staticBody;
    case BodyType::dynamic: break;
  }
  return b2_dynamicBody;
}

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
float sane(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
b2Vec2 b2v(Vec2 v) { return {v.x, v.y}; }

// Bodies asleep against this one would otherwise stay put after it is teleported away, since
// SetTransform wakes nobody.
void wake_touching(b2Body& body) {
  for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

}  // namespace

// Numbers must match the enum's values, because they are cast straight to it: 1 is kinematic, and
// 3 is refused with a FieldError.
BodyType FieldTraits<BodyType>::parse(const Json& j, PrepareContext& ctx) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (s == "dynamic") return BodyType::dynamic;
    if (s == "kinematic") return BodyType::kinematic;
    if (s == "static") return BodyType::static_body;
    throw FieldError("expected body type \"dynamic\", \"kinematic\" or \"static\", got \"" + s + "\"");
  }
  const int v = FieldTraits<int>::parse(j, ctx);
  if (v < 0 || v > 2) throw FieldError("body type out of range 0..2: " + j.dump());
  return static_cast<BodyType>(v);
}

Json FieldTraits<BodyType>::dump(BodyType v) {
  switch (v) {
    case BodyType::kinematic: return "kinematic";
    case BodyType::static_body: return "static";
    case BodyType::dynamic: break;
  }
  return "dynamic";
}

void Body::describe(FieldList<Body>& f) {
  f.add("bodyType", &Body::body_type)
      .add("mass", &Body::mass)
      .add("gravityScale", &Body::gravity_scale)
      .add("linearDamping", &Body::linear_damping)
      .add("angularDamping", &Body::angular_damping)
      .add("freezePositionX", &Body::freeze_x)
      .add("freezePositionY", &Body::freeze_y)
      .add("freezeRotation", &Body::freeze_angle)
      .add("bullet", &Body::bullet)
      .add("canSleep", &Body::can_sleep)
      .add("initialVelocity", &Body::initial_velocity)
      .add("initialAngularVelocity", &Body::initial_angular_velocity);
}

Body::~Body() { destroy(); }

// Does nothing if the body already exists. Bad numbers are replaced before they reach Box2D: a
// pose that isn't finite becomes the origin at angle 0, and negative damping becomes 0.
void Body::created() {
  if (body_) return;
  SceneObject& o = object();
  Pose2 pose = pose_of(o.world_matrix());
  if (!finite(pose.position) || !std::isfinite(pose.angle)) pose = {};
  b2BodyDef def;
  def.type = to_box2d(body_type);
  def.position = b2v(pose.position);
  def.angle = pose.angle;
  def.linearDamping = std::max(0.0f, sane(linear_damping, 0.0f));
  def.angularDamping = std::max(0.0f, sane(angular_damping, 0.0f));
  def.gravityScale = sane(gravity_scale, 1.0f);
  def.bullet = bullet;
  def.allowSleep = can_sleep;
  def.fixedRotation = freeze_angle;
  if (body_type != BodyType::static_body) {
    Vec2 v = finite(initial_velocity) ? initial_velocity : Vec2{};
    if (freeze_x) v.x = 0.0f;
    if (freeze_y) v.y = 0.0f;
    def.linearVelocity = b2v(v);
    if (!freeze_angle) def.angularVelocity = sane(initial_angular_velocity, 0.0f) * kDegToRad;
  }
  // Box2D holds this raw pointer, so the Body must stay at its address for as long as its Box2D
  // body exists.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  PhysicsWorld& physics = engine().physics();
  body_ = physics.native().CreateBody(&def);
  // Both pairs of poses start equal, so there is no motion to blend yet and the first write_back
  // measures its turn from the starting angle.
  last_position_ = def.position;
  last_angle_ = def.angle;
  from_position_ = def.position;
  from_angle_ = def.angle;
  serial_ = o.placement_serial();
  physics.add_body(*this);

  // Colliders made before this body (earlier on the object, or on children built first)
  // went to a static body of their own; the ones that belong here move over now.
  std::vector<SceneObject*> stack{&o};
  while (!stack.empty()) {
    SceneObject* at = stack.back();
    stack.pop_back();
    for (std::size_t i = 0; i < at->components().size(); ++i) {
      auto* c = dynamic_cast<Collider*>(at->components()[i].get());
      // find_body leaves out colliders that belong to another Body further down, so the walk can
      // cover the whole subtree.
      if (c && c->registered_ && c->enabled() && at->active() && c->body_ != this && c->find_body() == this) {
        c->attach(false);
      }
    }
    for (SceneObject* child : at->children()) stack.push_back(child);
  }
  // Comes last, as the mass is scaled from the densities of the colliders just moved over.
  apply_mass();
}

// A second call returns at once because body_ is null by then, so removed() followed by the
// destructor is fine.
void Body::destroy() {
  if (!body_) return;
  // Each collider drops its fixtures first (their pairs end); one that outlives the body
  // (re-parented away) finds its new body at the next step.
  const std::vector<Collider*> attached = colliders_;
  for (Collider* c : attached) c->detach(false, false);
  colliders_.clear();
  PhysicsWorld& physics = engine().physics();
  physics.remove_body(*this);
  // Has to come before DestroyBody, which takes the body's proxies out of the broad phase.
  physics.before_destroying_proxies();
  physics.native().DestroyBody(body_);
  body_ = nullptr;
}

void Body::removed() { destroy(); }

void Body::activated() {
  if (!body_) return;
  body_->SetEnabled(true);
  std::size_t proxies = 0;
  // Enabling makes one broad-phase proxy per shape child, not per fixture: an open chain of 5
  // vertices counts as 4.
  for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
    proxies += static_cast<std::size_t>(f->GetShape()->GetChildCount());
  engine().physics().note_new_proxies(proxies);
}

void Body::deactivated() {
  engine().physics().contacts().note_deactivation();
  // Box2D drops the body's contacts here; their ends go out at the next dispatch.
  if (!body_) return;
  engine().physics().before_destroying_proxies();
  body_->SetEnabled(false);
}

// Attaching the same collider again doesn't list it twice but still recomputes the mass, as its
// shapes may have changed.
void Body::attach(Collider& c) {
  if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) colliders_.push_back(&c);
  apply_mass();
}

void Body::detach(Collider& c) {
  std::erase(colliders_, &c);
  apply_mass();
}

// Box2D gives mass from densities; a set mass scales that, keeping the centre and the shape
// of the inertia. The inertia is checked the way Box2D will check it (it asserts on <= 0).
void Body::apply_mass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // Written as a negated test so that NaN also lands here, along with 0 and negative masses.
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    // Box2D 2.4 leaves a body without density at mass 0, which then ignores gravity and
    // forces; older Box2D made it 1, and so do we.
    if (body_->GetMass() <= 0.0f) {
      b2MassData one;
      one.mass = 1.0f;
      one.center.SetZero();
      // No inertia means Box2D gives the body no response to torque; it can still be pushed.
      one.I = 0.0f;
      body_->SetMassData(&one);
    }
    return;
  }
  // Goes back to the densities first. Otherwise the scaling below would start from the mass set by
  // an earlier call.
  body_->ResetMassData();
  b2MassData from;
  body_->GetMassData(&from);
  b2MassData to;
  to.mass = mass;
  to.center = from.center;
  to.I = 0.0f;
  const float c2 = b2Dot(from.center, from.center);
  // Box2D gives inertia about the body's origin; taking off mass times squared distance moves it
  // to the centre. With mass 2, centre (3, 0) and inertia 20 this is 20 - 18 = 2. For a set mass
  // of 4 the result is 2 * 2 + 4 * 9 = 40.
  const float about_centre = from.I - from.mass * c2;
  if (from.mass > 0.0f && about_centre > 0.0f) {
    const float inertia = about_centre * (mass / from.mass) + mass * c2;
    // With a centre far from the origin, rounding can swallow the small part that Box2D is left
    // with after subtracting. The inertia then stays 0, which Box2D accepts.
    if (std::isfinite(inertia) && inertia - mass * c2 > 1e-7f * inertia) to.I = inertia;
  }
  body_->SetMassData(&to);
}

Vec2 Body::velocity() const {
  if (!body_) return initial_velocity;
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

// Values that aren't finite are ignored. Before the body exists the velocity goes into
// initial_velocity, which created() starts it with.
void Body::set_velocity(Vec2 v) {
  if (!finite(v)) return;
  if (!body_) {
    initial_velocity = v;
    return;
  }
  if (freeze_x) v.x = 0.0f;
  if (freeze_y) v.y = 0.0f;
  body_->SetLinearVelocity(b2v(v));
}

float Body::angular_velocity() const {
  return body_ ? body_->GetAngularVelocity() * kRadToDeg : initial_angular_velocity;
}

void Body::set_angular_velocity(float degrees_per_second) {
  if (!std::isfinite(degrees_per_second)) return;
  if (!body_) {
    initial_angular_velocity = degrees_per_second;
    return;
  }
  // Box2D keeps integrating an angular velocity set on a fixed-rotation body.
  body_->SetAngularVelocity(freeze_angle ? 0.0f : degrees_per_second * kDegToRad);
}

// The true wakes a sleeping body, which would otherwise ignore the force.
void Body::add_force(Vec2 force) {
  if (body_ && finite(force)) body_->ApplyForceToCenter(b2v(force), true);
}

void Body::add_force_at(Vec2 force, Vec2 world_point) {
  if (body_ && finite(force) && finite(world_point)) body_->ApplyForce(b2v(force), b2v(world_point), true);
}

void Body::add_torque(float torque) {
  if (body_ && std::isfinite(torque)) body_->ApplyTorque(torque, true);
}

// An impulse changes the velocity at once, so the frozen parts are removed here rather than left
// for the next step to zero.
void Body::add_impulse(Vec2 impulse) {
  if (!body_ || !finite(impulse)) return;
  if (freeze_x) impulse.x = 0.0f;
  if (freeze_y) impulse.y = 0.0f;
  body_->ApplyLinearImpulseToCenter(b2v(impulse), true);
}

void Body::add_impulse_at(Vec2 impulse, Vec2 world_point) {
  if (body_ && finite(impulse) && finite(world_point)) body_->ApplyLinearImpulse(b2v(impulse), b2v(world_point), true);
}

float Body::current_mass() const { return body_ ? body_->GetMass() : 0.0f; }

void Body::set_mass(float m) {
  if (!std::isfinite(m)) return;
  mass = m;
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // apply_mass leaves a positive Box2D mass alone when the field is <= 0, so without this reset
  // the old set mass would stay in force.
  if (m <= 0.0f) body_->ResetMassData();
  apply_mass();
}

// The field is updated even without a body, so created() uses the new type.
void Body::set_type(BodyType t) {
  body_type = t;
  if (!body_ || body_->GetType() == to_box2d(t)) return;
  if (t == BodyType::dynamic) {
    // Shapes made for a static or kinematic body were not checked for Box2D's inertia assert.
    for (Collider* c : std::vector<Collider*>(colliders_)) {
      for (b2Fixture* f : c->fixtures()) {
        if (f->GetDensity() > 0.0f && !mass_is_safe(*f->GetShape())) {
          // Must happen before SetType, which recomputes the mass and would hit that assert. The
          // break is needed because detaching removes the fixtures this loop is walking.
          c->detach(false, false);
          c->attached_ = true;
          c->problem_ = "the shape is too small for its distance from its body's origin";
          c->warn(c->problem_);
          break;
        }
      }
    }
  }
  // SetType drops every contact of the body; the ones that still touch resume quietly.
  ContactTracker& tracker = engine().physics().contacts();
  tracker.begin_rebuild();
  body_->SetType(to_box2d(t));
  tracker.end_rebuild();
  // SetType put the mass back to what the densities give, so a set mass has to be applied again.
  apply_mass();
}

void Body::set_gravity_scale(float s) {
  if (!std::isfinite(s)) return;
  gravity_scale = s;
  if (body_) body_->SetGravityScale(s);
}

// Unlike the other setters, a value that isn't finite isn't ignored but becomes 0, as does a
// negative one.
void Body::set_damping(float linear, float angular) {
  linear_damping = std::max(0.0f, sane(linear, 0.0f));
  angular_damping = std::max(0.0f, sane(angular, 0.0f));
  if (!body_) return;
  body_->SetLinearDamping(linear_damping);
  body_->SetAngularDamping(angular_damping);
}

void Body::set_bullet(bool on) {
  bullet = on;
  if (body_) body_->SetBullet(on);
}

void Body::set_can_sleep(bool on) {
  can_sleep = on;
  if (body_) body_->SetSleepingAllowed(on);
}

unsigned Body::constraints() const {
  return (freeze_x ? freeze_position_x : 0u) | (freeze_y ? freeze_position_y : 0u) |
         (freeze_angle ? freeze_rotation : 0u);
}

// Replaces all three locks at once; a bit that isn't given is released. Freezing x and rotation,
// for example, is 1 | 4 = 5.
void Body::set_constraints(unsigned bits) {
  freeze_x = (bits & freeze_position_x) != 0;
  freeze_y = (bits & freeze_position_y) != 0;
  freeze_angle = (bits & freeze_rotation) != 0;
  if (!body_) return;
  if (body_->IsFixedRotation() != freeze_angle) {
    body_->SetFixedRotation(freeze_angle);  // resets the mass data
    apply_mass();
  }
  // Passing the velocity through its own setter drops the newly frozen parts right away.
  set_velocity(velocity());
}

bool Body::is_awake() const { return body_ && body_->IsAwake(); }
void Body::wake() {
  if (body_) body_->SetAwake(true);
}
void Body::sleep() {
  if (body_) body_->SetAwake(false);
}

Vec2 Body::position() const {
  if (!body_) return object().position().xy();
  const b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

float Body::angle() const { return body_ ? body_->GetAngle() * kRadToDeg : 0.0f; }

// Picks up moves made by code since physics last matched the object, then prepares frozen axes. A
// true result means the step must be followed by restore_frozen.
bool Body::sync_before_step() {
  if (!body_) return false;
  SceneObject& o = object();
  // Most bodies were moved only by their own write-back: nothing to do, and no need to read
  // the Box2D body.
  const bool moved = o.placement_serial() != serial_;
  if (!moved && !frozen_axis()) return false;
  // Leaves before serial_ is updated, so a move made while the body is disabled is still seen at
  // the first step after it is enabled.
  if (!body_->IsEnabled()) return false;
  if (moved) {
    serial_ = o.placement_serial();
    const Pose2 p = pose_of(o.world_matrix());
    // A pose that isn't finite is skipped, but its serial is already taken, so it isn't tried
    // again until the object next moves.
    if (finite(p.position) && std::isfinite(p.angle)) {
      const b2Vec2 at = b2v(p.position);
      // The serial can change while the pose comes out the same; then the body isn't woken for
      // nothing.
      if (at != body_->GetPosition() || p.angle != body_->GetAngle()) {
        // Teleport; SetTransform leaves the velocity alone.
        body_->SetTransform(at, p.angle);
        if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
        wake_touching(*body_);
      }
      // Makes write_back measure from the pose after the teleport. Without it the jump would count
      // as a turn made by the step.
      last_position_ = body_->GetPosition();
      last_angle_ = body_->GetAngle();
    }
  }
  if (!frozen_axis() || body_->GetType() != b2_dynamicBody) return false;
  // Taken after any teleport, so code can still move a body along its frozen axis.
  frozen_at_ = body_->GetPosition();
  b2Vec2 v = body_->GetLinearVelocity();
  if (freeze_x) v.x = 0.0f;
  if (freeze_y) v.y = 0.0f;
  body_->SetLinearVelocity(v);
  return true;
}

// Needs a body and the frozen_at_ of the same step, and has to run before write_back, or the
// object would get the drifted coordinate. Frozen in x at 2.0 and pushed to (2.03, 1.5), the body
// goes back to (2.0, 1.5).
void Body::restore_frozen() {
  b2Vec2 v = body_->GetLinearVelocity();
  if (freeze_x) v.x = 0.0f;
  if (freeze_y) v.y = 0.0f;
  body_->SetLinearVelocity(v);
  b2Vec2 p = body_->GetPosition();
  const b2Vec2 was = p;
  if (freeze_x) p.x = frozen_at_.x;
  if (freeze_y) p.y = frozen_at_.y;
  if (p != was) body_->SetTransform(p, body_->GetAngle());
}

void Body::write_back() {
  const b2Vec2 p = body_->GetPosition();
  const float a = body_->GetAngle();
  SceneObject& o = object();
  // The position is passed as it is, the angle as the turn since the last match, in degrees: from
  // 0.5 to 0.6 radians passes about 5.73.
  o.set_pose_from_physics({p.x, p.y}, (a - last_angle_) * kRadToDeg);
  // Where the step took it from: the pose before it, after any teleport (which is not motion
  // to blend when drawing).
  from_position_ = last_position_;
  from_angle_ = last_angle_;
  last_position_ = p;
  last_angle_ = a;
  // Read after the pose is set, so that sync_before_step doesn't take physics' own write for a
  // move by code.
  serial_ = o.placement_serial();
}

}  // namespace torvund
