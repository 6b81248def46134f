/*
 * Keeps the size, density and orientation of the display behind one mutex and mirrors the size
 * into two atomics for reads without the lock. Each change of size or orientation is made under
 * the lock and ends in SizeChanged(), which copies the new width and height out; a setter that
 * skipped it would leave the getters on the old size.
 */
#include "engine/Screen.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "engine/TypeRegistry.h"

namespace engine {

namespace {

struct State {
    int width = 1334;
    int height = 750;
    float dpi = 326.0f;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
};

std::mutex stateMutex;
State state;
// The size as last set, read without the lock: asked for many times a frame.
std::atomic<int> shownWidth{State{}.width};
std::atomic<int> shownHeight{State{}.height};

// Publishes the size; under the lock.
void SizeChanged() {
    shownWidth.store(state.width, std::memory_order_relaxed);
    shownHeight.store(state.height, std::memory_order_relaxed);
}

// Evaluated during static initialisation for its side effect of making the enum's names known.
// Landscape is an alias of LandscapeLeft, so two names share one value.
const bool registered = [] {
    TypeRegistry::RegisterEnum<ScreenOrientation>("engine.ScreenOrientation",
                                                  {{"Unknown", ScreenOrientation::Unknown},
                                                   {"Portrait", ScreenOrientation::Portrait},
                                                   {"PortraitUpsideDown", ScreenOrientation::PortraitUpsideDown},
                                                   {"LandscapeLeft", ScreenOrientation::LandscapeLeft},
                                                   {"LandscapeRight", ScreenOrientation::LandscapeRight},
                                                   {"AutoRotation", ScreenOrientation::AutoRotation},
                                                   {"Landscape", ScreenOrientation::Landscape}});
    return true;
}();

bool IsPortrait(ScreenOrientation orientation) {
    return orientation == ScreenOrientation::Portrait || orientation == ScreenOrientation::PortraitUpsideDown;
}

// Covers ScreenOrientation::Landscape too, which has LandscapeLeft's value.
bool IsLandscape(ScreenOrientation orientation) {
    return orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
}

}  // namespace

// Leaves the orientation alone and does not swap the sides, so the size given must already fit it.
void Screen::Configure(int width, int height, float dpi) {
    std::lock_guard lock(stateMutex);
    state.width = width;
    state.height = height;
    state.dpi = dpi;
    SizeChanged();
}

void Screen::Reset() {
    std::lock_guard lock(stateMutex);
    state = State{};
    SizeChanged();
}

int Screen::get_width() { return shownWidth.load(std::memory_order_relaxed); }

int Screen::get_height() { return shownHeight.load(std::memory_order_relaxed); }

float Screen::get_dpi() {
    std::lock_guard lock(stateMutex);
    return state.dpi;
}

ScreenOrientation Screen::get_orientation() {
    std::lock_guard lock(stateMutex);
    return state.orientation;
}

void Screen::set_orientation(ScreenOrientation orientation) {
    std::lock_guard lock(stateMutex);
    state.orientation = orientation;
    const bool tall = state.height > state.width;
    // Only a size lying the wrong way is turned: Portrait makes 1334 x 750 into 750 x 1334, and
    // PortraitUpsideDown then keeps it. A square size matches neither case.
    if ((IsLandscape(orientation) && tall) || (IsPortrait(orientation) && state.width > state.height))
        std::swap(state.width, state.height);
    SizeChanged();
}

}  // namespace engine
