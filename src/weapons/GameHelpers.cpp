/*
 * Stateless helpers that join the weapon database, the mission session, the text tables and the
 * content loader. The weapon part composes a default build from a record, then lays fitted or top
 * options over it slot by slot, and can test whether any build of a record has a feature. The text
 * part words mission titles and objectives, and the location part starts or drops loading of a
 * location's menu asset and reports the state. The texture part consists of coroutines that find a
 * content entry, fetch and load it if needed, and answer through a callback once the texture is
 * there.
 */
#include "weapons/GameHelpers.h"

#include <algorithm>
#include <filesystem>

#include "content/ContentCatalog.h"
#include "content/ContentCatalogLoader.h"
#include "content/ContentEntry.h"
#include "content/ContentLoader.h"
#include "content/ContentRequest.h"
#include "content/TextureEntry.h"
#include "core/CompositeFormat.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/Texture2D.h"
#include "actors/HitZoneNames.h"
#include "app/AppRoot.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponModuleSlot.h"
#include "gamedata/WeaponRecord.h"
#include "missions/LocationContent.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "store/UiHelpers.h"

namespace game {

namespace {

WeaponRecord* FindRecord(std::string_view weaponId) {
    return GameDatabase::get_Instance().GetWeapon(weaponId);
}

// The menu asset of the location's content in the session's default group; null
// in the built-in resources mode or when there is none.
ContentAssetRef* LocationMenuAsset(const LocationDefinition* location, const MissionSession* session) {
    if (location == nullptr || session == nullptr || ContentLoader::IsResourcesMode()) return nullptr;
    LocationContent* content =
        session->GetGroupLocationContent(LocationDefinition::GetDefaultGroup(), location->get_Id());
    return content != nullptr ? content->GetAssetRef(LocationAssetKind::Preview) : nullptr;
}

void LogMissing(std::string_view weaponId) {
    engine::Debug::LogError(std::string(GameHelpers::kMissingWeaponRecord) + std::string(weaponId) + "'");
}

}  // namespace

// The lookup holds the bare profile pointer, so it must not outlive the profile. Without a profile
// it answers -1 for any slot, which reads as nothing fitted.
GameHelpers::InstalledModuleLookup GameHelpers::FittedPartsOf(const PlayerProfile* profile) {
    return [profile](int slot, const std::string& weaponId) {
        return profile != nullptr ? profile->GetInstalledModule(slot, weaponId) : -1;
    };
}

// Starts from the default composition and replaces parts only where the lookup names one. An
// unknown id, or a record without a definition, is logged and gives null.
std::shared_ptr<WeaponDefinition> GameHelpers::CreateWeapon(std::string_view weaponId,
                                                            const InstalledModuleLookup& installed) {
    const WeaponRecord* record = FindRecord(weaponId);
    if (record == nullptr || record->get_Definition() == nullptr) {
        LogMissing(weaponId);
        return nullptr;
    }
    std::shared_ptr<WeaponDefinition> definition = record->ComposeDefault();
    // Slots are numbered from 1, so skipping slot 0 skips none.
    ApplyOwnedParts(installed, definition.get(), 0);
    return definition;
}

// Changes the definition in place. Passing a slot number leaves that slot's part as it is while
// the others are applied; an empty lookup leaves everything alone.
void GameHelpers::ApplyOwnedParts(const InstalledModuleLookup& installed, WeaponDefinition* definition,
                                  int skippedSlot) {
    if (definition == nullptr || !installed) return;
    const WeaponRecord* record = FindRecord(definition->get_Id());
    if (record == nullptr) {
        LogMissing(definition->get_Id());
        return;
    }
    const std::vector<WeaponModuleSlot*> slots = record->GetEnumerable();
    for (int slot = 1; slot <= WeaponRecord::kSlotCount; ++slot) {
        if (slot == skippedSlot) continue;
        // The lookup uses slot numbers from 1 while the list counts from 0. Slot 2 with index 1
        // applies the second option of slots[1].
        const int index = installed(slot, definition->get_Id());
        const WeaponModuleSlot* moduleSlot =
            static_cast<std::size_t>(slot - 1) < slots.size() ? slots[static_cast<std::size_t>(slot - 1)] : nullptr;
        if (index < 0 || moduleSlot == nullptr) continue;
        const std::vector<WeaponDefinition*> options = moduleSlot->EnumerateOptions();
        // An index past the end of the options, for instance one kept from a longer list, is
        // ignored and the present part stays.
        if (static_cast<std::size_t>(index) < options.size()) definition->ApplyPart(options[static_cast<std::size_t>(index)]);
    }
}

// Works on a clone, so the definition passed in is unchanged. Top means last in a slot's option
// list; no stats are compared. A missing record is logged but still yields the plain clone, where
// CreateWeapon would answer null.
std::shared_ptr<WeaponDefinition> GameHelpers::ApplyTopParts(const WeaponDefinition* definition) {
    if (definition == nullptr) return nullptr;
    std::shared_ptr<WeaponDefinition> clone = definition->Clone();
    const WeaponRecord* record = FindRecord(clone->get_Id());
    if (record == nullptr) {
        LogMissing(clone->get_Id());
        return clone;
    }
    for (WeaponModuleSlot* slot : record->GetEnumerable()) {
        if (slot == nullptr) continue;
        const std::vector<WeaponDefinition*> options = slot->EnumerateOptions();
        if (!options.empty()) clone->ApplyPart(options.back());
    }
    return clone;
}

// Computes (1 - x) squared, so a low value fills the bar: 0 gives 1, 0.2 gives 8 * 8 / 100 = 0.64,
// and 1 or more gives 0.
float GameHelpers::InverseBar(float value) {
    const float x = std::clamp(value, 0.0f, 1.0f);
    const float scaled = (1.0f - x) * 10.0f;
    return std::clamp(scaled * scaled / 100.0f, 0.0f, 1.0f);
}

// Tries the record's own definition, then the default build, then the options of each slot,
// stopping at the first that passes. No profile is consulted, so an option the player does not own
// counts too.
bool GameHelpers::RecordHasFeature(const WeaponRecord* record, const DefinitionTest& test) {
    if (record == nullptr || !test) return false;
    if (const WeaponDefinition* own = record->get_Definition(); own != nullptr && test(*own)) return true;
    // The default build is composed only when there is a definition to start from, the same
    // condition CreateWeapon checks.
    if (record->get_Definition() != nullptr) {
        const std::shared_ptr<WeaponDefinition> composed = record->ComposeDefault();
        if (composed != nullptr && test(*composed)) return true;
    }
    for (const WeaponModuleSlot* slot : record->GetEnumerable()) {
        if (slot == nullptr) continue;
        for (const WeaponDefinition* option : slot->EnumerateOptions())
            if (option != nullptr && test(*option)) return true;
    }
    return false;
}

// Answers for the record as a whole: true means some definition of it has the meter, not that the
// player's current build does.
bool GameHelpers::RecordHasMeter(const WeaponRecord* record) {
    return RecordHasFeature(record, [](const WeaponDefinition& d) { return d.get_HasMeter(); });
}

bool GameHelpers::RecordHasAbilityUses(const WeaponRecord* record) {
    return RecordHasFeature(record, [](const WeaponDefinition& d) { return d.get_HasAbilityUses(); });
}

bool GameHelpers::RecordHasTotalShots(const WeaponRecord* record) {
    return RecordHasFeature(record, [](const WeaponDefinition& d) { return d.get_HasTotalShots(); });
}

// A null definition gives 0, the same bar as a stat of 1 or more.
float GameHelpers::GetRequirementStat4Bar(const WeaponDefinition* definition) {
    return definition != nullptr ? InverseBar(definition->get_RequirementStat4()) : 0.0f;
}

// For a mission of location kind 1 the target animal's name stands in for the title. If the animal
// is not found, the mission's own title is used.
std::string GameHelpers::GetMissionTitle(const MissionDefinition* mission) {
    if (mission == nullptr) return {};
    if (mission->get_IsLocationKind1())
        if (const AnimalDefinition* animal = GameDatabase::get_Instance().GetAnimal(mission->get_TargetId());
            animal != nullptr)
            return animal->GetDisplayName();
    return mission->GetTitle();
}

// Works in two steps: first the target's name, with its count where asked for, then the sentence
// around it. A mission of location kind 1 with a known animal uses the plain display name and
// ignores the count.
std::string GameHelpers::FormatObjectiveText(const std::string& prefix, const MissionDefinition* mission,
                                             const AnimalDefinition* animal, bool withCount, int count) {
    if (mission == nullptr) return {};
    std::string name;
    if (mission->get_IsLocationKind1() && animal != nullptr) {
        name = animal->GetDisplayName();
    } else {
        const std::string key = animal != nullptr ? animal->get_NameKey() : std::string();
        // The plural starts at 2, so a count of 1 takes the singular and 3 the plural.
        name = count >= 2 ? UiHelpers::LocalizePlural(key) : UiHelpers::Localize(key);
        if (withCount) {
            const FormatArg args[] = {count, name};
            name = CompositeFormat::Format(kCountAndNameFormat, args);
        }
    }
    if (mission->get_KillType() != kAnyKillType) {
        // The kill type is named by its zone; numbered keys are the location groups'.
        std::string killType = HitZoneNames::NameOf(mission->get_KillType());
        // A kill type without a zone name falls back to its number, so type 7 would be looked up
        // as the text 7.
        if (killType.empty()) killType = std::to_string(mission->get_KillType());
        const FormatArg args[] = {name, LocalizeEnum(killType)};
        // The translated pattern receives the name as its first argument and the kill type as its
        // second, so translations can place them freely.
        return CompositeFormat::Format(UiHelpers::Localize(prefix + kKillTypeSuffix), args);
    }
    // Here the name is simply appended, so it ends the sentence in every language and the
    // translated text has to bring its own spacing.
    return UiHelpers::Localize(prefix + kAnyKillSuffix) + name;
}

std::string GameHelpers::GetCurrentObjectiveText() { return GetObjectiveText(AppRoot::FindMissionSession()); }

// Text is empty without a session or a current mission. The count shown comes from ShownGoal, not
// from progress made so far.
std::string GameHelpers::GetObjectiveText(const MissionSession* session) {
    const MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    if (mission == nullptr) return {};
    const AnimalDefinition* animal =
        mission->get_TargetId().empty() ? nullptr : GameDatabase::get_Instance().GetAnimal(mission->get_TargetId());
    return FormatObjectiveText(kObjectivePrefix, mission, animal, true, MissionSession::ShownGoal(*mission));
}

bool GameHelpers::LoadLocationContent(const LocationDefinition* location) {
    return LoadLocationContent(location, AppRoot::FindMissionSession());
}

// Starts the load and returns at once with the state at that moment, so a caller that needs the
// asset has to ask again. False can mean no asset, content not yet on the device, or a load still
// running.
bool GameHelpers::LoadLocationContent(const LocationDefinition* location, const MissionSession* session) {
    ContentAssetRef* asset = LocationMenuAsset(location, session);
    if (asset == nullptr) return false;
    if (const std::shared_ptr<ContentEntry>& entry = asset->get_Entry();
        entry && entry->get_IsAvailable() && !entry->get_IsLoaded())
        (void)entry->BeginLoad({});
    return asset->IsLoaded();
}

bool GameHelpers::UnloadLocationContent(const LocationDefinition* location) {
    return UnloadLocationContent(location, AppRoot::FindMissionSession());
}

// True means the asset is not loaded now, which includes one that was not loaded before the call.
// Without an asset the answer is false, so false does not prove that something is still loaded.
bool GameHelpers::UnloadLocationContent(const LocationDefinition* location, const MissionSession* session) {
    ContentAssetRef* asset = LocationMenuAsset(location, session);
    if (asset == nullptr) return false;
    if (const std::shared_ptr<ContentEntry>& entry = asset->get_Entry(); entry && entry->get_IsLoaded())
        (void)entry->Release(true);
    return !asset->IsLoaded();
}

std::string GameHelpers::LocalizeEnum(std::string_view valueText) {
    return UiHelpers::Localize(kEnumKeyPrefix + std::string(valueText));
}

namespace {

// Steps 4 to 6 of both texture routines: loads the entry, fetching it first when
// it is not on the device, waits for its texture, counts a use and answers.
// `onFailure` runs once when the texture cannot come; the wait then ends.
engine::IEnumerator AwaitTexture(std::shared_ptr<ContentEntry> entry, TextureEntry* texture,
                                 GameHelpers::TextureLoaded callback, std::function<void()> onFailure) {
    // The flag is shared because the load and download callbacks hold copies of fail and may run
    // after this coroutine has ended. It also keeps onFailure from running twice.
    auto failed = std::make_shared<bool>(false);
    const auto fail = [failed, onFailure] {
        if (*failed) return;
        *failed = true;
        if (onFailure) onFailure();
    };
    // A load that finishes without producing a texture counts as a failure; otherwise the loop
    // below would wait for it forever.
    const ContentEntry::LoadedCallback loaded = [texture, fail](ContentEntry&) {
        if (texture->get_Texture() == nullptr) fail();
    };
    if (entry->get_IsAvailable()) {
        if (!entry->get_IsLoaded()) (void)entry->BeginLoad(loaded);
    } else {
        // A completed download is not yet a load: the entry must have become available, and then
        // its load is started with the same callback as in the branch above.
        entry->Download(
            [fail, loaded](ContentEntry& fetched, ContentRequest& request) {
                if (request.get_Status() != ContentRequestStatus::Ok) {
                    fail();
                } else if (fetched.get_IsAvailable()) {
                    if (!fetched.get_IsLoaded()) (void)fetched.BeginLoad(loaded);
                } else {
                    fail();
                }
            },
            nullptr, 3, true);
    }
    // Checks again each time the coroutine is resumed. A texture that is already there skips the
    // wait entirely, and after a failure the routine ends without the callback being called from
    // here. The entry parameter keeps the texture object alive during the wait.
    while (texture->get_Texture() == nullptr) {
        if (*failed) co_return;
        co_yield nullptr;
    }
    // The use is counted before the callback sees the texture. These routines do not give it back;
    // the callback receives the entry along with the texture.
    entry->AddUse();
    if (callback) callback(entry, texture->get_Texture());
}

// Gives callers a real routine that ends at once, so they can run the result without testing for
// null.
engine::IEnumerator NoRoutine() { co_return; }

// In the editor the texture comes straight from Resources and the callback gets a null entry, so
// it has to cope with one. The texture is null there if the load fails.
engine::IEnumerator IndexedTextureRoutine(std::string path, GameHelpers::TextureLoaded callback) {
    if (engine::Application::get_isEditor()) {
        auto* texture = engine::Resources::Load<engine::Texture2D>(path);
        if (callback) callback(nullptr, texture);
        co_return;
    }
    std::shared_ptr<ContentEntry> entry = ContentLoader::FindEntry(path);
    auto* texture = dynamic_cast<TextureEntry*>(entry.get());
    // The cast gives null for a missing entry as well as for one of another kind. Both end the
    // routine without calling the callback, and so does a failed load, because no failure handler
    // is passed below.
    if (texture == nullptr) co_return;
    engine::IEnumerator wait = AwaitTexture(entry, texture, std::move(callback), {});
    co_yield std::move(wait);
}

}  // namespace

// Name, kind and shipped flag are set before Initialize, and the entry is registered only once it
// is complete. Without a catalog it is still returned, but then just the caller knows it.
std::shared_ptr<ContentEntry> GameHelpers::RegisterWebTextureEntry(const std::string& name) {
    std::shared_ptr<ContentEntry> entry = ContentEntry::CreateForKind(static_cast<int>(ContentKind::Texture));
    entry->set_Name(name);
    entry->set_Kind(ContentKind::Texture);
    entry->set_Shipped(false);
    entry->Initialize();
    if (ContentCatalogLoader::get_Exists())
        if (const std::shared_ptr<ContentCatalog>& catalog = ContentCatalogLoader::get_Instance()->get_Catalog())
            catalog->Register(entry);
    return entry;
}

// Answers in failure too, with two nulls, unlike the indexed routine, so a caller can show a
// fallback.
engine::IEnumerator GameHelpers::LoadAssetRoutine(std::string name, TextureLoaded callback) {
    // The lookup uses the bare file name: "icons/deer.png" searches for "deer", so names that
    // differ only in folder or extension share a key. A new entry is created with the full name.
    const std::string key = std::filesystem::path(name).stem().string();
    std::shared_ptr<ContentEntry> entry = ContentLoader::FindEntry(key);
    if (entry == nullptr) entry = RegisterWebTextureEntry(name);
    auto* texture = dynamic_cast<TextureEntry*>(entry.get());
    if (texture == nullptr) {
        if (callback) callback(nullptr, nullptr);
        co_return;
    }
    // The awaited routine is made before the yield: a temporary inside a
    // yield expression does not outlive the suspension reliably.
    std::function<void()> answerNothing = [callback] {
        if (callback) callback(nullptr, nullptr);
    };
    engine::IEnumerator wait = AwaitTexture(entry, texture, callback, std::move(answerNothing));
    co_yield std::move(wait);
}

std::string GameHelpers::IndexedAssetPath(const LocationDefinition& record, const std::string& suffix) {
    return kIndexedAssetPrefix + record.get_AssetFolder() + kIndexedAssetSeparator + suffix;
}

engine::IEnumerator GameHelpers::LoadIndexedAssetRoutine(const LocationDefinition* record, const std::string& suffix,
                                                         TextureLoaded callback) {
    // A null record yields a routine that ends at once, and the callback is not called.
    if (record == nullptr) return NoRoutine();
    // The path is taken now: the routine may run after the record has changed.
    return IndexedTextureRoutine(IndexedAssetPath(*record, suffix), std::move(callback));
}

}  // namespace game
