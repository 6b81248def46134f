#pragma once

#include <memory>
#include <vector>

#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"

namespace game {

// A page of on/off options that the page itself owns (a debug page built on demand).
struct DebugOptionPage {
    DebugOptionGroup group;
    std::vector<std::unique_ptr<DebugOptionBool>> options;

    // Empties the page for a rebuild, in the order it was built.
    void Restart() {
        group.Clear();
        options.clear();
        group.sortByName = false;
    }
};

}  // namespace game
