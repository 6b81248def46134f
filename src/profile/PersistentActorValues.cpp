#include "profile/PersistentActorValues.h"

#include "profile/PlayerProfile.h"

namespace game {

PersistentActorValues* PersistentActorValues::instance = nullptr;

PersistentActorValues::PersistentActorValues() { instance = this; }

PersistentActorValues::~PersistentActorValues() {
    if (instance == this) instance = nullptr;
}

bool PersistentActorValues::Contains(std::string_view key) const { return !key.empty() && values.Contains(key); }

std::int32_t PersistentActorValues::GetValue(std::string_view key) const {
    if (key.empty()) return kMissingValue;
    const std::int32_t* value = values.Find(key);
    return value == nullptr ? kMissingValue : *value;
}

void PersistentActorValues::SetValue(std::string_view key, std::int32_t value) {
    if (!key.empty()) values.Set(std::string(key), value);
    if (PlayerProfile* profile = PlayerProfile::get_Instance()) profile->set_IsDirty(true);
}

}  // namespace game
