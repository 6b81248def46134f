#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/InputEvent.h"
#include "core/InputTarget.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace game {

// One event on its way through the walkers: the pending targets (the first is
// the current one), every target it started with, the objects that handled it
// and the child records spawned while it was dispatched. Lives for one dispatch.
class InputTrackingRecord {
public:
    InputTrackingRecord(const InputEvent& event_, std::vector<InputTarget> targets_);

    // the event
    [[nodiscard]] InputEvent& get_Event() { return event; }
    [[nodiscard]] const InputEvent& get_Event() const { return event; }

    // targets
    [[nodiscard]] std::vector<InputTarget>& get_Targets() { return targets; }
    [[nodiscard]] const std::vector<InputTarget>& get_Targets() const { return targets; }
    // The first pending target; engine::Exception when none is left.
    [[nodiscard]] InputTarget& CurrentTarget();
    // Removes and returns the first pending target; empty when none.
    std::optional<InputTarget> PopTarget();
    // Every target the record started with; popping does not change it.
    [[nodiscard]] const std::vector<InputTarget>& get_AllTargets() const { return allTargets; }
    void set_AllTargets(std::vector<InputTarget> value) { allTargets = std::move(value); }
    // The entry of the starting targets whose object is `object`, or nullptr.
    [[nodiscard]] const InputTarget* FindTarget(const engine::GameObject* object) const;
    // The starting targets whose object is `object` or lies under it.
    [[nodiscard]] std::vector<InputTarget> FindTargetsUnder(const engine::GameObject* object) const;

    // handling
    [[nodiscard]] std::vector<engine::Ref<engine::GameObject>>& get_HandledBy() { return handledBy; }
    [[nodiscard]] const std::vector<engine::Ref<engine::GameObject>>& get_HandledBy() const { return handledBy; }
    // On a child record: the object of the walker that spawned it; the router's
    // filter chain stops climbing there. Null otherwise.
    [[nodiscard]] engine::GameObject* get_Sender() const { return sender.get(); }
    void set_Sender(engine::GameObject* value) { sender = value; }
    // True when the crawler chose the targets itself (focus or release).
    [[nodiscard]] bool get_Direct() const { return direct; }
    void set_Direct(bool value) { direct = value; }

    // children: dispatched after this record, breadth first
    // A record for an event of `kind` at this event's position and id.
    InputTrackingRecord& SpawnChild(int kind, std::vector<InputTarget> targets, std::vector<InputTarget> allTargets,
                                    engine::GameObject* sender);
    [[nodiscard]] std::vector<std::unique_ptr<InputTrackingRecord>>& get_Children() { return children; }

private:
    InputEvent event;
    std::vector<InputTarget> targets;
    std::vector<InputTarget> allTargets;
    std::vector<engine::Ref<engine::GameObject>> handledBy;
    engine::Ref<engine::GameObject> sender;
    bool direct = false;
    std::vector<std::unique_ptr<InputTrackingRecord>> children;
};

}  // namespace game
