#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/MulticastEvent.h"
#include "core/OrderedMap.h"

namespace game {

// The video-ad client's zones per feature kind: configures the client once
// (the zones in the order they were added, then the extra zone of the
// configuration), answers whether a kind's video can play, plays it, and turns
// the client's callbacks into three events. A second instance configures
// nothing and has no zones. Only a successful result of the rewarded video
// this instance started raises RewardGranted; any other result is logged and
// dropped.
class VideoAdZones {
public:
    using Zones = OrderedMap<std::int32_t, std::string>;
    static constexpr std::int32_t PlainVideoKind = 6;

    VideoAdZones(const std::string& appVersion, const std::string& appId, Zones zones);
    ~VideoAdZones();
    VideoAdZones(const VideoAdZones&) = delete;
    VideoAdZones& operator=(const VideoAdZones&) = delete;

    // zones
    // Empty when the kind has none.
    [[nodiscard]] std::optional<std::string> GetZone(std::int32_t kind) const;
    // Kind 6: the client has a video; other kinds: a rewarded video with a
    // reward amount other than 0.
    [[nodiscard]] bool IsReady(std::int32_t kind) const;
    [[nodiscard]] std::int32_t GetRewardAmount(std::int32_t kind) const;
    void ShowVideo(std::int32_t kind);
    // Pop-ups off. Remembers the zone until its result arrives.
    void ShowRewardedVideo(std::int32_t kind);
    // The zone of the rewarded video awaiting its result.
    [[nodiscard]] const std::optional<std::string>& get_PendingZone() const { return pendingZone; }

    // events
    MulticastEvent<> VideoStarted;
    MulticastEvent<> VideoFinished;
    // (reward name, amount); the pending zone is still set while it is raised.
    MulticastEvent<const std::string&, std::int32_t> RewardGranted;

    // Forgets that the client was configured (tests).
    static void ResetConfigured();

private:
    static void OnStarted();
    static void OnFinished(std::int32_t shown);
    static void OnReward(std::int32_t success, const char* name, std::int32_t amount);

    Zones zones;
    std::optional<std::string> pendingZone;
    // the client's callbacks, through the relay every video-ad listener shares
    MulticastEvent<>::Connection started;
    MulticastEvent<bool>::Connection finished;
    MulticastEvent<bool, const std::string&, std::int32_t>::Connection result;
    static inline bool configured = false;
    static inline VideoAdZones* live = nullptr;
};

}  // namespace game
