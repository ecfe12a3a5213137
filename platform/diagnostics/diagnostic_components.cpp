/*
 * Implements four small test components and registers them by type. Each publishes its public
 * fields by name through describe, and the engine drives the rest through callbacks: per frame,
 * per physics step, on the first frame or on contact. Their state lives in the components
 * themselves; the jump flag is handed from the frame callback to the physics step.
 */
#include "platform/diagnostics/diagnostic_components.hpp"

#include "platform/physics/body.hpp"
#include "platform/runtime/engine.hpp"

namespace torvund {

void Spinner::describe(FieldList<Spinner>& f) { f.add("degreesPerSecond", &Spinner::degrees_per_second); }

void Spinner::every_frame() {
  // Scaling by the frame's delta time makes the turn independent of frame rate: 90 degrees per
  // second over 0.5 s adds 45 degrees.
  object().set_local_rotation(Quat::about_z(degrees_per_second * engine().time().delta_time()) *
                              object().local_rotation());
}

void IntervalSpawner::describe(FieldList<IntervalSpawner>& f) {
  f.add("prefab", &IntervalSpawner::prefab)
      .add("interval", &IntervalSpawner::interval)
      .add("lifetime", &IntervalSpawner::lifetime)
      .add("maxCopies", &IntervalSpawner::max_copies)
      .add("spawned", &IntervalSpawner::spawned);
}

void IntervalSpawner::first_frame() { start(spawn_loop()); }

Sequence IntervalSpawner::spawn_loop() {
  while (spawned < max_copies) {
    // The wait comes first, so with an interval of 1 s the first copy appears after about 1 s, not
    // at once.
    co_await wait(interval);
    SceneObject* copy = engine().instantiate(prefab, object().position(), object().rotation());
    // A failed copy ends the sequence for good and is not counted.
    if (!copy) co_return;
    ++spawned;
    engine().remove(copy, lifetime);
  }
}

void ContactProbe::describe(FieldList<ContactProbe>& f) {
  f.add("contactBegins", &ContactProbe::contact_begins)
      .add("contactStays", &ContactProbe::contact_stays)
      .add("contactEnds", &ContactProbe::contact_ends)
      .add("triggerBegins", &ContactProbe::trigger_begins)
      .add("triggerStays", &ContactProbe::trigger_stays)
      .add("triggerEnds", &ContactProbe::trigger_ends)
      .add("particleHits", &ContactProbe::particle_hits)
      .add("lastOther", &ContactProbe::last_other);
}

void ContactProbe::contact_begin(const Contact& c) {
  ++contact_begins;
  if (c.other) last_other = c.other->name();
}
void ContactProbe::contact_end(const Contact&) { ++contact_ends; }
void ContactProbe::trigger_begin(const TriggerContact& c) {
  ++trigger_begins;
  if (c.other) last_other = c.other->name();
}
void ContactProbe::trigger_end(const TriggerContact&) { ++trigger_ends; }
void ContactProbe::particle_hit(SceneObject& emitter) {
  ++particle_hits;
  last_other = emitter.name();
}

void AxisMover::describe(FieldList<AxisMover>& f) {
  f.add("axis", &AxisMover::axis)
      .add("jumpButton", &AxisMover::jump_button)
      .add("speed", &AxisMover::speed)
      .add("jumpSpeed", &AxisMover::jump_speed)
      .add("jumps", &AxisMover::jumps);
}

// Presses are seen per frame, bodies move per step: latch the press until a step uses it.
void AxisMover::every_frame() {
  if (engine().input().button_down(jump_button)) jump_requested_ = true;
}

void AxisMover::physics_step() {
  Body* body = object().get<Body>();
  if (!body) return;
  Vec2 v = body->velocity();
  v.x = engine().input().axis(axis) * speed;
  // The vertical speed is kept unless a jump is pending. Clearing the flag here makes one press
  // give one jump even when several steps run in a frame.
  if (jump_requested_) {
    v.y = jump_speed;
    ++jumps;
    jump_requested_ = false;
  }
  body->set_velocity(v);
}

void register_diagnostic_components(ComponentRegistry& registry) {
  registry.add<Spinner>();
  registry.add<IntervalSpawner>();
  registry.add<ContactProbe>();
  registry.add<AxisMover>();
}

}  // namespace torvund
