/*
 * Maintains the list of missions a location currently offers and answers questions about its
 * definition, with neutral values when there is none. RestoreOffers rebuilds the list from saved
 * ids and tops it up; OnMissionCompleted removes a mission, refills and saves. Candidates come
 * from the game database in its order, and completion is read from the player profile. Saving and
 * loading go through an OfferStore, which is the profile's unless another has been set.
 */
#include "missions/MissionLocation.h"

#include <algorithm>

#include "debug/DebugOptionBool.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionLocationDefinition.h"
#include "profile/LocationProgress.h"
#include "profile/PlayerProfile.h"
#include "store/UiHelpers.h"

namespace game {

namespace {

// The offers kept as the location's queue record in the player profile; a
// save of an earlier build still has them in its location progress, read
// until the queue is stored again. Nothing is kept while no profile exists.
class ProfileOfferStore final : public MissionLocation::OfferStore {
public:
    // The result points into the profile's own data and is not a copy, so a caller must be done
    // with it before it stores offers. RestoreOffers finishes its loop over the ids first.
    [[nodiscard]] const std::vector<std::string>* FindOffers(const std::string& locationId) const override {
        PlayerProfile* profile = PlayerProfile::get_Instance();
        if (profile == nullptr) return nullptr;
        if (LocationQueueRecord* record = profile->get_KeyedRecords().GetRecord(locationId))
            return &record->get_ContentIds();
        return profile->get_LocationProgress().FindOfferedMissions(locationId);
    }
    void StoreOffers(const std::string& locationId, std::vector<std::string> missionIds) override {
        PlayerProfile* profile = PlayerProfile::get_Instance();
        if (profile == nullptr) return;
        std::vector<const ContentDefinition*> queue;
        if (GameDatabase::get_Exists())
            for (const std::string& id : missionIds) queue.push_back(GameDatabase::get_Instance().GetMission(id));
        // The caller marks the profile dirty.
        profile->get_KeyedRecords().Store(locationId, queue);
    }
};

// A function-local static exists from the first call on, whatever the order in which globals are
// set up. Null means that the profile store is used.
MissionLocation::OfferStore*& OfferStoreSlot() {
    static MissionLocation::OfferStore* store = nullptr;
    return store;
}

MissionLocation::FitnessSource& FitnessSlot() {
    static MissionLocation::FitnessSource source;
    return source;
}

// Without a profile nothing counts as completed.
bool IsCompleted(const MissionDefinition* mission) {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    return profile != nullptr && profile->ContainsDefinition(mission);
}

// Without a database the list is empty, so the loops over it simply do nothing.
std::vector<MissionDefinition*> AllMissions() {
    if (!GameDatabase::get_Exists()) return {};
    return GameDatabase::get_Instance().GetAllMissions().ToVector();
}

const bool debugOptionRegistered = [] {
    (void)MissionLocation::get_DebugOption();
    return true;
}();

}  // namespace

std::unique_ptr<MissionLocation> MissionLocation::Create(const MissionLocationDefinition* definition) {
    return definition != nullptr ? std::make_unique<MissionLocation>(definition) : nullptr;
}

DebugOptionBool& MissionLocation::get_DebugOption() {
    static DebugOptionBool option(kDebugOptionName, false);
    return option;
}

MissionLocation& MissionLocation::GetDefault() {
    // The static owner keeps the blank definition alive for the location below. It is declared
    // first and so destroyed last.
    static const std::shared_ptr<MissionLocationDefinition> empty =
        engine::ScriptableObject::CreateInstance<MissionLocationDefinition>();
    static MissionLocation location(empty.get());
    return location;
}

// The pointer is kept without ownership, so the store must outlive its use here; passing null
// returns to the profile store.
void MissionLocation::set_OfferStore(OfferStore* store) { OfferStoreSlot() = store; }
MissionLocation::OfferStore* MissionLocation::get_OfferStore() {
    static ProfileOfferStore profileStore;
    return OfferStoreSlot() != nullptr ? OfferStoreSlot() : &profileStore;
}
void MissionLocation::set_FitnessSource(FitnessSource source) { FitnessSlot() = std::move(source); }

std::string MissionLocation::get_LocationId() const {
    return definition != nullptr ? definition->get_Id() : std::string();
}

// The fallback is -1 here, while the kind, capacity and fill mode fall back to 0. A capacity of 0
// also keeps FillToCapacity from adding anything.
std::int32_t MissionLocation::get_RecordKey() const { return definition != nullptr ? definition->get_RecordKey() : -1; }

std::int32_t MissionLocation::get_Kind() const { return definition != nullptr ? definition->get_Kind() : 0; }

std::string MissionLocation::get_SceneName() const {
    return definition != nullptr ? definition->get_SceneName() : std::string();
}

std::string MissionLocation::get_Key() const {
    return definition != nullptr ? definition->get_SecondName() : std::string();
}

std::string MissionLocation::get_SubSceneName() const {
    return definition != nullptr ? definition->GetThirdNameOrSecond() : std::string();
}

std::string MissionLocation::get_DisplayName() const {
    return definition != nullptr ? UiHelpers::Localize(definition->get_NameKey()) : std::string();
}

std::string MissionLocation::GetAssetName() const {
    return definition != nullptr ? definition->get_AssetName() : std::string();
}

AssetReference* MissionLocation::GetAssetReference() const {
    return definition != nullptr ? definition->GetAssetReference() : nullptr;
}

std::int32_t MissionLocation::get_Capacity() const { return definition != nullptr ? definition->get_Capacity() : 0; }

std::int32_t MissionLocation::get_FillMode() const { return definition != nullptr ? definition->get_FillMode() : 0; }

bool MissionLocation::MatchesScene(const std::string& sceneName, const std::string& subName) const {
    // An empty sub-name matches on the scene name alone.
    return sceneName == get_SceneName() && (subName.empty() || subName == get_SubSceneName());
}

MissionDefinition* MissionLocation::GetCurrentMission(const GameDatabase& database) const {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    for (MissionDefinition* mission : database.GetAllMissions().ToVector()) {
        // Locations are compared by address, here and throughout: a mission belongs only to the
        // very object its get_Location returns, not to another one built from the same definition.
        if (mission->get_Location() != this) continue;
        if (profile != nullptr && profile->ContainsId(mission->get_Id())) continue;
        return mission;
    }
    return nullptr;
}

// "Last" means last in database order, not in time. With missions A, B and C, of which A and C are
// completed, the result is C; with none completed it is A.
MissionDefinition* MissionLocation::GetReferenceMission() const {
    MissionDefinition* lastCompleted = nullptr;
    MissionDefinition* firstOpen = nullptr;
    for (MissionDefinition* mission : AllMissions()) {
        if (mission->get_Location() != this) continue;
        if (IsCompleted(mission))
            lastCompleted = mission;
        else if (firstOpen == nullptr)
            firstOpen = mission;
    }
    return lastCompleted != nullptr ? lastCompleted : firstOpen;
}

bool MissionLocation::IsOffered(const MissionDefinition* mission) const {
    return std::find(missions.begin(), missions.end(), mission) != missions.end();
}

void MissionLocation::RestoreOffers() {
    if (const OfferStore* store = get_OfferStore(); store != nullptr && GameDatabase::get_Exists()) {
        if (const std::vector<std::string>* ids = store->FindOffers(get_LocationId())) {
            GameDatabase& database = GameDatabase::get_Instance();
            for (const std::string& id : *ids) {
                MissionDefinition* mission = database.GetMission(id);
                // Ids that are unknown, belong to another location or are already listed are
                // dropped. The duplicate test also lets a second call add only what is missing.
                if (mission != nullptr && mission->get_Location() == this && !IsOffered(mission))
                    missions.push_back(mission);
            }
        }
    }
    // The offers are stored only if the fill added something; a restored list that is already full
    // causes no write.
    if (static_cast<std::int32_t>(missions.size()) < get_Capacity() && FillToCapacity()) StoreOffers();
}

void MissionLocation::OnMissionCompleted(const MissionDefinition* mission) {
    if (mission == nullptr || mission->get_Location() != this) return;
    missions.erase(std::remove(missions.begin(), missions.end(), mission), missions.end());
    if (static_cast<std::int32_t>(missions.size()) >= get_Capacity()) return;
    // Mode 1 adds at most one mission, the others fill every free place. With a capacity of 3 and
    // one offer left, mode 1 ends at 2 and the others reach 3 if enough candidates exist.
    if (get_FillMode() == 1)
        AddWeaponFitOffer();
    else
        FillToCapacity();
    StoreOffers();
    PlayerProfile::MarkCurrentDirty();
}

void MissionLocation::RetireCompletedMissions() {
    // Goes backwards because OnMissionCompleted erases the entry and appends replacements at the
    // end. If C in A, B, C is completed, D takes index 2 and the loop goes on with B, so
    // replacements are not visited and the loop must end, even where a completed mission is
    // offered again.
    for (std::size_t i = missions.size(); i-- > 0;) {
        if (i < missions.size() && IsCompleted(missions[i])) OnMissionCompleted(missions[i]);
    }
    PlayerProfile::MarkCurrentDirty();
}

bool MissionLocation::FillToCapacity() {
    bool added = false;
    // Locations of kind 8 may offer completed missions again; elsewhere they are passed over.
    const bool keepCompleted = get_Kind() == 8;
    for (MissionDefinition* mission : AllMissions()) {
        if (static_cast<std::int32_t>(missions.size()) >= get_Capacity()) break;
        if (mission->get_Location() != this || IsOffered(mission)) continue;
        if (!keepCompleted && IsCompleted(mission)) continue;
        missions.push_back(mission);
        added = true;
    }
    return added;
}

// Adds one open mission, preferring the first in database order whose fitness is above 0 or
// unknown. Fitness values of -1, 0 and 2 pick the third mission; -1 and 0 alone fall back to the
// first.
void MissionLocation::AddWeaponFitOffer() {
    MissionDefinition* firstCandidate = nullptr;
    for (MissionDefinition* mission : AllMissions()) {
        if (mission->get_Location() != this || IsOffered(mission) || IsCompleted(mission)) continue;
        // Without a fitness source each value is unknown, so the first candidate is taken at once.
        const std::optional<float> fitness = FitnessSlot() ? FitnessSlot()(*mission) : std::nullopt;
        if (!fitness || *fitness > 0.0f) {
            missions.push_back(mission);
            return;
        }
        if (firstCandidate == nullptr) firstCandidate = mission;
    }
    if (firstCandidate != nullptr) missions.push_back(firstCandidate);
}

void MissionLocation::StoreOffers() const {
    OfferStore* store = get_OfferStore();
    if (store == nullptr) return;
    std::vector<std::string> ids;
    ids.reserve(missions.size());
    // The ids keep the order of the offers, and RestoreOffers reads them back in that order.
    for (const MissionDefinition* mission : missions) ids.push_back(mission->get_Id());
    store->StoreOffers(get_LocationId(), std::move(ids));
}

}  // namespace game
