/*
 * Keeps a spring-held bubble inside its bounds, draws the string to its anchor and frees it when
 * it hangs too far out. Setup places both ends, attaches the content and records the bounds, rest
 * length and rotation that the later steps rely on, so it comes before them. MoveAnchor then
 * shifts both ends together. After each frame's updates, LateUpdate corrects the body, redraws the
 * string and compares the body's offset with the last one recorded.
 */
#include "screens/TetheredBubble.h"

#include <cmath>

#include "app/AppRoot.h"
#include "core/TransformUtils.h"
#include "engine/Camera.h"
#include "engine/CircleCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/SpringJoint2D.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "screens/IBubbleContent.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiWidget.h"

namespace game {

const bool TetheredBubble::registered = [] {
    engine::TypeRegistry::Register<TetheredBubble, engine::MonoBehaviour>("TetheredBubble")
        .Field("anchor", &TetheredBubble::anchor)
        .Field("anchorCollider", &TetheredBubble::anchorCollider)
        .Field("tintWidget", &TetheredBubble::tintWidget)
        .Field("pinButton", &TetheredBubble::pinButton)
        .Field("body", &TetheredBubble::body)
        .Field("bodyCollider", &TetheredBubble::bodyCollider)
        .Field("stringWidget", &TetheredBubble::stringWidget)
        .Field("spring", &TetheredBubble::spring)
        .Field("anchorEndOffset", &TetheredBubble::anchorEndOffset)
        .Field("bodyEndOffset", &TetheredBubble::bodyEndOffset);
    return true;
}();

namespace {

void SetColourSafe(VromiWidget* widget, const engine::Color& colour) {
    if (widget != nullptr) widget->set_Color(colour);
}

// Gives the first match both as interface and as component, because the engine reference can only
// follow the component. Without a match, component is left untouched, which GetContentComponent
// depends on.
IBubbleContent* FindContent(engine::GameObject& object, engine::Component*& component) {
    for (int i = 0; i < object.get_componentCount(); ++i) {
        engine::Component* candidate = object.GetComponentAtIndex(i);
        if (auto* found = dynamic_cast<IBubbleContent*>(candidate)) {
            component = candidate;
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void TetheredBubble::Setup(engine::GameObject* contentObject, float length, const engine::Vector3& anchorPosition,
                           const engine::Vector3& bodyPosition) {
    restLength = length;
    if (anchor) anchor->set_position(anchorPosition);
    if (body) body->set_position(bodyPosition);
    if (spring) spring->set_distance(restLength);
    if (contentObject != nullptr) {
        if (body) TransformUtils::SetParent(body, contentObject->get_transform(), true);
        engine::Component* component = nullptr;
        content = FindContent(*contentObject, component);
        // Must be set before RefreshColours, which returns early while this reference is empty.
        contentComponent = component;
        if (content != nullptr) {
            RefreshColours();
            if (VromiButton* button = pinButton.get()) button->clickActions = content->GetActionNames();
        }
    }
    bodyBounds = ScreenBounds();
    engine::Vector3 corner;
    // The view's top right corner in world space gives the half extents, so the bounds below
    // assume a view centred on the origin.
    if (AppRoot::get_Exists())
        if (const engine::Camera* camera = AppRoot::get_Instance()->get_ViewCamera())
            corner = camera->ViewportToWorldPoint(engine::Vector3(1.0f, 1.0f, 0.0f));
    const float x = std::fabs(corner.x);
    const float y = std::fabs(corner.y);
    const float margin = anchorCollider ? anchorCollider->get_radius() : 0.0f;
    // Widened by the anchor's radius, so the anchor can move just past the screen edge. With a
    // corner at (960, 540) and radius 20, the limits are 560, -560, -980 and 980.
    anchorBounds = ScreenBounds(y + margin, -y - margin, -x - margin, x + margin);
    if (body) bodyRotation = body->get_rotation();
}

void TetheredBubble::MoveAnchor(const engine::Vector3& position) {
    if (!anchor) return;
    const engine::Vector3 target = anchorBounds.Clamp(position);
    // Measured to the clamped target, so the body moves only as far as the anchor really does.
    // With a limit of 100, an anchor at 90 sent to 130 stops at 100 and the body shifts by 10.
    const engine::Vector3 delta = target - anchor->get_position();
    anchor->set_position(target);
    if (body) body->set_position(bodyBounds.Clamp(body->get_position() + delta));
    // The old offset no longer compares with the new one, so the next unstick step only records
    // and does not turn.
    lastOffset.reset();
}

float TetheredBubble::get_Radius() const {
    return bodyCollider ? bodyCollider->get_radius() : 0.0f;
}

void TetheredBubble::set_Radius(float value) {
    if (bodyCollider) bodyCollider->set_radius(value);
}

// A missing end keeps its previous value. The result refers to the member array, so a later call
// changes what an earlier caller holds.
const std::array<engine::Vector3, 2>& TetheredBubble::GetEndPoints() {
    if (anchor) endPoints[0] = anchor->get_position();
    if (body) endPoints[1] = body->get_position();
    return endPoints;
}

// Only the positions change places; each bubble keeps its content, spring and anchor. Nothing
// happens unless both bodies exist.
void TetheredBubble::SwapBodies(TetheredBubble& other) {
    if (!body || !other.body) return;
    const engine::Vector3 mine = body->get_position();
    body->set_position(other.body->get_position());
    other.body->set_position(mine);
}

void TetheredBubble::UpdateString() {
    if (!anchor || !body) return;
    const engine::Vector3 d = body->get_position() - anchor->get_position();
    // The visible string leaves out a stretch at each end. At distance 100 with offsets 10 and 6
    // it is 84 long, and the texture repeats 84 / 16 = 5.25 times.
    const float length = d.get_magnitude() - (anchorEndOffset + bodyEndOffset);
    VromiWidget* widget = stringWidget.get();
    if (widget == nullptr) return;
    widget->set_Size(engine::Vector2(widget->get_Size().x, length));
    if (auto* renderer = widget->get_gameObject()->GetComponent<engine::MeshRenderer>())
        if (engine::Material* material = renderer->get_material())
            material->set_mainTextureScale(engine::Vector2(1.0f, length / kStringTextureLength));
    engine::Transform* transform = widget->get_transform();
    // The widget is placed by its middle: in the same example 84 / 2 + 10 = 52 from the anchor,
    // halfway between 10 and 94.
    transform->set_position(anchor->get_position() + d.get_normalized() * (length * 0.5f + anchorEndOffset) +
                            engine::Vector3(0.0f, 0.0f, kStringDepth));
    float angle = engine::Vector3::Angle(engine::Vector3(0.0f, 1.0f, 0.0f), d);
    // Angle gives an unsigned 0 to 180, so the side comes from d.x. A body straight to the right
    // measures 90 and becomes 270, which turns the upright string clockwise.
    if (d.x > 0.0f) angle = 360.0f - angle;
    transform->set_rotation(engine::Quaternion::AngleAxis(angle, engine::Vector3(0.0f, 0.0f, 1.0f)));
}

void TetheredBubble::RefreshColours() {
    // content is a plain pointer, so the component reference is checked before it is used.
    if (content == nullptr || !contentComponent) return;
    const engine::Color colour = content->GetColor();
    SetColourSafe(stringWidget.get(), colour);
    SetColourSafe(tintWidget.get(), colour);
}

// Searches the body's hierarchy, inactive objects included, instead of returning the component
// Setup stored.
engine::Component* TetheredBubble::GetContentComponent() const {
    if (!body) return nullptr;
    engine::Component* found = nullptr;
    body->get_gameObject()->VisitHierarchy(true, [&found](engine::GameObject& object) {
        (void)FindContent(object, found);
        return found == nullptr;
    });
    return found;
}

void TetheredBubble::LateUpdate() {
    BoundsAndStringStep();
    UnstickStep();
}

void TetheredBubble::BoundsAndStringStep() {
    // Clamped before the string is drawn, so the string ends where the body really is.
    if (body) body->set_position(bodyBounds.Clamp(body->get_position()));
    UpdateString();
    // The dot product is 1 for equal rotations; this threshold allows a drift of about 0.16
    // degrees before the rotation from Setup is restored.
    if (body && engine::Quaternion::Dot(body->get_rotation(), bodyRotation) <= 0.999999f)
        body->set_rotation(bodyRotation);
}

void TetheredBubble::UnstickStep() {
    if (!anchor || !body) return;
    const engine::Vector3 anchorPosition = anchor->get_position();
    const engine::Vector3 offset = body->get_position() - anchorPosition;
    // With a rest length of 100, only a body 150 or more from the anchor is looked at.
    if (offset.get_magnitude() < kStuckFactor * restLength) return;
    // Too far out and almost still since the last record means stuck. The body is swung around the
    // anchor at an unchanged distance, about 0.08 degrees a frame at 60 frames a second. At
    // distance 150 that is some 0.2 units, below the limit of 1, so the turning itself does not
    // end the stuck state.
    if (lastOffset && engine::Vector3::Distance(*lastOffset, offset) < kStuckDistance) {
        const engine::Quaternion turn = engine::Quaternion::AngleAxis(
            engine::Time::get_deltaTime() * kTurnDegreesPerSecond, engine::Vector3(0.0f, 0.0f, 1.0f));
        body->set_position(anchorPosition + turn * offset);
    }
    lastOffset = offset;
}

}  // namespace game
