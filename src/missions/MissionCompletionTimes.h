#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "storage/DateTime.h"
#include "storage/SerializableMap.h"
#include "storage/SerializableObject.h"

namespace game {

class CompletionWindow;
class DebugOption;
class MissionDefinition;

// When the player last completed one mission (trusted time).
class MissionCompletionEntry : public Ser::SerializableObject {
public:
    DateTime completedAt = DateTime::MinValue();

    void Serialize() override;
    [[nodiscard]] std::string ToString() const;
};

// The completion times by mission id, saved with the profile.
class MissionCompletionTable : public Ser::SerializableObject {
public:
    Ser::SerializableMap<MissionCompletionEntry> completions;

    void Serialize() override;
    [[nodiscard]] std::string ToString() const;
};

// Per-mission completion times, compared with the dated windows of the
// mission locations (the completion window file).
class MissionCompletionTimes {
public:
    [[nodiscard]] MissionCompletionTable& get_Table() { return table; }
    // Forgets every completion (tests and a new profile).
    void Reset() { table.completions.get_Items().clear(); }

    void RecordCompletion(const MissionDefinition& mission);
    // False without a completion or without a window for the mission's location.
    [[nodiscard]] bool IsCompletedInCurrentWindow(const MissionDefinition& mission) const;
    // Keys of the windows open now (and of the one the debug option forces open).
    [[nodiscard]] std::vector<std::int32_t> GetOpenWindowKeys() const;
    [[nodiscard]] static const CompletionWindow* GetWindowByKey(std::int32_t key);
    [[nodiscard]] static bool IsFeatureOwned();

    // A window index (-1: none) that counts as open.
    [[nodiscard]] static DebugOption& get_ForcedWindowOption();

private:
    // Never replaced: the profile keeps its address.
    mutable MissionCompletionTable table;
};

}  // namespace game
