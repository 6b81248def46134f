#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "vromi/VromiComponent.h"
#include "vromi/VromiWidget.h"

namespace game {

// Adapts widgets to the screen width: two markers bound a horizontal span whose
// design extent was captured in the editor. Each registered widget is widened by
// current span / design span once (registering again adapts it again) and, when it
// asks, moved to keep its relative place in the span.
class VromiBoundary : public VromiComponent {
public:
    static constexpr const char* kMenuPath = "Vromi/Boundary";
    engine::Ref<engine::Transform> leftMarker;
    engine::Ref<engine::Transform> rightMarker;
    // The markers' x offsets from the boundary's own x: design (editor) and current (playing).
    float designLeft = 0.0f;
    float designRight = 0.0f;
    float currentLeft = 0.0f;
    float currentRight = 0.0f;

    // widgets
    // Adds the widget unless listed and refreshes.
    void Register(VromiWidget* widget);
    void Unregister(VromiWidget* widget);
    [[nodiscard]] const std::vector<engine::Ref<VromiWidget>>& get_Widgets() const { return widgets; }

    // Measures the markers and adapts the pending widgets (while playing, after Start).
    // A design span of zero width adapts nothing. Refresh (the component's) runs it too.
    void RefreshSpan();
    [[nodiscard]] float get_CurrentWidth() const;
    [[nodiscard]] float get_DesignWidth() const;

    // messages
    void Start() override;
    void Update() override { RefreshSpan(); }
    // Outlines the design span.
    void OnDrawGizmos() override;

protected:
    void OnRefresh() override { RefreshSpan(); }

private:
    static const bool registered;

    void Apply();

    bool dirty = false;
    bool started = false;
    std::vector<engine::Ref<VromiWidget>> widgets;
};

}  // namespace game
