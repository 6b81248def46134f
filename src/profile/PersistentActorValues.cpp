/*
 * Stores integers by text key in an ordered map and mirrors them into a serializable map only when
 * saving or loading. Values are read and changed in the ordered map alone, and Serialize copies
 * between the two. The constructor publishes the store as the current instance, which the debug
 * options look up each time they are used.
 */
#include "profile/PersistentActorValues.h"

#include <any>
#include <utility>

#include "debug/DebugOption.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionButton.h"
#include "debug/DebugOptionGroup.h"
#include "profile/PlayerProfile.h"

namespace game {

PersistentActorValues* PersistentActorValues::instance = nullptr;

PersistentActorValues::PersistentActorValues() { instance = this; }

PersistentActorValues::~PersistentActorValues() {
    // A newer store may have taken over: if A is built, then B, destroying A must leave B as the
    // instance.
    if (instance == this) instance = nullptr;
}

// The static instance is deliberately not touched: other code keeps reaching the same object, now
// with the new contents.
PersistentActorValues& PersistentActorValues::operator=(PersistentActorValues&& other) noexcept {
    values = std::move(other.values);
    saved = std::move(other.saved);
    overrideFlag = other.overrideFlag;
    return *this;
}

bool PersistentActorValues::Contains(std::string_view key) const { return !key.empty() && values.Contains(key); }

std::int32_t PersistentActorValues::GetValue(std::string_view key) const {
    // A stored -1 reads the same as a missing key; Contains tells the two apart.
    if (key.empty()) return kMissingValue;
    const std::int32_t* value = values.Find(key);
    return value == nullptr ? kMissingValue : *value;
}

void PersistentActorValues::SetValue(std::string_view key, std::int32_t value) {
    if (!key.empty()) values.Set(std::string(key), value);
    if (PlayerProfile* profile = PlayerProfile::get_Instance()) profile->set_IsDirty(true);
}

void PersistentActorValues::Remove(std::string_view key) {
    if (Contains(key)) {
        // The map keeps no removal: the others are kept in their order.
        OrderedMap<std::string, std::int32_t> kept;
        // Copying in iteration order preserves the order of the remaining keys: removing b from a,
        // b, c leaves a, c.
        for (const auto& [stored, value] : values)
            if (stored != key) kept.Set(stored, value);
        values = std::move(kept);
    }
    PlayerProfile::MarkCurrentDirty();
}

void PersistentActorValues::Clear() {
    values = OrderedMap<std::string, std::int32_t>();
    PlayerProfile::MarkCurrentDirty();
}

void PersistentActorValues::RegisterDebugOptions() {
    // Function-local statics keep the options alive after this call and create them only once,
    // even if it is called again.
    static DebugOptionButton clear(DebugOptionGroup::get_Default(), kDebugClearButton,
                                   [](DebugOptionButton&) {
                                       if (PersistentActorValues* current = get_Instance()) current->Clear();
                                   },
                                   std::any{});
    static DebugOptionBool overrideSwitch(kDebugOverrideOption, false, DebugOptionBoolCallback([](bool value, DebugOptionBool&) {
                                        if (PersistentActorValues* current = get_Instance()) current->set_OverrideFlag(value);
                                    }));
    static DebugOption number(kDebugValueOption, DebugOptionCallback([](float value, DebugOption&) {
                                  PersistentActorValues* current = get_Instance();
                                  // Negative input stores nothing; otherwise the fraction is cut
                                  // off, so 12.7 is stored as 12.
                                  if (current != nullptr && value >= 0.0f)
                                      current->SetValue(kDebugValueKey, static_cast<std::int32_t>(value));
                              }),
                              -1.0f, -1.0f, 9999.0f);
}

namespace {
constexpr const char* kValuesKey = "values";
constexpr const char* kOverrideKey = "overrideFlag";
}  // namespace

void PersistentActorValues::Serialize() {
    if (get_IsWriting()) {
        // The mirror is refilled before it is written; without the clear, removed keys would be
        // saved again.
        saved.get_Items().clear();
        for (const auto& [key, value] : values) saved.Set(key, value);
    }
    SerializeObject(kValuesKey, &saved);
    // Live values are replaced only by a real read; a validating pass leaves them as they are.
    // Empty keys found in the save are dropped, which keeps the rule that none is stored.
    if (get_IsReading() && !get_IsValidating()) {
        values = OrderedMap<std::string, std::int32_t>();
        for (const auto& [key, value] : saved.get_Items())
            if (!key.empty()) values.Set(key, value);
    }
    SerializeBool(kOverrideKey, overrideFlag, false);
    SerializableObject::Serialize();
}

}  // namespace game
