#pragma once

#include <string>

#include "engine/Ref.h"
#include "gamedata/ContentDefinition.h"

namespace game {

class CameraEffectDefinition;

// What carries the player's camera through a level: an animation controller
// that drives an anchor, or a group of scene points travelled as a track at a
// speed, looping back to a named point; with an optional companion model (the
// mount object, named by a camera rig record's resource path). Kept in the
// camera rig records or built at run time from a scene's mount component.
class MountRecord : public ContentDefinition {
public:
    [[nodiscard]] const std::string& get_ControllerPath() const { return controllerPath; }
    void set_ControllerPath(std::string value) { controllerPath = std::move(value); }
    [[nodiscard]] const std::string& get_ScenePathName() const { return scenePathName; }
    void set_ScenePathName(std::string value) { scenePathName = std::move(value); }
    [[nodiscard]] float get_Speed() const { return speed; }
    void set_Speed(float value) { speed = value; }
    [[nodiscard]] const std::string& get_LoopTargetName() const { return loopTargetName; }
    void set_LoopTargetName(std::string value) { loopTargetName = std::move(value); }
    // The id of the mount object's record; looked up when no record is set.
    [[nodiscard]] const std::string& get_MountObjectId() const { return mountObjectId; }
    void set_MountObjectId(std::string value) { mountObjectId = std::move(value); }
    // The mount object's record: the one set, else the camera rig record of the id (null for none).
    [[nodiscard]] CameraEffectDefinition* get_MountObjectDefinition() const;
    void set_MountObjectDefinition(CameraEffectDefinition* value);

private:
    static const bool registered;
    std::string controllerPath;
    std::string scenePathName;
    float speed = 0.0f;
    std::string loopTargetName;
    std::string mountObjectId;
    engine::Ref<CameraEffectDefinition> mountObjectDefinition;  // run-time state
    bool hasMountObjectDefinition = false;
};

}  // namespace game
