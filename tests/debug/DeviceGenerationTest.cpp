/*
 * Checks how the engine's device generation becomes a game code, how that code selects two device
 * classes and a device value, and how a gate component uses it to remove its object. The getters
 * and the gate depend on the device configured in engine::iPhone, which is shared by the whole
 * process, so a test configures the device first and both fixtures reset it afterwards. Gate tests
 * then create an object, set the gate's fields and step frames, because the removal happens while
 * frames run and not on creation.
 */
#include "debug/DeviceGeneration.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "debug/DeviceGate.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/SceneBuilder.h"
#include "engine/SceneDocument.h"
#include "engine/iPhone.h"

namespace {

using engine::iPhoneGeneration;
using game::DeviceGate;
using game::DeviceGeneration;

// Starts from default settings and changes only the generation, so nothing else set by an earlier
// case carries over.
void UseDevice(iPhoneGeneration generation) {
    engine::iPhoneSettings device;
    device.generation = generation;
    engine::iPhone::Configure(device);
}

// The cast lets a case use numbers outside the mapping, such as 19, as if the engine had reported
// them.
void UseEngineValue(std::int32_t value) { UseDevice(static_cast<iPhoneGeneration>(value)); }

// Every test leaves the reference device behind.
class DeviceGenerationTest : public ::testing::Test {
protected:
    void TearDown() override { engine::iPhone::Reset(); }
};

TEST_F(DeviceGenerationTest, EachEngineValueGetsItsCodeAndEveryOtherValueCode22) {
    // Each pair is engine value, then code. The two agree up to 9 and part from there: 10 gives
    // 11, while 14 gives 10. Together the rows use every code from 1 to 21 exactly once.
    const std::vector<std::pair<std::int32_t, std::int32_t>> listed = {
        {1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 7},       {8, 8},       {9, 9},
        {10, 11}, {11, 13}, {12, 15}, {13, 16}, {14, 10}, {15, 12}, {16, 18},     {17, 14},     {18, 17},
        {10001, 19},        {10002, 20},        {10003, 21}};
    for (const auto& [engineValue, code] : listed) {
        SCOPED_TRACE(engineValue);
        EXPECT_EQ(DeviceGeneration::MapEngineGeneration(engineValue), code);
    }
    // These sit at the edges of the listed ranges: 0 and 19 enclose 1 to 18, and 10000 and 10004
    // enclose 10001 to 10003.
    for (const std::int32_t unlisted : {0, 19, 21, 24, 10000, 10004, -1}) {
        SCOPED_TRACE(unlisted);
        EXPECT_EQ(DeviceGeneration::MapEngineGeneration(unlisted), DeviceGeneration::kUnlistedCode);
    }
}

TEST_F(DeviceGenerationTest, TheRunningDeviceGetsTheTableValuesOfItsCode) {
    // Only engineValue is input; the other four are the expected results. The two classes are
    // separate tables: code 14 has class 1 in the first and 2 in the second.
    struct Case {
        std::int32_t engineValue;
        std::int32_t code, deviceClass, deviceClassB, deviceValue;
    };
    const Case cases[] = {
        {1, 1, 1, 1, 17},        // the first phone
        {7, 7, 1, 1, 20},        // the first tablet
        {8, 8, 1, 2, 33},        // the iPhone 4
        {10, 11, 1, 2, 20},      // the second tablet
        {12, 15, 1, 3, 36},      // the third tablet
        {13, 16, 3, 3, 41},      // the iPhone 5
        {14, 10, 3, 2, 41},      // the fifth touch device
        {15, 12, 1, 2, 18},      // the first mini tablet
        {17, 14, 1, 2, 33},      // the iPhone 5C
        {18, 17, 3, 3, 41},      // the iPhone 5S
        {10002, 20, 3, 3, 36},   // an unknown tablet
        {19, 22, 4, 4, 36},      // not in the table
        {0, 22, 4, 4, 36},       // no iOS device
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engineValue);
        // The getters take no argument, so a result remembered from the previous device would fail
        // in the next case.
        UseEngineValue(c.engineValue);
        EXPECT_EQ(DeviceGeneration::get_Code(), c.code);
        EXPECT_EQ(DeviceGeneration::get_DeviceClass(), c.deviceClass);
        EXPECT_EQ(DeviceGeneration::get_DeviceClassB(), c.deviceClassB);
        EXPECT_EQ(DeviceGeneration::get_DeviceValue(), c.deviceValue);
    }
}

