/*
 * Moves a rig between two markers by keeping an elapsed time on the current leg and easing it into
 * a position and rotation. Step runs each frame: it finds the markers if needed, lets HandleSwipe
 * shift the elapsed time, adds frame time when nothing touches the screen, and turns round at the
 * end of a leg. Swipes never move the rig directly; they only change elapsed, so it cannot leave
 * the line.
 */
#include "presentation/RigMarkerGlide.h"

#include <algorithm>
#include <cmath>

#include "core/MathUtil.h"
#include "debug/DebugOptionBool.h"
#include "engine/Quaternion.h"
#include "engine/Rect.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "presentation/CameraMarker.h"
#include "presentation/GyroAim.h"

namespace game {

const bool CameraMarker::registered = [] {
    engine::TypeRegistry::Register<CameraMarker, engine::MonoBehaviour>("CameraMarker");
    return true;
}();

const bool RigMarkerGlide::registered = [] {
    engine::TypeRegistry::Register<RigMarkerGlide, engine::MonoBehaviour>("RigMarkerGlide")
        .Field("speed", &RigMarkerGlide::speed);
    return true;
}();

// Leaves duration, fling and swipe history alone; duration is worked out again when two markers
// are next found.
void RigMarkerGlide::Reset() {
    fromIndex = 0;
    direction = 1;
    elapsed = 0.0f;
    markers.clear();
    hasMarkers = false;
}

void RigMarkerGlide::FindMarkers() {
    const std::vector<engine::Ref<CameraMarker>>& live = CameraMarker::get_Instances();
    if (live.empty()) return;
    markers.clear();
    // Set even if no marker turns out to be active; Step then does not look again until Reset. An
    // empty list returns earlier and is retried each frame.
    hasMarkers = true;
    for (const engine::Ref<CameraMarker>& marker : live) {
        if (markers.size() >= 2) break;
        if (marker && marker->get_gameObject()->get_activeInHierarchy()) markers.emplace_back(marker->get_gameObject());
    }
    if (markers.empty()) return;
    engine::Transform* rig = get_transform();
    const engine::Transform* first = markers[0]->get_transform();
    rig->set_position(first->get_position());
    rig->set_rotation(first->get_rotation());
    if (markers.size() == 2) {
        // Markers 4 units apart at speed 0.4 give a leg of 10 seconds. A later speed change has no
        // effect on it until the next lookup.
        duration = engine::Vector3::Distance(first->get_position(), markers[1]->get_transform()->get_position()) / speed;
    }
}

void RigMarkerGlide::Step() {
    if (GyroAim::get_GyroscopeView().get_BoolValue()) {
        GyroAim::ApplyGyroscope(get_transform());
        return;
    }
    if (!hasMarkers) FindMarkers();
    if (!hasMarkers || markers.size() != 2) return;
    if (!markers[0] || !markers[1]) {
        Reset();
        return;
    }
    HandleSwipe();
    if (!touch.IsDragging() && touch.get_PointerId() < 0) elapsed += engine::Time::get_deltaTime();
    float at = elapsed;
    if (elapsed >= duration) {
        elapsed = 0.0f;
        direction = -direction;
        // Flipped together with direction, so fromIndex + direction is always the other marker: 0
        // + 1 = 1 and 1 - 1 = 0.
        fromIndex = fromIndex == 0 ? 1 : 0;
        at = 0.0f;
    }
    // Two markers at one point: the rig stands on the first.
    const float e = duration > 0.0f ? MathUtil::EaseInOutQuad(at / duration) : 0.0f;
    const engine::Transform* a = markers[static_cast<std::size_t>(fromIndex)]->get_transform();
    const engine::Transform* b = markers[static_cast<std::size_t>(fromIndex + direction)]->get_transform();
    engine::Transform* rig = get_transform();
    rig->set_position(engine::Vector3::Lerp(a->get_position(), b->get_position(), e));
    rig->set_rotation(engine::Quaternion::Slerp(a->get_rotation(), b->get_rotation(), e));
}

void RigMarkerGlide::HandleSwipe() {
    const engine::Vector3 along =
        markers[1]->get_transform()->get_position() - markers[0]->get_transform()->get_position();
    const float sign = engine::Vector3::Cross(get_transform()->get_forward(), along).y < 0.0f ? 1.0f : -1.0f;
    const float width = static_cast<float>(std::max(1, engine::Screen::get_width()));
    engine::Vector2 delta;
    (void)touch.Update(engine::Rect(0.0f, 0.0f, width, static_cast<float>(engine::Screen::get_height())), delta);
    const bool touching = touch.get_PointerId() >= 0;
    const float dx = delta.x;
    float v = 0.0f;
    if (dx != 0.0f) {
        // Taken before the history shifts, so this is the direction of the previous frame.
        lastDirection = history[0] > 0.0f ? 1.0f : -1.0f;
        // Seconds of travel towards the second marker: a tenth of the screen width gives 2, signed
        // by how the line runs relative to the view.
        v = dx / width * sign * kSwipeSeconds;
    }
    const float dt = engine::Time::get_deltaTime();
    for (std::size_t i = history.size() - 1; i > 0; --i) history[i] = history[i - 1];
    history[0] = dt > 0.0f ? v / dt : 0.0f;
    if (touching) {
        float strongest = 0.0f;
        for (float h : history)
            if (std::fabs(h) > std::fabs(strongest)) strongest = h;
        // Takes the peak speed but the latest direction: with -30 as the strongest sample and
        // lastDirection 1, the fling is 30. Four still frames empty the history, so holding before
        // release leaves no fling.
        if (strongest != 0.0f && (strongest > 0.0f) != (lastDirection > 0.0f)) strongest = -strongest;
        fling = std::clamp(strongest, -kMaxFling, kMaxFling);
    }
    float step = v;
    if (v == 0.0f && fling != 0.0f) step = fling * dt;
    // On the way back, moving towards the second marker means less elapsed time, hence the sign
    // change. The clamp stops a swipe at the ends of the leg; reaching duration makes Step turn
    // round.
    if (step != 0.0f) elapsed = std::clamp(elapsed + step * (direction == 1 ? 1.0f : -1.0f), 0.0f, duration);
    fling = MathUtil::Approach(fling, 0.0f, kFlingDecay, dt, -1.0f, 0.0f);
}

}  // namespace game
