#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/CommandLine.h"

namespace runner {

// A command line the runner cannot act on; main prints it with the usage and exits 2.
using UsageError = game::UsageError;

struct RunnerOptions {
    std::optional<std::int64_t> frames;  // stop after this many frames; unset: until the game quits
    std::uint32_t seed = 1;
    std::string dataDir;     // empty: the default under the XDG data home
    std::string assetsDir;   // empty: the assets folder found beside the executable or the source tree
    std::string devicePath;  // empty: <assets>/Devices/default.json
    std::string inputPath;   // touches to replay
    std::string logLevel;    // console threshold override, in lower case (debug, info, warning, error or off)
    std::string openUrl;     // a URL the application is launched to open
    std::optional<std::int32_t> notificationId;  // message id ("mi") of the launching remote notification
    std::string debugMission;  // a mission started from the menu through the debug mission picker
    bool autoplay = false;
    bool realtime = false;
    bool help = false;
};

// Parses argv (without the program name). Throws UsageError for an unknown flag,
// a missing value or a value that does not parse.
[[nodiscard]] RunnerOptions ParseArguments(const std::vector<std::string>& args);

// Throws UsageError for flags that cannot go together (--autoplay with --input or --debug-mission),
// and for an --open-url that is not a URL or is an action URL that names no action kind.
void CheckOptions(const RunnerOptions& options);

[[nodiscard]] std::string UsageText(const std::string& program);

}  // namespace runner
