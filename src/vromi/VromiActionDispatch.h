#pragma once

#include <any>
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class IVromiActionHandler;

// The bus of UI actions. SendAction offers an action, in this order, to the
// registered filters, the global handler's priority lists, the handler components
// of the sender and of each of its ancestors (level by level, stopping after the
// first level where a handler took it), and last the global handler. Every
// dispatch that gets past the filters ends in one report to the action log.
// Main thread only; handlers may send further actions (nested dispatch).
class VromiActionDispatch {
public:
    using Handler = std::function<bool(const std::string& action, engine::GameObject* sender, const std::any& data)>;

    // The sender name reported to the action log for a null or destroyed sender.
    static constexpr const char* kNoSenderName = "<no sender>";

    // dispatch
    // True for an empty action (nothing is asked) and for one a filter took;
    // otherwise whether a handler took the action.
    static bool SendAction(const std::string& action, engine::GameObject* sender, const std::any& data);

    // filters: asked first, in registration order; the same filter may stand in
    // the list more than once. A filter may add or remove filters while it runs:
    // one removed (or, for an engine object, destroyed) before its turn is not
    // asked, and one added waits for the next action. An owner removes its filter
    // before it frees it.
    static void AddFilter(IVromiActionHandler* filter);
    // Removes the first occurrence; whether one was removed.
    static bool RemoveFilter(IVromiActionHandler* filter);

    // A function asked in place of the global handler component while none is
    // registered (code that runs without a UI scene: services, tools). An empty
    // one removes it. It is reported to the action log like the global handler.
    static void set_GlobalHandler(Handler handler);

    // The sender's object name, or kNoSenderName.
    [[nodiscard]] static std::string GetSenderName(const engine::GameObject* sender);

    VromiActionDispatch() = delete;
};

}  // namespace game
