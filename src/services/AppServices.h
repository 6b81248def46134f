#pragma once

#include <cstdint>

#include "core/PersistentMonoSingleton.h"

namespace game {

// The platform-services host: the offer wall, customer support and the
// game-centre sign-in as the screens reach them.
class AppServices : public PersistentMonoSingleton<AppServices> {
public:
    // Shows the offer wall (through the offer-wall manager).
    static void ShowOfferWall();
    // Opens the support desk.
    static void ShowSupport();
    // The unread-support badge back to zero.
    void ClearSupportNoticeCount() { supportNoticeCount = 0; }
    // Signs in to the game centre once at a time; an authenticated player is left as they are.
    void SignInToGameCentre();

    std::int32_t supportNoticeCount = 0;
    bool signingIn = false;
};

}  // namespace game
