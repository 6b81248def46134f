/*
 * Keeps two lists for one event: targets, which is used up from the front, and allTargets, which
 * the Find methods search so that their answers do not depend on how far dispatch has come. Child
 * records are owned by the record that spawned them.
 */
#include "core/InputTrackingRecord.h"

#include "engine/Exceptions.h"
#include "engine/Transform.h"

namespace game {

// allTargets copies the member, not the moved-from parameter, so targets must stay declared before
// it.
InputTrackingRecord::InputTrackingRecord(const InputEvent& event_, std::vector<InputTarget> targets_)
    : event(event_), targets(std::move(targets_)), allTargets(targets) {}

InputTarget& InputTrackingRecord::CurrentTarget() {
    if (targets.empty()) throw engine::Exception("the input tracking record has no pending target");
    return targets.front();
}

std::optional<InputTarget> InputTrackingRecord::PopTarget() {
    if (targets.empty()) return std::nullopt;
    InputTarget first = std::move(targets.front());
    targets.erase(targets.begin());
    return first;
}

// With duplicates the first entry in list order wins.
const InputTarget* InputTrackingRecord::FindTarget(const engine::GameObject* object) const {
    for (const InputTarget& target : allTargets)
        if (target.gameObject.get() == object) return &target;
    return nullptr;
}

std::vector<InputTarget> InputTrackingRecord::FindTargetsUnder(const engine::GameObject* object) const {
    std::vector<InputTarget> found;
    if (object == nullptr) return found;
    for (const InputTarget& target : allTargets) {
        const engine::GameObject* candidate = target.gameObject.get();
        if (candidate != nullptr && candidate->get_transform()->IsChildOf(object->get_transform()))
            found.push_back(target);
    }
    return found;
}

InputTrackingRecord& InputTrackingRecord::SpawnChild(int kind, std::vector<InputTarget> targets_,
                                                     std::vector<InputTarget> allTargets_,
                                                     engine::GameObject* sender_) {
    InputEvent childEvent(kind, event.get_Id(), event.get_Position().x, event.get_Position().y);
    auto child = std::make_unique<InputTrackingRecord>(childEvent, std::move(targets_));
    // Replaces the copy the constructor made of the child's own targets, so the child can search a
    // different set than it visits.
    child->set_AllTargets(std::move(allTargets_));
    child->set_Sender(sender_);
    children.push_back(std::move(child));
    // The reference survives later spawns, as the vector moves only the owning pointers.
    return *children.back();
}

}  // namespace game
