#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "core/MonoSingleton.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "vromi/VromiStateMachineTypes.h"
#include "vromi/IVromiActionHandler.h"

namespace engine {
class Component;
class Texture2D;
}  // namespace engine

namespace game {

class ContentEntry;
class DownloadProgress;
class VromiMeter;
class VromiText;
class VromiWidget;

// What the location download screen fetches: a location scene, and whether
// the progress shows at once (mode 0).
struct LocationDownloadRequest {
    LocationDownloadRequest() = default;
    LocationDownloadRequest(std::string name, std::int32_t mode_) : locationSceneName(std::move(name)), mode(mode_) {}
    std::string locationSceneName;
    std::int32_t mode = 0;
};

// Fetches a location's content through the mission session: its picture, a
// progress bar and line (size, share, time left) and a notice when nothing has
// arrived for a while. Done, it reopens the location on the game flow screen;
// failed or offline, it closes with a popup over the game flow screen. The
// session's answer carries the location's name only, so an answer that comes
// after the screen has gone is handled as a finish without a screen.
class LocationDownloadScreen : public MonoSingleton<LocationDownloadScreen>,
                               public IVromiActionHandler,
                               public IVromiStateDataReceiver {
public:
    static constexpr float BytesPerMegabyte = 1048576.0f;
    static constexpr float PollSeconds = 0.5f;
    static constexpr float StallSeconds = 15.0f;
    static constexpr const char* CancelAction = "CancelLocationDownload";
    static constexpr const char* DefaultOverlayOnAction = "DefaultOverlayOn";
    static constexpr const char* LocationPicturePrefix = "picture_";
    static constexpr const char* FailedText = "location_download_failed";

    engine::Ref<engine::GameObject> progressGroup;
    engine::Ref<VromiText> progressText;
    engine::Ref<VromiMeter> progressMeter;
    engine::Ref<VromiWidget> pictureWidget;
    engine::Ref<engine::Component> stallNotice;

    LocationDownloadScreen();
    ~LocationDownloadScreen() override;

    // A request as it is, a name (mode 0), or a mode for the session's current location.
    void set_Data(const std::any& value);
    // The opening UI state's data.
    void ReceiveStateData(const std::any& value) override { set_Data(value); }
    [[nodiscard]] std::any get_Data() const { return std::any(request); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    void OnPictureLoaded(const std::shared_ptr<ContentEntry>& entry, engine::Texture2D* texture);
    // A finish: an open screen for the location closes (a second finish is
    // ignored); 0 then reopens the location when ready, 1 shows the failure.
    static void OnDownloadFinished(std::int32_t result, const std::string& name);
    static void OpenLocationWhenReady(const std::string& name);

    [[nodiscard]] float get_ReceivedMb() const;
    [[nodiscard]] float get_TotalMb() const { return totalBytes / BytesPerMegabyte; }
    [[nodiscard]] DownloadProgress* get_Progress() const { return progress.get(); }
    void set_Progress(std::unique_ptr<DownloadProgress> value);
    // 0 running, 1 finished, 2 failed.
    [[nodiscard]] std::int32_t get_State() const { return state; }
    [[nodiscard]] const std::string& get_LocationSceneName() const { return locationSceneName; }

private:
    static const bool registered;
    void SetStallShown(bool shown);
    [[nodiscard]] bool IsStallShown() const;
    void LoadPicture();

    float lastReceivedMb = -1.0f;
    float totalBytes = 0.0f;
    std::int32_t state = 0;
    LocationDownloadRequest request;
    // Unscaled engine time of the last poll and of the last change of the amount received.
    float lastPollTime = -1.0e9f;
    float lastChangeTime = 0.0f;
    std::string locationSceneName;
    std::shared_ptr<ContentEntry> pictureEntry;
    std::unique_ptr<DownloadProgress> progress;
};

}  // namespace game
