#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/ScriptableObject.h"

namespace game {

// The record of a scope module, keyed by its key: the model the weapon model
// loader places, the overlay handed to the scope overlay, and the height added
// to the shooter's aim offset when the weapon becomes current.
class ScopeDefinition : public engine::ScriptableObject {
public:
    [[nodiscard]] const std::string& get_Key() const { return key; }
    void set_Key(std::string value) { key = std::move(value); }
    [[nodiscard]] engine::Object* get_ModelRef() const { return modelRef.get(); }
    [[nodiscard]] engine::Object* get_OverlayRef() const { return overlayRef.get(); }
    [[nodiscard]] float get_AimOffset() const { return aimOffset; }
    // The scope part's model, which the content tracker loads.
    [[nodiscard]] const std::string& get_AssetName() const { return assetName; }

private:
    static const bool registered;
    std::string key;
    engine::Ref<engine::Object> modelRef;
    engine::Ref<engine::Object> overlayRef;
    float aimOffset = 0;
    std::string assetName;
};

}  // namespace game
