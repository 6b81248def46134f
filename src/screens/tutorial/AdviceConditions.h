#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "screens/tutorial/IUiCondition.h"
#include "screens/tutorial/UpgradeOption.h"
#include "storage/SerializableMap.h"
#include "weapons/WeaponAdvice.h"

namespace game {

class SaleOfferDefinition;
class WeaponDefinition;

// The conditions whose searches the advisor panel also asks. Every search
// answers none (null, 0 or an empty list) when the profile, the game data, the
// current mission or its location is missing.

// The selected location has a sale offer, asked once per location for the
// profile's lifetime.
class LocationSaleOfferCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    // The locations whose offer was already asked; saved with the profile.
    [[nodiscard]] static Ser::SerializableMap<bool>& SeenLocations();
    // The last of the selected location's offers, or null.
    [[nodiscard]] static SaleOfferDefinition* GetLocationSaleOffer();

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// Some equipped weapon has a part upgrade the wallet can pay.
class AffordableUpgradeCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    // The next level of every module slot below its last, in slot order.
    [[nodiscard]] static std::vector<UpgradeOption> GetUpgradeOptions(const WeaponDefinition* definition);
    // The dearest affordable upgrade of the equipped weapons; a currency of
    // higher sort rank beats any price of another currency; ties keep the earlier.
    [[nodiscard]] static std::optional<UpgradeOption> FindAffordableUpgrade();

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// A mission runs at a location that the equipped weapons do not all reach.
class WeaponRangeAdviceCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    // The current mission's location index in its group, or 0 when the
    // location gives no advice or some equipped weapon's range minimum exceeds it.
    [[nodiscard]] static int GetAdvisedLocationIndex();

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// A running mission asks for a weapon class that none of the equipped weapons has.
class MissingWeaponCategoryCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    // The first objective category (in slot order) no equipped weapon's class
    // covers; 0 when all are covered.
    [[nodiscard]] static int FindMissingCategory();

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// The player's statistics table for the running mission has a row to act on.
class WeaponStatRowCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    // The first of rows 0 to 3 of the player's best advice that asks for an
    // action (an owned gun to equip, a part upgrade or a missing gun; an
    // equipped gun's row does not) and its index (-1 when none). The row
    // belongs to `table`, which the caller keeps.
    struct Found {
        std::unique_ptr<WeaponAdvice> table;
        ObjectiveAdvice* row = nullptr;
        int index = -1;
    };
    [[nodiscard]] static Found FindWeaponStatRow();

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

}  // namespace game
