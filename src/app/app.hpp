// The desktop program: the window and its main loop, and --script mode, on top
// of the assembled game, the SDL platform and the session driver.
#pragma once

#include "app/cli.hpp"

namespace arena::app {

// Runs the program; returns its exit status: 0 done, 1 a failure at run time
// (the profile, the display, a script step), 2 broken game files.
int run(const Options& options);

// main(): the command line, then run().
int main_entry(int argc, char** argv);

}  // namespace arena::app
