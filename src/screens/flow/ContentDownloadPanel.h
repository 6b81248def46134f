#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "vromi/VromiStateMachineTypes.h"

namespace game {

class ContentEntry;
class DownloadProgress;
class VromiMeter;
class VromiText;

// A modal panel over content downloads: their combined progress while
// downloading; an interrupted layout when the network goes or the application
// comes back from the background (downloads do not run there). Once the
// equipped guns' content is ready it asks once to be closed.
class ContentDownloadPanel : public MonoSingleton<ContentDownloadPanel>, public IVromiStateDataReceiver {
public:
    using Entries = std::vector<std::shared_ptr<ContentEntry>>;

    static constexpr float RefreshSeconds = 0.5f;
    static constexpr float NetworkCheckSeconds = 1.0f;
    static constexpr const char* DownloadingTitle = "download_title";
    static constexpr const char* DownloadingMessage = "download_message";
    static constexpr const char* DownloadInterruptedTitle = "download_interrupted_title";
    static constexpr const char* DownloadInterruptedMessage = "download_interrupted_message";
    static constexpr const char* DownloadInterruptedExtra = "download_interrupted_extra";
    static constexpr const char* CloseDialogAction = "CloseDialog";
    static constexpr const char* DownloadPanelDataError = "Content download panel data must be a list of content entries";
    static constexpr const char* DownloadPanelModeError = "Content download panel has no mode ";
    static constexpr const char* DownloadPanelHomeError =
        "Content download panel: the equipped weapons are ready but the home screen is missing; closing the panel";

    engine::Ref<VromiText> titleText;
    engine::Ref<VromiText> extraText;
    engine::Ref<VromiText> messageText;
    engine::Ref<VromiText> progressText;
    engine::Ref<VromiMeter> progressMeter;
    engine::Ref<engine::GameObject> downloadingGroup;
    engine::Ref<engine::GameObject> interruptedGroup;

    ContentDownloadPanel();
    ~ContentDownloadPanel() override;

    // A list of entries, or nothing; engine::ArgumentException for anything else.
    void set_Data(const std::any& value);
    // The opening UI state's data.
    void ReceiveStateData(const std::any& value) override { set_Data(value); }
    [[nodiscard]] std::any get_Data() const;

    void Start() override;
    void Update() override;
    void Stop();
    void OnApplicationPause(bool paused) override;
    // 0 downloading, 1 interrupted; engine::ArgumentException for another mode.
    void SetMode(std::int32_t mode);
    void Refresh();
    void CheckStep();

    [[nodiscard]] DownloadProgress* get_Progress() const { return progress.get(); }
    void set_Progress(std::unique_ptr<DownloadProgress> value);
    [[nodiscard]] std::int32_t get_Mode() const { return mode; }
    [[nodiscard]] bool get_CloseSent() const { return closeSent; }

private:
    static const bool registered;

    std::optional<Entries> entries;
    std::function<void()> stepAction;
    float checkTimer = 0.0f;
    bool running = false;
    // Unscaled engine time of the last progress refresh.
    float lastUpdateTime = 0.0f;
    std::unique_ptr<DownloadProgress> progress;
    std::int32_t mode = -1;
    bool closeSent = false;
};

}  // namespace game
