/*
 * Keeps a cache of themes by name that falls back to the content store, and hands frame steps and
 * pauses on to the cached themes. The bus table is read on Awake, or at first use if there was no
 * store then. Bus 0 is the default and always pauses with gameplay; records take the indexes from
 * 1 up, and each index has its bit in the pause mask.
 */
#include "presentation/TSoundThemeManager.h"

#include <vector>

#include "content/ContentStore.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool TSoundThemeManager::registered = [] {
    engine::TypeRegistry::Register<TSoundThemeManager, engine::MonoBehaviour>("TSoundThemeManager");
    return true;
}();

void TSoundThemeManager::Awake() {
    PersistentMonoSingleton<TSoundThemeManager>::Awake();
    root = get_transform();
    // LoadBuses marks the table as loaded even when there is no store, so calling it too early
    // would fix an empty table and the later first use would not read the records.
    if (ContentStore::get_Instance() != nullptr) LoadBuses();
}

void TSoundThemeManager::Update() {
    // The step runs over a copy of the shared pointers, so a theme that leaves the cache meanwhile
    // neither breaks the loop nor dies during its own Update.
    std::vector<std::shared_ptr<TSoundTheme>> current;
    current.reserve(themes.size());
    for (const auto& [name, theme] : themes) current.push_back(theme);
    for (const auto& theme : current) theme->Update();
}

void TSoundThemeManager::OnDestroy() {
    // The cache is emptied before the first Unload, so code that runs during unloading finds no
    // theme that is about to go.
    const std::map<std::string, std::shared_ptr<TSoundTheme>> unloading = std::move(themes);
    themes.clear();
    for (const auto& [name, theme] : unloading)
        if (theme->get_Initialized()) theme->Unload();
    PersistentMonoSingleton<TSoundThemeManager>::OnDestroy();
}

TSoundTheme* TSoundThemeManager::GetTheme(const ContentPath& path) {
    if (ContentPath::IsInvalid(path)) return nullptr;
    const std::string key = path.get_Name();
    const auto found = themes.find(key);
    TSoundTheme* theme = nullptr;
    if (found != themes.end()) {
        theme = found->second.get();
        // An initialised theme keeps the group it was first given. One that is cached but not
        // initialised goes on below, where it takes the current load group, the value UnloadGroup
        // compares.
        if (theme->get_Initialized()) return theme;
    } else {
        ContentStore* store = ContentStore::get_Instance();
        if (store == nullptr) return nullptr;
        std::shared_ptr<TSoundTheme> loaded = store->Load<TSoundTheme>(path.ToString());
        if (!loaded) return nullptr;
        theme = loaded.get();
        themes[key] = std::move(loaded);
    }
    theme->set_Group(loadGroup);
    theme->Initialize();
    return theme;
}

void TSoundThemeManager::ReleaseTheme(const ContentPath& path) {
    if (ContentPath::IsInvalid(path)) return;
    const auto found = themes.find(path.get_Name());
    if (found == themes.end() || found->second->Persistent) return;
    // This copy keeps the theme alive after the erase drops the cache's reference, so that Unload
    // still has an object to work on.
    const std::shared_ptr<TSoundTheme> theme = found->second;
    themes.erase(found);
    theme->Unload();
}

void TSoundThemeManager::UnloadGroup(std::int32_t group) {
    // Names are gathered first and looked up again one by one, since erasing or unloading inside a
    // walk over the map could invalidate its iterator.
    std::vector<std::string> names;
    for (const auto& [name, theme] : themes)
        if (theme->get_Group() == group) names.push_back(name);
    for (const std::string& name : names) {
        const auto found = themes.find(name);
        if (found == themes.end()) continue;
        const std::shared_ptr<TSoundTheme> theme = found->second;
        themes.erase(found);
        theme->Unload();
    }
}

void TSoundThemeManager::PreloadThemes() {
    ContentStore* store = ContentStore::get_Instance();
    if (store == nullptr) return;
    const engine::TypeInfo& type = engine::TypeRegistry::Get<TSoundTheme>();
    for (const std::string& folder : store->GetFolders<TSoundTheme>()) {
        for (const std::string& name : ContentStore::GetNames(&type, folder, false)) {
            const std::shared_ptr<TSoundTheme> record = ContentStore::LoadRecord<TSoundTheme>(folder, name);
            if (record && record->Persistent) (void)GetTheme(ContentPath(folder, name));
        }
    }
}

void TSoundThemeManager::SetPaused(bool pause, std::int32_t busMask) {
    if (!busesLoaded) LoadBuses();
    if (pause == gameplayPaused) return;
    const std::int32_t mask = busMask == 0 ? pausedBusMask : busMask;
    for (const auto& [name, theme] : themes) theme->SetPaused(pause, mask);
    gameplayPaused = pause;
}

bool TSoundThemeManager::IsBusPaused(std::int32_t busIndex) const {
    return gameplayPaused && (pausedBusMask & BusBit(busIndex)) != 0;
}

std::int32_t TSoundThemeManager::GetBusIndex(const std::string& busName) {
    if (!busesLoaded) LoadBuses();
    for (std::size_t i = 0; i < busNames.size(); ++i)
        if (busNames[i] == busName) return static_cast<std::int32_t>(i + 1);
    return 0;
}

void TSoundThemeManager::LoadBuses() {
    busNames.clear();
    pausedBusMask = BusBit(0);
    if (ContentStore::get_Instance() != nullptr) {
        const engine::TypeInfo& type = engine::TypeRegistry::Get<TSoundBus>();
        const std::vector<std::string> names = ContentStore::GetNames(&type, kBusFolder, false);
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::shared_ptr<TSoundBus> bus = ContentStore::LoadRecord<TSoundBus>(kBusFolder, names[i]);
            // A record that fails to load still takes its place under its listed name, so the
            // indexes of the buses after it do not shift.
            busNames.push_back(bus ? bus->Key : names[i]);
            // If only the third record pauses with gameplay, its index is 3 and its bit 8; with
            // the 1 of the default bus the mask is 9.
            if (bus && bus->PauseWithGameplay) pausedBusMask |= BusBit(static_cast<std::int32_t>(i + 1));
        }
    }
    busesLoaded = true;
}

}  // namespace game