TEST_F(DeviceGenerationTest, CodesOutsideTheTablesTakeTheDefaults) {
    // 22 is the code for unlisted devices and the others lie outside 1 to 22, yet all four get the
    // same defaults.
    for (const std::int32_t code : {0, 22, 23, -5}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(DeviceGeneration::DeviceClassFor(code), 4);
        EXPECT_EQ(DeviceGeneration::DeviceClassBFor(code), 4);
        EXPECT_EQ(DeviceGeneration::DeviceValueFor(code), 36);
    }
    // 21 is the highest listed code, so this catches a table that ends one entry early.
    EXPECT_EQ(DeviceGeneration::DeviceClassFor(21), 3);
    EXPECT_EQ(DeviceGeneration::DeviceValueFor(21), 41);
}

class DeviceGateTest : public EngineFixture {
protected:
    void TearDown() override {
        EngineFixture::TearDown();
        engine::iPhone::Reset();
    }
    // A gate on its own object, started by one frame.
    engine::Ref<engine::GameObject> Gate(std::int32_t minCode, std::vector<std::int32_t> listed) {
        engine::GameObject* object = engine::GameObject::Create("gated");
        // The fields are filled in after the component is added but before any frame, so the gate
        // has to read them when it starts, not while it is being added.
        auto* gate = object->AddComponent<DeviceGate>();
        gate->MinCode = minCode;
        gate->ListedCodes = std::move(listed);
        // The reference turns false once the object is destroyed, which is how the tests observe a
        // removal.
        return engine::Ref<engine::GameObject>(object);
    }
};

TEST_F(DeviceGateTest, RemovesItsObjectBelowTheMinimumCodeOrOnAListedCode) {
    struct Case {
        const char* name;
        std::int32_t engineValue;  // code in the comment
        std::vector<std::int32_t> listed;
        bool removed;
    };
    // The minimum is 8 throughout, and either condition alone removes the object. Engine value 14
    // is code 10: it passes the minimum and stays with an empty list, but goes when 10 is listed.
    // Engine value 10 is code 11, and it stays although the list holds 10, so the list is compared
    // with codes and not with engine values.
    const Case cases[] = {
        {"code 1 is below 8", 1, {}, true},
        {"code 7 is below 8", 7, {}, true},
        {"code 8 is kept", 8, {}, false},
        {"code 10 is kept", 14, {}, false},
        {"code 22 is kept", 21, {}, false},
        {"code 10 is listed", 14, {12, 10}, true},
        {"code 22 is listed", 21, {22}, true},
        {"code 11 is not listed", 10, {12, 10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseEngineValue(c.engineValue);
        const engine::Ref<engine::GameObject> object = Gate(8, c.listed);
        // Asked before the first frame, while the object still exists in every case.
        EXPECT_EQ(object->GetComponent<DeviceGate>()->Matches(), c.removed);
        Step(2);
        EXPECT_EQ(!object, c.removed);
        // A kept object is destroyed by hand so that it does not live on into the next case.
        if (object) engine::Object::DestroyImmediate(object.get());
    }
}

TEST_F(DeviceGateTest, WithoutAMinimumOrListItKeepsItsObjectOnAnyDevice) {
    for (const std::int32_t engineValue : {1, 14, 21}) {
        SCOPED_TRACE(engineValue);
        UseEngineValue(engineValue);
        // A minimum of 0 is below every code from 1 to 22, and an empty list matches nothing.
        const engine::Ref<engine::GameObject> object = Gate(0, {});
        Step(2);
        EXPECT_TRUE(object);
        engine::Object::DestroyImmediate(object.get());
    }
}

TEST_F(DeviceGateTest, SceneDataSetsTheMinimumAndTheList) {
    UseDevice(iPhoneGeneration::iPodTouch5Gen);  // code 10
    const auto roots = engine::SceneBuilder::Build(engine::SceneDocument::Parse(
        R"({"objects": [
              {"id": 1, "name": "Reflections", "components": [
                {"id": 2, "type": "DeviceGate", "fields": {"MinCode": 11}}]},
              {"id": 3, "name": "Grass", "components": [
                {"id": 4, "type": "DeviceGate", "fields": {"ListedCodes": [3, 10]}}]},
              {"id": 5, "name": "Water", "components": [
                {"id": 6, "type": "DeviceGate", "fields": {"MinCode": 10, "ListedCodes": [9]}}]}]})",
        "gates scene"));
    ASSERT_EQ(roots.size(), 3u);
    const DeviceGate* water = roots[2]->GetComponent<DeviceGate>();
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->MinCode, 10);
    EXPECT_EQ(water->ListedCodes, std::vector<std::int32_t>{9});
    // Taken before the frames run, so that each reference can tell afterwards whether its object
    // survived.
    std::vector<engine::Ref<engine::GameObject>> objects(roots.begin(), roots.end());
    Step(2);
    EXPECT_FALSE(objects[0]) << "code 10 is below 11";
    EXPECT_FALSE(objects[1]) << "code 10 is listed";
    // Code 10 equals the minimum of 10, which is not below it, and the list holds only 9.
    EXPECT_TRUE(objects[2]);
}

}  // namespace
