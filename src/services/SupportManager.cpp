/*
 * Installs the support client once and keeps the player's spend in whole cents, mirrored in the
 * preferences so that it survives a restart. Init prepares the configuration and the fixed tag,
 * AddSpend moves the total, and ShowFAQs builds fresh metadata from them and hands it over as JSON
 * text. In the other direction, the client's messages reach the host object's component by name
 * and go on as events. Init has to come first, because AddSpend and ShowFAQs return at once
 * without a client.
 */
#include "services/SupportManager.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "engine/TypeRegistry.h"
#include "platform/SupportDeskClient.h"
#include "services/DeviceClock.h"
#include "services/TextLocale.h"
#include "services/CultureInfo.h"

namespace game {

namespace {

const bool registered = [] {
    // The names have to be the client's own message names, since a message finds its handler by
    // text; Init names the host object as the receiver.
    engine::TypeRegistry::Register<SupportManager, engine::MonoBehaviour>("SupportManager")
        .Method(platform::SupportDeskClient::kCountMessage, &SupportManager::didReceiveNotificationCount)
        .Method(platform::SupportDeskClient::kSessionBeganMessage, &SupportManager::helpshiftSessionBegan)
        .Method(platform::SupportDeskClient::kSessionEndedMessage, &SupportManager::helpshiftSessionEnded);
    return true;
}();

// True only when the whole text is one number in T's range: "12x", " 12", "+12" and an overflow
// all fail. For "12x" the value has already become 12, so a caller has to set it again after a
// failure.
template <class T>
bool ParseWhole(const std::string& text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// The spend in currency units with the culture's decimal separator and no
// trailing zeros: 1250 cents read "12.5", 99 read "0.99".
std::string SpendText(std::int64_t cents) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(cents) * 0.01);
    std::string text = buffer;
    const std::size_t point = text.find('.');
    // The trimming stops at the point at the latest, so 10000 cents go from "100.00" to "100." and
    // then "100", never to "1".
    if (point != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
        else text.replace(point, 1, TextLocale::get_Culture().decimalSeparator);
    }
    return text;
}

}  // namespace

void SupportManager::Init(const std::string& apiKey, const std::string& domain, const std::string& appId) {
    if (client != nullptr) return;
    engine::GameObject* host = engine::GameObject::Create(kObjectName);
    engine::Object::DontDestroyOnLoad(host);
    (void)host->AddComponent<SupportManager>();

    configuration = nlohmann::ordered_json::object();
    configuration[kMetadataKey] = nlohmann::ordered_json::object();
    configuration["enableContactUs"] = "always";
    configuration["gotoConversationAfterContactUs"] = "yes";
    tags = nlohmann::ordered_json::object();
    tags[kFixedTagCategory] = kFixedTag;

    const std::map<std::string, std::string> installOptions{{platform::SupportDeskClient::kReceiverOption, host->get_name()},
                                                            {"enableInAppNotification", "yes"}};
    client = platform::SupportDeskClient::GetSharedInstance();
    if (client != nullptr) client->Install(apiKey, domain, appId, installOptions);

    const std::string stored = engine::PlayerPrefs::GetString(kSpendKey, kDefaultSpendText);
    std::int64_t total = 0;
    if (!stored.empty() && !ParseWhole(stored, total)) {
        engine::Debug::LogWarning(std::string("The support spend preference '") + kSpendKey +
                                  "' is not a whole number of cents; the total starts from 0.");
        total = 0;
    }
    spent = total;
    // Written only when no date is stored yet, so later starts keep the first one and ShowFAQs can
    // measure from it.
    if (!engine::PlayerPrefs::HasKey(kInstallDateKey))
        engine::PlayerPrefs::SetString(kInstallDateKey, DeviceClock::get_LocalNow().ToString());
}

void SupportManager::AddSpend(double amount) {
    if (client == nullptr) return;
    // 0.29 * 100 lies slightly below 29 in binary, so plain truncation would lose a cent; with 0.5
    // added it gives 29.
    spent += static_cast<std::int64_t>(std::trunc(amount * 100.0 + 0.5));
    engine::PlayerPrefs::SetString(kSpendKey, std::to_string(spent));
}

int SupportManager::GetSpendTier() {
    if (spent < 1) return 0;
    if (spent < 5000) return 1;
    if (spent < 10000) return 2;
    if (spent < 50000) return 3;
    return 4;
}

void SupportManager::ShowFAQs() {
    if (client == nullptr) return;
    metadata[kSpendKey] = SpendText(spent);
    // Stored under its category, the new tier replaces the old one instead of joining it: 7500
    // cents give "spend_tier2".
    tags[kTierCategory] = std::string(kTierCategory) + std::to_string(GetSpendTier());

    // An unreadable install date is never written again, so failing here would
    // keep the FAQ screen shut for good: the player counts as not new instead.
    const std::string installText = engine::PlayerPrefs::GetString(kInstallDateKey);
    const std::optional<DateTime> installed = DateTime::TryParse(installText);
    if (!installed)
        engine::Debug::LogError(std::string("The support install date preference '") + kInstallDateKey + "' holds '" +
                                installText + "', which is not a date and time; the FAQ screen opens without the " +
                                kNewPlayerTag + " tag.");
    // The fallback of 1.0 just misses the new-player test below. 720 minutes since the install
    // give 0.5 and the tag; a full 24 hours give 1.0 and no tag.
    const double days =
        installed ? (DeviceClock::get_LocalNow() - *installed).get_TotalMinutes() / (60.0 * 24.0) : 1.0;

    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [category, tag] : tags.items()) list.push_back(tag);
    // Added to this call's list and not to the tags, so it does not linger once the first day is
    // over.
    if (days < 1.0) list.push_back(kNewPlayerTag);
    metadata[kTagsKey] = list;
    configuration[kMetadataKey] = metadata;
    client->ShowFAQs(configuration.dump());
}

void SupportManager::SetNameAndEmail(const std::string& name, const std::string& email) {
    if (client != nullptr) client->SetNameAndEmail(name, email);
}

void SupportManager::SetUserIdentifier(const std::string& identifier) {
    if (client != nullptr) client->SetUserIdentifier(identifier);
}

void SupportManager::SetInAppNotificationsPaused(bool paused) {
    if (client != nullptr) client->PauseDisplayOfInAppNotification(paused);
}

int SupportManager::GetNotificationCount() { return client != nullptr ? client->GetNotificationCount() : 0; }

// An empty count is sent on as 0. Text such as "3x" or "3000000000" throws before any handler
// runs.
void SupportManager::didReceiveNotificationCount(const std::string& count) {
    std::int32_t value = 0;
    if (!count.empty() && !ParseWhole(count, value))
        throw engine::FormatException("The support notification count '" + count + "' is not a whole number.");
    notificationCount.Invoke(value);
}

// With the client forgotten, the next Init runs in full and reads the total back from the
// preferences.
void SupportManager::Reset() {
    client = nullptr;
    metadata = nlohmann::ordered_json::object();
    configuration = nlohmann::ordered_json::object();
    tags = nlohmann::ordered_json::object();
    spent = 0;
    notificationCount.Clear();
    sessionBegan.Clear();
    sessionEnded.Clear();
}

}  // namespace game
