#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace torvund {

using SequenceId = std::uint64_t;

// A timed sequence: a coroutine that waits in scaled game time between its steps.
//
//   Sequence Salir() {
//     co_await wait(2.0f);
//     scenes().load(Cambio);
//   }
//   ... start(Salir());
//
// A Sequence does nothing until a component starts it; from then on the scheduler owns it.
class Sequence {
 public:
  enum class WaitKind { none, seconds, next_frame, unscaled_seconds };

  struct promise_type {  // NOLINT(readability-identifier-naming): the name coroutines require
    WaitKind wait_kind = WaitKind::none;
    double wait_value = 0.0;
    std::exception_ptr error;

    Sequence get_return_object() { return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// co_await wait(seconds): resumes in the first frame at or after that much scaled game time;
// never while the time scale is 0. Always at least the next frame.
struct WaitSeconds {
  double seconds = 0.0;
  Sequence::WaitKind kind = Sequence::WaitKind::seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    h.promise().wait_kind = kind;
    h.promise().wait_value = seconds;
  }
  void await_resume() const noexcept {}
};

inline WaitSeconds wait(float seconds) { return {seconds}; }
// Real time, for menus that must run while the game time stands still.
inline WaitSeconds wait_unscaled(float seconds) { return {seconds, Sequence::WaitKind::unscaled_seconds}; }
// co_await next_frame(): resumes next frame, also while the time scale is 0.
inline WaitSeconds next_frame() { return {0.0, Sequence::WaitKind::next_frame}; }

}  // namespace torvund
