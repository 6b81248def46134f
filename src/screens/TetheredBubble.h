#pragma once

#include <array>
#include <optional>

#include "engine/MonoBehaviour.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "screens/ScreenBounds.h"

namespace engine {
class CircleCollider2D;
class Component;
class GameObject;
class SpringJoint2D;
class Transform;
}  // namespace engine

namespace game {

class IBubbleContent;
class VromiButton;
class VromiWidget;

// A floating bubble of the menu's UI plane: a circular body held by a 2D
// spring to an anchor that follows a point of interest, a string drawn between
// them, and a content object riding on the body. The prefab sets up the 2D
// bodies and the spring; the engine's simulation moves the body.
class TetheredBubble : public engine::MonoBehaviour {
public:
    static constexpr float kStringDepth = 10.0f;
    static constexpr float kStringTextureLength = 16.0f;
    static constexpr float kStuckFactor = 1.5f;
    static constexpr float kStuckDistance = 1.0f;
    static constexpr float kTurnDegreesPerSecond = 5.0f;

    void Setup(engine::GameObject* contentObject, float restLength, const engine::Vector3& anchorPosition,
               const engine::Vector3& bodyPosition);
    // Moves the anchor (kept inside its bounds) and drags the body along.
    void MoveAnchor(const engine::Vector3& position);
    [[nodiscard]] float get_Radius() const;
    void set_Radius(float value);
    // [0] the anchor, [1] the body; the same array every call.
    const std::array<engine::Vector3, 2>& GetEndPoints();
    void SwapBodies(TetheredBubble& other);
    void UpdateString();
    void RefreshColours();
    [[nodiscard]] engine::Component* GetContentComponent() const;
    [[nodiscard]] const ScreenBounds& get_BodyBounds() const { return bodyBounds; }
    [[nodiscard]] const ScreenBounds& get_AnchorBounds() const { return anchorBounds; }

    // the bounds-and-string step, then the unsticking step
    void LateUpdate() override;
    void BoundsAndStringStep();
    void UnstickStep();

    engine::Ref<engine::Transform> anchor;
    engine::Ref<engine::CircleCollider2D> anchorCollider;
    engine::Ref<VromiWidget> tintWidget;
    engine::Ref<VromiButton> pinButton;
    engine::Ref<engine::Transform> body;
    engine::Ref<engine::CircleCollider2D> bodyCollider;
    engine::Ref<VromiWidget> stringWidget;
    engine::Ref<engine::SpringJoint2D> spring;
    float anchorEndOffset = 0.0f;
    float bodyEndOffset = 0.0f;

private:
    static const bool registered;

    std::optional<engine::Vector3> lastOffset;
    float restLength = 0.0f;
    IBubbleContent* content = nullptr;
    engine::Ref<engine::Component> contentComponent;
    engine::Quaternion bodyRotation;
    ScreenBounds bodyBounds;
    ScreenBounds anchorBounds;
    std::array<engine::Vector3, 2> endPoints{};
};

}  // namespace game
