/*
 * Picks one of two scale factors from the screen's aspect ratio and applies it once, when the
 * object starts.
 */
#include "screens/ScreenScaler.h"

#include <algorithm>

#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool ScreenAspectScaler::registered = [] {
    engine::TypeRegistry::Register<ScreenAspectScaler, engine::MonoBehaviour>("ScreenAspectScaler")
        .Field("tabletScale", &ScreenAspectScaler::tabletScale)
        .Field("otherScale", &ScreenAspectScaler::otherScale);
    return true;
}();

bool ScreenAspectScaler::IsTabletAspect() { return IsTabletAspect(engine::Screen::get_width(), engine::Screen::get_height()); }

// Dividing the longer side by the shorter makes orientation irrelevant: 1024x768 and 768x1024 both
// give 1.333 and count, while 1920x1080 gives 1.78 and does not. The zero test comes first to
// prevent a division by zero.
bool ScreenAspectScaler::IsTabletAspect(int width, int height) {
    const float longer = static_cast<float>(std::max(width, height));
    const float shorter = static_cast<float>(std::min(width, height));
    // a screen without a size is no tablet
    return shorter > 0.0f && longer / shorter < TabletAspectLimit;
}

void ScreenAspectScaler::Start() {
    const float s = IsTabletAspect() ? tabletScale : otherScale;
    get_transform()->set_localScale({s, s, 1.0f});
}

}  // namespace game
