/*
 * Turns a list of option ids into the contents of module slot 17 on the owned guns, and shows a
 * chosen option on a gun's projector. GrantSlot17Options parses the text, stores the ids in the
 * profile and ends in RefreshSlot17, which rebuilds the slot of each owned gun that has a record
 * and stores the selected index. OptionKey ties the two halves together: slot parts and projector
 * textures are looked up under the same key. The profile must hold the new ids before the refresh,
 * since the slot is built from the profile's list alone.
 */
#include "weapons/WeaponSlotHelper.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

#include "content/ContentLoader.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Projector.h"
#include "engine/Texture2D.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GameDatabaseNames.h"
#include "gamedata/ProjectorTextureRecord.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponModuleSlot.h"
#include "gamedata/WeaponRecord.h"
#include "profile/PlayerProfile.h"

namespace game {

namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

// Trims white space, then requires the whole remainder to be one number: " +12 " gives 12, while
// "12x" fails because from_chars stops before the end. "+-5" keeps its plus sign and so fails too,
// as does a number too large for 32 bits. On failure value is left as it was.
bool ParseInt32(std::string_view text, std::int32_t& value) {
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return false;
    text = text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
    // from_chars takes a minus sign but no plus sign.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

}  // namespace

static_assert(GameDatabaseNames::kProjectorTextureKeyPrefix == std::string_view(WeaponDefinition::kGeneratedIdPrefix),
              "an option's record is keyed by its generated part id");

std::string WeaponSlotHelper::OptionKey(std::int32_t option) {
    return WeaponDefinition::kGeneratedIdPrefix + std::to_string(option);
}

bool WeaponSlotHelper::HasOptionRecord(std::int32_t option) {
    // The existence test comes first, so get_Instance is not called without a database and the
    // answer is then false.
    return GameDatabase::get_Exists() && GameDatabase::get_Instance().GetProjectorTexture(OptionKey(option)) != nullptr;
}

void WeaponSlotHelper::RefreshSlot17() {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr) return;
    const GameDatabase* database = GameDatabase::FindInstance();
    const auto hasRecord = [database](const std::string& key) {
        return database != nullptr && database->GetProjectorTexture(key) != nullptr;
    };
    // The slot ends at the first id without a record; that id is named so a
    // missing record in the content can be found.
    const std::vector<std::int32_t>& options = profile->get_Numbers();
    // Without a database hasRecord is false for each id, so the first id is reported here and the
    // loop below skips each gun for lack of a record.
    const auto missing = std::find_if(options.begin(), options.end(),
                                      [&hasRecord](std::int32_t option) { return !hasRecord(OptionKey(option)); });
    if (missing != options.end())
        engine::Debug::LogWarning("Slot 17 ends before the unlocked option id " + std::to_string(*missing) +
                                  ", which has no option record");
    WeaponCollection& owned = profile->get_OwnedWeapons();
    for (const std::string& weaponId : owned.GetEnumerable()) {
        WeaponRecord* record = database != nullptr ? database->GetWeapon(weaponId) : nullptr;
        if (record == nullptr) continue;
        record->RebuildGeneratedSlot(options, hasRecord, kGeneratedModelKey);
        // The newest option, never past the options the slot holds (an index
        // past them would select a part that does not exist).
        const WeaponModuleSlot* slot = record->GetModuleSlot(kSlot);
        const int present = slot != nullptr ? slot->get_LastOptionIndex() : -1;
        // The size is cast before the subtraction because an unsigned 0 - 1 would wrap instead of
        // giving -1. With three ids of which the second has no record, the slot holds one option,
        // so the result is min(2, 0) = 0. With no ids it is -1.
        const int newest = std::min(static_cast<int>(options.size()) - 1, present);
        // Only a change marks the profile dirty: a refresh after every read
        // leaves an unchanged profile clean.
        if (owned.GetUnlocked(weaponId, kSlot) != newest) owned.SetUnlocked(weaponId, kSlot, newest);
    }
}

void WeaponSlotHelper::ApplyProjectorTexture(engine::GameObject* gun, std::int32_t option) {
    if (gun == nullptr) return;
    auto* projector = gun->GetComponent<engine::Projector>();
    if (projector == nullptr) return;
    const ProjectorTextureRecord* record =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetProjectorTexture(OptionKey(option)) : nullptr;
    if (record == nullptr || record->get_TextureName().empty()) {
        projector->set_enabled(false);
        return;
    }
    // The cast gives null both when nothing loads and when the asset is not a Texture2D, so in
    // either case the projector keeps the texture it had.
    auto* texture = dynamic_cast<engine::Texture2D*>(ContentLoader::Load(
        record->get_TextureName(), &engine::TypeRegistry::Get<engine::Texture2D>(), ContentLoader::kBuiltInResources));
    if (texture == nullptr) return;
    engine::Material* material = projector->get_material();
    if (material == nullptr) {
        engine::Debug::LogError("The projector of " + gun->get_name() + " has no material for option " +
                                std::to_string(option));
        return;
    }
    material->SetTexture(kProjectorTextureProperty, texture);
}

void WeaponSlotHelper::OnProfileSerialized() {}

void WeaponSlotHelper::GrantSlot17Options(const std::string& ids) {
    if (ids.empty()) return;
    PlayerProfile* profile = PlayerProfile::get_Instance();
    std::size_t start = 0;
    while (start <= ids.size()) {
        // Cuts out one part per pass. "3,,x,7" adds 3 and 7: the empty part fails stop > start and
        // "x" does not parse. After a trailing comma start equals the length, which find accepts,
        // and the last pass sees an empty part and ends the loop.
        const std::size_t comma = ids.find(',', start);
        const std::size_t stop = comma == std::string::npos ? ids.size() : comma;
        std::int32_t value = 0;
        if (profile != nullptr && stop > start && ParseInt32(std::string_view(ids).substr(start, stop - start), value))
            profile->AddUnlockedOption(value);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    RefreshSlot17();
}

}  // namespace game
