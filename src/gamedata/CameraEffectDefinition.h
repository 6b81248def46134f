#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gamedata/ContentDefinition.h"

namespace game {

class VromiActivatable;

// Camera rig tuning with the resource path of its effect prefab.
class CameraEffectDefinition : public ContentDefinition {
public:
    static constexpr const char* kDefaultResourcePath = "Effects/CameraEffect";

    [[nodiscard]] float get_Value1() const { return value1; }
    void set_Value1(float value) { value1 = value; }
    [[nodiscard]] float get_Value2() const { return value2; }
    void set_Value2(float value) { value2 = value; }
    [[nodiscard]] float get_Value3() const { return value3; }
    void set_Value3(float value) { value3 = value; }
    [[nodiscard]] const std::string& get_ResourcePath() const { return resourcePath; }
    void set_ResourcePath(std::string value) { resourcePath = std::move(value); }

    // A copy of the prefab at the resource path (built-in resources) and its
    // effect component, switched off; null when the prefab is missing, and null
    // (the copy destroyed again) when the prefab carries no effect.
    [[nodiscard]] VromiActivatable* CreateInstance() const;

private:
    static const bool registered;
    float value1 = 2.25f;
    float value2 = 250.0f;
    float value3 = -20.0f;
    std::string resourcePath = kDefaultResourcePath;
};

}  // namespace game
