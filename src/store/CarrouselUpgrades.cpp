/*
 * Runs the module upgrades of the weapon its host asks for: choosing a slot, buying the next
 * option, building it over time or fitting it at once, and playing the rank effect. A selection
 * runs from slotList and selectedIndex through ShowSelectedSlot to ApplySelectedOption, which sets
 * the option, its build timer and the preview used by the later steps. Purchases travel through
 * pendingPurchase and return in callbacks that lead to InstallSelectedOption. RefreshSlotList has
 * to fill the list before SelectModuleSlot can find a slot, and Update has to keep running for
 * effects, builds and slot choices to complete.
 */
#include "store/CarrouselUpgrades.h"

#include <algorithm>

#include "analytics/AnalyticsReporter.h"
#include "app/AppRoot.h"
#include "core/AsciiCase.h"
#include "core/CompositeFormat.h"
#include "core/FormatArg.h"
#include "core/ResourceUtils.h"
#include "core/TransformUtils.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ItemAmount.h"
#include "gamedata/ItemDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/WeaponCategoryDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponModuleSlot.h"
#include "gamedata/WeaponRecord.h"
#include "gamedata/WeaponTimerDefinition.h"
#include "profile/PendingGrant.h"
#include "profile/PlayerProfile.h"
#include "profile/PurchaseManager.h"
#include "screens/PopupStack.h"
#include "store/UiHelpers.h"
#include "store/WeaponTimerPanel.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiGlobalSoundHandler.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiPersistentDataCache.h"
#include "vromi/VromiSound.h"
#include "vromi/VromiText.h"
#include "weapons/GameHelpers.h"
#include "weapons/WeaponData.h"

