/*
 * Checks how animation clips written as JSON load, what sampling them does to objects, and how an
 * Animation component takes them from a prefab. The tests write temporary assets, load them
 * through Resources by a path without the file ending, and look at the result. Files have to be
 * written before the load that reads them. The malformed documents are judged by the captured log
 * as well as by the null they load as.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"

namespace {

using engine::AnimationClip;

class AnimationClipCurveTest : public EngineFixture {
protected:
    // Captures for the whole test, so a count is compared with one taken earlier in the test and
    // not with zero.
    LogCapture log;
};

// Keys are [time, value] pairs. The curves reach a transform, a camera and an audio source on Eye.
// The test creates no object for Missing/Child: sampling has to pass over that curve and still
// apply the others.
constexpr const char* kMoveClip = R"({"length": 2, "wrapMode": "Once",
  "events": [{"time": 1, "function": "Halfway"}],
  "curves": [
    {"path": "Eye", "property": "localPosition.z", "keys": [[0, -1], [2, -5]]},
    {"path": "Eye", "property": "localEulerAngles.y", "keys": [[0, 0], [2, 90]]},
    {"path": "Eye", "property": "localEulerAngles.x", "keys": [[0, 10], [2, 10]]},
    {"path": "Eye", "property": "fieldOfView", "keys": [[0, 60], [2, 20]]},
    {"path": "Eye", "property": "nearClipPlane", "keys": [[0, 0.5]]},
    {"path": "Eye", "property": "engine.AudioSource.volume", "keys": [[0, 1], [2, 0]]},
    {"path": "Missing/Child", "property": "localPosition.x", "keys": [[0, 3]]}]})";

TEST_F(AnimationClipCurveTest, AClipFileLoadsAndSamplesPoseAndCameraOnTheNamedChild) {
    TempAssets assets;
    assets.Write("Resources/Shots/Move.anim.json", kMoveClip);
    auto* clip = engine::Resources::Load<AnimationClip>("Shots/Move");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->get_name(), "Move");
    EXPECT_FLOAT_EQ(clip->get_length(), 2.0f);
    EXPECT_EQ(clip->get_events().size(), 1u);
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* eye = engine::GameObject::Create("Eye");
    // Curve paths start below the object handed to SampleAnimation, so Eye has to be a child of
    // Root to be found as "Eye".
    eye->get_transform()->SetParent(root->get_transform(), false);
    // Of the position, z alone has a curve. 7 and 8 would be lost if sampling wrote the whole
    // vector, and z starts at a value that no case expects.
    eye->get_transform()->set_localPosition({7, 8, 0});
    auto* camera = eye->AddComponent<engine::Camera>();
    auto* source = eye->AddComponent<engine::AudioSource>();
    // Two keys give a straight line; times beyond the clip clamp to its end.
    struct Case {
        float time, z, yaw, fieldOfView, volume;
    };
    // Half way, z = -1 + 0.5 * (-5 - -1) = -3 and the field of view is 60 - 0.5 * 40 = 40. The
    // times go 1, 0, 9, so a sample must depend on its own time and not on the one before.
    for (const Case c : {Case{1.0f, -3.0f, 45.0f, 40.0f, 0.5f}, Case{0.0f, -1.0f, 0.0f, 60.0f, 1.0f},
                         Case{9.0f, -5.0f, 90.0f, 20.0f, 0.0f}}) {
        SCOPED_TRACE(c.time);
        clip->SampleAnimation(root, c.time);
        const engine::Vector3 position = eye->get_transform()->get_localPosition();
        EXPECT_FLOAT_EQ(position.x, 7.0f);  // unanimated components stay
        EXPECT_FLOAT_EQ(position.y, 8.0f);
        EXPECT_NEAR(position.z, c.z, 1e-4f);
        const engine::Vector3 euler = eye->get_transform()->get_localEulerAngles();
        // The x and y angles come from separate curves but form one rotation, so writing the yaw
        // must not lose the constant 10.
        EXPECT_NEAR(euler.x, 10.0f, 1e-3f);
        EXPECT_NEAR(euler.y, c.yaw, 1e-3f);
        EXPECT_NEAR(camera->get_fieldOfView(), c.fieldOfView, 1e-3f);
        EXPECT_FLOAT_EQ(camera->get_nearClipPlane(), 0.5f);
        EXPECT_NEAR(source->get_volume(), c.volume, 1e-4f);  // a component's float field by its registered name
    }
}

TEST_F(AnimationClipCurveTest, AClipFilesEventsKeepTheirFloatIntAndTextArguments) {
    TempAssets assets;
    // Each event gives one kind of argument, so the test also sees what a left-out one becomes:
    // empty text or 0.
    assets.Write("Resources/Shots/Calls.anim.json", R"({"length": 3, "events": [
        {"time": 0.5, "function": "Call", "string": "near"},
        {"time": 1, "function": "Count", "int": -4},
        {"time": 2, "function": "Lean", "float": 0.25}]})");
    auto* clip = engine::Resources::Load<AnimationClip>("Shots/Calls");
    ASSERT_NE(clip, nullptr);
    const auto& events = clip->get_events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].functionName, "Call");
    EXPECT_EQ(events[0].stringParameter, "near");
    EXPECT_EQ(events[1].intParameter, -4);
    EXPECT_TRUE(events[1].stringParameter.empty());
    EXPECT_FLOAT_EQ(events[2].floatParameter, 0.25f);
    EXPECT_EQ(events[2].intParameter, 0);
}

TEST_F(AnimationClipCurveTest, MalformedClipFilesLogAndLoadNothing) {
    TempAssets assets;
    // The name doubles as file name and trace text. The largest float is about 3.4e38, so 1e39 is
    // too big for one although a double holds it, while 1e999 exceeds a double too.
    const std::pair<const char*, const char*> cases[] = {
        {"NoLength", R"({"curves": []})"},
        {"Negative", R"({"length": -1})"},
        {"Property", R"({"length": 1, "curves": [{"property": "scale.q", "keys": [[0, 1]]}]})"},
        {"NotAFloat", R"({"length": 1, "curves": [{"property": "engine.AudioSource.loop", "keys": [[0, 1]]}]})"},
        {"Key", R"({"length": 1, "curves": [{"property": "localPosition.x", "keys": [[0]]}]})"},
        {"Wrap", R"({"length": 1, "wrapMode": "Sideways"})"},
        {"Text", "not json"},
        // Numbers that no float holds: an endless clip, or a pose at infinity.
        {"EndlessLength", R"({"length": 1e308})"},
        {"EndlessKeyTime", R"({"length": 1, "curves": [{"property": "localPosition.x", "keys": [[1e39, 1]]}]})"},
        {"EndlessKeyValue", R"({"length": 1, "curves": [{"property": "fieldOfView", "keys": [[0, -1e300]]}]})"},
        {"EndlessEventTime", R"({"length": 1, "events": [{"time": 1e300, "function": "Hit"}]})"},
        {"LengthBeyondADouble", R"({"length": 1e999})"},
        {"EventText", R"({"length": 1, "events": [{"time": 0, "function": "Call", "string": 3}]})"},
        {"EventWhole", R"({"length": 1, "events": [{"time": 0, "function": "Count", "int": 0.5}]})"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        const std::string file = std::string("Resources/Bad/") + name + ".anim.json";
        assets.Write(file, text);
        // The log keeps growing through the loop, so each case counts from here.
        const int errors = log.Count(engine::LogType::Error);
        engine::Object* loaded = nullptr;
        EXPECT_NO_THROW(loaded = engine::Resources::Load(std::string("Bad/") + name));
        EXPECT_EQ(loaded, nullptr);
        // One error per bad file. It has to be an ASSERT, because back() below needs at least one
        // message.
        ASSERT_EQ(log.Count(engine::LogType::Error), errors + 1);
        EXPECT_NE(log.Messages().back().message.find("'" + file + "'"), std::string::npos) << log.Dump();
    }
}

TEST_F(AnimationClipCurveTest, APrefabsAnimationTakesItsClipsAsStatesAndPlaysTheFirstUnlessTold) {
    TempAssets assets;
    assets.Write("Resources/Shots/Move.anim.json", kMoveClip);
    assets.Write("Resources/Shots/Hold.anim.json", R"({"length": 1})");
    assets.Write("Resources/Shots/Rig.prefab.json", R"({"objects": [{"id": 1, "name": "Rig", "components": [
        {"id": 2, "type": "engine.Animation", "fields": {"clips": [{"asset": "Shots/Hold"}, {"asset": "Shots/Move"}]}}]}]})");
    auto* prefab = engine::Resources::Load<engine::GameObject>("Shots/Rig");
    ASSERT_NE(prefab, nullptr);
    for (const bool automatic : {true, false}) {
        SCOPED_TRACE(automatic);
        auto* copy = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
        ASSERT_NE(copy, nullptr);
        auto* animation = copy->GetComponent<engine::Animation>();
        ASSERT_EQ(animation->GetClipCount(), 2);
        EXPECT_EQ(animation->GetStateAt(0)->get_name(), "Hold");
        EXPECT_EQ(animation->GetStateAt(1)->get_name(), "Move");
        // Each copy plays its own clips: changing one leaves the asset alone.
        EXPECT_NE(animation->GetStateAt(1)->get_clip(), engine::Resources::Load<AnimationClip>("Shots/Move"));
        // Has to come before the first frame, which is when automatic play begins. Hold lasts 1 s,
        // so it is still running after that one step.
        animation->set_playAutomatically(automatic);
        Step(1);
        EXPECT_EQ(animation->IsPlaying("Hold"), automatic);
        EXPECT_FALSE(animation->IsPlaying("Move"));
    }
}

}  // namespace
