#pragma once

#include "engine/ExecuteInEditMode.h"
#include "engine/MonoBehaviour.h"

namespace game {

// Sets up the camera of its object, once as it wakes, as the orthographic UI
// camera: depth-only clear, transparent background, only the UI layer, near 0,
// far 1000, orthographic size half the reference height of the scene's
// VromiScreen (384 without one). Nothing without a camera.
class VromiCamera : public engine::MonoBehaviour {
public:
    static constexpr const char* kMenuPath = "Vromi/Camera";
    static constexpr bool executeInEditMode = true;

    void Awake() override;

    // The view's size in world units: twice the orthographic size high, that
    // times the camera's aspect wide; (0, 0) without a camera.
    [[nodiscard]] float get_ViewWidth() const;
    [[nodiscard]] float get_ViewHeight() const;

private:
    static const bool registered;
};

}  // namespace game
