/*
 * Checks device queries, inch conversion, child searches, gizmo drawing, time stamps and file
 * names. The device settings and the gizmo recording are shared by the whole process, and the
 * platform class and density are cached on top of them, so a change of device counts only after
 * ResetCache. SetDevice does both steps, and the fixture restores everything around each test. The
 * search tests build small trees with Make and compare object pointers, while the stamp tests work
 * out the expected text from the clock on their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/EngineFixture.h"
#include "core/EngineUtils.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Gizmos.h"
#include "engine/Matrix4x4.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "engine/Transform.h"
#include "engine/iPhone.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Gizmos;
using engine::iPhoneGeneration;
using engine::Transform;
using engine::Vector3;
using game::EngineUtils;

// Every test starts from the reference device with empty caches and leaves it so.
class EngineUtilsTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base fixture comes up first and goes down last, so the device is restored while the
        // engine still exists.
        EngineFixture::SetUp();
        RestoreDevice();
    }
    void TearDown() override {
        RestoreDevice();
        // Runs even when an ASSERT has ended the test early, so recorded calls do not leak into
        // the next one.
        Gizmos::Reset();
        EngineFixture::TearDown();
    }
    static void RestoreDevice() {
        engine::SystemInfo::Reset();
        engine::iPhone::Reset();
        engine::Screen::Reset();
        // Comes last, so that no value worked out from the old device stays behind.
        EngineUtils::ResetCache();
    }
    static void SetDevice(const std::string& operatingSystem, iPhoneGeneration generation, float dpi = 326.0f) {
        engine::SystemInfoSettings system;
        system.operatingSystem = operatingSystem;
        engine::SystemInfo::Configure(system);
        engine::iPhoneSettings phone;
        phone.generation = generation;
        engine::iPhone::Configure(phone);
        engine::Screen::Configure(1334, 750, dpi);
        // Without this the getters would go on answering for the device of the previous table row.
        EngineUtils::ResetCache();
    }
    static GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        GameObject* object = GameObject::Create(name);
        // With no parent given, the object stays at the top level.
        if (parent != nullptr) object->get_transform()->SetParent(parent->get_transform(), false);
        return object;
    }
};

TEST_F(EngineUtilsTest, PlatformClassTestsTheDesktopPrefixesBeforeTheDeviceGeneration) {
    // The system name wins over the device: a Mac name with an iPhone 4S gives 2, not 12. Letter
    // case does not matter in the prefix, and 1 is the answer for whatever has no class of its
    // own, including Linux and the newer devices.
    const struct {
        const char* operatingSystem;
        iPhoneGeneration generation;
        int expected;
    } cases[] = {
        {"Mac OS X 10.9.5", iPhoneGeneration::iPhone4S, 2},
        {"MAC os x", iPhoneGeneration::Unknown, 2},
        {"Windows 7 Service Pack 1", iPhoneGeneration::iPad3Gen, 3},
        {"windows 8", iPhoneGeneration::Unknown, 3},
        {"iPhone OS 5.1", iPhoneGeneration::iPad1Gen, 4},
        {"iPhone OS 5.1", iPhoneGeneration::iPad2Gen, 5},
        {"iPhone OS 5.1", iPhoneGeneration::iPad3Gen, 6},
        {"iPhone OS 3.1", iPhoneGeneration::iPodTouch1Gen, 7},
        {"iPhone OS 4.2", iPhoneGeneration::iPodTouch2Gen, 7},
        {"iPhone OS 5.1", iPhoneGeneration::iPodTouch3Gen, 7},
        {"iPhone OS 6.1", iPhoneGeneration::iPodTouch4Gen, 8},
        {"iPhone OS 3.1", iPhoneGeneration::iPhone, 9},
        {"iPhone OS 4.2", iPhoneGeneration::iPhone3G, 9},
        {"iPhone OS 6.1", iPhoneGeneration::iPhone3GS, 10},
        {"iPhone OS 7.1", iPhoneGeneration::iPhone4, 11},
        {"iPhone OS 8.1", iPhoneGeneration::iPhone4S, 12},
        {"iPhone OS 8.1", iPhoneGeneration::iPhone5, 1},
        {"iPhone OS 8.1", iPhoneGeneration::iPad4Gen, 1},
        {"iPhone OS 8.1", iPhoneGeneration::iPadAir2, 1},
        {"iPhone OS 8.1", iPhoneGeneration::iPhoneUnknown, 1},
        {"Linux 6.1", iPhoneGeneration::Unknown, 1},
        {"Some Mac OS", iPhoneGeneration::iPhone4, 11},  // a prefix, not anywhere in the text
    };
    for (const auto& test : cases) {
        // Names both inputs, as several rows share the same system text.
        SCOPED_TRACE(testing::Message() << test.operatingSystem << " / "
                                        << engine::iPhone::GenerationName(test.generation));
        SetDevice(test.operatingSystem, test.generation);
        EXPECT_EQ(EngineUtils::get_PlatformClass(), test.expected);
    }
}

TEST_F(EngineUtilsTest, PlatformClassAndDpiAreComputedOnce) {
    SetDevice("iPhone OS 8.1", iPhoneGeneration::iPhone4S, 326.0f);
    EXPECT_EQ(EngineUtils::get_PlatformClass(), 12);
    EXPECT_EQ(EngineUtils::get_Dpi(), 326);

    engine::SystemInfoSettings desktop;
    desktop.operatingSystem = "Mac OS X";
    // Configured directly and not through SetDevice, which would clear the cache this test is
    // about.
    engine::SystemInfo::Configure(desktop);
    engine::Screen::Configure(1334, 750, 132.0f);
    // Both answers still describe the phone, though the system and the screen have changed.
    EXPECT_EQ(EngineUtils::get_PlatformClass(), 12);
    EXPECT_EQ(EngineUtils::get_Dpi(), 326);

    EngineUtils::ResetCache();
    EXPECT_EQ(EngineUtils::get_PlatformClass(), 2);
    // The desktop value, not the 132 that the screen reports.
    EXPECT_EQ(EngineUtils::get_Dpi(), 190);
}

TEST_F(EngineUtilsTest, DpiIsFixedOnDesktopHostsAndTheTruncatedScreenDensityElsewhere) {
    // Desktop systems get 190 whatever the screen says. Elsewhere the fraction is cut off, not
    // rounded: 326.9 gives 326 and 0.5 gives 0.
    const struct {
        const char* operatingSystem;
        float screenDpi;
        int expected;
    } cases[] = {
        {"Mac OS X 10.9", 326.0f, 190},
        {"Windows 7", 96.0f, 190},
        {"iPhone OS 8.1", 326.9f, 326},
        {"iPhone OS 8.1", 132.0f, 132},
        {"iPhone OS 8.1", 0.5f, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.operatingSystem << " at " << test.screenDpi);
        SetDevice(test.operatingSystem, iPhoneGeneration::iPhone6, test.screenDpi);
        EXPECT_EQ(EngineUtils::get_Dpi(), test.expected);
    }
}

TEST_F(EngineUtilsTest, ADensityBelowOneIsAskedAgainOnEveryCall) {
    SetDevice("iPhone OS 8.1", iPhoneGeneration::iPhone6, 0.0f);
    EXPECT_EQ(EngineUtils::get_Dpi(), 0);
    // The cache is deliberately left alone here. The second answer can change only because a
    // density of 0 is not kept as a result.
    engine::Screen::Configure(1334, 750, 264.0f);
    EXPECT_EQ(EngineUtils::get_Dpi(), 264);
}

TEST_F(EngineUtilsTest, InchesToPixelsRoundsHalfUpThenTruncates) {
    // The result is inches x density + 0.5 with the fraction cut off. On the Mac row the density
    // is 190 and not 326, so 0.5 x 190 + 0.5 = 95.5 gives 95.
    const struct {
        const char* operatingSystem;
        float dpi;
        float inches;
        int expected;
    } cases[] = {
        {"Mac OS X", 326.0f, 0.5f, 95},
        {"iPhone OS 8.1", 326.0f, 0.25f, 82},  // 81.5 + 0.5
        {"iPhone OS 8.1", 326.0f, 0.0f, 0},
        {"iPhone OS 8.1", 132.0f, 1.0f, 132},
        {"iPhone OS 8.1", 326.0f, -0.25f, -81},  // -81.5 + 0.5, toward zero
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.inches << " in at " << test.dpi);
        SetDevice(test.operatingSystem, iPhoneGeneration::iPhone6, test.dpi);
        EXPECT_EQ(EngineUtils::InchesToPixels(test.inches), test.expected);
    }
}

TEST_F(EngineUtilsTest, FindChildMatchesExactlyOrByCaseFreeSubstringAndTheLastChildWins) {
    GameObject* root = Make("Root");
    GameObject* gun = Make("Gun", root);
    Make("MyGunMount", root);
    GameObject* gun2 = Make("GUN_2", root);
    GameObject* lower = Make("Lower");
    // Differs from "Gun" only in case, so the exact search under this parent has to miss it.
    Make("gun", lower);

    EXPECT_EQ(EngineUtils::FindChild(root, "Gun"), gun);
    EXPECT_EQ(EngineUtils::FindChild(lower, "Gun"), nullptr);
    // All three children contain "gun" when case is ignored, and the last one is returned. An
    // exact match gets no preference over a partial one.
    EXPECT_EQ(EngineUtils::FindChild(root, "gun", false), gun2);
    EXPECT_EQ(EngineUtils::FindChild(root, "mount", false)->get_name(), "MyGunMount");
    EXPECT_EQ(EngineUtils::FindChild(root, "Root"), nullptr);  // the root is not its own child
    // An empty reference as the root gives null instead of an exception.
    EXPECT_EQ(EngineUtils::FindChild(engine::Ref<GameObject>(), "Gun"), nullptr);
}

TEST_F(EngineUtilsTest, FindChildRecursiveSearchesTheRequestedNumberOfLevels) {
    // Root - L1 - L2 - L3 - L4 - Deep (five levels down)
    GameObject* root = Make("Root");
    GameObject* parent = root;
    // Each pass hangs the new object below the one before, so L1 is one level down and Deep is
    // five.
    for (const char* name : {"L1", "L2", "L3", "L4", "Deep"}) parent = Make(name, parent);
    // The depth counts levels below the root: 1 covers direct children only, so L2 needs 2 and
    // Deep is missed at 4 but found at 5. Zero and negative depths set no limit.
    const struct {
        const char* name;
        int depth;
        bool found;
    } cases[] = {
        {"Deep", 0, true}, {"L1", 1, true},  {"L2", 1, false}, {"L2", 2, true},
        {"Deep", 4, false}, {"Deep", 5, true}, {"Deep", -1, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.name << " within " << test.depth);
        GameObject* hit = EngineUtils::FindChildRecursive(root, test.name, true, test.depth);
        EXPECT_EQ(hit != nullptr, test.found);
        // A miss is a valid outcome for some rows, so the name is read only after a hit.
        if (hit != nullptr) {
            EXPECT_EQ(hit->get_name(), test.name);
        }
    }
}

TEST_F(EngineUtilsTest, FindChildSearchesALaterSiblingsSubtreeBeforeAnEarlierSibling) {
    GameObject* root = Make("Root");
    GameObject* first = Make("First", root);
    Make("Match", first);
    GameObject* second = Make("Second", root);
    GameObject* inner = Make("Inner", second);
    GameObject* deepMatch = Make("Match", inner);
    // The match under First is two levels down and this one three, yet this one is returned
    // because Second is the later sibling. Neither depth nor creation order of the matches
    // decides, only the order of the branches.
    EXPECT_EQ(EngineUtils::FindChild(root, "Match"), deepMatch);
}

TEST_F(EngineUtilsTest, GetAllChildrenListsTheSubtreeInPreOrder) {
    GameObject* root = Make("Root");
    GameObject* child = Make("Child", root);
    GameObject* first = Make("First", child);
    GameObject* firstBelow = Make("FirstBelow", first);
    GameObject* second = Make("Second", child);
    GameObject* sibling = Make("Sibling", root);

    const auto all = EngineUtils::GetAllChildren(root);
    // Asserted before the list is read, as dereferencing an empty optional is undefined behaviour.
    ASSERT_TRUE(all.has_value());
    // Each object stands before its own children, and siblings keep the order in which they were
    // attached. The root itself is not in the list.
    EXPECT_EQ(*all, (std::vector<GameObject*>{child, first, firstBelow, second, sibling}));

    const auto three = EngineUtils::GetAllChildren(child);
    ASSERT_TRUE(three.has_value());
    EXPECT_EQ(*three, (std::vector<GameObject*>{first, firstBelow, second}));

    // An object without children gives an empty list, while a null or destroyed root gives no list
    // at all. Callers can tell the two apart.
    const auto none = EngineUtils::GetAllChildren(sibling);
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());

    EXPECT_FALSE(EngineUtils::GetAllChildren(engine::Ref<GameObject>()).has_value());
    GameObject* gone = Make("Gone");
    engine::Object::DestroyImmediate(gone);
    EXPECT_FALSE(EngineUtils::GetAllChildren(gone).has_value());
}

TEST_F(EngineUtilsTest, DrawBoxGizmoDrawsAUnitCubeAndItsTwelveEdges) {
    Transform* box = GameObject::Create("Box")->get_transform();
    // The offset and the uneven scale make the box's matrix differ from the identity, so the
    // matrix checks below can notice if it is not applied.
    box->set_localPosition({1, 2, 3});
    box->set_localScale({2, 1, 4});
    const Color tint(0.2f, 0.4f, 0.6f, 0.5f);
    for (const bool blackEdges : {true, false}) {
        SCOPED_TRACE(blackEdges ? "black edges" : "tinted edges");
        // Starts each pass from nothing, so that the count of 13 covers one drawing only.
        Gizmos::Reset();
        Gizmos::SetRecording(true);
        EngineUtils::DrawBoxGizmo(blackEdges, box, tint);
        const auto calls = Gizmos::GetRecorded();
        // One cube and twelve lines. Fatal on a mismatch, because the checks below index into the
        // list.
        ASSERT_EQ(calls.size(), 13u);

        EXPECT_EQ(calls[0].shape, Gizmos::Shape::Cube);
        // The cube is drawn with centre zero and size one; position and scale come from the matrix
        // alone.
        EXPECT_EQ(calls[0].a, Vector3::zero);
        EXPECT_EQ(calls[0].b, Vector3::one);
        EXPECT_EQ(calls[0].color, tint);
        EXPECT_EQ(calls[0].matrix, box->get_localToWorldMatrix());

        // Holds each edge as a pair of end points in a fixed order, so an edge drawn twice, even
        // in opposite directions, is stored once.
        std::set<std::pair<std::vector<float>, std::vector<float>>> edges;
        for (std::size_t i = 1; i < calls.size(); ++i) {
            const auto& line = calls[i];
            EXPECT_EQ(line.shape, Gizmos::Shape::Line);
            EXPECT_EQ(line.color, blackEdges ? Color(0, 0, 0, 1) : tint);
            EXPECT_EQ(line.matrix, box->get_localToWorldMatrix());
            int differing = 0;
            for (int axis = 0; axis < 3; ++axis) {
                // Every coordinate is half a unit from the centre, so both ends are corners of the
                // cube.
                EXPECT_EQ(std::abs(line.a[axis]), 0.5f);
                EXPECT_EQ(std::abs(line.b[axis]), 0.5f);
                if (line.a[axis] != line.b[axis]) ++differing;
            }
            // Corners that differ in two or three axes would make a diagonal across a face or
            // through the body.
            EXPECT_EQ(differing, 1) << "an edge runs along one axis";
            std::vector<float> from{line.a.x, line.a.y, line.a.z}, to{line.b.x, line.b.y, line.b.z};
            // minmax returns references to its arguments, so both are named variables; the set
            // then stores copies.
            edges.insert(std::minmax(from, to));
        }
        // Twelve lines that give twelve different edges leave none missing and none repeated, as a
        // cube has 8 x 3 / 2 = 12.
        EXPECT_EQ(edges.size(), 12u) << "every edge once";
    }
}

// Runs `make` between two readings of the clock, so a test taken across a
// minute boundary compares with either side.
template <class Make, class Expect>
void ExpectStampOfNow(Make make, Expect expected) {
    // Two readings are enough as long as the call takes less than one step of the stamp, which is
    // a day, a minute or, for the device stamp, a second.
    const std::time_t before = std::time(nullptr);
    const std::string stamp = make();
    const std::time_t after = std::time(nullptr);
    EXPECT_TRUE(stamp == expected(before) || stamp == expected(after)) << stamp << " vs " << expected(before);
}

std::string Format(const char* format, const std::tm& time) {
    // Ample for the formats used here, the longest of which gives ten characters. If the text did
    // not fit, strftime would leave the buffer's contents unspecified.
    char text[64];
    std::strftime(text, sizeof text, format, &time);
    return text;
}

TEST_F(EngineUtilsTest, DateAndTimeStampsReadTheLocalClockWithZeroFill) {
    ExpectStampOfNow(EngineUtils::GetDateStamp, [](std::time_t now) {
        std::tm local{};
        // The _r variant fills the caller's own struct instead of a static one shared by the
        // process.
        localtime_r(&now, &local);
        return Format("%Y-%m-%d", local);
    });
    ExpectStampOfNow(EngineUtils::GetTimeStamp, [](std::time_t now) {
        std::tm local{};
        localtime_r(&now, &local);
        return Format("%H-%M", local);
    });
    // Checks the width of each field separately from strftime, so a missing leading zero fails
    // here whatever the date.
    EXPECT_TRUE(std::regex_match(EngineUtils::GetDateStamp(), std::regex(R"(\d{4}-\d{2}-\d{2})")));
    EXPECT_TRUE(std::regex_match(EngineUtils::GetTimeStamp(), std::regex(R"(\d{2}-\d{2})")));
}

TEST_F(EngineUtilsTest, DeviceStampJoinsAppNameDeviceNameAndShiftedUtcTimeSafely) {
    engine::SystemInfoSettings system;
    // Holds an apostrophe, spaces, a slash and a colon. Each becomes one underscore and runs are
    // not merged, so the space, slash and space in the middle give three.
    system.deviceName = "Ann's iPhone / 5:c";
    engine::SystemInfo::Configure(system);

    ExpectStampOfNow(EngineUtils::GetDeviceStamp, [](std::time_t now) {
        // A fixed seven hours behind UTC, with no daylight saving, so the result does not depend
        // on the time zone of the machine.
        const std::time_t shifted = now - 7 * 3600;
        std::tm utc{};
        gmtime_r(&shifted, &utc);
        // Hours 0 and 12 both show as 12 and are told apart by AM and PM; hour 13 shows as 1 PM.
        const int hour12 = utc.tm_hour % 12 == 0 ? 12 : utc.tm_hour % 12;
        char time[64];
        // Only minutes and seconds are padded to two digits. tm_mon counts from 0 and tm_year from
        // 1900, hence the two additions.
        std::snprintf(time, sizeof time, "%d_%d_%d_%d_%02d_%02d_%s", utc.tm_mon + 1, utc.tm_mday,
                      utc.tm_year + 1900, hour12, utc.tm_min, utc.tm_sec, utc.tm_hour < 12 ? "AM" : "PM");
        return std::string("Marksman-Ann_s_iPhone___5_c-") + time;
    });
    const std::string stamp = EngineUtils::GetDeviceStamp();
    EXPECT_EQ(stamp.find_first_of(" /:"), std::string::npos);
}

TEST(EngineUtils, MakeSafeFileNameReplacesEachUnsafeCharacterWithOneUnderscore) {
    // Letters, digits, dash, dot and underscore stay as they are. Replacement goes by UTF-8
    // character and not by byte, so a four-byte character gives one underscore. In the last row
    // 0xFF cannot begin a character and 0xC3 lacks the byte that should follow it, so each counts
    // alone.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"Save-01.dat_bak", "Save-01.dat_bak"},
        {"a b/c:d\\e", "a_b_c_d_e"},
        {"tab\there\n", "tab_here_"},
        {"caf\xC3\xA9", "caf_"},                 // one two-byte character
        {"\xE6\x97\xA5\xE6\x9C\xAC", "__"},      // two three-byte characters
        {"\xF0\x9F\x8E\xAF!", "__"},             // a four-byte character, then '!'
        {"bad\xFF\xC3", "bad__"},                // stray bytes count one each
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(EngineUtils::MakeSafeFileName(test.text), test.expected);
    }
}

}  // namespace
