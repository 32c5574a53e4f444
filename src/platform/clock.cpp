#include "platform/clock.hpp"

#include <algorithm>
#include <exception>
#include <limits>

namespace arena {

namespace {
// Waits are compared with a little slack so that a wait of 0.3 s is over on the
// frame whose time reads 0.3 s, whatever the rounding of the frame durations.
constexpr double slack = 1e-9;
}  // namespace

std::uint64_t Sequence::next_order() {
  static std::uint64_t counter = 0;
  return ++counter;
}

void Sequence::promise_type::unhandled_exception() {
  // A step that throws is a bug in the game; let it surface where it happened.
  std::terminate();
}

FrameClock::~FrameClock() {
  for (auto& w : waiting_) w.handle.destroy();
}

void FrameClock::Wait::await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
  clock->waiting_.push_back({h.promise().order, clock->frame_, clock->now_ + seconds, h});
}

double FrameClock::next_due() const {
  double first = std::numeric_limits<double>::infinity();
  for (const auto& w : waiting_) first = std::min(first, std::max(w.due, now_));
  return first;
}

void FrameClock::on_frame(std::function<void()> callback) { frame_callbacks_.push_back(std::move(callback)); }

void FrameClock::on_fixed_step(std::function<void()> callback) {
  fixed_callbacks_.push_back(std::move(callback));
}

void FrameClock::advance(double dt) {
  if (dt < 0) dt = 0;
  ++frame_;
  now_ += dt;
  delta_ = dt;

  fixed_accumulator_ += dt;
  while (fixed_accumulator_ + slack >= fixed_step) {
    fixed_accumulator_ -= fixed_step;
    for (auto& cb : fixed_callbacks_) cb();
  }
  for (auto& cb : frame_callbacks_) cb();

  // Take the due sequences out first: a sequence that waits again while resuming
  // goes back into the list and cannot run twice in one frame.
  auto keep = std::stable_partition(waiting_.begin(), waiting_.end(), [&](const Waiting& w) {
    return w.since_frame >= frame_ || w.due > now_ + slack;
  });
  if (keep == waiting_.end()) return;
  std::vector<Waiting> due(keep, waiting_.end());
  waiting_.erase(keep, waiting_.end());
  std::sort(due.begin(), due.end(), [](const Waiting& a, const Waiting& b) { return a.order < b.order; });
  for (const auto& w : due) w.handle.resume();
}

}  // namespace arena
