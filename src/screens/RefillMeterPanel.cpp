/*
 * Keeps the refill meter's panel in step with the player's profile and sells the refill pack.
 * Start checks the pack and fills in the price, after which Update redraws the button, texts and
 * offer from the meter. A buy action hands the pack to the purchase manager, whose callback leads
 * to OnRefillPurchaseResult to fill the meter, tell a mission screen and hide the overlays. The
 * meter is looked up through the profile on each use rather than kept in the panel.
 */
#include "screens/RefillMeterPanel.h"

#include <algorithm>

#include "core/FeatureAvailability.h"
#include "engine/Application.h"
#include "engine/Exceptions.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/ItemAmount.h"
#include "gamedata/RefillPackDefinition.h"
#include "profile/PlayerProfile.h"
#include "profile/PurchaseManager.h"
#include "profile/TimedRefillMeter.h"
#include "screens/MissionEndFlow.h"
#include "screens/menus/MissionFailScreen.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiSound.h"
#include "vromi/VromiText.h"

namespace game {

const bool RefillMeterPanel::registered = [] {
    engine::TypeRegistry::Register<RefillMeterPanel, engine::MonoBehaviour>("RefillMeterPanel")
        .Field("buyButton", &RefillMeterPanel::buyButton)
        .Field("buyLabel", &RefillMeterPanel::buyLabel)
        .Field("priceText", &RefillMeterPanel::priceText)
        .Field("currencyIcon", &RefillMeterPanel::currencyIcon)
        .Field("statusText", &RefillMeterPanel::statusText)
        .Field("freeRefillOffer", &RefillMeterPanel::freeRefillOffer);
    return true;
}();

namespace {

RefillPackDefinition* FindPack() {
    return GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetRefillPack(RefillPackDefinition::kMeterPackId)
                                      : nullptr;
}

void SetActive(engine::Component* component, bool value) {
    if (component != nullptr) component->get_gameObject()->SetActive(value);
}

// The checks run in order and the first failure refuses the offer. The two limits differ at the
// edge: with an amount limit of 3 a meter showing 3 gets no offer, while spending exactly at the
// spend limit still passes.
bool FreeRefillAllowed(std::int32_t shown, std::int32_t maximum) {
    if (shown >= maximum) return false;
    if (engine::Application::get_internetReachability() == engine::NetworkReachability::NotReachable) return false;
    if (!FeatureAvailability::IsAvailableById(RefillMeterPanel::kFreeRefillFeatureKind)) return false;
    const GlobalSettings* settings = GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (settings == nullptr || profile == nullptr) return false;
    if (shown >= settings->get_FreeRefillAmountLimit()) return false;
    if (profile->get_RealMoneySpentWhole() > settings->get_FreeRefillSpendLimit()) return false;
    // An empty flag id asks for no flag; otherwise the profile must have it set.
    return settings->get_FreeRefillFlagId().empty() || profile->GetIdFlag(settings->get_FreeRefillFlagId());
}

}  // namespace

TimedRefillMeter* RefillMeterPanel::FindMeter() {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    return profile != nullptr ? &profile->get_RefillMeter() : nullptr;
}

bool RefillMeterPanel::IsButtonPressed(const VromiButton* button) {
    return button != nullptr && button->get_VisualState() == VromiButton::Pressed;
}

bool RefillMeterPanel::IsButtonDisabled(const VromiButton* button) {
    return button != nullptr && button->get_VisualState() == VromiButton::Disabled;
}

void RefillMeterPanel::Start() {
    RefillPackDefinition* pack = FindPack();
    // A pack whose cost has no item definition counts as missing, since BuyRefill could not sell
    // it.
    if (pack == nullptr || pack->GetItemAmount().get_Definition() == nullptr) {
        (void)VromiActionDispatch::SendAction(ExitScreenAction, get_gameObject(), {});
        // Thrown last, as the exit action above must be sent before control leaves the method.
        throw engine::InvalidOperationException(std::string(MissingPackTextStart) +
                                                RefillPackDefinition::kMeterPackId + MissingPackTextEnd);
    }
    if (priceText != nullptr) priceText->set_Text(std::to_string(pack->GetItemAmount().get_Count()));
    RefreshRefillTime();
    RefreshFreeRefillOffer();
}

bool RefillMeterPanel::HandleAction(const std::string& action, engine::GameObject* /*sender*/,
                                    const std::any& /*data*/) {
    if (action == BuyRefillPackAction) {
        BuyRefill();
        return true;
    }
    // Taken as handled with no effect.
    if (action == IdleAction) return true;
    if (action == CloseAction || action == CancelAction) {
        (void)VromiActionDispatch::SendAction(HideOverlaysAction, get_gameObject(), {});
        return true;
    }
    return false;
}

void RefillMeterPanel::BuyRefill() {
    RefillPackDefinition* pack = FindPack();
    if (pack == nullptr) return;
    const ItemAmount& cost = pack->GetItemAmount();
    // Start throws for an unusable pack, but here the press is simply dropped.
    if (cost.get_Id().empty() || cost.get_Definition() == nullptr) return;
    // The pack is boxed as a RefillPackDefinition*, the exact type OnRefillPurchaseResult casts
    // to; a const pointer would not match.
    auto info = std::make_shared<PurchaseInfo>(std::any(), std::any(pack), pack->get_Id(), cost, kPurchaseKind,
                                               kSourceContext);
    // The answer can come after the panel is gone, so the callback tests this reference before
    // using it.
    engine::Ref<RefillMeterPanel> self(this);
    (void)PurchaseManager::get_Instance().Start(
        std::move(info),
        [self](const std::shared_ptr<PurchaseInfo>& paid, bool cancelled) {
            return self != nullptr && self->OnRefillPurchaseResult(paid, cancelled);
        },
        true, false);
}

bool RefillMeterPanel::OnRefillPurchaseResult(const std::shared_ptr<PurchaseInfo>& info, bool cancelled) {
    // A cancelled purchase, missing info or a missing meter gives false and sends no request to
    // hide the overlays.
    if (cancelled || info == nullptr) return false;
    TimedRefillMeter* meter = FindMeter();
    if (meter == nullptr) return false;
    const auto* boxed = std::any_cast<RefillPackDefinition*>(&info->get_Item());
    if (boxed != nullptr && *boxed != nullptr) {
        RefillPackDefinition* pack = *boxed;
        // Read before Add, because the overflow below needs the amount the meter had without the
        // pack.
        const std::int32_t before = meter->get_DisplayedAmount();
        meter->Add(pack->get_Amount(), true);
        // An existing mission end flow goes first; the fail screen hears of the refill just when
        // there is no such flow.
        if (MissionEndFlow::get_Exists()) MissionEndFlow::get_Instance()->RetryStartAfterRefill();
        else if (MissionFailScreen::get_Exists()) MissionFailScreen::get_Instance()->OnRefillBought();
        if (meter->get_DisplayedAmount() == meter->get_Maximum()) {
            // With a maximum of 10, 8 in the meter and a pack of 5, the overflow is 5 + 8 - 10 =
            // 3, which becomes the credit. An exact fill gives 0, and the clamp keeps a sum below
            // the maximum from recording a negative credit.
            const std::int32_t overflow = pack->get_Amount() + before - meter->get_Maximum();
            if (const auto* reason = std::any_cast<std::string>(&overflowReason))
                meter->SetCredit(std::max(overflow, 0), *reason);
        }
    }
    VromiSound::PlaySound(RefillBoughtSound, get_gameObject());
    (void)VromiActionDispatch::SendAction(HideOverlaysAction, get_gameObject(), {});
    return true;
}

void RefillMeterPanel::RefreshState() {
    const TimedRefillMeter* meter = FindMeter();
    if (meter == nullptr) return;
    // At full there is nothing to sell, so the button is disabled and the price hidden with its
    // icon.
    if (meter->get_DisplayedAmount() == meter->get_Maximum()) {
        if (buyButton != nullptr) buyButton->set_Disabled(true);
        if (buyLabel != nullptr) buyLabel->set_Text(UiHelpers::Localize(MeterFullButtonText));
        SetActive(priceText.get(), false);
        SetActive(currencyIcon.get(), false);
        if (statusText != nullptr) statusText->set_Text(UiHelpers::Localize(MeterStatusText));
    } else {
        // A meter that spent from full can be topped up again.
        if (buyButton != nullptr && buyButton->get_Disabled()) buyButton->set_Disabled(false);
        SetActive(priceText.get(), true);
        SetActive(currencyIcon.get(), true);
        RefreshRefillTime();
    }
    RefreshFreeRefillOffer();
}

void RefillMeterPanel::RefreshRefillTime() {
    const TimedRefillMeter* meter = FindMeter();
    if (meter == nullptr || statusText == nullptr) return;
    std::string text = UiHelpers::Localize(RefillTimePrefix) + UiHelpers::Localize(MeterStatusText) +
                       UiHelpers::Localize(RefillTimeJoin);
    const std::int32_t seconds = meter->GetSecondsUntilNextRefill();
    // Sixty seconds is still shown as seconds; from 61 on the meter's own minute count is used.
    if (seconds <= 60) text += std::to_string(seconds) + UiHelpers::Localize(SecondsSuffix);
    else text += std::to_string(meter->GetMinutesUntilNextRefill()) + UiHelpers::Localize(MinutesSuffix);
    statusText->set_Text(text);
}

void RefillMeterPanel::RefreshFreeRefillOffer() {
    const TimedRefillMeter* meter = FindMeter();
    if (meter == nullptr || freeRefillOffer == nullptr) return;
    const bool show = FreeRefillAllowed(meter->get_DisplayedAmount(), meter->get_Maximum());
    // Update reaches this through RefreshState, so the object is touched just when its state has
    // to change.
    if (freeRefillOffer->get_activeSelf() != show) freeRefillOffer->SetActive(show);
}

}  // namespace game
