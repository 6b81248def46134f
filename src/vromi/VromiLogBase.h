#pragma once

#include <array>
#include <string>

#include "engine/MonoBehaviour.h"

namespace game {

// The common base of the framework's log components: room for 50 lines that a
// recording log would fill. Nothing here writes to it.
class VromiLogBase : public engine::MonoBehaviour {
public:
    static constexpr int kLineCount = 50;

    [[nodiscard]] std::array<std::string, kLineCount>& get_Lines() { return lines; }
    // Hook for a log that shows its lines; empty here.
    virtual void Show() {}

private:
    static const bool registered;

    std::array<std::string, kLineCount> lines;
};

}  // namespace game
