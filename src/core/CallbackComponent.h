#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "core/TrackedMonoBehaviour.h"
#include "debug/DebugOptionBool.h"

namespace game {

// A debug aid: turns the engine's GUI pass on its object into a call of its
// callbacks. Its enabled state follows one class-wide debug switch (taken at
// awake, and by every live instance when the switch changes) unless
// keep-enabled is set, which only shields it from later changes.
class CallbackComponent : public TrackedMonoBehaviour<CallbackComponent> {
public:
    using CallbackId = std::uint32_t;

    // callbacks, called in the order they were added
    // The id removes the callback again.
    CallbackId add_Callback(std::function<void()> callback);
    void remove_Callback(CallbackId id);
    [[nodiscard]] int get_CallbackCount() const { return static_cast<int>(callbacks.size()); }

    [[nodiscard]] bool get_KeepEnabled() const { return keepEnabled; }
    void set_KeepEnabled(bool value) { keepEnabled = value; }

    // The class-wide switch, off at start.
    [[nodiscard]] static DebugOptionBool& get_Option();
    static constexpr const char* kOptionName = "Debug: component callbacks";

    // messages
    void Awake() override;
    void OnDestroy() override;
    // The event: calls every callback.
    void OnGUI() override;

private:
    static void OnSwitchChanged(bool value);
    static const bool registered;

    std::vector<std::pair<CallbackId, std::function<void()>>> callbacks;
    CallbackId nextId = 1;
    bool keepEnabled = false;
};

}  // namespace game
