/*
 * Gives callers that have no settings storage or window a shared object that ignores every write
 * and reports fixed answers, built on first use, so they can hold a plain reference.
 */
#include "platform/preferences.hpp"

#include "platform/window.hpp"

namespace arena {

namespace {

class Defaults final : public PreferenceStore {
 public:
  Preferences load() const override { return {}; }
  void save(const Preferences&) override {}
};

class NoWindow final : public Window {
 public:
  bool can_be_fullscreen() const override { return false; }
  bool fullscreen() const override { return false; }
  void set_fullscreen(bool) override {}
  void quit() override {}
};

}  // namespace

PreferenceStore& PreferenceStore::none() {
  static Defaults d;
  return d;
}

Window& Window::none() {
  static NoWindow w;
  return w;
}

}  // namespace arena
