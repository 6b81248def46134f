/*
 * Holds a scene's content back until its data is loaded, and relays two named actions to receivers
 * under the root. Awake collects the receivers, then Start launches the coroutine that hides the
 * root, waits and shows it again. HandleAction maps an action name to a number, which Broadcast
 * hands to the receivers.
 */
#include "core/ContentBootstrap.h"

#include <map>

#include "content/ContentLoader.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"

namespace game {

const bool ContentBootstrapReceiver::registered = [] {
    engine::TypeRegistry::Register<ContentBootstrapReceiver, engine::MonoBehaviour>("ContentBootstrapReceiver");
    return true;
}();

const bool ContentBootstrap::registered = [] {
    engine::TypeRegistry::Register<ContentBootstrap, engine::MonoBehaviour>("ContentBootstrap")
        .Field("root", &ContentBootstrap::root);
    return true;
}();

// The receiver list is built only here, before StartRoutine deactivates the root; receivers added
// later are not in it.
void ContentBootstrap::Awake() {
    receivers.clear();
    if (engine::GameObject* content = root.get())
        for (ContentBootstrapReceiver* receiver : content->GetComponentsInChildren<ContentBootstrapReceiver>())
            receivers.emplace_back(receiver);
}

void ContentBootstrap::Start() {
    (void)StartCoroutine(StartRoutine());
}

engine::IEnumerator ContentBootstrap::StartRoutine() {
    if (engine::GameObject* content = root.get()) content->SetActive(false);
    ContentLoader::Initialize();
    while (!ContentLoader::get_IsInitialized()) co_yield nullptr;
    // A scene opened inside the running game finds the data loaded already.
    if (!GameDatabase::get_Instance().get_IsLoaded()) GameDatabase::get_Instance().Load();
    // The root is fetched again because frames may have passed during the wait and it may no
    // longer be there.
    if (engine::GameObject* content = root.get()) content->SetActive(true);
}

// Returns false for null or an unknown name, and true for a known one even if no receiver took the
// value.
bool ContentBootstrap::HandleAction(const std::string* action) {
    if (action == nullptr) return false;
    static const std::map<std::string, int> cases = {{kShowAction, 1}, {kHideAction, 3}};
    const auto found = cases.find(*action);
    if (found == cases.end()) return false;
    Broadcast(found->second);
    return true;
}

bool ContentBootstrap::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    return HandleAction(&action);
}

// Receivers that are gone or inactive are skipped, and the value is not kept for them.
void ContentBootstrap::Broadcast(int value) {
    for (const auto& receiver : receivers)
        if (ContentBootstrapReceiver* live = receiver.get(); live != nullptr && live->get_gameObject()->get_activeInHierarchy())
            live->SetValue(value);
}

}  // namespace game
