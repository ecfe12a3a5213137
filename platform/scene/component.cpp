/*
 * Gives a component its link to the engine, reached through the object it sits on, so the timing
 * calls need that object to be set. Sequences and delayed calls are handed to the scheduler with
 * the component as their owner, while operations callable by name stay in a map of its own.
 */
#include "platform/scene/component.hpp"

#include "platform/runtime/engine.hpp"

namespace torvund {

Component::~Component() = default;

Engine& Component::engine() const { return object_->engine(); }

const ComponentType& Component::type() const {
  // One description shared by every component without a registered type, so type() has something
  // to refer to.
  static const ComponentType unnamed = [] {
    ComponentType t;
    t.name = "Component";
    return t;
  }();
  return type_ ? *type_ : unnamed;
}

std::string_view Component::type_name() const { return type().name; }

// The object is tested before use, so an unattached component is simply not live.
bool Component::live() const { return enabled_ && object_ && object_->active() && !object_->removed(); }

// Returns 0 when nothing was started. The enabled flag is not consulted: a disabled component on
// an active object can still start sequences.
SequenceId Component::start(Sequence sequence) {
  // An inactive object runs no sequences (they would be stopped on deactivation anyway).
  if (!object_ || !object_->active() || object_->removed()) return 0;
  return engine().scheduler().start(*this, std::move(sequence));
}

void Component::stop(SequenceId id) { engine().scheduler().stop(id); }
void Component::stop_sequences() { engine().scheduler().stop_owner(*this); }

void Component::invoke(std::string_view name, float delay) {
  engine().scheduler().invoke(*this, std::string(name), static_cast<double>(delay));
}

void Component::cancel_invoke(std::string_view name) {
  const std::string n(name);
  engine().scheduler().cancel_invoke(*this, &n);
}

void Component::cancel_invokes() { engine().scheduler().cancel_invoke(*this, nullptr); }

bool Component::is_invoking(std::string_view name) const {
  return engine().scheduler().is_invoking(*this, std::string(name));
}

void Component::define_operation(std::string name, std::function<void()> op) {
  // Defining a name again replaces its operation.
  if (!operations_) operations_ = std::make_unique<std::unordered_map<std::string, std::function<void()>>>();
  (*operations_)[std::move(name)] = std::move(op);
}

bool Component::call_operation(std::string_view name) {
  if (!operations_) return false;
  const auto it = operations_->find(std::string(name));
  if (it == operations_->end()) return false;
  // Copied: the operation may redefine itself.
  const auto op = it->second;
  op();
  return true;
}

bool Component::has_operation(std::string_view name) const {
  return operations_ && operations_->contains(std::string(name));
}

}  // namespace torvund
