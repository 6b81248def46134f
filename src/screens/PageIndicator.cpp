/*
 * Lays out a centred row of page dots and lights the one for the current page. ShowPage hands page
 * and count to Setup, which rebuilds the dots only if the count changed and then moves the light.
 * Each dot receives a bool as its item and switches its on and off objects by it.
 */
#include "screens/PageIndicator.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

// Accessor lambdas are used because both objects live in the element's data member.
const bool PageDotElement::registered = [] {
    engine::TypeRegistry::Register<PageDotElement, VromiElementBase>("PageDotElement")
        .Field("onObject", +[](PageDotElement& dot) -> engine::Ref<engine::GameObject>& { return dot.data.onObject; })
        .Field("offObject", +[](PageDotElement& dot) -> engine::Ref<engine::GameObject>& { return dot.data.offObject; });
    return true;
}();

const bool PageIndicator::registered = [] {
    engine::TypeRegistry::Register<PageIndicator, engine::MonoBehaviour>("PageIndicator")
        .Field("dotPrefab", &PageIndicator::dotPrefab)
        .Field("spacing", &PageIndicator::spacing)
        .Field("selectedIndex", &PageIndicator::selectedIndex);
    return true;
}();

const bool PageDotsIndicator::registered = [] {
    engine::TypeRegistry::Register<PageDotsIndicator, ScrollListIndicator>("PageDotsIndicator")
        .Field("dots", &PageDotsIndicator::dots);
    return true;
}();

void PageDotsIndicator::ShowPage(int page, int count) {
    if (PageIndicator* row = dots.get()) row->Setup(page, count);
}

void PageDotItem::ApplyItem(const std::any& item) {
    // The pointer form of any_cast gives null for an empty or non-bool item, which leaves the dot
    // as it is.
    const bool* value = std::any_cast<bool>(&item);
    if (value == nullptr) return;
    if (engine::GameObject* on = onObject.get()) on->SetActive(*value);
    if (engine::GameObject* off = offObject.get()) off->SetActive(!*value);
}

void PageIndicator::Setup(int selected, int count) {
    // The count comes first, since selecting needs the dots to exist.
    SetPageCount(count);
    if (count > 0) SetCurrentPage(selected);
}

void PageIndicator::SetPageCount(int count) {
    if (count < 0) count = 0;
    if (!dots.empty() && get_PageCount() == count) return;
    if (!dots.empty()) {
        for (const engine::Ref<PageDotElement>& dot : dots) {
            PageDotElement* element = dot.get();
            if (element == nullptr) continue;
            engine::GameObject* object = element->get_gameObject();
            object->get_transform()->SetParent(nullptr, false);
            engine::Object::DestroyImmediate(object);
        }
        // Without this reset, choosing the same page again would return early in SetCurrentPage
        // and leave the new dots unlit.
        selectedIndex = -1;
    }
    dots.clear();
    if (count == 0) return;
    dots.resize(static_cast<std::size_t>(count));
    // Centres the row on x = 0: four dots spaced 20 apart start at -30 and follow at -10, 10 and
    // 30.
    float x = static_cast<float>(count - 1) * spacing * -0.5f;
    engine::GameObject* prefab = dotPrefab.get();
    for (int i = 0; i < count && prefab != nullptr; ++i, x += spacing) {
        auto* clone = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
        if (clone == nullptr) break;
        clone->get_transform()->SetParent(get_transform(), false);
        clone->get_transform()->set_localPosition(engine::Vector3(x, 0.0f, 0.0f));
        PageDotElement* element = clone->GetComponent<PageDotElement>();
        dots[static_cast<std::size_t>(i)] = element;
        if (element != nullptr) element->SetItem(std::any(false));
    }
}

void PageIndicator::SetDot(int index, bool value) {
    // Lets SetCurrentPage pass the initial -1 without a check of its own.
    if (index < 0 || index >= get_PageCount()) return;
    if (PageDotElement* dot = dots[static_cast<std::size_t>(index)].get()) dot->SetItem(std::any(value));
}

void PageIndicator::SetCurrentPage(int index) {
    if (index == selectedIndex) return;
    SetDot(selectedIndex, false);
    selectedIndex = index;
    SetDot(index, true);
}

}  // namespace game
