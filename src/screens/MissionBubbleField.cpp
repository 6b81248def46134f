/*
 * Places mission bubbles in the UI over their targets in the scene and keeps them tied there.
 * QueueMission stores a request, FlushQueue runs it, AddMissionBubble makes a hidden bubble and
 * LoadMissionContent supplies what it shows; the bubble joins the list once that content arrives.
 * From then on TrackTargets moves the anchors, Untangle swaps crossing bubbles and RefreshBubbles
 * updates their looks. StackMissionContents uses the same loader without bubbles or tethers.
 */
#include "screens/MissionBubbleField.h"

#include "actors/AnimalActor.h"
#include "app/AppRoot.h"
#include "content/AssetReference.h"
#include "core/TransformUtils.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionSession.h"
#include "presentation/OverviewCamera.h"
#include "screens/MissionBubbleContent.h"
#include "screens/TetheredBubble.h"

namespace game {

MissionBubbleField::MissionBubbleField(engine::Transform* parent, float tetherLength)
    : tetherLength(tetherLength), parent(parent) {
    // Looked up once, here; while uiCamera is missing, WorldToUi gives zero.
    if (AppRoot::get_Exists()) uiCamera = AppRoot::get_Instance()->get_ViewCamera();
}

void MissionBubbleField::QueueMission(const MissionDefinition* mission, engine::GameObject* target) {
    if (target == nullptr) return;
    engine::Ref<engine::GameObject> held = target;
    // The target is resolved again when the entry runs; one destroyed in between gets no bubble.
    queue.push_back({[this, mission, held] {
                         if (engine::GameObject* alive = held.get()) AddMissionBubble(mission, alive);
                     },
                     GetTargetPosition(*target)});
}

void MissionBubbleField::FlushQueue() {
    std::vector<QueuedEntry> running;
    // The queue is emptied before the entries run, so one that queues another mission does not
    // disturb this loop and waits for the next flush.
    running.swap(queue);
    for (const QueuedEntry& entry : running) entry.create();
}

void MissionBubbleField::Clear() {
    for (const BubbleEntry& entry : bubbles) {
        if (TetheredBubble* bubble = entry.bubble.get()) {
            bubble->get_transform()->SetParent(nullptr, true);
            engine::Object::Destroy(bubble->get_gameObject());
        }
    }
    bubbles.clear();
    // Marks loads under way as outdated: one started at count 2 finds 3 on arrival and destroys
    // its bubble and content. Entries still in the queue are kept.
    ++clearCount;
}

void MissionBubbleField::AddMissionBubble(const MissionDefinition* mission, engine::GameObject* target) {
    auto* prefab = engine::Resources::Load<engine::GameObject>(kBubblePrefabPath);
    auto* instance =
        prefab != nullptr ? dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab)) : nullptr;
    if (instance == nullptr) return;
    instance->SetActive(false);
    auto* bubble = instance->GetComponent<TetheredBubble>();
    if (bubble == nullptr) return;
    TransformUtils::SetParent(parent, instance->get_transform(), true);
    // Both positions are fixed now and used when the content arrives; TrackTargets then moves the
    // anchor to where the target has gone.
    const engine::Vector3 anchorPosition = GetTargetPosition(*target);
    const engine::Vector3 bodyPosition = GetBodyStartPosition(anchorPosition);
    const std::string missionId = mission != nullptr ? mission->get_Id() : std::string();
    engine::Ref<TetheredBubble> held = bubble;
    engine::Ref<engine::GameObject> heldTarget = target;
    std::weak_ptr<MissionBubbleField*> owner = self;
    const float length = tetherLength;
    const std::uint32_t clearsAtStart = clearCount;
    LoadMissionContent(
        mission,
        [=](MissionBubbleContent* content) {
            TetheredBubble* alive = held.get();
            const std::shared_ptr<MissionBubbleField*> field = owner.lock();
            if (alive == nullptr) return;
            // No content, no field, or a Clear since the start: the hidden bubble has no list
            // entry through which Clear could find it, so it is destroyed here.
            if (content == nullptr || !field || (*field)->clearCount != clearsAtStart) {
                engine::Object::Destroy(alive->get_gameObject());
                if (content != nullptr) engine::Object::Destroy(content->get_gameObject());
                return;
            }
            alive->get_gameObject()->SetActive(true);
            alive->Setup(content->get_gameObject(), length, anchorPosition, bodyPosition);
            (*field)->bubbles.push_back({missionId, held, heldTarget});
            alive->set_Radius(content->GetSize());
        },
        false);
}

engine::Vector3 MissionBubbleField::GetTargetPosition(const engine::GameObject& target) const {
    engine::Vector3 position = target.get_transform()->get_position();
    if (const auto* actor = target.GetComponent<AnimalActor>())
        if (const engine::SphereCollider* trigger = actor->get_TriggerCollider())
            position = trigger->get_transform()->get_position() + trigger->get_center();
    return WorldToUi(position);
}

