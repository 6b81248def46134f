/*
 * Runs the screen after a mission: it picks the success or failure view, counts up rewards and
 * experience in numbered steps, and routes the buttons that leave or replay. Awake reads the
 * currencies and sets up the views; Start then caches the mission's progress and fills the rows
 * and totals. Update waits for the UI frame to start, then moves a step on whenever
 * GetStepProgress reports the current one finished, and SetStep begins the next count. A skip
 * writes the final values and jumps to the last step. HandleAction maps action strings to ways
 * out, which may first open a promotion or request a placement.
 */
#include "screens/menus/MissionResultsScreen.h"

#include <algorithm>
#include <unordered_map>

#include "actors/MissionObjectivePanel.h"
#include "analytics/InterstitialAdController.h"
#include "app/AppRoot.h"
#include "app/MenuLayoutManager.h"
#include "app/ScheduledEventManager.h"
#include "app/TimeScaleController.h"
#include "core/ResourceUtils.h"
#include "engine/Exceptions.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionRewardSettings.h"
#include "gamedata/MissionTuningDefinition.h"
#include "gamedata/PlacementListingRecord.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "presentation/OverviewCamera.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "screens/CurrencyDisplay.h"
#include "screens/FailureReasonPanel.h"
#include "screens/GameFlowScreen.h"
#include "screens/ItemShowcasePanel.h"
#include "screens/MissionEndFlow.h"
#include "screens/PopupStack.h"
#include "screens/UiFrame.h"
#include "screens/flow/LocationProgressScreen.h"
#include "screens/menus/LevelUpRewardPanel.h"
#include "screens/menus/ScreenQueries.h"
#include "services/ContentPlacementManager.h"
#include "services/TextLocale.h"
#include "store/StoreActionHandler.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiTextCounter.h"
#include "vromi/VromiWidget.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ShooterRig.h"

