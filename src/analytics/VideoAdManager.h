#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/VideoAdProviders.h"
#include "core/MulticastEvent.h"

namespace game {

// The rewarded-video provider over the video-ad client: the first one made in
// a run configures the client (custom id, version, application id, the extra
// zones then the default zone) and alone receives the rewarded results; later
// ones configure nothing. Plays the default zone's rewarded video, pop-ups off.
class VideoAdManager : public IVideoAdProvider {
public:
    // description texts
    static constexpr const char* kDescriptionVersion = "AdColony v";
    static constexpr const char* kDescriptionApp = ", app ";
    static constexpr const char* kDescriptionZone = ", zone ";
    static constexpr const char* kDescriptionCustomId = ", custom id ";
    static constexpr const char* kName = "AdColony";

    VideoAdManager(const std::string& appVersion, const std::string& appId, const std::string& zoneId,
                   std::optional<std::string> customId = std::nullopt,
                   std::optional<std::vector<std::string>> extraZoneIds = std::nullopt);

    [[nodiscard]] MulticastEvent<>& VideoStarted() override { return videoStarted; }
    [[nodiscard]] MulticastEvent<>& VideoFinished() override { return videoFinished; }
    [[nodiscard]] MulticastEvent<std::int32_t>& Reward() override { return reward; }
    void Activate() override;
    void Deactivate() override;
    void Show() override;
    [[nodiscard]] bool IsAvailable() override;
    [[nodiscard]] std::int32_t GetRewardAmount() override;
    [[nodiscard]] std::string GetName() const override { return kName; }

    // The configured client's description; empty until configured.
    [[nodiscard]] static const std::string& get_Description() { return description; }
    [[nodiscard]] static const std::string& get_DefaultZoneId() { return defaultZoneId; }
    [[nodiscard]] static bool get_IsConfigured() { return configured; }
    // Forgets the configuration (tests; the client keeps its own).
    static void ResetConfigured();

    void OnAdColonyVideoStarted();
    void OnAdColonyVideoFinished(bool played);
    void OnAdColonyV4VCResult(bool success, const std::string& currencyName, std::int32_t amount);

private:
    MulticastEvent<> videoStarted;
    MulticastEvent<> videoFinished;
    MulticastEvent<std::int32_t> reward;
    MulticastEvent<>::Connection startedConnection;
    MulticastEvent<bool>::Connection finishedConnection;
    MulticastEvent<bool, const std::string&, std::int32_t>::Connection resultConnection;

    static inline bool configured = false;
    static inline std::string description;
    static inline std::string defaultZoneId;
};

// The settings of a video-ad manager, and its factory.
class VideoAdSettings : public IVideoAdProviderFactory {
public:
    VideoAdSettings(std::string appVersion, std::string appId, std::string zoneId,
                    std::optional<std::string> customId = std::nullopt,
                    std::optional<std::vector<std::string>> extraZoneIds = std::nullopt)
        : AppVersion(std::move(appVersion)),
          AppId(std::move(appId)),
          ZoneId(std::move(zoneId)),
          CustomId(std::move(customId)),
          ExtraZoneIds(std::move(extraZoneIds)) {}

    [[nodiscard]] std::unique_ptr<IVideoAdProvider> CreateProvider() const override {
        return std::make_unique<VideoAdManager>(AppVersion, AppId, ZoneId, CustomId, ExtraZoneIds);
    }

    std::string AppVersion;
    std::string AppId;
    std::string ZoneId;
    std::optional<std::string> CustomId;
    std::optional<std::vector<std::string>> ExtraZoneIds;
};

}  // namespace game