engine::Vector3 MissionBubbleField::GetTargetPositionOrZero(const engine::GameObject* target) const {
    return target == nullptr ? engine::Vector3() : GetTargetPosition(*target);
}

// Goes from the world to the overview camera's screen, and from there into the UI camera's world.
// Zero is returned when either camera is missing.
engine::Vector3 MissionBubbleField::WorldToUi(const engine::Vector3& position) const {
    if (!OverviewCamera::get_Exists() || !uiCamera) return engine::Vector3();
    OverviewCamera* overview = OverviewCamera::get_Instance();
    const engine::Camera* camera = overview->get_Camera();
    if (camera == nullptr) return engine::Vector3();
    const engine::Transform* transform = overview->get_transform();
    engine::Vector3 point = position;
    const engine::Vector3 local = transform->InverseTransformPoint(point);
    // A point behind the camera would project mirrored: it is pushed onto the near plane.
    const float near = camera->get_nearClipPlane();
    // With a near plane of 0.3, a local point (2, 1, -5) becomes (2, 1, 0.3): x and y keep the
    // side it lies on.
    if (local.z < near) point = transform->TransformPoint(engine::Vector3(local.x, local.y, near));
    const engine::Vector3 screen = camera->WorldToScreenPoint(point);
    return uiCamera->ScreenToWorldPoint(screen);
}

engine::Vector3 MissionBubbleField::GetBodyStartPosition(const engine::Vector3& anchorPosition) const {
    // A random offset of at most 1 unit helps bubbles on one anchor to start apart. With a tether
    // of 100 the body starts about (70.7, 70.7) from the anchor, before that offset.
    const engine::Vector2 circle = engine::Random::get_insideUnitCircle();
    const engine::Vector3 jitter(circle.x, circle.y, 0.0f);
    return anchorPosition +
           engine::Quaternion::AngleAxis(45.0f, engine::Vector3(0.0f, 0.0f, 1.0f)) *
               engine::Vector3(tetherLength, 0.0f, 0.0f) +
           jitter;
}

void MissionBubbleField::TrackTargets() {
    for (const BubbleEntry& entry : bubbles) {
        const engine::GameObject* target = entry.target.get();
        TetheredBubble* bubble = entry.bubble.get();
        if (target == nullptr || bubble == nullptr) continue;
        engine::Vector3 position = GetTargetPosition(*target);
        // The projected z can change with the target's depth, so the bubble's own z is kept and
        // the anchor follows in x and y.
        position.z = bubble->get_transform()->get_position().z;
        bubble->MoveAnchor(position);
    }
}

// Swaps each mission at most once per call. If A crosses both B and C, A and B swap, and A against
// C waits for the next call.
void MissionBubbleField::Untangle() {
    untangled.clear();
    const std::size_t count = bubbles.size();
    // Written as i + 1 < count because count - 1 would wrap round for an empty list.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        if (untangled.count(bubbles[i].missionId) != 0) continue;
        TetheredBubble* first = bubbles[i].bubble.get();
        if (first == nullptr) continue;
        for (std::size_t j = i + 1; j < count; ++j) {
            if (untangled.count(bubbles[j].missionId) != 0) continue;
            TetheredBubble* second = bubbles[j].bubble.get();
            if (second == nullptr) continue;
            const std::array<engine::Vector3, 2> a = first->GetEndPoints();
            const std::array<engine::Vector3, 2>& b = second->GetEndPoints();
            if (!SegmentsIntersect(a[0], a[1], b[0], b[1])) continue;
            // Two crossing tethers are the diagonals of a four-sided figure; exchanging their
            // bodies makes them two opposite sides, which do not cross.
            first->SwapBodies(*second);
            untangled.insert(bubbles[i].missionId);
            untangled.insert(bubbles[j].missionId);
            break;
        }
    }
}

// Finds where the two lines meet as fractions, ua along a-b and ub along c-d; both must lie in 0
// to 1, so touching ends count. For (0,0)-(2,2) and (0,2)-(2,0) the denominator is -8 and both
// numerators are -4, giving 0.5 twice: they cross. z is ignored.
bool MissionBubbleField::SegmentsIntersect(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                                           const engine::Vector3& d) {
    const float denominator = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
    const float na = (a.y - c.y) * (d.x - c.x) - (a.x - c.x) * (d.y - c.y);
    const float nb = (b.x - a.x) * (a.y - c.y) - (b.y - a.y) * (a.x - c.x);
    // Parallel segments count as crossing only when both lie on one line; returning here also
    // avoids dividing by 0.
    if (denominator == 0.0f) return na == 0.0f && nb == 0.0f;
    const float ua = na / denominator;
    const float ub = nb / denominator;
    return ua >= 0.0f && ua <= 1.0f && ub >= 0.0f && ub <= 1.0f;
}

