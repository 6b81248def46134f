/*
 * Checks how lists and scanners turn a provider's answers into catalog entries and shared cache
 * values. A test loads TableProvider with items per filter, builds a list through MakeList or a
 * scanner by hand, and triggers a refresh by redrawing, stepping, enabling or writing a watched
 * cache key. Results are read back from the scroll list's catalog, from the cache and from the
 * provider's log of queries. Items are compared by the object they point to, which is why tests
 * copy an item instead of building an equal one. Components are added to an inactive object, since
 * activation may already start a scan or a fill.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiList.h"
#include "vromi/VromiPersistentDataCache.h"
#include "vromi/VromiScrollList.h"

namespace {

using engine::GameObject;
using game::VromiPersistentDataCache;

using Items = std::vector<std::any>;

// Answers each first filter with its items; no entry: no answer.
class TableProvider : public engine::MonoBehaviour, public game::IVromiDataProvider {
public:
    std::map<std::string, Items> answers;
    // Logs the first filter of each query. Its size tells how often a list or scanner refreshed,
    // its last element with which filter.
    std::vector<std::string> asked;
    // Returns true even when the filter is unknown and items is left as it came. A known filter
    // hands out a copy, so a later edit of answers shows only in the next query. The second filter
    // and the extra argument play no part.
    bool Query(const std::string& filterA, const std::string&, const std::any&,
               std::optional<Items>& items) override {
        asked.push_back(filterA);
        const auto found = answers.find(filterA);
        if (found != answers.end()) items = found->second;
        return true;
    }
};

class Receiver : public engine::MonoBehaviour, public game::IVromiItemReceiver {
public:
    std::any item;
    int calls = 0;
    void SetItem(const std::any& value) override {
        item = value;
        ++calls;
    }
};

// The lambda runs during static initialisation, so the type is registered before a test puts it on
// the row template. The variable exists only to make that happen.
const bool receiverRegistered = [] {
    engine::TypeRegistry::Register<Receiver, engine::MonoBehaviour>("ListTestReceiver");
    return true;
}();

// Reports each action as handled and keeps only its name; the sender and the value are ignored.
class ActionRecorder : public engine::MonoBehaviour, public game::IVromiActionHandler {
public:
    std::vector<std::string> actions;
    bool HandleAction(const std::string& action, GameObject*, const std::any&) override {
        actions.push_back(action);
        return true;
    }
};

// Each call creates a new object, so two words with the same text are still different items.
// Copying the returned any shares the pointer and therefore stays the same item.
std::any Word(const char* text) {
    return std::shared_ptr<void>(std::make_shared<std::string>(text));
}

// Only for items made by Word: the any_cast throws for another content type, such as the plain
// ints in the mixed lists, and the cast to string is unchecked.
std::string TextOf(const std::any& item) {
    return *static_cast<const std::string*>(std::any_cast<std::shared_ptr<void>>(item).get());
}

class VromiListTest : public EngineFixture {
protected:
    // The base set-up comes first, because everything after it creates engine objects or fetches
    // the cache.
    void SetUp() override {
        EngineFixture::SetUp();
        provider = GameObject::Create("Provider")->AddComponent<TableProvider>();
        provider->answers["fruit"] = {Word("apple"), Word("pear"), Word("plum")};
        provider->answers["veg"] = {Word("leek")};
        prefab = GameObject::Create("RowTemplate");
        prefab->AddComponent<Receiver>();
        // The template is to be copied, not to act as a row itself, so it stays inactive.
        prefab->SetActive(false);
        cache = VromiPersistentDataCache::get_Instance();
    }

    // A scroll list (200 x 100) with a list component of type T on an inactive object, set up and then activated.
    template <class T>
    T* MakeList(const std::function<void(T&, game::VromiScrollList&)>& configure = nullptr) {
        GameObject* object = GameObject::Create("List");
        // Inactive while the components are added, so a list that reacts to being enabled does so
        // only once its template, provider and filters are in place.
        object->SetActive(false);
        auto* scroll = object->AddComponent<game::VromiScrollList>();
        scroll->set_Size({200, 100});
        scroll->selectedIndexKey = "list.index";
        auto* list = object->AddComponent<T>();
        list->itemPrefab = prefab;
        list->providerObject = provider->get_gameObject();
        // Runs after the defaults, so a test can override them; the simulator test clears
        // itemPrefab this way. The default is an empty function, which must not be called.
        if (configure) configure(*list, *scroll);
        object->SetActive(true);
        return list;
    }
    // The -100 stands for a key that holds no value. It differs from -1, which a list publishes
    // when it has no items, so the two cases cannot be confused.
    [[nodiscard]] int PublishedIndex() const {
        const auto value = cache->GetValue("list.index");
        return value == nullptr ? -100 : std::any_cast<int>(*value);
    }
    // Gives one text per entry in catalog order. An entry without an object, a receiver or an item
    // becomes "-", so the positions still line up.
    static std::vector<std::string> Shown(game::VromiScrollList& scroll) {
        std::vector<std::string> texts;
        for (const auto& item : scroll.get_Catalog().get_Items()) {
            GameObject* object = item->get_Object();
            Receiver* receiver = object != nullptr ? object->GetComponent<Receiver>() : nullptr;
            texts.push_back(receiver != nullptr && receiver->item.has_value() ? TextOf(receiver->item) : "-");
        }
        return texts;
    }

    TableProvider* provider = nullptr;
    GameObject* prefab = nullptr;
    VromiPersistentDataCache* cache = nullptr;
};

TEST_F(VromiListTest, AProviderFillsTheListThroughItsFilters) {
    auto* list = MakeList<game::VromiList>([](game::VromiList& l, game::VromiScrollList&) { l.filterA = "fruit"; });
    EXPECT_EQ(list->get_ScrollList()->GetItemCount(), 0);  // a plain list never fills itself
    list->Redraw();
    EXPECT_EQ(Shown(*list->get_ScrollList()), (std::vector<std::string>{"apple", "pear", "plum"}));
    EXPECT_EQ(list->items.size(), 3u);
    EXPECT_EQ(PublishedIndex(), 0);  // no selection key: the first item

    // No items at all empties a filled list and moves the published index from 0 to -1.
    list->SetItems(std::nullopt);
    EXPECT_EQ(list->get_ScrollList()->GetItemCount(), 0);
    EXPECT_EQ(PublishedIndex(), -1);
}

TEST_F(VromiListTest, ItsSizeIsTheScrollListsAndNothingWithoutOne) {
    auto* list = MakeList<game::VromiList>();
    EXPECT_EQ(list->get_Size(), engine::Vector2(200.0f, 100.0f));
    // The list's size follows at once, so it is read from the scroll list rather than stored at
    // set-up.
    list->get_ScrollList()->set_Size({150.0f, 80.0f});
    EXPECT_EQ(list->get_Size(), engine::Vector2(150.0f, 80.0f));
    // No scroll list on this object: the size is zero instead of a failed access.
    auto* bare = GameObject::Create("Bare")->AddComponent<game::VromiList>();
    EXPECT_EQ(bare->get_Size(), engine::Vector2(0.0f, 0.0f));
}

TEST_F(VromiListTest, APersistentFilterListFollowsItsKeysWhileEnabled) {
    // Written before the list exists, so its first fill already has to use the cached filter and
    // not its own "veg".
    cache->SetValue("shelf", VromiPersistentDataCache::Box(std::string("fruit")));
    auto* list = MakeList<game::VromiPersistentFilterList>([](game::VromiPersistentFilterList& l, game::VromiScrollList&) {
        l.filterAKey = "shelf";
        l.filterA = "veg";
    });
    EXPECT_EQ(Shown(*list->get_ScrollList()), (std::vector<std::string>{"apple", "pear", "plum"}));
    // There is no Step between write and check: the refresh happens inside SetValue.
    cache->SetValue("shelf", VromiPersistentDataCache::Box(std::string("veg")));
    EXPECT_EQ(Shown(*list->get_ScrollList()), std::vector<std::string>{"leek"});
    cache->SetValue("shelf", VromiPersistentDataCache::Box(7));  // not a string: the list's own filter
    EXPECT_EQ(provider->asked.back(), "veg");

    const std::size_t asked = provider->asked.size();
    list->get_gameObject()->SetActive(false);
    cache->SetValue("shelf", VromiPersistentDataCache::Box(std::string("fruit")));
    list->get_gameObject()->SetActive(true);
    EXPECT_EQ(provider->asked.size(), asked);  // no refresh while disabled, nor on a later enable
    // The key already holds "fruit", so a write counts as a change even when the text is equal. A
    // second binding left over from the first enable would make this two queries.
    cache->SetValue("shelf", VromiPersistentDataCache::Box(std::string("fruit")));
    EXPECT_EQ(provider->asked.size(), asked + 1);  // bound again, once
}

TEST_F(VromiListTest, TheStoredSelectionPicksTheLastEntryOfThatObject) {
    // One object stands at positions 1 and 3. Both match the stored selection, and the later one
    // wins, so 3 is published.
    const std::any shared = Word("twin");
    provider->answers["twins"] = {Word("a"), shared, Word("b"), shared};
    cache->SetValue("list.data", std::make_shared<const std::any>(shared));
    auto* list = MakeList<game::VromiList>([](game::VromiList& l, game::VromiScrollList& s) {
        l.filterA = "twins";
        s.selectedDataKey = "list.data";
    });
    list->Redraw();
    EXPECT_EQ(PublishedIndex(), 3);
}

TEST_F(VromiListTest, AReuseListKeepsThePublishedSelectionAcrossPopulations) {
    // The ints are ordinary entries and count towards the index, which puts "three" at 2.
    provider->answers["mixed"] = {Word("one"), std::any(2), Word("three"), std::any(4), Word("five")};
    // The copy shares the pointer held by the provider's table, so it matches the item that a
    // query returns.
    const std::any chosen = provider->answers["mixed"][2];
    cache->SetValue("list.data", std::make_shared<const std::any>(chosen));
    auto* list = MakeList<game::VromiReuseList>([](game::VromiReuseList& l, game::VromiScrollList& s) {
        l.filterA = "mixed";
        s.selectedDataKey = "list.data";
    });
    Step();  // the start-up refresh
    game::VromiScrollList* scroll = list->get_ScrollList();
    EXPECT_EQ(scroll->GetItemCount(), 5);
    EXPECT_TRUE(list->items.empty());  // the scroll list makes the objects, from its pools
    EXPECT_GE(scroll->cloneCounter, 1);
    EXPECT_EQ(PublishedIndex(), 2);
    ASSERT_NE(cache->GetValue("list.data"), nullptr);
    // The stored object is still the chosen one; filling the list did not replace it with the
    // first item.
    EXPECT_EQ(TextOf(*cache->GetValue("list.data")), "three");
    list->Redraw();
    // Filling the list a second time must find the same item again rather than fall back to index
    // 0.
    EXPECT_EQ(PublishedIndex(), 2);
}

TEST_F(VromiListTest, TheRememberedSelectionIsFoundAmongTheItemsTheListsProviderGives) {
    provider->answers["mixed"] = {Word("one"), std::any(2), Word("three"), std::any(4), Word("five")};
    const std::any chosen = provider->answers["mixed"][4];
    cache->SetValue("list.data", std::make_shared<const std::any>(chosen));
    // The list's logic sees only the words: "five" is its third item.
    const auto words = [](game::VromiItemCatalog& all) {
        // Collects raw pointers to entries that the catalog owns, so the result is good only while
        // those entries exist. Here it keeps catalog positions 0, 2 and 4.
        std::vector<game::VromiScrollList::Item*> kept;
        for (const auto& item : all.get_Items())
            if (item->data.type() != typeid(int)) kept.push_back(item.get());
        return kept;
    };
    // Capturing by reference is enough here, because MakeList calls the function before it
    // returns.
    auto* list = MakeList<game::VromiReuseList>([&](game::VromiReuseList& l, game::VromiScrollList& s) {
        l.filterA = "mixed";
        s.selectedDataKey = "list.data";
        s.itemsProvider = words;
        // Copies words, since the scroll list keeps this function after the enclosing lambda has
        // ended. It has to agree with itemsProvider: index 2 must name the third kept entry, and
        // an index outside the kept ones gives null.
        s.itemAccessor = [words](game::VromiItemCatalog& all, int index) -> game::VromiScrollList::Item* {
            const std::vector<game::VromiScrollList::Item*> kept = words(all);
            return index >= 0 && index < static_cast<int>(kept.size()) ? kept[static_cast<std::size_t>(index)] : nullptr;
        };
    });
    Step();  // the start-up refresh
    ASSERT_EQ(list->get_ScrollList()->GetItems().size(), 3u);
    // The index counts the kept items, so "five" is 2 here although it is fifth in the catalog.
    EXPECT_EQ(PublishedIndex(), 2);
    ASSERT_NE(cache->GetValue("list.data"), nullptr);
    EXPECT_EQ(TextOf(*cache->GetValue("list.data")), "five");
}

TEST_F(VromiListTest, TheSimulatorLaysOutSpacersAroundTemplateClones) {
    auto* list = MakeList<game::VromiListSimulator>([](game::VromiListSimulator& l, game::VromiScrollList&) {
        l.leadingSpacers = 2;
        l.itemCount = 3;
        l.trailingSpacers = 1;
    });
    Step();
    const auto& records = list->get_ScrollList()->get_Catalog().get_Items();
    ASSERT_EQ(records.size(), 6u);
    // The order is leading spacers, clones, trailing spacers: 2 + 3 + 1 = 6 entries, where kind 1
    // is a spacer and kind 0 a clone.
    const int kinds[] = {1, 1, 0, 0, 0, 1};
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i]->kind, kinds[i]) << i;
        // The receiver comes with the template, so its presence tells a clone from a spacer.
        EXPECT_EQ(records[i]->get_Object()->GetComponent<Receiver>() != nullptr, kinds[i] == 0) << i;
    }
    EXPECT_EQ(records[0]->get_Object()->get_name(), game::VromiListSimulator::kSpacerName);

    auto* bare = MakeList<game::VromiListSimulator>([](game::VromiListSimulator& l, game::VromiScrollList&) {
        l.itemPrefab = nullptr;
        l.itemCount = 3;
    });
    Step();
    // Without a template nothing is laid out, whatever itemCount asks for.
    EXPECT_EQ(bare->get_ScrollList()->GetItemCount(), 0);
}

TEST_F(VromiListTest, TheScannerWritesTheFirstItemAndActsOnlyOnAChange) {
    GameObject* object = GameObject::Create("Scanner");
    object->SetActive(false);
    // On the scanner's own object, where the scanner's actions reach it.
    auto* recorder = object->AddComponent<ActionRecorder>();
    auto* scanner = object->AddComponent<game::VromiDataScanner>();
    scanner->providerObject = provider->get_gameObject();
    scanner->filterA = "fruit";
    scanner->targetKey = "found";
    scanner->foundAction = "Found";
    scanner->emptyAction = "Empty";
    int writes = 0;
    // The comparison adds 1 for the scanned key and 0 for another one, so unrelated writes do not
    // count.
    cache->AddChanged([&](const VromiPersistentDataCache::PersistentData& data) { writes += data.key == "found"; });
    object->SetActive(true);  // the first enable scans
    ASSERT_NE(cache->GetValue("found"), nullptr);
    EXPECT_EQ(TextOf(*cache->GetValue("found")), "apple");
    scanner->Scan();
    scanner->Scan();
    // Three scans found something, but only the first changed the state from nothing to found, so
    // there is one action.
    EXPECT_EQ(recorder->actions, std::vector<std::string>{"Found"});
    // Unlike the action, the value is written on every scan: one on enabling and two by hand.
    EXPECT_EQ(writes, 3);

    // The filter keeps its entry, so the provider now answers with an empty list rather than with
    // no answer.
    provider->answers["fruit"].clear();
    scanner->Scan();
    EXPECT_EQ(recorder->actions, (std::vector<std::string>{"Found", "Empty"}));
    ASSERT_NE(cache->Find("found"), nullptr);  // the entry stays, holding nothing
    EXPECT_EQ(cache->GetValue("found"), nullptr);

    object->SetActive(false);
    // Disabling removes the entry itself, whereas an empty scan leaves it in place without a
    // value.
    EXPECT_EQ(cache->Find("found"), nullptr);
}

TEST_F(VromiListTest, AScannerScansAgainWhenItsFilterKeyChanges) {
    cache->SetValue("aisle", VromiPersistentDataCache::Box(std::string("fruit")));
    GameObject* object = GameObject::Create("Scanner");
    object->SetActive(false);
    auto* scanner = object->AddComponent<game::VromiDataScanner>();
    scanner->providerObject = provider->get_gameObject();
    scanner->filterAKey = "aisle";
    scanner->targetKey = "found";
    object->SetActive(true);
    ASSERT_NE(cache->GetValue("found"), nullptr);
    EXPECT_EQ(TextOf(*cache->GetValue("found")), "apple");

    cache->SetValue("aisle", VromiPersistentDataCache::Box(std::string("veg")));
    // The scan ran inside SetValue, with no Step in between.
    ASSERT_NE(cache->GetValue("found"), nullptr);
    EXPECT_EQ(TextOf(*cache->GetValue("found")), "leek");

    // The filter listener itself re-queries with the filter strings as they stand.
    provider->answers["veg"] = {Word("kale")};
    scanner->OnFilterChanged(nullptr);
    ASSERT_NE(cache->GetValue("found"), nullptr);
    EXPECT_EQ(TextOf(*cache->GetValue("found")), "kale");
    // One query each for enabling, the key change and the direct call. The last still asks for
    // "veg", the filter taken over from the key.
    EXPECT_EQ(provider->asked, (std::vector<std::string>{"fruit", "veg", "veg"}));
}

TEST_F(VromiListTest, ARepeatingScannerScansOnItsIntervalUntilDisabled) {
    GameObject* object = GameObject::Create("Scanner");
    object->SetActive(false);
    auto* scanner = object->AddComponent<game::VromiDataScanner>();
    scanner->providerObject = provider->get_gameObject();
    scanner->filterA = "fruit";
    scanner->targetKey = "found";
    scanner->repeat = true;
    scanner->interval = 0.5f;
    object->SetActive(true);
    object->SetActive(false);
    object->SetActive(true);  // enabling twice leaves one repeating scan
    const std::size_t first = provider->asked.size();
    // The second enable did not scan again; the one query belongs to the first.
    EXPECT_EQ(first, 1u);
    StepSeconds(1.05f);
    // With an interval of 0.5, scans fall at 0.5 and 1.0 seconds; the extra 0.05 keeps the second
    // clear of the limit. A leftover repetition from the first enable would double the count.
    EXPECT_EQ(provider->asked.size(), first + 2);
    object->SetActive(false);
    StepSeconds(1.0f);
    EXPECT_EQ(provider->asked.size(), first + 2);
    // Disabling also takes the scanned value out of the cache.
    EXPECT_EQ(cache->Find("found"), nullptr);

    scanner->interval = 0.0f;
    object->SetActive(true);
    StepSeconds(1.0f);
    EXPECT_EQ(provider->asked.size(), first + 2);  // no interval: no repetition
}

}  // namespace
