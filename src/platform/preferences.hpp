// The player's settings: how loud, which language, full screen, reminders, motion.
// Kept by the platform apart from the profile (on a desktop, a small file under the
// XDG config folder), so a fresh profile keeps them and they never travel with it.
#pragma once

#include <string>

#include "platform/audio.hpp"

namespace arena {

struct Preferences {
  Volumes volumes;
  std::string language = "system";  // "system", or a language by name ("Russian"); read at start
  bool fullscreen = false;
  bool reminders = true;            // the daily reminders; off cancels the scheduled ones
  bool reduce_motion = false;       // no count-ups, flights or shakes
  bool operator==(const Preferences&) const = default;
};

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual Preferences load() const = 0;           // the defaults for whatever is not kept
  virtual void save(const Preferences& p) = 0;    // kept at once; a failure keeps the old ones

  static PreferenceStore& none();                 // keeps nothing: the defaults every start
};

}  // namespace arena
