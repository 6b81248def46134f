/*
 * Passes game events to the Kontagent plug-in and then to the cloud sender. Start opens the gate
 * that LogCustomEvent and TrackRevenue check, while GetUserId works without it. ToJson turns the
 * parameters left after filtering into the text the plug-in takes.
 */
#include "analytics/KontagentBridge.h"

#include <nlohmann/json.hpp>

#include "Libraries/VromKontagent.h"
#include "analytics/AnalyticsEventSender.h"
#include "engine/Exceptions.h"
#include "storage/ConfigKeys.h"

namespace game {

void KontagentBridge::Start(const std::string& apiKey, bool testMode) {
    VromKontagent_Start(apiKey.c_str(), testMode, ConfigKeys::get_AppVersion().c_str());
    enabled = true;
}

void KontagentBridge::LogCustomEvent(const std::optional<std::string>& name, const std::optional<std::string>& st1,
                                     const std::optional<std::string>& st2, const std::optional<std::string>& st3,
                                     std::optional<std::int32_t> level, std::optional<std::int32_t> value,
                                     const AnalyticsTextMap* parameters) {
    if (!enabled) return;
    std::optional<AnalyticsTextMap> copy;
    if (parameters != nullptr) {
        // Keys are removed from a copy, so the caller's map stays unchanged.
        copy = *parameters;
        for (const char* key : kWellKnownKeys) copy->Remove(key);
    }
    // Checked after the gate, so a missing name throws only once the bridge has started.
    if (!name) throw engine::ArgumentNullException("name");
    if (!st1) throw engine::ArgumentNullException("st1");
    // The number texts live in named locals because the plug-in receives raw pointers into them.
    const std::optional<std::string> levelText = level ? std::optional(std::to_string(*level)) : std::nullopt;
    const std::optional<std::string> valueText = value ? std::optional(std::to_string(*value)) : std::nullopt;
    const std::optional<std::string> json = ToJson(copy ? &*copy : nullptr);
    VromKontagent_LogCustomEvent(name->c_str(), st1->c_str(), st2 ? st2->c_str() : nullptr,
                                 st3 ? st3->c_str() : nullptr, levelText ? levelText->c_str() : nullptr,
                                 valueText ? valueText->c_str() : nullptr, json ? json->c_str() : nullptr);
    AnalyticsEventSender::SendToCloud(name, st1, st2, st3, level, value, copy ? &*copy : nullptr);
}

void KontagentBridge::TrackRevenue(std::int32_t amount) {
    if (enabled) VromKontagent_TrackRevenue(amount);
}

std::string KontagentBridge::GetUserId() {
    // A null id becomes an empty string, since building a std::string from null is undefined.
    const char* id = VromKontagent_GetUserId();
    return id != nullptr ? id : "";
}

std::optional<std::string> KontagentBridge::ToJson(const AnalyticsTextMap* map) {
    if (map == nullptr || map->empty()) return std::nullopt;
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, text] : *map) object[key] = text;
    // The replace handler substitutes invalid UTF-8; the default handler would throw and lose the
    // event.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace game