namespace game {

namespace {

// The object the purchase and claim sounds are played on; null while no app root exists.
engine::GameObject* RootObject() {
    return AppRoot::get_Exists() ? AppRoot::get_Instance()->get_gameObject() : nullptr;
}

// The build of the weapon's option, unless it was claimed already.
CarrouselUpgrades::BuildTimer* FindBuild(const WeaponData* data, const std::string& weaponId,
                                         const WeaponDefinition* option) {
    if (data == nullptr || option == nullptr) return nullptr;
    CarrouselUpgrades::BuildTimer* timer = data->FindTimer(weaponId, option->get_Id());
    // A claimed timer and a missing one both give null, so callers need a single test for whether
    // a build is under way.
    return timer != nullptr && !timer->get_IsClaimed() ? timer : nullptr;
}

// The pattern with {0} filled; a broken pattern is shown as it is.
std::string FormatOne(const std::string& pattern, const std::string& value) {
    const FormatArg args[] = {FormatArg(value)};
    try {
        return CompositeFormat::Format(pattern, args);
    } catch (const engine::FormatException&) {
        return pattern;
    }
}

}  // namespace

// Popup and purchase callbacks hold weak references to this flag and test them before touching the
// object, since either can answer after it is gone.
CarrouselUpgrades::CarrouselUpgrades(CarrouselUpgradeHost& host_) : host(host_), alive(std::make_shared<bool>(true)) {}

CarrouselUpgrades::~CarrouselUpgrades() {
    *alive = false;
    // Cleared only while it still points here, so another carousel that has taken over stays the
    // shown one.
    if (shown == this) shown = nullptr;
}

PlayerProfile* CarrouselUpgrades::Profile() {
    return PlayerProfile::get_Instance();
}

// A non-null result also means that the game database exists; RefreshSlotList, ShowSelectedSlot
// and GetTimerDefinition rely on this when they use the database without a test of their own.
WeaponRecord* CarrouselUpgrades::ShownRecord() const {
    const std::string weaponId = host.GetRequestWeaponId();
    if (weaponId.empty() || !GameDatabase::get_Exists()) return nullptr;
    return GameDatabase::get_Instance().GetWeapon(weaponId);
}

// Slot id 0 stands for no selection and gives null, as does a weapon without a record.
WeaponModuleSlot* CarrouselUpgrades::SelectedSlotRecord() const {
    const WeaponRecord* record = ShownRecord();
    const std::int32_t slot = GetSelectedSlotId();
    return record != nullptr && slot != 0 ? record->GetModuleSlot(slot) : nullptr;
}

std::int32_t CarrouselUpgrades::PendingGrants() const {
    const PlayerProfile* profile = Profile();
    return profile != nullptr ? profile->CountPendingGrants(host.GetRequestWeaponId()) : 0;
}

// A null result means no timed build: IsSelectedOptionTimed is then false and GetSpeedUpCost is 0.
WeaponTimerDefinition* CarrouselUpgrades::GetTimerDefinition() const {
    const WeaponRecord* record = ShownRecord();
    // Guns of the timerless category build nothing over time; any other gun
    // without a timer record of its own builds on the shared default record.
    if (record == nullptr || record->get_Definition() == nullptr ||
        record->get_Definition()->get_Category() == kTimerlessCategory)
        return nullptr;
    return GameDatabase::get_Instance().GetWeaponTimer(host.GetRequestWeaponId());
}

bool CarrouselUpgrades::IsPremiumCurrency(const std::string& currencyId) {
    return currencyId == WeaponTimerPanel::GetPremiumCurrencyId();
}

// slots

void CarrouselUpgrades::RefreshSlotList() {
    // Cleared before the record is tested, so an unknown weapon ends with an empty list instead of
    // the previous weapon's slots.
    slotList.clear();
    const WeaponRecord* record = ShownRecord();
    if (record == nullptr) return;
    for (const WeaponCategoryDefinition* category : GameDatabase::get_Instance().GetAllWeaponCategories()) {
        // The category number doubles as the slot id. The list keeps the database's category
        // order, so selectedIndex and pendingIndex are positions in this list, not slot ids.
        const std::int32_t slot = category->get_CategoryNumber();
        const WeaponModuleSlot* slotRecord = record->GetModuleSlot(slot);
        // Slots without options are left out, so they cannot be selected.
        if (slotRecord != nullptr && slotRecord->get_OptionCount() >= 1) slotList.push_back(slot);
    }
}

// Finds the slot's position in slotList. With a list of 1, 2, 5, slot 5 gives index 2, while slot
// 3 is not found and leaves nothing selected.
void CarrouselUpgrades::SelectModuleSlot(std::int32_t slot) {
    selectedIndex = kNoIndex;
    if (!slotList.empty()) {
        // Slot 0 asks for the default: the rank slot when no grants wait. With grants waiting it
        // stays 0, which leaves the selection open until the player chooses a slot for the grant.
        if (slot == 0 && PendingGrants() == 0) slot = kRankSlot;
        const auto found = std::find(slotList.begin(), slotList.end(), slot);
        if (found != slotList.end()) selectedIndex = static_cast<std::int32_t>(found - slotList.begin());
    }
    ShowSelectedSlot();
    // Cancels the popup on top, which may be a spend confirmation asked for the option selected
    // before.
    if (PopupStack::get_Instance().get_IsShowing()) PopupStack::get_Instance().CancelTop();
}

// Gives 0 when nothing is selected. An index beyond the list, possible after the list was refilled
// with fewer slots, falls back to the first: with 1, 2, 5 and index 7 the result is slot 1.
std::int32_t CarrouselUpgrades::GetSelectedSlotId() const {
    if (selectedIndex == kNoIndex || slotList.empty()) return 0;
    if (selectedIndex >= 0 && selectedIndex < static_cast<std::int32_t>(slotList.size()))
        return slotList[static_cast<std::size_t>(selectedIndex)];
    return slotList.front();
}

// An unknown slot gives position 0, not kNoIndex, unlike the search in SelectModuleSlot.
std::int32_t CarrouselUpgrades::IndexOfSlot(std::int32_t slot) const {
    const auto found = std::find(slotList.begin(), slotList.end(), slot);
    return found != slotList.end() ? static_cast<std::int32_t>(found - slotList.begin()) : 0;
}

// Only records the choice in pendingIndex; Update applies it at the end of its pass. Data that is
// not a 32-bit slot id is ignored, and the result is false in every case.
bool CarrouselUpgrades::ChooseSlot(const std::any& data) {
    const std::int32_t* slot = std::any_cast<std::int32_t>(&data);
    if (slot == nullptr) return false;
    const std::int32_t grants = PendingGrants();
    // The rank slot can be chosen while no grant waits, the other slots while at least one does.
    // With two grants waiting, a press on the rank slot does nothing and one on another slot is
    // taken.
    const bool taken = *slot == kRankSlot ? grants == 0 : grants > 0;
    if (taken) {
        const std::int32_t index = IndexOfSlot(*slot);
        // Choosing the slot already shown also drops a choice still waiting: with index 1 shown
        // and 2 pending, pressing 1 sets pendingIndex back to kNoIndex.
        pendingIndex = index == selectedIndex ? kNoIndex : index;
    }
    return false;
}

// Repaints the slot's texts and claim button, then picks the option to offer. Without a weapon
// record everything stays as it was, including the selected option.
void CarrouselUpgrades::ShowSelectedSlot() {
    const WeaponRecord* record = ShownRecord();
    if (record == nullptr) return;
    const std::int32_t slot = GetSelectedSlotId();
    if (engine::GameObject* slots = slotsObject.get())
        ResourceUtils::SetActiveSafe(slots, !record->GetEnumerable().empty());
    if (VromiText* title = slotTitleText.get()) {
        const WeaponDefinition* owned = host.GetOwnedDefinition();
        title->set_Text(
            FormatOne(UiHelpers::Localize(SlotTitleKey), owned != nullptr ? owned->GetDisplayName() : std::string()));
    }
    if (VromiText* name = slotNameText.get()) {
        const WeaponCategoryDefinition* category =
            slot != 0 ? GameDatabase::get_Instance().FindWeaponCategory(slot) : nullptr;
        // Three cases: no slot uses the fixed name, a known category its id in lower case, and an
        // unknown one an empty name.
        const std::string slotName =
            slot == 0 ? std::string(NoSlotName) : category != nullptr ? ToLowerAscii(category->get_Id()) : "";
        // The name is part of the text key here, so the pattern is filled first and the result
        // localized; the title above is localized first and then filled.
        name->set_Text(UiHelpers::Localize(FormatOne(SlotNameKeyPattern, slotName)));
    }
    if (VromiButton* claim = claimButton.get()) {
        // The button is visible as soon as a grant waits but stays disabled until a slot is
        // selected to receive it.
        ResourceUtils::SetActiveSafe(claim->get_gameObject(), PendingGrants() >= 1);
        claim->set_Disabled(slot == 0);
    }
    // Stays at kNoIndex when no slot is selected or the weapon lacks the slot.
    selectedOptionIndex = kNoIndex;
    if (const WeaponModuleSlot* slotRecord = SelectedSlotRecord()) {
        const std::int32_t last = slotRecord->get_LastOptionIndex();
        const PlayerProfile* profile = Profile();
        const std::int32_t level =
            profile != nullptr ? profile->GetModuleLevel(GetSelectedSlotId(), host.GetRequestWeaponId()) : -1;
        // Offers the option after the owned level, capped at the last one. With last index 4,
        // level 2 gives 3 and level 4 gives 4; without a profile the level is -1 and the first
        // option, 0, is offered.
        selectedOptionIndex = level < last ? level + 1 : last;
    }
    ApplySelectedOption();
}

// Brings the cached option, its build timer and the preview weapon in line with
// selectedOptionIndex. It also serves to restore the display after a build or speed-up that did
// not go ahead.
void CarrouselUpgrades::ApplySelectedOption() {
    const WeaponModuleSlot* slotRecord = SelectedSlotRecord();
    selectedOption = slotRecord != nullptr ? slotRecord->GetOption(selectedOptionIndex) : nullptr;
    // The reload comes before the timer lookup, so buildTimer is taken from the weapon data as it
    // stands afterwards and not from before the reload.
    host.ReloadWeapon();
    buildTimer = FindBuild(host.GetWeaponData(), host.GetRequestWeaponId(), selectedOption);
    // Dropped first, so that a selection without an option or an owned weapon shows no preview of
    // the earlier one.
    previewDefinition.reset();
    if (host.GetOwnedDefinition() != nullptr && selectedOption != nullptr) {
        // From the plain record: the fitted parts but the option's slot, then the option.
        const std::int32_t optionSlot = selectedOption->get_Category();
        const GameHelpers::InstalledModuleLookup fitted = GameHelpers::FittedPartsOf(Profile());
        previewDefinition = GameHelpers::CreateWeapon(
            host.GetRequestWeaponId(), [&fitted, optionSlot](int slot, const std::string& weaponId) {
                // -1 reports the option's own slot as unfitted; otherwise the option applied below
                // would add to the part it is meant to replace.
                return slot == optionSlot ? -1 : fitted(slot, weaponId);
            });
        if (previewDefinition != nullptr) previewDefinition->ApplyPart(selectedOption);
    }
    host.RefreshPreview();
}

// the selected option

WeaponDefinition* CarrouselUpgrades::GetSelectedOption() const {
    // Looks the option up anew from the current weapon, slot and index, whereas selectedOption
    // holds what ApplySelectedOption last found.
    const WeaponModuleSlot* slotRecord = SelectedSlotRecord();
    return slotRecord != nullptr ? slotRecord->GetOption(selectedOptionIndex) : nullptr;
}

// With no option to buy the answer is true, so nothing is offered for sale; with an option but no
// profile it is false.
bool CarrouselUpgrades::IsSelectedOptionOwned() const {
    const WeaponDefinition* option = GetSelectedOption();
    if (option == nullptr) return true;
    const PlayerProfile* profile = Profile();
    return profile != nullptr &&
           profile->HasModuleLevel(host.GetRequestWeaponId(), option->get_Category(), selectedOptionIndex);
}

// Options are bought one level at a time: at level 1 only index 2 qualifies, and index 3 has to
// wait.
bool CarrouselUpgrades::IsSelectedOptionNextLevel() const {
    const WeaponModuleSlot* slotRecord = SelectedSlotRecord();
    const PlayerProfile* profile = Profile();
    if (GetSelectedOption() == nullptr || slotRecord == nullptr || profile == nullptr) return false;
    return selectedOptionIndex == profile->GetModuleLevel(slotRecord->get_Id(), host.GetRequestWeaponId()) + 1;
}

// Needs an option marked for timed building, a weapon with a timer definition, and a timer value
// no higher than the option's RangeMin. With a timer value of 3, a RangeMin of 3 is timed and one
// of 2 is not.
bool CarrouselUpgrades::IsSelectedOptionTimed() const {
    const WeaponDefinition* option = GetSelectedOption();
    const WeaponTimerDefinition* timer = GetTimerDefinition();
    return option != nullptr && option->get_TimedBuild() && timer != nullptr &&
           timer->get_TimerValue() <= option->get_RangeMin();
}

// buying

void CarrouselUpgrades::BuyOption(const std::string& currencyId) {
    // Buys with one of the option's own prices. A currency the option has no price in ends the
    // call before any purchase is prepared.
    WeaponDefinition* option = GetSelectedOption();
    if (option == nullptr) return;
    const std::vector<ItemAmount> costs = option->GetCosts();
    const auto cost =
        std::find_if(costs.begin(), costs.end(), [&](const ItemAmount& each) { return each.get_Id() == currencyId; });
    if (cost == costs.end()) return;
    // Stored before any confirmation, because StartOptionPurchase takes no arguments and starts
    // whatever pendingPurchase holds.
    pendingPurchase = std::make_shared<PurchaseInfo>(std::any(), std::any(option), option->GetDisplayName(), *cost,
                                                     kOptionPurchaseKind, host.GetPurchaseContextCode());
    const ItemDefinition* currency =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetItem(currencyId) : nullptr;
    if (currency == nullptr) return;
    // Currencies that need no confirmation go straight to the purchase.
    if (!currency->get_ConfirmSpend()) {
        StartOptionPurchase();
        return;
    }
    // The text about a timed build is for non-premium currencies alone, since
    // OnOptionPurchaseResult fits an option paid for with premium currency at once.
    const char* key = !IsPremiumCurrency(currencyId) && IsSelectedOptionTimed() ? TimedConfirmKey : ConfirmKey;
    const WeaponCategoryDefinition* category = GameDatabase::get_Instance().FindWeaponCategory(GetSelectedSlotId());
    const std::string text =
        FormatOne(UiHelpers::Localize(key), category != nullptr ? UiHelpers::Localize(category->get_NameKey()) : "");
    // The popup can answer after this object is destroyed, so the callback tests the guard before
    // it uses this.
    std::weak_ptr<bool> guard = alive;
    PopupStack::get_Instance().Push(text, PopupKind::ConfirmFirst,
                                    [this, guard](engine::GameObject*, const std::any&, PopupResult result) {
                                        if (!guard.expired() && result != PopupResult::Cancelled) StartOptionPurchase();
                                    });
}

void CarrouselUpgrades::StartOptionPurchase() {
    std::weak_ptr<bool> guard = alive;
    PurchaseManager::get_Instance().Start(
        pendingPurchase,
        [this, guard](const std::shared_ptr<PurchaseInfo>& info, bool cancelled) {
            // The guard is tested first, so a result that arrives after destruction answers false
            // without calling into the object.
            return !guard.expired() && OnOptionPurchaseResult(info, cancelled);
        },
        false, false);
}

// Turns a paid option into a build or a fitted part. The info supplies the currency, while the
// option itself is the one selected now.
bool CarrouselUpgrades::OnOptionPurchaseResult(const std::shared_ptr<PurchaseInfo>& info, bool cancelled) {
    if (cancelled || info == nullptr) {
        // A cancelled purchase changes no level or part; the preview is repainted and the pending
        // purchase dropped.
        host.RefreshPreview();
        pendingPurchase = nullptr;
        return true;
    }
    VromiSound::PlaySound(UpgradePurchaseSound, RootObject());
    // Premium currency skips the waiting time. Another currency on a timed option starts a build,
    // and on an untimed option it fits the part directly.
    if (!IsPremiumCurrency(info->get_Cost().get_Id()) && IsSelectedOptionTimed()) {
        BeginPaidBuild();
    } else {
        InstallSelectedOption();
        pendingPurchase = nullptr;
    }
    return true;
}

// building

void CarrouselUpgrades::BeginPaidBuild() {
    const WeaponTimerDefinition* definition = GetTimerDefinition();
    WeaponData* data = host.GetWeaponData();
    const WeaponDefinition* option = GetSelectedOption();
    // A build already under way for this option is picked up again before a new one is considered,
    // so the option does not get a second timer.
    if (buildTimer == nullptr) buildTimer = FindBuild(data, host.GetRequestWeaponId(), option);
    if (buildTimer == nullptr && definition != nullptr && data != nullptr && option != nullptr)
        buildTimer =
            data->StartTimer(host.GetRequestWeaponId(), option, static_cast<float>(definition->GetSecondDuration()));
    if (buildTimer == nullptr) {
        // The price is paid: without a build the option is fitted at once.
        engine::Debug::LogError(BuildNotStartedMessage);
        InstallSelectedOption();
        return;
    }
    OfferSpeedUp();
}

// Offers the speed-up for a build that is already running; it does not start one. Both failure
// paths log and restore the display through ApplySelectedOption.
void CarrouselUpgrades::StartPartBuild() {
    if (GetTimerDefinition() == nullptr) {
        engine::Debug::LogError(NoTimerDefinitionMessage);
        ApplySelectedOption();
        return;
    }
    if (buildTimer == nullptr)
        buildTimer = FindBuild(host.GetWeaponData(), host.GetRequestWeaponId(), GetSelectedOption());
    if (buildTimer == nullptr) {
        // Only a purchase starts a build.
        engine::Debug::LogError(NoPaidBuildMessage);
        ApplySelectedOption();
        return;
    }
    OfferSpeedUp();
}

// Needs a non-null buildTimer, which both callers have tested. It replaces pendingPurchase with a
// speed-up purchase and sends the action for the panel that offers it.
void CarrouselUpgrades::OfferSpeedUp() {
    const WeaponDefinition* part = buildTimer->get_Item() != nullptr ? buildTimer->get_Item()->get_Object() : nullptr;
    // std::any matches exact types, so the const is removed to store a WeaponDefinition pointer of
    // the same type that BuyOption stores.
    pendingPurchase = std::make_shared<PurchaseInfo>(std::any(), std::any(const_cast<WeaponDefinition*>(part)),
                                                     part != nullptr ? part->GetDisplayName() : "",
                                                     ItemAmount(WeaponTimerPanel::GetPremiumCurrencyId(), GetSpeedUpCost()),
                                                     kSpeedUpPurchaseKind, host.GetPurchaseContextCode());
    // The timer is cached before the action is sent, so that whatever handles the action can
    // already find it under this key.
    if (VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance())
        cache->SetValue(SpeedUpKey, std::make_shared<const std::any>(buildTimer));
    VromiActionDispatch::SendAction(SpeedUpPanelAction, host.GetScreenObject(), {});
    ApplySelectedOption();
}

// Calculated from the minutes left at the time of the call, so the displayed price follows the
// running build. Without a timer or a definition it is 0.
std::int32_t CarrouselUpgrades::GetSpeedUpCost() const {
    const WeaponTimerDefinition* definition = GetTimerDefinition();
    if (buildTimer == nullptr || definition == nullptr) return 0;
    return definition->GetItemCountForMinutes(buildTimer->get_RemainingMinutes());
}

void CarrouselUpgrades::AcceptSpeedUp() {
    // An option purchase may occupy pendingPurchase instead; only a speed-up offer can be accepted
    // here.
    if (pendingPurchase == nullptr || pendingPurchase->get_PurchaseKind() != kSpeedUpPurchaseKind) return;
    // The price follows the time left when the player accepts.
    pendingPurchase = std::make_shared<PurchaseInfo>(pendingPurchase->get_UserData(), pendingPurchase->get_Item(),
                                                     pendingPurchase->get_StoreItemId(),
                                                     ItemAmount(WeaponTimerPanel::GetPremiumCurrencyId(), GetSpeedUpCost()),
                                                     kSpeedUpPurchaseKind, pendingPurchase->get_SourceContext());
    std::weak_ptr<bool> guard = alive;
    PurchaseManager::get_Instance().Start(
        pendingPurchase,
        [this, guard](const std::shared_ptr<PurchaseInfo>& info, bool cancelled) {
            return !guard.expired() && OnSpeedUpResult(info, cancelled);
        },
        false, false);
}

void CarrouselUpgrades::DeclineSpeedUp() {
    // Drops the offer alone; the build timer is left running.
    pendingPurchase = nullptr;
}

bool CarrouselUpgrades::OnSpeedUpResult(const std::shared_ptr<PurchaseInfo>&, bool cancelled) {
    if (!cancelled) {
        // Update may have cleared the timer while the purchase was running because the build had
        // ended, and then there is nothing left to finish.
        if (buildTimer != nullptr && buildTimer->get_Item() != nullptr) FinishPartBuild();
    } else {
        ApplySelectedOption();
    }
    pendingPurchase = nullptr;
    return true;
}

// Ends the build now, claims it and fits the option. Calling it without a timer or without a timed
// item does nothing.
void CarrouselUpgrades::FinishPartBuild() {
    if (buildTimer == nullptr || buildTimer->get_Item() == nullptr) return;
    // A timer still running is brought to its end first, so that the claim below meets a finished
    // build.
    if (!buildTimer->get_IsFinished()) (void)buildTimer->Finish();
    // The claimed record is released when the method returns; the upgrade itself is written to the
    // profile by InstallSelectedOption.
    std::unique_ptr<WeaponDataRecord> claimed;
    (void)buildTimer->Claim(claimed);
    // Cleared before installing: Update would otherwise find the claimed timer gone from the
    // weapon data and install the option a second time.
    buildTimer = nullptr;
    InstallSelectedOption();
}

// The common end of purchases, builds and claimed grants: raises the owned level if needed, fits
// the option and starts the effect.
void CarrouselUpgrades::InstallSelectedOption() {
    PlayerProfile* profile = Profile();
    const std::int32_t slot = GetSelectedSlotId();
    const std::string weaponId = host.GetRequestWeaponId();
    if (const WeaponDefinition* option = GetSelectedOption(); option != nullptr && option->get_Category() == kRankSlot)
        AnalyticsReporter::LogItemEvent(RankItemName, 1, host.GetPurchaseContextCode(), option->get_Id(),
                                        "");
    if (profile != nullptr && slot != 0) {
        const std::int32_t level = profile->GetModuleLevel(slot, weaponId);
        // The level only rises. Installing index 3 at level 2 stores 3 and grants the store item;
        // repeating it at level 3 merely fits the part, so the item is not granted twice.
        if (selectedOptionIndex > level) {
            profile->SetModuleLevel(weaponId, slot, selectedOptionIndex);
            if (const WeaponDefinition* option = GetSelectedOption())
                if (StoreItemDefinition* item = option->GetStoreItem())
                    item->Grant(UpgradeGrantReason, option->get_Id());
        }
    }
    // Fitting follows the level change, so the part is already owned when it is recorded as
    // installed.
    SelectInstalledOption();
    PlayUpgradeEffect();
}

// Records which option is fitted, separately from the owned level, and closes any pending
// purchase. Slot 0 or a missing profile leaves the fitted parts unchanged.
void CarrouselUpgrades::SelectInstalledOption() {
    PlayerProfile* profile = Profile();
    const std::int32_t slot = GetSelectedSlotId();
    if (profile != nullptr && slot != 0)
        profile->SetInstalledModule(host.GetRequestWeaponId(), slot, selectedOptionIndex);
    pendingPurchase = nullptr;
}

bool CarrouselUpgrades::ClaimGrant() {
    PlayerProfile* profile = Profile();
    const PendingGrant* grant = profile != nullptr ? profile->RedeemPendingGrant(host.GetRequestWeaponId()) : nullptr;
    // Nothing was redeemed, so no option is installed and no event is logged.
    if (grant == nullptr) return false;
    // Id and amount are copied out before the install changes the profile, so the log below does
    // not depend on the grant pointer.
    const std::string grantId = grant->get_GrantId();
    const std::int32_t grantValue = grant->get_Amount();
    InstallSelectedOption();
    if (engine::GameObject* celebration = celebrationObject.get()) {
        ResourceUtils::SetActiveSafe(celebration, true);
        VromiSound::PlaySound(ClaimSound, RootObject());
        UiHelpers::PlayParticles(celebration, true);
    }
    const WeaponDefinition* option = GetSelectedOption();
    AnalyticsReporter::LogItemAction(option != nullptr ? option->get_Id() : std::string(), grantValue, grantId);
    // A claim ends on the rank slot, which is the slot ChooseSlot accepts once no grants are left.
    SelectModuleSlot(kRankSlot);
    host.RefreshPreview();
    return true;
}

void CarrouselUpgrades::UpdateBuildTimerText() {
    float remainingMinutes = 0.0f;
    VromiText* target = nullptr;
    std::string label;
    // The text has a target only while the selected option is the next level, not yet owned, and
    // being built. Otherwise the timer object is hidden and its text left alone.
    if (!IsSelectedOptionOwned() && IsSelectedOptionNextLevel() && buildTimer != nullptr) {
        remainingMinutes = buildTimer->get_RemainingMinutes();
        label = UiHelpers::GetText(TimerLabelKey) + TimerLabelSeparator;
        target = timerText.get();
    }
    // Zero covers both no build and a build that has run out. Only the second has a target and
    // gets the ready text; with 12.5 minutes left the timer object is shown with the formatted
    // time.
    if (remainingMinutes <= 0.0f) {
        ResourceUtils::SetActiveSafe(timerObject.get(), false);
        if (target != nullptr) target->set_Text(UiHelpers::Localize(ReadyKey));
        return;
    }
    ResourceUtils::SetActiveSafe(timerObject.get(), true);
    if (target != nullptr) target->set_Text(UiHelpers::FormatTimeSpan(TimeSpan::FromMinutes(remainingMinutes), label));
}

// A null cost means that the option has no such price, and the button is hidden.
void CarrouselUpgrades::ShowCurrencyButton(VromiButton* button, VromiText* text, const ItemAmount* cost) {
    if (button == nullptr) return;
    ResourceUtils::SetActiveSafe(button->get_gameObject(), cost != nullptr);
    if (cost == nullptr) return;
    // Replaces the button's actions with a single one that ends in the currency id, so the click
    // tells which price was chosen.
    button->clickActions = {std::string(OptionPurchasePrefix) + cost->get_Id()};
    if (text != nullptr) text->set_Text(UiHelpers::FormatAmount(cost->get_Count(), cost->get_Id()));
}

// Chooses between the buy panel, the build panel and neither for the selected option. An option
// that is neither fitted, next in line nor owned leaves the panels as they are.
void CarrouselUpgrades::UpdateView(bool modulesApplied) {
    const std::string caption = UiHelpers::Localize(UpgradeCaptionKey);
    if (VromiText* text = firstCaption.get()) text->set_Text(caption);
    if (VromiText* text = secondCaption.get()) text->set_Text(caption);
    const PlayerProfile* profile = Profile();
    const std::int32_t slot = GetSelectedSlotId();
    std::int32_t fitted = 0;
    if (profile != nullptr && slot >= 1) {
        const std::vector<std::int32_t> entry = profile->GetWeaponEntry(host.GetRequestWeaponId());
        // Slots count from 1 and the entry from 0: slot 3 reads element 2. A slot beyond the
        // entry's size keeps the default of 0.
        if (static_cast<std::size_t>(slot) <= entry.size()) fitted = entry[static_cast<std::size_t>(slot - 1)];
    }
    // The selected option is already the fitted one, so there is nothing to buy or build.
    if (fitted == selectedOptionIndex) {
        ResourceUtils::SetActiveSafe(buyPanel.get(), false);
        ResourceUtils::SetActiveSafe(buildPanel.get(), false);
        return;
    }
    if (IsSelectedOptionNextLevel()) {
        if (buildTimer == nullptr) {
            WeaponDefinition* option = GetSelectedOption();
            host.set_PurchasableOption(option);
            ResourceUtils::SetActiveSafe(buyPanel.get(), true);
            ResourceUtils::SetActiveSafe(buildPanel.get(), false);
            const std::vector<ItemAmount> costs = option != nullptr ? option->GetCosts() : std::vector<ItemAmount>();
            const ItemAmount* first = !costs.empty() ? &costs[0] : nullptr;
            const ItemAmount* second = costs.size() >= 2 ? &costs[1] : nullptr;
            // An option without any price is offered through the claim button in place of the
            // currency buttons.
            if (VromiButton* claim = claimButton.get())
                ResourceUtils::SetActiveSafe(claim->get_gameObject(), costs.empty());
            ShowCurrencyButton(firstCurrencyButton.get(), firstCurrencyText.get(), first);
            ShowCurrencyButton(secondCurrencyButton.get(), secondCurrencyText.get(), second);
            // Looks at no more than the first two prices, the ones that have buttons. The hint
            // about building time is needed only if one of them is non-premium.
            const bool nonPremium =
                std::any_of(costs.begin(), costs.begin() + std::min<std::size_t>(costs.size(), 2),
                            [](const ItemAmount& cost) { return !IsPremiumCurrency(cost.get_Id()); });
            VromiButton* firstButton = firstCurrencyButton.get();
            VromiButton* secondButton = secondCurrencyButton.get();
            // Read after both buttons were switched above, so the frame and the positions match
            // what is visible now.
            const bool firstShown = firstButton != nullptr && firstButton->get_gameObject()->get_activeSelf();
            const bool secondShown = secondButton != nullptr && secondButton->get_gameObject()->get_activeSelf();
            ResourceUtils::SetActiveSafe(bothButtonsFrame.get(), firstShown && secondShown);
            ResourceUtils::SetActiveSafe(upgradeTimerHint.get(), nonPremium && IsSelectedOptionTimed());
            // If only the second price is shown, its button moves to the first one's place; once
            // both are shown it returns to its own stored position.
            if (firstButton != nullptr && secondShown)
                secondButton->get_transform()->set_localPosition(
                    firstShown ? secondButtonPosition : firstButton->get_transform()->get_localPosition());
        } else {
            ResourceUtils::SetActiveSafe(buyPanel.get(), false);
            ResourceUtils::SetActiveSafe(buildPanel.get(), true);
            UpdateBuildTimerText();
            if (VromiText* cost = speedUpCostText.get())
                cost->set_Text(UiHelpers::FormatAmount(GetSpeedUpCost(), WeaponTimerPanel::GetPremiumCurrencyId()));
        }
        // Purchases stay blocked until the caller reports that the modules have been applied.
        host.SetPurchaseButtonsDisabled(!modulesApplied);
    } else if (IsSelectedOptionOwned()) {
        ResourceUtils::SetActiveSafe(buyPanel.get(), false);
        ResourceUtils::SetActiveSafe(buildPanel.get(), false);
    }
}

void CarrouselUpgrades::PlayUpgradeEffect() {
    // The particle object is searched for under the camera when the reference is empty and kept
    // afterwards, so later effects skip the search.
    if (!particleHolder) {
        const engine::Camera* camera = AppRoot::get_Exists() ? AppRoot::get_Instance()->get_Camera() : nullptr;
        engine::GameObject* holder =
            camera != nullptr ? TransformUtils::FindByName(camera->get_gameObject(), EffectsObjectName) : nullptr;
        particleHolder = holder != nullptr ? TransformUtils::FindByName(holder, UpgradeParticlesName) : nullptr;
    }
    UiHelpers::PlayParticles(particleHolder.get(), false);
    const std::int32_t grants = PendingGrants();
    // Only the rank slot has a meter to animate; for other slots the ending runs at once and the
    // next option is selected.
    if (GetSelectedSlotId() != kRankSlot) {
        EndUpgradeEffect(grants);
        return;
    }
    VromiMeter* rank = host.GetRankMeter();
    VromiMeter* preview = host.GetRankPreviewMeter();
    EffectRun run;
    run.grants = grants;
    // Start and end values are captured now, because the effect itself changes the rank meter.
    // Without a preview meter the run ends where it began.
    run.from = rank != nullptr ? rank->get_Value() : 0.0f;
    run.to = preview != nullptr ? preview->get_Value() : run.from;
    run.start = engine::Time::get_realtimeSinceStartup();
    if (VromiGlobalSoundHandler* sounds = VromiGlobalSoundHandler::get_Instance())
        run.sound = sounds->PlaySoundEvent(UpgradeSound);
    // The extra effect is for rank upgrades with at least one grant waiting, and needs both
    // meters: one for its position and one as its parent.
    if (grants >= 1 && grantEffectPrefab && rank != nullptr && preview != nullptr) {
        run.grantEffect = engine::Object::Instantiate(grantEffectPrefab.get(), preview->GetFillEdgePosition(),
                                                      engine::Quaternion::identity);
        if (engine::GameObject* made = run.grantEffect.get())
            made->get_transform()->SetParent(rank->get_transform(), false);
    }
    ResourceUtils::SetActiveSafe(effectObject.get(), true);
    effects.push_back(std::move(run));
}

// Moves the rank meter for each running effect and finishes those past their duration. Time is
// measured against the clock since startup, not added up frame by frame.
void CarrouselUpgrades::StepUpgradeEffect() {
    if (effects.empty()) return;
    const float now = engine::Time::get_realtimeSinceStartup();
    VromiMeter* rank = host.GetRankMeter();
    // The runs that end this frame leave the list before their endings run.
    std::vector<EffectRun> ended;
    for (auto it = effects.begin(); it != effects.end();) {
        const float elapsed = now - it->start;
        if (elapsed <= effectDuration) {
            // With a duration of 2, an elapsed time of 0.5 gives a share of 0.25, so a run from 10
            // to 30 shows 15. A zero duration gives 1 and avoids the division.
            const float share = effectDuration > 0.0f ? std::clamp(elapsed / effectDuration, 0.0f, 1.0f) : 1.0f;
            if (rank != nullptr) rank->set_Value(it->from + share * (it->to - it->from));
            ++it;
            continue;
        }
        ended.push_back(std::move(*it));
        it = effects.erase(it);
    }
    for (EffectRun& run : ended) {
        ResourceUtils::SetActiveSafe(effectObject.get(), false);
        run.sound.reset();
        if (engine::GameObject* made = run.grantEffect.get()) engine::Object::Destroy(made);
        // The last step may have stopped short of the end, so the exact final value is set here.
        if (rank != nullptr) rank->set_Value(run.to);
        EndUpgradeEffect(run.grants);
    }
}

// Selects the next option now that the level has risen, then decides whether to leave the rank
// slot.
void CarrouselUpgrades::EndUpgradeEffect(std::int32_t grants) {
    ShowSelectedSlot();
    const WeaponModuleSlot* slotRecord = SelectedSlotRecord();
    // The count dates from the start of the effect. If grants still wait, the selection is opened
    // for the player to choose a slot; if they have been used up since, SelectModuleSlot returns
    // to the rank slot.
    if (grants >= 1 && slotRecord != nullptr && slotRecord->get_Id() == kRankSlot) SelectModuleSlot(0);
}

void CarrouselUpgrades::Update() {
    StepUpgradeEffect();
    // FindBuild gives null for a claimed or removed timer, so a differing pointer shows that the
    // stored one is no longer current.
    if (buildTimer != nullptr && FindBuild(host.GetWeaponData(), host.GetRequestWeaponId(), selectedOption) != buildTimer) {
        // The weapon data delivered the build and dropped its timer meanwhile.
        buildTimer = nullptr;
        if (IsSelectedOptionOwned()) InstallSelectedOption();
    }
    // A build that ran out waits for its delivery (or the speed-up); once its
    // option is owned the build is over: install it once.
    if (buildTimer != nullptr && IsSelectedOptionOwned()) {
        // Cleared before the install, so the next Update does not come through here again for the
        // same build.
        buildTimer = nullptr;
        InstallSelectedOption();
    }
    UpdateBuildTimerText();
    // A new slot is applied last, because the steps above install into the slot selected now and
    // must finish with it first.
    if (pendingIndex != kNoIndex) {
        selectedIndex = pendingIndex;
        pendingIndex = kNoIndex;
        ShowSelectedSlot();
    }
}

}  // namespace game
