/*
 * Spawns a prefab while a UI state is entered and, when the callback component on its object
 * fires, calls a method of a target by name through the type registry. Enter and Exit keep the
 * entered flag and the spawned content in step. States share exclusiveState, which lets one of
 * them silence the callbacks of the others.
 */
#include "screens/ContentSpawnState.h"

#include "core/CallbackComponent.h"
#include "debug/DebugMenu.h"
#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "screens/PopupStack.h"
#include "screens/menus/MissionFailScreen.h"
#include "screens/menus/MissionResultsScreen.h"

namespace game {

const bool ContentSpawnState::registered = [] {
    engine::TypeRegistry::Register<ContentSpawnState, VromiStateBase>("ContentSpawnState")
        .Field("exclusive", &ContentSpawnState::exclusive)
        .Field("contentPrefab", &ContentSpawnState::contentPrefab)
        .Field("target", &ContentSpawnState::target)
        .Field("methodName", &ContentSpawnState::methodName);
    return true;
}();

void ContentSpawnState::Awake() {
    if (CallbackComponent* component = get_gameObject()->GetComponent<CallbackComponent>()) {
        callbacks = component;
        callbackId = component->add_Callback([this] { OnCallback(); });
    }
}

void ContentSpawnState::OnDestroy() {
    // The callback captured a bare this, so it must be removed before the state goes away. The
    // component is read through its Ref because it may be gone first.
    if (CallbackComponent* component = callbacks.get()) component->remove_Callback(callbackId);
    if (exclusiveState == this) exclusiveState = nullptr;
    if (invokingState == this) invokingState = nullptr;
}

void ContentSpawnState::Load(LoadedCallback onLoaded) {
    engine::GameObject* content = Enter();
    // Called before Load returns, with null when no prefab is set.
    if (onLoaded) onLoaded(content);
}

engine::GameObject* ContentSpawnState::Enter() {
    entered = true;
    if (exclusive) exclusiveState = this;
    if (contentPrefab == nullptr) return nullptr;
    spawned = Adopt(engine::Object::Instantiate<engine::GameObject>(contentPrefab.get()));
    return spawned.get();
}

void ContentSpawnState::Exit() {
    entered = false;
    // Cleared only by its holder: if A and then B enter as exclusive, A's exit leaves B in place.
    if (exclusiveState == this) exclusiveState = nullptr;
    if (spawned != nullptr) engine::Object::DestroyImmediate(spawned.get());
    spawned = nullptr;
}

void ContentSpawnState::OnCallback() {
    if (MissionFailScreen::get_Exists() || MissionResultsScreen::get_Exists()) return;
    if (PopupStack::get_Exists() && PopupStack::get_Instance().get_IsShowing()) return;
    if (DebugMenu::get_IsOpen()) return;
    engine::Object* object = target.get();
    if (object == nullptr || !entered) return;
    if (exclusiveState != nullptr && exclusiveState != this) return;
    // typeid on the dereferenced pointer gives the target's actual class, so methods registered
    // for that class are found. It needs the null test above.
    const engine::TypeInfo* type = engine::TypeRegistry::Find(typeid(*object));
    const engine::MethodInfo* method = type != nullptr ? type->FindMethod(methodName) : nullptr;
    if (method == nullptr) {
        // The callback can fire again and again, so each state logs this error once.
        if (!missingMethodLogged) {
            missingMethodLogged = true;
            engine::Debug::LogError("ContentSpawnState '" + get_gameObject()->get_name() + "': its target " +
                                    object->ToString() + " has no method '" + methodName +
                                    "'; nothing is called. Name a method of the target.");
        }
        return;
    }
    // Cleared again even when the call throws.
    struct Invoking {
        explicit Invoking(ContentSpawnState* state) { invokingState = state; }
        ~Invoking() { invokingState = nullptr; }
    } invoking(this);
    // The cast to void* yields the start of the complete object, which matches the type found by
    // typeid; a base pointer may be offset under multiple inheritance.
    method->Invoke(dynamic_cast<void*>(object), *type, nullptr);
}

}  // namespace game
