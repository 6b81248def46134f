/*
 * Turns a store record into what the shop shows, charges and hands out. The kind decides how the
 * content id is read: the record getters look it up in GameDatabase and cache the result, and
 * texts, grants and ownership tests build on them. Sales are collected as candidates, whose start
 * and end events refresh the active sale that prices use. Bundles are flattened by GetBundleItems,
 * through which Grant passes each member to GrantContent. Purchase counts are shared by all items
 * and keyed by id. Experiment overrides change the costs in place and hide sales until they are
 * cleared.
 */
#include "gamedata/StoreItemDefinition.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "analytics/AnalyticsReporter.h"
#include "app/AppRoot.h"
#include "app/DataMemberCategoryAttribute.h"
#include "content/ContentEntry.h"
#include "content/ContentLoader.h"
#include "content/ContentRequest.h"
#include "core/CompositeFormat.h"
#include "core/TransformUtils.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "gamedata/ExperimentOverride.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/GoalDefinition.h"
#include "gamedata/ProductDefinition.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/GameState.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "profile/store/IStore.h"
#include "services/StoreController.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "weapons/WeaponSlotHelper.h"

namespace game {

using Category1 = DataMemberCategory1Attribute;

// The enum is registered along with the record because StoreItemKindName looks its names up in the
// registry at run time. Those names also end up in localisation keys and analytics events, so
// changing a string here changes both.
const bool StoreItemDefinition::registered = [] {
    engine::TypeRegistry::RegisterEnum<StoreItemKind>(
        "StoreItemKind", {{"None", StoreItemKind::None},
                          {"Weapon", StoreItemKind::Weapon},
                          {"Bundle", StoreItemKind::Bundle},
                          {"WalletItem", StoreItemKind::WalletItem},
                          {"RefillMeter", StoreItemKind::RefillMeter},
                          {"Goal", StoreItemKind::Goal},
                          {"Inert", StoreItemKind::Inert},
                          {"ProfileNumbers", StoreItemKind::ProfileNumbers},
                          {"ProfileEntry", StoreItemKind::ProfileEntry}});
    using C = StoreItemDefinition;
    engine::TypeRegistry::Register<C, engine::ScriptableObject>("StoreItemDefinition")
        .Field("costs", &C::costs).With<Category1>()
        .Field("id", &C::id).With<Category1>()
        .Field("nameKey", &C::nameKey).With<Category1>()
        .Field("title", &C::title).With<Category1>()
        .Field("subtitle", &C::subtitle).With<Category1>()
        .Field("kind", &C::kind).With<Category1>()
        .Field("contentId", &C::contentId).With<Category1>()
        .Field("bundleItemIds", &C::bundleItemIds).With<Category1>()
        .Field("count", &C::count).With<Category1>()
        .Field("displayCount", &C::displayCount).With<Category1>()
        .Field("bonusCount", &C::bonusCount).With<Category1>()
        .Field("legacyCostId1", &C::legacyCostId1).With<Category1>()
        .Field("legacyCostCount1", &C::legacyCostCount1).With<Category1>()
        .Field("legacyCostId2", &C::legacyCostId2).With<Category1>()
        .Field("legacyCostCount2", &C::legacyCostCount2).With<Category1>()
        .Field("legacyCostId3", &C::legacyCostId3).With<Category1>()
        .Field("legacyCostCount3", &C::legacyCostCount3).With<Category1>()
        .Field("productId", &C::productId).With<Category1>()
        .Field("purchaseLimit", &C::purchaseLimit).With<Category1>()
        .Field("ownedWithWeapon", &C::ownedWithWeapon).With<Category1>()
        .Field("progressStep", &C::progressStep).With<Category1>()
        .Field("progressGroup", &C::progressGroup).With<Category1>()
        .Field("descriptionKey", &C::descriptionKey).With<Category1>()
        .Field("minSpent", &C::minSpent).With<Category1>()
        .Field("maxSpent", &C::maxSpent).With<Category1>()
        .Field("requiredProgress", &C::requiredProgress).With<Category1>()
        .Field("purchaseFlowSwitch", &C::purchaseFlowSwitch).With<Category1>()
        .Field("requiredItemId", &C::requiredItemId).With<Category1>()
        .Field("productText", &C::productText).With<Category1>()
        .Field("extraObject", &C::extraObject).With<Category1>()
        .Field("captionKey", &C::captionKey).With<Category1>()
        .Field("badgeKey", &C::badgeKey).With<Category1>()
        .Field("bonusDisplayCount", &C::bonusDisplayCount).With<Category1>()
        .Field("isTopUp", &C::isTopUp).With<Category1>();
    return true;
}();

// A kind without a registered name comes back as its number, so an unregistered 42 gives "42" and
// the result is not empty for want of a name.
std::string StoreItemKindName(std::int32_t kind) {
    const engine::EnumInfo* info = engine::TypeRegistry::FindEnum(typeid(StoreItemKind));
    const std::string* name = info != nullptr ? info->NameOf(kind) : nullptr;
    return name != nullptr ? *name : std::to_string(kind);
}

namespace {

// Splits at each character of separators and drops empty parts. With the separators comma and
// space, "a,,b " yields "a" and "b": the second comma and the end after the space both give a stop
// equal to start, which adds nothing.
std::vector<std::string> SplitAt(const std::string& text, const char* separators) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of(separators, start);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        if (stop > start) parts.push_back(text.substr(start, stop - start));
        // Leaves after the last part; without this, end + 1 would wrap round to 0 and the loop
        // would start again.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

std::vector<std::string> SplitIds(const std::string& text) { return SplitAt(text, StoreItemDefinition::kBundleSeparators); }

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty search text matches at every position, so the loop below would not end.
    if (from.empty()) return text;
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again: "x" to "xx" turns "axb" into "axxb" and stops.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The format with "{0}" and "{1}" replaced in one pass, so that an id holding a
// placeholder text is not itself replaced.
std::string FormatPair(std::string_view format, const std::string& first, const std::string& second) {
    // With the format "{0}+{1}" and the ids "a{1}" and "b" the result is "a{1}+b"; two
    // replacements in a row would have put "b" into the first id as well.
    std::string text;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 3, "{0}") == 0) {
            text += first;
            // Two here and one from the loop header step over the three characters of the
            // placeholder.
            i += 2;
        } else if (format.compare(i, 3, "{1}") == 0) {
            text += second;
            i += 2;
        } else {
            text += format[i];
        }
    }
    return text;
}

