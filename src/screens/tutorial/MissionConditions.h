#pragma once

#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "screens/tutorial/IUiCondition.h"

namespace game {

class MissionDefinition;
class MissionSession;

// Conditions about the current mission, the selected location and their missions.

// An actor has attacked the player; the flag is shared and stays raised until cleared.
class AttackSeenCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    static void Raise() { raised = true; }
    static void Clear() { raised = false; }
    [[nodiscard]] static bool get_IsRaised() { return raised; }
    [[nodiscard]] bool IsMet() override { return raised; }

private:
    static const bool registered;
    static inline bool raised = false;
};

// A mission runs at a location of the kind.
class InProgressLocationKindCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    int locationKind = 0;

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// Mode 0: the current mission passes the mission test. Mode 1: once per newly
// selected location (ready and opened), some of its missions pass it.
class MissionDefinitionCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    int mode = 0;
    bool checkLocationKind = true;
    int locationKind = 0;
    bool checkMissionFlag = false;
    bool requireFlag = false;
    int expectedFlag = 0;
    bool requireLocationKind1 = false;
    std::string missionId;
    std::string rememberedLocation;

    [[nodiscard]] bool IsMet() override;
    [[nodiscard]] bool PassesMissionTest(const MissionDefinition* mission) const;

private:
    static const bool registered;
};

// The current mission's store item, or one of its bundle, is of the kind.
class MissionStoreItemKindCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    int itemKind = 0;

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// The current mission's location has a store link naming a known store item.
class LocationStoreLinkCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    [[nodiscard]] bool IsMet() override;
    // False for a null mission, a mission without a location, a location without
    // a link, or a link whose store item is unknown.
    [[nodiscard]] static bool HasLocationStoreLink(const MissionDefinition* mission);

private:
    static const bool registered;
};

class KillTypeCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    int killType = 0;

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// Some objective slot of the current mission is of kind 5.
class ObjectiveKindCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// The mission is not held yet and belongs to the session's location; with
// require listed, the flow screen (when present) must list it.
class LocationMissionUnlockCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    std::string missionId;
    bool requireListed = false;

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// The current mission's place in its location's mission list (its index there,
// 0 for the first), compared by code with position - 1, or, when relative is 1,
// with (the location's mission count - 1 - position), so position 0 is the
// last mission. The answer is kept until the current mission changes.
class MissionPositionCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    int position = 0;
    int relative = 0;
    int comparison = 0;

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
    [[nodiscard]] bool Evaluate(const MissionSession& session, const MissionDefinition& mission) const;
    std::string lastMissionId;
    bool evaluated = false;
    bool lastAnswer = false;
};

// The last completed mission rewarded a positive count of the wallet item,
// itself or through its bundle.
class LastMissionRewardCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    std::string itemId;

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// The mission (empty id: the current mission), when every used objective slot
// is of a listed category, has statistic rows in the player's table (or,
// inverted, none).
class ObjectiveStatCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    std::string missionId;
    std::vector<int> categories;
    bool invert = false;

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// Every mission of the location (or of that part of it) is completed.
class LocationCompleteCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    std::string locationSceneName;
    std::string subLocationName;

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// The mission HUD is up and the player's aim is not busy.
class HudIdleCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// The mission chosen on the flow screen is this one, its location's content is
// ready outside a level transition, and the profile holds (or lacks) the
// mission's record as asked.
class MissionContentCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    std::string locationSceneName;
    std::string missionId;
    bool requireHeld = false;
    bool requireNotHeld = false;

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// The running mission's secondary flag is set.
class MissionSecondaryFlagCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// The flow screens' flag is set (or, inverted, clear).
class GameFlowFlagCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    bool invert = false;

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// A player past the intro who has not yet been to the location, on a ready
// flow screen; when met, the screen is asked for its next flow step.
class FirstLocationIntroCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    std::string locationId;

    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

// The special mission of the session's location is charged and ready to play.
class GameStateCondition : public engine::MonoBehaviour, public IUiCondition {
public:
    [[nodiscard]] bool IsMet() override;

private:
    static const bool registered;
};

}  // namespace game
