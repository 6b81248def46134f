#pragma once

#include "engine/MonoBehaviour.h"
#include "screens/tutorial/IUiCondition.h"

namespace game {

class SaleOfferDefinition;

// Holds while the menu layout manager keeps a live mission offer.
class MissionOfferCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// Holds when the current mission's sale offer sells a weapon, or, with
// expectWeapon clear, when it sells something else (or names an item the
// game data lacks).
class CurrentMissionEntries : public engine::MonoBehaviour, public IUiCondition {
public:
    bool expectWeapon = false;

    [[nodiscard]] bool IsMet() override;
    // The current mission's sale offer for its outcome: the last after sorting
    // the offers the sale-offer manager lists; null outside a mission's
    // aftermath or without an offer.
    [[nodiscard]] static SaleOfferDefinition* GetLastSorted();

private:
    static const bool registered;
};

}  // namespace game
