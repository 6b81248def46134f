#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"

namespace game {

// One colour key of a key set in the content data: 0..255 per channel.
struct ColorSliderKeyData {
    std::int32_t id = 0;  // not read
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
};

// The colour keys of a colour slider, loaded by name from the content store and
// read as a piecewise-linear gradient over 0..1. Key i sits at i / (N - 1), and
// GetPosition places keys there too, so a slider set to a key's position shows
// that key's colour. A single key is its own colour everywhere; no keys show
// magenta (a missing key set).
class ColorSliderKeys {
public:
    static constexpr engine::Color kMissingColor{1.0f, 0.0f, 1.0f, 1.0f};

    // An empty name, or the current one, changes nothing; another name reloads.
    void SetName(const std::string& value);
    [[nodiscard]] const std::string& get_Name() const { return name; }
    // The keys of the name's records, in record order; none without a content store.
    void Reload();

    [[nodiscard]] bool HasKeys() const { return !keys.empty(); }
    [[nodiscard]] int get_Count() const { return static_cast<int>(keys.size()); }
    // Magenta for an index outside the keys.
    [[nodiscard]] engine::Color GetKey(int index) const;
    void AddKey(const engine::Color& color) { keys.push_back(color); }

    // Where key `index` (clamped to the keys) sits; none without keys.
    [[nodiscard]] std::optional<float> GetPosition(int index) const;
    // The colour at t; below 0 the first key, above 1 the last.
    [[nodiscard]] engine::Color Evaluate(float t) const;

private:
    std::string name;
    std::vector<engine::Color> keys;
};

}  // namespace game
