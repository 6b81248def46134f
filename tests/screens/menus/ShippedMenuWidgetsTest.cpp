/*
 * Boots the game and checks small widgets of its menus: the touch relays, the location hint, the
 * frame's currency displays and the texts read by key. Most tests first reach the game flow screen
 * through the title's play button and then find their widget in the live scene. Menus open,
 * counters run and tweeners play over several frames, so the tests step until a condition holds
 * before they compare. Wallet, profile, string tables and resource cache are shared state; a test
 * that changes the language puts it back itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/MissionSceneDirector.h"
#include "core/InputEvent.h"
#include "engine/Object.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "presentation/OverviewCamera.h"
#include "profile/PlayerProfile.h"
#include "screens/BootedGameFixture.h"
#include "screens/menus/CameraViewInputRelay.h"
#include "screens/menus/LoadoutScreen.h"
#include "screens/menus/LocationProgressHint.h"
#include "screens/menus/WeaponShopScreen.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "presentation/DeviceResourceCache.h"
#include "screens/UiFrame.h"
#include "profile/CurrencyWallet.h"
#include "screens/CurrencyDisplay.h"
#include "vromi/VromiTextCounter.h"
#include "services/TextLocale.h"
#include "content/ContentPath.h"
#include "content/ContentStringTables.h"
#include "vromi/VromiText.h"
#include "vromi/VromiTransitionTweener.h"
#include "vromi/VromiWidget.h"

namespace {

using game::CameraViewInputRelay;
using game::OverviewCamera;

// First argument of InputEvent: 2 makes the overview camera take the focus and 4 makes it let go.
constexpr int kPress = 2;
constexpr int kRelease = 4;

// The booted game's menus with their small widgets: the touch area that drags
// the location's overview camera and the location hint.
class ShippedMenuWidgetsTest : public BootedGameFixture {
protected:
    // The title's play taken: the game flow screen over the location's overview.
    void BootToGameFlow() {
        BootToMenu();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(StepUntil([] { return engine::Object::FindObjectOfType<game::TitleScreen>() != nullptr; }));
        game::VromiButton* play = ButtonAt(*engine::Object::FindObjectOfType<game::TitleScreen>(), "PlayButton");
        ASSERT_NE(play, nullptr);
        Tap(*play);
        ASSERT_TRUE(StepUntil([] { return game::GameFlowScreen::get_Exists(); })) << log.Dump();
    }
    // Opens the menu by its action and answers the relay on it.
    template <typename Screen>
    CameraViewInputRelay* OpenWithRelay(const char* action) {
        (void)game::VromiActionDispatch::SendAction(action, root->get_gameObject(), {});
        // Null here means that the screen never came up; the callers assert on the relay and print
        // the log.
        if (!StepUntil([] { return engine::Object::FindObjectOfType<Screen>() != nullptr; })) return nullptr;
        Step();
        // Screen is a template parameter, so the `template` word is needed for the call to be read
        // as one with a type argument.
        return engine::Object::FindObjectOfType<Screen>()->get_gameObject()->template GetComponentInChildren<CameraViewInputRelay>();
    }
};

TEST_F(ShippedMenuWidgetsTest, TheLoadoutAndTheShopHandTheirTouchesToTheOverviewCameraWhileItIsLive) {
    BootToGameFlow();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(OverviewCamera::get_Exists());
    OverviewCamera* camera = OverviewCamera::get_Instance();
    for (const char* action : {"ShowLoadout", "OpenWeaponShop"}) {
        SCOPED_TRACE(action);
        // The screen type has to be fixed at compile time, so the action's text chooses between
        // two instances of the helper. Wrapping it in a string compares the characters and not the
        // pointers.
        CameraViewInputRelay* relay = std::string(action) == "ShowLoadout"
                                          ? OpenWithRelay<game::LoadoutScreen>(action)
                                          : OpenWithRelay<game::WeaponShopScreen>(action);
        ASSERT_NE(relay, nullptr) << log.Dump();
        EXPECT_NE(relay->get_InputComponent(), nullptr);
        // leaving the game flow screen switched the location's overview off: nothing is taken
        ASSERT_FALSE(camera->get_isActiveAndEnabled());
        // Starts at a value the relay does not answer with, so the 0 checked below must have been
        // written by HandleInput.
        int handled = -1;
        EXPECT_FALSE(relay->HandleInput(game::InputEvent(kPress, 0, 300.0f, 300.0f), handled));
        EXPECT_EQ(handled, 0);
        // the overview live again: the touch drags it
        game::MissionSceneDirector::get_Instance().RestoreOverviewViews();
        ASSERT_TRUE(camera->get_isActiveAndEnabled());
        EXPECT_TRUE(relay->HandleInput(game::InputEvent(kPress, 0, 300.0f, 300.0f), handled));
        EXPECT_EQ(handled, OverviewCamera::kHandled);
        EXPECT_TRUE(camera->get_HasFocus());
        // The release is still taken, as the camera has the focus when it arrives; the focus is
        // gone only afterwards.
        EXPECT_TRUE(relay->HandleInput(game::InputEvent(kRelease, 0, 300.0f, 300.0f), handled));
        EXPECT_FALSE(camera->get_HasFocus());
        // The next pass asserts once more that the camera is off, so the views restored for this
        // one are reset.
        game::MissionSceneDirector::get_Instance().ResetViews();
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(ShippedMenuWidgetsTest, TheGameFlowScreenShowsTheHintOfTheFurthestOpenLocation) {
    BootToGameFlow();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(StepUntil([] { return engine::Object::FindObjectOfType<game::LocationProgressHint>() != nullptr; }))
        << log.Dump();
    auto* hint = engine::Object::FindObjectOfType<game::LocationProgressHint>();
    // The text is compared only once the hint reports that it is done.
    ASSERT_TRUE(StepUntil([&] { return hint->get_Done(); }));
    ASSERT_NE(hint->hintText.get(), nullptr);
    // A new player: the forest and its one area open.
    EXPECT_EQ(game::LocationProgressHint::BuildHintKey(), "location_hint_1_2");
    game::VromiText* text = hint->hintText.get();
    // get_Text gives the raw string with its tags, so the positions found in it below count the
    // tag characters too.
    EXPECT_EQ(text->get_Text(), "<i=track> Hunt the <#ffd24dff>forest deer</> to open the next area");
    // The hint opens with the track image of its slot, drawn from the device's resource cache.
    const game::VromiTextTag* image = text->FindTagAt(0);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->kind, game::VromiTextTag::Image);
    // The end is the index of the closing bracket itself: "<i=track>" has 9 characters, so it is
    // 8.
    EXPECT_EQ(image->end, static_cast<int>(std::string("<i=track>").size()) - 1);
    // Held as a Ref because it is read again after the hint has changed: by then the object is
    // destroyed and the Ref reads as null, where a raw pointer would dangle.
    engine::Ref<engine::GameObject> track = image->image;
    ASSERT_NE(track.get(), nullptr);
    EXPECT_EQ(track->get_name(), "TextImage_track");
    EXPECT_EQ(track->get_transform()->get_parent(), text->get_transform());
    const auto* picture = track->GetComponent<game::VromiWidget>();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->get_Texture(), nullptr);
    EXPECT_EQ(picture->get_Texture()->get_width(), 24);
    // A texture 24 wide at a ratio of 1.5 fits a height of 16.
    EXPECT_NEAR(picture->get_Size().x / picture->get_Size().y, 1.5f, 1e-3f) << "the cell keeps the image's shape";
    const game::DeviceResourceEntry* held = game::DeviceResourceCache::Get("TextImages/track");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->get_Asset(), picture->get_Texture());
    // The place's name stands out in its own colour; the tags themselves are not drawn.
    const engine::Color highlight(1.0f, 210.0f / 255.0f, 77.0f / 255.0f, 1.0f);
    // Looks at the first character of the part only. A part that is not in the text gives a fully
    // transparent colour, which cannot equal the highlight.
    const auto colourOf = [&](const std::string& part) {
        const std::size_t at = text->get_Text().find(part);
        return at == std::string::npos ? engine::Color(0, 0, 0, 0) : text->ColorAt(static_cast<int>(at));
    };
    // The tag's hex pairs ff, d2, 4d and ff are 255, 210, 77 and 255, which over 255 make the
    // highlight colour.
    EXPECT_EQ(colourOf("forest deer"), highlight);
    EXPECT_EQ(colourOf("deer</>"), highlight);
    EXPECT_EQ(colourOf("Hunt"), text->get_Color());
    // This part begins right after the closing tag, so it shows that the colour ends there.
    EXPECT_EQ(colourOf(" to open"), text->get_Color());
    // A tag is found at its own position, while the first letter after it belongs to no tag.
    EXPECT_NE(text->FindTagAt(static_cast<int>(text->get_Text().find("<#"))), nullptr);
    EXPECT_EQ(text->FindTagAt(static_cast<int>(text->get_Text().find("forest"))), nullptr);
    EXPECT_FALSE(text->get_MissingGlyph());

    // The forest's missions open the canyon's two areas one after the other.
    game::PlayerProfile* profile = root->get_Profile();
    const game::GameDatabase& database = game::GameDatabase::get_Instance();
    // Inside this test the name hides the fixture's Step method, which is why the loop calls it
    // through `this`.
    struct Step {
        const char* missionId;
        const char* key;
        const char* text;
        const char* broken;  // the words a forced break puts at a line's start, or none
        const char* scaled;  // a word drawn larger, or none
    };
    // The passes build on each other: the second mission's unlocks come on top of those of the
    // first, so the order counts.
    for (const Step& step :
         {Step{"forest_high_score", "location_hint_2_2",
               "<i=cliff> Track the <#ffd24dff>canyon game</> from the rocks<n> to open the north", "to open", nullptr},
          Step{"canyon_wolf_time_trial", "location_hint_2_3", "The <s=1.2,1.2>whole</> canyon is open", nullptr, "whole"}}) {
        SCOPED_TRACE(step.missionId);
        const game::MissionDefinition* mission = database.GetMission(step.missionId);
        ASSERT_NE(mission, nullptr);
        // Gives the profile what the mission unlocks without playing it; the hint is then rebuilt
        // by hand to pick up the change.
        profile->ApplyMissionUnlocks(mission);
        hint->BuildHint();
        EXPECT_EQ(game::LocationProgressHint::BuildHintKey(), step.key);
        EXPECT_EQ(text->get_Text(), step.text);
        // a hint without the image lets the image go and the cache let its texture go
        this->Step();
        EXPECT_EQ(track.get(), nullptr);
        EXPECT_FALSE(game::DeviceResourceCache::Contains("TextImages/track"));
        // the canyon's mark is the frame of an atlas page that its slot's path names
        if (text->get_Text().rfind("<i=cliff>", 0) == 0) {
            // Just the first of the two texts opens with this mark, so the second pass skips the
            // block.
            const game::VromiTextTag* cliff = text->FindTagAt(0);
            ASSERT_NE(cliff, nullptr);
            ASSERT_EQ(cliff->kind, game::VromiTextTag::Image);
            ASSERT_NE(cliff->image.get(), nullptr);
            const auto* mark = cliff->image->GetComponent<game::VromiWidget>();
            ASSERT_NE(mark, nullptr);
            ASSERT_NE(mark->get_Texture(), nullptr);
            EXPECT_EQ(mark->get_Texture()->get_width(), 32) << "the whole page";
            // Half of the page's 32 pixels is 16, the width of one frame; the full height is used.
            EXPECT_EQ(mark->get_UVRect(), engine::Rect(0.0f, 0.0f, 0.5f, 1.0f)) << "its left frame";
            EXPECT_NEAR(mark->get_Size().x, mark->get_Size().y, 1e-3f) << "a square cell for a 16 by 16 frame";
            EXPECT_TRUE(cliff->resourceName.empty()) << "the frame's page is held by its texture reference, not the tag";
        }
        // a forced break starts the second line; a scale span enlarges its word alone
        if (step.broken != nullptr) {
            // Both this position and the later one count characters of the raw text, as do the
            // line starts they are compared with.
            const int marker = static_cast<int>(text->get_Text().find("<n>"));
            const game::VromiTextTag* tag = text->FindTagAt(marker);
            ASSERT_NE(tag, nullptr);
            EXPECT_EQ(tag->kind, game::VromiTextTag::LineBreak);
            const int after = static_cast<int>(text->get_Text().find(step.broken));
            // Counts the lines that start behind the tag and no later than the words. A blank
            // stands between the two, so a line may start at the blank or at the word, and both
            // are accepted.
            const auto starts = std::count_if(text->lines.begin(), text->lines.end(), [&](const game::VromiTextLine& line) {
                return line.start > marker && line.start <= after;
            });
            EXPECT_EQ(starts, 1) << "one line starts between the break and the words after it";
        }
        if (step.scaled != nullptr) {
            // The tag gives x and y separately. The word after its closing tag is back at 1.0, so
            // the scale does not run on.
            EXPECT_EQ(text->ScaleAt(static_cast<int>(text->get_Text().find(step.scaled))), engine::Vector2(1.2f, 1.2f));
            EXPECT_EQ(text->ScaleAt(static_cast<int>(text->get_Text().find("canyon"))), engine::Vector2(1.0f, 1.0f));
        }
        EXPECT_FALSE(text->get_MissingGlyph());
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(ShippedMenuWidgetsTest, TheFrameCountsBothBalancesOfTheWalletAndFollowsAGemGrant) {
    BootToGameFlow();
    if (HasFatalFailure()) return;
    auto* frame = engine::Object::FindObjectOfType<game::UiFrame>();
    ASSERT_NE(frame, nullptr);
    game::CurrencyWallet& wallet = root->get_Profile()->get_Wallet();
    // Walks the inactive displays too and then passes over those that are hidden or have no
    // counter text. The answer for none can never equal a number, so a wait on it goes on until a
    // display turns up.
    const auto shown = [frame](const std::string& currency) -> std::string {
        for (game::CurrencyBasic* display : frame->get_gameObject()->GetComponentsInChildren<game::CurrencyBasic>(true)) {
            const game::CurrencyDisplayData& data = display->get_Data();
            const game::VromiTextCounter* counter = data.counter.get();
            if (data.CurrencyId == currency && counter != nullptr && counter->get_Text() != nullptr &&
                display->get_gameObject()->get_activeInHierarchy())
                return counter->get_Text()->get_Text();
        }
        return "(no display)";
    };
    // to_string writes no thousands separators while the counters do, so this comparison suits
    // balances below 1,000.
    for (const std::string currency : {"coins", "gems"})
        EXPECT_TRUE(StepUntil([&] { return shown(currency) == std::to_string(wallet.GetBalance(currency)); }))
            << currency << " shows " << shown(currency);
    // A grant counts up to the new balance; the other currency keeps its figure.
    const std::string coins = shown("coins");
    wallet.AddWithReason("gems", 7, 0, nullptr);
    EXPECT_TRUE(StepUntil([&] { return shown("gems") == std::to_string(wallet.GetBalance("gems")); }))
        << "gems show " << shown("gems");
    // The coins' figure was taken before the grant, so any move caused by the gems would show
    // here.
    EXPECT_EQ(shown("coins"), coins);
}

TEST_F(ShippedMenuWidgetsTest, TheFramesBalancesCountInWholeNumbersGroupedByThousands) {
    BootToGameFlow();
    if (HasFatalFailure()) return;
    auto* frame = engine::Object::FindObjectOfType<game::UiFrame>();
    ASSERT_NE(frame, nullptr);
    game::CurrencyWallet& wallet = root->get_Profile()->get_Wallet();
    // Unlike the lookup in the previous test, this one also accepts a display that is hidden.
    const auto counterOf = [frame](const std::string& currency) -> const game::VromiTextCounter* {
        for (game::CurrencyBasic* display : frame->get_gameObject()->GetComponentsInChildren<game::CurrencyBasic>(true))
            if (display->get_Data().CurrencyId == currency && display->get_Data().counter.get() != nullptr)
                return display->get_Data().counter.get();
        return nullptr;
    };
    struct Case {
        const char* currency;
        std::int64_t balance;
        const char* shown;
    };
    // The cases for coins run one after the other on the same wallet, crossing the first separator
    // between 999 and 1,000.
    const Case cases[] = {
        {"coins", 999, "999"}, {"coins", 1000, "1,000"}, {"coins", 1234567, "1,234,567"}, {"gems", 2500, "2,500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.currency) + " " + std::to_string(c.balance));
        const game::VromiTextCounter* counter = counterOf(c.currency);
        ASSERT_NE(counter, nullptr);
        ASSERT_NE(counter->get_Text(), nullptr);
        // Grants the difference, so the balance lands on the case's figure whatever it was before:
        // from 1,000 to 1,234,567 that is 1,233,567.
        wallet.AddWithReason(c.currency, c.balance - wallet.GetBalance(c.currency), 0, nullptr);
        // Every figure on the way is a whole number: the count never shows a fraction.
        std::vector<std::string> seen;
        // Runs once a step and notes the text when it differs from the last one noted. Reaching
        // the figure is not enough to stop; the counter must have finished as well.
        EXPECT_TRUE(StepUntil([&] {
            const std::string& now = counter->get_Text()->get_Text();
            if (seen.empty() || seen.back() != now) seen.push_back(now);
            return now == c.shown && !counter->get_IsCounting();
        })) << "shows " << counter->get_Text()->get_Text();
        for (const std::string& figure : seen) {
            EXPECT_EQ(figure.find('.'), std::string::npos) << figure;
            // Allows digits and commas only, so a sign, a blank or a letter on the way would fail
            // too.
            EXPECT_EQ(figure.find_first_not_of("0123456789,"), std::string::npos) << figure;
        }
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(ShippedMenuWidgetsTest, TheFramesBalancesWearTheirCurrencysIconUnderTheirAnchor) {
    BootToGameFlow();
    if (HasFatalFailure()) return;
    auto* frame = engine::Object::FindObjectOfType<game::UiFrame>();
    ASSERT_NE(frame, nullptr);
    // Null stands both for a missing display and for one whose icon is not made yet, so the caller
    // can simply wait for a value.
    const auto iconOf = [frame](const std::string& currency) -> engine::GameObject* {
        for (game::CurrencyBasic* display : frame->get_gameObject()->GetComponentsInChildren<game::CurrencyBasic>(true)) {
            const game::CurrencyDisplayData& data = display->get_Data();
            if (data.CurrencyId == currency) return data.get_IconInstance();
        }
        return nullptr;
    };
    // The first pair spells out its type because a bare braced list gives nothing to deduce one
    // from; the second takes the same type.
    for (const auto& [currency, icon] : {std::pair<std::string, std::string>{"coins", "CoinsIcon"}, {"gems", "GemsIcon"}}) {
        SCOPED_TRACE(currency);
        ASSERT_TRUE(StepUntil([&] { return iconOf(currency) != nullptr; })) << log.Dump();
        engine::GameObject* made = iconOf(currency);
        // The made object's name only has to contain the icon's name, so an addition to it does no
        // harm.
        EXPECT_NE(made->get_name().find(icon), std::string::npos) << made->get_name();
        ASSERT_NE(made->get_transform()->get_parent(), nullptr);
        EXPECT_EQ(made->get_transform()->get_parent()->get_gameObject()->get_name(), "IconAnchor");
        EXPECT_TRUE(made->get_activeInHierarchy());
    }
    // The coins' anchor fades in without moving: its tweener takes the icon's
    // widgets for its targets, and its hide fades them out.
    engine::GameObject* coins = iconOf("coins");
    auto* fade = coins->get_transform()->get_parent()->get_gameObject()->GetComponent<game::VromiTransitionTweener>();
    ASSERT_NE(fade, nullptr);
    EXPECT_FALSE(fade->applyPosition || fade->applyRotation || fade->applyScale);
    const std::vector<game::VromiWidget*> widgets = coins->GetComponentsInChildren<game::VromiWidget>(true);
    ASSERT_FALSE(widgets.empty());
    // Must hold before the loop, which uses one index for both lists; they are also expected in
    // the same order.
    ASSERT_EQ(fade->targets.size(), widgets.size());
    for (std::size_t i = 0; i < widgets.size(); ++i) EXPECT_EQ(fade->targets[i].get(), widgets[i]->get_gameObject());
    // The fade-in has to be over first, so that the hide starts from a tweener at rest.
    ASSERT_TRUE(StepUntil([&] { return fade->get_IsIdle(); }));
    // Play with 0 and false runs the hide: the widgets' alpha ends at 0.
    ASSERT_TRUE(fade->Play(0, false));
    ASSERT_TRUE(StepUntil([&] { return fade->get_IsIdle(); }));
    // One more frame after the tweener falls idle before the colours are read.
    Step();
    for (const game::VromiWidget* widget : widgets) EXPECT_FLOAT_EQ(widget->get_Color().a, 0.0f) << widget->get_gameObject()->get_name();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(ShippedMenuWidgetsTest, TheFramesEnergyHintAndTheFirstHuntsPraiseReadTheirTextsByTheirKeys) {
    BootToGameFlow();
    if (HasFatalFailure()) return;
    auto* frame = engine::Object::FindObjectOfType<game::UiFrame>();
    ASSERT_NE(frame, nullptr);
    // The path leads from the frame through its child to the grandchild; a renamed object on the
    // way gives null.
    engine::Transform* found = frame->get_transform()->Find("RefillMeter/RefillHint");
    ASSERT_NE(found, nullptr);
    auto* hint = found->get_gameObject()->GetComponent<game::VromiText>();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->get_TextKey(), "UI.refill_hint");
    EXPECT_FALSE(hint->get_TextIsLiteral()) << "nothing wrote the hint as a literal";
    EXPECT_EQ(hint->get_Text(), "Energy");
    {
        // the string tables serve French for a while; their language again after, whatever happens
        struct Served {
            // Set before the constructor's body runs, so it takes the old language before the new
            // one is served.
            std::string before = game::ContentStringTables::get_Language();
            explicit Served(const std::string& language) { Serve(language); }
            // Runs at the closing brace of the block, so the former language is served again
            // before the second refresh.
            ~Served() { Serve(before); }
            static void Serve(const std::string& language) {
                game::ContentStringTables::set_Language(language);
                game::TextLocale::ClearCache();  // the lookups keep the texts of the language they were made in
            }
        } french("fr");
        // The label keeps the text it has until it is refreshed, so it is told to read its key
        // again after each change of language.
        hint->Refresh();
        // The bytes C3 89 are a capital E with an acute accent in UTF-8. The escape ends by
        // itself, as the n that follows is no hex digit.
        EXPECT_EQ(hint->get_Text(), "\xC3\x89nergie") << "the key, not the prefab's English, gives the text";
        EXPECT_FALSE(hint->get_MissingGlyph());
    }
    hint->Refresh();
    EXPECT_EQ(hint->get_Text(), "Energy");

    // the first hunt's praise reads its text by its key in the same way
    const auto* hud = engine::Resources::Load<engine::GameObject>("UI/MissionHud");
    ASSERT_NE(hud, nullptr);
    // The HUD is read as a loaded prefab and not opened, so its inactive children are searched as
    // well and the text is found by its object's name.
    const game::VromiText* praise = nullptr;
    for (const game::VromiText* text : hud->GetComponentsInChildren<game::VromiText>(true))
        if (text->get_gameObject()->get_name() == "WellDoneHint") praise = text;
    ASSERT_NE(praise, nullptr);
    EXPECT_EQ(praise->get_TextKey(), "UI.tutorial_well_done");
    // The words are looked up straight from the key, as this label is never refreshed in a live
    // screen.
    EXPECT_EQ(game::TextLocale::GetTextByCompositeKey(game::ContentPath(praise->get_TextKey())),
              "Clean shot! Take your time.");
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace

namespace {

// Every text of the shipped screens that reads its words by a key finds them in
// the string tables: a key no table holds would leave its label blank.
TEST_F(ShippedMenuWidgetsTest, EveryKeyedTextOfTheShippedScreensFindsItsWordsInTheStringTables) {
    // The menu is far enough: the prefabs are loaded directly, so none of the screens has to be
    // opened.
    BootToMenu();
    if (HasFatalFailure()) return;
    std::vector<std::string> screens;
    // Reads this one folder without going down into subfolders.
    for (const auto& entry : std::filesystem::directory_iterator(ShippedAssetsDir() + "/Resources/UI")) {
        const std::string file = entry.path().filename().string();
        // Cut off to get the load path: "MissionHud.prefab.json" has 22 characters, the suffix 12,
        // which leaves "UI/MissionHud".
        const std::string suffix = ".prefab.json";
        if (file.size() > suffix.size() && file.ends_with(suffix))
            screens.push_back("UI/" + file.substr(0, file.size() - suffix.size()));
    }
    // A directory is listed in no fixed order; sorting makes failures come in the same order on
    // each run.
    std::sort(screens.begin(), screens.end());
    int keyed = 0;
    for (const std::string& screen : screens) {
        const auto* prefab = engine::Resources::Load<engine::GameObject>(screen);
        ASSERT_NE(prefab, nullptr) << screen;
        for (const game::VromiText* text : prefab->GetComponentsInChildren<game::VromiText>(true)) {
            // A text without a key has nothing to look up, so it is neither checked nor counted.
            if (text->get_TextKey().empty()) continue;
            ++keyed;
            // An EXPECT, so that one run names all the keys without words and not just the first.
            EXPECT_FALSE(game::TextLocale::GetTextByCompositeKey(game::ContentPath(text->get_TextKey())).empty())
                << screen << " " << text->get_gameObject()->get_name() << ": '" << text->get_TextKey() << "'";
        }
    }
    // Without this floor the test would pass on an empty folder or on prefabs in which no key was
    // found.
    EXPECT_GE(keyed, 5);
}

}  // namespace
