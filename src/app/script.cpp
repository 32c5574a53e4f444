/*
 * Turns a text of commands, one a line, into steps and plays them on a session. read_script checks
 * the file's kind and size and loads it, then hands the text to parse_script, which stops at the
 * first bad line with an error that names the source and the line. play_step later turns a single
 * step into a single call, so a misspelt command shows before anything is played. Element paths
 * may hold blanks, so an expect line is split only when it is played, once the session can tell
 * which start of it names an element.
 */
#include "app/script.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sstream>

#include "app/cli.hpp"

namespace arena::app {

namespace {

// Game time a wait or an await may take: a day of frames, far from the counts that overflow.
constexpr float longest_wait = 24 * 3600;

// Just these two spellings match. The parser takes such a key without asking key_named, and
// play_step answers it with a message instead of passing it to the session.
bool is_window_key(const std::string& name) { return name == "F11" || name == "f11"; }

// The path of `expect` is the longest start of the line that names an element, unless quoted.
StepResult expect_line(Session& session, const std::string& line) {
  std::string path, want;
  bool found = false;
  // front() needs a line that is not empty; parse_script refuses an expect without arguments, so
  // the steps it makes meet that.
  if (line.front() == '"') {
    const auto close = line.find('"', 1);
    if (close == std::string::npos) return {"expect: the path's quote is not closed"};
    path = line.substr(1, close - 1);
    found = session.find(path) != nullptr;
    const auto from = line.find_first_not_of(' ', close + 1);
    want = from == std::string::npos ? "" : line.substr(from);
  } else {
    // Tries the whole line, then cuts it at each blank from the right. For "a b c" the candidates
    // are "a b c", "a b" and "a"; if "a b" is the first that names an element, the wanted text is
    // "c".
    std::size_t b = line.size();
    for (;;) {
      path = line.substr(0, b);
      if (session.find(path) != nullptr) {
        found = true;
        want = b < line.size() ? line.substr(b + 1) : "";
        break;
      }
      // Zero is tested first, as b - 1 would wrap round to the largest size and rfind would search
      // the whole line again.
      if (b == 0 || (b = line.rfind(' ', b - 1)) == std::string::npos) break;
    }
  }
  if (!found) return {"expect: no element is named at the start of \"" + line + "\""};
  // Quotes let a script ask for an empty text or for one with blanks at its ends. The size test
  // keeps a single quote mark from counting as both the first and the last.
  if (want.size() >= 2 && want.front() == '"' && want.back() == '"') want = want.substr(1, want.size() - 2);
  return session.expect(path, want);
}

}  // namespace

// Blank lines and comment lines make no step but are counted, so the number in a step or an error
// is the one an editor shows. On false, steps still holds the commands before the bad line, so
// callers must look at the result before using them.
bool parse_script(const std::string& text, const std::string& path, std::vector<ScriptStep>& steps, std::string& error) {
  // Editors on some systems start a UTF-8 file with a byte-order mark; it is no part of the first command.
  constexpr std::string_view bom = "\xEF\xBB\xBF";
  std::istringstream in(text.starts_with(bom) ? text.substr(bom.size()) : text);
  steps.clear();
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // getline strips only the \n, so a line from a CRLF file still ends in \r, which would become
    // part of the last argument.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    line = line.substr(start);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    const auto blank = line.find_first_of(" \t");
    const std::string verb = line.substr(0, blank);
    // The trailing blanks are gone by now, so a blank after the verb means that something visible
    // follows and the inner search finds it.
    std::string rest = blank == std::string::npos ? "" : line.substr(line.find_first_not_of(" \t", blank));
    const std::string where = path + ":" + std::to_string(number) + ": ";
    ScriptStep s;
    s.line = number;
    s.text = rest;
    // Sets the error itself, so a verb's branch only has to return false.
    auto needs = [&](const char* what) {
      if (!rest.empty()) return true;
      error = where + verb + " needs " + what;
      return false;
    };
    if (verb == "press") {
      s.verb = ScriptStep::Verb::press;
      if (!needs("an element path")) return false;
    } else if (verb == "press-op") {
      s.verb = ScriptStep::Verb::press_op;
      if (!needs("an operation, such as: press-op skirmers.skirmers_button_clicked")) return false;
      // The operation is one word; the rest, quoted or not, is the argument its button passes.
      if (const auto b = rest.find_first_of(" \t"); b != std::string::npos) {
        std::string arg = rest.substr(rest.find_first_not_of(" \t", b));
        if (arg.size() >= 2 && arg.front() == '"' && arg.back() == '"') arg = arg.substr(1, arg.size() - 2);
        s.text = rest.substr(0, b);
        // Set even when the quotes hold nothing: an operation followed by "" passes an empty text,
        // while an operation alone leaves arg unset.
        s.arg = arg;
      }
    } else if (verb == "tap-through") {
      s.verb = ScriptStep::Verb::tap_through;
      if (!needs("an element path")) return false;
    } else if (verb == "expect") {
      s.verb = ScriptStep::Verb::expect;
      if (!needs("an element path and a text")) return false;
    } else if (verb == "shot") {
      s.verb = ScriptStep::Verb::shot;
      if (!needs("a file name")) return false;
    } else if (verb == "show") {
      s.verb = ScriptStep::Verb::show;
      if (!needs("a screen name")) return false;
    } else if (verb == "hide") {
      s.verb = ScriptStep::Verb::hide;
      if (!needs("a screen name")) return false;
    } else if (verb == "type") {
      s.verb = ScriptStep::Verb::type;
      if (!needs("a text")) return false;
    } else if (verb == "key") {
      s.verb = ScriptStep::Verb::key;
      if (!needs("a key name")) return false;
      s.window_key = is_window_key(rest);
      if (!s.window_key && !key_named(rest)) {
        error = where + "key: no key is named \"" + rest + "\" (try Escape, F11, Backspace, Return, Space, Up, Down, Left, Right, Tab, Shift+Tab)";
        return false;
      }
    } else if (verb == "idle") {
      s.verb = ScriptStep::Verb::idle;
      // parse_float has to run first, as the range tests read the value it puts in s.x.
      if (!parse_float(rest, s.x) || s.x < 0 || s.x > longest_wait) {
        error = where + "idle wants seconds, such as: idle 20";
        return false;
      }
    } else if (verb == "wait") {
      s.verb = ScriptStep::Verb::wait;
      if (!parse_float(rest, s.x) || s.x < 0 || s.x > longest_wait) {
        error = where + "wait wants seconds, such as: wait 1.5";
        return false;
      }
    } else if (verb == "tap" || verb == "point") {
      s.verb = verb == "tap" ? ScriptStep::Verb::tap : ScriptStep::Verb::point;
      std::istringstream xy(rest);
      std::string a, b, extra;
      // The fifth word of a drag, like the third word here, lands in extra, so "tap 960 540 7" is
      // refused instead of losing its last number.
      xy >> a >> b >> extra;
      if (!parse_float(a, s.x) || !parse_float(b, s.y) || !extra.empty()) {
        error = where + verb + " wants two design coordinates, such as: " + verb + " 960 540";
        return false;
      }
    } else if (verb == "drag") {
      s.verb = ScriptStep::Verb::drag;
      std::istringstream xy(rest);
      std::string a, b, c, d, extra;
      xy >> a >> b >> c >> d >> extra;
      if (!parse_float(a, s.x) || !parse_float(b, s.y) || !parse_float(c, s.x2) || !parse_float(d, s.y2) || !extra.empty()) {
        error = where + "drag wants four design coordinates, such as: drag 960 900 960 300";
        return false;
      }
    } else if (verb == "await") {
      s.verb = ScriptStep::Verb::await;
      if (!needs("an element path")) return false;
      // The limit in seconds when the line gives none.
      s.x = 30;
      // A last word that is a number is the limit; paths with blanks stay whole.
      if (const auto b = rest.find_last_of(' '); b != std::string::npos) {
        float limit = 0;
        if (parse_float(rest.substr(b + 1), limit)) {
          if (limit < 0 || limit > longest_wait) {
            error = where + "await wants a limit from 0 to " + std::to_string(static_cast<int>(longest_wait)) +
                    " seconds (a day)";
            return false;
          }
          s.x = limit;
          // Cuts back over all the blanks before the limit. "a b  5" waits for "a b" for at most 5
          // seconds; in "a b" the last word is no number, so the path stays whole and the limit
          // stays 30.
          s.text = rest.substr(0, rest.find_last_not_of(' ', b) + 1);
        }
      }
    } else {
      error = where + "unknown command \"" + verb + "\" (the commands are press, press-op, tap, point, drag, wait, await, tap-through, type, key, expect, shot, show, hide, idle)";
      return false;
    }
    steps.push_back(std::move(s));
  }
  return true;
}

