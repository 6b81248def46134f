#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

class MissionDefinition;
class MissionSession;
class PlayerProfile;
class WeaponDefinition;

// The tests that several condition components (and the object hiders) share.
// Every lookup answers null or false when a service it reads is missing.
class UiConditionRules {
public:
    // (measured) OP (setting) by comparison code: 0 ==, 1 >=, 2 >, 3 <=, 4 <,
    // 5 !=; any other code is false.
    [[nodiscard]] static bool Compare(std::int64_t measured, std::int64_t setting, int code);
    [[nodiscard]] static bool Compare(float measured, float setting, int code);

    // The application root's mission session; null without the root.
    [[nodiscard]] static MissionSession* FindSession();
    // The session's current mission; null without root, session or mission.
    [[nodiscard]] static MissionDefinition* FindCurrentMission();
    // The session has a mission progress that has neither succeeded nor failed.
    [[nodiscard]] static bool IsMissionInProgress();

    // The weapons of the three equipped slots with their installed parts; an
    // empty slot or an unknown weapon stays null.
    using EquippedWeapons = std::array<std::shared_ptr<WeaponDefinition>, 3>;
    [[nodiscard]] static EquippedWeapons CreateEquippedWeapons(const PlayerProfile& profile);
    [[nodiscard]] static std::shared_ptr<WeaponDefinition> CreateOwnedWeapon(const PlayerProfile& profile,
                                                                             const std::string& weaponId);

    // The id-set test: mode 0 every id held, 1 none held, 2 some held, 3 some
    // missing, tested in order with the first decisive id ending the test; after
    // the last id modes 0 and 1 are true, 2 and 3 false; other modes false.
    [[nodiscard]] static bool MatchProfileIds(const PlayerProfile& profile, const std::vector<std::string>& ids,
                                              int mode);
};

}  // namespace game
