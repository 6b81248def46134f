/*
 * Exercises the debug page that controls the performance log. A button on the default option group
 * opens the page, a back button on the page returns to that group, and a switch turns the log on
 * and off. Toggling or firing an option runs its callback at once, so the tests read the menu's
 * current group, the log and the option's value straight afterwards. No frames need to be stepped.
 */
#include "debug/PerformanceMonitorPage.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "debug/DebugMenu.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "debug/PerformanceLog.h"
#include "engine/Color.h"
#include "engine/GameObject.h"

using game::DebugMenu;
using game::DebugOptionBool;
using game::DebugOptionGroup;
using game::PerformanceLog;
using game::PerformanceMonitorPage;

namespace {

// Its Awake does nothing but register the instance, which is enough for DebugMenu::get_Instance to
// find a menu as soon as the component is added.
class ShownMenu : public DebugMenu {
public:
    void Awake() override { RegisterInstance(); }
};

class PerformanceMonitorPageTest : public EngineFixture {
protected:
    void TearDown() override {
        // Switching the log off while the engine is still up closes its file, even when a failed
        // assertion left it on. The instance may be null, hence the check.
        if (PerformanceLog* log = PerformanceLog::get_Instance()) log->set_Enabled(false);
        EngineFixture::TearDown();
    }

    // The cast is unchecked, so a caller may only name an option that really is a DebugOptionBool.
    // A name that is not found throws with that name in the message, because there is no option to
    // return a reference to.
    static DebugOptionBool& Option(DebugOptionGroup& page, const char* name) {
        for (int i = 0; i < page.get_Count(); ++i)
            if (page.GetOption(i).get_Name() == name) return static_cast<DebugOptionBool&>(page.GetOption(i));
        throw std::runtime_error(std::string("no option ") + name);
    }
};

}  // namespace

TEST_F(PerformanceMonitorPageTest, RootPageCarriesTheOpenButtonFromStartUp) {
    DebugOptionBool& open = Option(DebugOptionGroup::get_Default(), PerformanceMonitorPage::kOpenButtonName);
    // Comparing addresses shows that the option on the root page is the very button, not an equal
    // copy.
    EXPECT_EQ(&open, &PerformanceMonitorPage::get_OpenButton());
    EXPECT_TRUE(open.get_IsAction());
    EXPECT_FALSE(open.get_BoolValue());
    EXPECT_GT(open.get_Colour().g, open.get_Colour().r);
    EXPECT_GT(open.get_Colour().g, open.get_Colour().b);
}

TEST_F(PerformanceMonitorPageTest, PageIsMadeOnceWithBackButtonFirstAndTheLogSwitch) {
    DebugOptionGroup* page = PerformanceMonitorPage::BuildPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(PerformanceMonitorPage::BuildPage(), page);
    EXPECT_TRUE(page->sortByName) << "the page lists its options by name, as pages do by default";
    // BuildPage has run twice by now, so a second call that added its options again would show a
    // count of 4.
    ASSERT_EQ(page->get_Count(), 2);
    EXPECT_EQ(page->GetOption(0).get_Name(), PerformanceMonitorPage::kBackButtonName);
    EXPECT_TRUE(page->GetOption(0).get_IsAction());
    EXPECT_EQ(page->GetOption(0).get_Colour(), engine::Color::white);
    EXPECT_EQ(page->GetOption(1).get_Name(), PerformanceMonitorPage::kLogSwitchName);
}

TEST_F(PerformanceMonitorPageTest, ButtonsNavigateThroughTheMenuAndResetThemselves) {
    engine::GameObject* holder = engine::GameObject::Create("menu");
    auto* menu = holder->AddComponent<ShownMenu>();
    ASSERT_EQ(DebugMenu::get_Instance(), menu);

    DebugOptionBool& open = PerformanceMonitorPage::get_OpenButton();
    open.Toggle();
    // The callback puts the value back to false, so the next Toggle turns it true again and counts
    // as a fresh press.
    EXPECT_FALSE(open.get_BoolValue());
    // The page exists already after the press; this call just fetches the same group for the
    // comparison.
    DebugOptionGroup* page = PerformanceMonitorPage::BuildPage();
    EXPECT_EQ(menu->get_CurrentGroup(), page);

    DebugOptionBool& back = Option(*page, PerformanceMonitorPage::kBackButtonName);
    back.Toggle();
    EXPECT_FALSE(back.get_BoolValue());
    EXPECT_EQ(menu->get_CurrentGroup(), &DebugOptionGroup::get_Default());
}

TEST_F(PerformanceMonitorPageTest, WithoutAMenuButtonsOnlyResetThemselves) {
    // With no menu registered the callbacks have nothing to navigate, yet they must still run
    // through to the reset.
    ASSERT_EQ(DebugMenu::get_Instance(), nullptr);
    DebugOptionBool& open = PerformanceMonitorPage::get_OpenButton();
    open.Toggle();
    EXPECT_FALSE(open.get_BoolValue());
    DebugOptionBool& back = Option(*PerformanceMonitorPage::BuildPage(), PerformanceMonitorPage::kBackButtonName);
    back.Toggle();
    EXPECT_FALSE(back.get_BoolValue());
}

TEST_F(PerformanceMonitorPageTest, SwitchTurnsTheLogOnAndOffAndFollowsItsState) {
    DebugOptionBool& logSwitch = Option(*PerformanceMonitorPage::BuildPage(), PerformanceMonitorPage::kLogSwitchName);
    PerformanceLog* log = PerformanceLog::get_Instance();
    ASSERT_FALSE(log->get_Enabled());

    logSwitch.Toggle();
    EXPECT_TRUE(log->get_Enabled());
    EXPECT_TRUE(log->get_IsOpen());
    EXPECT_TRUE(logSwitch.get_BoolValue());

    // A switch that has drifted from the log is brought back to it.
    logSwitch.SetValue(false, false);
    // The silent SetValue left the switch reading off while the log was still on. Fire runs the
    // callback without changing the value first, and both end up off.
    logSwitch.Fire();
    EXPECT_FALSE(log->get_Enabled());
    EXPECT_FALSE(logSwitch.get_BoolValue());

    // Switch and log agree again, so two plain toggles must give a full cycle of on and off.
    logSwitch.Toggle();
    EXPECT_TRUE(log->get_Enabled());
    logSwitch.Toggle();
    EXPECT_FALSE(log->get_Enabled());
    EXPECT_FALSE(log->get_IsOpen());
    EXPECT_FALSE(logSwitch.get_BoolValue());
}
