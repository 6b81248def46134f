#pragma once

#include "core/MonoSingleton.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
}

namespace game {

// The free camera that shows the scene from outside the rig (scripted views of
// a level). Its static switches do nothing while no instance exists.
class SceneViewCamera : public MonoSingleton<SceneViewCamera> {
public:
    // Activates or deactivates the camera's game object.
    static void SetActive(bool active);
    // Forgets the object the camera follows.
    static void ClearTarget();

    [[nodiscard]] engine::GameObject* get_Target() const { return target.get(); }
    void set_Target(engine::GameObject* value) { target = value; }
    // The camera component on the same object, or null.
    [[nodiscard]] engine::Camera* get_Camera() const;

private:
    static const bool registered;
    engine::Ref<engine::GameObject> target;
};

}  // namespace game
