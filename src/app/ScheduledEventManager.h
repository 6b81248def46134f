#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScheduledContent.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "gamedata/ScheduledEventDefinition.h"

namespace engine {
class Component;
}

namespace game {

class SerializedListRecord;

// The scheduled announcement events: which one is current at the trusted time,
// which ones the player has seen (kept in the profile), their images, and the
// request to the UI to show one (a Vromi action whose data is the event). A
// debug page lists every event with its status and shows any of them.
class ScheduledEventManager : public ScheduledRecordsFile<ScheduledEventManager, ScheduledEventDefinition> {
public:
    static constexpr const char* kFileName = "scheduled_events.xml";
    static constexpr const char* kShowEventAction = "ShowScheduledEvent";
    static constexpr const char* kLoadFailedTextKey = "scheduled_event_load_failed";
    static constexpr const char* kNotStartedText = "not started";
    static constexpr const char* kRunningText = "running";
    static constexpr const char* kEndedText = "ended";
    static constexpr const char* kPageEntryName = "Scheduled events";
    static constexpr const char* kPageEntryUnit = ">";
    static constexpr const char* kBackName = "< Back";
    static constexpr const char* kDisableName = "Scheduled events off";
    static constexpr const char* kForceName = "Scheduled events forced on";
    static constexpr const char* kResetSeenName = "Scheduled events: reset seen";
    static constexpr const char* kSpareName = "Scheduled events: spare";
    // A resume this long after a pause for a purchase reloads the events.
    static constexpr float kResumeReloadSeconds = 5.0f;
    static const engine::Color kPageColour;

    // The status texts' self-check message ("{0}": the case, "{1}": the text given).
    static constexpr const char* kSelfCheckFormat = "Scheduled event status for {0} reads '{1}'";

    ScheduledEventManager();
    ~ScheduledEventManager() override;

    // Checks the status texts, then reads the local events file.
    void Awake() override;

    [[nodiscard]] std::string get_FileName() const override { return kFileName; }
    void OnLoaded() override;

    // lookup
    // The current event of the kind (kAnyKind: any) at the trusted time: running,
    // unseen when asked, and not selling a weapon the player owns; the highest
    // priority wins, then the one ending first, then the one started first.
    [[nodiscard]] ScheduledEventDefinition* GetCurrentEvent(std::int32_t kind, bool skipSeen) const;
    // The feature is earned (or forced on) and not switched off.
    [[nodiscard]] bool get_IsEnabled();
    [[nodiscard]] ScheduledEventDefinition* FindById(std::string_view id) const;
    // The first event of the kind (or any for kAnyKind) for the mission whose
    // outcome is the given one or 0.
    [[nodiscard]] ScheduledEventDefinition* FindMissionEvent(std::string_view missionId, std::int32_t outcome,
                                                             std::int32_t kind) const;
    // Against the device clock: not started, running or ended.
    [[nodiscard]] static const char* GetStatusText(const ScheduledEventDefinition& event);

    // seen tracking (in the current profile; nothing without one)
    [[nodiscard]] static bool IsSeen(std::string_view id);
    static void MarkSeen(const std::string& id, bool updateEvents);
    void ResetSeen();

    // display
    void ShowEventIfAny(std::int32_t kind);
    void ShowEvent(ScheduledEventDefinition* event, bool reportFailure);
    static bool ShowEventScreen(engine::Component* sender, ScheduledEventDefinition* event);
    void ActivateById(std::string_view id);
    void ReloadAndShow(std::int32_t kind);
    // ShowEventIfAny once the events are read: at once when they are, else after a load.
    void ShowEventWhenLoaded(std::int32_t kind);
    // Loads the events file again; with show, then shows the current event of any kind.
    void Reload(bool show);
    void OnApplicationPause(bool paused) override;
    // Whether the event screen (the scheduled event panel) is open; no second display starts meanwhile.
    [[nodiscard]] static bool get_EventScreenOpen();
    // Whether another full screen of the UI is open (the screen sets it).
    [[nodiscard]] static bool get_OtherScreenOpen() { return otherScreenOpen; }
    static void set_OtherScreenOpen(bool value) { otherScreenOpen = value; }
    [[nodiscard]] bool get_IsBusy() const { return busy; }
    [[nodiscard]] float get_PauseTime() const { return pauseTime; }

    // images
    void PreloadMissionEvents(std::string_view missionId);
    void Preload(ScheduledEventDefinition* event);
    static void Unload(ScheduledEventDefinition* event);
    void OnEventClosed(ScheduledEventDefinition* event);
    void UnloadAll();

    // debug
    [[nodiscard]] DebugOptionBool& get_DisableOption() { return disableOption; }
    [[nodiscard]] DebugOptionBool& get_ForceOption() { return forceOption; }
    [[nodiscard]] DebugOptionGroup& get_EventsPage() { return eventsPage; }
    [[nodiscard]] DebugOptionBool* get_PageEntryOption() const { return pageEntry.get(); }
    [[nodiscard]] static DebugOptionBool& get_ResetSeenOption();
    // The page entry on the root page (made once), then the events page: back
    // and one option per event with its status, which shows the event.
    void RebuildPage();

private:
    [[nodiscard]] static SerializedListRecord* SeenRecord();
    // Loads the event's artwork, then calls `done` with whether a texture came.
    void LoadImage(ScheduledEventDefinition& event, std::function<void(bool)> done);
    // A web texture entry in the content catalogue for every event artwork the
    // catalogue lacks (not in the built-in resources mode).
    void RegisterArtworkEntries() const;
    // The status texts against the device clock (debug assertions).
    static void SelfCheckStatusText();

    bool unlocked = false;
    bool busy = false;
    DebugOptionBool disableOption;
    DebugOptionBool forceOption;
    std::unique_ptr<DebugOptionBool> pageEntry;
    DebugOptionGroup eventsPage;
    std::vector<std::unique_ptr<DebugOptionBool>> pageOptions;
    float pauseTime = 0.0f;
    static inline bool otherScreenOpen = false;
};

}  // namespace game
