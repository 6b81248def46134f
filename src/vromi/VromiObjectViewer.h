#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "vromi/VromiRenderTarget.h"

namespace game {

// Shows a 3D model in the UI: a clone of its prefab stands far from the scene
// in front of a private camera (disabled, so it never draws to the screen)
// that renders into the widget's texture. While framing is on the
// camera distance keeps moving so that the model fills `fill` of the view.
// Viewers stand apart, one step along x for every viewer already placed.
class VromiObjectViewer : public VromiRenderTarget {
public:
    static constexpr const char* kMenuPath = "Vromi/ObjectViewer";

    static constexpr engine::Vector3 kFirstViewerPosition{0.0f, 0.0f, -1000.0f};
    static constexpr engine::Vector3 kViewerStep{100.0f, 0.0f, 0.0f};
    static constexpr const char* kViewerSuffix = " Viewer";

    engine::Ref<engine::GameObject> modelPrefab;

    // settings
    [[nodiscard]] engine::GameObject* get_Model() const { return model.get(); }
    // A different model is placed in front of the camera.
    void SetModel(engine::GameObject* value);
    [[nodiscard]] engine::GameObject* get_ModelPrefab() const { return modelPrefab.get(); }
    void set_ModelPrefab(engine::GameObject* value) { modelPrefab = value; }
    [[nodiscard]] float get_Distance() const { return distance; }
    void set_Distance(float value);
    [[nodiscard]] float get_FieldOfView() const { return fieldOfView; }
    void set_FieldOfView(float value);
    [[nodiscard]] float get_FramingSpeed() const { return framingSpeed; }
    // 0 or less turns framing off.
    void set_FramingSpeed(float value) { framingSpeed = value; }
    [[nodiscard]] float get_Fill() const { return fill; }
    void set_Fill(float value) { fill = value; }
    [[nodiscard]] bool HasViewer() const { return viewer.get() != nullptr; }
    [[nodiscard]] engine::GameObject* get_Viewer() const { return viewer.get(); }

    // The first viewer position, a step further for every other viewer already placed.
    [[nodiscard]] engine::Vector3 FindFreeSpot() const;
    // One framing step: the distance follows the gap between the model's
    // viewport extent (its colliders' bounds) and the share; a model without
    // colliders is left where it is.
    void AutoFrame();

    // messages
    void Start() override;
    void Update() override;

    float distance = 10.0f;
    float fieldOfView = 60.0f;
    float framingSpeed = 50.0f;
    float fill = 0.5f;

private:
    static const bool registered;

    void CreateViewer();
    void ApplyCamera();

    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::GameObject> viewer;
};

}  // namespace game
