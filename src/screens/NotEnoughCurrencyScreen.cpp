/*
 * Builds the offer list for a purchase the wallet cannot pay for and carries out the choice made
 * from it. The request, set from outside or taken in Awake, is the shared state: GetItems derives
 * the missing amount from its cost, and BuyPack hands it on to the store. GetItems filters the
 * store's products by currency, lets TrimPacks cut the covering packs to two, clones them and puts
 * matching features in front. HandleAction either ends the shortfall or passes the pack in the
 * action data to BuyPack.
 */
#include "screens/NotEnoughCurrencyScreen.h"

#include <algorithm>

#include "analytics/AnalyticsReporter.h"
#include "app/AppRoot.h"
#include "app/TimeScaleController.h"
#include "core/AnyPointer.h"
#include "core/FeatureAvailability.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/TypeRegistry.h"
#include "gamedata/FeatureDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/ItemDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/ObjectPair.h"
#include "gamedata/ProductDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "missions/MissionSession.h"
#include "profile/NotEnoughCurrencyRequest.h"
#include "profile/PurchaseManager.h"
#include "profile/PlayerProfile.h"
#include "screens/GameFlowScreen.h"
#include "services/StoreController.h"
#include "store/StoreActionHandler.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiPersistentDataCache.h"
#include "vromi/VromiText.h"

