#pragma once

#include "core/TrackedMonoBehaviour.h"

namespace game {

class DebugOptionBool;

// An object a debug switch hides: its renderer switches off, and with
// deactivate-too its whole object. An object stays listed while deactivated
// (so switching off restores it) and leaves the list when destroyed.
class DebugHideableObject : public TrackedMonoBehaviour<DebugHideableObject> {
public:
    static constexpr const char* HideObjectsOption = "Hide marked objects";
    static constexpr const char* HideObjectsGroup = "Display";

    bool deactivateToo = false;

    [[nodiscard]] static DebugOptionBool& get_HideOption();
    static void OnHideSwitchChanged(bool hidden);

    void Awake() override;
    void OnDestroy() override { Unregister(); }

private:
    static const bool registered;
};

}  // namespace game
