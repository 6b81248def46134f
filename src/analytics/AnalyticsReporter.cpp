#include "analytics/AnalyticsReporter.h"

#include "engine/Debug.h"

namespace game {

void AnalyticsReporter::LogItemEvent(const std::string& kindName, std::int32_t count, const std::string& reason,
                                     const std::string& itemId, const std::string& detail) {
    engine::Debug::Log("Analytics item event: " + kindName + " x" + std::to_string(count) + " (" + reason + ") " +
                       itemId + " " + detail);
}

}  // namespace game
