/*
 * Reads and writes the online-service switches and answers queries about them. LoadFile parses a
 * file into the kept record through Serialize and passes the analytics threshold on to
 * PlayerProfile. The getters read through Current, which falls back to a shared default record,
 * and the debug switches are tested before the record's values.
 */
#include "debug/ServiceSettings.h"

#include <optional>

#include "debug/DebugOptionBool.h"
#include "engine/TypeRegistry.h"
#include "profile/PlayerProfile.h"

namespace game {

namespace {

// One constant record for the whole process, so Current can return a reference even when no record
// is kept.
const ServiceSettings& NewRecord() {
    static const ServiceSettings record;
    return record;
}

// A cast to an enum with a fixed underlying type is valid for any int, so unknown numbers have to
// be rejected here: 1 passes, 5 does not. A new enumerator needs its own case, or reading turns it
// into Default.
bool IsServer(std::int32_t value) {
    switch (static_cast<ServiceServer>(value)) {
        case ServiceServer::Other:
        case ServiceServer::Staging:
        case ServiceServer::Default:
            return true;
    }
    return false;
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

void ServiceSettings::Serialize() {
    // A file that leaves a key out switches that service off: the defaults of
    // a missing key are false and 0, not the values of a new record.
    SerializeBool(kOnlineEnabledKey, OnlineEnabled, false);
    SerializeBool(kExtraEnabledKey, ExtraEnabled, false);
    SerializeInt(kExtraValueKey, ExtraValue, 0);
    // Goes through an int because the enum can't be bound to SerializeInt; when writing, it
    // carries the current choice out.
    auto server = static_cast<std::int32_t>(ServerChoice);
    SerializeInt(kServerChoiceKey, server, static_cast<std::int32_t>(ServiceServer::Other));
    SerializeInt(kAnalyticsThresholdKey, AnalyticsThreshold, 100);
    // Only reading assigns the field: a file's 5 becomes Default, while a missing key gives 0,
    // which is a valid server and stays Other.
    if (get_IsReading()) ServerChoice = IsServer(server) ? static_cast<ServiceServer>(server) : ServiceServer::Default;
    SerializableObject::Serialize();
}

std::string ServiceSettings::ToString() const {
    return std::string("Online: ") + BoolText(OnlineEnabled) + ", Extra: " + BoolText(ExtraEnabled) +
           ", ExtraValue: " + std::to_string(ExtraValue) +
           ", Server: " + std::to_string(static_cast<std::int32_t>(ServerChoice)) +
           ", AnalyticsThreshold: " + std::to_string(AnalyticsThreshold);
}

const bool ServiceSettingsFile::registered = [] {
    engine::TypeRegistry::Register<ServiceSettingsFile, engine::MonoBehaviour>("ServiceSettingsFile");
    (void)ServiceSettingsFile::get_ForceExtraValueOption();
    (void)ServiceSettingsFile::get_DisableOnlineOption();
    (void)ServiceSettingsFile::get_DisableExtraOption();
    return true;
}();

// Built on the first call, so the start-up initializer above can use the option whatever the order
// of static initialisation.
DebugOptionBool& ServiceSettingsFile::get_ForceExtraValueOption() {
    static DebugOptionBool option(kForceExtraValueName, false);
    return option;
}

DebugOptionBool& ServiceSettingsFile::get_DisableOnlineOption() {
    static DebugOptionBool option(kDisableOnlineName, false);
    return option;
}

DebugOptionBool& ServiceSettingsFile::get_DisableExtraOption() {
    static DebugOptionBool option(kDisableExtraName, false);
    return option;
}

ServiceSettings* ServiceSettingsFile::get_Settings() const { return dynamic_cast<ServiceSettings*>(get_Data()); }

const ServiceSettings& ServiceSettingsFile::Current() const {
    const ServiceSettings* settings = get_Settings();
    return settings != nullptr ? *settings : NewRecord();
}

bool ServiceSettingsFile::get_OnlineEnabled() const {
    if (get_DisableOnlineOption().get_BoolValue()) return false;
    return Current().OnlineEnabled;
}

// Extra depends on online: with the online switch off, or OnlineEnabled false in the record, this
// is false even if ExtraEnabled is true.
bool ServiceSettingsFile::get_ExtraEnabled() const {
    if (get_DisableExtraOption().get_BoolValue() || !get_OnlineEnabled()) return false;
    return Current().ExtraEnabled;
}

// The forced value wins without looking at whether online or extra is enabled.
std::int32_t ServiceSettingsFile::get_ExtraValue() const {
    if (get_ForceExtraValueOption().get_BoolValue()) return kForcedExtraValue;
    return Current().ExtraValue;
}

bool ServiceSettingsFile::IsOnlineEnabled() { return !get_Exists() || get_Instance()->get_OnlineEnabled(); }

void ServiceSettingsFile::LoadFile(const std::string& path) {
    // Only a file that was read sets the analytics threshold; the default record
    // made on waking leaves the profile's own threshold alone.
    const std::optional<std::string> pairs = CachedDataFile::ReadPairs(path);
    if (!pairs) return;
    // The record has to be filled first, as the threshold passed on below is taken from it; a file
    // without that key passes on 100.
    LoadText(*pairs);
    if (const ServiceSettings* settings = get_Settings()) PlayerProfile::set_BucketThreshold(settings->AnalyticsThreshold);
}

std::unique_ptr<Ser::SerializableObject> ServiceSettingsFile::CreateDefaultData() const {
    return std::make_unique<ServiceSettings>();
}

}  // namespace game