namespace game {

// The lambda runs when this static is initialised and enters the type in the registry; the bool
// exists only to give the call something to initialise.
const bool MissionResultsScreen::registered = [] {
    engine::TypeRegistry::Register<MissionResultsScreen, engine::MonoBehaviour>("MissionResultsScreen")
        .Field("firstOptionButton", &MissionResultsScreen::firstOptionButton)
        .Field("secondOptionButton", &MissionResultsScreen::secondOptionButton)
        .Field("continueButton", &MissionResultsScreen::continueButton)
        .Field("menuButton", &MissionResultsScreen::menuButton)
        .Field("missionsButton", &MissionResultsScreen::missionsButton)
        .Field("successWidget", &MissionResultsScreen::successWidget)
        .Field("failureWidget", &MissionResultsScreen::failureWidget)
        .Field("successObject", &MissionResultsScreen::successObject)
        .Field("failureObject", &MissionResultsScreen::failureObject)
        .Field("objectivePanelPrefab", &MissionResultsScreen::objectivePanelPrefab)
        .Field("objectivePanelParent", &MissionResultsScreen::objectivePanelParent)
        .Field("killTypeObjectivePanelPrefab", &MissionResultsScreen::killTypeObjectivePanelPrefab)
        .Field("killTypeObjectivePanelParent", &MissionResultsScreen::killTypeObjectivePanelParent)
        .Field("bundleFailureObject", &MissionResultsScreen::bundleFailureObject)
        .Field("bundleSuccessObject", &MissionResultsScreen::bundleSuccessObject)
        .Field("rewardRow", &MissionResultsScreen::rewardRow)
        .Field("killBonusRow", &MissionResultsScreen::killBonusRow)
        .Field("killValueRow", &MissionResultsScreen::killValueRow)
        .Field("singleWeaponBonusGroup", &MissionResultsScreen::singleWeaponBonusGroup)
        .Field("weaponBonusRow", &MissionResultsScreen::weaponBonusRow)
        .Field("splitWeaponBonusGroup", &MissionResultsScreen::splitWeaponBonusGroup)
        .Field("firstWeaponBonusRow", &MissionResultsScreen::firstWeaponBonusRow)
        .Field("secondWeaponBonusRow", &MissionResultsScreen::secondWeaponBonusRow)
        .Field("singleTotalGroup", &MissionResultsScreen::singleTotalGroup)
        .Field("totalRow", &MissionResultsScreen::totalRow)
        .Field("splitTotalGroup", &MissionResultsScreen::splitTotalGroup)
        .Field("firstTotalRow", &MissionResultsScreen::firstTotalRow)
        .Field("secondTotalRow", &MissionResultsScreen::secondTotalRow)
        .Field("bundlePanel", &MissionResultsScreen::bundlePanel)
        .Field("failureReasonPanel", &MissionResultsScreen::failureReasonPanel)
        .Field("closingObject", &MissionResultsScreen::closingObject)
        .Field("experienceCountSeconds", &MissionResultsScreen::experienceCountSeconds);
    return true;
}();

namespace {

// Null both without a session and for a session without a current definition, so callers need a
// single null check before they read from the mission.
MissionDefinition* CurrentMission() {
    MissionSession* session = ScreenQueries::Session();
    return session != nullptr ? session->get_CurrentDefinition() : nullptr;
}

PlayerProfile* Profile() { return PlayerProfile::get_Instance(); }

// Leaving the results gives up what the refill meter held reserved.
void ClearMeterReservation() {
    if (PlayerProfile* profile = Profile()) profile->get_RefillMeter().ClearCredit();
}

void ResetRootToMenu() {
    if (AppRoot* root = AppRoot::get_Instance()) root->ResetToMenu();
}

// A plain cast with no range check: the caller must pass a number that PlacementId knows.
PlacementId Placement(int number) { return static_cast<PlacementId>(number); }

// A placement listing names the mission in its list.
bool HasListingForMission(const std::string& missionId) {
    // Without a database the answer is false, so RequestEndPlacements then goes on to its advert
    // or placement branch after a success.
    return GameDatabase::get_Exists() && GameDatabase::get_Instance().FindPlacementListing(missionId) != nullptr;
}

// Shows the amount at once in the currency.
void ShowRow(CurrencyBasic* row, const std::string& currency, std::int64_t amount) {
    // The row must not be null. Start therefore tests the weapon bonus rows before it calls this,
    // while the reward, kill and total rows have to be assigned.
    CurrencyDisplayData& data = row->get_Data();
    data.CurrencyId = currency;
    DisplayAmount shown;
    shown.Amount = amount;
    data.ApplyItem(shown);
}

// Sets the row's counter to the amount at once (the skip).
void SetRowNow(CurrencyBasic* row, std::int64_t amount) {
    // Changes only the counter, not the currency, which ShowRow must have set before. A row
    // without a counter is left as it is.
    if (VromiTextCounter* counter = row->get_Data().counter.get()) counter->SetValueImmediate(amount);
}

// A missing row or counter reports 1, which means finished. Otherwise the step that waits for it
// would never end and the count-up would stop there.
float CounterProgress(const engine::Ref<CurrencyBasic>& row) {
    VromiTextCounter* counter = row ? row->get_Data().counter.get() : nullptr;
    return counter != nullptr ? counter->get_Progress() : 1.0f;
}

}  // namespace

// Reads the progress cached by Start, so it is false until Start has run and also when the session
// has no progress. True guarantees that progress is not null, which GetWeaponBonus relies on.
bool MissionResultsScreen::Succeeded() const { return progress != nullptr && progress->success; }

// --- messages -----------------------------------------------------------------

void MissionResultsScreen::Awake() {
    MonoSingleton<MissionResultsScreen>::Awake();
    (void)MissionObjectivePanel::Create(CurrentMission(), objectivePanelPrefab.get(), killTypeObjectivePanelPrefab.get(),
                                        objectivePanelParent.get(), killTypeObjectivePanelParent.get(), false);
    // Both bundle objects start hidden; BundleWeaponRoutine shows the matching one at the end of
    // the count-up.
    ResourceUtils::SetActiveSafe(bundleFailureObject.get(), false);
    ResourceUtils::SetActiveSafe(bundleSuccessObject.get(), false);
    // The currencies must be known before Start, which uses them as keys for the totals. Without a
    // database or settings killBonusCurrency keeps the value it had.
    if (GameDatabase::get_Exists())
        if (const MissionRewardSettings* settings = GameDatabase::get_Instance().get_MissionRewardSettings())
            killBonusCurrency = settings->get_RewardItemId();
    if (const MissionDefinition* mission = CurrentMission()) rewardCurrency = mission->GetRewardCurrency();
    StartCoroutine(FrameRoutine());
    MissionSession* session = ScreenQueries::Session();
    // Asks the session directly because Succeeded would still say false here: the cached progress
    // is only set in Start.
    const bool won = session != nullptr && session->get_Progress() != nullptr && session->get_Progress()->success;
    ResourceUtils::SetActiveSafe(successObject.get(), won);
    ResourceUtils::SetActiveSafe(failureObject.get(), !won);
    // The menu offer that applies to the mission, for the promotion on the way out.
    if (MenuLayoutManager* layout = MenuLayoutManager::get_Instance(); layout != nullptr && session != nullptr)
        layout->set_SelectedOffer(MissionOfferLookup::FindOffer(0, session->get_CurrentMissionId()));
}

engine::IEnumerator MissionResultsScreen::FrameRoutine() {
    // With no frame yet, the action asks for one and the routine waits a frame before it hides the
    // panel. With a frame present the panel is hidden without that wait. OnDestroy makes the panel
    // visible again.
    if (!UiFrame::get_Exists()) {
        (void)VromiActionDispatch::SendAction(ShowUiFrameAction, get_gameObject(), {});
        co_yield nullptr;
    }
    UiFrame::SetPanelVisible(false);
    co_return;
}

void MissionResultsScreen::Start() {
    if (TimeScaleController* controller = TimeScaleController::get_Instance()) controller->Resume();
    MissionSession* session = ScreenQueries::Session();
    if (session == nullptr) throw engine::InvalidOperationException("The results screen needs the mission session");
    // Must come before the first use of Succeeded and of the sums below, which all read this
    // pointer.
    progress = session->get_Progress();
    PlayerProfile* profile = Profile();
    if (profile != nullptr) profile->CountDatedEntry(session->get_CurrentMissionId(), progress);
    const bool won = Succeeded();
    ScreenQueries::SetWidgetVisible(successWidget.get(), won);
    ScreenQueries::SetWidgetVisible(failureWidget.get(), !won);
    if (FailureReasonPanel* reasons = failureReasonPanel.get(); reasons != nullptr && !won) reasons->Show(progress);

    // The list holds pointers to the members, so no reference is copied, and unassigned rows are
    // skipped. The suspension is set before the first amount goes into a row.
    for (const engine::Ref<CurrencyBasic>* row :
         {&rewardRow, &killBonusRow, &killValueRow, &weaponBonusRow, &firstWeaponBonusRow, &secondWeaponBonusRow,
          &totalRow, &firstTotalRow, &secondTotalRow})
        if (CurrencyBasic* basic = row->get()) basic->get_Data().set_SuspendRefresh(true);

    // Missing progress gives zeros, so the rows and totals are still filled with valid currencies.
    const std::int64_t reward = progress != nullptr ? progress->ComputeReward() : 0;
    const std::int64_t killBonus = progress != nullptr ? progress->SumKillBonus() : 0;
    const std::int64_t killValue = progress != nullptr ? progress->SumKillValue() : 0;
    ShowRow(rewardRow.get(), rewardCurrency, reward);
    AddTotal(rewardCurrency, reward);
    ShowRow(killBonusRow.get(), killBonusCurrency, killBonus);
    AddTotal(killBonusCurrency, killBonus);
    ShowRow(killValueRow.get(), killBonusCurrency, killValue);
    AddTotal(killBonusCurrency, killValue);

    // Collects the three weapon slots; an unmarked slot keeps an empty currency and the amount 0.
    // Slots 0 and 1 have rows of their own, slot 2 only adds to the totals.
    std::string currencies[3];
    std::int64_t amounts[3] = {0, 0, 0};
    bool marked[3] = {false, false, false};
    for (int slot = 0; slot < 3; ++slot) {
        marked[slot] = GetWeaponBonus(slot, currencies[slot], amounts[slot]);
        if (marked[slot]) AddTotal(currencies[slot], amounts[slot]);
    }
    // Two rows are needed only when both slots pay in different currencies. With 50 and 30 of the
    // same currency the single row shows 80; with 50 of one and 2 of another the split group shows
    // 50 and 2.
    const bool split = marked[0] && marked[1] && currencies[0] != currencies[1];
    ResourceUtils::SetActiveSafe(splitWeaponBonusGroup.get(), split);
    ResourceUtils::SetActiveSafe(singleWeaponBonusGroup.get(), !split);
    if (split) {
        if (firstWeaponBonusRow) ShowRow(firstWeaponBonusRow.get(), currencies[0], amounts[0]);
        if (secondWeaponBonusRow) ShowRow(secondWeaponBonusRow.get(), currencies[1], amounts[1]);
    } else if (weaponBonusRow) {
        // Adding the amounts is valid because this branch is reached only when both currencies are
        // equal.
        if (marked[0] && marked[1])
            ShowRow(weaponBonusRow.get(), currencies[0], amounts[0] + amounts[1]);
        else if (marked[0])
            ShowRow(weaponBonusRow.get(), currencies[0], amounts[0]);
        else if (marked[1])
            ShowRow(weaponBonusRow.get(), currencies[1], amounts[1]);
        else
            ShowRow(weaponBonusRow.get(), MainCurrencyId, 0);
    }

    // Decided only after the last AddTotal, since each new currency adds an entry. FinishCountUp
    // and AddToTotalsDisplay rely on the flag to choose between the single and the split rows, so
    // it must match the groups switched here.
    hasTwoTotals = totals.size() > 1;
    ResourceUtils::SetActiveSafe(singleTotalGroup.get(), !hasTwoTotals);
    ResourceUtils::SetActiveSafe(splitTotalGroup.get(), hasTwoTotals);
    if (!hasTwoTotals) {
        // The total starts at 0 because the steps add to it one by one: a reward of 100, a kill
        // bonus of 20 and a kill value of 5 in one currency bring it to 100, 120 and then 125. The
        // reward currency is the right label, as Start always adds it and it is then the only
        // entry.
        ShowRow(totalRow.get(), rewardCurrency, 0);
    } else {
        // Both indexes are valid because the flag means at least two entries. The currency written
        // here is also what AddToTotalsDisplay later compares to find the row.
        ShowRow(firstTotalRow.get(), totals.get_Entries()[0].first, 0);
        ShowRow(secondTotalRow.get(), totals.get_Entries()[1].first, 0);
    }
    if (profile != nullptr) {
        // Kept as the base of the experience count: with 1200 here and a success reward of 50,
        // step 5 counts to 1250.
        startExperience = static_cast<std::uint32_t>(profile->get_ProgressSnapshot().experience);
        profile->set_IntroMissionDone(true);
    }
    if (ItemShowcasePanel* showcase = bundlePanel.get()) {
        MissionDefinition* mission = CurrentMission();
        showcase->Show(mission != nullptr ? mission->GetStoreItem() : nullptr, progress);
    }
    ResourceUtils::SetActiveSafe(closingObject.get(), progress != nullptr && progress->get_IsClosing());
}

void MissionResultsScreen::Update() {
    // Clamped at 0, so HandleAction can test for a finished cooldown with a simple comparison.
    replayCooldown = std::max(replayCooldown - engine::Time::get_deltaTime(), 0.0f);
    // The count-up cannot begin before the frame is started, since the start values and the
    // experience count are shown there. Until then step stays 0, unless the player skips.
    if (!levelProgressShown) {
        UiFrame* frame = UiFrame::get_Instance();
        if (frame != nullptr && frame->get_IsStarted()) ShowLevelProgress();
        return;
    }
    // Moves at most one step per frame. The progress is queried on the final step too, so
    // GetStepProgress has to accept that step as well.
    if (GetStepProgress() >= 1.0f && step != FinalStep) SetStep(step + 1);
}

void MissionResultsScreen::OnDestroy() {
    MonoSingleton<MissionResultsScreen>::OnDestroy();
    // Undoes the hiding done by FrameRoutine, so the next screen finds the panel visible.
    UiFrame::SetPanelVisible(true);
    // The offer kept for the way out belongs to this screen.
    if (MenuLayoutManager* layout = MenuLayoutManager::get_Instance()) layout->set_SelectedOffer(nullptr);
}

// --- steps --------------------------------------------------------------------

void MissionResultsScreen::ShowStartValues() {
    UiFrame* frame = UiFrame::get_Instance();
    PlayerProfile* profile = Profile();
    if (frame == nullptr || profile == nullptr) return;
    const ProgressSnapshot snapshot = profile->get_ProgressSnapshot();
    // Experience comes from the value saved in Start, not from the fresh snapshot, so the bar
    // begins where the count to the new value has to begin. Level and balances are the current
    // ones.
    frame->ShowProfileValues(static_cast<std::int32_t>(startExperience), snapshot.level, snapshot.balances);
}

void MissionResultsScreen::ShowLevelProgress() {
    ShowStartValues();
    // Set even when ShowStartValues had no profile to show, so this runs once and Update turns to
    // the steps from the next frame on.
    levelProgressShown = true;
    AdvanceStep();
}

void MissionResultsScreen::AdvanceStep() {
    // The check matters when the player skipped before the frame was started: the step is then
    // already the final one, and going further would reach a number that GetStepProgress rejects.
    if (step != FinalStep) SetStep(step + 1);
}

// Returns how far the current step has counted, where 1 or more lets Update move on. Steps 0 and 7
// return 0 and so hold: step 0 is left through ShowLevelProgress or a skip, and step 7 has no
// successor. Steps 5 and 6 have no counter to wait for and last one frame each.
float MissionResultsScreen::GetStepProgress() const {
    switch (step) {
        case 0:
        case 7:
            return 0.0f;
        case 1:
            return CounterProgress(rewardRow);
        case 2:
            return CounterProgress(killBonusRow);
        case 3:
            return CounterProgress(killValueRow);
        case 4:
            // Start shows either the single or the split group, so the row that is active in the
            // hierarchy is the one to wait for. In the split case the first row alone decides;
            // with neither row active the step counts as finished.
            if (weaponBonusRow && weaponBonusRow->get_gameObject()->get_activeInHierarchy())
                return CounterProgress(weaponBonusRow);
            if (firstWeaponBonusRow && firstWeaponBonusRow->get_gameObject()->get_activeInHierarchy())
                return CounterProgress(firstWeaponBonusRow);
            return 1.0f;
        case 5:
        case 6:
            return 1.0f;
        default:
            throw engine::InvalidOperationException("The results screen has no count-up step " + std::to_string(step));
    }
}

// Starts what belongs to a step and does not check the number, so callers keep it in range.
// Entering a step has side effects: steps 1 to 4 raise the totals, so running one twice would
// count its amount twice.
void MissionResultsScreen::SetStep(int value) {
    step = value;
    UiFrame* frame = UiFrame::get_Instance();
    // Captures by reference, which is fine as long as it is called only inside this method and
    // never stored.
    const auto countExperience = [&](std::int32_t to) {
        if (frame != nullptr) frame->CountExperienceTo(to, experienceCountSeconds);
    };
    const std::int32_t successReward = progress != nullptr ? progress->GetSuccessReward() : 0;
    switch (step) {
        case 1:
            AddToTotalsDisplay(rewardCurrency, progress != nullptr ? progress->ComputeReward() : 0);
            break;
        case 2:
            AddToTotalsDisplay(killBonusCurrency, progress != nullptr ? progress->SumKillBonus() : 0);
            break;
        case 3:
            AddToTotalsDisplay(killBonusCurrency, progress != nullptr ? progress->SumKillValue() : 0);
            break;
        case 4:
            // Reads the slots in the same way as Start, so the totals on screen reach the sums
            // that Start put into totals.
            for (int slot = 0; slot < 3; ++slot) {
                std::string currency;
                std::int64_t amount = 0;
                if (GetWeaponBonus(slot, currency, amount)) AddToTotalsDisplay(currency, amount);
            }
            break;
        case 5:
            // This step aims the experience count at the new value and returns, so the shared call
            // at the end does not replace the target at once.
            countExperience(static_cast<std::int32_t>(startExperience) + successReward);
            return;
        case 7:
            // The frame's suspension is lifted only here, after the counts, so its own refresh
            // does not cut into them.
            if (frame != nullptr) frame->SetRefreshSuspended(false);
            if (progress != nullptr) {
                StoreItemDefinition* item = nullptr;
                if (const MissionDefinition* mission = CurrentMission()) item = mission->GetStoreItem();
                // Started only from the last step, which both the normal run and a skip reach, so
                // the bundle result appears in either case.
                StartCoroutine(BundleWeaponRoutine(item));
            }
            return;
        default:
            break;
    }
    countExperience(static_cast<std::int32_t>(startExperience));
}

void MissionResultsScreen::AddTotal(const std::string& currency, std::int64_t amount) {
    // An amount of 0 still creates an entry for its currency. Two different currencies thus give
    // two totals even when one of them earned nothing.
    totals.GetOrAdd(currency) += static_cast<std::int32_t>(amount);
}

void MissionResultsScreen::AddToTotalsDisplay(const std::string& currency, std::int64_t amount) {
    // Nothing to add, so the counter is not restarted for a zero amount.
    if (amount < 1) return;
    CurrencyBasic* row = nullptr;
    if (hasTwoTotals) {
        // Finds the row by the currency that Start wrote into it. If neither matches, row stays
        // null and the amount is not shown.
        for (CurrencyBasic* candidate : {firstTotalRow.get(), secondTotalRow.get()})
            if (candidate != nullptr && candidate->get_Data().CurrencyId == currency) row = candidate;
    } else {
        row = totalRow.get();
    }
    VromiTextCounter* counter = row != nullptr ? row->get_Data().counter.get() : nullptr;
    // Adds to the target, not to the number now on screen, because step 4 may add several amounts
    // within one call. From a target of 200, bonuses of 30 and 20 give 230 and then 250, even
    // though the display has not moved yet.
    if (counter != nullptr) counter->CountTo(counter->get_TargetValue() + amount);
}

// Writes the end values straight into the rows instead of running the remaining steps, whose
// additions would come on top of counts already made. Only the final step is then entered, for its
// closing work.
void MissionResultsScreen::FinishCountUp() {
    // With 0 seconds, experience counts started later through SetStep take no time either.
    experienceCountSeconds = 0.0f;
    SetRowNow(rewardRow.get(), progress != nullptr ? progress->ComputeReward() : 0);
    SetRowNow(killBonusRow.get(), progress != nullptr ? progress->SumKillBonus() : 0);
    SetRowNow(killValueRow.get(), progress != nullptr ? progress->SumKillValue() : 0);
    // GetWeaponBonus leaves its outputs untouched when it returns false, so a slot without a bonus
    // stays 0. The currency is needed only as an argument; the rows have theirs from Start.
    std::string currency;
    std::int64_t first = 0;
    std::int64_t second = 0;
    (void)GetWeaponBonus(0, currency, first);
    (void)GetWeaponBonus(1, currency, second);
    // Fills the single and the split rows alike; which of them the player sees was settled by the
    // groups in Start.
    if (weaponBonusRow) SetRowNow(weaponBonusRow.get(), first + second);
    if (firstWeaponBonusRow) SetRowNow(firstWeaponBonusRow.get(), first);
    if (secondWeaponBonusRow) SetRowNow(secondWeaponBonusRow.get(), second);
    const auto& entries = totals.get_Entries();
    if (hasTwoTotals) {
        SetRowNow(firstTotalRow.get(), entries[0].second);
        SetRowNow(secondTotalRow.get(), entries[1].second);
    } else if (!entries.empty()) {
        SetRowNow(totalRow.get(), entries[0].second);
    }
    if (UiFrame* frame = UiFrame::get_Instance())
        frame->CountExperienceTo(static_cast<std::int32_t>(startExperience) +
                                     (progress != nullptr ? progress->GetSuccessReward() : 0),
                                 0.0f);
    SetStep(FinalStep);
}

// Writes currency and amount only when it returns true, so callers must initialise them. A payout
// below 1 counts as none, and a failed mission has no weapon bonus.
bool MissionResultsScreen::GetWeaponBonus(int slot, std::string& currency, std::int64_t& amount) const {
    if (!Succeeded()) return false;
    const std::optional<ItemAmount> payout = progress->GetWeaponBonus(slot);
    if (!payout || payout->get_Count() < 1) return false;
    currency = payout->get_Id();
    amount = payout->get_Count();
    return true;
}

// Shows the bundle result and, after a success, announces the bundle's weapon. The result objects
// are switched before the early exit, so they also appear for a mission without a store item.
engine::IEnumerator MissionResultsScreen::BundleWeaponRoutine(StoreItemDefinition* item) {
    const bool won = Succeeded();
    ResourceUtils::SetActiveSafe(bundleFailureObject.get(), !won);
    ResourceUtils::SetActiveSafe(bundleSuccessObject.get(), won);
    if (!won || item == nullptr) co_return;
    // Takes the first entry of kind 1 and ignores later ones.
    StoreItemDefinition* weaponItem = nullptr;
    for (StoreItemDefinition* entry : item->GetBundleItems())
        if (entry != nullptr && entry->get_Kind() == 1) {
            weaponItem = entry;
            break;
        }
    // The fixed delay comes before the wait for the reward panel, so a panel that opens during the
    // delay is still waited for.
    co_yield engine::WaitForSeconds(BundleWeaponDelay);
    // The level-up rewards fly first; the weapon waits for their panel to close.
    while (LevelUpRewardPanel::get_Exists()) co_yield nullptr;
    (void)VromiActionDispatch::SendAction(ShowBundleWeaponAction, get_gameObject(), std::any(weaponItem));
}

// --- actions ------------------------------------------------------------------

namespace {

enum class ResultsAction { Replay, FirstOption, SecondOption, Done, Skip, Continue, ToMenu, ToMissions, OpenStore, Back, BackAlt };

// Built once and shared by every results screen.
const std::unordered_map<std::string, ResultsAction>& ActionNumbers() {
    // Filled on the first call, so the action constants are not read during static initialisation.
    // The strings must differ from each other, as equal keys would leave only one entry.
    static const std::unordered_map<std::string, ResultsAction> numbers = {
        {MissionResultsScreen::ReplayAction, ResultsAction::Replay},
        {MissionResultsScreen::FirstOptionAction, ResultsAction::FirstOption},
        {MissionResultsScreen::SecondOptionAction, ResultsAction::SecondOption},
        {MissionResultsScreen::DoneAction, ResultsAction::Done},
        {MissionResultsScreen::SkipAction, ResultsAction::Skip},
        {MissionResultsScreen::ContinueAction, ResultsAction::Continue},
        {MissionResultsScreen::ToMenuAction, ResultsAction::ToMenu},
        {MissionResultsScreen::ToMissionsAction, ResultsAction::ToMissions},
        {MissionResultsScreen::OpenStoreAction, ResultsAction::OpenStore},
        {MissionResultsScreen::BackAction, ResultsAction::Back},
        {MissionResultsScreen::BackAltAction, ResultsAction::BackAlt}};
    return numbers;
}

}  // namespace

// Returns true for every known action, even if it had no effect, such as a replay during the
// cooldown or a tap on an unusable button. Only an unknown string gives false.
bool MissionResultsScreen::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    const auto found = ActionNumbers().find(action);
    if (found == ActionNumbers().end()) return false;
    switch (found->second) {
        case ResultsAction::Replay:
            if (replayCooldown <= 0.0f) Replay();
            break;
        case ResultsAction::FirstOption:
        case ResultsAction::SecondOption:
            break;
        case ResultsAction::Done:
            // If a promotion opens, the screen stays and nothing else happens; a later tap on the
            // button finishes the way out. Otherwise the placements are requested while the screen
            // is still in place, and then the reservation is dropped.
            if (!TryShowPromotion()) {
                RequestEndPlacements();
                ClearMeterReservation();
                Continue();
            }
            break;
        case ResultsAction::Skip:
            // Once the final step is reached a skip is ignored, since entering it again would
            // start the bundle routine a second time.
            if (step != FinalStep && UiFrame::get_Exists()) FinishCountUp();
            break;
        case ResultsAction::Continue:
            if (ScreenQueries::IsUsable(continueButton.get())) Continue();
            break;
        case ResultsAction::ToMenu:
            // Goes to the loadout and leaves ReturningFromMission alone, unlike the ways out
            // through Continue and the missions button.
            if (ScreenQueries::IsUsable(menuButton.get())) {
                ResetRootToMenu();
                (void)VromiActionDispatch::SendAction(ShowLoadoutAction, get_gameObject(), {});
            }
            break;
        case ResultsAction::ToMissions:
            // The usable check comes first, so a tap on a disabled button cannot open a promotion.
            if (ScreenQueries::IsUsable(missionsButton.get()) && !TryShowPromotion()) {
                RequestEndPlacements();
                ResetRootToMenu();
                // Set before the screen action is sent, so the flow can already read it when it
                // handles the action.
                GameFlowScreen::ReturningFromMission = true;
                GameFlowScreen::SendScreenAction(get_gameObject());
            }
            break;
        case ResultsAction::OpenStore:
            StoreActionHandler::OpenFeaturedListings();
            break;
        case ResultsAction::Back:
        case ResultsAction::BackAlt:
            // The back actions leave directly, without the promotion and placements that the done
            // button goes through.
            ClearMeterReservation();
            Continue();
            break;
    }
    return true;
}

