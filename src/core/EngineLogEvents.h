#pragma once

#include <exception>
#include <functional>
#include <string>

#include "engine/LogType.h"
#include "engine/MonoBehaviour.h"

namespace game {

// Fans the engine's log messages out to any number of listeners. Registers
// once as the engine's main-thread log callback, so listeners run on the main
// thread. A listener's failure never stops the others: the last one is kept
// for inspection and, when no such marker exists, a game object of its own
// ("EngineLogEvents (listener error)") marks it for one frame.
//
// A message that a listener logs while the listeners run is not handed to
// them again, so a listener that logs cannot recurse without end.
class EngineLogEvents : public engine::MonoBehaviour {
public:
    using Listener =
        std::function<void(const std::string& condition, const std::string& stackTrace, engine::LogType type)>;
    static constexpr const char* kInstanceName = "EngineLogEvents (listener error)";

    // listeners: adding registers with the engine first when needed
    static int AddLogReceived(Listener listener);
    static void RemoveLogReceived(int id);
    [[nodiscard]] static int get_ListenerCount();

    // registration
    static void EnsureRegistered();
    [[nodiscard]] static bool get_IsRegistered();
    // The engine callback.
    static void HandleEngineLog(const std::string& condition, const std::string& stackTrace, engine::LogType type);

    // inspection
    [[nodiscard]] static std::exception_ptr get_LastListenerError();
    // The marker object's component, or null.
    [[nodiscard]] static EngineLogEvents* get_Instance();

    // Unregisters, drops the listeners, the error and the marker (tests).
    static void Reset();

    // The marker removes itself after one frame.
    void Update() override;
    void OnDestroy() override;

private:
    static const bool registered;
};

}  // namespace game
