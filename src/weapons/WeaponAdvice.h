#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "gamedata/ItemAmount.h"

namespace game {

class MissionDefinition;
class PlayerProfile;
class WeaponDefinition;

// One row of weapon advice: what a gun means for one mission objective.
// Rows order themselves against each other (CompareTo of null throws).
class ObjectiveAdvice {
public:
    virtual ~ObjectiveAdvice() = default;
    [[nodiscard]] const MissionDefinition* get_Mission() const { return mission; }
    void set_Mission(const MissionDefinition* value) { mission = value; }
    // Negative when this row comes first.
    [[nodiscard]] virtual int CompareTo(const ObjectiveAdvice* other) const = 0;
    // The row's label; empty for none.
    [[nodiscard]] virtual std::string GetText() const = 0;
    // What the row offers the player; nothing for rows without one.
    virtual void RunAction() {}
    // How the screens mark the row: 0 ready, 1 the player can act, 2 a gun is missing.
    [[nodiscard]] virtual std::int32_t GetState() const = 0;
    // What the row stands for: an equipped gun, an owned gun, a part upgrade or a missing gun.
    static constexpr std::int32_t kKindEquipped = 0;
    static constexpr std::int32_t kKindOwned = 1;
    static constexpr std::int32_t kKindPartUpgrade = 2;
    static constexpr std::int32_t kKindMissing = 3;
    [[nodiscard]] virtual std::int32_t GetKind() const = 0;

protected:
    // Throws for a null row.
    static void CheckOther(const ObjectiveAdvice* other);

private:
    const MissionDefinition* mission = nullptr;
};

// An equipped gun meets the objective.
class EquippedWeaponAdvice : public ObjectiveAdvice {
public:
    explicit EquippedWeaponAdvice(std::shared_ptr<WeaponDefinition> weapon) : weapon(std::move(weapon)) {}
    [[nodiscard]] const std::shared_ptr<WeaponDefinition>& get_Weapon() const { return weapon; }
    void set_Weapon(std::shared_ptr<WeaponDefinition> value) { weapon = std::move(value); }
    [[nodiscard]] int CompareTo(const ObjectiveAdvice* other) const override;
    [[nodiscard]] std::string GetText() const override { return {}; }
    [[nodiscard]] std::int32_t GetState() const override { return 0; }
    [[nodiscard]] std::int32_t GetKind() const override { return kKindEquipped; }

private:
    std::shared_ptr<WeaponDefinition> weapon;
};

// An owned gun that is not equipped meets the objective: equip it.
class OwnedWeaponAdvice : public ObjectiveAdvice {
public:
    static constexpr const char* kTextKey = "advice_equip";
    static constexpr const char* kEquipLabelKey = "advice_equip_button";
    static constexpr const char* kListingLabelKey = "advice_class_listing_button";
    static constexpr const char* kClassListingAction = "OpenClassListing";
    // The weapon purchase screen's entry mode the class listing sets.
    static constexpr std::int32_t kClassListingScreenMode = 2;

    OwnedWeaponAdvice(std::int32_t mode, std::shared_ptr<WeaponDefinition> weapon)
        : mode(mode), weapon(std::move(weapon)) {}
    [[nodiscard]] std::int32_t get_Mode() const { return mode; }
    void set_Mode(std::int32_t value) { mode = value; }
    [[nodiscard]] const std::shared_ptr<WeaponDefinition>& get_Weapon() const { return weapon; }
    void set_Weapon(std::shared_ptr<WeaponDefinition> value) { weapon = std::move(value); }
    [[nodiscard]] int CompareTo(const ObjectiveAdvice* other) const override;
    [[nodiscard]] std::string GetText() const override;
    [[nodiscard]] std::int32_t GetState() const override { return 1; }
    [[nodiscard]] std::int32_t GetKind() const override { return kKindOwned; }
    // The labels of its two choices: equip the gun, see the guns of its class.
    [[nodiscard]] std::string GetEquipLabel() const;
    [[nodiscard]] std::string GetListingLabel() const;
    // Equips the gun.
    void RunAction() override;
    // Opens the store listing of the gun's class (the weapon purchase screen in entry mode 2).
    void OpenClassListing() const;

private:
    std::int32_t mode = 0;
    std::shared_ptr<WeaponDefinition> weapon;
};

// The gun fails the objective but one part upgrade brings it closer (or
// meets it): the upgrade of one slot to its next option.
class PartUpgradeAdvice : public ObjectiveAdvice {
public:
    using Shortfall = std::function<float(const WeaponDefinition&)>;
    static constexpr const char* kTextKey = "advice_upgrade";
    static constexpr const char* kCarouselAction = "ShowCarrousel";

