#pragma once

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "storage/DateTime.h"

namespace game {

class ConnectionWatch;
class VromiText;

// The start-up screen's status: each frame the text of the application root's
// boot stage, and at most every kPushSeconds (wall clock) the loading figures
// handed to the download view. Without a root the mode counts as 0; from mode
// 2 on no figures are read and the view gets progress -1.
class LoadingStatusPanel : public engine::MonoBehaviour {
public:
    static constexpr double kPushSeconds = 0.5;
    static constexpr const char* StageText0 = "loading_stage_content";
    static constexpr const char* StageText1 = "loading_stage_download";
    static constexpr const char* StageText2 = "loading_stage_prepare";

    engine::Ref<ConnectionWatch> connectionWatch;
    engine::Ref<VromiText> statusText;
    // The ready state of mode 3, which the root never enters; kept unused.
    engine::Ref<engine::GameObject> readyObject;
    engine::Ref<engine::GameObject> extraObject;
    DateTime lastProgressPush = DateTime::get_UtcNow();
    bool readyShown = false;
    bool extraHidden = false;

    void Update() override;
    void ShowStage();
    void PushProgress();
    [[nodiscard]] static int GetMode();
    [[nodiscard]] bool IsBlocking() const { return false; }

private:
    static const bool registered;
};

}  // namespace game
