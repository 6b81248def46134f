#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "main/RunnerOptions.h"

namespace runner {

// Exit codes of the game.
enum ExitCode : int {
    ExitSuccess = 0,
    ExitFailure = 1,  // the game itself failed
    ExitUsage = 2,    // bad command line or setup: flags, assets or data folder, device profile
};

// Runs the game headless: sets up the data folder, device and application,
// loads the first scene of the build settings, steps frames until the game quits
// or the frame budget runs out, saves preferences and prints one summary line
// ("frames N, simulated S s, wall W s") to `out`.
[[nodiscard]] int Run(const RunnerOptions& options, std::ostream& out, std::ostream& err);

// Parses argv and runs; prints usage for --help and usage errors.
[[nodiscard]] int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The data folder when none is given: $XDG_DATA_HOME/marksman, else ~/.local/share/marksman.
[[nodiscard]] std::string DefaultDataFolder();

}  // namespace runner
