/*
 * Sorts items by value, then walks once round the circle and pushes crowded neighbours apart.
 * Spread validates the list before changing anything, keeps a sorted copy in items, and calls
 * Separate on each adjacent pair, including last with first. Separate measures with Gap and moves
 * the two sides through PushBack and PushForward, which recurse outwards over items by index.
 * Items are held as plain pointers and are not owned.
 */
#include "core/CircularSpreader.h"

#include <algorithm>

#include "engine/Exceptions.h"

namespace game {

namespace {

const ISpreadValue& Checked(const ISpreadValue* item) {
    if (item == nullptr) throw engine::NullReferenceException("CircularSpreader: the item list holds a null item");
    return *item;
}

}  // namespace

CircularSpreader::CircularSpreader(float minSeparation_, float period_)
    : minSeparation(minSeparation_), rangeMax(period_), period(period_) {}

// Corrects by a single period only: with a period of 360, -10 becomes 350, but -400 becomes -40.
float CircularSpreader::WrapValue(float v) const {
    if (v < rangeMin) return v + period;
    if (v >= rangeMax) return v - period;
    return v;
}

int CircularSpreader::CompareByValue(const ISpreadValue* a, const ISpreadValue* b) {
    const float x = Checked(a).get_Value();
    const float y = Checked(b).get_Value();
    return x < y ? -1 : (x > y ? 1 : 0);
}

void CircularSpreader::Spread(std::vector<ISpreadValue*>* list) {
    if (list == nullptr || list->size() < 2) return;
    const auto n = static_cast<float>(list->size());
    // Counts one separation more than there are items. With a period of 360 and a separation of
    // 60, four items pass (300) and five are refused (360).
    if (minSeparation * (n + 1.0f) >= period) return;
    // Runs before the sort, so a refusal or a null item leaves the caller's order as it was.
    for (const ISpreadValue* item : *list) {
        const float v = Checked(item).get_Value();
        if (v < rangeMin || v >= rangeMax) return;
    }
    std::sort(list->begin(), list->end(),
              [](const ISpreadValue* a, const ISpreadValue* b) { return CompareByValue(a, b) < 0; });
    items = *list;
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count; ++i) Separate(i, WrapIndex(i + 1));
    // Applied only after all pairs are done, because a later pair can still push an item that was
    // handled earlier.
    for (ISpreadValue* item : items) item->Apply();
}

int CircularSpreader::WrapIndex(int i) const {
    const int n = static_cast<int>(items.size());
    if (i < 0) return i + n;
    if (i < n) return i;
    return i - n;
}

// The distance going forward from a to b. With a period of 360, from 350 to 10 the difference is
// -340, which becomes 20.
float CircularSpreader::Gap(int a, int b) const {
    const float d = items[static_cast<size_t>(b)]->get_Value() - items[static_cast<size_t>(a)]->get_Value();
    if (d < rangeMin) return d + period;
    if (d >= rangeMax) return d - period;
    return d;
}

void CircularSpreader::Separate(int a, int b) {
    const float gap = Gap(a, b);
    if (gap >= minSeparation) return;
    // With a separation of 10, values 100 and 104 fall short by 6, so each moves by 3, to 97 and
    // 107.
    const float h = (minSeparation - gap) * 0.5f;
    PushBack(a, h, 0);
    PushForward(b, h, 0);
}

// A chain of pushes never needs more links than there are items; the depth
// bound keeps a crowded circle from recursing without end.
void CircularSpreader::PushBack(int i, float h, int depth) {
    const int p = WrapIndex(i - 1);
    // The neighbour is tested against the gap as it would be after this move, so this item's value
    // must still be the old one. A neighbour that would be crowded moves by the same h, which
    // keeps the gap between the two unchanged.
    if (depth + 1 < static_cast<int>(items.size()) && minSeparation > Gap(p, i) - h) PushBack(p, h, depth + 1);
    ISpreadValue* item = items[static_cast<size_t>(i)];
    item->set_Value(item->get_Value() - h);
}

void CircularSpreader::PushForward(int i, float h, int depth) {
    const int q = WrapIndex(i + 1);
    if (depth + 1 < static_cast<int>(items.size()) && minSeparation > Gap(i, q) - h) PushForward(q, h, depth + 1);
    ISpreadValue* item = items[static_cast<size_t>(i)];
    item->set_Value(item->get_Value() + h);
}

}  // namespace game
