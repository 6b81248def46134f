#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

// The scene's last resort for UI actions (one live instance serves: the first to
// wake). Besides its own OnHandleAction it asks four lists of handler objects:
// the priority lists before the dispatch walks the sender's hierarchy, the
// fallback lists after its own handling declined.
class VromiGlobalHandler : public engine::MonoBehaviour, public IVromiActionHandler {
public:
    static constexpr const char* kMenuPath = "Vromi Action/Global Handler";
    // settings (absent entries, names that match no active object and objects
    // without handler components are skipped)
    std::vector<engine::Ref<engine::GameObject>> fallbackHandlers;
    std::vector<std::string> fallbackHandlerNames;
    // The object whose handler last took an action through this handler; the
    // dispatch reports it to the action log.
    engine::Ref<engine::GameObject> lastHandler;
    std::vector<engine::Ref<engine::GameObject>> priorityHandlers;
    std::vector<std::string> priorityHandlerNames;

    // the instance
    // Null until one woke, and while the registered one is destroyed.
    [[nodiscard]] static VromiGlobalHandler* get_Instance() { return instance.get(); }
    // Takes `handler` only when no live instance is registered.
    static void RegisterInstance(VromiGlobalHandler* handler);

    // handling
    // OnHandleAction (lastHandler = own object when it takes the action), else the fallback lists.
    // An override must set lastHandler to the object that took the action before returning true.
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    bool HandlePriority(const std::string& action, engine::GameObject* sender, const std::any& data);
    bool HandleFallback(const std::string& action, engine::GameObject* sender, const std::any& data);
    // The action offered to this handler alone (no filters, no hierarchy), reported to
    // the action log. The one-argument form sends from the handler's own object.
    bool SendDirect(const std::string& action);
    bool SendDirect(const std::string& action, engine::GameObject* sender, const std::any& data);

    // messages
    void Awake() override;

protected:
    // The subclass's own handling: true only for actions it took.
    virtual bool OnHandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) = 0;

private:
    static const bool registered;

    // Every handler component of each object, in order; the first that takes the
    // action ends the search (later components of that object are not asked).
    bool HandleByObjects(const std::vector<engine::Ref<engine::GameObject>>& objects, const std::string& action,
                         engine::GameObject* sender, const std::any& data);
    // The first handler component of each active object of that name.
    bool HandleByNames(const std::vector<std::string>& names, const std::string& action, engine::GameObject* sender,
                       const std::any& data);

    static inline engine::Ref<VromiGlobalHandler> instance;
};

// A global handler that takes actions only through its four handler lists.
class VromiSimpleGlobalHandler : public VromiGlobalHandler {
public:
    static constexpr const char* kMenuPath = "Vromi Action/Global Handler - Simple";
protected:
    bool OnHandleAction(const std::string&, engine::GameObject*, const std::any&) override { return false; }

private:
    static const bool registered;
};

}  // namespace game
