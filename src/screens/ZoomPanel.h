#pragma once

#include <string>

#include "core/MonoSingleton.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

class AimController;
class PlayerShooter;
class VromiButton;
class VromiSlider;
class VromiText;
class WeaponScope;

// Links the zoom slider to the current weapon's variable scope: past the dead
// zone the scope view opens and the slider sets the scope; back in the dead
// zone the view closes. A fixed scope gets the scope button instead. The zoom
// text shows the magnification.
class ZoomPanel : public MonoSingleton<ZoomPanel>, public IVromiActionHandler {
public:
    static constexpr const char* ToggleScopeViewAction = "ToggleScopeView";
    static constexpr const char* TextKeyZoomOff = "zoom_off";
    // one argument: the magnification
    static constexpr const char* TextKeyZoomFormat = "zoom_format";
    static constexpr const char* FloatNumberFormat = "F2";

    engine::Ref<VromiSlider> zoomSlider;
    engine::Ref<VromiButton> scopeButton;
    float deadZone = 0.1f;
    engine::Ref<VromiText> zoomText;

    [[nodiscard]] bool get_IsLocked() const { return isLocked; }
    void set_IsLocked(bool value) { isLocked = value; }

    // The marker on the zoom slider that shows a zoom the player is asked for (0 to 1).
    [[nodiscard]] float get_MarkerPosition() const { return markerPosition; }
    void set_MarkerPosition(float value) { markerPosition = value; }

    void Awake() override;
    // A panel made while a mission runs takes the scope's setting before its
    // first update, so a slider left at its default does not open the scope.
    void Start() override;
    // The controls each frame, so that the slider drives the scope.
    void Update() override;
    // The slider from the current scope's setting, then the controls; only in a
    // mission with a shooter and a current weapon.
    static void Refresh();
    void SyncSlider();
    void UpdateControls();
    bool HandleAction(const std::string& action);
    // The scope button's action, sent from a child of the panel.
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

    [[nodiscard]] float ToSliderValue(float setting) const;
    [[nodiscard]] float FromSliderValue(float value) const;
    static void SetButtonDisabled(VromiButton* button, bool disabled);

    static void EnterScopeView();
    void LeaveScopeView();
    void ApplySetting(float t);

private:
    static const bool registered;

    float lastShownZoom = -1.0f;
    bool isLocked = false;
    float markerPosition = 0.0f;
};

}  // namespace game
