#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>

namespace game {

class MissionDefinition;
class PlayerProfile;
class WeaponDefinition;

// One thing the player did, as the rule listeners of goals, rewards and events
// ask it: its kind (the router hands on kinds 0 to 7), how much it counts for,
// and whether a condition (value kind, parameter text) holds for it. A value
// kind the action does not answer holds.
class IPlayerAction {
public:
    virtual ~IPlayerAction() = default;
    [[nodiscard]] virtual std::int32_t GetKind() const = 0;
    [[nodiscard]] virtual std::int32_t GetAmount() const = 0;
    [[nodiscard]] virtual bool Evaluate(std::int32_t valueKind, const std::string& parameter) const = 0;
};

// The value kinds of rule conditions.
enum class RuleValueKind : std::int32_t {
    VictimId = 1,
    VictimKind = 2,
    VictimIsKind4 = 3,
    KillType = 4,
    ActionText = 5,
    CurrencyId = 6,
    CurrencyReason = 7,
    Unanswered = 8,
    MissionSucceeded = 9,
    TargetsKilled = 10,
    LocationKind = 11,
    MissionId = 12,
    MissionKind = 13,
    LocationSceneName = 14,
    VictimSecondText = 15,
    QuickSuccession = 16,
    WeaponId = 17,
    WeaponClass = 18,
    HitFlag1 = 19,
    HitFlag2 = 20,
    HitFlag3 = 21,
};

// Decides a condition against a value. Strings compare exactly, bools are the
// value itself, targets killed is at least the parameter, and enumeration
// kinds (boxed as their int32 code) compare with the parameter parsed by value
// name or number, an unparsable one turning into the kind's fallback test.
class ValueComparator {
public:
    // Fallback values of the enumeration kinds.
    static constexpr std::int32_t kAnyKillType = 100;
    static constexpr std::int32_t kDefaultCurrencyReason = 5;
    static constexpr std::int32_t kAnyLocationKind = 10;
    static constexpr std::int32_t kAnyMissionKind = 13;
    static constexpr std::int32_t kNoWeaponClass = 0;

    // Throws InvalidCastException for a value of another type, and
    // NullReferenceException for a missing bool or number.
    [[nodiscard]] static bool Compare(std::int32_t valueKind, const std::string& parameter, const std::any& value);
    // The enumeration value the parameter names (case-sensitive) or gives as a number.
    [[nodiscard]] static bool TryParseEnum(std::int32_t valueKind, const std::string& parameter, std::int32_t& value);
    // The name of a victim definition kind, as kind 2 conditions name it.
    [[nodiscard]] static std::string GetVictimKindName(std::int32_t kind);
};

// Fields every rule context copies from the running mission.
struct MissionRuleFields {
    std::int32_t locationKind = ValueComparator::kAnyLocationKind;
    std::string missionId;
    std::int32_t missionKind = ValueComparator::kAnyMissionKind;
    std::string locationSceneName;

    // The session's location and mission, and the current definition's kinds.
    void FillFromRunningMission();
};

// A killed target, from the mission's kill report.
class KillRuleContext : public IPlayerAction {
public:
    KillRuleContext() { mission.FillFromRunningMission(); }
    [[nodiscard]] std::int32_t GetKind() const override { return 0; }
    [[nodiscard]] std::int32_t GetAmount() const override { return 1; }
    [[nodiscard]] bool Evaluate(std::int32_t valueKind, const std::string& parameter) const override;

    std::string victimId;
    std::int32_t victimKind = 0;
    std::int32_t killType = ValueComparator::kAnyKillType;
    bool victimIsKind4 = false;
    MissionRuleFields mission;
    std::string victimSecondText;
    bool quickSuccession = false;
    bool hitFlag1 = false;
    bool hitFlag2 = false;
    bool hitFlag3 = false;
    const WeaponDefinition* weapon = nullptr;
};

// A mission ended (or completed from a menu).
class MissionRuleContext : public IPlayerAction {
public:
    MissionRuleContext() { mission.FillFromRunningMission(); }
    [[nodiscard]] std::int32_t GetKind() const override { return 2; }
    [[nodiscard]] std::int32_t GetAmount() const override { return 1; }
    [[nodiscard]] bool Evaluate(std::int32_t valueKind, const std::string& parameter) const override;

    bool succeeded = false;
    std::int32_t targetsKilled = 0;
    MissionRuleFields mission;

