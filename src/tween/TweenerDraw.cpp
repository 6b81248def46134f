/*
 * Draws straight polylines and smooth path curves through points or transforms. The public
 * overloads differ in the kind of points, in whether a colour is given, and in the draw method
 * name they pass on; all of them go through Polyline or Curve, which turn away empty lists, and
 * end in one of the two helpers. Lines are drawn only when the method name equals the gizmo one. A
 * polyline leaves out missing transforms, while a curve is refused as a whole.
 */
#include <string>

#include "engine/Debug.h"
#include "engine/Gizmos.h"
#include "engine/Transform.h"
#include "tween/Tweener.h"

namespace game {

namespace {

// The live transforms' world positions, in order (a line drawing skips the missing).
std::vector<engine::Vector3> LivePositions(const std::vector<engine::Transform*>& transforms) {
    std::vector<engine::Vector3> points;
    points.reserve(transforms.size());
    for (const engine::Transform* transform : transforms)
        if (transform != nullptr && transform->IsAlive()) points.push_back(transform->get_position());
    return points;
}

// An empty list is ignored without a message, and the gizmo colour is left untouched as well.
void Polyline(const std::vector<engine::Vector3>& points, const engine::Color& color, const char* method) {
    if (!points.empty()) Tweener::DrawPolylineHelper(points, color, method);
}

// A missing transform is bridged: of A, B and C with B destroyed, a single line from A to C is
// drawn. If all are missing, the helper gets an empty list and draws nothing.
void Polyline(const std::vector<engine::Transform*>& points, const engine::Color& color, const char* method) {
    if (!points.empty()) Tweener::DrawPolylineHelper(LivePositions(points), color, method);
}

// An empty list is dropped quietly here, but a single point passes on to the helper, which logs an
// error for it.
void Curve(const std::vector<engine::Vector3>& points, const engine::Color& color, const char* method) {
    if (!points.empty()) Tweener::DrawPathCurveHelper(points, color, method);
}

// A curve through a missing transform is refused, as every path operation refuses it.
void Curve(const std::vector<engine::Transform*>& points, const engine::Color& color, const char* method) {
    if (points.empty()) return;
    const std::vector<engine::Vector3> positions = LivePositions(points);
    // LivePositions leaves out missing transforms, so a shorter result means that at least one is
    // gone. Drawing the rest would show a path of a different shape.
    if (positions.size() != points.size()) {
        engine::Debug::LogError("Tween path refused: a path point's transform is missing");
        return;
    }
    Tweener::DrawPathCurveHelper(positions, color, method);
}

}  // namespace

void Tweener::DrawPolylineHelper(const std::vector<engine::Vector3>& points, const engine::Color& color,
                                 const std::string& drawMethod) {
    // The colour is set before the method is checked, so a call with another method name draws no
    // line but still changes the colour of later gizmos.
    engine::Gizmos::set_color(color);
    if (drawMethod != TweenText::GizmoDrawMethod) return;
    // Joins neighbours without closing the shape, so 4 points give 3 lines. Writing the bound as i
    // + 1 keeps an empty list from underflowing the unsigned size, as size() - 1 would.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) engine::Gizmos::DrawLine(points[i], points[i + 1]);
}

void Tweener::DrawPathCurveHelper(const std::vector<engine::Vector3>& points, const engine::Color& color,
                                  const std::string& drawMethod) {
    // The public calls reach this with one point, and the helper may also be called directly with
    // none; both are refused before any control points are built.
    if (points.size() < 2) {
        engine::Debug::LogError("Tween path refused: " + std::to_string(points.size()) +
                                " point(s), a path needs at least two");
        return;
    }
    const std::vector<engine::Vector3> c = BuildPathControlPoints(points);
    engine::Vector3 previous = InterpolatePath(c, 0.0f);
    engine::Gizmos::set_color(color);
    // The curve is approximated by 20 straight pieces per given point, so 3 points give 60 pieces,
    // however far apart the points lie.
    const int samples = static_cast<int>(points.size()) * 20;
    // Starts at 1 because the position at 0 is already in previous. The last step gives exactly 1,
    // so the drawing reaches the end of the path.
    for (int i = 1; i <= samples; ++i) {
        // Both numbers are converted to float first; an integer division would give 0 for every
        // step but the last.
        const engine::Vector3 current = InterpolatePath(c, static_cast<float>(i) / static_cast<float>(samples));
        if (drawMethod == TweenText::GizmoDrawMethod) engine::Gizmos::DrawLine(current, previous);
        previous = current;
    }
}

void Tweener::DrawPolyline(const std::vector<engine::Vector3>& points) {
    Polyline(points, TweenDefaults::color, TweenText::GizmoDrawMethod);
}
void Tweener::DrawPolyline(const std::vector<engine::Vector3>& points, const engine::Color& color) {
    Polyline(points, color, TweenText::GizmoDrawMethod);
}
void Tweener::DrawPolyline(const std::vector<engine::Transform*>& points) {
    Polyline(points, TweenDefaults::color, TweenText::GizmoDrawMethod);
}
void Tweener::DrawPolyline(const std::vector<engine::Transform*>& points, const engine::Color& color) {
    Polyline(points, color, TweenText::GizmoDrawMethod);
}
// Same result as DrawPolyline, since both pass the gizmo method name.
void Tweener::DrawPolylineGizmo(const std::vector<engine::Vector3>& points) {
    Polyline(points, TweenDefaults::color, TweenText::GizmoDrawMethod);
}
void Tweener::DrawPolylineGizmo(const std::vector<engine::Vector3>& points, const engine::Color& color) {
    Polyline(points, color, TweenText::GizmoDrawMethod);
}
void Tweener::DrawPolylineGizmo(const std::vector<engine::Transform*>& points) {
    Polyline(points, TweenDefaults::color, TweenText::GizmoDrawMethod);
}
void Tweener::DrawPolylineGizmo(const std::vector<engine::Transform*>& points, const engine::Color& color) {
    Polyline(points, color, TweenText::GizmoDrawMethod);
}
// Passes the other method name through the same checks. DrawPolylineHelper draws lines just for
// the gizmo name, so the outcome depends on how the two names compare there.
void Tweener::DrawPolylineOther(const std::vector<engine::Vector3>& points) {
    Polyline(points, TweenDefaults::color, TweenText::OtherDrawMethod);
}
void Tweener::DrawPolylineOther(const std::vector<engine::Vector3>& points, const engine::Color& color) {
    Polyline(points, color, TweenText::OtherDrawMethod);
}
void Tweener::DrawPolylineOther(const std::vector<engine::Transform*>& points) {
    Polyline(points, TweenDefaults::color, TweenText::OtherDrawMethod);
}
void Tweener::DrawPolylineOther(const std::vector<engine::Transform*>& points, const engine::Color& color) {
    Polyline(points, color, TweenText::OtherDrawMethod);
}

void Tweener::DrawPathCurve(const std::vector<engine::Vector3>& points) {
    Curve(points, TweenDefaults::color, TweenText::GizmoDrawMethod);
}
void Tweener::DrawPathCurve(const std::vector<engine::Vector3>& points, const engine::Color& color) {
    Curve(points, color, TweenText::GizmoDrawMethod);
}
void Tweener::DrawPathCurve(const std::vector<engine::Transform*>& points) {
    Curve(points, TweenDefaults::color, TweenText::GizmoDrawMethod);
}
void Tweener::DrawPathCurve(const std::vector<engine::Transform*>& points, const engine::Color& color) {
    Curve(points, color, TweenText::GizmoDrawMethod);
}
// Same result as DrawPathCurve, with the same refusal of missing transforms and of single points.
void Tweener::DrawPathCurveGizmo(const std::vector<engine::Vector3>& points) {
    Curve(points, TweenDefaults::color, TweenText::GizmoDrawMethod);
}
void Tweener::DrawPathCurveGizmo(const std::vector<engine::Vector3>& points, const engine::Color& color) {
    Curve(points, color, TweenText::GizmoDrawMethod);
}
void Tweener::DrawPathCurveGizmo(const std::vector<engine::Transform*>& points) {
    Curve(points, TweenDefaults::color, TweenText::GizmoDrawMethod);
}
void Tweener::DrawPathCurveGizmo(const std::vector<engine::Transform*>& points, const engine::Color& color) {
    Curve(points, color, TweenText::GizmoDrawMethod);
}
// With the other method name the curve is still checked, sampled and reported on when refused; the
// name is compared only at the point where each piece would be drawn.
void Tweener::DrawPathCurveOther(const std::vector<engine::Vector3>& points) {
    Curve(points, TweenDefaults::color, TweenText::OtherDrawMethod);
}
void Tweener::DrawPathCurveOther(const std::vector<engine::Vector3>& points, const engine::Color& color) {
    Curve(points, color, TweenText::OtherDrawMethod);
}
void Tweener::DrawPathCurveOther(const std::vector<engine::Transform*>& points) {
    Curve(points, TweenDefaults::color, TweenText::OtherDrawMethod);
}
void Tweener::DrawPathCurveOther(const std::vector<engine::Transform*>& points, const engine::Color& color) {
    Curve(points, color, TweenText::OtherDrawMethod);
}

}  // namespace game