// The pointer form of any_cast gives null for another type instead of throwing, so a detail that
// is neither a std::string nor a const char*, or holds nothing, becomes an empty text. A string
// literal put into a std::any arrives as const char*.
std::string DetailText(const std::any& detail) {
    if (const auto* text = std::any_cast<std::string>(&detail)) return *text;
    if (const auto* chars = std::any_cast<const char*>(&detail)) return *chars != nullptr ? *chars : "";
    return {};
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared state.

std::unordered_map<std::string, std::int32_t>& StoreItemDefinition::get_PurchaseCounts() {
    // A function-local static is built on first use, so the map is ready even if another static
    // initialiser asks for it. The caller gets the live map and can change it.
    static std::unordered_map<std::string, std::int32_t> counts;
    return counts;
}

// Looks up with find instead of the index operator, so that asking about an item that was not
// bought adds no entry to the shared map.
std::int32_t StoreItemDefinition::GetPurchaseCount(std::string_view itemId) {
    const auto& counts = get_PurchaseCounts();
    const auto found = counts.find(std::string(itemId));
    return found != counts.end() ? found->second : 0;
}

// ---------------------------------------------------------------------------
// Lifecycle.

void StoreItemDefinition::Init(std::int32_t kind_, std::string contentId_, std::int32_t count_) {
    // The records cached by GetItem, GetWeaponDefinition, GetGoal and GetTextKey are not reset
    // here, so this has to run before the first of those calls.
    kind = kind_;
    contentId = std::move(contentId_);
    count = count_;
}

// Copies field by field, so a new stored field has to be added here too or the copy keeps its
// default. The copy keeps the id and therefore shares the purchase count, and with it the limit,
// with its source.
std::shared_ptr<StoreItemDefinition> StoreItemDefinition::Clone() const {
    auto copy = engine::ScriptableObject::CreateInstance<StoreItemDefinition>();
    // The stored fields and the literal flags; events, caches and sales start fresh.
    copy->costs = costs;
    copy->id = id;
    copy->nameKey = nameKey;
    copy->title = title;
    copy->subtitle = subtitle;
    copy->kind = kind;
    copy->contentId = contentId;
    copy->bundleItemIds = bundleItemIds;
    copy->count = count;
    copy->displayCount = displayCount;
    copy->bonusCount = bonusCount;
    copy->legacyCostId1 = legacyCostId1;
    copy->legacyCostCount1 = legacyCostCount1;
    copy->legacyCostId2 = legacyCostId2;
    copy->legacyCostCount2 = legacyCostCount2;
    copy->legacyCostId3 = legacyCostId3;
    copy->legacyCostCount3 = legacyCostCount3;
    copy->productId = productId;
    copy->purchaseLimit = purchaseLimit;
    copy->ownedWithWeapon = ownedWithWeapon;
    copy->progressStep = progressStep;
    copy->progressGroup = progressGroup;
    copy->descriptionKey = descriptionKey;
    copy->minSpent = minSpent;
    copy->maxSpent = maxSpent;
    copy->requiredProgress = requiredProgress;
    copy->purchaseFlowSwitch = purchaseFlowSwitch;
    copy->requiredItemId = requiredItemId;
    copy->productText = productText;
    copy->extraObject = extraObject;
    copy->productCurrencyText = productCurrencyText;
    copy->captionKey = captionKey;
    copy->badgeKey = badgeKey;
    copy->bonusDisplayCount = bonusDisplayCount;
    copy->isTopUp = isTopUp;
    copy->captionText = captionText;
    copy->badgeText = badgeText;
    copy->titleIsLiteral = titleIsLiteral;
    copy->subtitleIsLiteral = subtitleIsLiteral;
    // Goes with the copied costs: the flag is what makes GetActiveSale hide sales and lets
    // ClearOverride act on the copy.
    copy->costsOverridden = costsOverridden;
    // The list is copied but not the items it names, so source and copy refer to the same extra
    // items.
    copy->bundleExtras = bundleExtras;
    return copy;
}

// Fills the cost list from the three older id and count pairs, but leaves a list that already has
// entries as it is, so a second call adds nothing. The pairs ("x", 5), ("", 3) and ("y", 0) leave
// one cost, 5 of "x".
void StoreItemDefinition::PrepareCosts() {
    if (!costs.empty()) return;
    const std::pair<const std::string*, std::int32_t> pairs[] = {
        {&legacyCostId1, legacyCostCount1}, {&legacyCostId2, legacyCostCount2}, {&legacyCostId3, legacyCostCount3}};
    for (const auto& [costId, costCount] : pairs)
        if (!costId->empty() && costCount >= 1) costs.emplace_back(*costId, costCount);
    // The order matters to the price calls, which take the first cost as the one to show.
    ItemAmount::Sort(costs);
}

// Makes one bundle out of two items without changing either. The result refers to the members of
// both by pointer, so those items have to outlive it. With one live input that input itself is
// returned, and with none the result is null.
std::shared_ptr<StoreItemDefinition> StoreItemDefinition::Combine(StoreItemDefinition* a, StoreItemDefinition* b) {
    // Callers hold the inputs; a lone input is handed back as a non-owning alias.
    const auto alias = [](StoreItemDefinition* item) {
        // The aliasing constructor with an empty owner gives a pointer that is not null, yet has
        // no use count and deletes nothing; it dangles once the item is destroyed.
        return std::shared_ptr<StoreItemDefinition>(std::shared_ptr<StoreItemDefinition>(), item);
    };
    const bool hasA = a != nullptr && a->IsAlive();
    const bool hasB = b != nullptr && b->IsAlive();
    if (!hasA && !hasB) return nullptr;
    if (!hasA) return alias(b);
    if (!hasB) return alias(a);
    auto combined = engine::ScriptableObject::CreateInstance<StoreItemDefinition>();
    combined->id = FormatPair(kCombinedIdFormat, a->id, b->id);
    combined->kind = kKindBundle;
    // GetBundleItems has already unfolded nested bundles, so the bundle shells can be left out:
    // their members are in the list on their own. A member found in both inputs is added twice.
    for (StoreItemDefinition* source : {a, b})
        for (StoreItemDefinition* member : source->GetBundleItems())
            if (member->kind != 0 && member->kind != kKindBundle) combined->bundleExtras.push_back(member);
    combined->PrepareCosts();
    return combined;
}

// ---------------------------------------------------------------------------
// Records named by the content id.

ItemDefinition* StoreItemDefinition::GetItem() {
    // Checking the kind first keeps a content id that names a weapon or goal from being looked up
    // as a wallet item. The two getters below follow the same pattern.
    if (kind != kKindWalletItem) return nullptr;
    // Until a record is found the cache stays null, so a call made before the database exists does
    // no harm to later ones.
    if (item.get() == nullptr && GameDatabase::get_Exists()) item = GameDatabase::get_Instance().GetItem(contentId);
    return item.get();
}

WeaponDefinition* StoreItemDefinition::GetWeaponDefinition() {
    if (kind != kKindWeapon) return nullptr;
    if (weaponDefinition.get() == nullptr && GameDatabase::get_Exists())
        weaponDefinition = GameDatabase::get_Instance().GetWeaponDefinition(contentId);
    return weaponDefinition.get();
}

GoalDefinition* StoreItemDefinition::GetGoal() {
    if (kind != static_cast<std::int32_t>(StoreItemKind::Goal)) return nullptr;
    if (goal.get() == nullptr && GameDatabase::get_Exists()) goal = GameDatabase::get_Instance().GetGoal(contentId);
    return goal.get();
}

// Builds the key once and keeps ownership, so the returned pointer is valid as long as this item
// keeps it. Kinds other than wallet items give null, and so does a wallet item whose text key is
// empty.
const TextKey* StoreItemDefinition::GetTextKey() {
    if (textKey == nullptr && kind == kKindWalletItem) {
        const ItemDefinition* walletItem = GetItem();
        if (walletItem != nullptr && !walletItem->get_ItemTextKey().empty())
            textKey = std::make_unique<TextKey>(walletItem->get_ItemTextKey());
    }
    return textKey.get();
}

// The display asset is named by the wallet item's text key, so an item without one has an empty
// asset name, which the asset calls below treat as having no asset.
std::string StoreItemDefinition::get_AssetName() {
    const TextKey* key = GetTextKey();
    return key != nullptr ? key->get_KeyOrEmpty() : std::string();
}

// ---------------------------------------------------------------------------
// Texts.

std::string StoreItemDefinition::get_Title() const { return titleIsLiteral ? title : UiHelpers::Localize(title); }

// From here on the title is shown as given; without the flag the getter would take the new text
// for a localisation key.
void StoreItemDefinition::set_Title(std::string value) {
    title = std::move(value);
    titleIsLiteral = true;
}

std::string StoreItemDefinition::get_Subtitle() const {
    return subtitleIsLiteral ? subtitle : UiHelpers::Localize(subtitle);
}

// Works as set_Title does, with a flag of its own, so that title and subtitle can be a literal and
// a key independently.
void StoreItemDefinition::set_Subtitle(std::string value) {
    subtitle = std::move(value);
    subtitleIsLiteral = true;
}

// Takes the first source that fits: the localised name key, the weapon's name, the goal's name,
// and last the amount text. A name key that localises to nothing falls through to the next source.
std::string StoreItemDefinition::GetDisplayName() {
    if (!nameKey.empty()) {
        std::string text = UiHelpers::Localize(nameKey);
        if (!text.empty()) return text;
    }
    // A weapon name may carry line breaks; each becomes a space so that the name fits on one line.
    if (const WeaponDefinition* weapon = GetWeaponDefinition()) return ReplaceAll(weapon->GetDisplayName(), "\n", " ");
    if (const GoalDefinition* goalRecord = GetGoal()) return goalRecord->get_DisplayName();
    return GetAmountText(count);
}

std::string StoreItemDefinition::GetCaption() const {
    // A text that has been set wins over the key even when it is empty, since the test is whether
    // a value is present.
    if (captionText) return *captionText;
    return captionKey.empty() ? std::string() : UiHelpers::Localize(captionKey);
}

std::string StoreItemDefinition::GetBadge() const {
    if (badgeText) return *badgeText;
    return badgeKey.empty() ? std::string() : UiHelpers::Localize(badgeKey);
}

std::string StoreItemDefinition::GetDisplayCaption() const {
    // The number is formatted to text first and that text then goes into the bonus pattern as its
    // one argument.
    const FormatArg args[] = {FormatArg(FormatArg(bonusDisplayCount).ToText(UiHelpers::kAmountFormat))};
    return CompositeFormat::Format(UiHelpers::kBonusPattern, args);
}

// The key ends in the wallet item's id, or in the kind's name where there is no such item. From 2
// upward the plural form is used; 1, 0 and negative amounts take the singular.
std::string StoreItemDefinition::GetAmountText(std::int32_t amount) {
    const ItemDefinition* walletItem = GetItem();
    const std::string key = kAmountKeyPrefix + (walletItem != nullptr ? walletItem->GetId() : StoreItemKindName(kind));
    const std::string text = amount >= 2 ? UiHelpers::LocalizePlural(key) : UiHelpers::Localize(key);
    if (text.find(kCountPlaceholder) == std::string::npos) return text;
    return ReplaceAll(text, kCountPlaceholder, std::to_string(amount));
}

std::string StoreItemDefinition::GoalLocationName(const GoalDefinition& goalRecord) {
    const MissionSession* session = AppRoot::FindMissionSession();
    if (session == nullptr || goalRecord.get_GroupId().empty()) return {};
    try {
        // The lookup can throw for an unknown group. Catching that here lets the description go
        // without a location name instead of failing as a whole.
        return session->GetLocationDisplayName(goalRecord.get_GroupId());
    } catch (const engine::KeyNotFoundException&) {
        // A goal group that names no location: the text goes without a name.
        return {};
    }
}

// The item's own description wins if it yields a text. Otherwise a general text is chosen by item
// id or kind name, and its placeholder is filled with a location name for goals or weapon details
// for weapons. For other kinds the text is returned with its placeholder in place.
std::string StoreItemDefinition::GetDescriptionText() {
    if (!descriptionKey.empty()) {
        std::string own = UiHelpers::GetText(descriptionKey);
        if (!own.empty()) return own;
    }
    const ItemDefinition* walletItem = GetItem();
    const std::string key =
        kDescriptionKeyPrefix + (walletItem != nullptr ? walletItem->GetId() : StoreItemKindName(kind));
    const std::string text = UiHelpers::Localize(key);
    if (text.empty() || text.find(kCountPlaceholder) == std::string::npos) return text;
    if (kind == static_cast<std::int32_t>(StoreItemKind::Goal)) {
        const GoalDefinition* goalRecord = GetGoal();
        if (goalRecord == nullptr) return text;
        const std::string name = GoalLocationName(*goalRecord);
        return name.empty() ? text : ReplaceAll(text, kCountPlaceholder, name);
    }
    const WeaponDefinition* weapon = GetWeaponDefinition();
    if (weapon == nullptr) return text;
    // Both weapon placeholders have to be present for the long form with group, range and class; a
    // text with one or neither gets the weapon's name in the count placeholder instead.
    if (text.find(kWeaponPlaceholderA) != std::string::npos && text.find(kWeaponPlaceholderB) != std::string::npos) {
        const int group = weapon->get_LocationGroup();
        // The groups 0 and 1 use their own key and every other value uses the third, so the index
        // stays within 0 to 2 even for a negative group.
        const std::string groupText = UiHelpers::GetText(kLocationGroupKeys[group == 0 ? 0 : (group == 1 ? 1 : 2)]);
        if (groupText.empty()) return text;
        bool isRange = false;
        return ReplaceAll(ReplaceAll(ReplaceAll(text, kCountPlaceholder, groupText), kWeaponPlaceholderA,
                                     weapon->GetRangeText(isRange)),
                          kWeaponPlaceholderB, weapon->GetClassDisplayName());
    }
    return ReplaceAll(text, kCountPlaceholder, weapon->GetDisplayName());
}

// ---------------------------------------------------------------------------
// Price.

std::vector<ItemAmount> StoreItemDefinition::GetCurrentCosts() const {
    const StoreSaleDefinition* sale = GetActiveSale();
    if (sale == nullptr) return costs;
    return std::vector<ItemAmount>(sale->get_Costs().begin(), sale->get_Costs().end());
}

std::string StoreItemDefinition::GetPriceText(const VromiFont* labelFont) const {
    // An empty product id means the item is paid for with in-game amounts. With one set, the price
    // comes from the product and the cost list is not looked at.
    if (productId.empty()) {
        const std::vector<ItemAmount> current = GetCurrentCosts();
        if (current.empty()) return kNoPriceText;
        return UiHelpers::FormatPrice(current.front().get_Count(), current.front().get_Definition());
    }
    const ProductDefinition* product = FindProduct();
    return product != nullptr ? product->GetPriceText(labelFont) : std::string(kNoPriceText);
}

// Gives -1 where there is no price, which keeps "no price" apart from a price of 0. The unit
// depends on the item: a count of the first cost, or the product's own price.
float StoreItemDefinition::GetPriceValue() const {
    if (productId.empty()) {
        const std::vector<ItemAmount> current = GetCurrentCosts();
        return current.empty() ? -1.0f : static_cast<float>(current.front().get_Count());
    }
    const ProductDefinition* product = FindProduct();
    return product != nullptr ? product->get_Price() : -1.0f;
}

ProductDefinition* StoreItemDefinition::FindProduct() const {
    // Without a store controller the result is null, so prices of products read as missing until
    // the controller exists.
    if (productId.empty() || !StoreController::get_Exists()) return nullptr;
    for (ProductDefinition* product : StoreController::get_Instance()->get_Products())
        if (product != nullptr && product->get_ProductId() == productId) return product;
    return nullptr;
}

void StoreItemDefinition::SetProductInfo(const StoreProduct& info) {
    productText = info.Title;
    productCurrencyText = info.CurrencyCode;
}

// The held type varies: the currency text once SetProductInfo has stored one, else the pointer
// from extraObject. A caller has to test the type before casting.
std::any StoreItemDefinition::get_ExtraObject() const {
    if (productCurrencyText) return *productCurrencyText;
    return extraObject.get();
}

// ---------------------------------------------------------------------------
// Sales.

void StoreItemDefinition::AddSaleCandidate(std::shared_ptr<StoreSaleDefinition> sale) {
    if (sale == nullptr) return;
    // Sales are compared by pointer. Following one twice would raise the changed and updated
    // events twice for each of its own.
    if (std::find(saleCandidates.begin(), saleCandidates.end(), sale) != saleCandidates.end()) return;
    // Has to come before the push, because std::move leaves the shared pointer empty.
    FollowSale(*sale);
    saleCandidates.push_back(std::move(sale));
}

// The callbacks hold a raw pointer to this item, and their connections are kept in
// saleConnections; they must not run once the item is gone.
void StoreItemDefinition::FollowSale(StoreSaleDefinition& sale) {
    saleConnections.push_back(sale.get_OnStarted().Connect(
        [this](StoreSaleDefinition*, const DateTime& when) { OnSaleStartedOrEnded(when); }));
    saleConnections.push_back(sale.get_OnEnded().Connect(
        [this](StoreSaleDefinition*, const DateTime& when) { OnSaleStartedOrEnded(when); }));
    saleConnections.push_back(sale.get_OnTick().Connect([this](StoreSaleDefinition*, const DateTime& when) {
        if (saleUpdated.HasSubscribers()) saleUpdated.Invoke(this, std::any(when));
    }));
}

void StoreItemDefinition::OnSaleStartedOrEnded(const DateTime& when) {
    // Both views of the sales are brought up to date before the event goes out, so a handler that
    // asks for the price sees the new state.
    RefreshActiveSale();
    RebuildSaleSlot();
    if (saleChanged.HasSubscribers()) saleChanged.Invoke(this, std::any(when));
}

// Adds the sales the database files under this item's id, so the id has to be set first. It
// rebuilds the slot and the current sale but leaves activeSale alone, which RefreshActiveSale
// sets.
void StoreItemDefinition::PrepareSales() {
    if (!GameDatabase::get_Exists()) return;
    const GameDatabase::Group<StoreSaleDefinition>* filed = GameDatabase::get_Instance().GetSalesForStoreItem(id);
    if (filed == nullptr) return;
    // The database may already have linked some of these; each sale is followed once.
    for (const auto& sale : *filed) AddSaleCandidate(sale);
    saleSlot.clear();
    runningSales.clear();
    RebuildSaleSlot();
}

// Rebuilds the sorted list of sales with some quantity remaining and, out of it, those that run
// now. Of the running ones the first in Compare order becomes the current sale; the stable sort
// keeps equal sales in the order they were added.
void StoreItemDefinition::RebuildSaleSlot() {
    saleSlot.clear();
    for (const auto& sale : saleCandidates) {
        // A sale with 0 remaining is sold out and left out of the slot, yet it stays a candidate
        // and is looked at again on the next rebuild.
        if (sale == nullptr || sale->get_Remaining() < 1) continue;
        hasLimitedSales = true;
        saleSlot.push_back(sale.get());
    }
    std::stable_sort(saleSlot.begin(), saleSlot.end(),
                     [](const StoreSaleDefinition* a, const StoreSaleDefinition* b) {
                         return StoreSaleDefinition::Compare(a, b) < 0;
                     });
    runningSales.clear();
    currentSale = nullptr;
    for (StoreSaleDefinition* sale : saleSlot)
        if (sale->IsRunningNow()) runningSales.push_back(sale);
    if (!runningSales.empty()) currentSale = runningSales.front();
}

// Chooses the sale that prices use: of the candidates running now, the one that op_LessThan puts
// first. It starts from null, so each early return leaves the item without an active sale.
void StoreItemDefinition::RefreshActiveSale() {
    activeSale = nullptr;
    if (saleCandidates.empty()) return;
    PlayerProfile* profile = PlayerProfile::get_Instance();
    // An owned weapon is never on sale.
    if (kind == kKindWeapon && profile != nullptr && profile->get_OwnedWeapons().Contains(contentId)) return;
    // Nor is a goal that is already completed.
    if (kind == static_cast<std::int32_t>(StoreItemKind::Goal) && profile != nullptr)
        if (const GoalDefinition* goal = GetGoal(); goal != nullptr && profile->IsGoalCompleted(goal)) return;
    for (const auto& sale : saleCandidates) {
        if (sale == nullptr || !sale->IsRunningNow()) continue;
        if (activeSale == nullptr || StoreSaleDefinition::op_LessThan(sale.get(), activeSale)) activeSale = sale.get();
    }
}

// Asks the sale again, because it may have run out since RebuildSaleSlot picked it.
bool StoreItemDefinition::HasRunningSale() const { return currentSale != nullptr && currentSale->IsRunningNow(); }

std::int32_t StoreItemDefinition::GetRunningSaleRemaining() const {
    return HasRunningSale() ? currentSale->get_Remaining() : 0;
}

// Candidates are dereferenced without a null test, which holds because AddSaleCandidate turns null
// away.
std::vector<StoreSaleDefinition*> StoreItemDefinition::get_OfferList() const {
    std::vector<StoreSaleDefinition*> offers;
    for (const auto& sale : saleCandidates)
        if (sale->get_Offer() != nullptr) offers.push_back(sale.get());
    return offers;
}

// The gate in front of activeSale: a price override, a missing profile, or a restricted profile
// that lacks the configured key id gives null, even while a sale runs. Price and discount calls
// come through here, so they agree with each other.
StoreSaleDefinition* StoreItemDefinition::GetActiveSale() const {
    if (costsOverridden) return nullptr;
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr) return nullptr;
    if (profile->get_SalesRestricted()) {
        const GlobalSettings* settings = GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
        // A restricted profile needs the key id from the global settings; if the settings or the
        // id are missing, sales stay hidden.
        if (settings == nullptr || settings->get_SaleKeyId().empty() || !profile->ContainsId(settings->get_SaleKeyId()))
            return nullptr;
    }
    return activeSale;
}

