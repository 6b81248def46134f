#pragma once

#include <string>

#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"

namespace game {

class ItemDefinition;

// The developers' wallet page: every item's balance with its spent and earned
// totals, a page per item that adds or removes 1 to 100000 of it or clears it,
// a button that clears every balance and three refill-meter actions. Built
// again on every opening. Main thread only.
class WalletDebugPage {
public:
    static constexpr const char* kOpenName = "Wallet";
    static constexpr const char* kBackName = "< Back";
    static constexpr const char* kClearWalletName = "Clear wallet";
    static constexpr const char* kFillRefillName = "Refill: fill";
    static constexpr const char* kAddRefillName = "Refill: +1";
    static constexpr const char* kUseRefillName = "Refill: -1";
    static constexpr const char* kAddPrefix = "Add ";
    static constexpr const char* kRemovePrefix = "Remove ";
    static constexpr const char* kAmountSeparator = " ";
    static constexpr const char* kClearCurrencyName = "Clear ";
    static constexpr const char* kPlaceholder = "(no id)";
    // The reason given for amounts added from the page.
    static constexpr int kAddReason = 3;
    static constexpr int kLargestAmount = 100000;

    // The root page's entry that opens the page.
    [[nodiscard]] static DebugOptionBool& get_OpenOption();

    static void Open(bool value, DebugOptionBool& option);
    static void BackToRoot(bool value, DebugOptionBool& option);
    static void OpenLinkedPage(bool value, DebugOptionBool& option);
    static void ClearWallet(bool value, DebugOptionBool& option);
    static void AddAmount(bool value, DebugOptionBool& option);
    static void RemoveAmount(bool value, DebugOptionBool& option);
    static void ClearCurrency(bool value, DebugOptionBool& option);
    // The three refill actions stay switched; each press, on or off, acts once.
    static void FillRefillMeter(bool value, DebugOptionBool& option);
    static void AddOneRefill(bool value, DebugOptionBool& option);
    static void UseOneRefill(bool value, DebugOptionBool& option);

    [[nodiscard]] static DebugOptionGroup* BuildWalletPage();
    [[nodiscard]] static DebugOptionGroup* BuildCurrencyPage(const ItemDefinition& item);
    // "<id or placeholder>: <balance> (spent <spent>, earned <earned>)"
    [[nodiscard]] static std::string CurrencyLabel(const ItemDefinition& item);

    WalletDebugPage() = delete;
};

}  // namespace game
