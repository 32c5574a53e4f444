// The frame clock: per-frame and fixed-step callbacks, the last frame's duration,
// and timed step sequences written as coroutines (`co_await clock.wait(0.3);`).
//
// A sequence runs its first step at once, inside the call that starts it, and
// pauses at each wait. A step after a wait runs on the first frame at which the
// wait has passed, and never on the frame the wait began; sequences due on one
// frame resume in the order they were started.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

namespace arena {

class FrameClock;

// A started step sequence. The caller does not keep it: the clock owns a paused
// sequence and the sequence frees itself when its last step ends. Pass arguments
// by value, the body outlives the call that started it.
struct Sequence {
  struct promise_type {
    std::uint64_t order = next_order();
    Sequence get_return_object() noexcept { return {}; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception();
  };
  static std::uint64_t next_order();
};

class FrameClock {
 public:
  static constexpr double fixed_step = 0.02;

  FrameClock() = default;
  FrameClock(const FrameClock&) = delete;
  FrameClock& operator=(const FrameClock&) = delete;
  ~FrameClock();  // drops sequences that are still paused

  // Awaitable pause of a sequence for `seconds` (0 = until the next frame).
  struct Wait {
    FrameClock* clock;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h);
    void await_resume() const noexcept {}
  };
  Wait wait(double seconds) { return {this, seconds}; }

  void on_frame(std::function<void()> callback);        // every frame, before sequences resume
  void on_fixed_step(std::function<void()> callback);   // every 0.02 s of frame time

  // Runs one frame of `dt` seconds: fixed steps, frame callbacks, then due sequences.
  void advance(double dt);

  double now() const { return now_; }                   // seconds since the clock began
  double delta_time() const { return delta_; }          // duration of the last frame
  std::uint64_t frame() const { return frame_; }        // frames run so far
  std::size_t paused_sequences() const { return waiting_.size(); }
  // Clock time at which the first paused sequence may go on (now when one waits for the
  // next frame); infinity when none waits. A loop with nothing to draw may sleep until then.
  double next_due() const;

 private:
  struct Waiting {
    std::uint64_t order;
    std::uint64_t since_frame;
    double due;
    std::coroutine_handle<> handle;
  };
  std::vector<Waiting> waiting_;
  std::vector<std::function<void()>> frame_callbacks_;
  std::vector<std::function<void()>> fixed_callbacks_;
  double now_ = 0;
  double delta_ = 0;
  double fixed_accumulator_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace arena
