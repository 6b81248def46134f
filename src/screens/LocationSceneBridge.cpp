/*
 * Routes scene requests to MissionSceneDirector through the ILocationScene interface. Callers take
 * the scene from get_Current and need not know which implementation answers: the one backed by the
 * director, or one put in its place by set_Current. SetAreaHandlers belongs before ShowArea,
 * because the loading handler is called from inside ShowArea.
 */
#include "app/MissionSceneDirector.h"
#include "screens/ILocationScene.h"

namespace game {

namespace {

// The location scene through the mission scene director: an area of a
// location is one of the director's locations, loaded with the location's scene.
class DirectorLocationScene final : public ILocationScene {
public:
    void SetAreaHandlers(Done loadingStarted, Done ready) override {
        onLoading = std::move(loadingStarted);
        Director().set_LocationChanged(std::move(ready));
    }
    void ShowArea(const std::string& locationId, const std::string& areaId) override {
        const bool loaded = locationId == MissionSceneDirector::CurrentLoadedSceneName() &&
                            areaId == MissionSceneDirector::CurrentLoadedLocationId();
        // Both ids have to match: the right scene with another area still reports loading. The
        // director is asked either way.
        if (!loaded && onLoading) onLoading();
        Director().SelectLocation(locationId, areaId);
    }
    void HideAllActors() override { Director().HidePlacedTargets(); }
    void SpawnActor(const std::string& missionId) override { Director().PlaceMissionTarget(missionId); }
    // Placed targets are active from their placing on.
    void ActivateActors(bool) override {}
    engine::GameObject* FindActor(const std::string& missionId) override {
        return Director().FindPlacedTargetObject(missionId);
    }
    engine::GameObject* GetMissionSceneObject(const std::string& missionId) override {
        return Director().FindAnchor(missionId);
    }
    void FocusMissionTarget(const std::string& missionId, Done onDone) override {
        (void)Director().ShowMissionTarget(missionId, std::move(onDone));
    }
    bool PlayFirstVisitEvent(const std::string& missionId, Done onDone) override {
        return Director().ShowMissionTargetCloseUp(missionId, std::move(onDone));
    }
    // Nothing is awaited here, so onDone runs before this returns.
    void ShowOverview(Done onDone) override {
        Director().RestoreOverviewViews();
        if (onDone) onDone();
    }
    void EnterMenuView() override { Director().RestoreOverviewViews(); }
    void LeaveMenuView() override { Director().ResetViews(); }

private:
    static MissionSceneDirector& Director() { return MissionSceneDirector::get_Instance(); }
    Done onLoading;
};

std::shared_ptr<ILocationScene>& Replacement() {
    static std::shared_ptr<ILocationScene> replacement;
    return replacement;
}

}  // namespace

// The director-backed scene is built on the first call and kept, so its loading handler outlives a
// replacement. The pointer is borrowed: one to a replacement may dangle after the next
// set_Current.
ILocationScene* ILocationScene::get_Current() {
    static DirectorLocationScene director;
    return Replacement() ? Replacement().get() : &director;
}

// Null brings the director-backed scene back.
void ILocationScene::set_Current(std::shared_ptr<ILocationScene> scene) {
    Replacement() = std::move(scene);
}

}  // namespace game
