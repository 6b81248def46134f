#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "content/ContentPath.h"
#include "core/PersistentMonoSingleton.h"
#include "engine/Transform.h"
#include "presentation/SoundTheme.h"

namespace game {

// The audio system's process-wide component: caches the loaded sound themes
// by name, steps them every frame, keeps the bus table with the buses that
// pause with gameplay, and parents every sounding object.
class TSoundThemeManager : public PersistentMonoSingleton<TSoundThemeManager> {
public:
    static constexpr const char* kMenuPath = "Audio/Tamblo Sound Theme Manager";
    // The folder whose TSoundBus records, in listing order, are the bus table.
    static constexpr const char* kBusFolder = "SoundBuses";

    TSoundThemeManager() = default;

    void Awake() override;
    void Update() override;
    // Every theme unloads with the manager: sounding instances end, handles go.
    void OnDestroy() override;

    // The cached theme, initialised; loaded from the content store when not
    // cached. None for an invalid path or a theme the store lacks.
    TSoundTheme* GetTheme(const ContentPath& path);
    // Unloads and forgets a theme that is not persistent.
    void ReleaseTheme(const ContentPath& path);
    void UnloadGroup(std::int32_t group);
    // Loads every theme record marked persistent.
    void PreloadThemes();
    // Pauses or resumes the sounding events of the masked buses (0: the
    // buses that pause with gameplay); a repeat of the current state does nothing.
    void SetPaused(bool pause, std::int32_t busMask);
    [[nodiscard]] bool IsBusPaused(std::int32_t busIndex) const;
    // 0, the default bus, for a name the table lacks.
    [[nodiscard]] std::int32_t GetBusIndex(const std::string& busName);
    void LoadBuses();

    [[nodiscard]] std::int32_t get_LoadGroup() const { return loadGroup; }
    void set_LoadGroup(std::int32_t value) { loadGroup = value; }
    [[nodiscard]] engine::Transform* get_Root() const { return root.get(); }
    [[nodiscard]] bool get_GameplayPaused() const { return gameplayPaused; }
    [[nodiscard]] std::int32_t get_PausedBusMask() const { return pausedBusMask; }
    [[nodiscard]] const std::map<std::string, std::shared_ptr<TSoundTheme>>& get_Themes() const { return themes; }

    [[nodiscard]] static std::int32_t BusBit(std::int32_t busIndex) {
        return static_cast<std::int32_t>(1u << (static_cast<std::uint32_t>(busIndex) & 31u));
    }

private:
    static const bool registered;

    std::map<std::string, std::shared_ptr<TSoundTheme>> themes;
    std::vector<std::string> busNames;
    bool gameplayPaused = false;
    bool busesLoaded = false;
    std::int32_t pausedBusMask = 0;
    engine::Ref<engine::Transform> root;
    std::int32_t loadGroup = 0;
};

}  // namespace game
