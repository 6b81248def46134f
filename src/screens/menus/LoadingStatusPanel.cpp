/*
 * Drives a status line and a progress view from the application root, once per frame. Update first
 * sets the stage text for the current mode, then hands on the loading figures if enough wall-clock
 * time has passed since lastProgressPush, the time PushProgress keeps between frames.
 */
#include "screens/menus/LoadingStatusPanel.h"

#include <cstdint>

#include "app/AppRoot.h"
#include "engine/TypeRegistry.h"
#include "screens/menus/DownloadProgressView.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"

namespace game {

const bool LoadingStatusPanel::registered = [] {
    engine::TypeRegistry::Register<LoadingStatusPanel, engine::MonoBehaviour>("LoadingStatusPanel")
        .Field("connectionWatch", &LoadingStatusPanel::connectionWatch)
        .Field("statusText", &LoadingStatusPanel::statusText)
        .Field("readyObject", &LoadingStatusPanel::readyObject)
        .Field("extraObject", &LoadingStatusPanel::extraObject);
    return true;
}();

void LoadingStatusPanel::Update() {
    ShowStage();
    PushProgress();
}

int LoadingStatusPanel::GetMode() {
    AppRoot* root = AppRoot::get_Instance();
    return root != nullptr ? root->get_Mode() : 0;
}

void LoadingStatusPanel::ShowStage() {
    static constexpr const char* texts[] = {StageText0, StageText1, StageText2};
    const int mode = GetMode();
    // The mode indexes a three-entry array, so any other value leaves the text as it was.
    if (mode < 0 || mode > 2) return;
    if (VromiText* text = statusText.get()) text->set_Text(UiHelpers::Localize(texts[mode]));
}

void LoadingStatusPanel::PushProgress() {
    const DateTime now = DateTime::get_UtcNow();
    // Exactly 0.5 s is still too early; as the stamp starts at construction, the first push also
    // waits.
    if ((now - lastProgressPush).get_TotalSeconds() <= kPushSeconds) return;
    lastProgressPush = now;
    float progress = -1.0f;
    std::int64_t bytes = 0;
    float extra = 0.0f;
    AppRoot* root = AppRoot::get_Instance();
    if (root != nullptr && GetMode() < 2) root->GetLoadingProgress(progress, bytes, extra);
    if (ConnectionWatch* watch = connectionWatch.get()) watch->SetProgress(bytes, progress, extra);
}

}  // namespace game
