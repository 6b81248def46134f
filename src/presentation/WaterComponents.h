#pragma once

#include "engine/Component.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "presentation/WaterSurface.h"

namespace game {

// The components below need a WaterSurface on their object: adding one to an
// object without it adds the surface first. Like the surface, they also run
// while a scene is edited.

// Feeds the forward direction of a transform (a light's) into the water
// material, as (x, y, z, 0).
class WaterSpecularLight : public engine::MonoBehaviour {
public:
    static constexpr bool executeInEditMode = true;
    static constexpr const char* kLightDirectionProperty = "_SpecularLightDirection";

    void set_DirectionSource(engine::Component* value) { directionSource = value; }

    void Start() override;
    void Update() override;

private:
    static const bool registered;

    engine::Ref<engine::Component> directionSource;
    engine::Ref<WaterSurface> waterSurface;
};

// Switches a pair of global keywords with its own enabled state.
class WaterShaderSwitch : public engine::MonoBehaviour {
public:
    static constexpr const char* kSwitchOn = "WATER_SWITCH_ON";
    static constexpr const char* kSwitchOff = "WATER_SWITCH_OFF";
    static constexpr bool executeInEditMode = true;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static const bool registered;
};

// Marks a water object; no behaviour of its own.
class WaterMarkerComponent : public engine::MonoBehaviour {
public:
    static constexpr bool executeInEditMode = true;

private:
    static const bool registered;
};

}  // namespace game
