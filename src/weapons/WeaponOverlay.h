#pragma once

#include <array>
#include <string>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class VromiWidget;

// One screen overlay of the player's gun: a crosshair of four arm widgets that
// spread with the shot spread and shrink back over time, or a full-view image
// (a scope picture). The look is a prefab of the built-in resources.
class WeaponOverlay : public engine::MonoBehaviour {
public:
    static constexpr const char* kArmNames[4] = {"ArmLeft", "ArmUp", "ArmRight", "ArmDown"};

    void SetImage(const std::string& name) { SetImage(name, 0.0f, 0.0f); }
    // Crosshair mode with the size range.
    void SetImage(const std::string& name, float min, float max);
    // Full-view mode.
    void SetTexture(const std::string& name);
    void ClearImage();
    void SetShown(bool value);
    void SetSuppressed(bool value);
    void SetSizeRange(float min, float max);
    void SetSize(float value);
    void AddSize(float delta);
    void SetShrinkRate(float rate) { shrinkRate = rate; }
    void SetColor(const engine::Color& value);

    [[nodiscard]] const engine::Color& get_Color() const { return colour; }
    [[nodiscard]] float get_Size() const { return size; }
    [[nodiscard]] float get_MinSize() const { return minSize; }
    [[nodiscard]] float get_MaxSize() const { return maxSize; }
    [[nodiscard]] bool get_Shown() const { return shown; }
    [[nodiscard]] bool get_Suppressed() const { return suppressed; }
    [[nodiscard]] bool get_IsTextureMode() const { return textureMode; }
    [[nodiscard]] bool get_IsFixedSize() const { return minSize == maxSize; }
    [[nodiscard]] static engine::Color get_DefaultColor() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    [[nodiscard]] bool get_FrontFlag() const { return frontFlag; }
    void set_FrontFlag(bool value) { frontFlag = value; }
    [[nodiscard]] engine::GameObject* get_View() const { return view.get(); }
    [[nodiscard]] VromiWidget* GetArm(int index) const;

    void Update() override;
    void OnDestroy() override;

private:
    static const bool registered;
    void LoadView(const std::string& name);
    void DestroyView();
    // The first object of the name in the view (depth first) and its widget, or none.
    [[nodiscard]] VromiWidget* FindArm(const char* name) const;
    // Puts the arm `size` plus half its width out from the centre along (x, y).
    void PlaceArm(VromiWidget* arm, float x, float y) const;
    void RefreshVisibility();

    engine::Color colour{1.0f, 1.0f, 1.0f, 1.0f};
    float size = 0.0f;
    float minSize = 0.0f;
    float maxSize = 0.0f;
    bool shown = true;
    bool suppressed = false;
    bool textureMode = true;
    float shrinkRate = 100.0f;
    std::string viewName;
    engine::Ref<engine::GameObject> view;
    std::array<engine::Ref<engine::Object>, 4> arms{};
    bool frontFlag = false;
};

}  // namespace game
