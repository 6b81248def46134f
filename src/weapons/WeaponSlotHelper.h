#pragma once

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

// Keeps module slot 17 of every owned gun in step with the profile's unlocked
// option ids: one generated part per id, in the order unlocked, and the newest
// one selected. Option ids name records of the projector-texture table under
// the generated part id (WeaponDefinition::kGeneratedIdPrefix + id).
class WeaponSlotHelper {
public:
    static constexpr int kSlot = 17;
    // The model reference of every generated part.
    static constexpr const char* kGeneratedModelKey = "generated_part_model";

    WeaponSlotHelper() = delete;

    // Rebuilds slot 17 of the record of every owned gun from the current
    // profile's option ids, in order, up to the first id without an option
    // record (which is logged), and selects the newest unlocked option, never
    // past the last option the slot holds (-1 with none; only a change marks
    // the profile dirty). Nothing without a current profile; a gun without a
    // record is skipped.
    static void RefreshSlot17();
    // Adds every comma-separated part of `ids` that parses as a 32-bit
    // decimal integer (optional sign, surrounding white space allowed) to the
    // profile's option ids, then refreshes once. Null or empty text: nothing.
    static void GrantSlot17Options(const std::string& ids);
    static void AddNumbers(const std::string& ids) { GrantSlot17Options(ids); }
    // The profile's serialization calls it at its end; it does nothing.
    static void OnProfileSerialized();
    // Puts the texture of the option's record on the gun's projector: nothing
    // without a gun or a projector; a record without a texture name, or no
    // record, disables the projector; a texture that does not load changes
    // nothing. A projector without a material logs an error.
    static void ApplyProjectorTexture(engine::GameObject* gun, std::int32_t option);
    // The projector material's texture that shows the option.
    static constexpr const char* kProjectorTextureProperty = "_ShadowTex";
    // Whether the option id has a record in the option table.
    [[nodiscard]] static bool HasOptionRecord(std::int32_t option);
    // The key of an option id's record.
    [[nodiscard]] static std::string OptionKey(std::int32_t option);
};

}  // namespace game
