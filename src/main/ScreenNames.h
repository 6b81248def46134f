#pragma once

#include <string>
#include <vector>

namespace runner {

// The screens a player sees now, by the names the event log and the automatic
// player's messages use ("title", "game flow", "briefing", "mission HUD",
// "results", ...), in a fixed order, bottom to top; only state is read.
[[nodiscard]] std::vector<std::string> ShownScreens();

// The topmost shown screen, or "no screen".
[[nodiscard]] std::string TopScreen();

}  // namespace runner
