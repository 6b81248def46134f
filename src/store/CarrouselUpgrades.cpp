#include "store/CarrouselUpgrades.h"

#include <algorithm>

#include "app/AppRoot.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ItemAmount.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/WeaponCategoryDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponModuleSlot.h"
#include "gamedata/WeaponRecord.h"
#include "gamedata/WeaponTimerDefinition.h"
#include "profile/PendingGrant.h"
#include "profile/PlayerProfile.h"
#include "profile/PurchaseManager.h"
#include "store/UiHelpers.h"
#include "store/WeaponTimerPanel.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiPersistentDataCache.h"
#include "vromi/VromiSound.h"
#include "vromi/VromiText.h"
#include "weapons/WeaponData.h"

namespace game {

namespace {

engine::GameObject* RootObject() {
    return AppRoot::get_Exists() ? AppRoot::get_Instance()->get_gameObject() : nullptr;
}

// The build of the weapon's option, unless it was claimed already.
CarrouselUpgrades::BuildTimer* FindBuild(const WeaponData* data, const std::string& weaponId,
                                         const WeaponDefinition* option) {
    if (data == nullptr || option == nullptr) return nullptr;
    CarrouselUpgrades::BuildTimer* timer = data->FindTimer(weaponId, option->get_Id());
    return timer != nullptr && !timer->get_IsClaimed() ? timer : nullptr;
}

void Show(engine::GameObject* object, bool shown) {
    if (object != nullptr && object->get_activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

CarrouselUpgrades::CarrouselUpgrades(CarrouselUpgradeHost& host_) : host(host_), alive(std::make_shared<bool>(true)) {}

CarrouselUpgrades::~CarrouselUpgrades() {
    *alive = false;
}

PlayerProfile* CarrouselUpgrades::Profile() {
    return PlayerProfile::get_Instance();
}

WeaponRecord* CarrouselUpgrades::ShownRecord() const {
    const std::string weaponId = host.GetRequestWeaponId();
    if (weaponId.empty() || !GameDatabase::get_Exists()) return nullptr;
    return GameDatabase::get_Instance().GetWeapon(weaponId);
}

WeaponModuleSlot* CarrouselUpgrades::SelectedSlotRecord() const {
    const WeaponRecord* record = ShownRecord();
    const std::int32_t slot = GetSelectedSlotId();
    return record != nullptr && slot != 0 ? record->GetModuleSlot(slot) : nullptr;
}

std::int32_t CarrouselUpgrades::PendingGrants() const {
    const PlayerProfile* profile = Profile();
    return profile != nullptr ? profile->CountPendingGrants(host.GetRequestWeaponId()) : 0;
}

WeaponTimerDefinition* CarrouselUpgrades::GetTimerDefinition() const {
    if (!GameDatabase::get_Exists()) return nullptr;
    WeaponTimerDefinition* timer = GameDatabase::get_Instance().GetWeaponTimer(host.GetRequestWeaponId());
    // The shared default stands for a weapon without a definition of its own.
    return timer != WeaponTimerDefinition::get_Default() ? timer : nullptr;
}

bool CarrouselUpgrades::IsPremiumCurrency(const std::string& currencyId) {
    return currencyId == WeaponTimerPanel::PremiumCurrencyId;
}

// slots

void CarrouselUpgrades::RefreshSlotList() {
    slotList.clear();
    const WeaponRecord* record = ShownRecord();
    if (record == nullptr) return;
    for (const WeaponCategoryDefinition* category : GameDatabase::get_Instance().GetAllWeaponCategories()) {
        const std::int32_t slot = category->get_CategoryNumber();
        const WeaponModuleSlot* slotRecord = record->GetModuleSlot(slot);
        if (slotRecord != nullptr && slotRecord->get_OptionCount() >= 1) slotList.push_back(slot);
    }
}

void CarrouselUpgrades::SelectModuleSlot(std::int32_t slot) {
    selectedIndex = kNoIndex;
    if (!slotList.empty()) {
        if (slot == 0 && PendingGrants() == 0) slot = kRankSlot;
        const auto found = std::find(slotList.begin(), slotList.end(), slot);
        if (found != slotList.end()) selectedIndex = static_cast<std::int32_t>(found - slotList.begin());
    }
    ShowSelectedSlot();
}

std::int32_t CarrouselUpgrades::GetSelectedSlotId() const {
    if (selectedIndex == kNoIndex || slotList.empty()) return 0;
    if (selectedIndex >= 0 && selectedIndex < static_cast<std::int32_t>(slotList.size()))
        return slotList[static_cast<std::size_t>(selectedIndex)];
    return slotList.front();
}

std::int32_t CarrouselUpgrades::IndexOfSlot(std::int32_t slot) const {
    const auto found = std::find(slotList.begin(), slotList.end(), slot);
    return found != slotList.end() ? static_cast<std::int32_t>(found - slotList.begin()) : 0;
}

bool CarrouselUpgrades::ChooseSlot(const std::any& data) {
    const std::int32_t* slot = std::any_cast<std::int32_t>(&data);
    if (slot == nullptr) return false;
    const std::int32_t grants = PendingGrants();
    const bool taken = *slot == kRankSlot ? grants == 0 : grants > 0;
    if (taken) {
        const std::int32_t index = IndexOfSlot(*slot);
        pendingIndex = index == selectedIndex ? kNoIndex : index;
    }
    return false;
}

void CarrouselUpgrades::ShowSelectedSlot() {
    selectedOptionIndex = kNoIndex;
    if (const WeaponModuleSlot* slotRecord = SelectedSlotRecord()) {
        const std::int32_t last = slotRecord->get_LastOptionIndex();
        const PlayerProfile* profile = Profile();
        const std::int32_t level =
            profile != nullptr ? profile->GetModuleLevel(GetSelectedSlotId(), host.GetRequestWeaponId()) : -1;
        selectedOptionIndex = level < last ? level + 1 : last;
    }
    ApplySelectedOption();
}

void CarrouselUpgrades::ApplySelectedOption() {
    const WeaponModuleSlot* slotRecord = SelectedSlotRecord();
    selectedOption = slotRecord != nullptr ? slotRecord->GetOption(selectedOptionIndex) : nullptr;
    buildTimer = FindBuild(host.GetWeaponData(), host.GetRequestWeaponId(), selectedOption);
    host.RefreshPreview();
}

// the selected option

WeaponDefinition* CarrouselUpgrades::GetSelectedOption() const {
    const WeaponModuleSlot* slotRecord = SelectedSlotRecord();
    return slotRecord != nullptr ? slotRecord->GetOption(selectedOptionIndex) : nullptr;
}

bool CarrouselUpgrades::IsSelectedOptionOwned() const {
    const WeaponDefinition* option = GetSelectedOption();
    if (option == nullptr) return true;
    const PlayerProfile* profile = Profile();
    return profile != nullptr &&
           profile->HasModuleLevel(host.GetRequestWeaponId(), option->get_Category(), selectedOptionIndex);
}

bool CarrouselUpgrades::IsSelectedOptionNextLevel() const {
    const WeaponModuleSlot* slotRecord = SelectedSlotRecord();
    const PlayerProfile* profile = Profile();
    if (GetSelectedOption() == nullptr || slotRecord == nullptr || profile == nullptr) return false;
    return selectedOptionIndex == profile->GetModuleLevel(slotRecord->get_Id(), host.GetRequestWeaponId()) + 1;
}

bool CarrouselUpgrades::IsSelectedOptionTimed() const {
    const WeaponDefinition* option = GetSelectedOption();
    const WeaponTimerDefinition* timer = GetTimerDefinition();
    return option != nullptr && option->get_TimedBuild() && timer != nullptr &&
           timer->get_TimerValue() <= option->get_RangeMin();
}

// buying

void CarrouselUpgrades::BuyOption(const std::string& currencyId) {
    WeaponDefinition* option = GetSelectedOption();
    if (option == nullptr) return;
    const std::vector<ItemAmount> costs = option->GetCosts();
    const auto cost = std::find_if(costs.begin(), costs.end(),
                                   [&](const ItemAmount& each) { return each.get_Id() == currencyId; });
    if (cost == costs.end()) return;
    pendingPurchase = std::make_shared<PurchaseInfo>(std::any(), std::any(option), option->GetDisplayName(), *cost,
                                                     kOptionPurchaseKind, host.GetPurchaseContext());
    if (!GameDatabase::get_Exists() || GameDatabase::get_Instance().GetItem(currencyId) == nullptr) return;
    std::weak_ptr<bool> guard = alive;
    PurchaseManager::get_Instance().Start(
        pendingPurchase,
        [this, guard](const std::shared_ptr<PurchaseInfo>& info, bool cancelled) {
            return !guard.expired() && OnOptionPurchaseResult(info, cancelled);
        },
        false, false);
}

bool CarrouselUpgrades::OnOptionPurchaseResult(const std::shared_ptr<PurchaseInfo>& info, bool cancelled) {
    if (cancelled || info == nullptr) {
        host.RefreshPreview();
        pendingPurchase = nullptr;
        return true;
    }
    VromiSound::PlaySound(UpgradePurchaseSound, RootObject());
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
    if (definition == nullptr || data == nullptr || option == nullptr) {
        engine::Debug::LogError(NoTimerDefinitionMessage);
        ApplySelectedOption();
        return;
    }
    if (buildTimer == nullptr) buildTimer = FindBuild(data, host.GetRequestWeaponId(), option);
    if (buildTimer == nullptr)
        buildTimer = data->StartTimer(host.GetRequestWeaponId(), option,
                                      static_cast<float>(definition->GetSecondDuration()));
    if (buildTimer == nullptr) {
        ApplySelectedOption();
        return;
    }
    OfferSpeedUp();
}

void CarrouselUpgrades::StartPartBuild() {
    if (GetTimerDefinition() == nullptr) {
        engine::Debug::LogError(NoTimerDefinitionMessage);
        ApplySelectedOption();
        return;
    }
    if (buildTimer == nullptr) buildTimer = FindBuild(host.GetWeaponData(), host.GetRequestWeaponId(), GetSelectedOption());
    if (buildTimer == nullptr) {
        // Only a purchase starts a build.
        engine::Debug::LogError(NoPaidBuildMessage);
        ApplySelectedOption();
        return;
    }
    OfferSpeedUp();
}

void CarrouselUpgrades::OfferSpeedUp() {
    const WeaponDefinition* part = buildTimer->get_Item() != nullptr ? buildTimer->get_Item()->get_Object() : nullptr;
    pendingPurchase = std::make_shared<PurchaseInfo>(
        std::any(), std::any(const_cast<WeaponDefinition*>(part)), part != nullptr ? part->GetDisplayName() : "",
        ItemAmount(WeaponTimerPanel::PremiumCurrencyId, GetSpeedUpCost()), kSpeedUpPurchaseKind,
        host.GetPurchaseContext());
    if (VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance())
        cache->SetValue(SpeedUpKey, std::make_shared<const std::any>(buildTimer));
    VromiActionDispatch::SendAction(SpeedUpPanelAction, host.GetScreenObject(), {});
    ApplySelectedOption();
}

std::int32_t CarrouselUpgrades::GetSpeedUpCost() const {
    const WeaponTimerDefinition* definition = GetTimerDefinition();
    if (buildTimer == nullptr || definition == nullptr) return 0;
    return definition->GetItemCountForMinutes(buildTimer->get_RemainingMinutes());
}

void CarrouselUpgrades::AcceptSpeedUp() {
    if (pendingPurchase == nullptr || pendingPurchase->get_PurchaseKind() != kSpeedUpPurchaseKind) return;
    // The price follows the time left when the player accepts.
    pendingPurchase = std::make_shared<PurchaseInfo>(
        pendingPurchase->get_UserData(), pendingPurchase->get_Item(), pendingPurchase->get_StoreItemId(),
        ItemAmount(WeaponTimerPanel::PremiumCurrencyId, GetSpeedUpCost()), kSpeedUpPurchaseKind,
        pendingPurchase->get_SourceContext());
    std::weak_ptr<bool> guard = alive;
    PurchaseManager::get_Instance().Start(
        pendingPurchase,
        [this, guard](const std::shared_ptr<PurchaseInfo>& info, bool cancelled) {
            return !guard.expired() && OnSpeedUpResult(info, cancelled);
        },
        false, false);
}

void CarrouselUpgrades::DeclineSpeedUp() {
    pendingPurchase = nullptr;
}

bool CarrouselUpgrades::OnSpeedUpResult(const std::shared_ptr<PurchaseInfo>&, bool cancelled) {
    if (!cancelled) {
        if (buildTimer != nullptr && buildTimer->get_Item() != nullptr) FinishPartBuild();
    } else {
        ApplySelectedOption();
    }
    pendingPurchase = nullptr;
    return true;
}

void CarrouselUpgrades::FinishPartBuild() {
    if (buildTimer == nullptr || buildTimer->get_Item() == nullptr) return;
    if (!buildTimer->get_IsFinished()) (void)buildTimer->Finish();
    std::unique_ptr<WeaponDataRecord> claimed;
    (void)buildTimer->Claim(claimed);
    buildTimer = nullptr;
    InstallSelectedOption();
}

void CarrouselUpgrades::InstallSelectedOption() {
    PlayerProfile* profile = Profile();
    const std::int32_t slot = GetSelectedSlotId();
    const std::string weaponId = host.GetRequestWeaponId();
    if (profile != nullptr && slot != 0) {
        const std::int32_t level = profile->GetModuleLevel(slot, weaponId);
        if (selectedOptionIndex > level) {
            profile->SetModuleLevel(weaponId, slot, selectedOptionIndex);
            if (const WeaponDefinition* option = GetSelectedOption())
                if (StoreItemDefinition* item = option->GetStoreItem()) item->Grant(UpgradeGrantReason, option->get_Id());
        }
    }
    SelectInstalledOption();
}

void CarrouselUpgrades::SelectInstalledOption() {
    PlayerProfile* profile = Profile();
    const std::int32_t slot = GetSelectedSlotId();
    if (profile != nullptr && slot != 0)
        profile->SetInstalledModule(host.GetRequestWeaponId(), slot, selectedOptionIndex);
    pendingPurchase = nullptr;
}

bool CarrouselUpgrades::ClaimGrant() {
    PlayerProfile* profile = Profile();
    if (profile == nullptr || profile->RedeemPendingGrant(host.GetRequestWeaponId()) == nullptr) return false;
    InstallSelectedOption();
    VromiSound::PlaySound(ClaimSound, RootObject());
    SelectModuleSlot(kRankSlot);
    host.RefreshPreview();
    return true;
}

void CarrouselUpgrades::UpdateBuildTimerText() {
    float remainingMinutes = 0.0f;
    VromiText* target = nullptr;
    std::string label;
    if (!IsSelectedOptionOwned() && IsSelectedOptionNextLevel() && buildTimer != nullptr) {
        remainingMinutes = buildTimer->get_RemainingMinutes();
        label = UiHelpers::Localize(TimerLabelKey) + " ";
        target = timerText.get();
    }
    if (remainingMinutes <= 0.0f) {
        Show(timerObject.get(), false);
        if (target != nullptr) target->set_Text(UiHelpers::Localize(ReadyKey));
        return;
    }
    Show(timerObject.get(), true);
    if (target != nullptr) target->set_Text(UiHelpers::FormatTimeSpan(TimeSpan::FromMinutes(remainingMinutes), label));
}

void CarrouselUpgrades::Update() {
    if (buildTimer != nullptr) {
        if (buildTimer->get_IsFinished())
            FinishPartBuild();
        else if (IsSelectedOptionOwned())
            InstallSelectedOption();
    }
    UpdateBuildTimerText();
    if (pendingIndex != kNoIndex) {
        selectedIndex = pendingIndex;
        pendingIndex = kNoIndex;
        ShowSelectedSlot();
    }
}

}  // namespace game
