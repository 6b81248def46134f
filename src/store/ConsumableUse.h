#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "screens/PopupStack.h"

namespace engine {
class GameObject;
}

namespace game {

class ConsumableData;
class PlayerProfile;
class PlayerShooter;
class PurchaseInfo;

// (consumable or null, amount, failed, source object).
using ConsumableDataCallback =
    std::function<void(ConsumableData* data, std::int32_t amount, bool failed, engine::GameObject* source)>;

// Uses a consumable the player owns, or offers its refill pack: a buy prompt
// with the pack's name and price, then the purchase with game currency.
// Spending or adding the consumable is the caller's business. Main thread only.
class ConsumableUse : public Singleton<ConsumableUse> {
public:
    // prompt keys: kinds 1, 2, 8 and 16 have their own; the others share one
    static constexpr const char* PromptKeyKind1 = "consumable_buy_prompt_shot";
    static constexpr const char* PromptKeyKind2 = "consumable_buy_prompt_aim";
    static constexpr const char* PromptKeyKind8 = "consumable_buy_prompt_five_factor";
    static constexpr const char* PromptKeyKind16 = "consumable_buy_prompt_plain";
    static constexpr const char* PromptKeyCommon = "consumable_buy_prompt";
    static constexpr const char* NoCallbackMessage = "ConsumableUse: the buy has no callback";
    static constexpr const char* UnknownPackMessage = "ConsumableUse: no consumable for the bought pack ";
    // The context code of a consumable pack purchase.
    static constexpr std::int32_t kPurchaseContext = 5;

    // The per-call state of a buy, carried by the popup and the purchase.
    struct BuyState {
        engine::GameObject* source = nullptr;
        std::int32_t kind = 0;
        std::string consumableId;
        ConsumableDataCallback bought;
    };

    // True when the flow went on (the use was reported or the prompt shown).
    bool UseOrBuy(std::int32_t kind, PlayerShooter* shooter, PlayerProfile* profile, engine::GameObject* source,
                  const ConsumableDataCallback& used, const ConsumableDataCallback& bought);
    // Starts the pack purchase without the prompt; answers the failure flag.
    bool Buy(engine::GameObject* source, std::int32_t kind, const std::string& consumableId,
             const ConsumableDataCallback& bought);

    void OnBuyPromptClosed(engine::GameObject* popup, const std::any& userData, bool cancelled);
    bool OnPackPurchaseResult(const std::shared_ptr<PurchaseInfo>& info, bool cancelled);

    // The callbacks' wallet steps. A bought pack's amount goes to the player's
    // wallet; false for a failed or empty result or without a profile.
    static bool AddBoughtPack(const ConsumableData* data, std::int32_t amount, bool failed);
    // Spends a use from the wallet; false for a failed or empty result, without
    // a profile or with too few.
    static bool SpendUse(const ConsumableData* data, std::int32_t amount, bool failed);

    [[nodiscard]] static std::int32_t GetItemKindCode(std::int32_t kind);
    [[nodiscard]] static const char* GetPromptKey(std::int32_t kind);
    // True when the last flow ended without a consumable.
    [[nodiscard]] bool get_Failed() const { return failed; }

private:
    bool failed = false;
};

}  // namespace game
