#pragma once

#include <string_view>

#include "platform/scene/component.hpp"
#include "platform/scene/component_type.hpp"

namespace torvund {

class ComponentRegistry;

// Small engine-exercising components for the test stage and for bug reports: each shows one
// engine feature working in a running scene, and its counters appear in the state dump.

// Turns its object about z at a fixed rate (placement written every frame).
class Spinner : public Component {
 public:
  static constexpr std::string_view kTypeName = "Spinner";
  float degrees_per_second = 90.0f;
  static void describe(FieldList<Spinner>& f);
  void every_frame() override;
};

// Copies a template every `interval` seconds (a timed sequence) and removes each copy after
// `lifetime` seconds (a delayed removal), up to `max_copies` in all.
class IntervalSpawner : public Component {
 public:
  static constexpr std::string_view kTypeName = "IntervalSpawner";
  TemplateRef prefab;
  float interval = 1.0f;
  float lifetime = 3.0f;
  int max_copies = 10;
  int spawned = 0;
  static void describe(FieldList<IntervalSpawner>& f);
  void first_frame() override;

 private:
  Sequence spawn_loop();
};

// Counts the contact and trigger events its object receives.
class ContactProbe : public Component {
 public:
  static constexpr std::string_view kTypeName = "ContactProbe";
  int contact_begins = 0;
  int contact_stays = 0;
  int contact_ends = 0;
  int trigger_begins = 0;
  int trigger_stays = 0;
  int trigger_ends = 0;
  int particle_hits = 0;
  std::string last_other;
  static void describe(FieldList<ContactProbe>& f);
  void contact_begin(const Contact& c) override;
  void contact_stay(const Contact&) override { ++contact_stays; }
  void contact_end(const Contact& c) override;
  void trigger_begin(const TriggerContact& c) override;
  void trigger_stay(const TriggerContact&) override { ++trigger_stays; }
  void trigger_end(const TriggerContact& c) override;
  void particle_hit(SceneObject& emitter) override;
};

// Moves its object's body by a named axis and jumps on a named button (a scripted-input
// target for replays).
class AxisMover : public Component {
 public:
  static constexpr std::string_view kTypeName = "AxisMover";
  std::string axis = "XboxLeftStickHorizontal";
  std::string jump_button = "XboxA";
  float speed = 4.0f;
  float jump_speed = 7.0f;
  int jumps = 0;
  static void describe(FieldList<AxisMover>& f);
  void physics_step() override;
  void every_frame() override;

 private:
  bool jump_requested_ = false;
};

void register_diagnostic_components(ComponentRegistry& registry);

}  // namespace torvund
