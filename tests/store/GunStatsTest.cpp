/*
 * Runs the weapon stat panel over a small weapon database that the fixture writes to temporary
 * assets. A test hands GunStats::SetItem a plain weapon id or a GunStatsData, then reads the
 * texts, colours, meters and markers of the display widgets. A preview is a separate
 * WeaponDefinition with one option applied, so a row compares the player's value with that of the
 * copy. The display, the profile and the registered texts are shared state: switches and widgets
 * have to be set before the SetItem call that should see them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "common/ProjectPaths.h"
#include "content/ContentStore.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "core/PooledListView.h"
#include "profile/ProfileFixture.h"
#include "services/TextLocale.h"
#include "store/GunStats.h"
#include "store/UiHelpers.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"

namespace {

using game::GunStatsData;
using game::GunStatsDisplay;

// The rifle: rank 2 (4 fully upgraded: its last slot-18 option adds 2; of its
// options only rank_a is a kind-8 item), damage 10 (+5 with its slot-2 option),
// no total shots and no ability uses anywhere; its sights (slot 3) start at
// level 1 with two options.
// The bow has ability uses; the pistol's rank no part changes.
class GunStatsTest : public ProfileFixture {
protected:
    // The order counts. The engine exists before any GameObject is created, the database and
    // content are reset before the new tables are written, the tables load after the writes, and
    // the weapons are added once the profile is the current instance.
    void SetUp() override {
        world = std::make_unique<engine::Engine>();
        game::GameDatabase::ResetInstance();
        game::ContentStore::Shutdown();
        game::TextLocale::ClearCache();
        game::ContentLoader::Initialize();
        assets.WriteResource("GameData/DataAssetIndex",
                             DataAssetIndexDocument({{"Weapons", "Weapons"}, {"StoreItems", "StoreItems"}}));
        // The numbers feed the expected texts below: damage can go from 10 to 15 with the barrel,
        // and the slot-18 options add 1, 2 and 2 to a rank of 2. Changing one of them shifts the
        // maxima, the meter values and the marker position that the tests check.
        assets.WriteResource(
            "GameData/Weapons",
            DataAssetDocument("WeaponDefinition",
                              {{{"id", "rifle"}, {"rating", "2"}, {"damage", "10"}, {"magazineSize", "5"},
                                {"zoomMax", "4"}, {"deviation", "0.5"}},
                               {{"id", "rifle_barrel"}, {"partKind", "2"}, {"category", "2"}, {"damage", "5"}},
                               {{"id", "rifle_iron_sight"}, {"partKind", "1"}, {"category", "3"}, {"rangeMin", "1"}},
                               {{"id", "rifle_sight_a"}, {"partKind", "2"}, {"category", "3"}, {"deviation", "-0.1"}},
                               {{"id", "rifle_sight_b"}, {"partKind", "2"}, {"category", "3"}, {"deviation", "-0.2"}},
                               {{"id", "rifle_rank_a"}, {"partKind", "2"}, {"category", "18"}, {"rating", "1"},
                                {"storeItemId", "rank_a"}},
                               {{"id", "rifle_rank_b"}, {"partKind", "2"}, {"category", "18"}, {"rating", "2"},
                                {"storeItemId", "rank_b"}},
                               {{"id", "rifle_rank_c"}, {"partKind", "2"}, {"category", "18"}, {"rating", "2"}},
                               {{"id", "bow"}, {"rating", "3"}, {"scopeChargeCount", "1"}},
                               {{"id", "bow_quiver"}, {"partKind", "2"}, {"category", "16"}, {"scopeChargeCount", "2"}},
                               {{"id", "pistol"}, {"rating", "6"}}}));
        // rank_b leads to an item of another kind and rifle_rank_c names no item at all, so the
        // marker-bar test would count more than one marker if the kind were not checked.
        assets.WriteResource("GameData/StoreItems",
                             DataAssetDocument("StoreItemDefinition", {{{"id", "rank_a"}, {"kind", "8"}},
                                                                       {{"id", "rank_b"}, {"kind", "3"}}}));
        // Has to stand between the writes and LoadAllTables, so that the tables come from the
        // files just written and not from something loaded earlier.
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
        game::PlayerProfile::SetInstance(&profile);
        // A known text for rows without a value, which the tests then compare literally. Texts
        // outlive the fixture object, so TearDown clears them.
        game::UiHelpers::SetText(GunStatsDisplay::kNotAvailableKey, "n/a");
        (void)profile.get_OwnedWeapons().AddWeapon("rifle");
        (void)profile.get_OwnedWeapons().AddWeapon("bow");

        element = engine::GameObject::Create("Stats")->AddComponent<game::GunStats>();
        // Only part of the display is wired. Widgets left unset, such as RatingText or
        // DurationText, must not stop SetItem from filling the others; a test that needs one
        // assigns it before it shows a weapon.
        GunStatsDisplay& d = Display();
        d.NameTexts.emplace_back(Text("Name"));
        d.Stat60Label = Text("RankLabel");
        d.Stat60Text = Text("Rank");
        d.Stat60MaxText = Text("RankMax");
        d.Stat60Marker = engine::GameObject::Create("RankMarker");
        d.Stat60Meter = engine::GameObject::Create("Meter")->AddComponent<game::VromiMeter>();
        d.Stat60PreviewMeter = engine::GameObject::Create("PreviewMeter")->AddComponent<game::VromiMeter>();
        d.StatD4Label = Text("DamageLabel");
        d.StatD4Text = Text("Damage");
        d.StatD4Marker = engine::GameObject::Create("DamageMarker");
        d.StatE8Text = Text("Magazine");
        d.StatE8Marker = engine::GameObject::Create("MagazineMarker");
        d.Stat68Text = Text("Shots");
        d.Stat110Text = Text("Uses");
        d.Stat110Marker = engine::GameObject::Create("UsesMarker");
    }
    // The world and its widgets go first, while the database still exists; the base fixture cleans
    // up last.
    void TearDown() override {
        game::UiHelpers::ClearTexts();
        world.reset();
        game::GameDatabase::ResetInstance();
        ProfileFixture::TearDown();
    }
    static game::VromiText* Text(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<game::VromiText>();
    }
    GunStatsDisplay& Display() { return element->get_Display(); }
    // A copy of the rifle with `part` fitted.
    static std::shared_ptr<game::WeaponDefinition> RifleWith(const char* part) {
        const game::WeaponRecord* record = game::GameDatabase::get_Instance().GetWeapon("rifle");
        // The part is applied to a definition of its own: with rifle_barrel the copy's damage
        // becomes 15, while the record's stays 10 and remains the value to compare with.
        std::shared_ptr<game::WeaponDefinition> copy = record->CreateDefinition();
        copy->ApplyPart(record->FindOption(part));
        return copy;
    }
    // Takes the colour from the display itself, so an expectation fixes the wording and the
    // direction of a change but not the actual colour values.
    std::string Colored(const std::string& text, bool better) {
        return game::UiHelpers::ColorizeText(text, engine::Color32(Display().GetChangeColor(better)));
    }

    std::unique_ptr<engine::Engine> world;
    game::PlayerProfile profile;
    // Belongs to its GameObject in the engine, not to the fixture, so it must not be used after
    // the world is reset.
    game::GunStats* element = nullptr;
};

TEST_F(GunStatsTest, NumbersAreCutToTwoDecimalsAndPercentagesRoundHalvesToEvenInSinglePrecision) {
    // 0.0625 and 0.1875 are exact in binary and give 6.25 and 18.75 percent, true halves that go
    // to the even digit: 6.2 and 18.8. 0.1235 has no exact float and its nearest one lies slightly
    // below. Multiplied by 1000 it is 123.499997 in double precision but 123.5 in single, which
    // rounds to the even 124 and so to 12.4.
    const struct {
        float x;
        float percent;
    } rounded[] = {{0.0625f, 6.2f}, {0.1875f, 18.8f}, {0.1235f, 12.4f}, {0.5f, 50.0f}};
    for (const auto& c : rounded) EXPECT_FLOAT_EQ(GunStatsDisplay::PercentRound(c.x), c.percent) << c.x;
    // Two decimals are reached by rounding, as 1.239 gives 1.24. Trailing zeros go together with
    // the point, so 2.0 gives 2, while the zero of 10 stays. A percentage comes back without its
    // sign: 0.125 gives 12.5.
    const struct {
        bool percent;
        float x;
        const char* text;
    } texts[] = {{false, 1.5f, "1.5"},   {false, 2.0f, "2"},     {false, 1.234f, "1.23"}, {false, -0.5f, "-0.5"},
                 {false, 1.239f, "1.24"}, {false, 10.0f, "10"},  {true, 0.125f, "12.5"},  {true, 0.2f, "20"}};
    for (const auto& c : texts) EXPECT_EQ(GunStatsDisplay::FormatValue(c.percent, c.x), c.text) << c.x;
}

// The trait line is written after row 6 and before row 7: a widget that serves
// both ends with row 7's text.
TEST_F(GunStatsTest, TheTraitLineComesBetweenRowsSixAndSeven) {
    // The unit in this pattern identifies row 7's text in the shared widget. Were the two writes
    // swapped, the trait line would have replaced it.
    game::UiHelpers::SetText(GunStatsDisplay::kDurationKey, "{0} s");
    GunStatsDisplay& d = Display();
    game::VromiText* shared = Text("Shared");
    d.TraitsText = shared;
    d.DurationText = shared;
    element->SetItem(std::string("rifle"));
    EXPECT_NE(shared->get_Text().find(" s"), std::string::npos) << "row 7 writes last: " << shared->get_Text();
}

TEST_F(GunStatsTest, AComparisonShowsTheSignedChangeInTheColourOfItsDirection) {
    // The arguments are the current value, the compared value, whether they are percentages,
    // whether lower is better, and the pattern. The sign follows the plain difference and the
    // colour follows the benefit, so with lower-is-better a fall from 3 to 2 still reads -1 but
    // takes the better colour.
    const GunStatsDisplay& d = Display();
    EXPECT_EQ(d.FormatComparison(3.0f, 3.0f, false, false, "{0} m"), "3 m") << "no change, no markup";
    EXPECT_EQ(d.FormatComparison(3.0f, 4.5f, false, false, "{0}"), Colored("3 (+1.5)", true));
    EXPECT_EQ(d.FormatComparison(3.0f, 2.0f, false, false, "{0}"), Colored("3 (-1)", false));
    // lower is better: a fall is good news
    EXPECT_EQ(d.FormatComparison(3.0f, 2.0f, false, true, "{0}"), Colored("3 (-1)", true));
    EXPECT_EQ(d.FormatComparison(3.0f, 4.0f, false, true, "{0}"), Colored("3 (+1)", false));
    // percentages compare what they show
    EXPECT_EQ(d.FormatComparison(0.12344f, 0.12346f, true, false, "{0}"), "12.3%");
    // The change is given in percentage points: 0.1 and 0.15 show as 10 and 15, hence +5. The pair
    // before it differs by 0.00002, yet both show as 12.3 and therefore count as equal.
    EXPECT_EQ(d.FormatComparison(0.1f, 0.15f, true, false, "{0}"), Colored("10 (+5)%", true))
        << "the percent sign inside the markup";
}

TEST_F(GunStatsTest, WithoutAPreviewEveryRowShowsItsPlainValue) {
    // A bare id carries no preview and no slot. SetItem still keeps it as a GunStatsData, which is
    // why the id can be read back from get_Data.
    element->SetItem(std::string("rifle"));
    const GunStatsDisplay& d = Display();
    ASSERT_TRUE(d.get_Data().has_value());
    EXPECT_EQ(d.get_Data()->WeaponId, "rifle");
    EXPECT_FALSE(d.NameTexts[0]->get_Text().empty());
    EXPECT_EQ(d.Stat60Text->get_Text(), "2");
    EXPECT_EQ(d.Stat60MaxText->get_Text(), "4");
    // The meter measures the rank inside its reachable range and not from zero: (2 - 2) / (4 - 2)
    // = 0, although the rank itself is 2.
    EXPECT_FLOAT_EQ(d.Stat60Meter->get_Value(), 0.0f);
    EXPECT_EQ(d.StatD4Text->get_Text(), "10");
    EXPECT_EQ(d.StatE8Text->get_Text(), "5");
    for (const engine::Ref<engine::GameObject>& marker : {d.Stat60Marker, d.StatD4Marker})
        EXPECT_FALSE(marker->get_activeSelf()) << marker->get_name();
    // neither the rifle nor a part of it has total shots or ability uses
    EXPECT_EQ(d.Stat68Text->get_Text(), "n/a");
    EXPECT_EQ(d.Stat110Text->get_Text(), "n/a");
}

TEST_F(GunStatsTest, APreviewColoursAndMarksTheRowsItChangesAndTheColoursComeBackAfterwards) {
    GunStatsDisplay& d = Display();
    // Read before the first SetItem, because the preview repaints the label and the original
    // colour could not be learned afterwards.
    const engine::Color labelColour = d.StatD4Label->get_Color();
    element->SetItem(GunStatsData("rifle", RifleWith("rifle_barrel"), 0));
    EXPECT_EQ(d.StatD4Text->get_Text(), Colored("10 (+5)", true));
    EXPECT_TRUE(d.StatD4Marker->get_activeSelf());
    EXPECT_EQ(d.StatD4Label->get_Color(), d.BetterColor);
    // Each row decides about its own marker: the barrel changes the damage only, so the rank keeps
    // its plain text and its marker stays off.
    EXPECT_FALSE(d.Stat60Marker->get_activeSelf()) << "the rank is unchanged";
    EXPECT_EQ(d.Stat60Text->get_Text(), "2");

    // the damage unchanged: no change shown, the label's own colour back
    element->SetItem(GunStatsData("rifle", RifleWith("rifle_rank_a"), 0));
    // The second preview is compared with the rifle itself and not with the preview before it, so
    // nothing is left of the barrel's +5.
    EXPECT_EQ(d.StatD4Text->get_Text(), "10");
    EXPECT_FALSE(d.StatD4Marker->get_activeSelf());
    EXPECT_EQ(d.StatD4Label->get_Color(), labelColour);
    EXPECT_EQ(d.Stat60Text->get_Text(), Colored("2 (+1)", true));
    // The previewed rank 3 lies half way in the 2 to 4 range: (3 - 2) / (4 - 2) = 0.5.
    EXPECT_FLOAT_EQ(d.Stat60PreviewMeter->get_Value(), 0.5f);
}

TEST_F(GunStatsTest, TheInstalledPartsAreTheValueAndComparingWithoutASlotLeavesOneOut) {
    GunStatsDisplay& d = Display();
    // Slot 2, option index 0 is the barrel, the rifle's only option there. An installed part
    // counts into the shown value, so the damage starts from 10 + 5 = 15.
    profile.SetInstalledModule("rifle", 2, 0);
    d.CompareWithoutSlot = true;
    // Without a preview definition the last argument names the slot to leave out, and
    // CompareWithoutSlot makes the panel compare against that. Emptying slot 2 takes the 15 back
    // to 10, a change of -5.
    element->SetItem(GunStatsData("rifle", nullptr, 2));
    // the player's rifle has the barrel; without slot 2 it would lose it
    EXPECT_EQ(d.StatD4Text->get_Text(), Colored("15 (-5)", false));
    EXPECT_TRUE(d.StatD4Marker->get_activeSelf());
    // Nothing is installed in slot 5, so leaving it out gives the same 15 and the row counts as
    // unchanged.
    element->SetItem(GunStatsData("rifle", nullptr, 5));
    EXPECT_EQ(d.StatD4Text->get_Text(), "15");
    EXPECT_FALSE(d.StatD4Marker->get_activeSelf());
}

TEST_F(GunStatsTest, UsesTakeTheSingularOrPluralPatternByTheShownCount) {
    GunStatsDisplay& d = Display();
    element->SetItem(std::string("bow"));
    // The fixture registers no text for the use keys, so the expected wording is looked up through
    // the same key instead of being spelled out.
    const std::string singular = game::UiHelpers::Localize(GunStatsDisplay::kUseSingularKey);
    EXPECT_EQ(d.Stat110Text->get_Text(), singular) << "a pattern without placeholder is the text itself";
    const game::WeaponRecord* record = game::GameDatabase::get_Instance().GetWeapon("bow");
    std::shared_ptr<game::WeaponDefinition> quiver = record->CreateDefinition();
    quiver->ApplyPart(record->FindOption("bow_quiver"));
    // The bow has one use and takes the singular; the quiver brings 2 more, which moves the row to
    // the plural pattern.
    element->SetItem(GunStatsData("bow", quiver, 0));
    EXPECT_TRUE(d.Stat110Marker->get_activeSelf());
    // Searches instead of comparing, because a changed row wraps the pattern in colour markup.
    EXPECT_NE(d.Stat110Text->get_Text().find(game::UiHelpers::Localize(GunStatsDisplay::kUsePluralKey)),
              std::string::npos);
}

TEST_F(GunStatsTest, AStatThatNoPartChangesTakesTheFixedTintOnlyWithBothSwitches) {
    GunStatsDisplay& d = Display();
    const engine::Color own = d.Stat60Text->get_Color();
    d.TintFixedStats = true;
    // The pistol has no slot-18 option, so its rank of 6 is fixed. With only TintFixedStats set it
    // keeps its own colour all the same.
    element->SetItem(std::string("pistol"));
    EXPECT_EQ(d.Stat60Text->get_Color(), own);
    d.FixedTintActive = true;
    // Setting the switch repaints nothing by itself; the weapon has to be shown again for the tint
    // to appear.
    element->SetItem(std::string("pistol"));
    EXPECT_EQ(d.Stat60Text->get_Color(), d.FixedTextColor);
    element->SetItem(std::string("rifle"));
    EXPECT_EQ(d.Stat60Text->get_Color(), own) << "the rifle's rank can change: its own colour back";
}

TEST_F(GunStatsTest, ForeignDataAndUnknownWeaponsChangeNothingOnScreen) {
    GunStatsDisplay& d = Display();
    element->SetItem(std::string("rifle"));
    // An int is no weapon data, so the stored data is emptied. The unknown id further down is kept
    // as data although no weapon answers to it. In both cases the widgets go on showing the
    // rifle's 10.
    element->SetItem(42);
    EXPECT_FALSE(d.get_Data().has_value());
    EXPECT_EQ(d.StatD4Text->get_Text(), "10");
    element->SetItem(std::string("no_such_gun"));
    EXPECT_TRUE(d.get_Data().has_value());
    EXPECT_EQ(d.StatD4Text->get_Text(), "10");
    element->SetItem(std::any());
    EXPECT_EQ(d.StatD4Text->get_Text(), "10") << "clearing keeps what is shown";
}

TEST_F(GunStatsTest, TheMarkerBarMarksEachSpecialRankOptionAlongTheBar) {
    auto* bar = engine::GameObject::Create("Bar")->AddComponent<game::VromiWidget>();
    bar->set_Size({200.0f, 10.0f});
    auto* markers = engine::GameObject::Create("Markers")->AddComponent<game::GunStatsMarkerBar>();
    markers->Bar = bar;
    markers->MarkerTemplate = engine::GameObject::Create("Marker");
    markers->ShowWeapon("rifle");
    // only rank_a is a kind-8 item: +1 of the 2..4 range is half way
    ASSERT_EQ(markers->Markers.size(), 1U);
    engine::GameObject* marker = markers->Markers[0].get();
    EXPECT_EQ(marker, markers->MarkerTemplate.get()) << "the template is the first marker";
    EXPECT_TRUE(marker->get_activeSelf());
    EXPECT_EQ(marker->get_transform()->get_parent(), bar->get_transform());
    // The local position counts from the middle of the 200 wide bar. A rank step of 1 in a range
    // of 2 is the fraction 0.5, and 0.5 * 200 - 100 = 0.
    EXPECT_FLOAT_EQ(marker->get_transform()->get_localPosition().x, 0.0f);

    markers->ShowWeapon("no_such_gun");
    EXPECT_EQ(markers->Markers.size(), 1U) << "an unknown weapon leaves the markers";
    EXPECT_FALSE(marker->get_activeSelf());
    markers->ShowWeapon("bow");
    // A known weapon without special rank options empties the list, whereas the unknown id before
    // it only hid the markers. The marker read afterwards is the template, still held by
    // MarkerTemplate.
    EXPECT_TRUE(markers->Markers.empty());
    EXPECT_FALSE(marker->get_activeSelf());
}

TEST_F(GunStatsTest, TheShippedPanelShowsAWeaponOnItsRows) {
    std::ifstream prefab(std::string(ShippedAssetsDir()) + "/Resources/UI/GunStats.prefab.json");
    std::stringstream text;
    text << prefab.rdbuf();
    // The shipped prefab is copied beside the small game data, where Resources looks it up, so the
    // real layout runs with the fixture's weapons.
    assets.Write("Resources/UI/GunStats.prefab.json", text.str());
    engine::Resources::UnloadAll();
    // Counted here, so that only errors from loading, instantiating and showing the panel can fail
    // the last check.
    const int errorsBefore = log.Count(engine::LogType::Error);  // the small game data's own
    auto* loaded = engine::Resources::Load<engine::GameObject>("UI/GunStats");
    ASSERT_NE(loaded, nullptr);
    auto* panel = engine::Object::Instantiate(loaded)->GetComponent<game::GunStats>();
    ASSERT_NE(panel, nullptr);
    panel->SetItem(GunStatsData("rifle", RifleWith("rifle_barrel"), 0));
    const GunStatsDisplay& d = panel->get_Display();
    ASSERT_NE(d.StatD4Text, nullptr);
    EXPECT_EQ(d.StatD4Text->get_Text(), game::UiHelpers::ColorizeText("10 (+5)", engine::Color32(d.BetterColor)));
    EXPECT_TRUE(d.StatD4Marker->get_activeSelf());
    EXPECT_EQ(d.Stat60Text->get_Text(), "2");
    // The highest damage is 10 + 5. This text keeps one decimal, unlike the rank's maximum, which
    // reads 4.
    EXPECT_EQ(d.StatD4MaxText->get_Text(), "15.0");
    ASSERT_EQ(d.NameTexts.size(), 1U);
    EXPECT_FALSE(d.NameTexts[0]->get_Text().empty());
    EXPECT_EQ(d.Stat68Text->get_Text(), "n/a");
    EXPECT_EQ(log.Count(engine::LogType::Error), errorsBefore) << log.Dump();
}

// The pips of the accuracy row: one per sight level, the default sight's level
// counting as owned.
TEST_F(GunStatsTest, LevelPipsFillTheOwnedLevelsAndHighlightTheNextOneWhenThePreviewChangesTheRow) {
    engine::GameObject* frameObject = engine::GameObject::Create("Frame");
    auto* frame = frameObject->AddComponent<game::VromiWidget>();
    frame->set_Size({90.0f, 10.0f});
    auto* item = engine::GameObject::Create("Pip")->AddComponent<game::PooledListItem>();
    // Builds the pip template by hand. keys[i] names the look whose widget is widgets[i], so both
    // lists must grow together. Each look has an object of its own, which lets a pip switch them
    // one by one.
    for (const char* key : {GunStatsDisplay::kPipFilled, GunStatsDisplay::kPipNext, GunStatsDisplay::kPipEmpty}) {
        engine::GameObject* look = engine::GameObject::Create(key);
        look->get_transform()->SetParent(item->get_transform());
        item->widgets.emplace_back(look->AddComponent<game::VromiWidget>());
        item->keys.emplace_back(key);
    }
    auto* pips = engine::GameObject::Create("Pips")->AddComponent<game::PooledListView>();
    pips->itemTemplate = item;
    pips->frame = frame;
    GunStatsDisplay& d = Display();
    d.RatingText = Text("Accuracy");
    d.RatingPips = pips;
    // Collects the keys of the active looks, pip after pip. A pip showing two looks at once, or
    // none, changes the length of the result and fails the comparison.
    const auto looks = [&] {
        std::vector<std::string> shown;
        for (const auto& pip : pips->GetItems())
            for (std::size_t i = 0; i < pip->keys.size(); ++i)
                if (pip->widgets[i]->get_gameObject()->get_activeSelf()) shown.push_back(pip->keys[i]);
        return shown;
    };
    const std::string filled = GunStatsDisplay::kPipFilled;
    const std::string next = GunStatsDisplay::kPipNext;
    const std::string empty = GunStatsDisplay::kPipEmpty;
    // not owned: level -1, only the default sight's level is filled
    profile.SetModuleLevel("rifle", 3, -1);
    element->SetItem(std::string("rifle"));
    // One pip for the default sight's level and one for each of the two sight options.
    EXPECT_EQ(pips->get_Count(), 3);
    EXPECT_EQ(looks(), (std::vector<std::string>{filled, empty, empty}));
    // Level 0 means the first sight option is owned, so its pip fills as well as the default one.
    profile.SetModuleLevel("rifle", 3, 0);
    element->SetItem(std::string("rifle"));
    EXPECT_EQ(looks(), (std::vector<std::string>{filled, filled, empty}));
    // sight_b is the option after the owned level 0, and previewing it changes the row, so the
    // third pip turns from empty to next.
    element->SetItem(GunStatsData("rifle", RifleWith("rifle_sight_b"), 0));
    EXPECT_EQ(looks(), (std::vector<std::string>{filled, filled, next}));
    EXPECT_TRUE(d.RatingText->get_Text().find('%') != std::string::npos);
}

TEST_F(GunStatsTest, TheNameTakesTheRangeAndTheReplacedTextWhenAsked) {
    GunStatsDisplay& d = Display();
    game::UiHelpers::SetText("rifle_name", "Long_Rifle");
    // This is the database's own definition and not a copy, so the panel sees the new name and
    // range when it looks the weapon up. ResetInstance discards the change with the rest of the
    // database.
    auto rifle = game::GameDatabase::get_Instance().GetWeapon("rifle")->get_Definition();
    rifle->set_NameKey("rifle_name");
    rifle->set_RangeMin(3);
    element->SetItem(std::string("rifle"));
    EXPECT_EQ(d.NameTexts[0]->get_Text(), "Long_Rifle");
    d.AppendRangeToName = true;
    d.ReplaceInName = true;
    element->SetItem(std::string("rifle"));
    // The underscore becomes a space, and the minimum range 3 follows after another space. Both
    // switches are off at first, which is why the text came out untouched above.
    EXPECT_EQ(d.NameTexts[0]->get_Text(), "Long Rifle 3");
}

}  // namespace