namespace game {

// The lambda runs once during static initialisation, so the type is registered as a side effect of
// setting this flag.
const bool NotEnoughCurrencyScreen::registered = [] {
    engine::TypeRegistry::Register<NotEnoughCurrencyScreen, engine::MonoBehaviour>("NotEnoughCurrencyScreen")
        .Field("currencyText", &NotEnoughCurrencyScreen::currencyText);
    return true;
}();

namespace {

NotEnoughCurrencyRequest* RequestOf(const std::any& value) { return AnyPointer<NotEnoughCurrencyRequest>(value); }

void EndShortfall() { PurchaseManager::get_Instance().RestoreAfterShortfall(); }

// The current mission when the game flow shows one at a location of the kind.
MissionDefinition* FeatureMission(std::int32_t locationKind) {
    if (!GameFlowScreen::get_Exists()) return nullptr;
    MissionSession* session = AppRoot::FindMissionSession();
    MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    return mission != nullptr && mission->GetLocationKind() == locationKind ? mission : nullptr;
}

}  // namespace

void NotEnoughCurrencyScreen::Awake() {
    MonoSingleton<NotEnoughCurrencyScreen>::Awake();
    // A request set before Awake wins over the manager's. The copy taken here shares ownership, so
    // the request survives the manager dropping its own pointer.
    if (!request.has_value()) {
        if (const std::shared_ptr<NotEnoughCurrencyRequest>& pending = PurchaseManager::get_Instance().get_ShortfallRequest())
            request = pending;
    }
}

void NotEnoughCurrencyScreen::Start() {
    if (TimeScaleController::get_Exists()) TimeScaleController::get_Instance()->Pause();
}

float NotEnoughCurrencyScreen::get_SuggestedPrice() {
    // -1 marks a price not read yet. Without settings the price becomes 0, which is cached like a
    // real one.
    if (suggestedPrice == -1.0f) {
        const GlobalSettings* settings =
            GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
        suggestedPrice = settings != nullptr ? settings->get_SuggestedPackPrice() : 0.0f;
    }
    return suggestedPrice;
}

// Expects packs sorted by rising price and leaves at most two. With prices 2, 5, 10, 20 and a
// suggested price of 10, the loop drops 20, finds 10 at the back, then erases 5, leaving 2 and 10.
// If no pack from the third on matches, popping stops at the first two.
void NotEnoughCurrencyScreen::TrimPacks(std::vector<StoreItemDefinition*>& packs) {
    if (packs.size() < 3) return;
    const float suggested = get_SuggestedPrice();
    // A pack whose product cannot be found is priced below the suggested
    // price and is never the suggested pack.
    const auto priceOf = [](const StoreItemDefinition* pack) -> std::optional<float> {
        const ProductDefinition* product = pack != nullptr ? pack->FindProduct() : nullptr;
        if (product == nullptr) return std::nullopt;
        return product->get_Price();
    };
    const std::optional<float> firstPrice = priceOf(packs.front());
    // When the cheapest covering pack already costs the suggested price or more, a later match
    // would not be a step up, so the first two stay.
    if (firstPrice && *firstPrice >= suggested) {
        packs.resize(2);
        return;
    }
    bool found = false;
    while (packs.size() >= 3) {
        if (!found) {
            const std::optional<float> lastPrice = priceOf(packs.back());
            // The match is exact: a suggested price of 9.99 does not pick a pack priced at 10.
            if (lastPrice && *lastPrice == suggested) found = true;
            else packs.pop_back();
        } else {
            packs.erase(packs.end() - 2);
        }
    }
}

void NotEnoughCurrencyScreen::GetItems(const std::optional<std::string>& /*key*/, int /*first*/, int /*count*/,
                                       std::vector<std::any>& items) {
    const NotEnoughCurrencyRequest* shortfall = RequestOf(request);
    if (shortfall == nullptr || shortfall->get_Info() == nullptr)
        throw engine::InvalidOperationException(MissingShortfallRequestMessage);
    const ItemAmount& cost = shortfall->get_Info()->get_Cost();
    PlayerProfile* profile = PlayerProfile::get_Instance();
    const std::int64_t balance = profile != nullptr ? profile->get_Wallet().GetBalance(cost.get_Id()) : 0;
    // A cost of 500 with 120 in the wallet leaves 380 to cover, so a pack of 400 becomes a
    // candidate below and one of 300 does not. Without a profile the whole cost is missing.
    const std::int64_t shortfallAmount = static_cast<std::int64_t>(cost.get_Count()) - balance;

    const ItemDefinition* currency = cost.get_Definition();
    if (currencyText != nullptr && currency != nullptr)
        currencyText->set_Text(UiHelpers::Localize(currency->get_NameKey()));

    std::vector<ProductDefinition*> products;
    if (StoreController* store = StoreController::FindInstance()) products = store->get_Products();
    // Cheaper packs first: the first covering pack is the one trimming keeps.
    std::stable_sort(products.begin(), products.end(), [](const ProductDefinition* a, const ProductDefinition* b) {
        // Null products sort last and two nulls compare as equal, as std::stable_sort needs from
        // its comparator.
        if (a == nullptr || b == nullptr) return a != nullptr;
        return ProductDefinition::ComparePrice(*a, *b) < 0;
    });
    std::vector<StoreItemDefinition*> candidates;
    StoreItemDefinition* largest = nullptr;
    for (ProductDefinition* product : products) {
        StoreItemDefinition* pack = product != nullptr ? product->get_StoreItem() : nullptr;
        if (pack == nullptr || pack->get_Kind() != StoreItemDefinition::kKindWalletItem) continue;
        // By id: item equality orders by sort order, so two currencies can compare equal.
        const ItemDefinition* sold = pack->GetItem();
        if (sold == nullptr || sold->GetId() != cost.get_Id() || !pack->get_IsTopUp() || pack->IsOwned()) continue;
        if (pack->get_Count() >= shortfallAmount) candidates.push_back(pack);
        // Tracked over every matching pack but used only when none covers the shortfall. The
        // strict comparison keeps the earlier, cheaper one of two equally large packs.
        if (largest == nullptr || pack->get_Count() > largest->get_Count()) largest = pack;
    }
    TrimPacks(candidates);
    if (candidates.empty() && largest != nullptr) candidates.push_back(largest);

    // The list handed out by an earlier call points at these clones, so it must no longer be used
    // once this runs.
    clones.clear();
    std::vector<std::any> list;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // Badge and caption are changed on a copy, so the store's own definitions keep theirs.
        std::shared_ptr<StoreItemDefinition> clone = candidates[i]->Clone();
        if (i == 0) {
            clone->SetBadge(UiHelpers::Localize(FirstPackBadgeText));
        } else {
            const std::string badge = clone->GetBadge();
            if (badge.empty()) {
                clone->SetBadge("");
            } else {
                clone->SetCaption(UiHelpers::Localize(BadgedPackCaptionText));
                clone->SetBadge(badge);
            }
        }
        // The raw pointer has to be taken before the move below empties clone.
        list.emplace_back(clone.get());
        clones.push_back(std::move(clone));
    }

