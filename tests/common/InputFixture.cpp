/*
 * Builds the input scene before each test and takes it down after, putting back the process-wide
 * platform it replaced. The platform is set before the manager component is added, and the router
 * is then given to the crawler as its only walker.
 */
#include "common/InputFixture.h"

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Transform.h"

void InputFixture::SetUp() {
    EngineFixture::SetUp();
    log = std::make_unique<LogCapture>();
    InputProbeLog::Clear();
    engine::Input::Reset();
    previousPlatform = engine::Application::get_platform();
    engine::Application::set_platform(platform);
    engine::GameObject* object = engine::GameObject::Create("Input");
    manager = object->AddComponent<game::InputManager>();
    Crawler().set_walkers({engine::Ref<engine::Component>(&Router())});
    unhandledConnection =
        manager->ConnectUnhandledInput([this](const game::InputEvent& event) { unhandled.push_back(event); });
}

void InputFixture::TearDown() {
    // The listener captures this fixture, so it is cut off before the engine goes down.
    unhandledConnection.Disconnect();
    EngineFixture::TearDown();
    // Kept until now so that messages logged during the engine's teardown are captured as well.
    log.reset();
    engine::Input::Reset();
    engine::Application::set_platform(previousPlatform);
}

engine::GameObject* InputFixture::MakeTarget(const std::string& name, game::InputResponse answer,
                                             engine::GameObject* parent) {
    engine::GameObject* object = engine::GameObject::Create(name);
    if (parent != nullptr) object->get_transform()->SetParent(parent->get_transform(), false);
    object->AddComponent<InputHandlerProbe>()->answer = answer;
    return object;
}
