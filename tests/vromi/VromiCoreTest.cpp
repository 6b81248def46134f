/*
 * Checks the static core of the UI framework: screen metrics, pointer state, input blocking, the
 * UI camera and text variables. Much of this state is computed at first use and then kept, so the
 * tests reset it between cases and depend on the order in which values are set and read. Pointer
 * tests feed raw input, advance a frame and then query. The camera tests compare a view built by
 * hand with one taken from the shipped prefab.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "common/ProjectPaths.h"
#include "common/TempDataFolder.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "vromi/KeyValueFile.h"
#include "vromi/VromiCamera.h"
#include "vromi/VromiCore.h"
#include "vromi/VromiScreen.h"
#include "vromi/VromiSettings.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using game::VromiCore;
using testing_math::Near;

class VromiCoreTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        VromiCore::Reset();
    }
    void TearDown() override {
        VromiCore::Reset();
        // Tests here change the global screen size, which would otherwise carry over into the next
        // test.
        engine::Screen::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(VromiCoreTest, ScreenMetricsFollowTheMatchedAxis) {
    struct Case {
        const char* name;
        int matchMode;
        float scale;
        Vector2 edgeOffset;
    };
    // A 1136 x 640 screen against the 1024 x 768 reference.
    const float r = (1136.0f / 640.0f) / (1024.0f / 768.0f);
    // The ratio r is 1.775 / 1.3333 = 1.33125. Matching height widens the view from 1024 to 1363.2
    // units, so each side gains 169.6; matching width heightens it from 768 to 1022.4, so each
    // side gains 127.2.
    const Case cases[] = {
        {"height matched", 1, 640.0f / 768.0f, Vector2((r * 1024.0f - 1024.0f) * 0.5f, 0.0f)},
        {"width matched", 0, 1136.0f / 1024.0f, Vector2(0.0f, (r * 768.0f - 768.0f) * 0.5f)},
        {"other modes leave no offset", 2, 640.0f / 768.0f, Vector2(0.0f, 0.0f)},
    };
    engine::Screen::Configure(1136, 640, 326.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Metrics that have been applied are kept, so without this reset the second case would
        // still see the first one's scale and offset.
        VromiCore::Reset();
        GameObject* object = GameObject::Create("UI");
        auto* screen = object->AddComponent<game::VromiScreen>();
        // Assigned after the component has been added, which works because the metrics are worked
        // out at the first getter call below.
        screen->matchMode = c.matchMode;
        EXPECT_TRUE(Near(VromiCore::get_EdgeOffset(), c.edgeOffset, 0.01f));
        EXPECT_TRUE(Near(VromiCore::get_ScreenScale(), Vector2(c.scale, c.scale), 1e-5f));
        EXPECT_NEAR(VromiCore::get_ReferenceAspect(), 1.3333f, 1e-4f);
        EXPECT_NEAR(VromiCore::get_ScreenAspect(), 1.775f, 1e-4f);
        EXPECT_EQ(VromiCore::get_ScreenSettings(), screen);
        engine::Object::DestroyImmediate(object);
    }
    EXPECT_NEAR(169.6f, (r * 1024.0f - 1024.0f) * 0.5f, 0.1f);
}

TEST_F(VromiCoreTest, WithoutAScreenComponentTheMetricsStayNeutral) {
    EXPECT_EQ(VromiCore::get_ScreenSettings(), nullptr);
    EXPECT_TRUE(Near(VromiCore::get_EdgeOffset(), Vector2(0.0f, 0.0f), 0.0f));
    EXPECT_TRUE(Near(VromiCore::get_ScreenScale(), Vector2(1.0f, 1.0f), 0.0f));
}

TEST_F(VromiCoreTest, AppliedMetricsAreKeptUntilTheScreenComponentIsDestroyed) {
    engine::Screen::Configure(1136, 640, 326.0f);
    GameObject* first = GameObject::Create("UI");
    first->AddComponent<game::VromiScreen>();
    (void)VromiCore::get_EdgeOffset();
    engine::Object::DestroyImmediate(first);
    auto* second = GameObject::Create("Other")->AddComponent<game::VromiScreen>();
    // This reference equals the screen size exactly, so once it is read the offset must drop to
    // zero.
    second->height = 640.0f;
    second->width = 1136.0f;
    // The order of these three checks matters. The first getter still returns the offset kept from
    // the destroyed component; asking for the settings finds the new component and makes the
    // metrics be read again; only then does the offset become zero.
    EXPECT_GT(VromiCore::get_EdgeOffset().x, 100.0f);    // not read again
    EXPECT_EQ(VromiCore::get_ScreenSettings(), second);  // the lost component is looked for
    EXPECT_NEAR(VromiCore::get_EdgeOffset().x, 0.0f, 1e-4f);
}

TEST_F(VromiCoreTest, ThePointerReportsTouchPhasesAndRemembersTheLastPosition) {
    struct Step {
        const char* name;
        void (*feed)();
        bool down;
        int phase;
        Vector2 position;
    };
    // The rows form one continuous sequence, each building on the input left by the row before, so
    // they cannot be reordered. On the frame of a release the pointer still counts as present; one
    // frame later it is gone, but its last position remains.
    const Step steps[] = {
        {"a touch began", [] { engine::Input::BeginTouch(1, Vector2(10.0f, 20.0f)); }, true, VromiCore::PointerPressed,
         Vector2(10.0f, 20.0f)},
        {"it moved", [] { engine::Input::MoveTouch(1, Vector2(30.0f, 40.0f)); }, true, VromiCore::PointerHeld,
         Vector2(30.0f, 40.0f)},
        {"it ended", [] { engine::Input::EndTouch(1); }, true, VromiCore::PointerReleased, Vector2(30.0f, 40.0f)},
        {"nothing is down", [] {}, false, VromiCore::PointerNone, Vector2(30.0f, 40.0f)},
        {"the mouse button went down",
         [] {
             engine::Input::SetMousePosition(engine::Vector3(5.0f, 6.0f, 0.0f));
             engine::Input::SetMouseButton(0, true);
         },
         true, VromiCore::PointerPressed, Vector2(5.0f, 6.0f)},
        {"the mouse button is held", [] {}, true, VromiCore::PointerHeld, Vector2(5.0f, 6.0f)},
        {"the mouse button was released", [] { engine::Input::SetMouseButton(0, false); }, true,
         VromiCore::PointerReleased, Vector2(5.0f, 6.0f)},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.feed();
        // The qualified name is needed because the local struct Step hides the fixture's method.
        EngineFixture::Step();
        Vector2 position;
        // Minus one is a start value that no row expects, so the check fails if the call leaves
        // the phase unwritten.
        int phase = -1;
        EXPECT_EQ(VromiCore::GetPointer(position, phase), s.down);
        EXPECT_EQ(phase, s.phase);
        EXPECT_TRUE(Near(position, s.position, 1e-5f));
    }
}

TEST_F(VromiCoreTest, ATouchAtAnotherIndexGivesTheLastPositionAndNoPointer) {
    engine::Input::BeginTouch(0, Vector2(10.0f, 20.0f));
    Step();
    Vector2 position;
    int phase = -1;
    ASSERT_TRUE(VromiCore::GetPointer(0, position, phase));
    // Index 1 has no touch, so the phase falls back to none even though index 0 is still down.
    EXPECT_FALSE(VromiCore::GetPointer(1, position, phase));
    EXPECT_EQ(phase, VromiCore::PointerNone);
    EXPECT_TRUE(Near(position, Vector2(10.0f, 20.0f), 1e-5f));
}

TEST_F(VromiCoreTest, BlockInputHidesThePointerForRealTimeWhateverTheTimeScale) {
    engine::Input::BeginTouch(0, Vector2(10.0f, 20.0f));
    Step();
    engine::Time::set_timeScale(0.0f);
    VromiCore::BlockInput(0.5f);
    // Starts away from zero to show that a blocked query overwrites the position with zero instead
    // of leaving it alone or giving the last known one.
    Vector2 position(1.0f, 1.0f);
    int phase = -1;
    EXPECT_TRUE(VromiCore::get_IsInputBlocked());
    EXPECT_FALSE(VromiCore::GetPointer(position, phase));
    EXPECT_EQ(phase, VromiCore::PointerNone);
    EXPECT_TRUE(Near(position, Vector2(0.0f, 0.0f), 0.0f));
    // With the time scale at zero, scaled time stands still, so a block of 0.5 seconds can only
    // run out after 0.6 if it is measured in real time. The touch is still down and shows up
    // again.
    StepSeconds(0.6f);
    EXPECT_FALSE(VromiCore::get_IsInputBlocked());
    EXPECT_TRUE(VromiCore::GetPointer(position, phase));
    // The time scale is global, so it is put back for whatever runs next.
    engine::Time::set_timeScale(1.0f);
}

TEST_F(VromiCoreTest, TheUiCameraIsOrthographicOverHalfTheReferenceHeight) {
    struct Case {
        const char* name;
        float referenceHeight;  // 0: no screen component
        float orthographicSize;
    };
    // The size is half the reference height: 640 / 2 = 320 with a component, and 768 / 2 = 384
    // from the default reference without one.
    const Case cases[] = {{"with a screen component", 640.0f, 320.0f}, {"without one", 0.0f, 384.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VromiCore::Reset();
        GameObject* screenObject = nullptr;
        if (c.referenceHeight > 0.0f) {
            screenObject = GameObject::Create("UI");
            screenObject->AddComponent<game::VromiScreen>()->height = c.referenceHeight;
        }
        GameObject* object = GameObject::Create("Camera");
        // Kept inactive until both components are present, so that the UI camera finds the engine
        // camera to configure when it wakes.
        object->SetActive(false);
        auto* camera = object->AddComponent<engine::Camera>();
        object->AddComponent<game::VromiCamera>();
        object->SetActive(true);
        EXPECT_TRUE(camera->get_orthographic());
        EXPECT_FLOAT_EQ(camera->get_orthographicSize(), c.orthographicSize);
        // The mask has a single bit set, so the camera draws the UI layer and no other.
        EXPECT_EQ(camera->get_cullingMask(), 1 << VromiCore::get_DefaultUiLayer());
        EXPECT_EQ(camera->get_clearFlags(), engine::CameraClearFlags::Depth);
        EXPECT_FLOAT_EQ(camera->get_farClipPlane(), 1000.0f);
        // Both objects go before the next case, so that neither an old camera nor an old screen
        // component can be found by it.
        engine::Object::DestroyImmediate(object);
        if (screenObject != nullptr) engine::Object::DestroyImmediate(screenObject);
    }
}

// The application root's view camera draws the UI: the framework finds it as its UI
// camera, whose view spans the reference height of the root's screen component.
TEST_F(VromiCoreTest, TheShippedRootsViewCameraIsTheUiCamera) {
    const TempDataFolder folder(ShippedAssetsDir());
    // Drops assets that are already loaded, so the prefab is read from the folder set up above.
    // The same call at the end keeps it from staying loaded for later tests.
    engine::Resources::UnloadAll();
    auto* prefab = engine::Resources::Load<GameObject>("AppRootPrefab");
    ASSERT_NE(prefab, nullptr);
    engine::Transform* view = prefab->get_transform()->Find("ViewCamera");
    ASSERT_NE(view, nullptr);
    // Only the view child is instantiated, not the whole root, so the camera found below must be
    // this copy.
    auto* copy = dynamic_cast<GameObject*>(engine::Object::Instantiate(view->get_gameObject()));
    ASSERT_NE(copy, nullptr);
    const game::VromiCamera* ui = VromiCore::get_Camera();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->get_gameObject(), copy);
    const auto* camera = copy->GetComponent<engine::Camera>();
    EXPECT_EQ(camera->get_cullingMask(), 1 << VromiCore::get_DefaultUiLayer());
    EXPECT_FLOAT_EQ(camera->get_nearClipPlane(), 0.0f);
    EXPECT_FLOAT_EQ(ui->get_ViewHeight(), 750.0f);
    // The width follows from the height and the aspect; at an aspect of 1.5, for example, it would
    // be 750 * 1.5 = 1125 units.
    EXPECT_NEAR(ui->get_ViewWidth(), 750.0f * camera->get_aspect(), 1e-2f);
    engine::Object::DestroyImmediate(copy);
    engine::Resources::UnloadAll();
}

TEST_F(VromiCoreTest, TextVariablesAreWrittenToEveryTableAndReadFromTheDefaultOne) {
    game::VromiSettings::ResetForTests();
    // The names have to be set before LoadTables, which creates the tables that the writes below
    // go to.
    game::VromiSettings::set_TableNames({"Strings", "Extra"});
    game::VromiSettings::set_DefaultTableName("Strings");
    game::VromiSettings::LoadTables();
    EXPECT_EQ(VromiCore::GetTextVariable("player"), VromiCore::kMissingVariable);
    VromiCore::SetTextVariable("player", "Ann");
    // An empty name is ignored on writing and reads as missing; the lookup further down confirms
    // that no entry was stored under it.
    VromiCore::SetTextVariable("", "ignored");
    EXPECT_EQ(VromiCore::GetTextVariable("player"), "Ann");
    EXPECT_EQ(VromiCore::GetTextVariable(""), VromiCore::kMissingVariable);
    const std::string* extra = game::VromiSettings::FindTable("Extra")->get_File().get_Values().Find("player");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(*extra, "Ann");
    EXPECT_EQ(game::VromiSettings::FindTable("Extra")->get_File().get_Values().Find(""), nullptr);
    // Both tables still hold the value, but reading goes through the default table alone, so a
    // default name without a table gives the missing marker.
    game::VromiSettings::set_DefaultTableName("Missing");
    EXPECT_EQ(VromiCore::GetTextVariable("player"), VromiCore::kMissingVariable);
    game::VromiSettings::ResetForTests();
}

}  // namespace
