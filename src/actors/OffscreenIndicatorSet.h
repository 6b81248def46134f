#pragma once

#include <optional>
#include <vector>

#include "core/CircularSpreader.h"
#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace game {

// One registered marker: its anchor is the actor's point in the overlay plane,
// its indicator the piece moved onto the edge ring.
class OffscreenIndicator final : public ISpreadValue {
public:
    OffscreenIndicator(engine::Component* anchor, engine::Component* indicator, float radius)
        : anchor(anchor), indicator(indicator), radius(radius) {}

    [[nodiscard]] engine::Component* get_Anchor() const { return anchor.get(); }
    [[nodiscard]] engine::Component* get_Indicator() const { return indicator.get(); }
    [[nodiscard]] float get_Radius() const { return radius; }
    [[nodiscard]] float get_Angle() const { return angle; }
    void set_Angle(float value) { angle = value; }
    // The indicator onto the ring at its angle, at the anchor's depth.
    void UpdatePosition();

    [[nodiscard]] float get_Value() const override { return angle; }
    void set_Value(float value) override { angle = value; }
    void Apply() override { UpdatePosition(); }

private:
    engine::Ref<engine::Component> anchor;
    engine::Ref<engine::Component> indicator;
    float radius;
    float angle = 0.0f;
};

// The edge indicators of the actor markers: while the player aims, a marker
// outside the ring round the overlay's centre has its indicator pulled onto
// the ring, pointing towards it, and neighbouring indicators are spread apart.
// The mission HUD runs Update once per frame.
class OffscreenIndicatorSet : public Singleton<OffscreenIndicatorSet> {
public:
    // Near-square screens (long side over short side below this) read the first radius.
    static constexpr float kWideRatio = 1.35f;
    static constexpr float kDefaultMinGap = 0.2f;

    OffscreenIndicatorSet();

    void Add(engine::Component* anchor, engine::Component* indicator);
    void Remove(const engine::Component* anchor);
    [[nodiscard]] OffscreenIndicator* Find(const engine::Component* anchor);
    void Update();

    [[nodiscard]] bool get_Enabled() const { return enabled; }
    void set_Enabled(bool value) { enabled = value; }
    [[nodiscard]] const std::vector<OffscreenIndicator>& get_Entries() const { return entries; }
    [[nodiscard]] const CircularSpreader& get_Spreader() const { return spreader; }

    // The ring radius of the setting for this screen, read once per run; 0 (logged
    // once) for a setting that holds no positive number: then no indicator is placed.
    [[nodiscard]] static float GetRingRadius();
    // Forgets the read radius (the next call reads the setting again).
    static void ResetRingRadius() { ringRadius.reset(); }
    [[nodiscard]] static bool IsAimActive();
    [[nodiscard]] static bool IsActive();
    [[nodiscard]] static float AngleOf(float a, float b);
    [[nodiscard]] static engine::Vector2 OffsetAt(float angle, float radius);

private:
    [[nodiscard]] bool Place(OffscreenIndicator& entry);

    bool enabled = true;
    std::vector<OffscreenIndicator> entries;
    std::vector<ISpreadValue*> placed;
    CircularSpreader spreader;
    static inline std::optional<float> ringRadius;
};

}  // namespace game
