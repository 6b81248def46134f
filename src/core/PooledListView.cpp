#include "core/PooledListView.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool PooledListView::registered = [] {
    engine::TypeRegistry::Register<PooledListView, engine::MonoBehaviour>("PooledListView")
        .Field("itemTemplate", &PooledListView::itemTemplate);
    return true;
}();

void PooledListView::set_Count(int value) {
    value = value < 0 ? 0 : value;
    if (value == count) return;
    count = value;
    for (const auto& item : items)
        if (item.get() != nullptr) engine::Object::Destroy(item.get());
    items.clear();
    const engine::GameObject* prototype = itemTemplate.get();
    if (prototype == nullptr) return;
    for (int i = 0; i < count; ++i) {
        auto* item = engine::Object::Instantiate(prototype);
        item->get_transform()->SetParent(get_transform(), false);
        item->SetActive(true);
        items.emplace_back(item);
    }
}

void PooledListView::SetItems(const std::vector<std::string>& styles) {
    for (std::size_t i = 0; i < items.size() && i < styles.size(); ++i) {
        engine::GameObject* item = items[i].get();
        if (item == nullptr) continue;
        engine::Transform* transform = item->get_transform();
        for (int c = 0; c < transform->get_childCount(); ++c) {
            engine::GameObject* child = transform->GetChild(c)->get_gameObject();
            const bool wanted = child->get_name() == styles[i];
            if (child->get_activeSelf() != wanted) child->SetActive(wanted);
        }
    }
}

engine::GameObject* PooledListView::FindItemChild(engine::GameObject* item, const std::string& name) {
    if (item == nullptr) return nullptr;
    engine::Transform* child = item->get_transform()->Find(name);
    return child != nullptr ? child->get_gameObject() : nullptr;
}

}  // namespace game
