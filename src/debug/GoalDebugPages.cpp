/*
 * Builds the debug pages for location goals and handles their options. The page button retires the
 * earlier pages and builds a top page, which builds the goal page of each location at the same
 * time and keeps its pointer in the location's option. Goal options carry a pointer to their goal,
 * and the handlers use it to change the player profile. Completion is read from the profile while
 * a page is built, so pages are rebuilt to show changes made elsewhere.
 */
#include "debug/GoalDebugPages.h"

#include <any>

#include "debug/DebugMenu.h"
#include "debug/DebugPageSet.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GoalDefinition.h"
#include "gamedata/LocationDefinition.h"
#include "profile/PlayerProfile.h"

namespace game {

namespace {

const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

// The one set that owns the pages built here, made on first use.
DebugPageSet& Pages() {
    static DebugPageSet pages;
    return pages;
}

bool IsCompleted(const GoalDefinition& goal) {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    return profile != nullptr && profile->IsGoalCompleted(&goal);
}

// Runs during static initialisation, so the page button exists before anyone asks for it. It has
// to stay below the colours: get_PageButton uses kGreen, and objects in one source file are
// initialised from top to bottom.
const bool pageButtonMade = [] {
    (void)GoalDebugPages::get_PageButton();
    return true;
}();

}  // namespace

DebugOptionBool& GoalDebugPages::get_PageButton() {
    static DebugOptionBool button(kPageButtonName, false, &OnPageButton, true, std::any{}, std::nullopt, kGreen);
    return button;
}

// Also the handler of the back option on goal pages, so going back builds a new top page with
// current labels instead of showing the old one.
void GoalDebugPages::OnPageButton(bool /*value*/, DebugOptionBool& option) {
    option.SetValue(false, false);
    Pages().Retire();
    DebugPageSet::Show(BuildTopPage());
}

void GoalDebugPages::OnBack(bool value, DebugOptionBool& option) {
    DebugPageSet::OnBack(value, option);
}

void GoalDebugPages::OnOpenPage(bool value, DebugOptionBool& option) {
    DebugPageSet::OnOpenHeldPage(value, option);
}

std::string GoalDebugPages::GetLocationLabel(std::string_view locationId) {
    std::string label = locationId.empty() ? std::string(kPlaceholder) : std::string(locationId);
    if (!GameDatabase::get_Exists() || GameDatabase::get_Instance().FindLocation(locationId) == nullptr)
        label += kMissingMarker;
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    // Without a profile the location counts as locked. With neither database nor profile, the id
    // "dock" gives "dock (no record) [locked]".
    label += profile != nullptr && profile->GetIdFlag(locationId) ? kUnlockedText : kLockedText;
    return label;
}

std::string GoalDebugPages::GetGoalLabel(const GoalDefinition& goal) {
    std::string label = std::string(kGoalPrefix) + (goal.GetId().empty() ? std::string(kPlaceholder) : goal.GetId());
    if (IsCompleted(goal)) label += kCompletedSuffix;
    return label;
}

DebugOptionGroup* GoalDebugPages::BuildTopPage() {
    DebugPageSet& pages = Pages();
    DebugOptionGroup& page = pages.NewPage();
    pages.Add<DebugOptionBool>(page, kBackName, false, &OnBack, std::any{}, kWhite);
    if (!GameDatabase::get_Exists()) return &page;
    const GameDatabase& database = GameDatabase::get_Instance();
    for (LocationDefinition* location : database.GetLocationsInGroup(kLocationGroup)) {
        if (location == nullptr) continue;
        const std::string id = location->GetId();
        std::string label = GetLocationLabel(id);
        // Built before the option because the option stores the pointer. It is null for a location
        // without goals; the option is still added, with the marker in its label.
        DebugOptionGroup* goals = BuildGoalPage(database.GetGoalGroup(id));
        if (goals == nullptr) label += kNoGoalsMarker;
        pages.Add<DebugOptionBool>(page, label, false, &OnOpenPage, std::any(goals), kWhite);
    }
    return &page;
}

DebugOptionGroup* GoalDebugPages::BuildGoalPage(const GoalList* goals) {
    if (goals == nullptr || goals->empty()) return nullptr;
    DebugPageSet& pages = Pages();
    DebugOptionGroup& page = pages.NewPage();
    pages.Add<DebugOptionBool>(page, kBackName, false, &OnPageButton, std::any{}, kWhite);
    // The handlers find this data again by its exact type: const GoalList* here and
    // GoalDefinition* for the goal options. Storing another pointer type would make their any_cast
    // give null, and the option would do nothing.
    pages.Add<DebugOptionBool>(page, kCompleteAllName, false, &OnCompleteAll, std::any(goals), kWhite);
    for (const auto& goal : *goals) {
        if (goal == nullptr) continue;
        DebugOptionBool& option =
            pages.Add<DebugOptionBool>(page, GetGoalLabel(*goal), false, &OnGoalToggled, std::any(goal.get()), kWhite);
        option.SetValue(IsCompleted(*goal), false);
    }
    return &page;
}

void GoalDebugPages::OnGoalToggled(bool value, DebugOptionBool& option) {
    GoalDefinition* const* held = std::any_cast<GoalDefinition*>(&option.get_UserData());
    if (held == nullptr || *held == nullptr) return;
    if (PlayerProfile* profile = PlayerProfile::get_Instance()) {
        if (value)
            profile->CompleteGoal(*held);
        else
            profile->UncompleteGoal(*held);
    }
    // The suffix is read back from the profile, not taken from the value, so without a profile it
    // does not appear.
    option.set_Name(GetGoalLabel(**held));
}

void GoalDebugPages::OnCompleteAll(bool /*value*/, DebugOptionBool& option) {
    option.SetValue(false, false);
    const GoalList* const* held = std::any_cast<const GoalList*>(&option.get_UserData());
    if (held == nullptr || *held == nullptr) return;
    if (PlayerProfile* profile = PlayerProfile::get_Instance())
        for (const auto& goal : **held) profile->CompleteGoal(goal.get());
    // Builds another page from the same list, so that each goal option shows its new state and
    // label.
    DebugPageSet::Show(BuildGoalPage(*held));
}

}  // namespace game
