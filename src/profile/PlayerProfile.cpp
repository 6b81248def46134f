#include "profile/PlayerProfile.h"

#include <algorithm>

#include "gamedata/ContentDefinition.h"

namespace game {

namespace {
PlayerProfile* current = nullptr;
}  // namespace

PlayerProfile* PlayerProfile::get_Instance() { return current; }

void PlayerProfile::SetInstance(PlayerProfile* profile) { current = profile; }

bool PlayerProfile::ContainsId(std::string_view id) const { return ids.count(std::string(id)) != 0; }

bool PlayerProfile::ContainsDefinition(const ContentDefinition* definition) const {
    return definition != nullptr && ContainsId(definition->GetId());
}

void PlayerProfile::AddId(const std::string& id) {
    if (id.empty()) return;
    if (ids.insert(id).second) dirty = true;
}

void PlayerProfile::AddPlayTime(float seconds) {
    if (seconds > 0.0f) playTimeSeconds += seconds;
}

bool PlayerProfile::HasTimedKey(std::string_view key) const { return !key.empty() && timedKeys.Contains(key); }

void PlayerProfile::StartTimedKey(const std::string& key) {
    if (key.empty() || timedKeys.Contains(key)) return;
    timedKeys.TryAdd(key, playTimeSeconds);
    dirty = true;
}

float PlayerProfile::GetTimedKeyElapsed(std::string_view key) const {
    const float* started = timedKeys.Find(key);
    return started == nullptr ? 0.0f : std::max(0.0f, playTimeSeconds - *started);
}

void PlayerProfile::RemoveTimedKey(std::string_view key) {
    if (key.empty() || !timedKeys.Contains(key)) return;
    OrderedMap<std::string, float> kept;
    for (const auto& [name, started] : timedKeys)
        if (name != key) kept.TryAdd(name, started);
    timedKeys = std::move(kept);
    dirty = true;
}

void PlayerProfile::SetProgressFlag(bool value) {
    progressFlag = value;
    dirty = true;
}

void PlayerProfile::RecordRealMoneySpend(std::int64_t cents) {
    if (cents <= 0) return;
    realMoneyCents += cents;
    dirty = true;
}

}  // namespace game
