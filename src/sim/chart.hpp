// The simulator's chart: characters owned day by day, the median player as a line
// over the band from the 10th to the 90th percentile, drawn and saved as a PNG.
#pragma once

#include <string>
#include <vector>

#include "sim/economy.hpp"

namespace arena::sim {

// Empty on success, else why the file could not be made.
std::string write_chart(const std::string& png, const std::vector<Player>& players, const std::string& title);

}  // namespace arena::sim
