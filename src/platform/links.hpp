// Opening a link in the system's browser or store.
#pragma once

#include <string_view>

namespace arena {

class Links {
 public:
  virtual ~Links() = default;
  virtual void open(std::string_view url) = 0;  // hands the link to the system, no shell involved
};

}  // namespace arena
