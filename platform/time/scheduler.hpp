#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/time/game_time.hpp"
#include "platform/time/sequence.hpp"

namespace torvund {

class Component;

// Runs the timed sequences and delayed calls of every component. Both wait in scaled game
// time and are dropped with their component; sequences also stop when the object is
// deactivated (the world calls stop_owner).
class Scheduler {
 public:
  explicit Scheduler(const GameTime& time) : time_(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  SequenceId start(Component& owner, Sequence sequence);
  void stop(SequenceId id);
  void stop_owner(const Component& owner);
  std::size_t running_count() const;

  void invoke(Component& owner, std::string name, double delay);
  void cancel_invoke(const Component& owner, const std::string* name);
  bool is_invoking(const Component& owner, const std::string& name) const;
  void drop_owner(const Component& owner);  // sequences and delayed calls

  // Resumes whatever is due this frame, in the order it was scheduled.
  void run_due();
  void clear();

 private:
  struct Entry {
    SequenceId id;
    Component* owner;
    Sequence::Handle handle;
    Sequence::WaitKind kind;
    double wake;
    std::uint64_t not_before_frame;
    bool alive;
  };
  struct Call {
    std::uint64_t id;
    Component* owner;
    std::string name;
    double due;
    std::uint64_t not_before_frame;
    bool alive;
  };

  // Runs the coroutine to its next wait; returns false when it finished or failed.
  bool resume(Entry& entry);
  void schedule(Entry& entry);
  void release(Entry& entry);
  void compact();
  // Both lists stay in the order of their ids (new ones go last, compact keeps the order),
  // so one is found by a binary search; each owner's ids are kept beside them, so stopping
  // the sequences of one component of a hundred thousand touches only its own.
  Entry* entry_with(SequenceId id);
  Call* call_with(std::uint64_t id);
  void forget(const Entry& entry);
  void forget(const Call& call);

  const GameTime& time_;
  std::vector<Entry> entries_;
  std::vector<Call> calls_;
  std::vector<std::size_t> due_calls_;
  SequenceId next_id_ = 1;
  std::uint64_t next_call_id_ = 1;
  std::unordered_map<const Component*, std::vector<SequenceId>> sequences_of_;
  std::unordered_map<const Component*, std::vector<std::uint64_t>> calls_of_;
  std::vector<Sequence::Handle> running_;
  std::vector<Sequence::Handle> doomed_;
};

}  // namespace torvund
