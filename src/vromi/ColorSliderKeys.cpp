/*
 * Turns a named folder of 0..255 colour records into float colours and samples them as a gradient.
 * SetName stores the name and calls Reload, which rebuilds the key list that the lookups read.
 * Nothing is cached beyond that list, so a lookup sees keys from the last load plus those added
 * since.
 */
#include "vromi/ColorSliderKeys.h"

#include <algorithm>
#include <cmath>

#include "content/ContentStore.h"
#include "engine/TypeRegistry.h"

namespace game {

namespace {

const bool registered = [] {
    engine::TypeRegistry::Register<ColorSliderKeyData>("ColorSliderKeyData")
        .Field("id", &ColorSliderKeyData::id)
        .Field("red", &ColorSliderKeyData::red)
        .Field("green", &ColorSliderKeyData::green)
        .Field("blue", &ColorSliderKeyData::blue);
    return true;
}();

// Maps 255 to 1.0 and 51 to 0.2; a value outside 0..255 is not clamped.
float Channel(std::int32_t value) { return static_cast<float>(value) / 255.0f; }

}  // namespace

void ColorSliderKeys::SetName(const std::string& value) {
    if (value.empty() || value == name) return;
    name = value;
    Reload();
}

void ColorSliderKeys::Reload() {
    // Cleared before the checks, so a load that finds nothing leaves no old keys behind.
    keys.clear();
    if (ContentStore::get_Instance() == nullptr || name.empty()) return;
    for (const auto& record : ContentStore::LoadFolder<ColorSliderKeyData>(name)) {
        if (record == nullptr) continue;
        keys.push_back({Channel(record->red), Channel(record->green), Channel(record->blue), 1.0f});
    }
}

engine::Color ColorSliderKeys::GetKey(int index) const {
    if (index < 0 || index >= get_Count()) return kMissingColor;
    return keys[static_cast<std::size_t>(index)];
}

std::optional<float> ColorSliderKeys::GetPosition(int index) const {
    const int n = get_Count();
    if (n == 0) return std::nullopt;
    // i / N (not i / (N - 1)): index N gives 1.
    return static_cast<float>(std::clamp(index, 0, n)) / static_cast<float>(n);
}

engine::Color ColorSliderKeys::Evaluate(float t) const {
    const int n = get_Count();
    // No gradient without two keys: a missing key set shows as magenta.
    if (n < 2) return kMissingColor;
    const float s = static_cast<float>(n - 1);
    // Capped at n - 2 so that a right-hand neighbour exists. With 3 keys, t = 0.75 gives s = 2, i0
    // = 1 and f = 0.5.
    const int i0 = std::clamp(static_cast<int>(std::floor(s * t)), 0, n - 2);
    const int i1 = std::min(i0 + 1, n - 1);
    const float f = std::clamp((t - static_cast<float>(i0) / s) / (static_cast<float>(i1) / s - static_cast<float>(i0) / s),
                               0.0f, 1.0f);
    const engine::Color& a = keys[static_cast<std::size_t>(i0)];
    const engine::Color& b = keys[static_cast<std::size_t>(i1)];
    return a + (b - a) * f;
}

}  // namespace game
