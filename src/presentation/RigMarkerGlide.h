#pragma once

#include <array>
#include <vector>

#include "debug/DebugTouchGesture.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

// Glides the menu rig slowly back and forth between the first two active
// camera markers of the scene, easing in and out at each end. A horizontal
// swipe moves it along the line; a quick swipe carries on as a fling that
// dies away. While the gyroscope debug view is on, the gyroscope turns the rig
// instead.
class RigMarkerGlide : public engine::MonoBehaviour {
public:
    static constexpr float kDefaultSpeed = 0.4f;
    // A swipe across the whole screen moves this many seconds of travel.
    static constexpr float kSwipeSeconds = 20.0f;
    static constexpr float kMaxFling = 70.0f;
    static constexpr float kFlingDecay = 4.0f;

    // Back to the first marker; the next frame looks the markers up again.
    void Reset();
    void Update() override { Step(); }
    void Step();
    void FindMarkers();
    void HandleSwipe();

    [[nodiscard]] float get_Duration() const { return duration; }
    [[nodiscard]] float get_Elapsed() const { return elapsed; }
    [[nodiscard]] float get_Fling() const { return fling; }
    [[nodiscard]] int get_Direction() const { return direction; }
    [[nodiscard]] int get_FromIndex() const { return fromIndex; }
    [[nodiscard]] bool get_HasMarkers() const { return hasMarkers; }
    [[nodiscard]] std::size_t get_MarkerCount() const { return markers.size(); }
    [[nodiscard]] float get_Speed() const { return speed; }
    void set_Speed(float value) { speed = value; }

private:
    static const bool registered;

    float speed = kDefaultSpeed;
    float duration = 0.0f;
    int fromIndex = 0;
    int direction = 1;
    float elapsed = 0.0f;
    // None until found (hasMarkers false).
    std::vector<engine::Ref<engine::GameObject>> markers;
    bool hasMarkers = false;
    DebugTouchGesture touch;
    std::array<float, 4> history{};
    float lastDirection = 1.0f;
    float fling = 0.0f;
};

}  // namespace game