    // Dispatches a succeeded context of the mission's location kind, id and
    // kind with the profile.
    static void DispatchSucceeded(const MissionDefinition& definition, PlayerProfile* profile);
};

// A mission definition, named by the definition or its id.
class MissionDefinitionRuleContext : public IPlayerAction {
public:
    explicit MissionDefinitionRuleContext(const MissionDefinition* definition);
    explicit MissionDefinitionRuleContext(std::string missionId) : missionId(std::move(missionId)) {}
    [[nodiscard]] std::int32_t GetKind() const override { return 3; }
    [[nodiscard]] std::int32_t GetAmount() const override { return 1; }
    [[nodiscard]] bool Evaluate(std::int32_t valueKind, const std::string& parameter) const override;
    // The stored definition, else the database's mission of the id (then stored).
    [[nodiscard]] const MissionDefinition* get_Definition() const;

private:
    mutable const MissionDefinition* definition = nullptr;
    std::string missionId;
};

class CurrencyEarnedRuleContext : public IPlayerAction {
public:
    CurrencyEarnedRuleContext() = default;
    CurrencyEarnedRuleContext(std::int32_t amount, std::string currencyId, std::int32_t reason)
        : amount(amount), currencyId(std::move(currencyId)), reason(reason) {}
    [[nodiscard]] std::int32_t GetKind() const override { return 4; }
    [[nodiscard]] std::int32_t GetAmount() const override { return amount; }
    [[nodiscard]] bool Evaluate(std::int32_t valueKind, const std::string& parameter) const override;

    std::int32_t amount = 0;
    std::string currencyId;
    std::int32_t reason = ValueComparator::kDefaultCurrencyReason;
};

class CurrencySpentRuleContext : public IPlayerAction {
public:
    CurrencySpentRuleContext() = default;
    CurrencySpentRuleContext(std::int32_t amount, std::string currencyId)
        : amount(amount), currencyId(std::move(currencyId)) {}
    [[nodiscard]] std::int32_t GetKind() const override { return 5; }
    [[nodiscard]] std::int32_t GetAmount() const override { return amount; }
    [[nodiscard]] bool Evaluate(std::int32_t valueKind, const std::string& parameter) const override;

    std::int32_t amount = 0;
    std::string currencyId;
};

class LocationRuleContext : public IPlayerAction {
public:
    LocationRuleContext() = default;
    explicit LocationRuleContext(std::string sceneName) : locationSceneName(std::move(sceneName)) {}
    [[nodiscard]] std::int32_t GetKind() const override { return 6; }
    [[nodiscard]] std::int32_t GetAmount() const override { return 1; }
    [[nodiscard]] bool Evaluate(std::int32_t valueKind, const std::string& parameter) const override;

    std::string locationSceneName;
};

// A goal was completed: the goal's group id (value kind 5) and the running
// mission's fields (kinds 11 to 14); every other condition holds.
class GoalCompletedRuleContext : public IPlayerAction {
public:
    GoalCompletedRuleContext() { mission.FillFromRunningMission(); }
    explicit GoalCompletedRuleContext(std::string groupId) : groupId(std::move(groupId)) {
        mission.FillFromRunningMission();
    }
    [[nodiscard]] std::int32_t GetKind() const override { return 1; }
    [[nodiscard]] std::int32_t GetAmount() const override { return 1; }
    [[nodiscard]] bool Evaluate(std::int32_t valueKind, const std::string& parameter) const override;

    std::string groupId;
    MissionRuleFields mission;
};

// The action without values: every condition holds, and it counts 1.
class EmptyRuleContext : public IPlayerAction {
public:
    [[nodiscard]] std::int32_t GetKind() const override { return 7; }
    [[nodiscard]] std::int32_t GetAmount() const override { return 1; }
    [[nodiscard]] bool Evaluate(std::int32_t, const std::string&) const override { return true; }
};

// What the profile posts when a real-money purchase is recorded.
using RealMoneySpentRuleContext = EmptyRuleContext;

// A consumable was used during a mission: its item id and the running mission.
// Its kind is past the router's handler table, so a dispatch of it reaches no
// handler.
class ConsumableUsedAction : public IPlayerAction {
public:
    static constexpr std::int32_t kKind = 8;

    explicit ConsumableUsedAction(std::string itemId) : itemId(std::move(itemId)) { mission.FillFromRunningMission(); }
    [[nodiscard]] std::int32_t GetKind() const override { return kKind; }
    [[nodiscard]] std::int32_t GetAmount() const override { return 1; }
    // The mission fields answer; every other condition holds.
    [[nodiscard]] bool Evaluate(std::int32_t valueKind, const std::string& parameter) const override;

    // Dispatches a use of the item with the profile; false, with nothing sent,
    // without a profile.
    static bool Report(const std::string& itemId, PlayerProfile* profile);

    std::string itemId;
    MissionRuleFields mission;
};

}  // namespace game
