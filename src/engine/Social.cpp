#include "engine/Social.h"

namespace engine {

void LocalUser::Authenticate(const std::function<void(bool)>& callback) {
    ++authenticateCalls;
    if (acceptsSignIn) authenticated = true;
    if (callback) callback(authenticated);
}

void Social::SetLocalUser(bool present) { localUser = present ? std::make_unique<LocalUser>() : nullptr; }

void Social::Reset() {
    localUser.reset();
    achievementViews = 0;
}

}  // namespace engine
