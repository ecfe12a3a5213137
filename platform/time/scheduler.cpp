/*
 * Keeps timed sequences and delayed calls in two lists ordered by id and advances them against the
 * game clock. A started sequence runs at once to its first wait; schedule() then turns that wait
 * into a wake time, and run_due() resumes it when the time has come, before it makes the delayed
 * calls that are due. Stopping or cancelling only marks a slot dead, and compact() takes dead
 * slots out at the end of run_due(). Until then indices into the lists stay good, even while a
 * resumed coroutine or a called operation adds new work.
 */
#include "platform/time/scheduler.hpp"

#include <algorithm>
#include <exception>

#include "platform/core/log.hpp"
#include "platform/scene/component.hpp"

namespace torvund {

Scheduler::~Scheduler() { clear(); }

// Must not run while a sequence is being resumed: unlike release(), it destroys every frame
// directly. Dead slots hold a null handle and are passed over. The id counters go on, so an id
// from before a clear never matches a later sequence.
void Scheduler::clear() {
  for (auto& e : entries_) {
    if (e.handle) e.handle.destroy();
  }
  entries_.clear();
  calls_.clear();
  sequences_of_.clear();
  calls_of_.clear();
}

// Also finds stopped entries that compact() has not yet removed, so callers check alive. The
// pointer is good only until entries_ grows or is compacted.
Scheduler::Entry* Scheduler::entry_with(SequenceId id) {
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                   [](const Entry& e, SequenceId wanted) { return e.id < wanted; });
  return it != entries_.end() && it->id == id ? &*it : nullptr;
}

Scheduler::Call* Scheduler::call_with(std::uint64_t id) {
  const auto it = std::lower_bound(calls_.begin(), calls_.end(), id,
                                   [](const Call& c, std::uint64_t wanted) { return c.id < wanted; });
  return it != calls_.end() && it->id == id ? &*it : nullptr;
}

void Scheduler::forget(const Entry& e) {
  const auto it = sequences_of_.find(e.owner);
  if (it == sequences_of_.end()) return;
  std::erase(it->second, e.id);
  if (it->second.empty()) sequences_of_.erase(it);
}

void Scheduler::forget(const Call& c) {
  const auto it = calls_of_.find(c.owner);
  if (it == calls_of_.end()) return;
  std::erase(it->second, c.id);
  if (it->second.empty()) calls_of_.erase(it);
}

bool Scheduler::resume(Entry& entry) {
  // The entry may move while the coroutine runs (it can start other sequences), so work on
  // the handle and report back through the return value.
  Sequence::Handle h = entry.handle;
  // A stack, because a running sequence can start another, which runs to its first wait inside
  // this call.
  running_.push_back(h);
  h.resume();
  running_.pop_back();
  const auto doomed = std::find(doomed_.begin(), doomed_.end(), h);
  const bool stopped = doomed != doomed_.end();
  // The handle has to leave the list before its frame is destroyed: a later coroutine may get the
  // same address and would then look stopped.
  if (stopped) doomed_.erase(doomed);
  // The promise caught the exception, so it surfaces here and not out of h.resume(). It is logged
  // even if the sequence was also stopped during this run.
  if (h.promise().error) {
    try {
      std::rethrow_exception(h.promise().error);
    } catch (const std::exception& ex) {
      log_error(std::string("timed sequence failed: ") + ex.what());
    } catch (...) {
      log_error("timed sequence failed");
    }
    h.destroy();
    return false;
  }
  // The final suspend keeps a finished frame allocated, so it has to be freed here.
  if (stopped || h.done()) {
    h.destroy();
    return false;
  }
  return true;
}

void Scheduler::release(Entry& e) {
  e.alive = false;
  forget(e);
  // A sequence cannot be destroyed while it runs (it may be the one asking); that happens
  // once it suspends.
  if (std::find(running_.begin(), running_.end(), e.handle) != running_.end()) {
    doomed_.push_back(e.handle);
  } else if (e.handle) {
    e.handle.destroy();
  }
  // With the handle nulled, clear() cannot destroy the same frame a second time.
  e.handle = {};
}

void Scheduler::schedule(Entry& e) {
  auto& p = e.handle.promise();
  e.kind = p.wait_kind;
  // A wait of 0 asked for in frame 10 therefore resumes in frame 11 at the earliest.
  e.not_before_frame = time_.frame_count() + 1;
  switch (p.wait_kind) {
    case Sequence::WaitKind::seconds: e.wake = time_.precise_time() + p.wait_value; break;
    case Sequence::WaitKind::unscaled_seconds: e.wake = time_.unscaled_time() + p.wait_value; break;
    default: e.wake = 0.0; break;
  }
}

SequenceId Scheduler::start(Component& owner, Sequence sequence) {
  Sequence::Handle h = sequence.release();
  // 0 is never a real id, since counting starts at 1.
  if (!h) return 0;
  const SequenceId id = next_id_++;
  Entry e{id, &owner, h, Sequence::WaitKind::none, 0.0, 0, true};
  // Listed before the first run, so that the sequence can already be stopped from inside it, and
  // so that sequences it starts get higher ids and land behind it.
  entries_.push_back(e);
  sequences_of_[&owner].push_back(id);
  // An index and not a reference, since a nested start() may reallocate entries_.
  const std::size_t index = entries_.size() - 1;
  const bool alive = resume(e);
  Entry& slot = entries_[index];
  if (!slot.alive) return id;  // stopped during its first run
  if (!alive) {
    slot.alive = false;
    slot.handle = {};
    forget(slot);
    return id;
  }
  schedule(slot);
  return id;
}

