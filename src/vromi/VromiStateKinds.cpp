/*
 * Makes and destroys the content of the simple state kinds: none, a referenced prefab, or a prefab
 * found by resource path. The latter two pass their source through Spawn and then Adopt, which
 * parents the copy and gathers its processes. Each Load calls back before it returns, with null
 * when there is no content.
 */
#include "vromi/VromiStateKinds.h"

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/TypeRegistry.h"

namespace game {

namespace {
// Copies the original and returns the copy only if it is a game object. A copy of another kind is
// destroyed at once, since no caller would get a pointer to it.
engine::GameObject* Spawn(const engine::Object* original) {
    if (original == nullptr) return nullptr;
    engine::Object* copy = engine::Object::Instantiate(original);
    auto* object = dynamic_cast<engine::GameObject*>(copy);
    if (object == nullptr && copy != nullptr) {
        engine::Debug::LogError("A state's content '" + original->get_name() + "' is not a game object; it is skipped.");
        engine::Object::DestroyImmediate(copy);
    }
    return object;
}
}  // namespace

const bool VromiStateEmpty::registered = [] {
    engine::TypeRegistry::Register<VromiStateEmpty, VromiStateBase>("VromiStateEmpty");
    return true;
}();

const bool VromiStatePrefab::registered = [] {
    engine::TypeRegistry::Register<VromiStatePrefab, VromiStateBase>("VromiStatePrefab")
        .Field("prefab", &VromiStatePrefab::prefab);
    return true;
}();

const bool VromiStateResource::registered = [] {
    engine::TypeRegistry::Register<VromiStateResource, VromiStateBase>("VromiStateResource")
        .Field("resourcePath", &VromiStateResource::resourcePath);
    return true;
}();

void VromiStateEmpty::Load(LoadedCallback onLoaded) {
    if (onLoaded) onLoaded(nullptr);
}

void VromiStatePrefab::Load(LoadedCallback onLoaded) {
    instance = Adopt(Spawn(prefab.get()));
    if (onLoaded) onLoaded(instance.get());
}

void VromiStatePrefab::Unload() {
    if (engine::GameObject* live = instance.get()) engine::Object::DestroyImmediate(live);
    // The groups were gathered from the instance by Adopt, so they are emptied along with it.
    sequencer.Clear();
}

void VromiStateResource::Load(LoadedCallback onLoaded) {
    engine::GameObject* spawned = nullptr;
    // An empty path skips the lookup and gives a state without content.
    if (!resourcePath.empty()) spawned = Spawn(engine::Resources::Load(resourcePath));
    instance = Adopt(spawned);
    if (onLoaded) onLoaded(instance.get());
}

void VromiStateResource::Unload() {
    if (engine::GameObject* live = instance.get()) engine::Object::DestroyImmediate(live);
    instance = nullptr;
    sequencer.Clear();
}

}  // namespace game
