/*
 * Checks how four margins written as text become limits in world units, and how points outside
 * those limits are pulled back. The fixture supplies a camera of known size, so each margin has an
 * exact expected edge. Text that cannot be read must log one error and fall back to the whole
 * view. The locale helper changes global state for one test and undoes it at scope end, while the
 * clamp test needs no camera and builds its limits directly.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "screens/ScreenBounds.h"

namespace {

// An orthographic camera whose view is 1334 x 750 units: half width 667.
class ScreenBoundsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* object = engine::GameObject::Create("UiCamera");
        camera = object->AddComponent<engine::Camera>();
        camera->set_orthographic(true);
        // The size is half the view height, so an unrestricted top edge is 375 and the bottom edge
        // is -375.
        camera->set_orthographicSize(375.0f);
        object->get_transform()->set_position(engine::Vector3(0.0f, 0.0f, -100.0f));
    }
    engine::Camera* camera = nullptr;
};

// Switches the C and C++ global locales to one with a decimal comma while alive.
class DecimalCommaLocale {
public:
    // Tries the names in turn because which locales are installed differs by machine. std::locale
    // throws runtime_error for an unknown name, and the loop then moves on.
    DecimalCommaLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
            try {
                previous = std::locale::global(std::locale(name));
                std::setlocale(LC_ALL, name);
                active = true;
                return;
            } catch (const std::runtime_error&) {
            }
        }
    }
    // Does nothing when no locale was found, because the global locale was then never changed.
    ~DecimalCommaLocale() {
        if (!active) return;
        std::locale::global(previous);
        std::setlocale(LC_ALL, "C");
    }
    // Stays false when none of the names is installed. The test must check it and skip, or it
    // would run under the ordinary locale and prove nothing.
    bool active = false;

private:
    std::locale previous;
};

TEST_F(ScreenBoundsTest, TheBoundsTextGivesTopAndBottomAsTheyAreAndTheSidesAsMargins) {
    // The parts are read as top, bottom, left, right. The bottom margin has its sign turned, and
    // the side margins are measured inwards from the half width: left is 30 - 667 = -637 and right
    // is 667 - 40 = 627.
    const game::ScreenBounds bounds = game::ScreenBounds::FromText(camera, "10,20,30,40");
    EXPECT_FLOAT_EQ(bounds.top, 10.0f);
    EXPECT_FLOAT_EQ(bounds.bottom, -20.0f);
    EXPECT_NEAR(bounds.left, 30.0f - 667.0f, 1e-3f);
    EXPECT_NEAR(bounds.right, 667.0f - 40.0f, 1e-3f);
}

TEST_F(ScreenBoundsTest, NumbersReadWithADecimalPointWhateverTheLocale) {
    DecimalCommaLocale locale;
    if (!locale.active) GTEST_SKIP() << "no decimal-comma locale installed";
    LogCapture log;
    const game::ScreenBounds bounds = game::ScreenBounds::FromText(camera, "10.5,20,30,40");
    EXPECT_FLOAT_EQ(bounds.top, 10.5f);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
    // Written with the locale's decimal comma the text has five parts: refused.
    const game::ScreenBounds comma = game::ScreenBounds::FromText(camera, "10,5,20,30,40");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "10,5,20,30,40")) << log.Dump();
    EXPECT_NEAR(comma.top, 375.0f, 1e-3f);
    EXPECT_NEAR(comma.right, 667.0f, 1e-3f);
}

TEST_F(ScreenBoundsTest, AMalformedTextIsLoggedAndTheWholeViewIsUsed) {
    // One text for each way to fail: a part that is no number, no text, too few parts, too many
    // parts, and a number above the float range, which ends near 3.4e38.
    for (const char* text : {"10,x,30,40", "", "10,20,30", "10,20,30,40,50", "1e40,0,0,0"}) {
        SCOPED_TRACE(text);
        // A new capture for each text keeps the count of one error from including those of earlier
        // texts.
        LogCapture log;
        const game::ScreenBounds bounds = game::ScreenBounds::FromText(camera, text);
        EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
        EXPECT_NEAR(bounds.top, 375.0f, 1e-3f);
        EXPECT_NEAR(bounds.bottom, -375.0f, 1e-3f);
        EXPECT_NEAR(bounds.left, -667.0f, 1e-3f);
        EXPECT_NEAR(bounds.right, 667.0f, 1e-3f);
        // A point off the view is pulled in, not to the origin.
        const engine::Vector3 clamped = bounds.Clamp(engine::Vector3(1000.0f, 0.0f, 3.0f));
        EXPECT_NEAR(clamped.x, 667.0f, 1e-3f);
    }
}

TEST(ScreenBoundsClamp, ScalesTowardTheOriginAndKeepsZ) {
    // The arguments are top, bottom, left and right, so the box is 200 high and 400 wide around
    // the origin.
    const game::ScreenBounds bounds(100.0f, -100.0f, -200.0f, 200.0f);
    struct Case {
        const char* name;
        engine::Vector3 point;
        engine::Vector3 expected;
    };
    // Both x and y shrink by one factor, which keeps the direction from the origin: (400, 50)
    // against a right edge of 200 is halved to (200, 25). For (400, 400), halving gives (200,
    // 200), still above the top of 100, so a second halving gives (100, 100).
    const Case cases[] = {
        {"inside stays", {50.0f, -20.0f, 7.0f}, {50.0f, -20.0f, 7.0f}},
        {"past the right edge along the line to the origin", {400.0f, 50.0f, 1.0f}, {200.0f, 25.0f, 1.0f}},
        {"past the left edge", {-400.0f, -100.0f, 0.0f}, {-200.0f, -50.0f, 0.0f}},
        {"past the top", {20.0f, 200.0f, -5.0f}, {10.0f, 100.0f, -5.0f}},
        {"outside on both axes is scaled twice", {400.0f, 400.0f, 2.0f}, {100.0f, 100.0f, 2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Vector3 result = bounds.Clamp(c.point);
        EXPECT_NEAR(result.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(result.y, c.expected.y, 1e-4f);
        EXPECT_FLOAT_EQ(result.z, c.expected.z);
    }
}

}  // namespace
