/*
 * Drives the debug page that tunes how weapons are previewed, by pressing its options as a user
 * would and then reading the database records and the preview object. Opening the page lists the
 * weapons of one class, and choosing a weapon gives it its own copy of the base record, which the
 * value options then edit live. The tests follow that record through editing, choosing again and
 * resetting. The page state, the database and the menu instance are shared statics, so the fixture
 * sets them up in a fixed order and resets them afterwards.
 */
#include "debug/WeaponPreviewTuningPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/DataAssetDocuments.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "debug/DebugMenu.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/WeaponPreviewSettings.h"
#include "screens/ItemShowcasePanel.h"

namespace {

using game::DebugOption;
using game::DebugOptionBool;
using game::DebugOptionGroup;
using game::GameDatabase;
using game::WeaponPreview;
using game::WeaponPreviewTuningPage;

// Awake only registers the instance, which is enough for the page to find a menu and switch its
// current group.
class ShownMenu : public game::DebugMenu {
public:
    void Awake() override { RegisterInstance(); }
};

// Two rifles and a bow, the preview's base record "store" (setting1 3,
// setting4 7) and a shown menu.
class WeaponPreviewTuningPageTest : public ::testing::Test {
protected:
    // The engine must exist before the menu object is created, and the documents must be written
    // before the tables load. The page is reset last, so it starts without groups built by an
    // earlier test.
    void SetUp() override {
        assets = std::make_unique<TempAssets>();
        world = std::make_unique<engine::Engine>();
        GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        assets->WriteResource("GameData/DataAssetIndex",
                              DataAssetIndexDocument({{"Weapons", "Weapons"}, {"WeaponPreviews", "WeaponPreviews"}}));
        // The bow stands between the two rifles, so a listing of class 1 has to skip a row and
        // still keep table order.
        assets->WriteResource("GameData/Weapons",
                              DataAssetDocument("WeaponDefinition", {{{"id", "rifle_a"}, {"weaponClass", "1"}},
                                                                     {{"id", "bow"}, {"weaponClass", "4"}},
                                                                     {{"id", "rifle_b"}, {"weaponClass", "1"}}}));
        // Only two settings are given. The others keep the record's defaults, such as 1.35 for
        // setting3 and 345 for setting10, which a later test relies on.
        assets->WriteResource("GameData/WeaponPreviews",
                              DataAssetDocument("WeaponPreviewSettings",
                                                {{{"id", "store"}, {"setting1", "3"}, {"setting4", "7"}}}));
        TempAssets::ForgetLoaded();
        GameDatabase::get_Instance().LoadAllTables();
        menu = engine::GameObject::Create("Menu")->AddComponent<ShownMenu>();
        WeaponPreviewTuningPage::Reset();
    }
    // Takes down in roughly the reverse order: page and database first, then the loader and the
    // engine, and the asset files last.
    void TearDown() override {
        WeaponPreviewTuningPage::Reset();
        GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        world.reset();
        engine::Application::CancelQuit();
        assets.reset();
    }
    // The key names the base record, which is used until a weapon has one of its own. The object
    // belongs to the engine, so callers don't delete the pointer.
    static WeaponPreview* MakePreview() {
        auto* preview = engine::GameObject::Create("Preview")->AddComponent<WeaponPreview>();
        preview->key = "store";
        return preview;
    }
    // Works on button options only; for another kind the reference cast throws and the test fails.
    static void Press(DebugOption& option) { dynamic_cast<DebugOptionBool&>(option).SetValue(true, true); }
    // The cast removes const only because GetOption is called on a const page here; nothing is
    // changed through it.
    static std::vector<std::string> Names(const DebugOptionGroup& page) {
        std::vector<std::string> names;
        for (int i = 0; i < page.get_Count(); ++i)
            names.push_back(const_cast<DebugOptionGroup&>(page).GetOption(i).get_Name());
        return names;
    }
    // Needs a live menu with a current group. The result refers to whatever is shown at the time
    // of the call, so call it again after a press that changes the page.
    [[nodiscard]] DebugOptionGroup& Shown() const { return *menu->get_CurrentGroup(); }
    // Returns the first option of that name and throws if there is none, so a wrong name fails the
    // test with a clear message.
    static DebugOption& Find(DebugOptionGroup& page, const std::string& name) {
        for (int i = 0; i < page.get_Count(); ++i)
            if (page.GetOption(i).get_Name() == name) return page.GetOption(i);
        throw std::runtime_error("no option " + name);
    }
    static game::WeaponPreviewSettings* Record(const std::string& key) {
        return GameDatabase::get_Instance().GetWeaponPreviewSettings(key);
    }
    // Opens the page and chooses a weapon: its page is shown.
    DebugOptionGroup& ChooseWeapon(const std::string& id) {
        // Needs exactly one preview in the scene, and a weapon of the selected class; otherwise
        // the list has no such entry and Find throws.
        Press(WeaponPreviewTuningPage::get_PageButton());
        Press(Find(Shown(), id));
        return Shown();
    }

