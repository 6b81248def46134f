#pragma once

#include <cstdint>
#include <string>

#include "core/MulticastEvent.h"

// The video-ad client's three callbacks as events any number of listeners
// share: the flat entry points take one callback each, so every listener
// subscribes here instead. Install (re)hands the client this relay's
// callbacks; listeners call it when they subscribe. Main thread only.
class AdColonyEvents {
public:
    [[nodiscard]] static game::MulticastEvent<>& VideoStarted();
    // (played)
    [[nodiscard]] static game::MulticastEvent<bool>& VideoFinished();
    // (success, currency name, amount)
    [[nodiscard]] static game::MulticastEvent<bool, const std::string&, std::int32_t>& V4VCResult();

    static void Install();

    AdColonyEvents() = delete;
};