    // Throws for a null candidate or shortfall.
    PartUpgradeAdvice(std::int32_t mode, std::shared_ptr<WeaponDefinition> candidate, std::int32_t slot,
                      std::unique_ptr<std::vector<ItemAmount>> costs, Shortfall shortfall);
    [[nodiscard]] std::int32_t get_Mode() const { return mode; }
    [[nodiscard]] const std::shared_ptr<WeaponDefinition>& get_Definition() const { return candidate; }
    [[nodiscard]] std::int32_t get_Slot() const { return slot; }
    void set_Slot(std::int32_t value) { slot = value; }
    // Null when the part is already unlocked.
    [[nodiscard]] const std::vector<ItemAmount>* get_Costs() const { return costs.get(); }
    // How far the candidate still is from the objective (0 or less: met).
    [[nodiscard]] float GetShortfall() const { return shortfall(*candidate); }
    [[nodiscard]] int CompareTo(const ObjectiveAdvice* other) const override;
    [[nodiscard]] std::string GetText() const override;
    [[nodiscard]] std::int32_t GetState() const override { return 1; }
    [[nodiscard]] std::int32_t GetKind() const override { return kKindPartUpgrade; }
    void RunAction() override;

private:
    std::int32_t mode = 0;
    std::shared_ptr<WeaponDefinition> candidate;
    std::unique_ptr<std::vector<ItemAmount>> costs;
    Shortfall shortfall;
    std::int32_t slot = 0;
};

// No gun of the player can meet the objective: buy one of the class.
class MissingWeaponAdvice : public ObjectiveAdvice {
public:
    static constexpr const char* kTextKey = "advice_missing";
    static constexpr const char* kStoreAction = "OpenStore";
    static constexpr const char* kCategoryListingAction = "OpenCategoryListing";
    static constexpr const char* kStoreFallbackAction = "OpenWeaponStore";
    // The weapon purchase screen's entry mode the category listing sets.
    static constexpr std::int32_t kCategoryListingScreenMode = 0;

    MissingWeaponAdvice(std::int32_t mode, std::int32_t weaponClass) : mode(mode), weaponClass(weaponClass) {}
    [[nodiscard]] std::int32_t get_Mode() const { return mode; }
    void set_Mode(std::int32_t value) { mode = value; }
    [[nodiscard]] std::int32_t get_WeaponClass() const { return weaponClass; }
    void set_WeaponClass(std::int32_t value) { weaponClass = value; }
    [[nodiscard]] int CompareTo(const ObjectiveAdvice* other) const override;
    [[nodiscard]] std::string GetText() const override;
    [[nodiscard]] std::int32_t GetState() const override { return 2; }
    [[nodiscard]] std::int32_t GetKind() const override { return kKindMissing; }
    void RunAction() override;

private:
    std::int32_t mode = 0;
    std::int32_t weaponClass = 0;
};

// The advice for one gun (or, without a gun, for the objectives alone): a row
// per objective in objective order, counted by row class.
class WeaponAdvice {
public:
    // Ignores null.
    void AddRow(std::unique_ptr<ObjectiveAdvice> row);
    // Null outside the rows.
    [[nodiscard]] ObjectiveAdvice* GetRow(int index) const;
    [[nodiscard]] int get_RowCount() const { return static_cast<int>(rows.size()); }
    template <class Row>
    [[nodiscard]] int CountOf() const {
        return CountOf(std::type_index(typeid(Row)));
    }
    [[nodiscard]] int CountOf(std::type_index rowClass) const;
    // Every row is an equipped or owned gun's (true for no rows).
    [[nodiscard]] bool get_IsReady() const;
    [[nodiscard]] bool get_HasMissingWeapon() const { return CountOf<MissingWeaponAdvice>() > 0; }
    [[nodiscard]] bool get_NeedsAction() const;
    // The gun has its own cost list and a cost of it is in the premium currency.
    [[nodiscard]] bool get_IsPremiumPriced() const;
    // Negative when this advice is the better one; throws for null.
    [[nodiscard]] int CompareTo(const WeaponAdvice* other) const;
    [[nodiscard]] std::int32_t get_Order() const { return order; }
    void set_Order(std::int32_t value) { order = value; }
    [[nodiscard]] const std::shared_ptr<WeaponDefinition>& get_Weapon() const { return weapon; }
    void set_Weapon(std::shared_ptr<WeaponDefinition> value) { weapon = std::move(value); }

private:
    std::vector<std::unique_ptr<ObjectiveAdvice>> rows;
    std::unordered_map<std::type_index, std::int32_t> counts;
    std::int32_t order = 0;
    std::shared_ptr<WeaponDefinition> weapon;
};

// Builds the advice of the player's guns for a mission's objectives.
class WeaponAdviceBuilder {
public:
    // Owned guns whose id starts with this are never advised.
    static constexpr const char* kReservedIdPrefix = "reserved_";

    // The best advice over the equipped guns (slot order) and the other owned
    // guns, or the objectives-only advice when no gun gives one.
    [[nodiscard]] static std::unique_ptr<WeaponAdvice> BuildBestAdvice(const MissionDefinition* mission,
                                                                       const PlayerProfile* profile);
    // Null without a mission, gun or profile, and when a mode-2 objective
    // finds the gun missing.
    [[nodiscard]] static std::unique_ptr<WeaponAdvice> BuildAdvice(const MissionDefinition* mission,
                                                                   const PlayerProfile* profile,
                                                                   std::shared_ptr<WeaponDefinition> weapon,
                                                                   bool equipped);
    // A missing-weapon row per objective up to the first empty slot; null
    // without a mission.
    [[nodiscard]] static std::unique_ptr<WeaponAdvice> BuildObjectivesOnly(const MissionDefinition* mission);

    // Whether the gun meets a requirement of the kind, and by how much it
    // falls short (0 or less: met). `value` is the value text read as an
    // invariant number; without one every numeric requirement fails and its
    // shortfall is 0. Tags and ids compare with the text itself.
    [[nodiscard]] static bool Meets(const WeaponDefinition& weapon, std::int32_t kind, const std::string& valueText,
                                    std::optional<float> value);
    [[nodiscard]] static float GetShortfall(const WeaponDefinition& weapon, std::int32_t kind,
                                            const std::string& valueText, std::optional<float> value);
};

}  // namespace game