    std::unique_ptr<TempAssets> assets;
    std::unique_ptr<engine::Engine> world;
    ShownMenu* menu = nullptr;
};

TEST_F(WeaponPreviewTuningPageTest, WithoutExactlyOnePreviewOnlyAMessageLeadsBack) {
    const struct {
        int previews;
        const char* message;
    } cases[] = {{0, WeaponPreviewTuningPage::kNoPreviewName}, {2, WeaponPreviewTuningPage::kManyPreviewsName}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.previews);
        std::vector<WeaponPreview*> made;
        for (int i = 0; i < c.previews; ++i) made.push_back(MakePreview());
        Press(WeaponPreviewTuningPage::get_PageButton());
        // The button falls back to false after the press, so it can be pressed again.
        EXPECT_FALSE(WeaponPreviewTuningPage::get_PageButton().get_BoolValue());
        EXPECT_EQ(Names(Shown()), std::vector<std::string>{c.message});
        Press(Shown().GetOption(0));
        EXPECT_EQ(menu->get_CurrentGroup(), &DebugOptionGroup::get_Default());
        // The page counts the previews that exist, so the ones made here must be gone before the
        // next case.
        for (WeaponPreview* preview : made) engine::Object::DestroyImmediate(preview->get_gameObject());
    }
}

TEST_F(WeaponPreviewTuningPageTest, TheClassChooserListsTheWeaponsOfOneClassInTableOrder) {
    MakePreview();
    Press(WeaponPreviewTuningPage::get_PageButton());
    DebugOptionGroup* page = WeaponPreviewTuningPage::get_PageGroup();
    ASSERT_EQ(&Shown(), page);
    // With nothing chosen yet, the list shows class 1, the rifles.
    EXPECT_EQ(Names(*page), (std::vector<std::string>{WeaponPreviewTuningPage::kBackName,
                                                      WeaponPreviewTuningPage::kClassName, "rifle_a", "rifle_b"}));
    // Choosing a class rebuilds the list. The chooser is fetched again before its second use
    // below, because this reference may no longer belong to the page.
    auto& chooser = dynamic_cast<game::DebugOptionEnum&>(page->GetOption(1));
    chooser.SetValue(4, true);
    EXPECT_EQ(WeaponPreviewTuningPage::get_SelectedClass(), 4);
    EXPECT_EQ(Names(*page).back(), "bow");
    // A class without weapons: the back button and the chooser only.
    dynamic_cast<game::DebugOptionEnum&>(page->GetOption(1)).SetValue(7, true);
    EXPECT_EQ(Names(*page), (std::vector<std::string>{WeaponPreviewTuningPage::kBackName,
                                                      WeaponPreviewTuningPage::kClassName}));
}

TEST_F(WeaponPreviewTuningPageTest, ChoosingAWeaponCopiesTheBaseRecordOnceAndEditsGoLive) {
    WeaponPreview* preview = MakePreview();
    DebugOptionGroup& weaponPage = ChooseWeapon("rifle_a");
    const std::string key = WeaponPreview::PerWeaponKey("rifle_a", "store");
    game::WeaponPreviewSettings* own = Record(key);
    ASSERT_NE(own, nullptr);
    // The weapon's record must be a separate object, since edits to a shared one would change the
    // base for every weapon.
    EXPECT_NE(own, Record("store"));
    EXPECT_EQ(preview->get_ShownWeaponId(), "rifle_a");
    EXPECT_EQ(preview->get_Settings(), own);
    EXPECT_EQ(Names(weaponPage).front(), WeaponPreviewTuningPage::kBackName);
    // The back and show buttons take places 0 and 1, so the value options start at place 2 and the
    // reset button comes last.
    EXPECT_EQ(Names(weaponPage)[1], std::string(WeaponPreviewTuningPage::kShowPrefix) + "rifle_a");
    EXPECT_EQ(Names(weaponPage).back(), "Reset to store");

    // Option 1 edits setting1 of the record shown, nothing else.
    DebugOption& first = weaponPage.GetOption(2);
    first.SetValue(12.5f, true);
    EXPECT_FLOAT_EQ(own->setting1, 12.5f);
    EXPECT_FLOAT_EQ(Record("store")->setting1, 3.0f);
    // Place 8 is the seventh value option, yet it edits setting10: the options do not follow the
    // settings' numbers all the way.
    DebugOption& seventh = weaponPage.GetOption(8);
    seventh.SetValue(90.0f, true);
    EXPECT_FLOAT_EQ(own->setting10, 90.0f);

    // Choosing the weapon again keeps the edited record.
    (void)ChooseWeapon("rifle_a");
    // The same pointer proves that no second copy was made, which would have lost the edit to
    // 12.5.
    EXPECT_EQ(Record(key), own);
    EXPECT_FLOAT_EQ(Record(key)->setting1, 12.5f);
}

