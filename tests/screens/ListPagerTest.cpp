/*
 * Tests how list pagers fetch items from a provider on their own game object, choose a prefab for
 * each item, and answer redraw orders and index actions. A probe component acts as the provider:
 * it records the key of each request and returns the items a test has put in it, so the probe is
 * filled before the fetch. Some tests call Refresh directly. Those with a bouncy list first set up
 * a camera and step two frames, then reset the screen at the end.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ListCameraScope.h"
#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/ScriptableObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/ObjectPair.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreListingDefinition.h"
#include "screens/AgentRedrawBouncyList.h"
#include "screens/BouncyScrollList.h"
#include "screens/ListPager.h"
#include "screens/LocationListScreen.h"
#include "screens/RegionListPager.h"
#include "store/IndexActionListPager.h"
#include "vromi/VromiWidget.h"
#include "vromi/IVromiItemProvider.h"

namespace {

// Hands out its items and remembers the keys it was asked with.
class ProviderProbe : public engine::MonoBehaviour, public game::IVromiItemProvider {
public:
    // Optional, so that a request without a key can be told from one with an empty key.
    std::vector<std::optional<std::string>> keys;
    std::vector<std::any> items;
    void GetItems(const std::optional<std::string>& key, int, int, std::vector<std::any>& out) override {
        keys.push_back(key);
        // Replaces whatever the caller's vector held and ignores the two range numbers, so the
        // full item list comes back for each request.
        out = items;
    }
};

// Runs during static initialisation, before a test can add the component. The bool exists only to
// give the registration something to initialise.
const bool registered = [] {
    engine::TypeRegistry::Register<ProviderProbe, engine::MonoBehaviour>("Tests.ProviderProbe");
    return true;
}();

class ListPagerTest : public EngineFixture {};

}  // namespace

TEST_F(ListPagerTest, TheProviderKeyIsTheSettingElseTextData) {
    engine::GameObject* object = engine::GameObject::Create("Source");
    auto* provider = object->AddComponent<ProviderProbe>();
    auto* pager = object->AddComponent<game::ProviderListPager>();
    // Three refreshes, three ways to a key: text data is the key while no setting exists, data
    // that is not text (42) gives no key, and a set providerKey wins over the text passed in. The
    // provider is asked each time, hence three recorded keys.
    pager->Refresh(std::string("weapons"));
    pager->Refresh(42);
    pager->providerKey = "fixed";
    pager->Refresh(std::string("ignored"));
    ASSERT_EQ(provider->keys.size(), 3u);
    EXPECT_EQ(provider->keys[0], "weapons");
    EXPECT_EQ(provider->keys[1], std::nullopt);
    EXPECT_EQ(provider->keys[2], "fixed");

    // An object without a provider is a valid case: the pager reports an empty list and a count of
    // 0 instead of failing.
    engine::GameObject* bare = engine::GameObject::Create("NoProvider");
    auto* lonely = bare->AddComponent<game::ProviderListPager>();
    EXPECT_TRUE(lonely->GetItems().empty());
    EXPECT_EQ(lonely->get_Count(), 0);
}

TEST_F(ListPagerTest, StoreAndPairSourcesChooseThePrefabByItem) {
    engine::GameObject* defaultPrefab = engine::GameObject::Create("Default");
    engine::GameObject* storePrefab = engine::GameObject::Create("Store");
    engine::GameObject* pairPrefab = engine::GameObject::Create("Pair");
    // The listings are made alike except that the second gets a store item id. That id alone
    // decides between them: without it a listing takes the default prefab, with it the store
    // prefab.
    const auto group = engine::ScriptableObject::CreateInstance<game::StoreListingDefinition>();
    const auto listing = engine::ScriptableObject::CreateInstance<game::StoreListingDefinition>();
    listing->set_StoreItemId("rifle");
    const auto storeItem = engine::ScriptableObject::CreateInstance<game::StoreItemDefinition>();

    engine::GameObject* object = engine::GameObject::Create("Store list");
    auto* provider = object->AddComponent<ProviderProbe>();
    // The element types matter, because std::any matches the exact type stored: the listings go in
    // as raw pointers, the store item as its smart pointer. The pager must recognise both forms,
    // and the plain string falls through to the default prefab.
    provider->items = {group.get(), listing.get(), storeItem, std::string("other")};
    auto* store = object->AddComponent<game::StoreListPager>();
    store->defaultPrefab = defaultPrefab;
    store->storeItemPrefab = storePrefab;
    store->Refresh({});
    const std::vector<engine::GameObject*> expected = {defaultPrefab, storePrefab, storePrefab, defaultPrefab};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(store->GetItemPrefab(i), expected[static_cast<std::size_t>(i)]) << i;

    engine::GameObject* pairs = engine::GameObject::Create("Pair list");
    // Both halves of the pair are null, yet it still takes the pair prefab: the choice rests on
    // the item's type, not on its contents.
    pairs->AddComponent<ProviderProbe>()->items = {game::ObjectPair(nullptr, nullptr), std::string("other")};
    auto* pairSource = pairs->AddComponent<game::PairListPager>();
    pairSource->defaultPrefab = defaultPrefab;
    pairSource->pairPrefab = pairPrefab;
    pairSource->Refresh({});
    EXPECT_EQ(pairSource->GetItemPrefab(0), pairPrefab);
    EXPECT_EQ(pairSource->GetItemPrefab(1), defaultPrefab);
}

TEST_F(ListPagerTest, TheRedrawAgentRebuildsTheActiveListsBelowItOnItsKind) {
    (void)MakeListCamera();
    engine::GameObject* root = engine::GameObject::Create("Screen");
    auto* agent = root->AddComponent<game::AgentRedrawBouncyList>();
    agent->dataValue = std::string("page2");
    std::vector<ProviderProbe*> providers;
    for (const char* name : {"Shown", "Hidden"}) {
        engine::GameObject* child = engine::GameObject::Create(name);
        // The lists hang below the agent's object, since the agent looks for lists to redraw
        // beneath itself.
        child->get_transform()->SetParent(root->get_transform());
        providers.push_back(child->AddComponent<ProviderProbe>());
        child->AddComponent<game::ProviderListPager>();
        child->AddComponent<game::BouncyScrollList>();
    }
    Step(2);
    providers[1]->get_gameObject()->SetActive(false);
    // Starting the lists may already have fetched items, so the counts are taken after the two
    // frames and later checks compare against them, not against zero.
    const std::size_t shownBefore = providers[0]->keys.size();
    const std::size_t hiddenBefore = providers[1]->keys.size();
    // Kind 3 is refused and must not cause a fetch. Kind 4 is accepted and causes exactly one in
    // the shown list, keyed by the agent's dataValue, while the inactive list is passed over.
    EXPECT_FALSE(agent->HandleOrder({3, nullptr, {}}));
    EXPECT_EQ(providers[0]->keys.size(), shownBefore);
    EXPECT_TRUE(agent->HandleOrder({4, nullptr, {}}));
    ASSERT_EQ(providers[0]->keys.size(), shownBefore + 1);
    EXPECT_EQ(providers[0]->keys.back(), "page2");
    EXPECT_EQ(providers[1]->keys.size(), hiddenBefore);
    engine::Screen::Reset();
}

TEST_F(ListPagerTest, TheRegionSourceChoosesThePrefabByTheLocationsGroup) {
    engine::GameObject* object = engine::GameObject::Create("Regions");
    auto* provider = object->AddComponent<ProviderProbe>();
    auto* pager = object->AddComponent<game::RegionListPager>();
    pager->defaultPrefab = engine::GameObject::Create("Default");
    pager->secondPrefab = engine::GameObject::Create("Second");
    pager->thirdPrefab = engine::GameObject::Create("Third");
    // Owns the definitions for the length of the test. The region entries below are given raw
    // pointers, which would dangle if these owners went away.
    std::vector<std::shared_ptr<game::LocationDefinition>> locations;
    for (const int group : {1, 2, 3}) {
        locations.push_back(engine::ScriptableObject::CreateInstance<game::LocationDefinition>());
        locations.back()->set_Group(group);
        // Groups 1, 2 and 3 get indices 0, 1 and 2 and should take the default, second and third
        // prefab in turn. The string added after the loop is no region and falls back to the
        // default.
        provider->items.emplace_back(game::RegionEntry(locations.back().get(), "area", group - 1, pager));
    }
    provider->items.emplace_back(std::string("not a region"));
    pager->Refresh({});
    const std::vector<std::string> expected = {"Default", "Second", "Third", "Default"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(pager->GetItemPrefab(i), nullptr);
        EXPECT_EQ(pager->GetItemPrefab(i)->get_name(), expected[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(pager->GetItemPrefab(4), nullptr) << "beyond the items";
}

TEST_F(ListPagerTest, TheIndexActionShowsItsItemAndMakesItCurrent) {
    (void)MakeListCamera();
    engine::GameObject* object = engine::GameObject::Create("List");
    // Kept inactive while the pager, prefab, orientation and size are set, so the list first wakes
    // with its full setup.
    object->SetActive(false);
    auto* provider = object->AddComponent<ProviderProbe>();
    // Six items of 100 give 600 of content. Scrolled to 350, the 200 view covers 350 to 550, which
    // still lies inside, so the end of the list does not alter the expected position.
    for (int i = 0; i < 6; ++i) provider->items.emplace_back(i);
    auto* pager = object->AddComponent<game::IndexActionListPager>();
    pager->actionName = "ShowItem";
    engine::GameObject* prefab = engine::GameObject::Create("Item");
    prefab->SetActive(false);
    // With orientation 1 the list runs along x, so the width of 100 spaces the items and the
    // height of 80 plays no part.
    prefab->AddComponent<game::VromiWidget>()->set_Size({100.0f, 80.0f});
    pager->defaultPrefab = prefab;
    auto* list = object->AddComponent<game::BouncyScrollList>();
    list->orientation = 1;
    list->set_Size({200.0f, 100.0f});
    object->SetActive(true);
    Step(2);
    ASSERT_NE(list->get_Controller(), nullptr);
    ASSERT_TRUE(pager->get_Active()) << "active from the start";

    const struct {
        const char* name;
        const char* action;
        std::any data;
        bool active;
        bool handled;
    } cases[] = {
        {"another action", "Other", std::any(4), true, false},
        {"data that is not an index", "ShowItem", std::any(std::string("4")), true, false},
        {"an inactive source", "ShowItem", std::any(4), false, false},
        {"the action with an index", "ShowItem", std::any(4), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Index and position go back to 0 before the source is switched on or off. The refused
        // cases must leave both untouched, and the last case must move them from a known start.
        pager->set_Index(0);
        list->get_Controller()->set_Position({0.0f, 0.0f});
        pager->set_Active(c.active);
        // The data must hold an int: the text "4" is refused, not converted.
        EXPECT_EQ(pager->HandleAction(c.action, nullptr, c.data), c.handled);
        EXPECT_EQ(pager->get_Index(), c.handled ? 4 : 0);
        // Item 4 (offset 400, 100 long) centred in a 200 view: scroll position 350.
        EXPECT_FLOAT_EQ(list->get_Controller()->get_Position().x, c.handled ? 350.0f : 0.0f);
    }
    engine::Screen::Reset();
}