int StoreItemDefinition::GetSaleDiscountPercent() const {
    const StoreSaleDefinition* sale = GetActiveSale();
    if (sale == nullptr) return 0;
    const std::vector<ItemAmount> saleCosts(sale->get_Costs().begin(), sale->get_Costs().end());
    return ComputeDiscountPercent(costs, saleCosts, sale->get_DiscountPercent());
}

// A stored percentage from 1 to 100 is taken as it is; otherwise the largest saving over the
// shared currencies counts. With base costs of 200 and 50 and sale costs of 150 and 40 the savings
// are 0.25 and 0.2, so the result is 25.
int StoreItemDefinition::ComputeDiscountPercent(const std::vector<ItemAmount>& baseCosts,
                                                const std::vector<ItemAmount>& saleCosts,
                                                std::int32_t storedPercent) {
    if (storedPercent >= 1 && storedPercent <= 100) return storedPercent;
    float best = 0.0f;
    for (const ItemAmount& sale : saleCosts) {
        const auto base = std::find_if(baseCosts.begin(), baseCosts.end(),
                                       [&](const ItemAmount& b) { return b.get_Id() == sale.get_Id(); });
        // A currency the base price lacks (or prices at 0) is no saving, not a full one.
        if (base == baseCosts.end() || base->get_Count() <= 0) continue;
        const float saved = 1.0f - static_cast<float>(sale.get_Count()) / static_cast<float>(base->get_Count());
        // Starting from 0 and asking for more keeps a sale that costs more than the base from
        // giving a negative discount.
        if (saved > best) best = saved;
    }
    // A base of 8 and a sale of 7 save 0.125, so 12.5 rounds to 12; 8 and 5 save 0.375, so 37.5
    // rounds to 38.
    return static_cast<int>(std::nearbyint(best * 100.0f));  // the default rounding mode: half to even
}

