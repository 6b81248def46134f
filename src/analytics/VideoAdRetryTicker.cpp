/*
 * Counts frames while running and raises Fired when the current gap is used up, each fire
 * computing the next, longer gap.
 */
#include "analytics/VideoAdRetryTicker.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool VideoAdRetryTicker::registered = [] {
    engine::TypeRegistry::Register<VideoAdRetryTicker, engine::MonoBehaviour>("VideoAdRetryTicker");
    return true;
}();

void VideoAdRetryTicker::Begin() {
    counter = 0;
    // A gap of 0 makes the first frame fire, since a counter of 1 is not below it.
    interval = 0;
    fires = 0;
    running = true;
}

void VideoAdRetryTicker::Update() {
    if (running && Tick()) Fired.Invoke();
}

bool VideoAdRetryTicker::Tick() {
    ++counter;
    if (counter < interval) return false;
    ++fires;
    counter = 0;
    // In single precision, as the schedule was tuned: the third gap is 3399 frames.
    const auto count = static_cast<float>(static_cast<double>(fires));
    // Fire 1 gives 0 + 200 = 200, fire 2 gives 2400 + 200 = 2600. The count is raised beforehand,
    // so the divisor is at least 1.
    const float product = (1.0f - 1.0f / count) * 4800.0f;
    interval = static_cast<std::uint64_t>(product) + 200;
    return true;
}

}  // namespace game
