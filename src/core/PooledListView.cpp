/*
 * Lays out a horizontal row of items inside a frame, reusing clones from the shared object pool,
 * and switches each item's look by key. Count changes, SetItems, GetItems and Start all lead to
 * Rebuild, which does its work only when the number of held items differs from count. Item 0 is
 * the scene's own template and the rest are clones of it, so the template is moved and resized
 * along with them.
 */
#include "core/PooledListView.h"

#include <algorithm>

#include "core/AsciiCase.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "services/ObjectPool.h"
#include "vromi/VromiWidget.h"

namespace game {

const bool PooledListItem::registered = [] {
    engine::TypeRegistry::Register<PooledListItem, engine::MonoBehaviour>("PooledListItem")
        .Field("widgets", &PooledListItem::widgets)
        .Field("keys", &PooledListItem::keys);
    return true;
}();

const bool PooledListView::registered = [] {
    // The member behind the "template" field is called itemTemplate because template is a C++
    // keyword.
    engine::TypeRegistry::Register<PooledListView, engine::MonoBehaviour>("PooledListView")
        .Field("fitToFrame", &PooledListView::fitToFrame)
        .Field("count", &PooledListView::count)
        .Field("template", &PooledListView::itemTemplate)
        .Field("alignment", &PooledListView::alignment)
        .Field("frame", &PooledListView::frame)
        .Field("overlapPercent", &PooledListView::overlapPercent);
    return true;
}();

// --- item ---------------------------------------------------------------------

void PooledListItem::SetData(const std::string& key) {
    if (key.empty()) return;
    // Keys and widgets pair up by index, and entries without a partner are ignored. A key that
    // matches none hides every paired widget.
    for (std::size_t i = 0; i < keys.size() && i < widgets.size(); ++i)
        if (VromiWidget* widget = widgets[i].get()) {
            const bool wanted = EqualsIgnoringCase(keys[i], key);
            // SetActive is called only on a real change, so setting the same key again leaves the
            // objects alone.
            if (widget->get_gameObject()->get_activeSelf() != wanted) widget->get_gameObject()->SetActive(wanted);
        }
}

engine::GameObject* PooledListItem::FindWidgetObject(const std::string& key) const {
    if (key.empty()) return nullptr;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!EqualsIgnoringCase(keys[i], key)) continue;
        // The first matching key decides: if its widget is missing the result is null, even when a
        // later key matches too.
        const VromiWidget* widget = i < widgets.size() ? widgets[i].get() : nullptr;
        return widget != nullptr ? widget->get_gameObject() : nullptr;
    }
    return nullptr;
}

void PooledListItem::SetSize(const engine::Vector2& size) {
    for (const auto& widget : widgets)
        if (VromiWidget* live = widget.get()) live->set_Size(size);
}

engine::Vector2 PooledListItem::GetSize() const {
    for (const auto& widget : widgets)
        if (const VromiWidget* live = widget.get()) return live->get_Size();
    return engine::Vector2(0.0f, 0.0f);
}

// --- row ----------------------------------------------------------------------

void PooledListView::set_Count(int value) {
    if (value == count) return;
    count = value;
    // Before Start a new count is only stored; Start then builds the row with it.
    if (started) Rebuild();
}

void PooledListView::SetItems(const std::vector<std::string>& data) {
    Rebuild();
    // Surplus data is ignored, and items beyond the data keep the look they had.
    for (std::size_t i = 0; i < items.size() && i < data.size(); ++i)
        if (PooledListItem* item = items[i].get()) item->SetData(data[i]);
}

const std::vector<engine::Ref<PooledListItem>>& PooledListView::GetItems() {
    Rebuild();
    return items;
}

void PooledListView::Start() {
    Rebuild();
    started = true;
}

float PooledListView::GetTotalWidth() const {
    if (fitToFrame) return frame.get() != nullptr ? frame->get_Size().x : 0.0f;
    return static_cast<float>(count) * GetItemWidth();
}

float PooledListView::GetItemWidth() const {
    const float templateWidth = itemTemplate.get() != nullptr ? itemTemplate->GetSize().x : 0.0f;
    if (!fitToFrame) return templateWidth;
    if (count <= 0) return 0.0f;
    const float n = static_cast<float>(count);
    const float total = GetTotalWidth();
    // With a total of 100, 4 items and 20 percent, overlap is 5 and width is (100 + 15) / 4 =
    // 28.75; four such items less three overlaps fill exactly 100.
    const float overlap = total / n * static_cast<float>(overlapPercent) / 100.0f;
    float width = (total + (n - 1.0f) * overlap) / n;
    // Items may shrink to fit but are not stretched past the template's current width.
    if (itemTemplate.get() != nullptr && templateWidth < width) width = templateWidth;
    return width;
}

void PooledListView::Rebuild() {
    PooledListItem* prototype = itemTemplate.get();
    VromiWidget* area = frame.get();
    if (static_cast<int>(items.size()) == count || prototype == nullptr || area == nullptr) return;
    const float total = GetTotalWidth();
    if (!fitToFrame) {
        const engine::Vector2 current = area->get_Size();
        // The frame's position is treated as its centre. Growing from 100 to 160 with alignment 1
        // moves it by +30, which keeps the left edge in place; alignment 3 moves it by -30 and
        // keeps the right edge.
        const float offset = (total - current.x) * (alignment == 1 ? 0.5f : alignment == 3 ? -0.5f : 0.0f);
        area->set_Size(engine::Vector2(total, current.y));
        engine::Transform* frameTransform = area->get_transform();
        engine::Vector3 local = frameTransform->get_localPosition();
        local.x += offset;
        frameTransform->set_localPosition(local);
    }
    const int n = std::max(count, 0);
    const float width = GetItemWidth();
    const float overlap = n > 0 ? total / static_cast<float>(n) * static_cast<float>(overlapPercent) / 100.0f : 0.0f;
    // Read only after the frame has been resized and moved, because the row starts from its new
    // left edge.
    const engine::Vector3 framePosition = area->get_transform()->get_position();
    float x = framePosition.x - total / 2.0f + width / 2.0f;
    const float y = framePosition.y;
    const float z = prototype->get_transform()->get_position().z;

    ObjectPool& pool = ObjectPool::get_Instance();
    // Starts at 1 because item 0 is the scene's template, which must not go into the pool.
    for (std::size_t i = 1; i < items.size(); ++i)
        if (PooledListItem* item = items[i].get()) pool.Release(item->get_gameObject());
    items.clear();
    prototype->get_transform()->set_position(engine::Vector3(x, y, z));
    items.emplace_back(prototype);
    engine::Transform* parent = prototype->get_transform()->get_parent();
    for (int i = 1; i < n; ++i) {
        engine::GameObject* clone = pool.Spawn(prototype->get_gameObject());
        // A failed spawn leaves no gap, as x has not advanced yet. The row then holds fewer items
        // than count, so the next Rebuild tries again.
        if (clone == nullptr) continue;
        clone->get_transform()->SetParent(parent);
        x += width - overlap;
        clone->get_transform()->set_position(engine::Vector3(x, y, z));
        items.emplace_back(clone->GetComponent<PooledListItem>());
    }
    if (fitToFrame) {
        const engine::Vector2 size(width, prototype->GetSize().y);
        for (const auto& item : items)
            if (PooledListItem* live = item.get()) live->SetSize(size);
    }
}

}  // namespace game
