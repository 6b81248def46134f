/*
 * Takes a consumable request down one of two paths. If the wallet holds the item, the use is
 * reported at once through a callback; otherwise a prompt and a pack purchase lead to a second
 * callback. What that second callback needs travels in a shared BuyState boxed in std::any, first
 * as the popup's user data, then as the purchase's. Control runs from UseOrBuy through
 * OnBuyPromptClosed to OnPackPurchaseResult, and Buy enters at the middle step. This path only
 * reads the wallet; AddBoughtPack and SpendUse are the steps that change it.
 */
#include "store/ConsumableUse.h"

#include "core/CompositeFormat.h"
#include "core/DebugAssert.h"
#include "gamedata/ConsumableData.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ItemAmount.h"
#include "gamedata/RefillPackDefinition.h"
#include "profile/CurrencyWallet.h"
#include "profile/PlayerProfile.h"
#include "profile/PurchaseManager.h"
#include "store/UiHelpers.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"

namespace game {

namespace {

// The box must hold exactly a shared_ptr to BuyState; any other content gives null instead of a
// bad_any_cast. The returned pointer is borrowed, so it is valid only while something still shares
// the state.
const ConsumableUse::BuyState* AsBuyState(const std::any& data) {
    if (data.type() != typeid(std::shared_ptr<ConsumableUse::BuyState>)) return nullptr;
    return std::any_cast<const std::shared_ptr<ConsumableUse::BuyState>&>(data).get();
}

}  // namespace

bool ConsumableUse::AddBoughtPack(const ConsumableData* data, std::int32_t amount, bool failed) {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (failed || data == nullptr || profile == nullptr) return false;
    profile->get_Wallet().AddWithReason(data->get_WalletItemId(), amount, 0, nullptr);
    return true;
}

bool ConsumableUse::SpendUse(const ConsumableData* data, std::int32_t amount, bool failed) {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    // The checks short-circuit before Spend, so a failed or empty result never touches the wallet.
    return !failed && data != nullptr && profile != nullptr &&
           profile->get_Wallet().Spend(data->get_WalletItemId(), amount);
}

// Only the single values 1 to 64 are mapped: kind 4 gives 18, while a combined value such as 3
// falls to the default 5. The code goes into the PurchaseInfo of the pack.
std::int32_t ConsumableUse::GetItemKindCode(std::int32_t kind) {
    switch (kind) {
        case 1:
            return 15;
        case 2:
            return 17;
        case 4:
            return 18;
        case 8:
            return 16;
        case 16:
            return 35;
        case 32:
            return 33;
        case 64:
            return 34;
        default:
            return 5;
    }
}

const char* ConsumableUse::GetPromptKey(std::int32_t kind) {
    switch (kind) {
        case 1:
            return PromptKeyKind1;
        case 2:
            return PromptKeyKind2;
        case 8:
            return PromptKeyKind8;
        case 16:
            return PromptKeyKind16;
        default:
            return PromptKeyCommon;
    }
}

bool ConsumableUse::UseOrBuy(std::int32_t kind, PlayerShooter* shooter, PlayerProfile* profile,
                             engine::GameObject* source, const ConsumableDataCallback& used,
                             const ConsumableDataCallback& bought) {
    // Every early exit goes through here, so the caller hears of it through used, never through
    // bought.
    auto fail = [&] {
        failed = true;
        if (used) used(nullptr, 0, true, source);
        return false;
    };
    const GameDatabase* database = GameDatabase::FindInstance();
    if (profile == nullptr || source == nullptr || database == nullptr) return fail();
    ConsumableData* data = database->GetConsumable(kind);
    if (data == nullptr) return fail();
    // Without a shooter the ability check is skipped; with one, a missing aim controller counts as
    // a refusal.
    if (shooter != nullptr) {
        const AimController* aim = shooter->get_AimController();
        if (aim == nullptr || !aim->CanActivateAbility(kind)) return fail();
    }
    // The pack is looked up before the balance, so a consumable without a refill pack fails even
    // when the player owns some.
    RefillPackDefinition* pack = database->GetRefillPack(data->get_Id());
    if (pack == nullptr) return fail();
    // Any balance other than zero counts as owned. With 3 in the wallet, used is told 1 and the
    // balance stays 3 until the callback spends it.
    if (profile->get_Wallet().GetBalance(data->get_WalletItemId()) != 0) {
        failed = false;
        if (used) used(data, 1, false, source);
        return true;
    }
    // The id and the callback are copied because the popup may close after this call has returned
    // and its reference parameters are gone. The source is kept as a plain pointer and is not
    // owned.
    auto state = std::make_shared<BuyState>(BuyState{source, kind, data->get_Id(), bought});
    ItemAmount& price = pack->GetItemAmount();
    const FormatArg args[] = {FormatArg(pack->get_DisplayName()),
                              FormatArg(UiHelpers::FormatPrice(price.get_Count(), price.get_Definition()))};
    const std::string text = CompositeFormat::Format(UiHelpers::Localize(GetPromptKey(kind)), args);
    PopupStack::get_Instance().Push(
        text, PopupKind::ConfirmFirst,
        [](engine::GameObject* popup, const std::any& userData, PopupResult result) {
            ConsumableUse::get_Instance().OnBuyPromptClosed(popup, userData, result == PopupResult::Cancelled);
        },
        std::any(state));
    return true;
}

bool ConsumableUse::Buy(engine::GameObject* source, std::int32_t kind, const std::string& consumableId,
                        const ConsumableDataCallback& bought) {
    auto state = std::make_shared<BuyState>(BuyState{source, kind, consumableId, bought});
    // With no popup here, the source takes its place and is what bought receives if the purchase
    // cannot start. The returned flag reads opposite to UseOrBuy: true means failure.
    OnBuyPromptClosed(source, std::any(state), false);
    return failed;
}

void ConsumableUse::OnBuyPromptClosed(engine::GameObject* popup, const std::any& userData, bool cancelled) {
    failed = false;
    const BuyState* state = AsBuyState(userData);
    if (state == nullptr) {
        failed = true;
        return;
    }
    // Checked before any purchase starts, since without a callback nobody could credit a paid
    // pack.
    if (!state->bought) {
        DebugAssert::Assert(false, NoCallbackMessage);
        failed = true;
        return;
    }
    if (!cancelled && !state->consumableId.empty()) {
        const GameDatabase* database = GameDatabase::FindInstance();
        RefillPackDefinition* pack = database != nullptr ? database->GetRefillPack(state->consumableId) : nullptr;
        if (pack != nullptr && pack->GetItemAmount().get_Definition() != nullptr) {
            // Passing on the same box keeps the BuyState shared until the result arrives. The pack
            // is boxed as a plain RefillPackDefinition pointer, the exact type
            // OnPackPurchaseResult tests for.
            auto info = std::make_shared<PurchaseInfo>(userData, std::any(pack), pack->get_Id(), pack->GetItemAmount(),
                                                       GetItemKindCode(state->kind), kPurchaseContext);
            if (PurchaseManager::get_Instance().Start(
                    info,
                    [](const std::shared_ptr<PurchaseInfo>& paid, bool wasCancelled) {
                        return ConsumableUse::get_Instance().OnPackPurchaseResult(paid, wasCancelled);
                    },
                    false, false))
                return;
        }
    }
    // Reached by a cancelled prompt, an empty id, a missing pack or price definition, and a
    // purchase that Start refused. A started purchase has already returned and reports later steps
    // itself.
    failed = true;
    state->bought(nullptr, 0, true, popup);
}

bool ConsumableUse::OnPackPurchaseResult(const std::shared_ptr<PurchaseInfo>& info, bool cancelled) {
    failed = false;
    const BuyState* state = info != nullptr ? AsBuyState(info->get_UserData()) : nullptr;
    if (state == nullptr) {
        failed = true;
        return false;
    }
    if (!cancelled) {
        RefillPackDefinition* pack = info->get_Item().type() == typeid(RefillPackDefinition*)
                                         ? std::any_cast<RefillPackDefinition*>(info->get_Item())
                                         : nullptr;
        const GameDatabase* database = GameDatabase::FindInstance();
        ConsumableData* data =
            pack != nullptr && database != nullptr ? database->FindConsumable(pack->get_Id()) : nullptr;
        if (data != nullptr) {
            // The amount is the pack's own, so a pack of 5 reports 5 in one call.
            if (state->bought) state->bought(data, pack->get_Amount(), false, state->source);
            return true;
        }
        DebugAssert::Assert(false, std::string(UnknownPackMessage) + (pack != nullptr ? pack->get_Id() : ""));
    }
    // A cancelled purchase and, after the assert, a pack without a known consumable both end here.
    failed = true;
    if (state->bought) state->bought(nullptr, 0, true, state->source);
    return false;
}

}  // namespace game
