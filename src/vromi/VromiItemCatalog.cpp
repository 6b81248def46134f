#include "vromi/VromiItemCatalog.h"

#include <algorithm>

#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "services/SceneObjectUtils.h"
#include "vromi/VromiButtonContainer.h"
#include "vromi/VromiRenderQueueApplier.h"
#include "vromi/VromiWidget.h"

namespace game {
namespace {

constexpr const char* kKindNames[] = {"GridCell", "FullRow"};

}  // namespace

// ---------------------------------------------------------------------------
// entries

void VromiItemCatalog::Item::ApplyPosition() {
    if (engine::GameObject* live = object.get())
        live->get_transform()->set_localPosition(engine::Vector3(position.x, position.y, 0.0f));
}

void VromiItemCatalog::Item::SetObject(engine::GameObject* value) {
    object = value;
    ApplyPosition();
}

void VromiItemCatalog::Item::SetPosition(float x, float y) {
    position = engine::Vector2(x, y);
    ApplyPosition();
}

void VromiItemCatalog::Item::SetCulled(int value) {
    if (value == culled) return;
    culled = value;
    engine::GameObject* live = object.get();
    if (value == 1) {
        const auto handlers = onCulled;
        for (const auto& [handle, handler] : handlers) handler(*this);
        if (live == nullptr) return;
        for (engine::Renderer* renderer : live->GetComponentsInChildren<engine::Renderer>(true)) {
            if (renderer == nullptr || !renderer->get_enabled()) continue;
            renderer->set_enabled(false);
            disabledRenderers.insert(renderer->GetInstanceID());
        }
    } else {
        const auto handlers = onShown;
        for (const auto& [handle, handler] : handlers) handler(*this);
        if (live != nullptr)
            for (engine::Renderer* renderer : live->GetComponentsInChildren<engine::Renderer>(true))
                if (renderer != nullptr && disabledRenderers.contains(renderer->GetInstanceID()))
                    renderer->set_enabled(true);
        disabledRenderers.clear();
    }
}

int VromiItemCatalog::Item::AddCulled(ItemEvent handler) {
    onCulled.emplace_back(nextHandle, std::move(handler));
    return nextHandle++;
}

void VromiItemCatalog::Item::RemoveCulled(int handle) {
    std::erase_if(onCulled, [handle](const auto& entry) { return entry.first == handle; });
}

int VromiItemCatalog::Item::AddShown(ItemEvent handler) {
    onShown.emplace_back(nextHandle, std::move(handler));
    return nextHandle++;
}

void VromiItemCatalog::Item::RemoveShown(int handle) {
    std::erase_if(onShown, [handle](const auto& entry) { return entry.first == handle; });
}

std::string VromiItemCatalog::Item::ToString() const {
    const std::string kindName = kind == GridCell || kind == FullRow ? kKindNames[kind] : std::to_string(kind);
    const engine::GameObject* live = object.get();
    return "Item(" + kindName + ", " + (live != nullptr ? live->get_name() : std::string("<no object>")) + ", " +
           std::to_string(count) + ")";
}

// ---------------------------------------------------------------------------
// the catalogue

VromiItemCatalog::Item& VromiItemCatalog::Add(engine::GameObject* object, int kind, std::any data, float x, float y) {
    if (fixedRenderQueue && object != nullptr && object->IsAlive()) object->AddComponent<VromiRenderQueueApplier>();
    auto item = std::make_unique<Item>();
    item->kind = kind;
    item->data = std::move(data);
    item->position = engine::Vector2(x, y);
    item->SetObject(object);
    items.push_back(std::move(item));
    return *items.back();
}

VromiItemCatalog::Item* VromiItemCatalog::Get(int index) {
    if (index < 0 || index >= Count()) return nullptr;
    return items[static_cast<std::size_t>(index)].get();
}

bool VromiItemCatalog::Remove(const Item* item) {
    const auto found = std::find_if(items.begin(), items.end(), [item](const auto& entry) { return entry.get() == item; });
    if (found == items.end()) return false;
    items.erase(found);
    return true;
}

void VromiItemCatalog::Clear(bool destroyObjects) {
    for (const auto& item : items) {
        if (destroyObjects) {
            if (engine::GameObject* live = item->get_Object()) SceneObjectUtils::SafeDestroy(live);
        } else {
            item->SetCulled(1);
        }
    }
    items.clear();
}

const void* VromiItemCatalog::DataIdentity(const std::any& data) {
    if (!data.has_value()) return nullptr;
    if (const auto* pointer = std::any_cast<std::shared_ptr<void>>(&data)) return pointer->get();
    if (const auto* pointer = std::any_cast<void*>(&data)) return *pointer;
    if (const auto* pointer = std::any_cast<const void*>(&data)) return *pointer;
    if (const auto* object = std::any_cast<engine::Object*>(&data)) return *object;
    if (const auto* object = std::any_cast<engine::GameObject*>(&data)) return *object;
    return &data;
}

int VromiItemCatalog::IndexOfData(const void* data) const {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (DataIdentity(items[i]->data) == data) return static_cast<int>(i);
    return -1;
}

int VromiItemCatalog::FindTouched(const InputEvent&, const std::vector<InputTarget>& hits) const {
    for (const InputTarget& hit : hits) {
        engine::GameObject* touched = hit.gameObject.get();
        if (touched == nullptr) continue;
        const auto* widget = touched->GetComponent<VromiWidget>();
        if (widget == nullptr || !widget->get_Active() || !widget->get_Touchable()) continue;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const engine::GameObject* entry = items[i]->get_Object();
            if (entry == nullptr) continue;
            if (touched == entry || touched->get_transform()->IsChildOf(entry->get_transform()))
                return static_cast<int>(i);
        }
    }
    return -1;
}

void VromiItemCatalog::SetSelected(const Item* selected) {
    for (const auto& item : items) {
        engine::GameObject* live = item->get_Object();
        if (live == nullptr) continue;
        for (VromiButtonContainer* container : live->GetComponentsInChildren<VromiButtonContainer>(false))
            container->set_Selected(item.get() == selected);
    }
}

}  // namespace game
