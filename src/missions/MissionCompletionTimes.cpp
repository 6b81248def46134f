/*
 * Keeps the time at which each mission was last completed and compares it with the dated windows
 * of the loaded completion window file. RecordCompletion writes into the table that is saved with
 * the profile, and IsCompletedInCurrentWindow reads it back, going from mission to location to
 * record key to window. The windows belong to their file and are looked up afresh on each call, so
 * nothing about them is stored here. Without that file no window is found or open.
 */
#include "missions/MissionCompletionTimes.h"

#include <cmath>

#include "debug/DebugOption.h"
#include "debug/GameSettings.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/MissionDefinition.h"
#include "missions/CompletionWindowFile.h"
#include "missions/MissionLocation.h"
#include "profile/PlayerProfile.h"
#include "services/DeviceInfo.h"

namespace game {

namespace {

// These names are part of the save format: data written under one name is not found again under
// another.
constexpr const char* kCompletedAtKey = "at";
constexpr const char* kCompletionsKey = "completions";

}  // namespace

void MissionCompletionEntry::Serialize() {
    SerializeDateTime(kCompletedAtKey, completedAt, DateTime{}, false);
    SerializableObject::Serialize();
}

std::string MissionCompletionEntry::ToString() const { return "completed " + completedAt.ToString(); }

void MissionCompletionTable::Serialize() {
    SerializeObject(kCompletionsKey, &completions);
    SerializableObject::Serialize();
}

std::string MissionCompletionTable::ToString() const {
    std::string text = "completions:";
    for (const auto& [id, entry] : completions.get_Items())
        text += " " + id + " (" + (entry != nullptr ? entry->ToString() : std::string("none")) + ")";
    return text;
}

// The option is built on the first call, so the static initialiser below can use it whatever the
// order in which globals are set up.
DebugOption& MissionCompletionTimes::get_ForcedWindowOption() {
    static DebugOption option("Completion window forced open", -1.0f, -1.0f, 100.0f);
    return option;
}

namespace {

// The debug option is on the debug page from the start.
const bool forcedWindowOptionRegistered = [] {
    (void)MissionCompletionTimes::get_ForcedWindowOption();
    return true;
}();

}  // namespace

void MissionCompletionTimes::RecordCompletion(const MissionDefinition& mission) {
    std::unique_ptr<MissionCompletionEntry>* found = table.completions.Find(mission.get_Id());
    // The map holds owning pointers, so an entry can be missing or present but null; both cases
    // get a new entry, and the second Find then yields the stored one. A repeated completion
    // overwrites the earlier time.
    if (found == nullptr || *found == nullptr) {
        table.completions.Set(mission.get_Id(), std::make_unique<MissionCompletionEntry>());
        found = table.completions.Find(mission.get_Id());
    }
    (*found)->completedAt = DeviceInfo::get_TrustedNow();
    PlayerProfile::MarkCurrentDirty();
}

bool MissionCompletionTimes::IsCompletedInCurrentWindow(const MissionDefinition& mission) const {
    const std::unique_ptr<MissionCompletionEntry>* found = table.completions.Find(mission.get_Id());
    if (found == nullptr || *found == nullptr) return false;
    const MissionLocation* location = mission.get_Location();
    const CompletionWindow* window = location != nullptr ? GetWindowByKey(location->get_RecordKey()) : nullptr;
    // The saved completion time is tested here, not the present time.
    return window != nullptr && window->Contains((*found)->completedAt);
}

std::vector<std::int32_t> MissionCompletionTimes::GetOpenWindowKeys() const {
    std::vector<std::int32_t> keys;
    // The dated-entries switch of the game settings turns the windows off.
    if (GameSettings::get_Exists() && GameSettings::get_Instance() != nullptr && GameSettings::get_Instance()->get_Flag85())
        return keys;
    CompletionWindowFile* file = CompletionWindowFile::GetLoaded();
    if (file == nullptr || !file->Enabled) return keys;
    const DateTime now = DeviceInfo::get_TrustedNow();
    // The option holds a position in the window list, not a window key. With 2.0 the third
    // window's key is returned even outside its dates; the default of -1 matches no position.
    const auto forced = static_cast<std::int32_t>(std::trunc(get_ForcedWindowOption().get_Value()));
    const auto& windows = file->Windows.get_Items();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // Null windows are skipped but still count as positions for the forced index.
        if (windows[i] == nullptr) continue;
        if (windows[i]->Contains(now) || forced == static_cast<std::int32_t>(i)) keys.push_back(windows[i]->Key);
    }
    return keys;
}

const CompletionWindow* MissionCompletionTimes::GetWindowByKey(std::int32_t key) {
    CompletionWindowFile* file = CompletionWindowFile::GetLoaded();
    if (file == nullptr) return nullptr;
    for (const auto& window : file->Windows.get_Items())
        if (window != nullptr && window->Key == key) return window.get();
    return nullptr;
}

bool MissionCompletionTimes::IsFeatureOwned() {
    const GameDatabase* database = GameDatabase::get_Exists() ? &GameDatabase::get_Instance() : nullptr;
    const GlobalSettings* settings = database != nullptr ? database->get_GlobalSettings() : nullptr;
    const std::string id = settings != nullptr ? settings->get_CompletionWindowsFeatureId() : std::string();
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    // An empty id, which also stands for absent game data, counts as not owned.
    return !id.empty() && profile != nullptr && profile->ContainsId(id);
}

}  // namespace game
