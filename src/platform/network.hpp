// Network reachability of the device.
#pragma once

namespace arena {

class Network {
 public:
  virtual ~Network() = default;
  virtual bool reachable() const = 0;  // a route to the outside exists now
};

}  // namespace arena
