#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "missions/MissionSession.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class AnimalActor;
class AnimalDefinition;
class AssetReference;
class TargetIconSwitch;
class GameEventListener;
class VromiWidget;

// One icon of the objective panel: it loads its actor's icon model and
// follows the actor (spotted, dead, removed from play) with its marks and tint.
class TargetIcon : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> iconAnchor;
    engine::Ref<engine::GameObject> doneMark;
    float deadAlpha = 0.2f;
    engine::Ref<engine::GameObject> unspottedMark;
    engine::Ref<engine::GameObject> spottedMark;
    engine::Ref<engine::GameObject> removedMark;

    void Bind(AnimalActor* actor);
    void SetIconAsset(AssetReference* asset);
    void MarkDone();
    void OnIconLoaded(engine::GameObject* model);
    void OnActorRemoved(AnimalActor* actor);
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

    [[nodiscard]] AnimalActor* get_Actor() const;
    [[nodiscard]] bool get_IsBound() const { return isBound; }
    [[nodiscard]] bool get_IsDone() const { return isDone; }
    [[nodiscard]] int get_Serial() const { return serial; }
    [[nodiscard]] const std::vector<engine::Ref<VromiWidget>>& get_TintWidgets() const { return tintWidgets; }
    // The loaded model's two-state switch, or null.
    [[nodiscard]] TargetIconSwitch* get_IconSwitch() const { return iconSwitch.get(); }
    // The next serial number a new icon takes.
    [[nodiscard]] static int get_NextSerial() { return nextSerial; }

private:
    static const bool registered;
    static inline int nextSerial = 0;
    int serial = -1;
    engine::Ref<engine::Object> actor;
    bool isBound = false;
    std::vector<engine::Ref<VromiWidget>> tintWidgets;
    engine::Ref<TargetIconSwitch> iconSwitch;
    std::shared_ptr<GameEventListener> listener;
    bool isDone = false;
};

// One slot per icon for a given icon count.
struct TargetIconLayout {
    std::vector<engine::Ref<engine::Transform>> anchors;
};

// The objective panel's row of target icons: killed, still to find and the
// live actors; laid out on a layout for their count or in a spaced row.
class TargetIconRow : public engine::MonoBehaviour {
public:
    using TargetEntry = MissionSession::TargetEntry;

    engine::Ref<engine::GameObject> iconPrefab;
    std::int32_t spacing = 40;
    std::vector<TargetIconLayout> layouts;
    // The most icons the row is meant to show; a panel with more targets counts them instead.
    std::int32_t iconCapacity = 8;
    // Shown when too few targets are left in play to meet the goal.
    engine::Ref<engine::GameObject> warningObject;

    void AddKilledIcons(const std::vector<TargetEntry>* records);
    void AddRemainingIcons(const std::vector<TargetEntry>* records);
    void AddActorIcons(const std::vector<AnimalActor*>* actors);
    void AddPlaceholderIcons(AssetReference* asset, int count, bool markDone);
    void AddPlaceholderIconsFor(const AnimalDefinition* definition, std::int32_t spawnIndex, int count,
                                bool markDone);
    // The row as one icon of the asset (a counter's icon): the earlier icons go.
    void ShowSingleIcon(AssetReference* asset);
    void ShowWarning();
    [[nodiscard]] std::int32_t get_IconCapacity() const { return iconCapacity; }
    // In kind-10 missions the first icons are marked done as kills accumulate.
    void MarkKilledIcons();
    void ArrangeIcons();
    void SortAndSpaceIcons();
    // By definition id, then dead first, then spotted first, then creation order.
    [[nodiscard]] static bool CompareIcons(const TargetIcon* a, const TargetIcon* b);
    [[nodiscard]] const std::vector<engine::Ref<TargetIcon>>& get_Icons() const { return icons; }

    void Update() override { MarkKilledIcons(); }

private:
    static const bool registered;
    TargetIcon* CreateIcon();
    void AddRecordIcons(const std::vector<TargetEntry>* records, bool markDone);
    std::vector<engine::Ref<TargetIcon>> icons;
};

}  // namespace game
