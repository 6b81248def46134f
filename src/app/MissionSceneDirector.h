#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/Singleton.h"
#include "core/TouchRouterBase.h"
#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace engine {
class Camera;
class GameObject;
}

namespace game {

class AnimalActor;
class TargetViewCamera;

// Marks the object of a level whose children are the missions' view points,
// one per mission, named by the mission id.
class MissionViewPoints : public engine::MonoBehaviour {
private:
    static const bool registered;
};

// The scene side of the location and mission menus and of a mission's end:
// which camera set-up is live (the location overview, the target view, or the
// shooter's rig), display copies of the missions' target animals at their
// anchors, the target and end views, and the switch to another location.
// Reached through Singleton: made on first use, kept for the process.
// Routes touches of any layer to the target marker of the touched object.
class MissionTargetTouchRouter : public TouchRouterBase {
public:
    MissionTargetTouchRouter();
    // The object's marker; null for a null object or one without a marker.
    [[nodiscard]] static engine::Component* FindMarker(engine::GameObject* touched);

private:
    static const bool registered;
};

class MissionSceneDirector : public Singleton<MissionSceneDirector> {
public:
    using Callback = std::function<void()>;
    // Loads a location's level; calls exactly one of the callbacks when done.
    using LevelLoader = std::function<void(const std::string& sceneName, Callback onLoaded, Callback onFailed)>;

    static constexpr float kEndViewDuration = 2.0f;
    static constexpr float kViewEffectDelay = 1.25f;
    static constexpr float kFadeOutSeconds = 0.75f;
    // How far ahead of the rig the end view looks.
    static constexpr float kEndViewLookDistance = 5.0f;
    // The close-up's (unused, height, distance back) when the target's model names none.
    static constexpr engine::Vector3 kCloseUpFraming{0.0f, 1.0f, 2.0f};
    static constexpr float kNavMeshSampleDistance = 1000.0f;

    MissionSceneDirector();

    // the location the mission session has loaded
    [[nodiscard]] static std::string CurrentLoadedSceneName();
    [[nodiscard]] static std::string CurrentLoadedLocationId();

    // Invoked after a location selection finishes; may be null.
    void set_LocationChanged(Callback callback) { locationChanged = std::move(callback); }
    [[nodiscard]] const Callback& get_LocationChanged() const { return locationChanged; }
    // The default loads through the mission session (MissionSession::LoadLevel).
    void set_LevelLoader(LevelLoader loader) { levelLoader = std::move(loader); }

    // camera layouts; absent cameras, rig, shooter or weapon are skipped
    // overview camera on, target view off, rig off, weapon hidden
    static void ApplyOverviewLayout();
    // overview camera off, target view on, rig off, weapon hidden
    static void ApplyTargetLayout();
    // overview camera off, target view off, rig on, weapon shown
    static void ApplyGameplayLayout();

    // views
    // The overview layout when an overview camera exists, else ResetViews.
    void RestoreOverviewViews();
    void ResetViews();
    // Flies the target view camera to the mission's placed target (else its
    // anchor), ending at the mission's view position. The target layout is set
    // first; false, with no flight, when the mission has neither.
    bool ShowMissionTarget(const std::string& missionId, Callback onDone);
    // The same, up and back from the target on the side of the mission's view point.
    bool ShowMissionTargetCloseUp(const std::string& missionId, Callback onDone);
    // ShowMissionTarget without a callback, snapped to its end; nothing for an empty id.
    void ShowMissionTargetAtOnce(const std::string& missionId);
    void ReturnFromTargetView(Callback onDone);
    // The end view: from the rig's view back to the overview over `duration`.
    // The shooter's end sequence is cleared and the target layout set first.
    // True when it plays and will call onDone; false (onDone not kept) when
    // there is no target view camera or no rig.
    bool PlayEndView(Callback onDone, float duration);
    // The end view of a won mission; the view effects rise 1.25 s (game time)
    // after it starts. False when the id is empty or the view cannot play.
    bool PlaySuccessView(const std::string& missionId, Callback onDone);
    bool PlayFailureView(const std::string& missionId, Callback onDone);
    // Turns the overview camera onto the mission's anchor; nothing for an empty id.
    void FocusOverviewOnMission(const std::string& missionId);

    // targets and anchors
    // The placed display actor's object; drops an entry whose actor is gone.
    [[nodiscard]] engine::GameObject* FindPlacedTargetObject(const std::string& missionId);
    // The mission's anchor in the loaded level, cached per mission id (a destroyed one is looked for again).
    [[nodiscard]] engine::GameObject* FindAnchor(const std::string& missionId);
    // The object named by the mission's placement, else by its first objective's
    // spawn point; else the session's scene root.
    [[nodiscard]] engine::GameObject* FindMissionAnchorInLevel(const std::string& missionId) const;
    // The mission's view point under the level's MissionViewPoints; zero without one.
    [[nodiscard]] engine::Vector3 GetViewPosition(const std::string& missionId) const;
    // Places a display actor of the mission's target animal at its anchor, or
    // shows again the one placed before.
    void PlaceMissionTarget(const std::string& missionId);
    // Destroys the placed actors (with keepActive, only those that are hidden).
    void ClearPlacedTargets(bool keepActive);
    void HidePlacedTargets();
    [[nodiscard]] std::size_t get_PlacedTargetCount() const { return placedTargets.size(); }
    [[nodiscard]] std::size_t get_AnchorCount() const { return anchors.size(); }

    // location
    // Makes the location current: reloads its level when it is another one and
    // unlocked; a locked one is only requested. Nothing while its content is not ready.
    void SelectLocation(const std::string& sceneName, const std::string& locationId);

private:
    static void ApplyLayout(bool overview, bool targetView, bool rig);
    static engine::Camera* FlightSource(const TargetViewCamera& camera);
    static engine::IEnumerator ViewEffectDelay(float delay, float fadeSeconds);
    void OnLocationLoaded();
    void OnLocationLoadFailed();
    void InvokeLocationChanged() const;

    Callback locationChanged;
    std::map<std::string, engine::Ref<engine::GameObject>> anchors;
    std::map<std::string, engine::Ref<AnimalActor>> placedTargets;
    LevelLoader levelLoader;
};

}  // namespace game