void MissionResultsScreen::Replay() {
    MissionDefinition* mission = CurrentMission();
    // Only tuning that exists and forbids replay blocks it; without a database or tuning entry the
    // replay is allowed. The blocked case returns before the cooldown starts, so the next tap
    // shows the message again.
    if (mission != nullptr && GameDatabase::get_Exists())
        if (const MissionTuningDefinition* tuning = GameDatabase::get_Instance().GetMissionTuning(mission->get_Id());
            tuning != nullptr && !tuning->get_AllowsReplay()) {
            PopupStack::get_Instance().Push(TextLocale::GetText(UiTextTable, ReplayBlockedText), PopupKind::Single);
            return;
        }
    // Started before the outcome is known, so quick further taps cannot start a second mission
    // routine or stack refill requests.
    replayCooldown = ReplayCooldownSeconds;
    if (ShooterRig* rig = ShooterRig::get_Exists() ? ShooterRig::get_Instance() : nullptr;
        rig != nullptr && !rig->get_gameObject()->get_activeSelf())
        rig->get_gameObject()->SetActive(true);
    if (OverviewCamera* view = OverviewCamera::get_Exists() ? OverviewCamera::get_Instance() : nullptr;
        view != nullptr && view->get_gameObject()->get_activeSelf())
        view->get_gameObject()->SetActive(false);
    if (mission == nullptr) return;
    PlayerProfile* profile = Profile();
    // The meter has to cover the mission's cost. Without a profile that cannot be shown, so the
    // refill path below is taken.
    if (profile != nullptr && profile->get_RefillMeter().HasAtLeast(mission->get_MeterCost())) {
        StartCoroutine(MissionEndFlow::StartMissionRoutine(true, true));
        return;
    }
    ContentPlacementManager::RequestPlacement(Placement(14));
    (void)VromiActionDispatch::SendAction(UiFrame::ShowEnergyRefillAction, get_gameObject(),
                                          std::any(mission->get_Id()));
}

