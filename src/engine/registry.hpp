// The operations buttons call by name ("box_opening.tap_panel_is_pressed").
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui.hpp"

namespace arena {

class Registry {
 public:
  using Operation = std::function<void(const OperationArg&)>;

  void add(std::string name, Operation op);            // a second operation of one name is a bug: throws
  bool has(std::string_view name) const;
  bool call(std::string_view name, const OperationArg& arg) const;  // false when no such operation
  std::vector<std::string> names() const;                            // every operation, in name order
  std::vector<std::string> names_of(std::string_view controller) const;  // "skirmers" -> its operations
  std::vector<std::string> controllers() const;                      // the controllers that registered any

 private:
  std::map<std::string, Operation, std::less<>> ops_;
};

// Argument helpers for operations bound in the screens.
Element* arg_element(const OperationArg& arg);   // the pressed button, or nullptr
double arg_number(const OperationArg& arg);      // 0 when none was given
std::string arg_text(const OperationArg& arg);   // "" when none was given

}  // namespace arena
