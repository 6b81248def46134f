#pragma once

#include <cstdint>
#include <vector>

#include "core/TrackedMonoBehaviour.h"

namespace game {

// Hides its object during missions of the kinds it lists and shows it again
// when the mission ends. Listed from its Awake until it is destroyed, so a
// hider whose object it switched off still takes part in RestoreAll.
class MissionKindHider : public TrackedMonoBehaviour<MissionKindHider> {
public:
    // every live hider, in list order
    static void HideAllForKind(std::int32_t kind);
    static void RestoreAll();

    // Hides an active object whose kind is listed.
    void HideForKind(std::int32_t kind);
    // Shows the object again only when this hider hid it and it is still off.
    void Restore();
    [[nodiscard]] bool HasKind(std::int32_t kind) const;

    [[nodiscard]] bool get_HiddenByMe() const { return hiddenByMe; }
    void set_MissionKinds(std::vector<std::int32_t> kinds) { missionKinds = std::move(kinds); }

    void Awake() override { Register(); }
    void OnDestroy() override { Unregister(); }

private:
    static const bool registered;
    std::vector<std::int32_t> missionKinds;
    bool hiddenByMe = false;
};

}  // namespace game
