#pragma once

#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "screens/tutorial/IUiCondition.h"

namespace game {

// Conditions about the player's profile: held ids, weapons, wallet and switches.

// The id-set test over the held ids (mode 0 all, 1 none, 2 some, 3 some missing).
class ProfileIdsCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    std::vector<std::string> ids;
    int mode = 0;

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

class AnyGoalCompletedCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// Mode 0: the third weapon slot holds a weapon; mode 1: it is empty; other
// modes: met. Never met while the entries list is empty.
class ThirdSlotCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    int mode = 0;
    std::vector<engine::Ref<engine::Object>> entries;

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// Some owned weapon is of the class (or, inverted, none is).
class OwnedWeaponClassCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    bool invert = false;
    int weaponClass = 3;

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// Each required progress switch of the profile is on.
class ProfileSwitchesCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    bool needFirst = false;
    bool needSecond = false;
    bool needThird = false;

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// The currency's balance (source 0), total spent (1) or total earned (2)
// compared with the value by the comparison code.
class CurrencyAmountCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    std::string currencyId;
    int source = 0;
    int value = 0;
    int comparison = 0;

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// Advice is due: after an unwon mission when the counter is negative, else once
// the counter reaches the global settings' advice interval (at least 1).
class AdviceCounterCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// The profile's progress reaches the minimum and, where lists are set, the
// current mission and the session's location scene are among them.
class MissionAndSceneCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    int minimumValue = 0;
    std::vector<std::string> missionIds;
    std::vector<std::string> sceneNames;

    [[nodiscard]] bool IsMet() override;
    // True when an entry equals the value ignoring case, or when every entry is empty.
    [[nodiscard]] static bool MatchAny(const std::string& value, const std::vector<std::string>& list);

private:
    static const bool registered;
};

// The current mission is this one and the profile holds it.
class CurrentMissionHeldCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    std::string missionId;

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

}  // namespace game
