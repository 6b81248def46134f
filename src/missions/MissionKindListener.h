#pragma once

#include <cstdint>

#include "core/TrackedMonoBehaviour.h"

namespace game {

// A component that learns the kind of each mission entered while it lives
// (the mission entry tells every live one); -1 until the first entry.
class MissionKindListener : public TrackedMonoBehaviour<MissionKindListener> {
public:
    void Awake() override { Register(); }
    void OnDestroy() override { Unregister(); }

    virtual void OnMissionKind(std::int32_t kind) { missionKind = kind; }
    [[nodiscard]] std::int32_t get_MissionKind() const { return missionKind; }

    // Tells every live listener; one destroyed meanwhile is skipped.
    static void NotifyAll(std::int32_t kind);

private:
    static const bool registered;
    std::int32_t missionKind = -1;
};

}  // namespace game
