/*
 * Keeps named operations in one ordered map and runs them on request; because the names sort, the
 * operations of one controller lie next to each other, which both listings by controller rely on.
 */
#include "engine/registry.hpp"

#include <stdexcept>

namespace arena {

void Registry::add(std::string name, Operation op) {
  if (ops_.contains(name)) throw std::logic_error("operation registered twice: " + name);
  ops_.emplace(std::move(name), std::move(op));
}

bool Registry::has(std::string_view name) const { return ops_.find(name) != ops_.end(); }

bool Registry::call(std::string_view name, const OperationArg& arg) const {
  const auto it = ops_.find(name);
  if (it == ops_.end()) return false;
  it->second(arg);
  return true;
}

std::vector<std::string> Registry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, _] : ops_) out.push_back(name);
  return out;
}

std::vector<std::string> Registry::names_of(std::string_view controller) const {
  std::vector<std::string> out;
  const std::string prefix = std::string(controller) + ".";
  // The dot in the prefix keeps longer controller names out: for "box", "box.open" matches but
  // "box_opening.tap" does not, and the walk ends at the first name beyond the range.
  for (auto it = ops_.lower_bound(prefix); it != ops_.end() && it->first.starts_with(prefix); ++it) out.push_back(it->first);
  return out;
}

std::vector<std::string> Registry::controllers() const {
  std::vector<std::string> out;
  for (const auto& [name, _] : ops_) {
    std::string c = name.substr(0, name.find('.'));
    // Comparing with the last entry is enough, since names sharing the same part up to the dot are
    // adjacent.
    if (out.empty() || out.back() != c) out.push_back(std::move(c));
  }
  return out;
}

Element* arg_element(const OperationArg& arg) {
  const auto* e = std::get_if<Element*>(&arg);
  return e == nullptr ? nullptr : *e;
}

double arg_number(const OperationArg& arg) {
  const auto* d = std::get_if<double>(&arg);
  return d == nullptr ? 0 : *d;
}

std::string arg_text(const OperationArg& arg) {
  const auto* s = std::get_if<std::string>(&arg);
  return s == nullptr ? std::string{} : *s;
}

}  // namespace arena
