/*
 * Holds the settings of a light as plain fields behind getters and setters; the static registered
 * member ties the class to the type registry.
 */
#pragma once

#include "engine/Behaviour.h"
#include "engine/Color.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };

// A scene light (state only: nothing is lit headless). Registered "engine.Light".
class Light final : public Behaviour {
public:
    [[nodiscard]] LightType get_type() const { return type; }
    // Like the other setters here, this only stores the value: nothing is clamped and no other
    // system is notified.
    void set_type(LightType value) { type = value; }
    [[nodiscard]] Color get_color() const { return color; }
    void set_color(const Color& value) { color = value; }
    [[nodiscard]] float get_intensity() const { return intensity; }
    void set_intensity(float value) { intensity = value; }
    [[nodiscard]] float get_range() const { return range; }
    void set_range(float value) { range = value; }

private:
    static const bool registered;

    LightType type = LightType::Point;
    Color color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    float intensity = 1.0f;
    float range = 10.0f;
};

}  // namespace engine
