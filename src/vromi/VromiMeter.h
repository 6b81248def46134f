#pragma once

#include <functional>

#include "engine/Rect.h"
#include "engine/Vector3.h"
#include "vromi/VromiHookList.h"
#include "vromi/VromiSprite.h"

namespace game {

// May change a meter's value before it is shown.
using VromiMeterFilter = std::function<void(float& value)>;

// A bar meter: the widget's quad cut to a fill fraction (0..1) in one of four
// directions, the texture cut with it (not squeezed). The value passes through
// the optional filter first, unless filters are bypassed for every widget.
class VromiMeter : public VromiSprite {
public:
    static constexpr const char* kMenuPath = "Vromi/Meter";
    enum FillDirection { LeftToRight = 0, BottomToTop = 1, RightToLeft = 2, TopToBottom = 3 };

    [[nodiscard]] float get_Value() const { return value; }
    void set_Value(float newValue) { SetValueCore(newValue); }
    [[nodiscard]] int get_FillDirection() const { return fillDirection; }
    void set_FillDirection(int value);
    // The world position of the fill's right edge (for a left-to-right fill).
    [[nodiscard]] engine::Vector3 GetFillEdgePosition() const;

    // The quad and the texture rectangle for the current value, size and direction.
    void ComputeFillRects(engine::Rect& geometry, engine::Rect& texture) const;
    virtual void UpdateMesh();

    float value = 1.0f;
    VromiMeterFilter Filter;
    // Hooks that modulators attach to; they run after Filter.
    VromiHookList<float&> valueFilter;
    int fillDirection = LeftToRight;

protected:
    virtual void SetValueCore(float newValue);
    // Filter, then the value hooks, unless filters are bypassed.
    void ApplyFilters(float& v) const;
    virtual void OnMeshUpdated() {}
    void Rebuild() override { UpdateMesh(); }
    void BuildMesh(const engine::Vector2&) override { UpdateMesh(); }
    void OnRefresh() override { UpdateMesh(); }

private:
    static const bool registered;
};

}  // namespace game