// Opens at most one promotion, the offer before the result event, and returns true if the caller
// should stay on this screen.
bool MissionResultsScreen::TryShowPromotion() {
    MenuLayoutManager* layout = MenuLayoutManager::get_Instance();
    // The kept offer opens once: declined, it leaves the way out to the button tapped again.
    const PlayerProfile* profile = Profile();
    // A missing profile counts as not having seen the offer, so availability alone then decides.
    if (MissionOfferDefinition* offer = layout != nullptr ? layout->get_MissionOffer() : nullptr;
        offer != nullptr && (profile == nullptr || !profile->IsOfferShown(offer->GetId())) &&
        MissionOfferLookup::IsAvailable(offer)) {
        MissionOfferLookup::Select(offer, {});
        return true;
    }
    // Else the mission's own result event, once, when it is ready and unseen.
    const MissionDefinition* mission = CurrentMission();
    if (ScheduledEventManager* events = ScheduledEventManager::get_Exists() ? ScheduledEventManager::get_Instance() : nullptr;
        events != nullptr && mission != nullptr) {
        // The outcome is part of the search, so success and failure of the same mission can lead
        // to different events.
        ScheduledEventDefinition* event = events->FindMissionEvent(
            mission->get_Id(), Succeeded() ? kSuccessOutcome : kFailureOutcome, ScheduledEventDefinition::kMissionResultKind);
        if (event != nullptr && event->IsReady() && !ScheduledEventManager::IsSeen(event->get_Id())) {
            // The result of the call is passed on, so if the event screen did not open the player
            // can still leave with the same tap.
            eventShown = ScheduledEventManager::ShowEventScreen(this, event);
            return eventShown;
        }
    }
    return false;
}

