#pragma once

#include "core/MonoSingleton.h"

namespace game {

// The overlay over the scope view; it exists only while the scope view is shown.
class ScopeOverlayController : public MonoSingleton<ScopeOverlayController> {
private:
    static const bool registered;
};

}  // namespace game
