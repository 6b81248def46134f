/*
 * Supplies a scrolling list with items and picks a prefab for each. ProviderListPager::Refresh
 * asks a provider component for the items and keeps them; GetItem, get_Count and GetItems read
 * what is kept until the next Refresh. The store and pair pagers change only the choice of prefab,
 * which depends on the type held in the item.
 */
#include "screens/ListPager.h"

#include "core/AnyPointer.h"
#include "engine/TypeRegistry.h"
#include "gamedata/ObjectPair.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreListingDefinition.h"
#include "screens/BouncyScrollList.h"
#include "vromi/IVromiItemProvider.h"

namespace game {

const bool ListPager::registered = [] {
    engine::TypeRegistry::Register<ListPager, engine::MonoBehaviour>("ListPager")
        .Field("startIndex", &ListPager::startIndex)
        .Field("index", &ListPager::index);
    return true;
}();

const bool ProviderListPager::registered = [] {
    engine::TypeRegistry::Register<ProviderListPager, ListPager>("ProviderListPager")
        .Field("defaultPrefab", &ProviderListPager::defaultPrefab)
        .Field("providerObject", &ProviderListPager::providerObject)
        .Field("providerKey", &ProviderListPager::providerKey);
    return true;
}();

const bool StoreListPager::registered = [] {
    engine::TypeRegistry::Register<StoreListPager, ProviderListPager>("StoreListPager")
        .Field("storeItemPrefab", &StoreListPager::storeItemPrefab);
    return true;
}();

const bool PairListPager::registered = [] {
    engine::TypeRegistry::Register<PairListPager, ProviderListPager>("PairListPager")
        .Field("pairPrefab", &PairListPager::pairPrefab);
    return true;
}();


engine::GameObject* StoreListPager::GetItemPrefab(int item) {
    const std::any value = GetItem(item);
    // For a listing the store item id decides: an empty id gives the default prefab, any other the
    // store item prefab.
    if (const StoreListingDefinition* listing = AnyPointer<StoreListingDefinition>(value))
        return listing->get_StoreItemId().empty() ? defaultPrefab.get() : storeItemPrefab.get();
    if (AnyPointer<StoreItemDefinition>(value) != nullptr) return storeItemPrefab.get();
    return defaultPrefab.get();
}

engine::GameObject* PairListPager::GetItemPrefab(int item) {
    const std::any value = GetItem(item);
    // An item counts as a pair when it holds one by value or when AnyPointer finds one through it.
    const bool pair = value.type() == typeid(ObjectPair) || AnyPointer<ObjectPair>(value) != nullptr;
    return pair ? pairPrefab.get() : defaultPrefab.get();
}

void ListPager::set_List(BouncyScrollList* value) { list = value; }

IVromiItemProvider* ProviderListPager::FindProvider() const {
    auto providerOf = [](engine::GameObject* object) -> IVromiItemProvider* {
        if (object == nullptr) return nullptr;
        for (int i = 0; i < object->get_componentCount(); ++i)
            if (auto* provider = dynamic_cast<IVromiItemProvider*>(object->GetComponentAtIndex(i))) return provider;
        return nullptr;
    };
    // The first matching component wins; a providerObject that is null or carries no provider
    // falls back to the pager's own object.
    if (IVromiItemProvider* provider = providerOf(providerObject.get())) return provider;
    return providerOf(get_gameObject());
}

void ProviderListPager::Refresh(const std::any& data) {
    // Set to an empty vector before the provider is looked for, so without one the count is 0 and
    // GetItems can still dereference items.
    items.emplace();
    IVromiItemProvider* provider = FindProvider();
    if (provider == nullptr) return;
    std::optional<std::string> key;
    // providerKey wins over the data, and only a std::string counts as a key. The false passed by
    // LocationListScreen::ShiftPage leaves key unset, as would a string literal, which std::any
    // keeps as a const char*.
    if (!providerKey.empty()) key = providerKey;
    else if (data.type() == typeid(std::string)) key = std::any_cast<std::string>(data);
    provider->GetItems(key, 0, 0, *items);
}

std::any ProviderListPager::GetItem(int item) const {
    // With 3 items, 0 to 2 are valid; -1 and 3 give an empty value.
    if (!items || item < 0 || item >= static_cast<int>(items->size())) return {};
    return (*items)[static_cast<std::size_t>(item)];
}

const std::vector<std::any>& ProviderListPager::GetItems() {
    if (!items) Refresh({});
    return *items;
}

}  // namespace game
