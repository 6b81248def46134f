/*
 * Tests how a currency display binds an amount, follows the wallet, counts up and loads its icon
 * and colours. ApplyItem binds the display; after that a timer driven by stepped frames refreshes
 * it from the wallet unless refreshing is suspended. Icon loads are started and finished
 * separately, so tests can complete them in a chosen order. Tests that need records or prefabs
 * write temporary assets before loading them, and reset the database or content loader at the end
 * because both are shared between tests.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include <any>
#include "gamedata/GameDatabase.h"
#include "common/DataAssetDocuments.h"
#include "common/ProjectPaths.h"
#include "common/TempAssets.h"
#include "common/TempDataFolder.h"
#include "gamedata/ItemDefinition.h"
#include "content/ContentLoader.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "profile/PlayerProfile.h"
#include "screens/CurrencyDisplay.h"
#include "services/GameClock.h"
#include "vromi/VromiText.h"
#include "vromi/VromiTextCounter.h"
#include "vromi/VromiTransitionTweener.h"
#include "engine/Transform.h"

using game::CurrencyBasic;
using game::CurrencyDisplayData;
using game::DisplayAmount;

namespace {

// The counter exists from the start but is not connected to the display; a test that wants
// counting assigns it to Data().counter. Until then changes reach the plain text alone.
class CurrencyDisplayTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        game::GameClock::ResetState();
        // The global instance points at the fixture's own member, so wallet changes made through
        // profile are what the display reads.
        game::PlayerProfile::SetInstance(&profile);
        engine::GameObject* object = engine::GameObject::Create("Coins");
        display = object->AddComponent<CurrencyBasic>();
        text = engine::GameObject::Create("Text")->AddComponent<game::VromiText>();
        counterText = engine::GameObject::Create("CounterText")->AddComponent<game::VromiText>();
        counter = object->AddComponent<game::VromiTextCounter>();
        counter->text = counterText;
        counter->duration = 0.5f;
        Data().CurrencyId = "gold";
        Data().text = text;
    }
    void TearDown() override {
        // Cleared before the base teardown and before profile is destroyed, so no dangling pointer
        // is left behind for later code.
        game::PlayerProfile::SetInstance(nullptr);
        EngineFixture::TearDown();
    }
    // Returns the display's live data by reference, so edits made through it change the display
    // itself and not a copy.
    CurrencyDisplayData& Data() { return display->get_Data(); }

    game::PlayerProfile profile;
    CurrencyBasic* display = nullptr;
    game::VromiText* text = nullptr;
    game::VromiText* counterText = nullptr;
    game::VromiTextCounter* counter = nullptr;
};

}  // namespace

TEST_F(CurrencyDisplayTest, SuspendingTwiceThenClearingRefreshesOnce) {
    Data().ApplyItem(DisplayAmount{5});
    EXPECT_EQ(text->get_Text(), "5");
    Data().set_SuspendRefresh(true);
    Data().set_SuspendRefresh(true);
    // Taken after suspending, so the difference measured below comes from lifting the suspension.
    const int before = Data().get_RefreshCount();
    // Writing the field does not redraw the text. It keeps showing 5 until a refresh runs, which
    // makes a stray refresh visible as 1,250.
    Data().Amount = 1250;
    Step(120);  // suspended: the timer does nothing
    EXPECT_EQ(text->get_Text(), "5");
    Data().set_SuspendRefresh(false);
    Data().set_SuspendRefresh(false);
    // Two calls with true and two with false add one refresh in total; repeating the current value
    // adds none.
    EXPECT_EQ(Data().get_RefreshCount(), before + 1);
    EXPECT_EQ(text->get_Text(), "1,250");
}

TEST_F(CurrencyDisplayTest, TheCountUpReachesTheWalletBalanceOnTheGameClock) {
    Data().UseWalletBalance = true;
    Data().counter = counter;
    // An empty value carries no amount, so the display binds with what the wallet holds, which is
    // still nothing.
    Data().ApplyItem({});
    EXPECT_EQ(counter->get_ShownValue(), 0);
    profile.get_Wallet().AddWithReason("gold", 300, 0, 0);
    Step();  // the first update refreshes at once
    // The target jumps to the new balance at once, while the shown value needs the counter's
    // duration to catch up.
    EXPECT_EQ(counter->get_TargetValue(), 300);
    // Forty frames outlast the half second set in SetUp, so the count has finished.
    Step(40);
    EXPECT_EQ(counter->get_ShownValue(), 300);
    EXPECT_EQ(counterText->get_Text(), "300");
    EXPECT_EQ(text->get_Text(), "300");

    // A display without a counter does not count, not even its amount.
    CurrencyDisplayData plain;
    plain.Amount = 4;
    plain.AddAndCountTo(10);
    EXPECT_EQ(plain.Amount, 4);
}

TEST_F(CurrencyDisplayTest, RefreshFollowsTheGameClockNotTheWallClock) {
    Data().UseWalletBalance = true;
    Data().RefreshInterval = 0.5f;
    Data().ApplyItem({});
    // Uses up the immediate refresh of the first update while the wallet is still empty. If the
    // coins were added before this step, the text would show 40 at once and the interval would go
    // untested.
    Step();
    profile.get_Wallet().AddWithReason("gold", 40, 0, 0);
    Step(20);
    // Twenty frames are shorter than the interval, so the text is still the old one; the next
    // fifteen bring the total to 35 and pass it.
    EXPECT_EQ(text->get_Text(), "0");
    Step(15);  // half a second of frames since the last refresh
    EXPECT_EQ(text->get_Text(), "40");
}

TEST_F(CurrencyDisplayTest, AnIconLoadOfAnEarlierBindIsDropped) {
    TempAssets assets;
    assets.Write("Resources/Icons/Gold.prefab.json", R"({"objects": [{"id": 1, "name": "GoldIcon"}]})");
    game::ContentLoader::Initialize();
    engine::GameObject* anchor = engine::GameObject::Create("Anchor");
    std::vector<std::string> landed;
    Data().set_IconPath("Icons/Gold");
    // Starting a load returns a callback that stands for its completion, and nothing is created
    // until it is invoked. Both loads are started before either finishes, so the second makes the
    // first one stale.
    auto early = Data().BeginIconLoad([&](engine::GameObject*) { landed.push_back("early"); }, anchor->get_transform());
    auto late = Data().BeginIconLoad([&](engine::GameObject*) { landed.push_back("late"); }, anchor->get_transform());
    early->Invoke(true);  // finished after the display was bound again
    late->Invoke(true);
    // The stale completion neither calls its handler nor makes an object, which is why the anchor
    // ends with a single child.
    EXPECT_EQ(landed, std::vector<std::string>{"late"});
    EXPECT_EQ(anchor->get_transform()->get_childCount(), 1);
    game::ContentLoader::Reset();
}

// Every bind destroys the icon it shows and makes a new one, also for a new
// amount of the same currency.
TEST_F(CurrencyDisplayTest, EveryBindReplacesTheIconAlsoForTheSameCurrency) {
    TempAssets assets;
    assets.Write("Resources/Icons/Gold.prefab.json", R"({"objects": [{"id": 1, "name": "GoldIcon"}]})");
    assets.Write("Resources/Icons/Gem.prefab.json", R"({"objects": [{"id": 1, "name": "GemIcon"}]})");
    // The index names the tables to load and the second document holds the records. The text1
    // field of each record supplies the icon path that is checked below.
    assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Items", "Items"}}));
    assets.WriteResource("GameData/Items", DataAssetDocument("ItemDefinition", {{{"id", "gold"}, {"text1", "Icons/Gold"}},
                                                                              {{"id", "gems"}, {"text1", "Icons/Gem"}}}));
    // Drops the tables of any earlier test, so LoadAllTables below starts from the documents just
    // written.
    game::GameDatabase::ResetInstance();
    game::ContentLoader::Initialize();
    game::GameDatabase::get_Instance().LoadAllTables();
    engine::GameObject* anchor = engine::GameObject::Create("Anchor");
    Data().iconAnchor = anchor->get_transform();
    DisplayAmount amount;
    amount.Amount = 5;
    Data().ApplyItem(std::any(amount));
    // A Ref turns false once its object is destroyed, which a raw pointer could not show. It lets
    // the test follow the old icon after the display has let go of it.
    const engine::Ref<engine::GameObject> icon(Data().get_IconInstance());
    ASSERT_TRUE(icon);
    amount.Amount = 7;
    Data().ApplyItem(std::any(amount));
    EXPECT_EQ(text->get_Text(), "7");
    ASSERT_NE(Data().get_IconInstance(), nullptr);
    EXPECT_NE(Data().get_IconInstance(), icon.get()) << "a new icon";
    EXPECT_EQ(Data().get_IconPath(), "Icons/Gold");
    // The step lets the destruction take effect; the Ref and the child count are read after it for
    // that reason.
    Step();
    EXPECT_FALSE(icon) << "the old icon is destroyed";
    EXPECT_EQ(anchor->get_transform()->get_childCount(), 1);

    // Changing the id alone is not enough: the next bind looks up the new currency's record and
    // takes its icon path.
    Data().CurrencyId = "gems";
    Data().ApplyItem(std::any(amount));
    ASSERT_NE(Data().get_IconInstance(), nullptr);
    EXPECT_NE(Data().get_IconInstance(), icon.get());
    EXPECT_EQ(Data().get_IconPath(), "Icons/Gem");
    game::GameDatabase::ResetInstance();
    game::ContentLoader::Reset();
}

TEST_F(CurrencyDisplayTest, ANewIconJoinsTheAnchorsTintOnlyTransition) {
    TempAssets assets;
    assets.Write("Resources/Icons/Gem.prefab.json", R"({"objects": [{"id": 1, "name": "GemIcon",
        "children": [{"id": 2, "name": "Face", "components": [{"id": 3, "type": "VromiWidget"}]}]}]})");
    game::ContentLoader::Initialize();
    // The cases differ in whether the transition also moves its target. Without movement the new
    // icon takes over the target slot; with movement the earlier target stays.
    const struct {
        const char* name;
        bool moves;
        bool retargeted;
    } cases[] = {{"tint only", false, true}, {"a moving transition", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* anchor = engine::GameObject::Create("Anchor");
        auto* tweener = anchor->AddComponent<game::VromiTransitionTweener>();
        tweener->applyPosition = c.moves;
        engine::GameObject* earlier = engine::GameObject::Create("EarlierIcon");
        tweener->targets.emplace_back(earlier);
        engine::GameObject* icon = nullptr;
        Data().set_IconPath("Icons/Gem");
        // The load is finished in the same statement, so the handler has already stored the icon
        // when it is checked below.
        Data().BeginIconLoad([&](engine::GameObject* made) { icon = made; }, anchor->get_transform())->Invoke(true);
        ASSERT_NE(icon, nullptr);
        // One target in both cases shows that a new icon replaces the earlier entry and is not
        // appended after it.
        ASSERT_EQ(tweener->targets.size(), 1u);
        // The target is the child that carries the widget, not the root object of the icon.
        engine::GameObject* face = icon->get_transform()->Find("Face")->get_gameObject();
        EXPECT_EQ(tweener->targets[0].get(), c.retargeted ? face : earlier);
    }
    game::ContentLoader::Reset();
}

TEST_F(CurrencyDisplayTest, APrefabSetsEverySettingOfTheDisplay) {
    TempAssets assets;
    // The numbers under ref point to the ids of components further down: 4 is the text, 6 the
    // counter and 8 the anchor's transform.
    assets.Write("Resources/UI/TestCoins.prefab.json", R"({"objects": [{"id": 1, "name": "Coins", "active": true,
  "components": [{"id": 2, "type": "CurrencyBasic", "fields": {"currencyId": "gems", "amount": 42, "text": {"ref": 4},
    "counter": {"ref": 6}, "iconAnchor": {"ref": 8}, "useAltIcon": true, "usePriceFormat": true,
    "useWalletBalance": true, "refreshInterval": 2.5, "keepTextColours": true}}],
  "children": [{"id": 3, "name": "Text", "active": true, "components": [{"id": 4, "type": "VromiText"}]},
               {"id": 5, "name": "Counter", "active": true, "components": [{"id": 6, "type": "VromiTextCounter"}]},
               {"id": 7, "name": "Anchor", "active": true, "components": [{"id": 8, "type": "engine.Transform"}]}]}]})");
    // Forgets assets loaded earlier, so that the prefab just written is the one that gets read.
    TempAssets::ForgetLoaded();
    auto* prefab = engine::Resources::Load<engine::GameObject>("UI/TestCoins");
    ASSERT_NE(prefab, nullptr);
    auto* made = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    ASSERT_NE(made, nullptr);
    CurrencyDisplayData& data = made->GetComponent<CurrencyBasic>()->get_Data();
    EXPECT_EQ(data.CurrencyId, "gems");
    EXPECT_EQ(data.Amount, 42);
    // References are compared with the children of the new instance. A reference still pointing
    // into the prefab would fail here, and the display would then write to the template's text.
    EXPECT_EQ(data.text.get(), made->get_transform()->Find("Text")->get_gameObject()->GetComponent<game::VromiText>());
    EXPECT_EQ(data.counter.get(),
              made->get_transform()->Find("Counter")->get_gameObject()->GetComponent<game::VromiTextCounter>());
    EXPECT_EQ(data.iconAnchor.get(), made->get_transform()->Find("Anchor"));
    EXPECT_TRUE(data.UseAltIcon);
    EXPECT_TRUE(data.UsePriceFormat);
    EXPECT_TRUE(data.UseWalletBalance);
    EXPECT_FLOAT_EQ(data.RefreshInterval, 2.5f);
    EXPECT_TRUE(data.KeepTextColours);
}

TEST_F(CurrencyDisplayTest, TheTextTakesBothColoursOfItsCurrencyOnlyWhenItHasBoth) {
    TempAssets assets;
    assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Items", "Items"}, {"Colours", "Colours"}}));
    // The gold record names two colours and the gems record one; silver is absent from the table
    // altogether.
    assets.WriteResource("GameData/Items",
                         DataAssetDocument("ItemDefinition", {{{"id", "gold"}, {"firstColourId", "amber"}, {"secondColourId", "ink"}},
                                                              {{"id", "gems"}, {"firstColourId", "amber"}}}));
    assets.WriteResource("GameData/Colours",
                         DataAssetDocument("ColourDefinition", {{{"id", "amber"}, {"red", "255"}, {"green", "128"},
                                                                 {"blue", "0"}, {"alpha", "255"}},
                                                                {{"id", "ink"}, {"red", "0"}, {"green", "0"},
                                                                 {"blue", "51"}, {"alpha", "255"}}}));
    game::GameDatabase::ResetInstance();
    game::ContentLoader::Initialize();
    game::GameDatabase::get_Instance().LoadAllTables();
    const struct {
        const char* name;
        const char* currency;
        bool keep;
        bool twoColours;
    } cases[] = {
        {"a currency with both colours", "gold", false, true},
        {"the display keeps its own colours", "gold", true, false},
        {"a currency with one colour", "gems", false, false},
        {"a currency missing from the database", "silver", false, false},
    };
    // New text widgets are made for each case, since a gradient left over from the gold case would
    // spoil the later ones that expect none.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* shown = engine::GameObject::Create("Shown")->AddComponent<game::VromiText>();
        auto* counted = engine::GameObject::Create("Counted")->AddComponent<game::VromiText>();
        // The counter's text is replaced too, because the colours must reach both the plain text
        // and the counted one.
        counter->text = counted;
        Data().text = shown;
        Data().counter = counter;
        Data().CurrencyId = c.currency;
        Data().KeepTextColours = c.keep;
        Data().ApplyItem(std::any());
        for (game::VromiText* widget : {shown, counted}) {
            EXPECT_EQ(widget->get_Gradient(), c.twoColours);
            if (c.twoColours) {
                // Colour parts are stored as 0 to 255 and scaled to 0 to 1: green 128 becomes
                // about 0.502 and blue 51 becomes 0.2. Checking one part of each colour also shows
                // that the first and second are not swapped.
                EXPECT_FLOAT_EQ(widget->get_Color1().g, 128.0f / 255.0f);
                EXPECT_FLOAT_EQ(widget->get_Color2().b, 51.0f / 255.0f);
            }
        }
    }
    game::GameDatabase::ResetInstance();
    game::ContentLoader::Reset();
}

TEST_F(CurrencyDisplayTest, ABoundAmountGivesWayToTheWalletUnlessRefreshIsSuspended) {
    profile.get_Wallet().AddWithReason("gold", 70, 0, 0);
    Data().UseWalletBalance = true;
    // The bind carries 5 while the wallet holds 70, so the result tells which source was used.
    Data().ApplyItem(DisplayAmount{5});
    EXPECT_EQ(Data().Amount, 70) << "the wallet wins at bind time";
    EXPECT_EQ(text->get_Text(), "70");

    Data().set_SuspendRefresh(true);
    // Suspension stops the wallet from overriding the amount, but a bind still writes its own
    // amount to the text.
    Data().ApplyItem(DisplayAmount{5});
    EXPECT_EQ(Data().Amount, 5) << "while suspended the fixed amount stays";
    EXPECT_EQ(text->get_Text(), "5");
    // Runs many frames to show that the timer does not bring the wallet's 70 back while refreshing
    // is suspended.
    Step(120);
    EXPECT_EQ(text->get_Text(), "5");
}

TEST_F(CurrencyDisplayTest, TheShippedCurrenciesColourTheirDisplaysWithBothOfTheirColours) {
    // Makes the shipped assets the data source for this test. The object stays in scope to the
    // end, so the folder is in place while the tables load.
    TempDataFolder shipped{ShippedAssetsDir()};
    game::GameDatabase::ResetInstance();
    game::ContentLoader::Initialize();
    game::GameDatabase::get_Instance().LoadAllTables();
    for (const char* currency : {"coins", "gems"}) {
        SCOPED_TRACE(currency);
        game::ItemDefinition* record = game::GameDatabase::get_Instance().GetItem(currency);
        ASSERT_NE(record, nullptr);
        const std::optional<engine::Color> first = record->GetFirstColour();
        const std::optional<engine::Color> second = record->GetSecondColour();
        // These stop the test before the optionals are dereferenced below, since reading an empty
        // one is undefined behaviour.
        ASSERT_TRUE(first.has_value());
        ASSERT_TRUE(second.has_value());
        auto* shown = engine::GameObject::Create("Shown")->AddComponent<game::VromiText>();
        Data().text = shown;
        // Removes the counter, leaving the new text as the one widget to be coloured.
        Data().counter = nullptr;
        Data().CurrencyId = currency;
        Data().ApplyItem(std::any(DisplayAmount{25}));
        EXPECT_TRUE(shown->get_Gradient());
        EXPECT_EQ(shown->get_Color1(), *first);
        EXPECT_EQ(shown->get_Color2(), *second);
        // Two equal colours would make the gradient invisible and would hide a mix-up of first and
        // second in the checks above.
        EXPECT_NE(*first, *second);
    }
    // Drops the shipped tables, so later tests do not find these records in the shared database.
    game::GameDatabase::ResetInstance();
    game::ContentLoader::Reset();
}