// Adds or removes a pair of handlers and keeps the sales registered while at least one watcher is
// left. After two adds the first removal brings watchCount from 2 to 1 and nothing else changes;
// the second brings it to 0 and unregisters the sales.
void StoreItemDefinition::SetChangeHandlers(bool add, const std::shared_ptr<SaleHandler>& changedHandler,
                                            const std::shared_ptr<SaleHandler>& updatedHandler) {
    const auto subscribe = [&](MulticastEvent<StoreItemDefinition*, const std::any&>& event,
                               const std::shared_ptr<SaleHandler>& handler) {
        if (handler == nullptr) return;
        if (add) {
            // The handler's address is the key for finding its subscription later, so removal
            // needs the same handler object, not an equal copy.
            handlerIds.emplace_back(handler.get(), event.Add(*handler));
            return;
        }
        const auto found = std::find_if(handlerIds.begin(), handlerIds.end(),
                                        [&](const auto& entry) { return entry.first == handler.get(); });
        if (found == handlerIds.end()) return;
        event.Remove(found->second);
        handlerIds.erase(found);
    };
    // Without sales there is nothing to watch, so neither the subscriptions nor the count change.
    if (saleCandidates.empty()) return;
    subscribe(saleChanged, changedHandler);
    subscribe(saleUpdated, updatedHandler);
    if (add) {
        ++watchCount;
    } else if (watchCount == 0) {
        // A removal without a matching add must not take the count below 0.
        salesWatched = false;
        return;
    } else {
        --watchCount;
    }
    const bool watched = watchCount != 0;
    // Sales are touched when the watched state flips, not on each further watcher.
    if (watched == salesWatched) return;
    salesWatched = watched;
    for (const auto& sale : saleCandidates)
        if (sale != nullptr && sale->get_IsRegistered() != salesWatched) sale->SetRegistered(salesWatched);
}

