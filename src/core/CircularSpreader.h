#pragma once

#include <vector>

namespace game {

// An item whose one value the spreader moves.
class ISpreadValue {
public:
    virtual ~ISpreadValue() = default;
    [[nodiscard]] virtual float get_Value() const = 0;
    virtual void set_Value(float value) = 0;
    // Commits the value after spreading (the item places itself).
    virtual void Apply() = 0;
};

// Nudges values on a periodic range (angles round a circle) apart until every
// pair of neighbours round the circle is at least the minimum separation
// apart. A crowded pair moves apart symmetrically by half the shortfall each,
// pushing further neighbours along when the push would crowd them in turn.
// Values are not wrapped back into the range afterwards; gaps are measured
// across the wrap.
class CircularSpreader {
public:
    CircularSpreader(float minSeparation, float period);

    // Sorts the list in place by value and spreads it, then applies every item
    // in sorted order. Refused without a change: no list, fewer than two
    // items, no room (separation × (n + 1) ≥ period), or a value outside
    // [range minimum, range maximum). engine::NullReferenceException for a
    // null item.
    void Spread(std::vector<ISpreadValue*>* items);
    // One period added or taken off when outside the range.
    [[nodiscard]] float WrapValue(float v) const;
    [[nodiscard]] static int CompareByValue(const ISpreadValue* a, const ISpreadValue* b);

    [[nodiscard]] float get_MinSeparation() const { return minSeparation; }
    [[nodiscard]] float get_Period() const { return period; }
    // The last accepted list, sorted.
    [[nodiscard]] const std::vector<ISpreadValue*>& get_Items() const { return items; }

private:
    [[nodiscard]] int WrapIndex(int i) const;
    [[nodiscard]] float Gap(int a, int b) const;
    void Separate(int a, int b);
    void PushBack(int i, float h, int depth);
    void PushForward(int i, float h, int depth);

    float minSeparation;
    float rangeMin = 0.0f;
    float rangeMax;
    float period;
    std::vector<ISpreadValue*> items;
};

}  // namespace game
