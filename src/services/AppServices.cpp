#include "services/AppServices.h"

#include "core/AchievementReporter.h"
#include "engine/Social.h"
#include "profile/PlayerProfile.h"
#include "services/OfferWallManager.h"
#include "services/SupportManager.h"

namespace game {

void AppServices::ShowOfferWall() { OfferWallManager::Show(); }

void AppServices::ShowSupport() { SupportManager::ShowFAQs(); }

void AppServices::SignInToGameCentre() {
    engine::LocalUser* user = engine::Social::get_localUser();
    if (signingIn || user == nullptr || user->get_authenticated()) return;
    signingIn = true;
    user->Authenticate([this](bool signedIn) {
        signingIn = false;
        // The platform's percentages bring the profile in line, then what it lacks is sent.
        if (signedIn && PlayerProfile::get_Instance() != nullptr) AchievementReporter::LoadAchievements(true);
    });
}

}  // namespace game
