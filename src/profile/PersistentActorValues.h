#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/OrderedMap.h"
#include "storage/SerializableMap.h"
#include "storage/SerializableObject.h"

namespace game {

// The player's saved text-to-integer values; the experiment code keeps each
// experiment's drawn variant here under the experiment's key. Created with the
// player profile: the last one constructed is the instance. Every write marks
// the current profile dirty, so the next save keeps it. Empty keys are never
// stored and read as absent. Main thread only.
class PersistentActorValues : public Ser::SerializableObject {
public:
    // The value read for a key that is not stored.
    static constexpr std::int32_t kMissingValue = -1;
    // debug options: clear every value, the override switch, and a number that,
    // at 0 or more, is stored under kDebugValueKey
    static constexpr const char* kDebugClearButton = "Actor values: clear";
    static constexpr const char* kDebugOverrideOption = "Actor values: override";
    static constexpr const char* kDebugValueOption = "Actor values: set value";
    static constexpr const char* kDebugValueKey = "debug.value";

    // instance
    // The last constructed store that is still alive; null when none.
    [[nodiscard]] static PersistentActorValues* get_Instance() { return instance; }

    PersistentActorValues();
    ~PersistentActorValues() override;
    PersistentActorValues(const PersistentActorValues&) = delete;
    PersistentActorValues& operator=(const PersistentActorValues&) = delete;
    // Takes the other store's values; the instance stays what it was.
    PersistentActorValues& operator=(PersistentActorValues&& other) noexcept;

    // values
    // False for the empty key.
    [[nodiscard]] bool Contains(std::string_view key) const;
    // kMissingValue for an empty or absent key.
    [[nodiscard]] std::int32_t GetValue(std::string_view key) const;
    // Adds or replaces the value of a non-empty key; marks the profile dirty
    // either way.
    void SetValue(std::string_view key, std::int32_t value);
    // Takes out a stored key; marks the profile dirty either way.
    void Remove(std::string_view key);
    // Forgets every value; marks the profile dirty.
    void Clear();
    // The stored pairs, in the order their keys were first stored.
    [[nodiscard]] const OrderedMap<std::string, std::int32_t>& GetPairs() const { return values; }

    // switch read by the experiment code; only a debug option sets it
    [[nodiscard]] bool get_OverrideFlag() const { return overrideFlag; }
    void set_OverrideFlag(bool value) { overrideFlag = value; }

    // Saved inside the player profile: the pairs, in order, then the switch.
    void Serialize() override;
    // The class-wide debug options; they act on the current instance.
    static void RegisterDebugOptions();

private:
    static PersistentActorValues* instance;

    OrderedMap<std::string, std::int32_t> values;
    Ser::SerializableMap<std::int32_t> saved;
    bool overrideFlag = false;
};

}  // namespace game