bool read_script(const std::string& path, std::vector<ScriptStep>& steps, std::string& error) {
  // Not blocking: a pipe with no writer would hold the program at the open for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = path + (errno == ENOENT ? ": there is no such script file" : ": cannot be read: " + std::string(std::strerror(errno)));
    return false;
  }
  // Closes the descriptor on each return below, the failing ones included.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  // Asks about the open descriptor and not the path, so the kind and size checked belong to the
  // file that is read, even if the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0) {
    error = path + ": cannot be read: " + std::strerror(errno);
    return false;
  }
  // A folder would read as an empty script, a device or a pipe without end.
  if (S_ISDIR(st.st_mode)) {
    error = path + ": is a folder, not a script file";
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = path + ": is not a regular file, so not a script file";
    return false;
  }
  const auto too_long = [&] {
    error = path + ": is longer than a script may be (" + std::to_string(max_script_bytes) + " bytes)";
    return false;
  };
  // Refuses a file that is already too long before reading any of it.
  if (static_cast<std::uintmax_t>(st.st_size) > max_script_bytes) return too_long();
  std::string text;
  char buffer[65536];
  for (;;) {  // the file may grow while it is read: never past the limit
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // A signal can interrupt the call before any byte has arrived; nothing is lost by asking
    // again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = path + ": cannot be read: " + std::strerror(errno);
      return false;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    // The text held can pass the limit by at most one buffer, 65536 bytes, before this stops it.
    if (text.size() > max_script_bytes) return too_long();
  }
  return parse_script(text, path, steps, error);
}

