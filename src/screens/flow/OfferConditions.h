#pragma once

#include "engine/MonoBehaviour.h"

namespace game {

class SaleOfferDefinition;

// A UI condition: a component on a screen that answers one question from the
// game's state, so that the screen's widgets can follow it.
class UiCondition : public engine::MonoBehaviour {
public:
    [[nodiscard]] virtual bool IsMet() const = 0;
};

// Holds while the menu layout manager keeps a live mission offer.
class MissionOfferCondition : public UiCondition {
public:
    [[nodiscard]] bool IsMet() const override;

private:
    static const bool registered;
};

// Holds when the current mission's sale offer sells a weapon, or, with
// expectWeapon clear, when it sells something else (or names an item the
// game data lacks).
class CurrentMissionEntries : public UiCondition {
public:
    bool expectWeapon = false;

    [[nodiscard]] bool IsMet() const override;
    // The current mission's sale offer for its outcome: the last after sorting
    // the offers the sale-offer manager lists; null outside a mission's
    // aftermath or without an offer.
    [[nodiscard]] static SaleOfferDefinition* GetLastSorted();

private:
    static const bool registered;
};

}  // namespace game
