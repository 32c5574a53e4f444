// The analytics service: collection switched by the player's consent.
#pragma once

#include <functional>

namespace arena {

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void check_dependencies(std::function<void()> done) = 0;  // done runs later, maybe on another thread
  virtual void set_collection(bool on) = 0;
};

}  // namespace arena
