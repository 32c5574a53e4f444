// The desktop program: the window and its main loop, and --script mode, on top
// of the assembled game, the SDL platform and the session driver.
#pragma once

#include <functional>
#include <string>

#include "app/cli.hpp"

namespace arena::app {

// Shows a failed start's message in a window of its own (SDL's message box).
using MessageBox = std::function<void(const std::string& title, const std::string& text)>;
void show_error_window(const std::string& title, const std::string& text);

// Runs the program; returns its exit status: 0 done, 1 a failure at run time
// (the profile, the display, a script step), 2 broken game files. A start that fails tells
// standard error and, when a display is there and no script runs, `message_box` too.
int run(const Options& options, MessageBox message_box = show_error_window);

// main(): the command line, then run().
int main_entry(int argc, char** argv);

}  // namespace arena::app
