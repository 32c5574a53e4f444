// The desktop's debug output: silent for a player, bare lines on standard error
// when a developer sets ARENA_DEBUG_LOG.
#include <gtest/gtest.h>

#include <sstream>

#include "desktop/os.hpp"

namespace {

using arena::desktop::StderrDebugLog;

TEST(DebugLog, WritesLinesOnlyWhenAskedFor) {
  std::ostringstream out;
  StderrDebugLog quiet(false, &out);
  quiet.write("72");
  EXPECT_EQ(out.str(), "");
  StderrDebugLog loud(true, &out);
  loud.write("72");
  loud.write("74");
  EXPECT_EQ(out.str(), "72\n74\n");
}

TEST(DebugLog, TheVariableAsksWhenSetToAnythingButZero) {
  struct Case {
    const char* value;
    bool on;
  };
  for (const Case c : {Case{nullptr, false}, Case{"", false}, Case{"0", false}, Case{"1", true}, Case{"yes", true}})
    EXPECT_EQ(StderrDebugLog::asked_for(c.value), c.on) << (c.value == nullptr ? "unset" : c.value);
}

}  // namespace
