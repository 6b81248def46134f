#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Color.h"
#include "engine/Material.h"
#include "vromi/ColorSliderKeys.h"
#include "vromi/VromiSlider.h"

namespace game {

// A slider whose track shows the gradient of a named colour key set. While a
// finger drags, the loupe (the knob) shows the colour under it; the picked colour
// is the data of the press, value-changed and release actions, and moves and the
// release also send the slider's message to its target.
class VromiColorSlider : public VromiSlider {
public:
    static constexpr const char* kMenuPath = "Vromi/Color Slider";
    static constexpr const char* kDefaultKeysName = "Default";
    static constexpr const char* kLoupeColorProperty = "_Color";

    std::string keysName = kDefaultKeysName;
    ColorSliderKeys keys;

    void set_KeysName(const std::string& value);
    // The track mesh: two vertices per key across the widget, coloured by the key,
    // drawn by the renderer's shared material with the vertex-colour shader.
    // Nothing without a name or with fewer than two keys.
    void RebuildTrack();
    void ReloadKeys() { keys.SetName(keysName); }
    [[nodiscard]] int get_KeyCount() const { return keys.get_Count(); }
    [[nodiscard]] bool get_HasKeys() const { return keys.HasKeys(); }
    [[nodiscard]] engine::Color GetCurrentColor() const { return keys.Evaluate(get_Value()); }
    // Moves the slider to the key's position without actions; none for a key the set lacks.
    std::optional<engine::Color> SelectKeyColor(int key);

    void Awake() override;
    void HandleInput(InputTrackingRecord& record, InputResponse& response) override;

protected:
    void Rebuild() override;
    void OnValueChanged() override;

private:
    static const bool registered;

    // The loupe's own renderer and the renderers and lights of it and its active descendants.
    void ShowLoupe(bool on);
    void PlaceLoupe();
    void SendColorAction(const std::string& action);

    // The track's material when the renderer came without one.
    std::unique_ptr<engine::Material> trackMaterial;
};

}  // namespace game
