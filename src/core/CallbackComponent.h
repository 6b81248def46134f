#pragma once

#include <functional>
#include <vector>

#include "debug/DebugOptionBool.h"
#include "engine/MonoBehaviour.h"

namespace game {

// A debug aid: calls its callbacks from the GUI pass while its always flag or
// the class-wide option is on.
class CallbackComponent : public engine::MonoBehaviour {
public:
    void add_Callback(std::function<void()> callback) { callbacks.push_back(std::move(callback)); }
    void set_Always(bool value) { always = value; }
    [[nodiscard]] static DebugOptionBool& get_Option();
    // What the GUI pass runs: every callback, when the component is active.
    void OnGUI() override;

private:
    static const bool registered;
    std::vector<std::function<void()>> callbacks;
    bool always = false;
};

}  // namespace game