// ---------------------------------------------------------------------------
// Bundles.

std::vector<StoreItemDefinition*> StoreItemDefinition::GetBundleItems() {
    std::vector<StoreItemDefinition*> result;
    std::deque<StoreItemDefinition*> queue{this};
    while (!queue.empty()) {
        StoreItemDefinition* next = queue.front();
        queue.pop_front();
        // Skipping items already in the result ends the walk when bundles list each other, and
        // keeps an item reached by two ways from being granted twice.
        if (std::find(result.begin(), result.end(), next) != result.end()) continue;
        result.push_back(next);
        if (next->bundleItemIds.empty() || !GameDatabase::get_Exists()) continue;
        for (StoreItemDefinition* member : GameDatabase::get_Instance().GetStoreItems(SplitIds(next->bundleItemIds)))
            queue.push_back(member);
    }
    // The extras from Combine are appended as they are: they are not unfolded again, and repeated
    // entries stay.
    result.insert(result.end(), bundleExtras.begin(), bundleExtras.end());
    return result;
}

// The item itself is part of the list, so its own count is added when its kind matches. Repeated
// extras count each time.
std::int32_t StoreItemDefinition::SumBundleCounts(std::int32_t ofKind) {
    std::int32_t sum = 0;
    for (const StoreItemDefinition* member : GetBundleItems())
        if (member->kind == ofKind) sum += member->count;
    return sum;
}

