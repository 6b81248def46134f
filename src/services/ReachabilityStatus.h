#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// The host watcher's reachability; the native side sends the names as text.
enum class ReachabilityStatus : std::int32_t {
    Undetermined = 0,
    NotReachable = 1,
    ReachableViaWWAN = 2,
    ReachableViaWiFi = 3,
};

// The status a name stands for (exact, case included); none for any other text.
[[nodiscard]] std::optional<ReachabilityStatus> ParseReachabilityStatus(std::string_view name);

}  // namespace game
