/*
 * Tracks the player's level and total experience, and raises the level when the total reaches the
 * next level record's requirement. AddExperience and SetLevel both end in LevelUp, which grants
 * the reward and requests the level-up placement. Without a record for the level sought, neither
 * changes anything.
 */
#include "profile/PlayerLevelProgress.h"

#include "app/AppRoot.h"
#include "debug/DebugOptionButton.h"
#include "debug/DebugOptionGroup.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/PlayerLevelDefinition.h"
#include "profile/PlayerProfile.h"
#include "services/ContentPlacementManager.h"

namespace game {
namespace {

constexpr const char* kLevelKey = "level";
constexpr const char* kExperienceKey = "experience";

const PlayerLevelDefinition* LevelRecord(std::int32_t level) {
    return GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetPlayerLevel(level) : nullptr;
}

}  // namespace

// An explicitly set owner takes precedence over the current profile.
PlayerProfile* PlayerLevelProgress::Owner() const { return owner != nullptr ? owner : PlayerProfile::get_Instance(); }

void PlayerLevelProgress::AddExperience(std::int32_t amount) {
    if (amount == 0) return;
    const PlayerLevelDefinition* next = LevelRecord(get_Level() + 1);
    if (next == nullptr) return;
    experience.set_Value(static_cast<std::uint32_t>(get_Experience() + amount));
    // The total is compared and never reduced: with 90 points and a requirement of 100, adding 15
    // gives 105, which stays after the level-up. One call raises the level at most once.
    if (get_Experience() >= next->get_RequiredExperience()) LevelUp();
    if (PlayerProfile* profile = Owner()) profile->set_IsDirty(true);
}

void PlayerLevelProgress::LevelUp() {
    level.set_Value(static_cast<std::uint32_t>(get_Level() + 1));
    PlayerProfile* profile = Owner();
    if (profile != nullptr) {
        // The level is raised first, so the reward granted is that of the level just reached.
        profile->GrantLevelReward(get_Level());
        profile->set_IsDirty(true);
    }
    ContentPlacementManager::RequestPlacement(PlacementId::LevelUp);
}

void PlayerLevelProgress::SetLevel(std::int32_t target) {
    if (get_Level() >= target) return;
    const PlayerLevelDefinition* record = LevelRecord(target);
    if (record == nullptr) return;
    // Stops one level short so that LevelUp lands on the target. From level 2 with 40 points,
    // SetLevel(5) with a requirement of 200 sets level 4, adds 160 and reaches level 5; only level
    // 5's reward is granted.
    level.set_Value(static_cast<std::uint32_t>(target - 1));
    // Experience already at or past the requirement is kept; the level-up
    // still runs once.
    const std::int32_t missing = record->get_RequiredExperience() - get_Experience();
    if (missing > 0) AddExperience(missing);
    else LevelUp();
}

void PlayerLevelProgress::DebugNearlyNextLevel() {
    const PlayerLevelDefinition* next = LevelRecord(get_Level() + 1);
    if (next == nullptr) return;
    // Leaves the total one point short: with 200 required and 40 held, 159 are added, giving 199.
    const std::int32_t amount = next->get_RequiredExperience() - 1 - get_Experience();
    if (PlayerProfile* profile = Owner())
        profile->AddExperience(amount);
    else
        AddExperience(amount);
}

void PlayerLevelProgress::RegisterDebugButtons() {
    // Static, so the button callbacks can use it without capturing; the profile is looked up at
    // each press.
    static const auto onRootProfile = [](void (PlayerLevelProgress::*action)()) {
        PlayerProfile* profile = AppRoot::get_Exists() ? AppRoot::get_Instance()->get_Profile() : nullptr;
        if (profile != nullptr) (profile->get_Experience().*action)();
    };
    static DebugOptionButton level(DebugOptionGroup::get_Default(), kDebugLevelButton,
                                   [](DebugOptionButton&) { onRootProfile(&PlayerLevelProgress::DebugRaiseLevel); },
                                   std::any{});
    static DebugOptionButton experience(
        DebugOptionGroup::get_Default(), kDebugExperienceButton,
        [](DebugOptionButton&) { onRootProfile(&PlayerLevelProgress::DebugNearlyNextLevel); }, std::any{});
}

void PlayerLevelProgress::Setup(bool isNew) {
    // A loaded profile keeps its saved level.
    if (isNew) level.set_Value(1);
}

void PlayerLevelProgress::Serialize() {
    SerializeObject(kLevelKey, &level);
    SerializeObject(kExperienceKey, &experience);
    SerializableObject::Serialize();
}

}  // namespace game
