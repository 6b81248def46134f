/*
 * Builds the rectangle that keeps bubbles on screen and pulls points into it. The default
 * constructor collects the view camera and the settings text and passes both to FromText, which
 * splits the text at commas, parses the parts and uses either all four numbers or none of them.
 * Clamp then needs just the finished rectangle.
 */
#include "screens/ScreenBounds.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "app/AppRoot.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"

namespace game {

namespace {

// std::from_chars ignores the locale but accepts neither leading blanks nor a plus sign, so both
// are removed first. The number must fill the whole part: " +2.5 " gives 2.5, while "2.5x", an
// empty part and "inf" give no value.
std::optional<float> ParseInvariant(std::string_view part) {
    while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
    while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || error != std::errc() || end != part.data() + part.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::vector<std::string_view> SplitAtCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one step past the last character so that the final part is pushed too; "1,2" gives two
    // parts and an empty text gives one empty part.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ',') {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

}  // namespace

ScreenBounds::ScreenBounds() {
    const AppRoot* root = AppRoot::get_Exists() ? AppRoot::get_Instance() : nullptr;
    const GlobalSettings* settings = GameDatabase::get_Instance().get_GlobalSettings();
    *this = FromText(root != nullptr ? root->get_ViewCamera() : nullptr,
                     settings != nullptr ? settings->get_BubbleBoundsText() : std::string());
}

ScreenBounds ScreenBounds::FromText(const engine::Camera* camera, const std::string& text) {
    engine::Vector3 corner;
    // Viewport point (1, 1) is the view's top right corner, so its absolute coordinates serve as
    // half sizes for a view centred on the origin.
    if (camera != nullptr) corner = camera->ViewportToWorldPoint(engine::Vector3(1.0f, 1.0f, 0.0f));
    const float halfWidth = std::fabs(corner.x);
    const float halfHeight = std::fabs(corner.y);
    const std::vector<std::string_view> parts = SplitAtCommas(text);
    std::optional<float> values[4];
    bool readable = parts.size() == 4;
    for (std::size_t i = 0; readable && i < 4; ++i) {
        values[i] = ParseInvariant(parts[i]);
        readable = values[i].has_value();
    }
    if (!readable) {
        engine::Debug::LogError("The bubble bounds text '" + text +
                                "' is not four numbers \"top,bottom,left,right\"; the whole view is used.");
        return ScreenBounds(halfHeight, -halfHeight, -halfWidth, halfWidth);
    }
    // The bottom number is negated and the side margins count inward: with a half width of 512,
    // "300,280,40,50" gives top 300, bottom -280, left -472 and right 462.
    return ScreenBounds(*values[0], -*values[1], *values[2] - halfWidth, halfWidth - *values[3]);
}

engine::Vector3 ScreenBounds::Clamp(const engine::Vector3& point) const {
    float x = point.x;
    float y = point.y;
    const auto scale = [&](float factor) {
        x *= factor;
        y *= factor;
    };
    // Both coordinates shrink together, and each check sees the result of the one before. With
    // right 400 and top 300, (800, 450) is halved to (400, 225) and then passes the top check. The
    // factors stay between 0 and 1 as long as the rectangle contains the origin.
    if (left > x) scale(left / x);
    if (x > right) scale(right / x);
    if (y < bottom) scale(bottom / y);
    if (y > top) scale(top / y);
    return engine::Vector3(x, y, point.z);
}

}  // namespace game