// The steps share their fields: x is a coordinate for tap, the seconds for wait and the limit for
// await. The caller has to deal with shot, idle and window keys itself, since here they only yield
// a message.
StepResult play_step(Session& session, const ScriptStep& s) {
  using Verb = ScriptStep::Verb;
  switch (s.verb) {
    case Verb::press: return session.press(s.text);
    case Verb::press_op: return session.press_op(s.text, s.arg);
    case Verb::tap: return session.tap({s.x, s.y});
    case Verb::point: return session.point({s.x, s.y});
    case Verb::drag: return session.drag({s.x, s.y}, {s.x2, s.y2});
    case Verb::wait: return session.wait(s.x);
    case Verb::await: return session.await(s.text, s.x);
    case Verb::tap_through: return session.tap_through(s.text);
    case Verb::type: return session.type(s.text);
    case Verb::key: return s.window_key ? StepResult{"key: " + s.text + " is the window's, not the game's"} : session.key(s.text);
    case Verb::expect: return expect_line(session, s.text);
    case Verb::show: return session.show(s.text);
    case Verb::hide: {
      // The screen is looked up and switched off on the tree itself, so a name that is not found
      // has to be caught here before the pointer is used.
      Element* root = session.game().tree().root(s.text);
      if (root == nullptr) return {"hide: there is no screen \"" + s.text + "\""};
      root->set_active(false);
      return {};
    }
    case Verb::shot: return {"shot: the program takes the shots"};
    case Verb::idle: return {"idle: the program runs its own loop"};
  }
  return {};
}

}  // namespace arena::app