void Scheduler::stop(SequenceId id) {
  if (Entry* e = entry_with(id); e && e->alive) release(*e);
}

void Scheduler::stop_owner(const Component& owner) {
  const auto it = sequences_of_.find(&owner);
  if (it == sequences_of_.end()) return;
  // The ids are moved out first, because release() calls forget(), which would otherwise edit the
  // list this loop walks.
  const std::vector<SequenceId> ids = std::move(it->second);
  sequences_of_.erase(it);
  for (const SequenceId id : ids) {
    if (Entry* e = entry_with(id); e && e->alive) release(*e);
  }
}

std::size_t Scheduler::running_count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.alive; }));
}

void Scheduler::invoke(Component& owner, std::string name, double delay) {
  // Written this way round so that NaN becomes 0 along with negative delays.
  if (!(delay >= 0.0)) delay = 0.0;
  const std::uint64_t id = next_call_id_++;
  calls_.push_back({id, &owner, std::move(name), time_.precise_time() + delay, time_.frame_count() + 1, true});
  calls_of_[&owner].push_back(id);
}

// A null name cancels every call of the owner. Ids are dropped by the erase_if itself; calling
// forget() from inside it would change the same vector.
void Scheduler::cancel_invoke(const Component& owner, const std::string* name) {
  const auto it = calls_of_.find(&owner);
  if (it == calls_of_.end()) return;
  std::erase_if(it->second, [&](std::uint64_t id) {
    Call* c = call_with(id);
    if (!c || !c->alive) return true;
    if (name != nullptr && c->name != *name) return false;
    c->alive = false;
    return true;
  });
  if (it->second.empty()) calls_of_.erase(it);
}

bool Scheduler::is_invoking(const Component& owner, const std::string& name) const {
  const auto it = calls_of_.find(&owner);
  if (it == calls_of_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [&](std::uint64_t id) {
    const auto at = std::lower_bound(calls_.begin(), calls_.end(), id,
                                     [](const Call& c, std::uint64_t wanted) { return c.id < wanted; });
    return at != calls_.end() && at->id == id && at->alive && at->name == name;
  });
}

void Scheduler::drop_owner(const Component& owner) {
  stop_owner(owner);
  cancel_invoke(owner, nullptr);
}

void Scheduler::run_due() {
  // With the slack, a wake time of 2.0 counts as reached at 1.99999995.
  const double now = time_.precise_time() + GameTime::kEpsilon;
  const double real_now = time_.unscaled_time() + GameTime::kEpsilon;
  const std::uint64_t frame = time_.frame_count();
  // Stopped time holds every wait in game seconds, a wait of 0 included; only next_frame()
  // and real-time waits go on.
  const bool clock_running = time_.time_scale() > 0.0f;

  // Only what was scheduled before this pass runs in it: anything started now waits for
  // the next frame, which keeps a wait of 0 from spinning.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!entries_[i].alive || frame < entries_[i].not_before_frame) continue;
    const Entry& e = entries_[i];
    // Kind none means the coroutine suspended without naming a wait; it is treated like
    // next_frame().
    const bool due = e.kind == Sequence::WaitKind::next_frame || e.kind == Sequence::WaitKind::none ||
                     (e.kind == Sequence::WaitKind::seconds && clock_running && e.wake <= now) ||
                     (e.kind == Sequence::WaitKind::unscaled_seconds && e.wake <= real_now);
    if (!due) continue;
    // Resuming may reallocate entries_, so the coroutine runs from a copy and the slot is looked
    // up again afterwards.
    Entry copy = entries_[i];
    const bool alive = resume(copy);
    Entry& slot = entries_[i];
    if (!slot.alive) continue;  // stopped from inside; resume() destroyed it
    if (!alive) {
      slot.alive = false;
      slot.handle = {};
      forget(slot);
      continue;
    }
    schedule(slot);
  }

  // Delayed calls due this frame run earliest first (ties in the order they were asked).
  due_calls_.clear();
  // Calls added by the sequences above are seen here too, but their not_before_frame holds them
  // until the next frame.
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    if (calls_[i].alive && clock_running && frame >= calls_[i].not_before_frame && calls_[i].due <= now)
      due_calls_.push_back(i);
  }
  std::stable_sort(due_calls_.begin(), due_calls_.end(),
                   [this](std::size_t a, std::size_t b) { return calls_[a].due < calls_[b].due; });
  for (const std::size_t i : due_calls_) {
    // An earlier call may have cancelled this one (or dropped its owner).
    if (!calls_[i].alive) continue;
    // Marked dead before it is made, so is_invoking() no longer reports this call while the
    // operation runs.
    calls_[i].alive = false;
    forget(calls_[i]);
    Component* owner = calls_[i].owner;
    // Copied, because the operation may add calls and move the string's slot.
    const std::string name = calls_[i].name;
    owner->call_operation(name);
  }
  compact();
}

void Scheduler::compact() {
  std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
  std::erase_if(calls_, [](const Call& c) { return !c.alive; });
}

}  // namespace torvund
