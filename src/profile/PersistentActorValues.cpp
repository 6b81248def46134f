#include "profile/PersistentActorValues.h"

#include "profile/PlayerProfile.h"

namespace game {

PersistentActorValues* PersistentActorValues::instance = nullptr;

PersistentActorValues::PersistentActorValues() { instance = this; }

PersistentActorValues::~PersistentActorValues() {
    if (instance == this) instance = nullptr;
}

PersistentActorValues& PersistentActorValues::operator=(PersistentActorValues&& other) noexcept {
    values = std::move(other.values);
    saved = std::move(other.saved);
    overrideFlag = other.overrideFlag;
    return *this;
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

namespace {
constexpr const char* kValuesKey = "values";
}  // namespace

void PersistentActorValues::Serialize() {
    if (get_IsWriting()) {
        saved.get_Items().clear();
        for (const auto& [key, value] : values) saved.Set(key, value);
    }
    SerializeObject(kValuesKey, &saved);
    if (get_IsReading() && !get_IsValidating()) {
        values = OrderedMap<std::string, std::int32_t>();
        for (const auto& [key, value] : saved.get_Items())
            if (!key.empty()) values.Set(key, value);
    }
    SerializableObject::Serialize();
}

}  // namespace game
