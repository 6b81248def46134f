#pragma once

#include <memory>

#include "common/ProjectPaths.h"
#include "screens/RootObject.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "common/EngineFixture.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "missions/MissionSession.h"
#include "presentation/ImpactEffects.h"
#include "screens/PauseMenuScreen.h"
#include "screens/PopupStack.h"
#include "store/UiHelpers.h"
#include "vromi/VromiButton.h"

// An engine over the shipped assets (the popup prefab), an empty popup stack
// and the pause menu's record clear; the popup labels have texts.
class PopupFixture : public EngineFixture {
protected:
    static constexpr const char* kConfirmLabel = "Yes";
    static constexpr const char* kCancelLabel = "No";

    void SetUp() override {
        dataFolder = std::make_unique<TempDataFolder>(ShippedAssetsDir());
        world = std::make_unique<engine::Engine>();
        engine::Application::SetPlaying(true);
        engine::Resources::UnloadAll();
        game::PopupStack::ClearInstance();
        game::PauseMenuScreen::PausedByMenu = false;
        game::UiHelpers::SetText(game::PopupView::ConfirmLabelKey, kConfirmLabel);
        game::UiHelpers::SetText(game::PopupView::CancelLabelKey, kCancelLabel);
    }
    void TearDown() override {
        game::PopupStack::ClearInstance();
        game::UiHelpers::ClearTexts();
        game::PauseMenuScreen::PausedByMenu = false;
        EngineFixture::TearDown();
        engine::Resources::UnloadAll();
    }

    // A root whose mission is set up; not started, so it does not boot.
    static game::AppRoot* MissionRoot() {
        game::AppRoot* root = CreateRootObject();
        root->get_MissionSession()->set_IsMissionSetUp(true);
        return root;
    }

    // The view of the top popup, or null.
    static game::PopupView* TopView() {
        const game::PopupEntry* top = game::PopupStack::get_Instance().get_Top();
        return top != nullptr && top->popupObject ? top->popupObject->GetComponent<game::PopupView>() : nullptr;
    }

    // Clicks a button the way a touch does: its click actions from its object.
    static void Click(game::VromiButton* button) { button->SendActions(button->clickActions); }
};
