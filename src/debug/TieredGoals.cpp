/*
 * Tracks progress through sets of three ordered goals and offers a debug page to advance it by
 * hand. Player actions arrive from the router at OnPlayerAction, which raises matching goals
 * through AddProgress; reaching a target queues notices and raises the badge count. Claiming a
 * tier is a separate step, CompleteTier, and the queries work out the current tier from the claims
 * in the profile. The page's progress and completion buttons use the same two methods and then
 * build a fresh page, because labels are fixed when an option is made. PageStore owns the pages
 * and options of the latest list build and the one before it.
 */
#include "debug/TieredGoals.h"

#include <algorithm>
#include <utility>

#include "analytics/AnalyticsReporter.h"
#include "core/AchievementReporter.h"
#include "core/TierGoalNotices.h"
#include "debug/DebugMenu.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "gamedata/CountedGoalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/TierSetDefinition.h"
#include "missions/PlayerActionRules.h"
#include "profile/PlayerProfile.h"
#include "services/PlayerActionRouter.h"

namespace game {

namespace {

// Defined ahead of goalsOptionRegistered: globals of one file are initialised in order of
// definition, and that initializer reads kGreen through get_GoalsOption.
const engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The pages and their options of one build; options go before their pages.
struct PageSet {
    std::vector<std::unique_ptr<DebugOptionGroup>> pages;
    std::vector<std::unique_ptr<DebugOptionBool>> options;
};

// The current build, and the one before it, kept while its handlers may run.
struct PageStore {
    PageSet current;
    PageSet retired;

