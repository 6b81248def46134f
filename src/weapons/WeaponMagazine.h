#pragma once

#include <cstdint>

#include "weapons/ModelAttachment.h"

namespace game {

class MuzzleRecord;

// The magazine module (slot 7): counts the shots loaded and left.
class WeaponMagazine : public ModelAttachment {
public:
    // Loaded = capacity (0: unlimited), shots left = shots at start = total.
    using ModelAttachment::Configure;
    void Configure(std::int32_t kind, std::int32_t capacity, std::int32_t total);
    // One loaded shot and one shot left; nothing with none loaded.
    void UseShot();
    // One more shot loaded, up to the capacity.
    void LoadShot();
    void Refill();

    [[nodiscard]] std::int32_t get_Kind() const { return kind; }
    [[nodiscard]] std::int32_t get_Loaded() const { return loaded; }
    [[nodiscard]] std::int32_t get_Capacity() const { return capacity; }
    [[nodiscard]] std::int32_t get_ShotsLeft() const { return shotsLeft; }
    [[nodiscard]] std::int32_t get_ShotsAtStart() const { return shotsAtStart; }
    [[nodiscard]] bool get_IsUnlimited() const { return unlimited; }
    [[nodiscard]] std::int32_t get_Missing() const { return capacity - loaded; }
    [[nodiscard]] bool get_IsEmpty() const { return !unlimited && loaded == 0; }
    [[nodiscard]] bool get_IsFull() const { return loaded == capacity; }
    [[nodiscard]] bool get_IsKind2() const { return kind == 2; }

private:
    static const bool registered;
    std::int32_t kind = 0;
    std::int32_t capacity = 0;
    std::int32_t loaded = 0;
    std::int32_t shotsLeft = 0;
    std::int32_t shotsAtStart = 0;
    bool unlimited = false;
};

// The muzzle module (slot 2): the muzzle record of the fitted part.
class MuzzleAttachment : public ModelAttachment {
public:
    // The fitted part's model reference and its muzzle record (none for an
    // empty or unknown key).
    void Configure(const std::string& key) override;
    [[nodiscard]] const std::string& get_RecordKey() const { return recordKey; }
    [[nodiscard]] MuzzleRecord* get_Record() const { return record; }
    void set_Record(MuzzleRecord* value) { record = value; }
    // The record's forward offset; 0 without a record.
    [[nodiscard]] float GetForwardOffset() const;

private:
    static const bool registered;
    std::string recordKey;
    MuzzleRecord* record = nullptr;
};

}  // namespace game
