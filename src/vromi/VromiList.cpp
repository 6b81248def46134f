/*
 * Turns a data provider's answer into entries of a scroll list, or into one value in the
 * persistent cache. Query passes two filter strings and a context to the provider; a list then
 * clears, populates and selects in SetItems, while the scanner stores the first item and sends an
 * action when the result changes. Subclasses alter this path by overriding the filter getters,
 * Populate or Refresh. A list must have looked up its scroll list in Awake before it can show
 * entries, and the persistent variants bind their keys in OnEnable before their first query.
 */
#include "vromi/VromiList.h"

#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "services/GameClock.h"
#include "services/SceneObjectUtils.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiObjectUtil.h"
#include "vromi/VromiPersistentDataCache.h"
#include "vromi/VromiScrollList.h"

namespace game {
namespace {

// The string held by a cache value, or the fallback for a missing or non-string value.
std::string StringOr(const VromiPersistentDataRef& ref, const std::string& fallback) {
    const VromiPersistentDataRef::Value value = ref.GetValue();
    if (value == nullptr) return fallback;
    // The pointer form of any_cast gives null for another type instead of throwing, so a stored
    // number ends in the fallback. `value` stays in scope until the text has been copied.
    if (const auto* text = std::any_cast<std::string>(value.get())) return *text;
    return fallback;
}

using ListenerId = MulticastEvent<const VromiPersistentDataRef::Value&>::HandlerId;

// Follows the key and hands each new value to `onChange`; the id removes the listener.
ListenerId BindRef(VromiPersistentDataRef& ref, const std::string& key,
                   std::function<void(const VromiPersistentDataRef::Value&)> onChange) {
    // The key goes in before the subscription, which takes no key of its own and has to find it in
    // the ref.
    ref.key = key;
    ref.EnsureSubscribed();
    return ref.AddListener(std::move(onChange));
}

void UnbindRef(VromiPersistentDataRef& ref, ListenerId& id) {
    ref.Unsubscribe();
    // An id of 0 means that no listener is held. Resetting it below lets this run twice, or
    // without an earlier BindRef, without removing a listener again.
    if (id != 0) (void)ref.RemoveListener(id);
    id = 0;
}

}  // namespace

const bool VromiDataSource::registered = [] {
    engine::TypeRegistry::Register<VromiDataSource, engine::MonoBehaviour>("VromiDataSource")
        .Field("providerObject", &VromiDataSource::providerObject)
        .Field("providerName", &VromiDataSource::providerName)
        .Field("filterA", &VromiDataSource::filterA)
        .Field("filterB", &VromiDataSource::filterB);
    return true;
}();

const bool VromiList::registered = [] {
    engine::TypeRegistry::Register<VromiList, VromiDataSource>("VromiList").Field("itemPrefab", &VromiList::itemPrefab);
    return true;
}();

// The key strings are registered, not the refs: OnEnable copies each key into its ref through
// BindRef.
const bool VromiPersistentFilterList::registered = [] {
    engine::TypeRegistry::Register<VromiPersistentFilterList, VromiList>("VromiPersistentFilterList")
        .Field("filterAKey", &VromiPersistentFilterList::filterAKey)
        .Field("filterBKey", &VromiPersistentFilterList::filterBKey)
        .Field("selectedIndexKey", &VromiPersistentFilterList::selectedIndexKey);
    return true;
}();

const bool VromiReuseList::registered = [] {
    engine::TypeRegistry::Register<VromiReuseList, VromiList>("VromiReuseList");
    return true;
}();

const bool VromiSimpleDataList::registered = [] {
    engine::TypeRegistry::Register<VromiSimpleDataList, VromiList>("VromiSimpleDataList");
    return true;
}();

const bool VromiListSimulator::registered = [] {
    engine::TypeRegistry::Register<VromiListSimulator, VromiList>("VromiListSimulator")
        .Field("leadingSpacers", &VromiListSimulator::leadingSpacers)
        .Field("trailingSpacers", &VromiListSimulator::trailingSpacers)
        .Field("itemCount", &VromiListSimulator::itemCount);
    return true;
}();

const bool VromiPersistentQuery::registered = [] {
    engine::TypeRegistry::Register<VromiPersistentQuery, VromiDataSource>("VromiPersistentQuery")
        .Field("filterAKey", &VromiPersistentQuery::filterAKey)
        .Field("filterBKey", &VromiPersistentQuery::filterBKey);
    return true;
}();

const bool VromiDataScanner::registered = [] {
    engine::TypeRegistry::Register<VromiDataScanner, VromiPersistentQuery>("VromiDataScanner")
        .Field("repeat", &VromiDataScanner::repeat)
        .Field("interval", &VromiDataScanner::interval)
        .Field("targetKey", &VromiDataScanner::targetKey)
        .Field("removeOnDisable", &VromiDataScanner::removeOnDisable)
        .Field("emptyAction", &VromiDataScanner::emptyAction)
        .Field("foundAction", &VromiDataScanner::foundAction);
    return true;
}();

// ---------------------------------------------------------------------------
// data source

engine::GameObject* VromiDataSource::GetProviderObject() const {
    if (engine::GameObject* object = providerObject.get()) return object;
    if (!providerName.empty()) return engine::GameObject::Find(providerName);
    return nullptr;
}

// Nothing is cached: the provider is looked up for each query, so one that appears in the scene
// later is still found.
IVromiDataProvider* VromiDataSource::GetProvider() const {
    return VromiObjectUtil::GetComponentOfKind<IVromiDataProvider>(GetProviderObject());
}

// No value and an empty vector are different answers. The first means no provider or no reply, the
// second a reply without matches; the scanner ignores the first and reports the second. The
// virtual getters supply the filters, so subclasses can feed in live values.
std::optional<std::vector<std::any>> VromiDataSource::Query() const {
    IVromiDataProvider* provider = GetProvider();
    if (provider == nullptr) return std::nullopt;
    std::optional<std::vector<std::any>> found;
    (void)provider->Query(FilterA(), FilterB(), context, found);
    return found;
}

void VromiDataSource::InitOnce() {
    if (initialised) return;
    // Set before the refresh, so a refresh that leads back here through nested data sources
    // returns at once instead of recursing.
    initialised = true;
    Refresh();
}

// ---------------------------------------------------------------------------
// list

bool VromiList::FindScrollList() {
    scrollList = GetComponent<VromiScrollList>();
    return scrollList.get() == nullptr;
}

engine::Vector2 VromiList::get_Size() const {
    const VromiScrollList* list = scrollList.get();
    return list != nullptr ? list->get_Size() : engine::Vector2(0.0f, 0.0f);
}

void VromiList::Refresh() {
    // A query without an answer is passed on as well and leaves the list empty rather than showing
    // old entries.
    SetItems(Query());
}

void VromiList::SetItems(const std::optional<std::vector<std::any>>& data) {
    // The order matters: Populate appends to `items`, so the old references must be gone first,
    // and SelectCurrent counts what Populate has just made.
    ClearItems();
    Populate(data);
    SelectCurrent();
}

engine::GameObject* VromiList::CreateItem() {
    engine::GameObject* prefab = itemPrefab.get();
    // Populate takes a null return as the end of its work, since without a template no later item
    // could be made either.
    if (prefab == nullptr) return nullptr;
    engine::GameObject* clone = engine::Object::Instantiate(prefab);
    if (clone == nullptr) return nullptr;
    // Templates wait inactive in the scene so that they never show; their clones must.
    clone->SetActive(true);
    items.emplace_back(clone);
    return clone;
}

bool VromiList::SetItemOnObject(engine::GameObject* object, const std::any& item) {
    IVromiItemReceiver* receiver = VromiObjectUtil::GetComponentOfKind<IVromiItemReceiver>(object);
    if (receiver == nullptr) return false;
    receiver->SetItem(item);
    return true;
}

void VromiList::Populate(const std::optional<std::vector<std::any>>& data) {
    VromiScrollList* list = scrollList.get();
    if (list == nullptr) return;
    // Cleared before the data is checked, so old entries disappear even when there is no data to
    // replace them.
    list->Clear();
    if (!data) return;
    // The hook runs once per population that has data, after the old entries are cleared and
    // before the first clone is made.
    OnBeforePopulate(*data);
    for (const std::any& item : *data) {
        engine::GameObject* clone = CreateItem();
        if (clone == nullptr) break;
        (void)SetItemOnObject(clone, item);
        // The clone has already been handed its item at this point, so the scroll list receives a
        // filled object.
        VromiItemCatalog::Item* record = list->AddItem(clone, engine::Vector2(0.0f, 0.0f));
        if (record == nullptr) {
            // The scroll list made no record for this clone, so it is destroyed here rather than
            // left loose in the scene.
            SceneObjectUtils::SafeDestroy(clone);
            break;
        }
        // SelectCurrent later compares this data with the cached selection to find the entry
        // again.
        record->data = item;
        // Data sources inside the new item fill themselves for it.
        for (VromiDataSource* nested : clone->GetComponentsInChildren<VromiDataSource>(true)) nested->InitOnce();
    }
}

void VromiList::SelectCurrent() {
    VromiScrollList* list = scrollList.get();
    if (list == nullptr) return;
    // The scroll list is brought up to date before a selection or a scroll position is asked of
    // it.
    list->Refresh();
    if (ShownCount() == 0) {
        // An index of -1 stands for no selection.
        list->SelectItem(-1);
        return;
    }
    int index = -1;
    VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance();
    if (!list->selectedDataKey.empty() && cache != nullptr) {
        if (const VromiPersistentDataCache::Value stored = cache->GetValue(list->selectedDataKey)) {
            // Items are matched by identity, not by position, so the selection follows its item
            // when a new query returns it at another index. A null identity matches nothing.
            const void* wanted = VromiItemCatalog::DataIdentity(*stored);
            const std::vector<VromiScrollList::Item*> records = list->GetItems();
            // The loop does not stop at a match, so the last one wins: for identities A, B, B and
            // a stored B, the index becomes 1 and then 2.
            for (std::size_t i = 0; i < records.size(); ++i)
                if (wanted != nullptr && VromiItemCatalog::DataIdentity(records[i]->data) == wanted)
                    index = static_cast<int>(i);
        }
    }
    // Only a selection restored from the cache is scrolled to; the fallback to the first entry
    // leaves the scroll position alone.
    if (index >= 0) {
        list->SelectItem(index);
        list->ScrollToItem(index, false);
    } else {
        list->SelectItem(0);
    }
}

// ---------------------------------------------------------------------------
// persistent filter list

std::string VromiPersistentFilterList::FilterA() const { return StringOr(filterARef, filterA); }

// The plain `filterB` string applies whenever the key has no value or holds something other than a
// string.
std::string VromiPersistentFilterList::FilterB() const { return StringOr(filterBRef, filterB); }

// The passed value is not used, because the new query reads both filters through their refs.
void VromiPersistentFilterList::OnFilterChanged(const VromiPersistentDataRef::Value&) { Refresh(); }

void VromiPersistentFilterList::OnEnable() {
    // The callback holds a Ref instead of `this` and checks it on each call, so a component that
    // has gone is skipped.
    engine::Ref<VromiPersistentFilterList> self = this;
    const auto refresh = [self](const VromiPersistentDataRef::Value& value) {
        if (VromiPersistentFilterList* list = self.get()) list->OnFilterChanged(value);
    };
    listenerA = BindRef(filterARef, filterAKey, refresh);
    listenerB = BindRef(filterBRef, filterBKey, refresh);
    // Comes after both bindings, because the query reads its filters through refs that get their
    // keys in BindRef.
    InitOnce();
}

void VromiPersistentFilterList::OnDisable() {
    // This override does not call the one in VromiList, so it has to drop the item references
    // itself.
    ClearItems();
    UnbindRef(filterARef, listenerA);
    UnbindRef(filterBRef, listenerB);
}

// The value stored is the record's `kind`. Without a key or a cache nothing is stored.
void VromiPersistentFilterList::OnEntrySelected(const VromiItemCatalog::Item& item) {
    if (selectedIndexKey.empty()) return;
    if (VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance())
        cache->SetValue(selectedIndexKey, VromiPersistentDataCache::Box(item.kind));
}

// ---------------------------------------------------------------------------
// re-use list

void VromiReuseList::Awake() {
    FindScrollList();
    VromiScrollList* list = scrollList.get();
    if (list == nullptr) return;
    // Pooling is switched on before Start runs the first population, whose entries come without
    // objects and rely on it.
    list->set_Pooling(true);
    engine::Ref<VromiReuseList> self = this;
    (void)list->add_ItemAttached([self](VromiItemCatalog::Item& item) {
        if (VromiReuseList* owner = self.get()) owner->OnEntryNeedsItem(item);
    });
}

void VromiReuseList::OnEntryNeedsItem(VromiItemCatalog::Item& item) {
    // Entries are added without an object; once the list attaches one, the data kept in the record
    // is shown on it. A recycled clone thus gets new content each time it is attached.
    if (engine::GameObject* object = item.get_Object()) (void)SetItemOnObject(object, item.data);
}

void VromiReuseList::Populate(const std::optional<std::vector<std::any>>& data) {
    shownItems.clear();
    VromiScrollList* list = scrollList.get();
    if (list == nullptr) return;
    list->Clear();
    if (data) {
        for (const std::any& item : *data) {
            // An empty value has no usable type under which a template could be registered, so it
            // is skipped and not counted: three items with an empty one in the middle give a
            // ShownCount of 2.
            if (!item.has_value()) continue;
            // The template is filed under the item's run-time type, the type of the data passed to
            // AddItem below. Items of one type repeat the same registration.
            list->RegisterPrefab(std::type_index(item.type()), itemPrefab.get());
            list->AddItem(nullptr, 0, item, engine::Vector2(0.0f, 0.0f));
            shownItems.push_back(item);
        }
    }
    list->Refresh();
}

// ---------------------------------------------------------------------------
// simulator

void VromiListSimulator::Populate(const std::optional<std::vector<std::any>>&) {
    VromiScrollList* list = scrollList.get();
    if (list == nullptr) return;
    list->Clear();
    // Without a template the spacers are left out too, and the list stays empty.
    if (itemPrefab.get() == nullptr) return;
    const auto spacers = [list](int count) {
        for (int i = 0; i < count; ++i)
            list->AddItem(engine::GameObject::Create(std::string(kSpacerName)), 1, {}, engine::Vector2(0.0f, 0.0f));
    };
    // With 1 leading spacer, 3 items and 2 trailing spacers the list gets six entries of kinds 1,
    // 0, 0, 0, 1, 1. Only the three clones enter `items`, so ShownCount is 3. Counts of zero or
    // less add nothing.
    spacers(leadingSpacers);
    for (int i = 0; i < itemCount; ++i)
        if (engine::GameObject* clone = CreateItem()) list->AddItem(clone, 0, {}, engine::Vector2(0.0f, 0.0f));
    spacers(trailingSpacers);
}

// ---------------------------------------------------------------------------
// persistent query and scanner

std::string VromiPersistentQuery::FilterA() const { return StringOr(filterARef, filterA); }

std::string VromiPersistentQuery::FilterB() const { return StringOr(filterBRef, filterB); }

void VromiPersistentQuery::OnFilterChanged(const VromiPersistentDataRef::Value&) { Refresh(); }

void VromiPersistentQuery::OnEnable() {
    engine::Ref<VromiPersistentQuery> self = this;
    const auto refresh = [self](const VromiPersistentDataRef::Value& value) {
        if (VromiPersistentQuery* query = self.get()) query->OnFilterChanged(value);
    };
    listenerA = BindRef(filterARef, filterAKey, refresh);
    listenerB = BindRef(filterBRef, filterBKey, refresh);
    // For a scanner this first refresh is a scan, so a result can be stored on the first enable
    // even when repeating is off.
    InitOnce();
}

void VromiPersistentQuery::OnDisable() {
    UnbindRef(filterARef, listenerA);
    UnbindRef(filterBRef, listenerB);
}

void VromiDataScanner::OnEnable() {
    VromiPersistentQuery::OnEnable();
    // An interval of zero would never refill the countdown and so would scan in every frame; it
    // turns repeating off instead.
    repeating = repeat && interval > 0.0f;
    // The first repeated scan comes one full interval after enabling.
    untilNextScan = interval;
}

void VromiDataScanner::OnDisable() {
    repeating = false;
    // The filter listeners go before the key is removed, so the removal cannot start another scan
    // through them, even if `targetKey` is also a filter key.
    VromiPersistentQuery::OnDisable();
    if (removeOnDisable && !targetKey.empty())
        if (VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance()) cache->Remove(targetKey);
}

void VromiDataScanner::Update() {
    if (!repeating) return;
    untilNextScan -= GameClock::get_DeltaTime();
    if (untilNextScan > 0.0f) return;
    // Adding keeps the overshoot, so scans hold their average pace: with an interval of 1 and 0.1
    // left, a frame of 0.3 gives -0.2, then 0.8. After a very long frame the countdown may stay
    // negative, and the following frames scan once each until it has caught up.
    untilNextScan += interval;
    Scan();
}

void VromiDataScanner::Scan() {
    const std::optional<std::vector<std::any>> found = Query();
    // Without an answer both the state and the stored value stay as they were.
    if (!found) return;
    VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance();
    if (found->empty()) {
        // The state changes first, so the action is sent before the new value is written to the
        // key.
        SetState(Empty);
        // The key is set to a null value here, not removed; removal is left to OnDisable.
        if (cache != nullptr) cache->SetValue(targetKey, nullptr);
    } else {
        SetState(Found);
        // Written on each scan that finds something, even when the state stays Found and no action
        // is sent, so the key follows a changing first item.
        if (cache != nullptr) cache->SetValue(targetKey, std::make_shared<const std::any>(found->front()));
    }
}

void VromiDataScanner::SetState(int newState) {
    // Only a change sends an action: the results empty, empty, found send `emptyAction` once and
    // then `foundAction` once. The first answer always counts as a change, because the state
    // starts as NoneYet.
    if (newState == state) return;
    state = newState;
    const std::string& action = newState == Empty ? emptyAction : foundAction;
    VromiActionDispatch::SendAction(action, get_gameObject(), {});
}

}  // namespace game
