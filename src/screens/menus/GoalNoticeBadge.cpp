/*
 * Shows how many completed goals the player has not looked at yet, and opens or closes the goal
 * notice. Refresh runs whenever the object is enabled and counts afresh from the game database,
 * the profile and the registry of seen goals, keeping no total between calls. HandleAction works
 * on the notice panel and leaves the badge as it is.
 */
#include "screens/menus/GoalNoticeBadge.h"

#include <unordered_map>

#include "core/ResourceUtils.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GoalDefinition.h"
#include "gamedata/LocationDefinition.h"
#include "profile/PlayerProfile.h"
#include "profile/SeenGoalRegistry.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"

namespace game {

const bool GoalNoticeBadge::registered = [] {
    engine::TypeRegistry::Register<GoalNoticeBadge, engine::MonoBehaviour>("GoalNoticeBadge")
        .Field("badgeObject", &GoalNoticeBadge::badgeObject)
        .Field("noticePanel", &GoalNoticeBadge::noticePanel);
    return true;
}();

bool GoalNoticeBadge::HasCompletedAnyGoal() {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    return profile != nullptr && profile->get_CompletedGoalCount() > 0;
}

void GoalNoticeBadge::Awake() {
    MonoSingleton::Awake();
    // The notice starts closed, whatever state the scene was saved in.
    ResourceUtils::SetActiveSafe(noticePanel.get(), false);
}

std::int32_t GoalNoticeBadge::CountUnseenCompletedGoals() {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    // Without a profile or database the count is 0, which makes Refresh hide the badge.
    if (profile == nullptr || !GameDatabase::get_Exists()) return 0;
    const GameDatabase& database = GameDatabase::get_Instance();
    std::int32_t count = 0;
    for (const LocationDefinition* location : database.GetAllLocations()) {
        if (location == nullptr || location->IsExcluded()) continue;
        // a location's goals are grouped under its id
        const GameDatabase::Group<GoalDefinition>* goals = database.GetGoalGroup(location->get_Id());
        // A location may have no goal group; it adds nothing to the count.
        if (goals == nullptr) continue;
        // A goal counts when it is completed and its id is not yet marked as seen: of five goals
        // with three completed and one of those seen, two count.
        for (const auto& goal : *goals)
            if (goal != nullptr && profile->IsGoalCompleted(goal.get()) && !SeenGoalRegistry::IsSeen(goal->GetId()))
                ++count;
    }
    return count;
}

void GoalNoticeBadge::Refresh() {
    engine::GameObject* badge = badgeObject.get();
    if (badge == nullptr) return;
    const std::int32_t count = CountUnseenCompletedGoals();
    // The badge is switched before its text is looked for, so a count of 0 hides it and needs no
    // text.
    ResourceUtils::SetActiveSafe(badge, count >= 1);
    if (count < 1) return;
    // The argument includes inactive children, so a text that is switched off is still found.
    VromiText* text = badge->GetComponentInChildren<VromiText>(true);
    if (text == nullptr) {
        // The badge stays visible here: the player still sees that something is new, just without
        // the right number.
        engine::Debug::LogError("GoalNoticeBadge: the badge '" + badge->get_name() + "' has no text for its count", this);
        return;
    }
    text->set_Text(std::to_string(count));
}

bool GoalNoticeBadge::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    enum Case { Close, Toggle, Dismiss };
    static const std::unordered_map<std::string, Case> table = {
        {CloseGoalNoticeAction, Close}, {ToggleGoalNoticeAction, Toggle}, {DismissGoalNoticeAction, Dismiss}};
    const auto found = table.find(action);
    // Other actions are passed on before the panel is touched.
    if (found == table.end()) return false;
    engine::GameObject* panel = noticePanel.get();
    switch (found->second) {
        case Close:
            ResourceUtils::SetActiveSafe(panel, false);
            return false;
        case Toggle: {
            // once a goal is done the notice has nothing to introduce
            if (HasCompletedAnyGoal()) return false;
            // Flips the panel's own switch. Reading activeSelf keeps this right even while a
            // parent is hidden, when activeInHierarchy would be false either way.
            if (panel != nullptr) panel->SetActive(!panel->get_activeSelf());
            return false;
        }
        case Dismiss:
            ResourceUtils::SetActiveSafe(panel, false);
            return true;
    }
    return false;
}

}  // namespace game
