/*
 * Checks how device generation codes turn into quality answers, how those answers reach the
 * engine's settings, and how a debug page can override the shader level of detail. AnswersFor is
 * tested as a plain lookup, while other tests configure a device first and then apply the settings
 * or step a frame. The device, the debug page and the debug-build flag are static state, so the
 * fixture puts them back after a test. The later tests follow a button from the default debug page
 * to the quality page and back.
 */
#include "presentation/DeviceQuality.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/QualitySettings.h"
#include "engine/Shader.h"
#include "engine/iPhone.h"
#include "presentation/QualityFilter.h"
#include "debug/DebugMenu.h"
#include "debug/DebugOption.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"

namespace {

using game::DeviceQuality;

TEST(DeviceQuality, EveryColumnFollowsTheGenerationTable) {
    struct Case {
        int code;
        int lod, textureLimit, vSync, tier;
        bool shadows, fog, legacy;
        int maxTexture;
    };
    // One column can't be worked out from another. Codes 12 and 15 share tier 1 but allow textures
    // of 512 and 256, 17 is tier 3 yet stops at 512, and 15 keeps shadows while losing fog. Code
    // 14 differs from 9 only in its level of detail, 600 against 200, and in not being legacy.
    const Case cases[] = {
        {0, 600, 0, 1, 3, true, true, false, 1024},       {9, 200, 1, 2, 1, false, false, true, 256},
        {12, 600, 0, 1, 1, true, true, false, 512},       {13, 600, 0, 1, 3, true, true, false, 1024},
        {15, 600, 1, 1, 1, true, false, false, 256},      {16, 600, 0, 1, 3, true, true, false, 1024},
        {17, 600, 0, 1, 3, true, true, false, 512},       {10001, 600, 0, 1, 3, true, true, false, 1024},
        {14, 600, 1, 2, 1, false, false, false, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const DeviceQuality::Answers a = DeviceQuality::AnswersFor(c.code);
        EXPECT_EQ(a.shaderLOD, c.lod);
        EXPECT_EQ(a.masterTextureLimit, c.textureLimit);
        EXPECT_EQ(a.vSyncCount, c.vSync);
        EXPECT_EQ(a.resourceTier, c.tier);
        // The tier can also be asked for on its own, and that path has to agree with the full set
        // of answers.
        EXPECT_EQ(DeviceQuality::GetResourceTier(c.code), c.tier);
        EXPECT_EQ(a.projectedShadows, c.shadows);
        EXPECT_EQ(a.fog, c.fog);
        EXPECT_EQ(a.legacyDevice, c.legacy);
        EXPECT_EQ(a.maxTextureSize, c.maxTexture);
    }
}

class DeviceQualityTest : public EngineFixture {
protected:
    // Without these resets a device configured by one test would decide the answers of the next,
    // and a leftover page would break the check that none exists before the button is pressed.
    void TearDown() override {
        engine::iPhone::Reset();
        DeviceQuality::ResetDebugPage();
        engine::Debug::SetDebugBuild(wasDebug);
        EngineFixture::TearDown();
    }
    // Read while the fixture is constructed, before a test body can change the flag, so TearDown
    // restores the value from before the test.
    bool wasDebug = engine::Debug::get_isDebugBuild();
};

TEST_F(DeviceQualityTest, ApplyingSetsTheEngineFromTheRunningDevice) {
    engine::iPhoneSettings settings;
    settings.generation = engine::iPhoneGeneration::iPhone4;
    // The device has to be configured before ApplyQualitySettings, which takes the running
    // generation's answers and writes them into the engine.
    engine::iPhone::Configure(settings);
    DeviceQuality::ApplyQualitySettings();
    EXPECT_EQ(engine::QualitySettings::get_pixelLightCount(), 1);
    EXPECT_EQ(engine::QualitySettings::get_anisotropicFiltering(), engine::AnisotropicFiltering::Disable);
    EXPECT_EQ(engine::QualitySettings::get_masterTextureLimit(), 1);
    EXPECT_EQ(engine::QualitySettings::get_vSyncCount(), 2);
    EXPECT_EQ(engine::Shader::get_globalMaximumLOD(), 200);
    EXPECT_TRUE(DeviceQuality::IsLegacyDevice());

    // The debug page's override wins once it exists.
    DeviceQuality::BuildDebugPage();
    ASSERT_NE(DeviceQuality::get_ShaderLODOption(), nullptr);
    EXPECT_EQ(DeviceQuality::get_ShaderLODOption()->get_Value(), 200.0f);
    // The option opens at the level in force, 200. Setting 350 changes both the answer and the
    // engine's global maximum without another ApplyQualitySettings.
    DeviceQuality::get_ShaderLODOption()->SetValue(350.0f);
    EXPECT_EQ(DeviceQuality::GetShaderLOD(), 350);
    EXPECT_EQ(engine::Shader::get_globalMaximumLOD(), 350);

    const std::string level = DeviceQuality::GetQualityLevelName();
    // An unknown name leaves the current level as it was instead of falling back to some default.
    DeviceQuality::SetQualityLevelByName("No such level");
    EXPECT_EQ(DeviceQuality::GetQualityLevelName(), level);
    DeviceQuality::SetQualityLevelByName("Fastest");
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
}

TEST_F(DeviceQualityTest, AFilterSwitchesOffTheRangesTheTierIsOutOf) {
    engine::iPhoneSettings settings;
    settings.generation = engine::iPhoneGeneration::iPhone4S;  // tier 1
    engine::iPhone::Configure(settings);
    for (const bool debugBuild : {false, true}) {
        SCOPED_TRACE(debugBuild ? "debug build" : "release build");
        engine::Debug::SetDebugBuild(debugBuild);
        engine::GameObject* open = engine::GameObject::Create("Open");
        engine::GameObject* high = engine::GameObject::Create("HighOnly");
        engine::GameObject* low = engine::GameObject::Create("LowOnly");
        auto* filter = engine::GameObject::Create("Filter")->AddComponent<game::QualityFilter>();
        // Set in both passes, so the difference in outcome comes from the debug-build flag alone.
        filter->destroyOutOfRange = true;
        // At tier 1 the pair 3/0 puts its object out of range while 0/1 keeps it, so a tier equal
        // to the upper bound is still inside.
        filter->ranges = {{0, 0, {open}}, {3, 0, {high}}, {0, 1, {low}}};
        // In the debug pass the raw pointer dangles after the step, so the destruction is observed
        // through this reference, which turns null.
        const engine::Ref<engine::GameObject> kept(high);
        Step();
        EXPECT_TRUE(open->get_activeSelf()) << "0/0 never filters";
        EXPECT_TRUE(low->get_activeSelf());
        if (debugBuild) {
            EXPECT_EQ(kept.get(), nullptr) << "a debug build destroys";
        } else {
            ASSERT_NE(kept.get(), nullptr) << "a release build only deactivates";
            EXPECT_FALSE(high->get_activeSelf());
        }
    }
}

}  // namespace

TEST_F(DeviceQualityTest, StaticSetUpAddsAGreenButtonToTheDefaultPageThatChangesNoAnswer) {
    game::DebugOptionBool& option = DeviceQuality::get_OpenerOption();
    EXPECT_TRUE(option.IsBool());
    EXPECT_FALSE(option.get_BoolValue());
    EXPECT_EQ(option.get_Group(), &game::DebugOptionGroup::get_Default());
    // Full green with equal red and blue leaves the exact shade open.
    EXPECT_EQ(option.get_Colour().g, 1.0f);
    EXPECT_EQ(option.get_Colour().b, option.get_Colour().r);

    engine::iPhoneSettings settings;
    settings.generation = engine::iPhoneGeneration::iPhone4;
    engine::iPhone::Configure(settings);
    DeviceQuality::ApplyQualitySettings();
    ASSERT_EQ(engine::QualitySettings::get_vSyncCount(), 2);
    // Pressed, it only opens the page: the device keeps its answers.
    option.SetValue(1.0f);
    EXPECT_FALSE(option.get_BoolValue());
    EXPECT_TRUE(DeviceQuality::IsLegacyDevice());
    EXPECT_EQ(engine::QualitySettings::get_vSyncCount(), 2);
    // The press builds the page even though this test creates no menu to show it.
    EXPECT_NE(DeviceQuality::get_DebugPage(), nullptr);
}

// Its Awake only registers the instance and doesn't call the base class's, which is enough to give
// the button a menu whose current page can be read.
class ShownMenu : public game::DebugMenu {
public:
    void Awake() override { RegisterInstance(); }
};

TEST_F(DeviceQualityTest, TheDefaultPagesButtonOpensTheQualityPageAndItsBackButtonReturns) {
    game::DebugOptionBool& opener = DeviceQuality::get_OpenerOption();
    EXPECT_EQ(opener.get_Group(), &game::DebugOptionGroup::get_Default());
    EXPECT_EQ(opener.get_Name(), DeviceQuality::kOpenerOptionName);
    auto* menu = engine::GameObject::Create("Menu")->AddComponent<ShownMenu>();
    // The page is built by the first press, so it must not exist yet; the fixture's ResetDebugPage
    // removes one built by an earlier test.
    ASSERT_EQ(DeviceQuality::get_DebugPage(), nullptr);

    opener.SetValue(true, true);
    EXPECT_FALSE(opener.get_BoolValue()) << "the button springs back";
    game::DebugOptionGroup* page = DeviceQuality::get_DebugPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(menu->get_CurrentGroup(), page);
    ASSERT_NE(DeviceQuality::get_ShaderLODOption(), nullptr);

    // Opened again, the page is the same one.
    opener.SetValue(true, true);
    EXPECT_EQ(DeviceQuality::get_DebugPage(), page);

    // Beside the override, the page's one button goes back to the menu's root page.
    ASSERT_EQ(page->get_Count(), 2);
    // The loop tells the back button from the override by IsBool. The count of 2 checked above
    // means that a match leaves just one other option.
    game::DebugOption* back = nullptr;
    for (int i = 0; i < page->get_Count(); ++i)
        if (page->GetOption(i).IsBool()) back = &page->GetOption(i);
    ASSERT_NE(back, nullptr);
    back->SetValue(1.0f, true);
    // IsBool is tested first, so the cast pointer is dereferenced only for a bool option.
    EXPECT_FALSE(back->IsBool() && dynamic_cast<game::DebugOptionBool*>(back)->get_BoolValue());
    EXPECT_EQ(menu->get_CurrentGroup(), &game::DebugOptionGroup::get_Default());
}

// The flag is read only after the lookup. Statics last for the whole process, so an earlier test
// may already have cleared it, and its state beforehand can't be relied on.
TEST(DeviceQualityStatics, TheFirstDeviceClassLookupClearsThePendingFlag) {
    (void)DeviceQuality::get_OpenerOption();
    (void)DeviceQuality::GetDeviceClass();
    EXPECT_FALSE(DeviceQuality::get_DeviceClassPending());
}

TEST(DeviceQualityStatics, TheBootsQualityCallPutsThePageButtonOnTheDefaultPage) {
    // The boot's first call of the class sets its statics up, button included.
    DeviceQuality::ApplyQualitySettings();
    game::DebugOptionGroup& page = game::DebugOptionGroup::get_Default();
    const game::DebugOption* button = nullptr;
    // The default page is shared with other options, so the button is looked up by name and not by
    // position.
    for (int i = 0; i < page.get_Count(); ++i)
        if (page.GetOption(i).get_Name() == DeviceQuality::kOpenerOptionName) button = &page.GetOption(i);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsBool());
}
