#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace engine {
class Camera;
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class MissionBubbleContent;
class MissionDefinition;
class TetheredBubble;

// One tethered bubble per offered mission, anchored on the mission's target
// in the 3D scene as the gameplay camera sees it, projected onto the UI plane.
class MissionBubbleField {
public:
    using ContentCallback = std::function<void(MissionBubbleContent*)>;

    static constexpr const char* kBubblePrefabPath = "UI/MissionBubble";

    // Set by the game flow screen while a chosen mission hands over; bubble
    // taps are ignored meanwhile. The field never reads it.
    static inline bool InputLocked = false;

    MissionBubbleField(engine::Transform* parent, float tetherLength);

    // building
    void QueueMission(const MissionDefinition* mission, engine::GameObject* target);
    void FlushQueue();
    void CancelQueue() { queue.clear(); }
    void Clear();
    [[nodiscard]] std::size_t get_QueuedCount() const { return queue.size(); }

    // per frame
    // One pass: each bubble swaps bodies at most once.
    void Untangle();
    void UntangleAll() { Untangle(); }
    void TrackTargets();
    void RefreshBubbles();

    // queries
    [[nodiscard]] bool HasBubbleForMission(const std::string& missionId) const;
    [[nodiscard]] engine::Component* GetContentAt(std::size_t index) const;
    [[nodiscard]] std::size_t get_Count() const { return bubbles.size(); }
    [[nodiscard]] TetheredBubble* GetBubbleAt(std::size_t index) const;
    [[nodiscard]] const std::string& GetMissionIdAt(std::size_t index) const { return bubbles.at(index).missionId; }
    [[nodiscard]] engine::Vector3 GetTargetPosition(const engine::GameObject& target) const;
    [[nodiscard]] engine::Vector3 GetTargetPositionOrZero(const engine::GameObject* target) const;
    [[nodiscard]] engine::Vector3 WorldToUi(const engine::Vector3& position) const;
    [[nodiscard]] engine::Vector3 GetBodyStartPosition(const engine::Vector3& anchorPosition) const;

    // shared
    static void LoadMissionContent(const MissionDefinition* mission, const ContentCallback& callback,
                                   bool trackCurrent);
    static void StackMissionContents(engine::Transform* parent);
    [[nodiscard]] static bool SegmentsIntersect(const engine::Vector3& a, const engine::Vector3& b,
                                                const engine::Vector3& c, const engine::Vector3& d);

private:
    struct QueuedEntry {
        std::function<void()> create;
        engine::Vector3 position;
    };
    struct BubbleEntry {
        std::string missionId;
        engine::Ref<TetheredBubble> bubble;
        engine::Ref<engine::GameObject> target;
    };

    void AddMissionBubble(const MissionDefinition* mission, engine::GameObject* target);

    float tetherLength = 0.0f;
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::Camera> uiCamera;
    std::vector<QueuedEntry> queue;
    std::vector<BubbleEntry> bubbles;
    std::unordered_set<std::string> untangled;
    // Counts the clears; a content that arrives after a clear belongs to the
    // bubbles that clear removed and adds nothing.
    std::uint32_t clearCount = 0;
    // Read by content callbacks, so a late arrival after the field is gone adds nothing.
    std::shared_ptr<MissionBubbleField*> self = std::make_shared<MissionBubbleField*>(this);
};

}  // namespace game
