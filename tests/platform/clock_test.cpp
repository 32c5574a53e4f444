#include "platform/clock.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using arena::FrameClock;
using arena::Sequence;

constexpr double frame = 1.0 / 60.0;

Sequence steps(FrameClock& clock, std::vector<std::string>& log, std::string name, double wait) {
  log.push_back(name + ":first");
  co_await clock.wait(wait);
  log.push_back(name + ":after");
}

TEST(FrameClock, FirstStepRunsInsideTheStartingCall) {
  FrameClock clock;
  std::vector<std::string> log;
  steps(clock, log, "a", 0.3);
  ASSERT_EQ(log, std::vector<std::string>{"a:first"});
  EXPECT_EQ(clock.paused_sequences(), 1u);
}

TEST(FrameClock, WaitResumesOnTheFirstFramePastIt) {
  FrameClock clock;
  std::vector<std::string> log;
  steps(clock, log, "a", 0.3);
  int resumed_on = 0;
  for (int f = 1; f <= 40 && resumed_on == 0; ++f) {
    clock.advance(frame);
    if (log.size() == 2) resumed_on = f;
  }
  // 18 frames of 1/60 s make 0.3 s: the step runs on that frame, not one early or late.
  EXPECT_EQ(resumed_on, 18);
  EXPECT_EQ(clock.paused_sequences(), 0u);
}

TEST(FrameClock, UnevenFramesResumeOnTheFirstFrameThatPassesTheWait) {
  FrameClock clock;
  std::vector<std::string> log;
  steps(clock, log, "a", 0.3);
  clock.advance(0.25);
  EXPECT_EQ(log.size(), 1u);
  clock.advance(0.049);
  EXPECT_EQ(log.size(), 1u);
  clock.advance(0.002);
  EXPECT_EQ(log.size(), 2u);
}

TEST(FrameClock, ZeroWaitAndShortWaitsRunOneStepPerFrame) {
  FrameClock clock;
  int count = 0;
  auto counter = [](FrameClock& c, int& n) -> Sequence {
    for (int i = 0; i < 5; ++i) {
      co_await c.wait(0.01);
      ++n;
    }
  };
  counter(clock, count);
  EXPECT_EQ(count, 0);  // even a wait shorter than a frame ends on a later frame
  for (int f = 1; f <= 5; ++f) {
    clock.advance(frame);
    EXPECT_EQ(count, f);
  }
  std::vector<std::string> log;
  steps(clock, log, "z", 0);
  EXPECT_EQ(log.size(), 1u);
  clock.advance(0);  // a frame of no time still counts as the next frame
  EXPECT_EQ(log.size(), 2u);
}

TEST(FrameClock, SequencesDueOnOneFrameResumeInTheOrderTheyStarted) {
  FrameClock clock;
  std::vector<std::string> log;
  steps(clock, log, "long", 0.1);    // started first, waits longer
  clock.advance(0.05);
  steps(clock, log, "short", 0.01);  // started later, due earlier: both due on the next frame
  clock.advance(0.06);
  EXPECT_EQ(log, (std::vector<std::string>{"long:first", "short:first", "long:after", "short:after"}));
}

TEST(FrameClock, FixedStepsAndFrameCallbacks) {
  FrameClock clock;
  int fixed = 0, frames = 0;
  double last_dt = -1;
  clock.on_fixed_step([&] { ++fixed; });
  clock.on_frame([&] {
    ++frames;
    last_dt = clock.delta_time();
  });
  for (int i = 0; i < 60; ++i) clock.advance(frame);
  EXPECT_EQ(frames, 60);
  EXPECT_EQ(fixed, 50);  // one second of 0.02 s steps
  EXPECT_DOUBLE_EQ(last_dt, frame);
}

TEST(FrameClock, DestroyingTheClockFreesPausedSequences) {
  // Under the address sanitizer a leaked coroutine frame fails this test.
  std::vector<std::string> log;
  {
    FrameClock clock;
    steps(clock, log, "a", 10);
  }
  EXPECT_EQ(log.size(), 1u);
}

}  // namespace
