#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/PushMessage.h"
#include "storage/DateTime.h"

namespace engine {
class IEnumerator;
}

namespace game {

class IRemoteNotification;
class ActionPayload;

// The placements the game asks the content-placement service for; a
// request's placement name is the value's name (PlacementIdNames).
enum class PlacementId : std::int32_t {
    GameLaunch = 0, GameResume, MainMenu, StoreOpened, MissionComplete, MissionFailed,
    MoreGames = 6,  // the badge placement
    OfferWallClosed, LocationUnlocked, WeaponBought, WeaponUpgraded, OutOfEnergy, Settings, Armory, Map, Results,
    Mission = 16,  // numbered
    LevelUp = 17, Sale, ConsumableUsed, TutorialDone, EventStarted, EventFinished,
    Location = 23,  // numbered
    Achievement, Share, Rate, VideoAd, OfferWall, Support, PushOptIn, FirstPurchase, RepeatPurchase,
    Reward = 33,     // numbered reward placements; reward names holding it claim a pending placement
    Item = 34,       // reward prefix of store-item rewards
    Purchase = 35,   // prefix of after-purchase placements
    Goal = 36,       // reward prefix of goal progress
    Currency = 37,   // prefix of missing-currency placements
    Restore,
    Custom = 39,     // formatted placements
};

// The game's side of the content-placement service: starts and stops the
// client, turns the game's placement requests into content requests, keeps
// the badge count of the badge placement, grants what the service's content
// hands out within the placement rules, starts purchases the content
// presents, and keeps the one pending push message until the interface lets
// it through. All state is static; main thread only.
class ContentPlacementManager {
public:
    static constexpr std::size_t kPlacementCount = 40;
    static const std::array<const char*, kPlacementCount> kPlacementNames;
    static constexpr const char* kStoreItemPrefix = "store.";
    static constexpr const char* kPurchaseSeparator = "_";
    static constexpr const char* kFormattedPlacement = "{0}_{1}_{2}";
    static constexpr const char* kTextTable = "Main";
    static constexpr const char* kRequestFailedKey = "placement.unavailable";
    static constexpr double kBadgeHiddenHours = 3.0;
    static constexpr float kPollSeconds = 0.5f;
    static constexpr std::int32_t kPlacementPurchaseContext = 3;
    static constexpr const char* kRewardGrantReason = "7";
    // UI actions
    static constexpr const char* kPushReceivedAction = "PushMessageReceived";
    static constexpr const char* kMessagePopupAction = "ShowPushMessagePopup";
    // Link schemes a push message may open; any other action text is dropped:
    // the text comes from a remote message, and schemes such as file: or
    // javascript: must not be opened on its word.
    static constexpr std::array<std::string_view, 3> kOpenableSchemes{"http", "https", "itms-apps"};

    [[nodiscard]] static const char* GetPlacementName(PlacementId id);
    [[nodiscard]] static const std::vector<std::string>& get_ExcludedScreenNames();

    // client set-up
    static void Initialise(const std::string& token, const std::string& secret);
    static void RegisterHandlers();
    // With the content-placement switch on: unsubscribes and stops the client.
    static void Shutdown();

    // requests
    static void RequestPlacement(PlacementId id);
    static void RequestPlacement(PlacementId id, bool useVariant);
    static void RequestNumberedPlacement(std::int32_t number);
    static void RequestSecondaryNumberedPlacement(std::int32_t number);
    static void RequestRewardPlacement(std::int32_t number);
    static void RequestPurchasePlacement(const std::string& itemId, std::int64_t priceCents);
    static void RequestCurrencyPlacement(const std::string& currencyId);
    static void RequestFormattedPlacement(const std::string& text, std::int32_t number);
    static void RequestPlacementByName(const std::string& name);

    // badge
    [[nodiscard]] static int GetBadgeCount();
    [[nodiscard]] static bool get_IsBadgePlacementOpen() { return badgeOpen; }

    // client event handlers
    static void ClearBadgePlacementOpen() { badgeOpen = false; }
    // Placement content is on screen (opened and not yet dismissed).
    [[nodiscard]] static bool IsContentShowing() { return badgeOpen; }
    static void OnContentRequestFailed(const std::string& placementName);
    static void OnPurchasePresented(const std::string& productId);
    static void OnRewardGranted(const std::string& rewardName);
    [[nodiscard]] static bool DeclineClientDecision() { return false; }
    [[nodiscard]] static bool ShouldShowPushContent();

    // push messages
    static void OnPushNotificationReceived(const IRemoteNotification* notification);
    [[nodiscard]] static bool HasUnshownPendingMessage();
    [[nodiscard]] static bool CanShowPendingMessage();
    static bool ShowPendingMessage();
    static bool ShowMessagePopup(const std::shared_ptr<PushMessage>& message);
    [[nodiscard]] static bool IsPendingMessageSeen();
    static void OnApplicationPause(bool paused);
    // The application root is there, the interface is not blocking, and the
    // player allows interruptions while no panel is shown.
    [[nodiscard]] static bool IsMessageAllowedNow();
    [[nodiscard]] static const std::shared_ptr<PushMessage>& get_PendingMessage() { return pendingMessage; }
    [[nodiscard]] static bool get_IsWaitingToShow() { return waitingToShow; }
    // Whether a push message's action text is a link the game may open.
    [[nodiscard]] static bool IsOpenableLink(std::string_view text);
    // Whether a message carries an action payload; the message dialog shows
    // its link buttons only for one.
    [[nodiscard]] static bool HasPayload(const ActionPayload* payload) { return payload != nullptr; }

    // what the application wires
    // Starts a store purchase of a product the content presented (from a placement).
    using PurchaseStarter = std::function<void(const std::string& productId)>;
    static void set_PurchaseStarter(PurchaseStarter starter) { purchaseStarter = std::move(starter); }
    // Shows a popup with a title only on the popup stack.
    using PopupPresenter = std::function<void(const std::string& title)>;
    static void set_PopupPresenter(PopupPresenter presenter) { popupPresenter = std::move(presenter); }

    // Back to the state at start-up (tests): flags, pending message, handlers.
    static void Reset();

    ContentPlacementManager() = delete;

private:
    static void RequestPlacement(PlacementId id, bool useVariant, const std::optional<std::string>& extra);
    static void RequestContent(const std::string& name);
    [[nodiscard]] static bool PushMessagesIgnored();
    static engine::IEnumerator WaitToShow();
    static void RemoveHandlers();

    static inline bool badgeRequested = false;
    static inline DateTime badgeRequestTime = DateTime::MinValue();
    static inline bool badgeOpen = false;
    static inline std::shared_ptr<PushMessage> pendingMessage;
    static inline bool waitingToShow = false;
    static inline std::array<std::uint64_t, 7> handlerIds{};
    static inline PurchaseStarter purchaseStarter;
    static inline PopupPresenter popupPresenter;
};

}  // namespace game
