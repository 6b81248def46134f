#include "services/AppServices.h"

#include "engine/Social.h"
#include "services/OfferWallManager.h"
#include "services/SupportManager.h"

namespace game {

void AppServices::ShowOfferWall() { OfferWallManager::Show(); }

void AppServices::ShowSupport() { SupportManager::ShowFAQs(); }

void AppServices::SignInToGameCentre() {
    engine::LocalUser* user = engine::Social::get_localUser();
    if (signingIn || user == nullptr || user->get_authenticated()) return;
    signingIn = true;
    user->Authenticate([this](bool) { signingIn = false; });
}

}  // namespace game
