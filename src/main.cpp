// crate-opener-arena: the game in a desktop window (see --help).
#include "platform/desktop/app.hpp"

int main(int argc, char** argv) { return arena::desktop::main_entry(argc, argv); }
