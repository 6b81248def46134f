/*
 * Checks the list of listeners that hear engine log messages. They are called in the order they
 * were added, and one that throws does not keep the message from the rest; its exception is stored
 * and a marker object appears in the world until the next step. The hook into the engine is made
 * when the first listener is added, not before.
 */
#include <gtest/gtest.h>

#include "common/LoggingFixture.h"
#include "core/EngineLogEvents.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"

using game::EngineLogEvents;

namespace {

using EngineLogEventsTest = LoggingFixture;

TEST_F(EngineLogEventsTest, FailingListenerDoesNotStopTheOthersAndLeavesAOneFrameMarker) {
    // The marker is a game object, and this test counts and steps the world it appears in.
    StartEngine();
    std::vector<std::string> heard;
    (void)EngineLogEvents::AddLogReceived(
        [&](const std::string& text, const std::string&, engine::LogType) { heard.push_back("first " + text); });
    (void)EngineLogEvents::AddLogReceived(
        [](const std::string&, const std::string&, engine::LogType) { throw std::runtime_error("listener broke"); });
    (void)EngineLogEvents::AddLogReceived([&](const std::string& text, const std::string&, engine::LogType type) {
        heard.push_back("third " + text + (type == engine::LogType::Warning ? " warning" : ""));
    });

    engine::Debug::LogWarning("low ammo");
    engine::Debug::LogWarning("again");
    EXPECT_EQ(heard, (std::vector<std::string>{"first low ammo", "third low ammo warning", "first again",
                                               "third again warning"}));
    ASSERT_NE(EngineLogEvents::get_LastListenerError(), nullptr);
    EXPECT_NE(EngineLogEvents::get_Instance(), nullptr);
    EXPECT_NE(engine::GameObject::Find(EngineLogEvents::kInstanceName), nullptr);
    // Two messages were logged with a throwing listener in place, yet there is only one marker.
    EXPECT_EQ(world->get_gameObjectCount(), 1);

    // A single step is enough to remove the marker, both from the lookup by name and from the
    // instance getter.
    world->Step();
    EXPECT_EQ(EngineLogEvents::get_Instance(), nullptr);
    EXPECT_EQ(engine::GameObject::Find(EngineLogEvents::kInstanceName), nullptr);
}

TEST_F(EngineLogEventsTest, RegistersOnceAndRemovedListenersHearNothing) {
    EXPECT_FALSE(EngineLogEvents::get_IsRegistered());
    int calls = 0;
    // The id is the handle for removal, as a std::function cannot be compared with another.
    const int id =
        EngineLogEvents::AddLogReceived([&](const std::string&, const std::string&, engine::LogType) { ++calls; });
    EXPECT_TRUE(EngineLogEvents::get_IsRegistered());
    engine::Debug::Log("one");
    EngineLogEvents::RemoveLogReceived(id);
    engine::Debug::Log("two");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(EngineLogEvents::get_ListenerCount(), 0);
}

TEST_F(EngineLogEventsTest, ListenerThatLogsIsNotCalledForItsOwnMessage) {
    int calls = 0;
    (void)EngineLogEvents::AddLogReceived([&](const std::string&, const std::string&, engine::LogType) {
        ++calls;
        engine::Debug::Log("echo from the listener");
    });
    engine::Debug::Log("original");
    // The echo reaches the console but not the listener. Without that guard each call would log
    // again and recurse without end.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(console->Contains(engine::LogType::Log, "echo from the listener"));
}

}  // namespace
