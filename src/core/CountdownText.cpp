#include "core/CountdownText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Time.h"

namespace game {

CountdownText::CountdownText(bool flag_, std::int32_t formatMode_, std::int32_t option_, float seconds) {
    Start(flag_, formatMode_, option_, seconds);
}

void CountdownText::Start(bool flag_, std::int32_t formatMode_, std::int32_t option_, float seconds) {
    flag = flag_;
    formatMode = formatMode_;
    option = option_;
    deadline = engine::Time::get_fixedTime() + seconds + 0.9f;
    Rebuild();
}

void CountdownText::set_Format(std::int32_t value) {
    if (value == formatMode) return;
    formatMode = value;
    Rebuild();
}

float CountdownText::get_SecondsLeft() {
    Advance();
    return std::max(0.0f, deadline - engine::Time::get_fixedTime());
}

const std::string& CountdownText::get_Text() {
    Advance();
    return text;
}

void CountdownText::Advance() {
    if (running && engine::Time::get_fixedTime() - lastBuilt >= 1.0f) Rebuild();
}

void CountdownText::Rebuild() {
    const float now = engine::Time::get_fixedTime();
    lastBuilt = now;
    const auto total = static_cast<std::int64_t>(std::floor(std::max(0.0f, deadline - now)));
    const std::int64_t days = total / 86400;
    const std::int64_t hours = total / 3600 % 24;
    const std::int64_t minutes = total / 60 % 60;
    const std::int64_t secs = total % 60;
    char buffer[64];
    if (formatMode == 1) {
        if (days > 0)
            std::snprintf(buffer, sizeof buffer, "%lldd %lldh", static_cast<long long>(days), static_cast<long long>(hours));
        else if (hours > 0)
            std::snprintf(buffer, sizeof buffer, "%lldh %lldm", static_cast<long long>(hours), static_cast<long long>(minutes));
        else
            std::snprintf(buffer, sizeof buffer, "%lldm %llds", static_cast<long long>(minutes), static_cast<long long>(secs));
    } else if (days > 0) {
        std::snprintf(buffer, sizeof buffer, "%lldd %lld:%02lld:%02lld", static_cast<long long>(days),
                      static_cast<long long>(hours), static_cast<long long>(minutes), static_cast<long long>(secs));
    } else {
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", static_cast<long long>(hours),
                      static_cast<long long>(minutes), static_cast<long long>(secs));
    }
    text = buffer;
}

}  // namespace game
