#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "core/MulticastEvent.h"
#include "engine/MonoBehaviour.h"

namespace platform {
class SupportDeskClient;
}

namespace game {

// The game's front to the customer-support service: installs the client once,
// opens the FAQ screen with metadata telling the support staff what the
// player has spent, their spend tier and whether they are new, forwards the
// player's identity and notification settings, and turns the client's engine
// messages into events. The spend total (cents) and the install date persist
// in the preferences. One component on a persistent object receives the
// client's messages; all state is static. Does nothing before Init.
class SupportManager : public engine::MonoBehaviour {
public:
    static constexpr const char* kObjectName = "SupportManager";
    // preferences
    static constexpr const char* kSpendKey = "support.spent";
    static constexpr const char* kInstallDateKey = "support.installDate";
    static constexpr const char* kDefaultSpendText = "0";
    // metadata and options
    static constexpr const char* kMetadataKey = "hs-custom-metadata";
    static constexpr const char* kTagsKey = "hs-tags";
    static constexpr const char* kFixedTagCategory = "platform";
    static constexpr const char* kFixedTag = "ios";
    static constexpr const char* kTierCategory = "spend_tier";
    static constexpr const char* kNewPlayerTag = "new_player";

    // set-up
    static void Init(const std::string& apiKey, const std::string& domain, const std::string& appId);
    [[nodiscard]] static bool get_IsInstalled() { return client != nullptr; }

    // spending
    // Adds the amount (currency units) rounded half up to cents, and stores the total.
    static void AddSpend(double amount);
    // 0 below 1 cent, 1 below 5000, 2 below 10000, 3 below 50000, else 4.
    [[nodiscard]] static int GetSpendTier();
    [[nodiscard]] static std::int64_t get_Spent() { return spent; }

    // the FAQ screen; an unreadable stored install date is logged and the
    // player then counts as not new
    static void ShowFAQs();
    [[nodiscard]] static const nlohmann::ordered_json& get_Metadata() { return metadata; }

    // forwarding
    static void SetNameAndEmail(const std::string& name, const std::string& email);
    static void SetUserIdentifier(const std::string& identifier);
    static void SetInAppNotificationsPaused(bool paused);
    // 0 without a client.
    [[nodiscard]] static int GetNotificationCount();

    // events
    [[nodiscard]] static MulticastEvent<std::int32_t>& get_NotificationCount() { return notificationCount; }
    [[nodiscard]] static MulticastEvent<>& get_SessionBegan() { return sessionBegan; }
    [[nodiscard]] static MulticastEvent<>& get_SessionEnded() { return sessionEnded; }

    // engine messages from the client
    // engine::FormatException for a count that is not a 32-bit whole number.
    void didReceiveNotificationCount(const std::string& count);
    void helpshiftSessionBegan(const std::string&) { sessionBegan.Invoke(); }
    void helpshiftSessionEnded(const std::string&) { sessionEnded.Invoke(); }

    // Forgets the client and the static state (tests); the preferences stay.
    static void Reset();

private:
    static inline platform::SupportDeskClient* client = nullptr;
    static inline nlohmann::ordered_json metadata = nlohmann::ordered_json::object();
    static inline nlohmann::ordered_json configuration = nlohmann::ordered_json::object();
    static inline nlohmann::ordered_json tags = nlohmann::ordered_json::object();
    static inline std::int64_t spent = 0;
    static inline MulticastEvent<std::int32_t> notificationCount;
    static inline MulticastEvent<> sessionBegan;
    static inline MulticastEvent<> sessionEnded;
};

}  // namespace game
