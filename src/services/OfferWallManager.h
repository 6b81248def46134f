#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/LoggedObject.h"
#include "core/MulticastEvent.h"
#include "engine/Ref.h"
#include "platform/OfferWallClient.h"

namespace engine {
class IEnumerator;
}

namespace game {

// The offer-wall manager's own logger, under a fixed name; the manager writes
// nothing to it (the client's failures are ignored).
class OfferWallLog : public LoggedObject<OfferWallLog> {
public:
    static constexpr const char* kLoggerName = "Services.OfferWall";

    OfferWallLog() { InitLogger(kLoggerName); }
};

// The game's static front to the offer-wall service: starts the client once
// per process, opens the wall (once until it has closed and a frame has
// passed), asks for the coins the player earned with offers (also on every
// return to the foreground) and reports them as whole coins. Does nothing
// before Init or when the device has no client. Main thread only.
class OfferWallManager {
public:
    static constexpr const char* kObjectName = "OfferWallPlugin";

    // Starts the client; a second call changes nothing. A null user id is the
    // empty one. With currency suppressed no coins are asked for or reported.
    static void Init(const std::string& appId, const std::optional<std::string>& userId,
                     const std::string& securityToken, bool currencySuppressed);
    static void Show();
    static void RequestCoins();
    [[nodiscard]] static const std::string& get_AppId() { return appId; }

    // events
    [[nodiscard]] static MulticastEvent<std::uint32_t>& get_CoinsReceived() { return coinsReceived; }
    [[nodiscard]] static MulticastEvent<>& get_Closed() { return closed; }

    // queries
    [[nodiscard]] static bool get_IsStarted() { return plugin.get() != nullptr; }
    [[nodiscard]] static bool get_IsShowArmed() { return showArmed; }
    // A coin delta as whole coins: truncated, clamped to 0 .. 2^32 - 1.
    [[nodiscard]] static std::uint32_t ToCoins(double amount);

    // Forgets the client and all state, and unsubscribes from suspend and resume
    // (tests; the client's object is destroyed).
    static void Reset();

    OfferWallManager() = default;

private:
    static void OnCoinDelta(double amount);
    static void OnOfferWallResult();
    static void OnSuspendResume(bool paused);
    static engine::IEnumerator Rearm();

    static inline std::string appId;
    // Reads null once its object is gone (the engine shut down).
    static inline engine::Ref<platform::OfferWallClient> plugin;
    static inline bool currencySuppressed = false;
    static inline bool showArmed = true;
    static inline MulticastEvent<std::uint32_t> coinsReceived;
    static inline MulticastEvent<> closed;
    static inline std::optional<MulticastEvent<bool>::HandlerId> suspendHandler;
};

}  // namespace game
