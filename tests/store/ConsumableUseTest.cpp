/*
 * Runs the consumable use-or-buy flow against a small database that the fixture writes as asset
 * documents and loads. UseOrBuy either reports a use at once, puts a purchase prompt on
 * PopupStack, or fails; popping the prompt then carries the flow on into the purchase or a failed
 * report. Every outcome is read from the `used` and `bought` vectors, which the recorder callbacks
 * fill, and from the wallet, which starts with 100 coins. Buy and OnPackPurchaseResult are also
 * called directly, to check the later steps without a prompt. The database, the popup stack and
 * ConsumableUse are shared instances, so setup and teardown reset them around each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "gamedata/ConsumableData.h"
#include "gamedata/RefillPackDefinition.h"
#include "profile/ProfileFixture.h"
#include "profile/PurchaseManager.h"
#include "screens/PopupStack.h"
#include "store/ConsumableUse.h"
#include "store/UiHelpers.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "vromi/VromiActionDispatch.h"

namespace {

using game::ConsumableUse;

// One callback invocation, stored as received. The failed reports whose data is checked here carry
// a null `data`, so a receiver has to look at `failed` before using it.
struct Report {
    game::ConsumableData* data;
    std::int32_t amount;
    bool failed;
    // Normally the object handed to the flow, but a cancelled prompt passes its popup object
    // instead.
    engine::GameObject* source;
};

// The shot consumable (kind 1) is the wallet item "shots"; its pack sells 3 for
// 40 coins. The aim consumable (kind 2) has no pack.
class ConsumableUseTest : public ProfileFixture {
protected:
    void SetUp() override {
        // The shipped popup prefab is copied into the test's own assets because the prompt tests
        // need a real popup object; one of them reads `popupObject` from the top entry.
        std::ifstream prefab(std::string(ShippedAssetsDir()) + "/Resources/UI/PopupPrefab.prefab.json");
        std::stringstream text;
        text << prefab.rdbuf();
        assets.Write("Resources/UI/PopupPrefab.prefab.json", text.str());
        world = std::make_unique<engine::Engine>();
        engine::Application::SetPlaying(true);
        engine::Resources::UnloadAll();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        // The index names only Items and RefillPacks. The two consumables are written as separate
        // documents outside it.
        assets.WriteResource("GameData/DataAssetIndex",
                             DataAssetIndexDocument({{"Items", "Items"}, {"RefillPacks", "RefillPacks"}}));
        assets.WriteResource(
            "GameData/Items",
            DataAssetDocument("ItemDefinition", {{{"id", "coins"}}, {{"id", "shots"}}, {{"id", "aims"}}}));
        assets.WriteResource("GameData/ConsumableShot",
                             DataAssetDocument("ConsumableData", {{{"id", "shot"}, {"walletItemId", "shots"}}}));
        assets.WriteResource("GameData/ConsumableAim",
                             DataAssetDocument("ConsumableData", {{{"id", "aim"}, {"walletItemId", "aims"}}}));
        // A pack belongs to a consumable through an equal id: "shot" here matches the id in
        // ConsumableShot, while "aim" has no counterpart.
        assets.WriteResource(
            "GameData/RefillPacks",
            DataAssetDocument("RefillPackDefinition",
                              {{{"id", "shot"}, {"amount", "3"}, {"itemId", "coins"}, {"itemCount", "40"}}}));
        // Must stand between writing the documents and LoadAllTables. Tests that rewrite a
        // document repeat this pair of calls, so that the database picks up the new content.
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
        game::PlayerProfile::SetInstance(&profile);
        // Enough for one pack with a visible remainder: 100 - 40 = 60, the balance checked after
        // each purchase.
        profile.get_Wallet().Add("coins", 100, 0, 0, 0);
        game::PopupStack::ClearInstance();
        // Gives the prompt a known text, so a test can look for the leading "Buy " and for the
        // price.
        game::UiHelpers::SetText(ConsumableUse::PromptKeyKind1, "Buy {0} for {1}?");
        source = engine::GameObject::Create("Button");
        game::VromiActionDispatch::set_GlobalHandler(
            [this](const std::string& action, engine::GameObject*, const std::any&) {
                actions.push_back(action);
                return true;
            });
    }
    void TearDown() override {
        // The handler captures `this`, so it has to be removed before the fixture goes away.
        game::VromiActionDispatch::set_GlobalHandler(nullptr);
        // Popups, texts and the ConsumableUse instance are cleared while the engine still exists;
        // `world` is reset only afterwards.
        game::PopupStack::ClearInstance();
        game::UiHelpers::ClearTexts();
        ConsumableUse::ClearInstance();
        world.reset();
        engine::Application::CancelQuit();
        engine::Resources::UnloadAll();
        ProfileFixture::TearDown();
    }
    // The callback holds a reference to the vector, not a copy, so the vector must outlive the
    // flow. A buy callback may run long after UseOrBuy has returned, when the prompt is popped;
    // the fixture members live long enough for that.
    game::ConsumableDataCallback Recorder(std::vector<Report>& reports) {
        return [&reports](game::ConsumableData* data, std::int32_t amount, bool failed, engine::GameObject* from) {
            reports.push_back({data, amount, failed, from});
        };
    }
    // Starts the flow for kind 1 without a shooter, so no aim can refuse the use. The result is
    // true both when the item is used and when a prompt is opened; only the vectors and the popup
    // stack tell the two apart.
    bool UseOrBuyShot() {
        return ConsumableUse::get_Instance().UseOrBuy(1, nullptr, &profile, source, Recorder(used), Recorder(bought));
    }
    std::int64_t Balance(const char* id) { return profile.get_Wallet().GetBalance(id); }

    std::unique_ptr<engine::Engine> world;
    game::PlayerProfile profile;
    engine::GameObject* source = nullptr;
    // Kept apart from `bought` so that a test can tell which of the two callbacks ran. A flow that
    // fails before any prompt reports here, even when the reason is a missing pack.
    std::vector<Report> used;
    std::vector<Report> bought;
    std::vector<std::string> actions;
};

// With 2 shots in stock the report carries amount 1: one call uses one item, not the whole stock.
TEST_F(ConsumableUseTest, AnOwnedConsumableIsUsedAtOnce) {
    profile.get_Wallet().Add("shots", 2, 0, 0, 0);
    EXPECT_TRUE(UseOrBuyShot());
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0].data, game::GameDatabase::get_Instance().GetConsumable(1));
    EXPECT_EQ(used[0].amount, 1);
    EXPECT_FALSE(used[0].failed);
    EXPECT_EQ(used[0].source, source);
    EXPECT_FALSE(game::PopupStack::get_Instance().get_IsShowing());
}

TEST_F(ConsumableUseTest, AShootersAimMustBeAbleToTakeTheAbility) {
    // the aim consumable gets a pack too
    assets.WriteResource("GameData/RefillPacks",
                         DataAssetDocument("RefillPackDefinition",
                                           {{{"id", "shot"}, {"amount", "3"}, {"itemId", "coins"}, {"itemCount", "40"}},
                                            {{"id", "aim"}, {"amount", "2"}, {"itemId", "coins"}, {"itemCount", "30"}}}));
    TempAssets::ForgetLoaded();
    game::GameDatabase::get_Instance().LoadAllTables();
    // With a pack and a stock of 2 in place, neither can be the cause of the failures below, which
    // leaves the shooter's aim.
    ASSERT_NE(game::GameDatabase::get_Instance().GetRefillPack("aim"), nullptr);
    profile.get_Wallet().Add("aims", 2, 0, 0, 0);
    auto* shooter = engine::GameObject::Create("Shooter")->AddComponent<game::PlayerShooter>();
    game::AimController* aim = shooter->get_AimController();
    ASSERT_NE(aim, nullptr);
    const auto useAim = [&] {
        return ConsumableUse::get_Instance().UseOrBuy(2, shooter, &profile, source, Recorder(used), Recorder(bought));
    };
    EXPECT_TRUE(useAim());
    ASSERT_EQ(used.size(), 1u);
    EXPECT_FALSE(used[0].failed) << "an ability not yet active can be taken";

    // The ability number is the same 2 that `useAim` passes as the kind, which is why the next use
    // is refused.
    aim->ActivateAbility(2);
    EXPECT_FALSE(useAim()) << "the same ability again";
    ASSERT_EQ(used.size(), 2u);
    EXPECT_TRUE(used[1].failed);
    EXPECT_EQ(used[1].data, nullptr);

    // Only the aim component is destroyed and the shooter stays valid, so the flow has to notice
    // the missing aim by itself.
    engine::Object::DestroyImmediate(aim);
    EXPECT_FALSE(useAim()) << "a shooter without its aim";
    ASSERT_EQ(used.size(), 3u);
    EXPECT_TRUE(used[2].failed);
    EXPECT_EQ(Balance("aims"), 2) << "nothing is spent here";
}

TEST_F(ConsumableUseTest, WithoutStockThePromptShowsThePackAndConfirmingBuysIt) {
    ASSERT_EQ(Balance("coins"), 100);
    EXPECT_TRUE(UseOrBuyShot());
    EXPECT_TRUE(used.empty());
    const game::PopupEntry* top = game::PopupStack::get_Instance().get_Top();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->kind, game::PopupKind::ConfirmFirst);
    // rfind with position 0 can match only at the very start, so this is a prefix check.
    EXPECT_EQ(top->message.rfind("Buy ", 0), 0u) << top->message;
    EXPECT_NE(top->message.find("40"), std::string::npos) << "the price is in the prompt: " << top->message;

    // Pop runs the whole purchase before it returns: the coins have gone from 100 to 60 and the
    // report of 3 shots is there without stepping the engine.
    game::PopupStack::get_Instance().Pop(game::PopupResult::Confirmed);
    EXPECT_EQ(Balance("coins"), 60);
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].data, game::GameDatabase::get_Instance().GetConsumable(1));
    EXPECT_EQ(bought[0].amount, 3);
    EXPECT_FALSE(bought[0].failed);
    EXPECT_EQ(bought[0].source, source);
    EXPECT_FALSE(ConsumableUse::get_Instance().get_Failed());
}

TEST_F(ConsumableUseTest, ACancelledPromptReportsAFailedBuyAndSpendsNothing) {
    EXPECT_TRUE(UseOrBuyShot());
    ASSERT_NE(game::PopupStack::get_Instance().get_Top(), nullptr);
    // Fetched before Pop, because the entry leaves the stack there. Afterwards the pointer is only
    // compared as an address and not dereferenced.
    engine::GameObject* popup = game::PopupStack::get_Instance().get_Top()->popupObject.get();
    ASSERT_NE(popup, nullptr);
    game::PopupStack::get_Instance().Pop(game::PopupResult::Cancelled);
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_TRUE(bought[0].failed);
    EXPECT_EQ(bought[0].data, nullptr);
    EXPECT_EQ(bought[0].source, popup) << "a cancelled prompt reports its popup, not the flow's source";
    EXPECT_EQ(Balance("coins"), 100);
    EXPECT_TRUE(ConsumableUse::get_Instance().get_Failed());
}

// None of these cases may reach a prompt. Kind 64 has no consumable document; kind 2 has one, but
// neither stock nor a pack. The first case passes a null profile although a PlayerProfile instance
// is set, so the argument decides and the shared instance does not stand in for it.
TEST_F(ConsumableUseTest, MissingProfileConsumableOrPackFailsAtOnce) {
    struct Case {
        const char* name;
        std::int32_t kind;
        bool withProfile;
    } cases[] = {{"no profile", 1, false}, {"no consumable", 64, true}, {"no pack", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        used.clear();
        EXPECT_FALSE(ConsumableUse::get_Instance().UseOrBuy(c.kind, nullptr, c.withProfile ? &profile : nullptr, source,
                                                            Recorder(used), Recorder(bought)));
        ASSERT_EQ(used.size(), 1u);
        EXPECT_TRUE(used[0].failed);
        EXPECT_TRUE(ConsumableUse::get_Instance().get_Failed());
    }
    EXPECT_FALSE(game::PopupStack::get_Instance().get_IsShowing());
}

TEST_F(ConsumableUseTest, BuyWithoutThePromptAndAShortfall) {
    // Buy returns true on failure, the reverse of UseOrBuy and OnPackPurchaseResult. False here
    // goes with 3 shots bought for 40 coins; the unknown pack id below returns true and also gets
    // a failed report.
    EXPECT_FALSE(ConsumableUse::get_Instance().Buy(source, 1, "shot", Recorder(bought)));
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].amount, 3);
    EXPECT_EQ(Balance("coins"), 60);
    bought.clear();
    EXPECT_TRUE(ConsumableUse::get_Instance().Buy(source, 1, "unknown", Recorder(bought)));
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_TRUE(bought[0].failed);
}

TEST_F(ConsumableUseTest, ItemKindCodesAndPromptKeys) {
    // The seven single kinds are powers of two, each with its own code. The last pair, 3, is none
    // of them and shows what any such combined value gives here: 5.
    const std::pair<std::int32_t, std::int32_t> codes[] = {{1, 15},  {2, 17},  {4, 18},  {8, 16},
                                                           {16, 35}, {32, 33}, {64, 34}, {3, 5}};
    for (const auto& [kind, code] : codes) EXPECT_EQ(ConsumableUse::GetItemKindCode(kind), code) << kind;
    // Kind 32 uses the common prompt key, while kind 8 has a key of its own.
    EXPECT_STREQ(ConsumableUse::GetPromptKey(32), ConsumableUse::PromptKeyCommon);
    EXPECT_STREQ(ConsumableUse::GetPromptKey(8), ConsumableUse::PromptKeyKind8);
}

TEST_F(ConsumableUseTest, AWalletWithoutABalanceForTheConsumableCountsAsOwning) {
    // An empty wallet item id has the balance -1: the use is reported, no prompt.
    assets.WriteResource("GameData/ConsumableShot",
                         DataAssetDocument("ConsumableData", {{{"id", "shot"}, {"walletItemId", ""}}}));
    TempAssets::ForgetLoaded();
    game::GameDatabase::get_Instance().LoadAllTables();
    // Pins the precondition. Since -1 is not zero it does not count as being out of stock; a stock
    // test written as "greater than zero" would send this case to the prompt instead.
    ASSERT_EQ(profile.get_Wallet().GetBalance(""), -1);
    EXPECT_TRUE(UseOrBuyShot());
    ASSERT_EQ(used.size(), 1u);
    EXPECT_FALSE(used[0].failed);
    EXPECT_EQ(used[0].amount, 1);
    EXPECT_FALSE(game::PopupStack::get_Instance().get_IsShowing());
}

TEST_F(ConsumableUseTest, APurchaseResultReportsToTheFlowsSource) {
    // Builds a new state for each case. The state travels inside a std::any as a shared_ptr to
    // BuyState, and it carries both the callback and the source that the report must name.
    const auto stateFor = [this] {
        return std::make_shared<ConsumableUse::BuyState>(ConsumableUse::BuyState{source, 1, "shot", Recorder(bought)});
    };
    game::RefillPackDefinition* pack = game::GameDatabase::get_Instance().GetRefillPack("shot");
    ASSERT_NE(pack, nullptr);
    // This pack is never put into the database, and its id matches no consumable, so its result
    // fails although the purchase was not cancelled. `stray` keeps the object alive while the
    // table below holds a raw pointer to it.
    auto stray = engine::ScriptableObject::CreateInstance<game::RefillPackDefinition>();
    stray->set_Id("no_such_consumable");
    const struct {
        const char* name;
        game::RefillPackDefinition* pack;
        bool cancelled;
        bool failed;
        std::int32_t amount;
    } cases[] = {{"bought", pack, false, false, 3},
                 {"cancelled", pack, true, true, 0},
                 {"a pack of no consumable", stray.get(), false, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bought.clear();
        // Created anew in each pass, so the check for the logged id sees only the messages of its
        // own case.
        LogCapture log;
        // The 15 is the code that GetItemKindCode gives for kind 1, the kind stored in the state.
        auto info = std::make_shared<game::PurchaseInfo>(std::any(stateFor()), std::any(c.pack), c.pack->get_Id(),
                                                         c.pack->GetItemAmount(), 15, ConsumableUse::kPurchaseContext);
        EXPECT_EQ(ConsumableUse::get_Instance().OnPackPurchaseResult(info, c.cancelled), !c.failed);
        ASSERT_EQ(bought.size(), 1u);
        EXPECT_EQ(bought[0].failed, c.failed);
        EXPECT_EQ(bought[0].amount, c.amount);
        EXPECT_EQ(bought[0].data != nullptr, !c.failed);
        // Holds for the cancelled purchase too, unlike a cancelled prompt, which names its popup.
        EXPECT_EQ(bought[0].source, source);
        EXPECT_EQ(ConsumableUse::get_Instance().get_Failed(), c.failed);
        EXPECT_EQ(log.Contains(engine::LogType::Log, "no_such_consumable"), c.pack == stray.get()) << log.Dump();
    }
    // Data that is not a buy state fails without a report.
    bought.clear();
    auto foreign = std::make_shared<game::PurchaseInfo>(std::any(std::string("other")), std::any(pack), pack->get_Id(),
                                                        pack->GetItemAmount(), 15, ConsumableUse::kPurchaseContext);
    // The callback lives inside the buy state, so with a string in its place there is nobody to
    // report to; only the return value and the failed flag show the failure.
    EXPECT_FALSE(ConsumableUse::get_Instance().OnPackPurchaseResult(foreign, false));
    EXPECT_TRUE(bought.empty());
    EXPECT_TRUE(ConsumableUse::get_Instance().get_Failed());
}

TEST_F(ConsumableUseTest, ABuyWithoutItsCallbackIsReportedAndFailsWithoutSpending) {
    LogCapture log;
    // The same call with a callback would spend 40 coins. The missing callback has to be noticed
    // before the wallet is touched, so the balance stays at 100.
    EXPECT_TRUE(ConsumableUse::get_Instance().Buy(source, 1, "shot", nullptr));
    EXPECT_TRUE(ConsumableUse::get_Instance().get_Failed());
    EXPECT_TRUE(log.Contains(engine::LogType::Log, ConsumableUse::NoCallbackMessage)) << log.Dump();
    EXPECT_EQ(Balance("coins"), 100);
}

}  // namespace
