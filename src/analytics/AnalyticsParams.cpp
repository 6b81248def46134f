/*
 * Turns a dynamically typed parameter value into text or a double by visiting the variant, with a
 * separate rule for each group of held types.
 */
#include "analytics/AnalyticsParams.h"

#include <cstdio>
#include <type_traits>

namespace game {

std::string AnalyticsValueText(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, char>) {
                return std::string(1, v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_floating_point_v<T>) {
                char text[32];
                // Seven significant digits for a float and fifteen for a double hide binary
                // rounding noise: 0.1f gives "0.1", where nine digits would give "0.100000001".
                std::snprintf(text, sizeof text, "%.*g", std::is_same_v<T, float> ? 7 : 15, static_cast<double>(v));
                return text;
            } else {
                return std::to_string(v);
            }
        },
        value);
}

bool IsAnalyticsNumber(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            return std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>;
        },
        value);
}

// Null and text give 0.0, and a bool or char is converted too, so true gives 1.0. To tell a real
// zero from a value that is no number, ask IsAnalyticsNumber first.
double AnalyticsNumber(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> double {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_arithmetic_v<T>) return static_cast<double>(v);
            else return 0.0;
        },
        value);
}

}  // namespace game
