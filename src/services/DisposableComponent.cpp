/*
 * Turns a Dispose call into a single clean-up on the main thread. Dispose hands OnDispose to
 * MainThreadDispatcher, and the base OnDispose destroys the game object through SceneObjectUtils.
 * The component type is also registered by name during static initialisation.
 */
#include "services/DisposableComponent.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/TypeRegistry.h"
#include "services/DeviceInfo.h"
#include "services/MainThreadDispatcher.h"
#include "services/SceneObjectUtils.h"

namespace game {

namespace {
const bool registered = [] {
    engine::TypeRegistry::Register<DisposableComponent, engine::MonoBehaviour>("DisposableComponent");
    return true;
}();
}  // namespace

void DisposableComponent::Dispose(bool disposing) {
    if (disposed) return;
    // A handle, not the pointer: the component may be destroyed before queued work runs.
    MainThreadDispatcher::Run([self = engine::Ref<DisposableComponent>(this), disposing] {
        if (DisposableComponent* component = self.get()) component->OnDispose(disposing);
    });
    // Marks the clean-up as handed over, not as finished: get_Disposed can be true before
    // OnDispose has run.
    disposed = true;
}

void DisposableComponent::OnDispose(bool disposing) {
    if (!disposing || DeviceInfo::get_IsQuitting()) return;
    if (engine::GameObject* object = get_gameObject(); object != nullptr && object->IsAlive())
        SceneObjectUtils::SafeDestroy(object);
}

}  // namespace game
