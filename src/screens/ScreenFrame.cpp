#include "engine/TypeRegistry.h"
#include "screens/GameFlowScreen.h"
#include "screens/UiFrame.h"
#include "vromi/VromiActionDispatch.h"

namespace game {

const bool UiFrame::registered = [] {
    engine::TypeRegistry::Register<UiFrame, engine::MonoBehaviour>("UiFrame").Field("frameButton", &UiFrame::frameButton);
    return true;
}();

const bool GameFlowScreen::registered = [] {
    engine::TypeRegistry::Register<GameFlowScreen, engine::MonoBehaviour>("GameFlowScreen");
    return true;
}();

void UiFrame::SetPanelVisible(bool visible) {
    if (!get_Exists()) return;
    UiFrame* frame = get_Instance();
    frame->panelVisible = visible;
    if (engine::GameObject* button = frame->frameButton.get()) button->SetActive(visible);
}

void GameFlowScreen::SelectLocation(const std::string& sceneName, const std::optional<std::string>& subLocationName) {
    selectedLocationId = sceneName;
    selectedSubLocation = subLocationName;
}

void GameFlowScreen::SendScreenAction(engine::GameObject* sender) {
    (void)VromiActionDispatch::SendAction(OpenAction, sender, {});
}

}  // namespace game