int StoreItemDefinition::CountBundleWeapons(std::int32_t weaponClass) {
    int found = 0;
    for (StoreItemDefinition* member : GetBundleItems())
        if (const WeaponDefinition* weapon = member->GetWeaponDefinition())
            if (weapon->get_Class() == weaponClass) ++found;
    return found;
}

// Class 0 accepts every class. The highest RangeMax wins, and since a tie does not replace the
// earlier weapon, the first one in bundle order stays.
WeaponDefinition* StoreItemDefinition::GetBestBundleWeapon(std::int32_t weaponClass) {
    WeaponDefinition* best = nullptr;
    for (StoreItemDefinition* member : GetBundleItems()) {
        WeaponDefinition* weapon = member->GetWeaponDefinition();
        if (weapon == nullptr || (weaponClass != 0 && weapon->get_Class() != weaponClass)) continue;
        if (best == nullptr || weapon->get_RangeMax() > best->get_RangeMax()) best = weapon;
    }
    return best;
}

// ---------------------------------------------------------------------------
// Granting.

void StoreItemDefinition::Grant(const std::string& reason, const std::any& detail) {
    const std::int32_t granted = GetPurchaseCount(id);
    // With a limit of 1 the first grant finds a count of 0 and goes on, and the second finds 1 and
    // returns without effect. A limit below 1 means no limit.
    if (purchaseLimit >= 1 && granted >= purchaseLimit) return;
    for (StoreItemDefinition* member : GetBundleItems()) member->GrantContent(reason, detail);
    get_PurchaseCounts()[id] = granted + 1;
    if (activeSale != nullptr) {
        SaleOfferDefinition* offer = activeSale->get_Offer();
        if (offer != nullptr && offer->IsAlive()) {
            // Ending the offer changes which sales run, so the active sale is chosen afresh before
            // the action below tells others of the grant.
            offer->EndSale(true);
            RefreshActiveSale();
        }
    }
    (void)VromiActionDispatch::SendAction(kGrantedAction, nullptr, std::any(this));
    // Marked last, after the contents have been added, so the flag covers all that this grant
    // changed.
    if (PlayerProfile* profile = PlayerProfile::get_Instance()) profile->set_IsDirty(true);
}