void MissionResultsScreen::RequestEndPlacements() {
    // Runs once per screen, because a promotion or repeated taps can bring the player here again.
    // Without progress it returns before the flag is set.
    if (placementsRequested || progress == nullptr) return;
    placementsRequested = true;
    const MissionDefinition* mission = CurrentMission();
    const bool kind1 = mission != nullptr && mission->GetLocationKind() == 1;
    if (Succeeded()) {
        // A mission with its own listing uses the profile's pending placements and shows neither
        // an advert nor the general placement.
        if (mission != nullptr && HasListingForMission(mission->get_Id())) {
            if (PlayerProfile* profile = Profile()) profile->RequestPendingPlacements();
            return;
        }
        // After a success an advert takes the place of the placement; otherwise the number depends
        // on the location, 31 for kind 1 and 18 for the rest.
        if (InterstitialAdController::ShouldShowInterstitial())
            InterstitialAdController::ShowInterstitial();
        else
            ContentPlacementManager::RequestPlacement(Placement(kind1 ? 31 : 18));
        return;
    }
    if (InterstitialAdController::ShouldShowInterstitial()) {
        InterstitialAdController::ShowInterstitial();
        return;
    }
    MissionSession* session = ScreenQueries::Session();
    const LocationDefinition* location = session != nullptr ? session->GetCurrentLocationDefinition() : nullptr;
    // Without a location the index falls back to 0, so the weapon check below still has a tier to
    // ask about.
    const std::int32_t index = location != nullptr ? location->GetIndexInGroup() : 0;
    PlayerProfile* profile = Profile();
    // A player without a weapon for the tier gets the placement numbered by it, so index 2
    // requests number 2. With such a weapon, or without a profile, it is 32 for kind 1 and 19
    // otherwise.
    if (profile != nullptr && !profile->HasWeaponForLocationTier(index))
        ContentPlacementManager::RequestNumberedPlacement(index);
    else
        ContentPlacementManager::RequestPlacement(Placement(kind1 ? 32 : 19));
}

void MissionResultsScreen::Continue() {
    ResetRootToMenu();
    // Leaving the results is the return from the mission: the game flow plays it.
    GameFlowScreen::ReturningFromMission = true;
    // Read after the root was reset, so the session must still hold its definition at this point.
    // If the mission is null, the ordinary return below is used.
    MissionDefinition* mission = CurrentMission();
    // Only a success at a kind 1 location goes on to the location progress screen; a failure there
    // returns through the game flow like other missions.
    if (mission != nullptr && mission->GetLocationKind() == 1 && Succeeded()) {
        (void)VromiActionDispatch::SendAction(LocationContinueAction, get_gameObject(), {});
        LocationProgressScreen::Show(1, get_gameObject());
        return;
    }
    // The progress stays as it is until the next mission's set-up: the return reads its outcome.
    GameFlowScreen::SendScreenAction(get_gameObject());
}


}  // namespace game
