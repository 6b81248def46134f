#include "content/ContentLoader.h"

#include "engine/Resources.h"

namespace game {

namespace {
bool initialized = false;
}  // namespace

void ContentLoader::Initialize(const std::function<void()>& completed) {
    initialized = true;
    if (completed) completed();
}

bool ContentLoader::get_IsInitialized() { return initialized; }

int ContentLoader::get_LoadingMode() { return kBuiltInResources; }

void ContentLoader::Reset() { initialized = false; }

bool ContentLoader::IsEntryReady(std::string_view) { return get_LoadingMode() == kBuiltInResources; }

engine::Object* ContentLoader::Load(std::string_view path, const engine::TypeInfo* type, int) {
    engine::Object* object = engine::Resources::Load(path);
    if (object == nullptr || type == nullptr) return object;
    const engine::TypeInfo* actual = engine::TypeRegistry::Find(typeid(*object));
    return actual != nullptr && actual->IsSubclassOf(*type) ? object : nullptr;
}

}  // namespace game