// Grants one member by its kind, without looking at limits or at nested items. The kinds Bundle
// and Inert reach the default case and add nothing; a bundle's contents arrive as members of their
// own.
void StoreItemDefinition::GrantContent(const std::string& reason, const std::any& detail) {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    // Without a profile there is nothing to grant to. The range test drops kinds outside 1 to 8
    // before the cast to the enum.
    if (profile == nullptr || kind < 1 || kind > 8) return;
    const std::string detailText = DetailText(detail);
    const std::string kindName = StoreItemKindName(kind);
    switch (static_cast<StoreItemKind>(kind)) {
        case StoreItemKind::Weapon: {
            const WeaponDefinition* weapon = GetWeaponDefinition();
            if (weapon == nullptr) return;
            // A weapon already owned is not added again, though the event is logged either way.
            if (!profile->get_OwnedWeapons().Contains(weapon->get_Id())) (void)profile->get_OwnedWeapons().AddWeapon(contentId);
            AnalyticsReporter::LogItemEvent(kindName, 1, reason, weapon->get_Id(), detailText);
            return;
        }
        case StoreItemKind::WalletItem: {
            const ItemDefinition* walletItem = GetItem();
            if (walletItem == nullptr) return;
            // The wallet gets its own fixed reason, not the caller's, and this item as the source;
            // no item event is logged here.
            profile->get_Wallet().AddWithReason(walletItem->GetId(), count, kWalletReasonStoreItem, this);
            return;
        }
        case StoreItemKind::RefillMeter:
            // The count is the amount added to the meter, while the weapon and goal cases ignore
            // it and log 1.
            profile->get_RefillMeter().Add(count, true);
            AnalyticsReporter::LogItemEvent(kindName, count, reason, "", "");
            return;
        case StoreItemKind::Goal: {
            const GoalDefinition* goal = GetGoal();
            if (goal == nullptr) return;
            profile->CompleteGoal(goal);
            AnalyticsReporter::LogItemEvent(kindName, 1, reason, "", "");
            return;
        }
        case StoreItemKind::ProfileNumbers: WeaponSlotHelper::GrantSlot17Options(contentId); return;
        case StoreItemKind::ProfileEntry: profile->AddPendingGrant(contentId, detailText); return;
        default: return;
    }
}

// True means more than possession: an item also counts as owned when it is not on offer to this
// player, because of the spending bounds, the progress steps or a required item not yet owned.
// IsExhausted is the narrower test.
bool StoreItemDefinition::IsOwned() {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile != nullptr && profile->get_ProgressFlag() && kind == kKindWeapon &&
        GameState::get_Instance().IsWeaponInPlay(id, false))
        return false;
    // Reads the shared counts directly and treats a missing entry as not bought.
    if (purchaseLimit >= 1) {
        const auto& counts = get_PurchaseCounts();
        const auto found = counts.find(id);
        if (found != counts.end() && found->second >= purchaseLimit) return true;
    }
    if (const WeaponDefinition* weapon = GetWeaponDefinition()) {
        if (weapon->get_ShowFlagB()) return true;
        if (ownedWithWeapon && profile != nullptr && profile->get_OwnedWeapons().Contains(weapon->get_Id())) return true;
    }
    if (profile != nullptr) {
        if (kind == kKindBundle && ownedWithWeapon)
            for (StoreItemDefinition* member : GetBundleItems())
                if (member->kind == kKindWeapon)
                    if (const WeaponDefinition* weapon = member->GetWeaponDefinition())
                        if (profile->get_OwnedWeapons().Contains(weapon->get_Id())) return true;
        // The spending bounds are inclusive and a negative bound is off: with minSpent 10 and
        // maxSpent 50, the item is on offer from 10 to 50 and reported as owned at 9 or 51.
        const std::int64_t spent = profile->get_RealMoneySpentWhole();
        if (minSpent >= 0 && spent < minSpent) return true;
        if (maxSpent >= 0 && spent > maxSpent) return true;
        // Offered only between two progress steps of its group.
        if (progressStep >= 1) {
            // For progressStep 3 the flag of step 2 has to be set and that of step 3 still clear;
            // otherwise the item is reported as owned.
            if (!profile->GetIdFlagFor(progressGroup, progressStep - 1)) return true;
            if (profile->GetIdFlagFor(progressGroup, progressStep)) return true;
        }
        // This condition looks at group 0 whatever the item's own group is: requiredProgress 2
        // needs the flag of step 1 there.
        if (requiredProgress >= 1 && !profile->GetIdFlagFor(0, requiredProgress - 1)) return true;
    }
    if (requiredItemId.empty() || !GameDatabase::get_Exists()) return false;
    StoreItemDefinition* required = GameDatabase::get_Instance().GetStoreItem(requiredItemId, false);
    // A chain of requirements that loops back would never end; the item met again
    // counts as no requirement.
    if (required == nullptr || required->evaluatingOwned) return false;
    // Set around the recursive call so that a chain coming back here stops. If A needs B and B
    // needs A, the inner test meets A with its flag set and returns false for B, so A is reported
    // as owned.
    evaluatingOwned = true;
    const bool stillBuyable = !required->IsOwned();
    evaluatingOwned = false;
    // While the required item can still be bought, this one is held back by being reported as
    // owned.
    return stillBuyable;
}

