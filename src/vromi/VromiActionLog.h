#pragma once

#include <string>

#include "engine/Ref.h"
#include "vromi/VromiLogBase.h"

namespace engine {
class GameObject;
}

namespace game {

class IVromiActionHandler;

// Receives the fate of every dispatched UI action. The reports reach the log that
// woke last, while it lives; its handlers record nothing here (subclasses may).
// No recording subclass is built: one whose handlers are empty as well would
// behave exactly as this class does.
class VromiActionLog : public VromiLogBase {
public:
    static constexpr const char* kMenuPath = "Vromi Action/Action Log";
    // static reports made by the action dispatch
    static void NotifyHandled(const std::string& action, engine::GameObject* sender, const std::string& senderName,
                              IVromiActionHandler* handler);
    // Reports the first action handler component of `handlerObject` (null when it
    // has none). A null object throws NullReferenceException.
    static void NotifyHandledBy(const std::string& action, engine::GameObject* sender, const std::string& senderName,
                                engine::GameObject* handlerObject);
    static void NotifyUnhandled(const std::string& action, engine::GameObject* sender, const std::string& senderName);

    // The log that receives the reports; null when none woke or it was destroyed.
    [[nodiscard]] static VromiActionLog* get_Instance() { return instance.get(); }

    // messages
    void Awake() override;

    // report handlers
    virtual void LogHandled(const std::string& action, engine::GameObject* sender, const std::string& senderName,
                            IVromiActionHandler* handler);
    virtual void LogUnhandled(const std::string& action, engine::GameObject* sender, const std::string& senderName);
    virtual void Clear() {}

private:
    static const bool registered;
    static inline engine::Ref<VromiActionLog> instance;
};

}  // namespace game