TEST_F(WeaponPreviewTuningPageTest, ValuesStartFromTheShownRecordAndTheLaterOnesAtZeroUntilReset) {
    WeaponPreview* preview = MakePreview();
    // No record exists for the bow, so the preview falls back to the base one. The page for
    // rifle_b then takes its starting values from that.
    preview->ShowWeapon("bow");  // the base record
    Press(WeaponPreviewTuningPage::get_PageButton());
    Press(Find(Shown(), "rifle_b"));
    DebugOptionGroup& page = Shown();
    EXPECT_FLOAT_EQ(page.GetOption(2).get_Value(), 3.0f);  // setting1 of the record shown when built
    EXPECT_FLOAT_EQ(page.GetOption(4).get_Value(), 1.35f);  // setting3, the record's default
    EXPECT_FLOAT_EQ(page.GetOption(5).get_Value(), 0.0f);   // setting4 reads 0 though the record holds 7
    Press(Find(page, "Reset to store"));
    // Reset sends the base values through the options, so setting4 now shows the 7 it showed as 0
    // before.
    EXPECT_FLOAT_EQ(page.GetOption(5).get_Value(), 7.0f);
    EXPECT_FLOAT_EQ(page.GetOption(8).get_Value(), 345.0f);  // setting10
    EXPECT_EQ(preview->get_Settings(), Record(WeaponPreview::PerWeaponKey("rifle_b", "store")));
}

TEST_F(WeaponPreviewTuningPageTest, ResetReplacesTheEditedRecordAndAlsoWritesIntoTheWeaponShownBefore) {
    WeaponPreview* preview = MakePreview();
    DebugOptionGroup& pageA = ChooseWeapon("rifle_a");
    // Place 2 is setting1. The base holds 3, so a value of 50 is easy to recognise as the edit.
    pageA.GetOption(2).SetValue(50.0f, true);
    game::WeaponPreviewSettings* editedA = Record(WeaponPreview::PerWeaponKey("rifle_a", "store"));
    ASSERT_FLOAT_EQ(editedA->setting1, 50.0f);

    // Rifle B is chosen from the same listing and edited while A's page stays built.
    Press(Find(*WeaponPreviewTuningPage::get_PageGroup(), "rifle_b"));
    game::WeaponPreviewSettings* recordB = Record(WeaponPreview::PerWeaponKey("rifle_b", "store"));
    ASSERT_EQ(preview->get_Settings(), recordB);
    // Place 5 is setting4. The preview shows rifle B now, so the edit lands in B's record.
    Shown().GetOption(5).SetValue(-4.0f, true);
    ASSERT_FLOAT_EQ(recordB->setting4, -4.0f);

    Press(Find(pageA, "Reset to store"));
    // A fresh copy of the base record replaces A's edited one, the base values
    // went through the setters into B's record shown at the time, and the
    // preview ends on A.
    game::WeaponPreviewSettings* resetA = Record(WeaponPreview::PerWeaponKey("rifle_a", "store"));
    // After the reset the old record may be gone, so editedA is compared as a pointer and no
    // longer read.
    EXPECT_NE(resetA, editedA);
    EXPECT_FLOAT_EQ(resetA->setting1, 3.0f);
    // B's edited -4 becomes the base value 7, because the options write to the record being shown,
    // and that was still B's when A's reset began.
    EXPECT_FLOAT_EQ(recordB->setting4, 7.0f);
    EXPECT_FLOAT_EQ(recordB->setting1, 3.0f);
    EXPECT_EQ(preview->get_ShownWeaponId(), "rifle_a");
    EXPECT_EQ(preview->get_Settings(), resetA);
    EXPECT_FLOAT_EQ(pageA.GetOption(2).get_Value(), 3.0f);
}

TEST_F(WeaponPreviewTuningPageTest, WithoutAMenuThePagesAreBuiltAndNothingIsShown) {
    // Destroying the object leaves the fixture's pointer dangling, so it is cleared at once.
    // Shown() must not be called from here on.
    engine::Object::DestroyImmediate(menu->get_gameObject());
    menu = nullptr;
    MakePreview();
    Press(WeaponPreviewTuningPage::get_PageButton());
    ASSERT_NE(WeaponPreviewTuningPage::get_PageGroup(), nullptr);
    // The back button, the class chooser and the two rifles make 4, so the page is built in full
    // without a menu to show it.
    EXPECT_EQ(WeaponPreviewTuningPage::get_PageGroup()->get_Count(), 4);
    EXPECT_EQ(game::DebugMenu::get_Instance(), nullptr);
}

}  // namespace