// Needed after the player's weapons change, because a content does not repeat its weapon check by
// itself.
void MissionBubbleField::RefreshBubbles() {
    for (const BubbleEntry& entry : bubbles) {
        TetheredBubble* bubble = entry.bubble.get();
        if (bubble == nullptr || !entry.target) continue;
        if (auto* content = bubble->get_gameObject()->GetComponentInChildren<MissionBubbleContent>(true))
            content->Refresh();
        bubble->RefreshColours();
    }
}

// A mission still queued or loading is not found, as its bubble is not listed yet.
bool MissionBubbleField::HasBubbleForMission(const std::string& missionId) const {
    for (const BubbleEntry& entry : bubbles) {
        const TetheredBubble* bubble = entry.bubble.get();
        if (bubble == nullptr) continue;
        const auto* content = bubble->get_gameObject()->GetComponentInChildren<MissionBubbleContent>(true);
        if (content != nullptr && content->get_Mission() != nullptr && content->get_Mission()->get_Id() == missionId)
            return true;
    }
    return false;
}

engine::Component* MissionBubbleField::GetContentAt(std::size_t index) const {
    const TetheredBubble* bubble = GetBubbleAt(index);
    return bubble != nullptr ? bubble->GetContentComponent() : nullptr;
}

// Indexes follow the order in which contents arrived, which can differ from the queue's; past the
// end the answer is null.
TetheredBubble* MissionBubbleField::GetBubbleAt(std::size_t index) const {
    return index < bubbles.size() ? bubbles[index].bubble.get() : nullptr;
}

// Gives the callback at most one answer: a content already set up, which the callback then has to
// place or destroy, or null for no reference, a failed load or a mission gone.
void MissionBubbleField::LoadMissionContent(const MissionDefinition* mission, const ContentCallback& callback,
                                            bool trackCurrent) {
    AssetReference* reference = mission != nullptr ? mission->GetContentRef() : nullptr;
    if (reference == nullptr) {
        if (callback) callback(nullptr);
        return;
    }
    // The reference is the mission's: it is used only while the mission lives.
    const engine::Ref<const MissionDefinition> owner(mission);
    // Settled once the callback has had its answer; a later instance is dropped.
    auto settled = std::make_shared<bool>(false);
    const auto answer = [callback, settled](MissionBubbleContent* content) {
        *settled = true;
        if (callback) callback(content);
    };
    const auto arrive = [owner, trackCurrent, settled, answer](engine::GameObject* object, const std::any&) {
        MissionBubbleContent* content = object != nullptr ? object->GetComponent<MissionBubbleContent>() : nullptr;
        if (object != nullptr && (content == nullptr || *settled || !owner)) {
            engine::Object::Destroy(object);
            content = nullptr;
        }
        if (*settled) return;
        // Setup comes before the answer because GetSize, which callbacks use, reads the visual
        // that Setup chooses.
        if (content != nullptr) content->Setup(owner.get(), trackCurrent);
        answer(content);
    };
    (void)reference->StartLoad([owner, settled, answer, arrive](bool ok) {
        if (*settled) return;
        if (ok && owner) (void)owner->GetContentRef()->LoadAsync(arrive, nullptr);
        // Nothing arrived while the load ran: the callback gets null.
        if (!*settled) answer(nullptr);
    });
}

// Lists the offered missions downwards from the parent's origin, in the order their contents
// arrive; a mission without content takes no space.
void MissionBubbleField::StackMissionContents(engine::Transform* parent) {
    if (parent == nullptr || !AppRoot::get_Exists()) return;
    const MissionSession* session = AppRoot::get_Instance()->get_MissionSession();
    if (session == nullptr) return;
    // Shared because callbacks may run after this method has returned.
    auto offset = std::make_shared<float>(0.0f);
    engine::Ref<engine::Transform> heldParent = parent;
    for (const MissionDefinition* mission : session->get_OfferedMissions()) {
        LoadMissionContent(
            mission,
            [offset, heldParent](MissionBubbleContent* content) {
                if (content == nullptr) return;
                engine::Transform* target = heldParent.get();
                if (target == nullptr) {
                    engine::Object::Destroy(content->get_gameObject());
                    return;
                }
                // The size is half the height, so it is added before and after placing. Sizes 45
                // and 30 put the first at -45 and the second at -120 (45 + 45 + 30), with their
                // edges meeting at -90.
                const float size = content->GetSize();
                *offset += size;
                content->get_transform()->SetParent(target, false);
                content->get_transform()->set_localPosition(engine::Vector3(0.0f, -*offset, 0.0f));
                *offset += size;
            },
            true);
    }
}

}  // namespace game