// Tells whether buying again would bring nothing: the weapon is owned, the goal is completed or
// the limit is reached. Unlike IsOwned it leaves out the spending, progress and requirement rules,
// and it does not look into bundles.
bool StoreItemDefinition::IsExhausted() {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile != nullptr) {
        const WeaponDefinition* weapon = GetWeaponDefinition();
        if (weapon != nullptr && profile->get_OwnedWeapons().Contains(weapon->get_Id())) return true;
        if (const GoalDefinition* goal = GetGoal(); goal != nullptr && profile->IsGoalCompleted(goal)) return true;
    }
    return purchaseLimit >= 1 && GetPurchaseCount(id) >= purchaseLimit;
}

// ---------------------------------------------------------------------------
// Display asset.

bool StoreItemDefinition::IsAssetAvailable() {
    if (get_AssetName().empty()) return false;
    // Built-in resources need no catalogue entry, so the lookup is skipped in that mode.
    if (ContentLoader::get_LoadingMode() == ContentLoader::kBuiltInResources) return true;
    if (!assetEntry) FindAssetEntry();
    return !assetEntry || ContentLoader::IsEntryAvailable(assetEntry);
}

// Caches the catalogue entry for the asset name. Where the loader knows no separate entry name,
// the asset name itself is used for the search. If nothing is found the entry stays empty and the
// next call searches again.
void StoreItemDefinition::FindAssetEntry() {
    const std::string assetName = get_AssetName();
    std::string catalogueName = ContentLoader::GetEntryAssetName(assetName);
    if (catalogueName.empty()) catalogueName = assetName;
    assetEntry = ContentLoader::FindEntryOfType(catalogueName, &engine::TypeRegistry::Get<engine::GameObject>());
}

// Gives the caller its own copy of the asset placed under parent. The callback may run before this
// method returns or, when a download is needed, later; true therefore does not mean that the copy
// already exists.
bool StoreItemDefinition::RequestAsset(const std::function<void(engine::GameObject*)>& ready,
                                       engine::GameObject* parent) {
    // Held as a Ref, not a raw pointer, because the parent may be destroyed while a download runs;
    // done then finds null and makes no copy.
    engine::Ref<engine::GameObject> parentRef(parent);
    const auto done = [this, ready, parentRef](bool ok) {
        // The loaded asset is kept in this item, so later requests clone it without loading again.
        if (ok && asset.get() == nullptr) {
            engine::Object* loaded = ContentLoader::Load(get_AssetName(), &engine::TypeRegistry::Get<engine::GameObject>(),
                                                         ContentLoader::get_LoadingMode());
            asset = dynamic_cast<engine::GameObject*>(loaded);
        }
        engine::GameObject* target = parentRef.get();
        if (asset.get() == nullptr || target == nullptr) return;
        auto* clone = engine::Object::Instantiate<engine::GameObject>(asset.get());
        TransformUtils::SetParent(engine::Ref<engine::Transform>(target->get_transform()),
                                  engine::Ref<engine::GameObject>(clone), true);
        if (ready) ready(clone);
    };
    if (asset.get() != nullptr) {
        done(true);
        return true;
    }
    return EnsureAsset(done);
}

// Makes the content ready and reports through done. The return value tells whether it is ready or
// on its way; false comes with done(false) if no entry is found, but without any callback when the
// asset name is empty.
bool StoreItemDefinition::EnsureAsset(const std::function<void(bool)>& done) {
    if (get_AssetName().empty()) return false;
    // Captures done by reference, which is fine because finish is called within this method alone;
    // the download callback below takes a copy instead.
    const auto finish = [&done](bool ok) {
        if (done) done(ok);
        return ok;
    };
    // Built-in resources are always at hand.
    if (ContentLoader::get_LoadingMode() == ContentLoader::kBuiltInResources || asset.get() != nullptr) return finish(true);
    if (!assetEntry) FindAssetEntry();
    if (!assetEntry) return finish(false);
    if (assetEntry->get_IsLoaded()) return finish(true);
    if (!assetEntry->get_IsAvailable()) {
        // The fetch may complete after this record is gone; it then only opens the content.
        engine::Ref<StoreItemDefinition> self(this);
        assetEntry->Download(
            [self, done](ContentEntry& entry, ContentRequest& request) {
                const bool fetched = request.get_Status() == ContentRequestStatus::Ok;
                if (fetched) (void)entry.BeginLoad({});
                if (self.get() != nullptr && done) done(fetched);
            },
            {}, 0, false);
        // The download has been started, and done follows with its outcome.
        return true;
    }
    (void)assetEntry->BeginLoad({});
    // Reports success as soon as the load has begun, without waiting for it to finish.
    return finish(true);
}

// ---------------------------------------------------------------------------
// Experiments.

void StoreItemDefinition::ApplyOverride(const ExperimentOverride* override) {
    if (override == nullptr) return;
    const ExperimentTargetKind target = override->get_Kind();
    if (target != ExperimentTargetKind::StoreItem &&
        !(target == ExperimentTargetKind::WeaponAndStoreItem && kind == kKindWeapon))
        return;
    // The control group's value 0 changes no count, yet the price counts as
    // overridden: its sales stay hidden as for the variants.
    for (ItemAmount& amount : costs) amount.ApplyExperimentOverride(override);
    // The override can change counts, so the list is sorted again; the first cost is the one the
    // price calls show.
    ItemAmount::Sort(costs);
    costsOverridden = true;
}

// Acts only after ApplyOverride has marked the costs, so items outside the experiment keep theirs.
void StoreItemDefinition::ClampOverride(const ExperimentOverrideLimits* limits) {
    if (!costsOverridden) return;
    for (ItemAmount& amount : costs) amount.ClampOverride(limits);
    ItemAmount::Sort(costs);
}

void StoreItemDefinition::ClearOverride() {
    if (!costsOverridden) return;
    // An override count of 0 stands for no override. The flag is cleared after the costs are
    // reset, and from then on GetActiveSale can return sales again.
    for (ItemAmount& amount : costs) amount.set_OverrideCount(0);
    ItemAmount::Sort(costs);
    costsOverridden = false;
}

std::string StoreItemDefinition::ToString() const { return "Store item " + id + " (" + StoreItemKindName(kind) + ")"; }

}  // namespace game
