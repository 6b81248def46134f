/*
 * Joins a product's authored data with what arrives at run time: the linked store item, and the
 * price and currency the platform reports. ResolveStoreItem or Clone sets the link that GetTitle,
 * GrantStoreItem and ApplyPlatformProduct use, and each of these copes with its absence. The price
 * getters prefer the reported price, while ComparePrice keeps to the authored one.
 */
#include "gamedata/ProductDefinition.h"

#include <any>

#include "app/DataMemberCategoryAttribute.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "profile/store/IStore.h"
#include "services/StoreController.h"
#include "services/TextLocale.h"
#include "store/UiHelpers.h"

namespace game {

// As a static member's initialiser, the lambda has class access and can take pointers to private
// fields. The run-time members are left out of the registration.
const bool ProductDefinition::registered = [] {
    engine::TypeRegistry::Register<ProductDefinition, engine::ScriptableObject>("ProductDefinition")
        .Field("productId", &ProductDefinition::productId)
        .With<DataMemberCategory1Attribute>()
        .Field("secondText", &ProductDefinition::secondText)
        .With<DataMemberCategory1Attribute>()
        .Field("storeItemId", &ProductDefinition::storeItemId)
        .With<DataMemberCategory1Attribute>()
        .Field("price", &ProductDefinition::price)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

void ProductDefinition::SetStorePrice(double value, std::string currency) {
    storePrice = value;
    currencyCode = std::move(currency);
}

void ProductDefinition::ApplyPlatformProduct(const StoreProduct& product) {
    SetStorePrice(product.Price, product.CurrencyCode);
    // The price above is kept even without a linked item, but the item gets its texts only if the
    // link was set before this call.
    if (StoreItemDefinition* item = storeItem.get()) item->SetProductInfo(product);
}

float ProductDefinition::GetPrice() const { return storePrice ? static_cast<float>(*storePrice) : price; }

// An authored price is widened, not rounded: 0.99f comes back as about 0.99000001.
double ProductDefinition::GetPriceDecimal() const { return storePrice ? *storePrice : static_cast<double>(price); }

std::string ProductDefinition::GetPriceText(const VromiFont* font) const {
    // Prices show once the store has answered the product request.
    const StoreController* store = StoreController::get_Exists() ? StoreController::get_Instance() : nullptr;
    if (store == nullptr || !store->get_IsStoreReady()) return UiHelpers::Localize(kStoreUnavailableKey);
    // Until a price is reported for this product, currencyCode is empty, so a ready store shows
    // the authored price with no code before it.
    return UiHelpers::FilterToCharacterMap((currencyCode + TextLocale::FormatFloat(GetPrice())).c_str(), font);
}

std::string ProductDefinition::GetTitle() const {
    if (StoreItemDefinition* item = storeItem.get()) {
        std::string title = item->get_Title();
        if (!title.empty()) return title;
    }
    return kFallbackTitle;
}

std::int32_t ProductDefinition::ComparePrice(const ProductDefinition& a, const ProductDefinition& b) {
    // Reported prices play no part, so the order stays the same before and after the store
    // answers: 0.99 against 4.99 gives -1.
    if (a.price < b.price) return -1;
    if (b.price < a.price) return 1;
    return 0;
}

bool ProductDefinition::ResolveStoreItem() {
    // Without a database the present link stays, so the result can still be false; with one, the
    // lookup's result replaces the link.
    if (GameDatabase::get_Exists()) storeItem = GameDatabase::get_Instance().GetStoreItem(storeItemId);
    return storeItem.get() == nullptr;
}

void ProductDefinition::GrantStoreItem() const {
    StoreItemDefinition* item = storeItem.get();
    if (item == nullptr) return;
    std::string detail = productId;
    const std::string prefix = kProductIdPrefix;
    // Each occurrence is removed, not just a leading one. The search resumes at the cut, where the
    // rest of the text has moved.
    for (std::size_t at = detail.find(prefix); at != std::string::npos; at = detail.find(prefix, at))
        detail.erase(at, prefix.size());
    // The detail travels as a std::string inside the std::any, so a receiver has to cast to
    // exactly that type.
    item->Grant(kGrantReason, std::any(detail));
}

std::shared_ptr<ProductDefinition> ProductDefinition::Clone() const {
    auto copy = engine::ScriptableObject::CreateInstance<ProductDefinition>();
    copy->productId = productId;
    copy->secondText = secondText;
    copy->storeItemId = storeItemId;
    copy->price = price;
    copy->storePrice = storePrice;
    copy->currencyCode = currencyCode;
    if (const StoreItemDefinition* item = storeItem.get()) {
        // ownedItem keeps the copied item alive as long as the clone, and storeItem is then set to
        // that same object. Texts applied to the clone go to its own item.
        copy->ownedItem = item->Clone();
        copy->storeItem = copy->ownedItem.get();
    }
    return copy;
}

}  // namespace game
