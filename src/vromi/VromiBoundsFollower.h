#pragma once

#include "engine/Bounds.h"
#include "engine/Collider.h"
#include "engine/ExecuteInEditMode.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Vector2.h"

namespace game {

class VromiWidget;

// Follows another object's renderer: recomputes at start and then only in frames
// where the target's bounds or its own (renderer, else collider) changed.
// Nothing while the target is missing or inactive. Followers also run in the
// editor, where they recompute every frame.
class VromiBoundsFollower : public engine::MonoBehaviour {
public:
    static constexpr bool executeInEditMode = true;

    engine::Ref<engine::Renderer> target;

    void Start() override;
    void Update() override;

protected:
    virtual void OnBoundsChanged() {}
    [[nodiscard]] engine::Bounds GetOwnBounds() const;

    engine::Ref<engine::Renderer> ownRenderer;
    engine::Ref<engine::Collider> ownCollider;
    engine::Bounds lastTargetBounds;
    engine::Bounds lastOwnBounds;

private:
    static const bool registered;
    [[nodiscard]] bool CanFollow() const;
};

// Places its object beside, above, below or centred on the target, with a gap
// that moves it away from the target (up or right when centred). Aligns by its
// own renderer's bounds; an object with only a collider is not moved.
class VromiAutoPosition : public VromiBoundsFollower {
public:
    static constexpr const char* kMenuPath = "Vromi/AutoPosition";
    enum Attach { Leave = 0, Before = 1, Centred = 2, After = 3 };  // y: above, centred, below; x: left, centred, right
    enum OwnAnchor { Automatic = 0, FirstEdge = 1, Centre = 2, SecondEdge = 3 };  // y: top, centre, bottom; x: left, centre, right

    int verticalAttach = Leave;
    int verticalOwnAnchor = Automatic;
    int horizontalAttach = Leave;
    int horizontalOwnAnchor = Automatic;
    float verticalGap = 0.0f;
    float horizontalGap = 0.0f;

    // The target's bounds as a white wire box and its own as a red one, when
    // both renderers exist and an attach mode is set.
    void OnDrawGizmos() override;

protected:
    void OnBoundsChanged() override;

private:
    static const bool registered;
};

// Sizes the widget on its object to the target's bounds plus a margin, on the
// axes it fits (in the object's local scale).
class VromiAutoSizer : public VromiBoundsFollower {
public:
    static constexpr const char* kMenuPath = "Vromi/AutoSizer";
    engine::Vector2 margin{0.0f, 0.0f};
    bool fitWidth = false;
    bool fitHeight = false;

    void Start() override;

protected:
    void OnBoundsChanged() override;

private:
    static const bool registered;
    engine::Ref<VromiWidget> widget;
};

}  // namespace game
