#pragma once

#include <memory>
#include <string>

#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "content/ContentLoader.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "gamedata/GameDatabase.h"
#include "platform/ContentPlacementClient.h"
#include "presentation/ImpactEffects.h"
#include "profile/PlayerProfile.h"
#include "screens/ActionWatch.h"
#include "screens/ShippedGameDataLoad.h"
#include "screens/UiFrame.h"
#include "services/ContentPlacementManager.h"
#include "services/GameClock.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiStateKinds.h"
#include "vromi/VromiStateMachine.h"

// An engine over the shipped assets and game data, an application root that
// is disabled (so it does not boot) with a new profile, and every action
// the dispatch carries recorded. UiStates() adds the scene's UI state machine
// with one resource state per screen prefab, named like the action that opens it.
class MenuScreenFixture : public EngineFixture {
protected:
    void SetUp() override {
        dataFolder = std::make_unique<TempDataFolder>(ShippedAssetsDir());
        world = std::make_unique<engine::Engine>();
        engine::Application::SetPlaying(true);
        engine::Resources::UnloadAll();
        game::GameDatabase::ResetInstance();
        // The game clock runs from before the load, as from the boot's start in the game: its first
        // frame step is not the whole load, which asset-bundle mode spreads over frames.
        (void)game::GameClock::EnsureInstance();
        ASSERT_TRUE(LoadGameDataAsTheBootDoes([this] { Step(); }));
        game::ContentPlacementManager::Reset();
        platform::ContentPlacementClient::get_Instance().Reset();
        engine::GameObject* object = engine::GameObject::Create("Root");
        object->AddComponent<game::EventScheduler>();
        object->AddComponent<game::ImpactEffects>();
        root = object->AddComponent<game::AppRoot>();
        root->set_enabled(false);  // no boot: the test sets the stage itself
        root->CreateProfile();
        game::VromiActionDispatch::AddFilter(&seen);
    }
    void TearDown() override {
        (void)game::VromiActionDispatch::RemoveFilter(&seen);
        game::UiHelpers::ClearTexts();
        EngineFixture::TearDown();
        game::PlayerProfile::SetInstance(nullptr);
        game::ContentPlacementManager::Reset();
        platform::ContentPlacementClient::get_Instance().Reset();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        engine::Resources::UnloadAll();
    }

    // The UI root with its state machine; each state loads UI/<name>.
    game::VromiStateMachine* UiStates(std::initializer_list<const char*> screens) {
        engine::GameObject* ui = engine::GameObject::Create("UiRoot");
        for (const char* name : screens) {
            engine::GameObject* object = engine::GameObject::Create(name);
            object->get_transform()->SetParent(ui->get_transform(), false);
            auto* state = object->AddComponent<game::VromiStateResource>();
            state->stateName = name;
            state->resourcePath = std::string("UI/") + name;
        }
        return ui->AddComponent<game::VromiStateMachine>();
    }

    // A component of the named state's content, or null while it is not shown.
    template <class T>
    static T* Shown(const char* stateName) {
        engine::GameObject* state = engine::GameObject::Find(stateName);
        auto* resource = state == nullptr ? nullptr : state->GetComponent<game::VromiStateResource>();
        engine::GameObject* content = resource == nullptr ? nullptr : resource->get_Instance();
        return content == nullptr ? nullptr : content->GetComponent<T>();
    }

    // The button of that name under the object; a click sends its click actions.
    static game::VromiButton* Button(engine::GameObject* parent, const char* name) {
        engine::Transform* child = parent->get_transform()->Find(name);
        return child == nullptr ? nullptr : child->get_gameObject()->GetComponent<game::VromiButton>();
    }
    static void Click(game::VromiButton* button) { button->SendActions(button->clickActions); }

    [[nodiscard]] static const std::vector<std::string>& PlacementCalls() {
        return platform::ContentPlacementClient::get_Instance().get_calls();
    }
    [[nodiscard]] game::PlayerProfile& Profile() const { return *root->get_Profile(); }
    // The menu's frame with its first button live.
    static game::UiFrame* MakeUiFrame() {
        engine::GameObject* frameObject = engine::GameObject::Create("Frame");
        auto* frame = frameObject->AddComponent<game::UiFrame>();
        engine::GameObject* button = engine::GameObject::Create("FirstButton");
        button->get_transform()->SetParent(frameObject->get_transform());
        frame->firstButton = button->AddComponent<game::VromiButton>();
        return frame;
    }

    LogCapture log;
    ActionWatch seen;
    game::AppRoot* root = nullptr;
};
