#pragma once

#include <cstdint>
#include <utility>

#include "storage/MaskedInt.h"
#include "storage/SerializableObject.h"

namespace game {

class PlayerProfile;

// The player's level and total experience, saved with the profile. Reaching
// the experience that the next level's record requires raises the level by
// one and grants that level's reward through the profile; experience is never
// reset at a level-up and stops growing at the last level.
class PlayerLevelProgress : public Ser::SerializableObject {
public:
    // `owner` receives the level rewards; null uses the current profile.
    explicit PlayerLevelProgress(PlayerProfile* owner = nullptr) : owner(owner) {}
    PlayerLevelProgress(const PlayerLevelProgress&) = delete;
    // Takes the counters; the owner stays (the record moves with its profile's state).
    PlayerLevelProgress& operator=(PlayerLevelProgress&& other) noexcept {
        Ser::SerializableObject::operator=(std::move(other));
        level = std::move(other.level);
        experience = std::move(other.experience);
        return *this;
    }

    [[nodiscard]] std::int32_t get_Level() const { return static_cast<std::int32_t>(level.get_Value()); }
    [[nodiscard]] std::int32_t get_Experience() const { return static_cast<std::int32_t>(experience.get_Value()); }
    void set_Owner(PlayerProfile* value) { owner = value; }
    // Sets both counters as they are, without level-ups or rewards.
    void Restore(std::int32_t levelValue, std::int32_t experienceValue) {
        level.set_Value(static_cast<std::uint32_t>(levelValue));
        experience.set_Value(static_cast<std::uint32_t>(experienceValue));
    }

    // Adds experience while a record for the next level exists; reaching its
    // requirement raises one level per call. Negative amounts lower it.
    void AddExperience(std::int32_t amount);
    // One level up: the profile's level reward, a dirty profile and the
    // level-up content placement.
    void LevelUp();
    // Raises to `target` when a record for it exists and it is above the
    // current level: the level-up to it runs once (only its reward) and the
    // experience becomes at least its requirement.
    void SetLevel(std::int32_t target);

    // Debug buttons, on the application root's profile: one level up
    // (SetLevel of the next level), and the experience brought through the
    // profile to one below the next level's requirement (nothing at the top).
    static constexpr const char* kDebugLevelButton = "Profile: level up";
    static constexpr const char* kDebugExperienceButton = "Profile: experience to one below the next level";
    static void RegisterDebugButtons();
    void DebugRaiseLevel() { SetLevel(get_Level() + 1); }
    void DebugNearlyNextLevel();

    void Setup(bool isNew);
    void OnVisit(bool isNew) override { Setup(isNew); }
    void Serialize() override;

private:
    [[nodiscard]] PlayerProfile* Owner() const;

    // level first, as the saved form expects
    Ser::MaskedIntVariant level;
    Ser::MaskedIntVariant experience;
    PlayerProfile* owner;
};

}  // namespace game
