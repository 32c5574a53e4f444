// crate-opener-arena: the game in a desktop window (see --help).
#include "app/app.hpp"

int main(int argc, char** argv) { return arena::app::main_entry(argc, argv); }
