/*
 * Builds the wallet debug pages and handles their presses. Open retires the former pages, and
 * BuildWalletPage then makes a list whose item entries each carry their own item page for
 * OpenLinkedPage. On an item page the add, remove and clear options carry the item id, with an
 * amount where one is needed; the handlers read it back and act on the current profile's wallet.
 * Labels are fixed when a page is built, so a changed balance shows only after the next build.
 */
#include "app/WalletDebugPage.h"

#include <any>
#include <cstdint>
#include <tuple>
#include <utility>

#include "debug/DebugPageSet.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ItemDefinition.h"
#include "profile/CurrencyWallet.h"
#include "profile/PlayerProfile.h"
#include "profile/TimedRefillMeter.h"

namespace game {

namespace {

const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kOpenColour{0.0f, 0.6f, 0.0f, 1.0f};

// What an add or remove option carries.
using IdAndAmount = std::pair<std::string, std::int64_t>;

// The one set shared by the builders and handlers, made on first use so that it does not depend on
// the order of static initialisation.
DebugPageSet& Pages() {
    static DebugPageSet pages;
    return pages;
}

// Resets a pressed option so it works as a button.
void Release(DebugOptionBool& option) { option.SetValue(false, false); }

// Looked up again for each use, so no wallet pointer is kept across a change of profile. Null
// without a profile: the handlers then do nothing and the labels show zeros.
CurrencyWallet* Wallet() {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    return profile != nullptr ? &profile->get_Wallet() : nullptr;
}

TimedRefillMeter* RefillMeter() {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    return profile != nullptr ? &profile->get_RefillMeter() : nullptr;
}

// Calls the getter during static initialisation, so the option is made without waiting for someone
// to ask for it.
const bool openOptionMade = [] {
    (void)WalletDebugPage::get_OpenOption();
    return true;
}();

}  // namespace

DebugOptionBool& WalletDebugPage::get_OpenOption() {
    static DebugOptionBool option(kOpenName, false, &Open, true, std::any{}, std::nullopt, kOpenColour);
    return option;
}

void WalletDebugPage::Open(bool /*value*/, DebugOptionBool& option) {
    Release(option);
    // Retiring comes before building, so it covers only the earlier pages. The pressed option may
    // sit on one of them, which is why it is released first and not touched afterwards.
    Pages().Retire();
    DebugPageSet::Show(BuildWalletPage());
}

void WalletDebugPage::BackToRoot(bool value, DebugOptionBool& option) { DebugPageSet::OnBack(value, option); }

void WalletDebugPage::OpenLinkedPage(bool value, DebugOptionBool& option) {
    DebugPageSet::OnOpenHeldPage(value, option);
}

void WalletDebugPage::ClearWallet(bool /*value*/, DebugOptionBool& option) {
    Release(option);
    CurrencyWallet* wallet = Wallet();
    if (wallet == nullptr) return;
    wallet->ClearBalances();
    PlayerProfile::MarkCurrentDirty();
    // The labels on the open page still hold the old balances, so the list is built again.
    Pages().Retire();
    DebugPageSet::Show(BuildWalletPage());
}

void WalletDebugPage::AddAmount(bool /*value*/, DebugOptionBool& option) {
    Release(option);
    // The pointer form of any_cast gives null instead of throwing when the option carries another
    // type, so such a press does nothing.
    const auto* held = std::any_cast<IdAndAmount>(&option.get_UserData());
    if (CurrencyWallet* wallet = Wallet(); wallet != nullptr && held != nullptr)
        wallet->AddWithReason(held->first, held->second, kAddReason, nullptr);
}

void WalletDebugPage::RemoveAmount(bool /*value*/, DebugOptionBool& option) {
    Release(option);
    const auto* held = std::any_cast<IdAndAmount>(&option.get_UserData());
    if (CurrencyWallet* wallet = Wallet(); wallet != nullptr && held != nullptr)
        (void)wallet->Spend(held->first, held->second);  // a refused spend changes nothing
}

void WalletDebugPage::ClearCurrency(bool /*value*/, DebugOptionBool& option) {
    Release(option);
    // Matches only a stored std::string, which is what BuildCurrencyPage puts in; an id stored as
    // a string view or character pointer would make the press do nothing.
    const auto* id = std::any_cast<std::string>(&option.get_UserData());
    if (CurrencyWallet* wallet = Wallet(); wallet != nullptr && id != nullptr) {
        wallet->ResetBalance(*id);
        PlayerProfile::MarkCurrentDirty();
    }
}

void WalletDebugPage::FillRefillMeter(bool /*value*/, DebugOptionBool& /*option*/) {
    // Adds the whole maximum, not the missing part: a meter at 2 of 5 is still given 5.
    if (TimedRefillMeter* meter = RefillMeter()) meter->Add(meter->get_Maximum(), true);
}

void WalletDebugPage::AddOneRefill(bool /*value*/, DebugOptionBool& /*option*/) {
    if (TimedRefillMeter* meter = RefillMeter()) meter->Add(1, true);
}

void WalletDebugPage::UseOneRefill(bool /*value*/, DebugOptionBool& /*option*/) {
    if (TimedRefillMeter* meter = RefillMeter()) (void)meter->TrySpend(1);
}

std::string WalletDebugPage::CurrencyLabel(const ItemDefinition& item) {
    const std::string& id = item.GetId();
    const CurrencyWallet* wallet = Wallet();
    // Takes a wallet lookup as a member pointer, so the fallback to 0 without a wallet is written
    // once for all three numbers.
    const auto value = [&](std::int64_t (CurrencyWallet::*lookup)(std::string_view) const) {
        return std::to_string(wallet != nullptr ? (wallet->*lookup)(id) : 0);
    };
    return (id.empty() ? std::string(kPlaceholder) : id) + ": " + value(&CurrencyWallet::GetBalance) + " (spent " +
           value(&CurrencyWallet::GetTotalSpent) + ", earned " + value(&CurrencyWallet::GetTotalEarned) + ")";
}

DebugOptionGroup* WalletDebugPage::BuildWalletPage() {
    DebugPageSet& pages = Pages();
    DebugOptionGroup& page = pages.NewPage();
    pages.Add<DebugOptionBool>(page, kBackName, false, &BackToRoot, std::any{}, kWhite);
    // Without a database the page still gets its back, clear and refill options, just no items.
    if (const GameDatabase* database = GameDatabase::FindInstance())
        for (ItemDefinition* item : database->GetAllItems()) {
            if (item == nullptr) continue;
            // Every item page is built now, before its entry, because the entry stores the page's
            // pointer. Both come from the same set, so they are retired together.
            DebugOptionGroup* itemPage = BuildCurrencyPage(*item);
            pages.Add<DebugOptionBool>(page, CurrencyLabel(*item), false, &OpenLinkedPage, std::any(itemPage), kWhite);
        }
    pages.Add<DebugOptionBool>(page, kClearWalletName, false, &ClearWallet, std::any{}, kWhite);
    pages.Add<DebugOptionBool>(page, kFillRefillName, false, &FillRefillMeter, std::any{}, kGreen);
    pages.Add<DebugOptionBool>(page, kAddRefillName, false, &AddOneRefill, std::any{}, kGreen);
    pages.Add<DebugOptionBool>(page, kUseRefillName, false, &UseOneRefill, std::any{}, kGreen);
    return &page;
}

DebugOptionGroup* WalletDebugPage::BuildCurrencyPage(const ItemDefinition& item) {
    DebugPageSet& pages = Pages();
    DebugOptionGroup& page = pages.NewPage();
    // Back goes through Open, not BackToRoot, so the wallet list is built anew and shows what was
    // added or removed here.
    pages.Add<DebugOptionBool>(page, kBackName, false, &Open, std::any{}, kWhite);
    const std::string& id = item.GetId();
    // Gives twelve options: add 1, 10, 100, 1000, 10000 and 100000, then remove the same amounts.
    // The next step, 1000000, exceeds kLargestAmount and ends the inner loop.
    for (const auto& [prefix, handler, colour] :
         {std::tuple{kAddPrefix, &AddAmount, kGreen}, std::tuple{kRemovePrefix, &RemoveAmount, kRed}})
        for (std::int64_t amount = 1; amount <= kLargestAmount; amount *= 10)
            pages.Add<DebugOptionBool>(page, std::string(prefix) + std::to_string(amount) + kAmountSeparator + id, false,
                                       handler, std::any(IdAndAmount{id, amount}), colour);
    pages.Add<DebugOptionBool>(page, kClearCurrencyName + id, false, &ClearCurrency, std::any(id), kWhite);
    return &page;
}

}  // namespace game
