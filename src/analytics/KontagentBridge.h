#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "analytics/AnalyticsParams.h"

namespace game {

// The game side of the Kontagent plug-in. Every analytics event passes
// through LogCustomEvent, which takes the ten well-known keys out of a copy of
// its parameters, sends the event to Kontagent and hands the reduced copy on
// to the cloud forwarding. Nothing is sent before Start.
class KontagentBridge {
public:
    // The keys Kontagent reserves for itself; the first is the reporter's
    // application-version key (the plug-in adds the version on its own).
    static constexpr std::array<const char*, 10> kWellKnownKeys = {"app_version", "st1", "st2", "st3", "l",
                                                                    "v",           "n",   "s",   "u",   "data"};

    static void Start(const std::string& apiKey, bool testMode = false);
    // The name and st1 are required (ArgumentNullException); st2 and st3 may be null.
    static void LogCustomEvent(const std::optional<std::string>& name, const std::optional<std::string>& st1,
                               const std::optional<std::string>& st2, const std::optional<std::string>& st3,
                               std::optional<std::int32_t> level, std::optional<std::int32_t> value,
                               const AnalyticsTextMap* parameters = nullptr);
    static void TrackRevenue(std::int32_t amount);
    [[nodiscard]] static std::string GetUserId();
    // A compact JSON object of string members in the map's order; none for a null or empty map.
    [[nodiscard]] static std::optional<std::string> ToJson(const AnalyticsTextMap* map);

    [[nodiscard]] static bool get_Enabled() { return enabled; }
    // Back to "not started" (a new process, for tests).
    static void Reset() { enabled = false; }

    KontagentBridge() = delete;

private:
    static inline bool enabled = false;
};

}  // namespace game
