#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "content/CachedDataFileSingleton.h"
#include "storage/SerializableObject.h"

namespace game {

class DebugOptionBool;

// Server configurations a service request can use.
enum class ServiceServer : std::int32_t { Other = 0, Staging = 1, Default = 9 };

// The online-service switches as one data-file record. A new record has the
// online services on and the default server; a file that lacks the online key
// turns them off, and one that lacks the server key chooses server 0.
class ServiceSettings : public Ser::SerializableObject {
public:
    static constexpr const char* kOnlineEnabledKey = "onlineEnabled";
    static constexpr const char* kExtraEnabledKey = "extraEnabled";
    static constexpr const char* kExtraValueKey = "extraValue";
    static constexpr const char* kServerChoiceKey = "serverChoice";
    static constexpr const char* kAnalyticsThresholdKey = "analyticsThreshold";

    ServiceSettings() = default;

    // The five values in field order (missing keys: false, false, 0, 0, 100);
    // a server choice that names no server reads as Default.
    void Serialize() override;
    // "Online: True, Extra: False, ExtraValue: 0, Server: 9, AnalyticsThreshold: 100".
    [[nodiscard]] std::string ToString() const;

    bool OnlineEnabled = true;
    bool ExtraEnabled = false;
    std::int32_t ExtraValue = 0;
    ServiceServer ServerChoice = ServiceServer::Default;
    std::int32_t AnalyticsThreshold = 100;
};

// The cached data-file holder of ServiceSettings; a persistent singleton
// ("ServiceSettingsFile"). Getters read the kept record, a new record's values
// before one is read. Three debug switches override the answers for testing.
class ServiceSettingsFile : public CachedDataFileSingleton<ServiceSettingsFile> {
public:
    static constexpr const char* kFileKey = "service_settings.txt";
    static constexpr std::int32_t kForcedExtraValue = 100;
    // The three switches' names on the root page.
    static constexpr const char* kForceExtraValueName = "Services: force extra value";
    static constexpr const char* kDisableOnlineName = "Services: online off";
    static constexpr const char* kDisableExtraName = "Services: extra off";

    ServiceSettingsFile() = default;

    // The kept record when it is a ServiceSettings, else null.
    [[nodiscard]] ServiceSettings* get_Settings() const;
    [[nodiscard]] bool get_OnlineEnabled() const;
    [[nodiscard]] bool get_ExtraEnabled() const;
    [[nodiscard]] std::int32_t get_ExtraValue() const;
    [[nodiscard]] std::int32_t get_AnalyticsThreshold() const { return Current().AnalyticsThreshold; }
    // Shown by the settings report. No service request of this game picks its
    // address by it: none reads ConfigKeys' two server URLs.
    [[nodiscard]] ServiceServer get_ServerChoice() const { return Current().ServerChoice; }
    [[nodiscard]] std::string get_FileKey() const override { return kFileKey; }
    // Readers that must not create the singleton: true while none exists.
    [[nodiscard]] static bool IsOnlineEnabled();

    // Also hands the analytics threshold to the player profile's sample test.
    // Until a file is read the profile's threshold is a new record's 100, which
    // no sampled player reaches; a file that cannot be read changes nothing.
    void LoadFile(const std::string& path) override;

    // On the root page from start-up, as the class is registered.
    [[nodiscard]] static DebugOptionBool& get_ForceExtraValueOption();
    [[nodiscard]] static DebugOptionBool& get_DisableOnlineOption();
    [[nodiscard]] static DebugOptionBool& get_DisableExtraOption();

    [[nodiscard]] std::unique_ptr<Ser::SerializableObject> CreateDefaultData() const override;

private:
    static const bool registered;
    [[nodiscard]] const ServiceSettings& Current() const;
};

}  // namespace game