    if (GameDatabase::get_Exists()) {
        for (FeatureDefinition* feature : GameDatabase::get_Instance().GetAllFeatures()) {
            if (feature == nullptr || feature->get_CurrencyId().empty() || feature->get_CurrencyId() != cost.get_Id())
                continue;
            if (FeatureAvailability::IsKindSwitchedOff(feature->get_Kind())) continue;
            // Inserting at the front keeps features ahead of the packs and reverses their order:
            // features A and B end up as B, A, then the packs. The mission in the pair may be
            // null.
            list.insert(list.begin(), std::any(ObjectPair(feature, FeatureMission(kFeatureMissionLocationKind))));
        }
    }
    items = std::move(list);
}

bool NotEnoughCurrencyScreen::HandleAction(const std::string& action, engine::GameObject* /*sender*/,
                                           const std::any& data) {
    if (action == CloseAction) {
        (void)VromiActionDispatch::SendAction(CloseCurrentPanelAction, get_gameObject(), {});
        // Without a request there is nothing to cancel, and the action still counts as handled.
        // With one, Tell runs only after the purchase manager has been restored.
        if (NotEnoughCurrencyRequest* shortfall = RequestOf(request)) {
            EndShortfall();
            (void)shortfall->Tell(true);
        }
        return true;
    }
    if (action == BuyItemAction) {
        BuyPack(data);
        return true;
    }
    if (action == OpenFeatureAction) {
        // Unlike closing, this restores the purchase manager even without a request and does not
        // call Tell. The false result reports the action as unhandled, since the screen does not
        // open the feature itself.
        EndShortfall();
        (void)VromiActionDispatch::SendAction(CloseCurrentPanelAction, get_gameObject(), {});
        return false;
    }
    return false;
}

void NotEnoughCurrencyScreen::BuyPack(const std::any& data) {
    StoreItemDefinition* pack = AnyPointer<StoreItemDefinition>(data);
    const ProductDefinition* product = pack != nullptr ? pack->FindProduct() : nullptr;
    if (product == nullptr) return;
    // Stored before the remaining checks, so the last store item is recorded even when one of them
    // stops the purchase.
    if (VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance())
        cache->SetValue(StoreActionHandler::LastStoreItemKey, VromiPersistentDataCache::Box(pack));
    // The product's own store item, not the clone shown in the list, supplies the item id logged
    // below.
    StoreItemDefinition* sold = product->get_StoreItem();
    if (pack->get_Kind() != StoreItemDefinition::kKindWalletItem || sold == nullptr || sold->GetItem() == nullptr)
        return;
    StoreController* store = StoreController::FindInstance();
    if (store == nullptr) {
        engine::Debug::LogError("NotEnoughCurrencyScreen: no store controller runs; product '" +
                                product->get_ProductId() + "' was not bought.");
        return;
    }
    AnalyticsReporter::set_PurchaseContext(kPackPurchaseContext);
    // The store flow finishes the waiting purchase when the platform purchase carries its request.
    const NotEnoughCurrencyRequest* shortfall = RequestOf(request);
    store->BuyProduct(product->get_ProductId(), false, shortfall != nullptr ? request : std::any());
    const PurchaseInfo* info = shortfall != nullptr ? shortfall->get_Info().get() : nullptr;
    // Logged as soon as BuyProduct returns, without checking an outcome. With a request the
    // context is the waiting purchase's own kind.
    AnalyticsReporter::LogProductAction(info != nullptr ? info->get_PurchaseKind() : kUnrequestedPackContext,
                                        product->get_ProductId(), sold->GetItem()->get_Id());
}

}  // namespace game
