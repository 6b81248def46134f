#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

// The social platform's local player (the game centre), as a stand-in: a user
// with a signed-in flag whose authentication answers as the test or device
// says; the views it opens are counted, nothing is shown.
class LocalUser {
public:
    [[nodiscard]] bool get_authenticated() const { return authenticated; }
    void set_authenticated(bool value) { authenticated = value; }
    // Signs in when the stand-in is set to accept, then calls back with the result.
    void Authenticate(const std::function<void(bool)>& callback);
    // The answer the next Authenticate gets.
    bool acceptsSignIn = true;
    int authenticateCalls = 0;

private:
    bool authenticated = false;
};

class Social {
public:
    // Null when the platform has no local user.
    [[nodiscard]] static LocalUser* get_localUser() { return localUser.get(); }
    // Installs a fresh local user (or none).
    static void SetLocalUser(bool present);
    static void ShowAchievementsUI() { ++achievementViews; }
    [[nodiscard]] static int get_AchievementViews() { return achievementViews; }
    static void Reset();

private:
    static inline std::unique_ptr<LocalUser> localUser;
    static inline int achievementViews = 0;
};

}  // namespace engine
