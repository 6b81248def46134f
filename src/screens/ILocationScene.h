#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

// The scene side of the location menus as the game flow screen uses it: the
// location level with its cameras, the display actors of the missions and the
// camera moves between the overview and one target.
class ILocationScene {
public:
    using Done = std::function<void()>;

    virtual ~ILocationScene() = default;

    // Raised while an area's level loads, and once it is ready.
    virtual void SetAreaHandlers(Done loadingStarted, Done ready) = 0;
    virtual void ShowArea(const std::string& locationId, const std::string& areaId) = 0;
    virtual void HideAllActors() = 0;
    virtual void SpawnActor(const std::string& missionId) = 0;
    virtual void ActivateActors(bool active) = 0;
    [[nodiscard]] virtual engine::GameObject* FindActor(const std::string& missionId) = 0;
    [[nodiscard]] virtual engine::GameObject* GetMissionSceneObject(const std::string& missionId) = 0;
    virtual void FocusMissionTarget(const std::string& missionId, Done onDone) = 0;
    // False when the mission has no first-visit event.
    virtual bool PlayFirstVisitEvent(const std::string& missionId, Done onDone) = 0;
    virtual void ShowOverview(Done onDone) = 0;
    virtual void EnterMenuView() = 0;
    virtual void LeaveMenuView() = 0;

    // The scene the screens use: the mission scene director unless replaced (tests).
    [[nodiscard]] static ILocationScene* get_Current();
    static void set_Current(std::shared_ptr<ILocationScene> scene);
};

}  // namespace game