    // Called at the start of a list build. A page made in build 1 moves to retired in build 2 and
    // is destroyed in build 3, so a handler whose own option belongs to the current build can
    // start a new one and still return safely into that option.
    void Retire() {
        retired = std::move(current);
        current = PageSet{};
    }
    DebugOptionGroup* NewPage() {
        auto page = std::make_unique<DebugOptionGroup>();
        // Keeps the order of adding, so the back button stays on top and the tiers follow as 0, 1,
        // 2.
        page->sortByName = false;
        current.pages.push_back(std::move(page));
        // The pointer stays valid when the vector grows, since growth moves the owning pointers
        // and not the pages.
        return current.pages.back().get();
    }
    void Add(DebugOptionGroup& page, std::string name, DebugOptionBoolCallback callback, std::any userData,
             const engine::Color& colour) {
        current.options.push_back(std::make_unique<DebugOptionBool>(page, std::move(name), false, std::move(callback),
                                                                    std::move(userData), colour));
    }
};

PageStore& Pages() {
    static PageStore store;
    return store;
}

void ShowPage(DebugOptionGroup* page) {
    if (page == nullptr) return;
    if (DebugMenu* menu = DebugMenu::get_Instance()) menu->ShowGroup(page);
}

std::string ProgressText(std::int32_t progress, std::int32_t target) {
    return std::string(TieredGoals::kProgressOpen) + std::to_string(progress) + TieredGoals::kProgressMiddle +
           std::to_string(target) + TieredGoals::kProgressClose;
}

// The root option exists from start-up on.
const bool goalsOptionRegistered = [] {
    (void)TieredGoals::get_GoalsOption();
    return true;
}();

}  // namespace

// Queries.

std::int32_t TieredGoals::FirstIncompleteTier(const std::string& setId, const PlayerProfile* profile) {
    if (setId.empty() || profile == nullptr) return -1;
    for (std::int32_t tier = 0; tier < kTierCount; ++tier)
        if (!profile->IsTierClaimed(setId, tier)) return tier;
    return kTierCount - 1;
}

CountedGoalDefinition* TieredGoals::CurrentTierGoal(const TierSetDefinition* record, const PlayerProfile* profile) {
    if (record == nullptr) return nullptr;
    // Without a profile the tier is -1, which IsValidTier has to stop before the lookup.
    const std::int32_t tier = FirstIncompleteTier(record->get_Id(), profile);
    return TierSetDefinition::IsValidTier(tier) ? TierSetDefinition::GetForTier(record, tier) : nullptr;
}

double TieredGoals::CurrentTierPercent(const TierSetDefinition* record, const PlayerProfile* profile) {
    const CountedGoalDefinition* goal = CurrentTierGoal(record, profile);
    if (goal == nullptr || profile == nullptr) return 0.0;
    return goal->GetPercent(profile->GetGoalProgress(goal->get_Id()));
}

// Asks whether the goal's target is met, claimed or not; IsTierComplete asks whether the tier was
// claimed.
bool TieredGoals::IsTierGoalComplete(const TierSetDefinition* record, std::int32_t tier, const PlayerProfile* profile) {
    if (record == nullptr) return false;
    const CountedGoalDefinition* goal = TierSetDefinition::GetForTier(record, tier);
    return goal != nullptr && goal->IsComplete(profile);
}

bool TieredGoals::IsCurrentTierGoalComplete(const TierSetDefinition* record, const PlayerProfile* profile) {
    const CountedGoalDefinition* goal = CurrentTierGoal(record, profile);
    return goal != nullptr && goal->IsComplete(profile);
}

bool TieredGoals::IsTierComplete(const TierSetDefinition* record, std::int32_t tier, const PlayerProfile* profile) {
    if (record == nullptr || profile == nullptr) return false;
    return profile->IsTierClaimed(record->get_Id(), tier);
}

bool TieredGoals::AreAllTiersComplete(const TierSetDefinition* record, const PlayerProfile* profile) {
    if (record == nullptr) return false;
    // FirstIncompleteTier gives 2 both for an open last tier and for a finished set; the claim on
    // that tier decides which it is.
    return IsTierComplete(record, FirstIncompleteTier(record->get_Id(), profile), profile);
}

// Actions.

void TieredGoals::AddProgress(PlayerProfile& profile, const CountedGoalDefinition& goal, std::int32_t amount) {
    const std::int32_t progress = profile.GetGoalProgress(goal.get_Id());
    const std::int32_t target = goal.get_Target();
    // A goal already at its target stops here, so the notice and the badge increase below happen
    // on the step that crosses the target and not on later actions.
    if (progress >= target) return;
    // Caps the step at what is missing: with progress 8, target 10 and amount 5, add is 2 and the
    // goal ends exactly on 10.
    const std::int32_t add = std::min(amount, target - progress);
    // An action of no or a negative amount never takes progress away.
    if (add <= 0) return;
    // The counted goals are also the platform achievements and share one
    // progress store, so the achievement is reported here instead of by a
    // second action listener that would count the same action again.
    const std::int32_t value = profile.AddAchievementProgress(goal.get_Id(), add);
    AchievementReporter::ReportAchievement(&goal, value, &profile);
    if (progress + add >= target) {
        NotifyGoalReached(goal.get_Id());
        profile.set_GoalBadgeCount(profile.get_GoalBadgeCount() + 1);
    }
}

void TieredGoals::OnPlayerAction(const IPlayerAction* action, PlayerProfile* profile) {
    if (action == nullptr || profile == nullptr || !GameDatabase::get_Exists()) return;
    // The action's kind selects the candidate goals, so goals of other kinds are not evaluated.
    const auto* goals = GameDatabase::get_Instance().GetCountedGoalsByNumber(action->GetKind());
    if (goals == nullptr || goals->empty()) return;
    for (const std::shared_ptr<CountedGoalDefinition>& goal : *goals) {
        if (goal == nullptr) continue;
        bool matches = true;
        // Each stage slot of the goal must accept the action; the first mismatch ends the loop and
        // leaves the goal unchanged.
        for (std::int32_t slot = 0; slot < CountedGoalDefinition::kStageCount && matches; ++slot)
            matches = action->Evaluate(goal->GetStageValue(slot), goal->GetStageText(slot));
        if (matches) AddProgress(*profile, *goal, action->GetAmount());
    }
}

void TieredGoals::NotifyGoalReached(const std::string& goalId) {
    if (goalId.empty() || !GameDatabase::get_Exists()) return;
    // One goal may belong to several sets, and each of them gets its own notice. GetTierIndex
    // yields a single tier, so a set that names the goal twice still queues one.
    for (TierSetDefinition* record : GameDatabase::get_Instance().GetAllTierSets()) {
        if (record == nullptr) continue;
        const std::int32_t tier = record->GetTierIndex(goalId);
        if (!TierSetDefinition::IsValidTier(tier)) continue;
        TierGoalNotices::Enqueue(TierGoalReachedNotice(record, tier));
    }
}

// Checks neither that the goal has reached its target nor that the tier is the current one; the
// caller has to. The debug page does so by offering the button only on the current tier once
// progress has reached the target.
void TieredGoals::CompleteTier(TierSetDefinition* record, std::int32_t tier, PlayerProfile* profile) {
    if (record == nullptr || profile == nullptr || !TierSetDefinition::IsValidTier(tier)) return;
    CountedGoalDefinition* goal = TierSetDefinition::GetForTier(record, tier);
    // Looked up by the tier itself, not by the goal: when one goal names two
    // tiers of a set, the first tier's completion must not block the second
    // for ever (the set would never get past it).
    if (goal == nullptr || profile->IsTierClaimed(record->get_Id(), tier)) return;
    goal->GrantReward();
    // The claim is what the check above tests, so it must be recorded along with the reward or a
    // second call would grant it again.
    profile->ClaimTier(record->get_Id(), tier);
    AnalyticsReporter::LogGoalEvent(record->get_Id(), tier);
}

void TieredGoals::RegisterWithRouter() {
    // The address of this static, not its value, identifies the handler to the router.
    static const char key = 0;
    PlayerActionRouter::get_Instance().AddGlobalHandlerOnce(&key, [](const IPlayerAction& action, const std::any& argument) {
        PlayerProfile* profile = nullptr;
        // The pointer form of any_cast gives null for an empty argument or one of another type;
        // that case and a null profile inside the argument both fall back to the current profile.
        if (const auto* given = std::any_cast<PlayerProfile*>(&argument)) profile = *given;
        OnPlayerAction(&action, profile != nullptr ? profile : PlayerProfile::get_Instance());
    });
}

// Debug page.

DebugOptionBool& TieredGoals::get_GoalsOption() {
    static DebugOptionBool option(DebugOptionGroup::get_Default(), kGoalsOptionName, false, &OnOpenGoalsPage, {}, kGreen);
    return option;
}

DebugOptionGroup* TieredGoals::BuildGoalsPage() {
    PageStore& store = Pages();
    // Must come before the first NewPage, so that the list and the record pages built below belong
    // to the same build and are retired together.
    store.Retire();
    DebugOptionGroup* page = store.NewPage();
    store.Add(*page, kBackName, &OnBack, {}, kWhite);
    store.Add(*page, kResetName, &OnResetGoals, {}, kWhite);
    if (!GameDatabase::get_Exists()) return page;
    for (TierSetDefinition* record : GameDatabase::get_Instance().GetAllTierSets()) {
        if (record == nullptr) continue;
        DebugOptionGroup* recordPage = BuildRecordPage(record);
        // The any holds exactly a DebugOptionGroup*, the type OnOpenRecordPage casts to; any_cast
        // does not convert, so both sides have to change together.
        store.Add(*page, RecordLabel(record), &OnOpenRecordPage, std::any(recordPage), kWhite);
    }
    return page;
}

std::string TieredGoals::RecordLabel(const TierSetDefinition* record) {
    if (record == nullptr) return kFallbackLabel;
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    std::string text = record->get_Id().empty() ? std::string(kFallbackLabel) : record->get_Id();
    text += kLabelSeparator + std::to_string(FirstIncompleteTier(record->get_Id(), profile));
    // Tested before the ready status because a finished set still reports tier 2 as current, and
    // its goal may still count as complete. A finished set "x" reads "x tier 2 (all done)".
    if (AreAllTiersComplete(record, profile))
        text += kAllDoneStatus;
    else if (IsCurrentTierGoalComplete(record, profile))
        text += kReadyStatus;
    else
        text += kOpenStatus;
    return text;
}

// Adds to the current build without retiring it, so a button on a record page can call this to
// refresh the page while its own option stays alive. Refreshed pages add up until later list
// builds drop them.
DebugOptionGroup* TieredGoals::BuildRecordPage(TierSetDefinition* record) {
    if (record == nullptr) return nullptr;
    PageStore& store = Pages();
    DebugOptionGroup* page = store.NewPage();
    store.Add(*page, kBackToListName, &OnOpenGoalsPage, {}, kWhite);
    for (std::int32_t tier = 0; tier < kTierCount; ++tier) BuildTierEntries(page, record, tier);
    return page;
}

// Adds one line for the tier, its text and handler chosen by where the tier stands relative to the
// current one. With tier 0 claimed, tier 1 at 3 of 10 and tier 2 at 0 of 5, goals a, b and c read
// "a done", "b (3/10)" and "c later (0/5)". Without a profile the current tier is -1, so each tier
// counts as later.
void TieredGoals::BuildTierEntries(DebugOptionGroup* page, TierSetDefinition* record, std::int32_t tier) {
    if (page == nullptr || record == nullptr) return;
    const CountedGoalDefinition* goal = TierSetDefinition::GetForTier(record, tier);
    if (goal == nullptr) return;
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    const std::int32_t progress = profile != nullptr ? profile->GetGoalProgress(goal->get_Id()) : 0;
    const std::int32_t target = goal->get_Target();
    const std::int32_t current = FirstIncompleteTier(record->get_Id(), profile);
    const std::string& id = goal->get_Id();
    PageStore& store = Pages();
    const std::any tierRef(GoalTierRef{record, tier});
    // Tiers below the current one are claimed by the way FirstIncompleteTier searches, so no
    // further test is needed.
    if (tier < current) {
        store.Add(*page, id + kDoneMarker, nullptr, {}, kWhite);
    } else if (tier == current) {
        // Can be true only for the last tier, where FirstIncompleteTier also stops once everything
        // is claimed.
        if (AreAllTiersComplete(record, profile))
            store.Add(*page, id + kDoneMarker, nullptr, {}, kGreen);
        else if (progress >= target)
            store.Add(*page, id + kReadyMarker, &OnCompleteTier, std::any(record), kGreen);
        else
            store.Add(*page, id + ProgressText(progress, target), &OnAddProgress, tierRef, kGreen);
    } else if (progress >= target) {
        // Progress can reach a later tier's target early, but there is no handler here: the tier
        // becomes claimable once those before it are claimed.
        store.Add(*page, id + kLaterMarker + kReachedMarker, nullptr, {}, kWhite);
    } else {
        store.Add(*page, id + kLaterMarker + ProgressText(progress, target), &OnAddProgress, tierRef, kWhite);
    }
}

void TieredGoals::OnOpenGoalsPage(bool, DebugOptionBool& option) {
    // Puts the switch back to off so that it serves as a push button; the other handlers do the
    // same.
    option.SetValue(false, false);
    ShowPage(BuildGoalsPage());
}

void TieredGoals::OnBack(bool, DebugOptionBool& option) {
    option.SetValue(false, false);
    if (DebugMenu* menu = DebugMenu::get_Instance()) {
        menu->ResetView();
        menu->ShowRootGroup();
    }
}

void TieredGoals::OnResetGoals(bool, DebugOptionBool& option) {
    option.SetValue(false, false);
    if (PlayerProfile* profile = PlayerProfile::get_Instance()) profile->ResetGoalRewards();
}

void TieredGoals::OnOpenRecordPage(bool, DebugOptionBool& option) {
    option.SetValue(false, false);
    if (const auto* page = std::any_cast<DebugOptionGroup*>(&option.get_UserData())) ShowPage(*page);
}

void TieredGoals::OnCompleteTier(bool, DebugOptionBool& option) {
    option.SetValue(false, false);
    const auto* held = std::any_cast<TierSetDefinition*>(&option.get_UserData());
    if (held == nullptr || *held == nullptr) return;
    TierSetDefinition* record = *held;
    PlayerProfile* profile = PlayerProfile::get_Instance();
    // The button carries just the set, and the tier is worked out when it is pressed, so it
    // follows the claims as they stand then.
    CompleteTier(record, FirstIncompleteTier(record->get_Id(), profile), profile);
    ShowPage(BuildRecordPage(record));
}

void TieredGoals::OnAddProgress(bool, DebugOptionBool& option) {
    option.SetValue(false, false);
    const auto* ref = std::any_cast<GoalTierRef>(&option.get_UserData());
    if (ref == nullptr || ref->Record == nullptr) return;
    TierSetDefinition* record = ref->Record;
    const CountedGoalDefinition* goal = TierSetDefinition::GetForTier(record, ref->Tier);
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (goal == nullptr || profile == nullptr) return;
    const std::int32_t target = goal->get_Target();
    // Progress may have grown since the button was built, so the target is tested again.
    if (profile->GetGoalProgress(goal->get_Id()) >= target) return;
    // Adds a tenth of the target, rounded down, but at least 1: target 25 gives 2, target 5 gives
    // 1. AddProgress trims the last step to the target.
    AddProgress(*profile, *goal, std::max(target / 10, 1));
    ShowPage(BuildRecordPage(record));
}

}  // namespace game
