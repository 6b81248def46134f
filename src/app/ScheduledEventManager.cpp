/*
 * Picks which dated event to show, loads its artwork, sends the action that opens its screen, and
 * keeps track of which events the player has seen. A finished load replaces the records, and
 * OnLoaded then refreshes the seen flags, rebuilds the debug page and registers the artwork. A
 * show request runs from GetCurrentEvent through ShowEvent to LoadImage, whose callback sends the
 * show action, now or on a later frame. Seen marks live in two places, the profile's list record
 * and a flag on each loaded event, and MarkSeen and ResetSeen write both. The busy flag lets one
 * ShowEvent load run at a time.
 */
#include "app/ScheduledEventManager.h"

#include <algorithm>
#include <any>
#include <filesystem>

#include "app/AppRoot.h"
#include "app/SerializedListRecord.h"
#include "content/ContentEntry.h"
#include "content/ContentLoader.h"
#include "core/CompositeFormat.h"
#include "core/DebugAssert.h"
#include "core/FormatArg.h"
#include "debug/DebugMenu.h"
#include "engine/Component.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/Texture2D.h"
#include "engine/Time.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "profile/PlayerProfile.h"
#include "screens/PopupStack.h"
#include "screens/flow/ScheduledEventPanel.h"
#include "services/ContentPlacementManager.h"
#include "services/DeviceInfo.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "weapons/GameHelpers.h"

namespace game {

namespace {

// Makes a debug option work as a push button: its handler puts the value back to false, so it can
// be pressed again.
void SwitchOff(DebugOptionBool& option) { option.SetValue(false, false); }

// The player owns the weapon the event's store item sells.
bool SellsOwnedWeapon(const ScheduledEventDefinition& event) {
    // Anything missing on the way to the weapon counts as not owned, so GetCurrentEvent keeps the
    // event.
    if (event.get_StoreItemId().empty() || !GameDatabase::get_Exists()) return false;
    StoreItemDefinition* item = GameDatabase::get_Instance().GetStoreItem(event.get_StoreItemId());
    if (item == nullptr) return false;
    const WeaponDefinition* weapon = item->GetWeaponDefinition();
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    return weapon != nullptr && profile != nullptr && profile->get_OwnedWeapons().Contains(weapon->get_Id());
}

}  // namespace

const engine::Color ScheduledEventManager::kPageColour{1.0f, 0.9f, 0.9f, 1.0f};

// The call builds the function's static options when the first manager is made; a later manager
// finds them already built.
ScheduledEventManager::ScheduledEventManager()
    : disableOption(kDisableName, false), forceOption(kForceName, false) {
    (void)get_ResetSeenOption();
}

ScheduledEventManager::~ScheduledEventManager() = default;

// The check needs no records, so it can run before the base call, which hooks up OnLoaded and
// reads the local file.
void ScheduledEventManager::Awake() {
    SelfCheckStatusText();
    ScheduledRecordsFile::Awake();
}

// Moves one scratch event through the three states. The margins are whole minutes because
// GetStatusText reads the clock again, a little after now was taken here.
void ScheduledEventManager::SelfCheckStatusText() {
    auto scratch = engine::ScriptableObject::CreateInstance<ScheduledEventDefinition>();
    const DateTime now = DateTime::get_UtcNow().ToLocalTime();
    const auto expect = [&scratch](const char* wanted, const char* label) {
        const char* text = GetStatusText(*scratch);
        const FormatArg args[] = {label, text};
        DebugAssert::Assert(std::string_view(text) == wanted, CompositeFormat::Format(kSelfCheckFormat, args));
    };
    scratch->set_Start(now.AddMinutes(1));
    scratch->set_End(now.AddMinutes(5));
    expect(kNotStartedText, "a window ahead");
    // The end is still five minutes ahead from the first case, so moving the start alone puts now
    // inside the window.
    scratch->set_Start(now.AddMinutes(-5));
    expect(kRunningText, "a window around now");
    scratch->set_Start(now.AddMinutes(-10));
    scratch->set_End(now.AddMinutes(-5));
    expect(kEndedText, "a window behind");
}

DebugOptionBool& ScheduledEventManager::get_ResetSeenOption() {
    static DebugOptionBool resetSeen(kResetSeenName, false, [](bool value, DebugOptionBool& option) {
        if (!value) return;
        // The manager is looked up at press time rather than captured, since this static option
        // can outlive the manager that first built it.
        if (ScheduledEventManager* manager = get_Instance()) manager->ResetSeen();
        SwitchOff(option);
    });
    static DebugOptionBool spare(kSpareName, false, [](bool value, DebugOptionBool& option) {
        if (value) SwitchOff(option);
    });
    return resetSeen;
}

// The base call must come first because it replaces the records, and the later steps walk the new
// list. Without records, the page is still rebuilt with just its back row.
void ScheduledEventManager::OnLoaded() {
    ScheduledRecordsFile::OnLoaded();
    if (const Records* events = get_Records())
        for (const auto& event : *events) (void)event->RefreshSeen();
    RebuildPage();
    RegisterArtworkEntries();
}

void ScheduledEventManager::RegisterArtworkEntries() const {
    const Records* events = get_Records();
    if (events == nullptr || ContentLoader::get_LoadingMode() == ContentLoader::kBuiltInResources) return;
    for (const auto& event : *events) {
        const std::string path = event->GetLocalizedAssetPath();
        // Entries are looked up by file name without folder or extension, so "art/spring.png" is
        // searched as "spring". A name that already has an entry is skipped, which also covers
        // reloads.
        if (path.empty() || ContentLoader::FindEntry(std::filesystem::path(path).stem().string()) != nullptr) continue;
        (void)GameHelpers::RegisterWebTextureEntry(path);
    }
}

// ---------------------------------------------------------------------------
// lookup

ScheduledEventDefinition* ScheduledEventManager::GetCurrentEvent(std::int32_t kind, bool skipSeen) const {
    const Records* events = get_Records();
    // There is no fallback to the device clock: until trusted time is known, no event counts as
    // running.
    if (events == nullptr || !DeviceInfo::get_HasTrustedTime()) return nullptr;
    const std::int64_t now = DeviceInfo::get_TrustedNow().get_Ticks();
    std::vector<ScheduledEventDefinition*> running;
    for (const auto& event : *events) {
        if (kind != ScheduledEventDefinition::kAnyKind && event->get_Kind() != kind) continue;
        // Both ends belong to the window, so an event still runs at the exact tick of its end.
        if (event->get_Start().get_Ticks() > now || now > event->get_End().get_Ticks()) continue;
        if (skipSeen && event->get_Seen()) continue;
        if (SellsOwnedWeapon(*event)) continue;
        running.push_back(event.get());
    }
    if (running.empty()) return nullptr;
    // CompareTo decides which running event wins; among equals min_element returns the first, so
    // file order breaks ties. The empty check above is needed because the result is dereferenced.
    return *std::min_element(running.begin(), running.end(),
                             [](const auto* a, const auto* b) { return a->CompareTo(b) < 0; });
}

bool ScheduledEventManager::get_IsEnabled() {
    // Once the profile is found to hold the unlock id, the answer is kept and the lookup is
    // skipped. The force option passes a locked player without setting unlocked, so switching it
    // off locks the feature again. The disable option wins over both.
    if (!unlocked) {
        const GlobalSettings* settings =
            GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
        const PlayerProfile* profile = PlayerProfile::get_Instance();
        unlocked = settings != nullptr && profile != nullptr && !settings->get_ScheduledEventsUnlockId().empty() &&
                   profile->ContainsId(settings->get_ScheduledEventsUnlockId());
        if (!unlocked && !forceOption) return false;
    }
    return !disableOption;
}

ScheduledEventDefinition* ScheduledEventManager::FindById(std::string_view id) const {
    if (const Records* events = get_Records())
        for (const auto& event : *events)
            if (event->IsAlive() && event->get_Id() == id) return event.get();
    return nullptr;
}

ScheduledEventDefinition* ScheduledEventManager::FindMissionEvent(std::string_view missionId, std::int32_t outcome,
                                                                  std::int32_t kind) const {
    if (const Records* events = get_Records())
        for (const auto& event : *events) {
            if (kind != ScheduledEventDefinition::kAnyKind && event->get_Kind() != kind) continue;
            if (event->get_MissionId() != missionId) continue;
            // A record with outcome 0 fits every requested outcome. The first fit in file order
            // wins, not the closest: with records of outcome 0 and then 1, a request for 1 returns
            // the 0 record.
            if (event->get_Outcome() == outcome || event->get_Outcome() == 0) return event.get();
        }
    return nullptr;
}

const char* ScheduledEventManager::GetStatusText(const ScheduledEventDefinition& event) {
    // Without this test a MinValue start with a future end would read as running, and a MinValue
    // end as ended.
    if (event.get_Start() == DateTime::MinValue() || event.get_End() == DateTime::MinValue()) return kNotStartedText;
    // The device's local clock, not the trusted time: the page shows what the tester's clock says.
    const std::int64_t now = DateTime::get_UtcNow().ToLocalTime().get_Ticks();
    // With a window of 10:00 to 12:00, 9:59 is not started, 12:00 sharp is running and a tick
    // later is ended.
    if (now >= event.get_Start().get_Ticks() && now <= event.get_End().get_Ticks()) return kRunningText;
    return now > event.get_End().get_Ticks() ? kEndedText : kNotStartedText;
}

// ---------------------------------------------------------------------------
// seen tracking

// Read from the current profile on every use rather than kept from start-up: a
// kept record would belong to a profile that a later one has replaced, and the
// marks would be lost with it.
SerializedListRecord* ScheduledEventManager::SeenRecord() {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    return profile != nullptr ? &profile->get_ListRecord() : nullptr;
}

// Without a profile every id reads as unseen.
bool ScheduledEventManager::IsSeen(std::string_view id) {
    const SerializedListRecord* record = SeenRecord();
    return record != nullptr && record->Contains(id);
}

void ScheduledEventManager::MarkSeen(const std::string& id, bool updateEvents) {
    SerializedListRecord* record = SeenRecord();
    if (record == nullptr) return;
    // The id is stored once, and the profile is marked dirty just when the list really changes.
    if (!record->Contains(id)) {
        record->get_Items().push_back(id);
        PlayerProfile::MarkCurrentDirty();
    }
    // With updateEvents false the mark goes to the profile alone and the flags of the loaded
    // events stay as they are. The existence test guards the instance call below.
    if (!updateEvents || !get_Exists()) return;
    if (const Records* events = get_Instance()->get_Records())
        for (const auto& event : *events)
            if (event->get_Id() == id) event->set_Seen(true);
}

// The flags on the loaded events are cleared even when there is no profile to reset.
void ScheduledEventManager::ResetSeen() {
    if (SerializedListRecord* record = SeenRecord()) {
        record->Clear();
        PlayerProfile::MarkCurrentDirty();
    }
    if (const Records* events = get_Records())
        for (const auto& event : *events) event->set_Seen(false);
}

// ---------------------------------------------------------------------------
// display

bool ScheduledEventManager::get_EventScreenOpen() { return ScheduledEventPanel::get_Exists(); }

// Takes unseen events only, and a failed artwork load stays silent.
void ScheduledEventManager::ShowEventIfAny(std::int32_t kind) {
    if (!get_IsEnabled() || get_EventScreenOpen()) return;
    if (ScheduledEventDefinition* event = GetCurrentEvent(kind, true)) ShowEvent(event, false);
}

// Calls done before returning in built-in mode, otherwise from the coroutine's callback, so
// callers must set up their state before the call.
void ScheduledEventManager::LoadImage(ScheduledEventDefinition& event, std::function<void(bool)> done) {
    std::string path = event.GetLocalizedAssetPath();
    if (ContentLoader::get_LoadingMode() == ContentLoader::kBuiltInResources) {
        // This mode makes no content entries for the artwork (see the load
        // step) and fetches none: the artwork is a built-in resource, read at once.
        const std::size_t dot = path.rfind('.');
        const std::size_t slash = path.rfind('/');
        // Cuts the extension only when the dot lies in the last path part: "art/spring.png"
        // becomes "art/spring", while "art.v2/spring" stays whole.
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
        const engine::Object* texture = engine::Resources::Load<engine::Texture>(path);
        event.set_Texture(texture);
        done(texture != nullptr);
        return;
    }
    // The event stays alive until its artwork has come, even when a reload replaces the records.
    std::shared_ptr<ScheduledEventDefinition> held;
    if (const Records* events = get_Records())
        for (const auto& candidate : *events)
            if (candidate.get() == &event) held = candidate;
    // The plain pointer is used because held stays empty for an event outside the records; the
    // owner of such an event must keep it alive until the callback has run.
    ScheduledEventDefinition* target = &event;
    (void)StartCoroutine(GameHelpers::LoadAssetRoutine(
        path, [held, target, done = std::move(done)](const std::shared_ptr<ContentEntry>& entry,
                                                      engine::Texture2D* texture) {
            // The entry is kept with the event so that Unload can release it later.
            target->set_TextureEntry(entry);
            target->set_Texture(texture);
            done(texture != nullptr);
        }));
}

// A request made while another load runs is dropped, not queued.
void ScheduledEventManager::ShowEvent(ScheduledEventDefinition* event, bool reportFailure) {
    if (busy || event == nullptr) return;
    // An event without artwork is sent straight on when it has a store item; with neither, nothing
    // is shown.
    if (event->GetLocalizedAssetPath().empty()) {
        if (!event->get_StoreItemId().empty())
            (void)VromiActionDispatch::SendAction(kShowEventAction, get_gameObject(), std::any(event));
        return;
    }
    // Set before the load, because in built-in mode the callback runs inside LoadImage; set
    // afterwards, it would overwrite the reset and block later events.
    busy = true;
    LoadImage(*event, [this, event, reportFailure](bool loaded) {
        if (loaded)
            (void)VromiActionDispatch::SendAction(kShowEventAction, get_gameObject(), std::any(event));
        else if (reportFailure)
            PopupStack::get_Instance().Push(UiHelpers::Localize(kLoadFailedTextKey), PopupKind::Single);
        // Cleared on success and failure alike, and after the send, so a ShowEvent call made
        // during the send is still dropped.
        busy = false;
    });
}

// Opens an event that is already ready and starts no load; false tells the caller that nothing was
// sent.
bool ScheduledEventManager::ShowEventScreen(engine::Component* sender, ScheduledEventDefinition* event) {
    if (event == nullptr || !event->IsReady()) return false;
    (void)VromiActionDispatch::SendAction(kShowEventAction, sender != nullptr ? sender->get_gameObject() : nullptr,
                                          std::any(event));
    return true;
}

// Used by the debug page, so it skips the enabled, time window and seen tests that ShowEventIfAny
// applies.
void ScheduledEventManager::ActivateById(std::string_view id) {
    if (get_EventScreenOpen()) return;
    if (const Records* events = get_Records()) {
        // The copy shares ownership of the events, so the loop stays valid if showing one leads to
        // the records being replaced.
        const Records copy = *events;
        for (const auto& event : copy)
            if (event->get_Id() == id) ShowEvent(event.get(), false);
    }
}

void ScheduledEventManager::ReloadAndShow(std::int32_t kind) {
    Load([this, kind](bool) {
        const AppRoot* root = AppRoot::get_Instance();
        // Tested after the load rather than before it, since a mission may have started in the
        // meantime. The load's result is ignored, and the event is picked from whatever records
        // are then held.
        if (root != nullptr && root->IsMissionFlowIdle()) ShowEventIfAny(kind);
    });
}

// Records already read are used at once, without a reload; unlike ReloadAndShow, this does not ask
// whether the mission flow is idle.
void ScheduledEventManager::ShowEventWhenLoaded(std::int32_t kind) {
    if (get_Records() != nullptr) {
        ShowEventIfAny(kind);
        return;
    }
    Load([this, kind](bool) { ShowEventIfAny(kind); });
}

void ScheduledEventManager::Reload(bool show) {
    if (show)
        ReloadAndShow(ScheduledEventDefinition::kAnyKind);
    else
        Load();
}

void ScheduledEventManager::OnApplicationPause(bool paused) {
    ScheduledRecordsFile::OnApplicationPause(paused);
    if (paused) {
        // The pause is timed only during a purchase, so that a short trip to the purchase dialog
        // need not set off a reload on return.
        if (DeviceInfo::get_PurchaseInProgress()) pauseTime = engine::Time::get_time();
        return;
    }
    const AppRoot* root = AppRoot::get_Instance();
    if (root == nullptr || !root->IsMissionFlowIdle() || ContentPlacementManager::CanShowPendingMessage() ||
        otherScreenOpen || ContentPlacementManager::IsContentShowing())
        return;
    // A pauseTime of 0 means no such pause was stamped, and the reload goes ahead. With a stamp of
    // 100, it waits until the time is past 100 plus kResumeReloadSeconds.
    if (pauseTime == 0.0f || engine::Time::get_time() > pauseTime + kResumeReloadSeconds) ReloadAndShow(0);
}

// ---------------------------------------------------------------------------
// images

void ScheduledEventManager::PreloadMissionEvents(std::string_view missionId) {
    // The outcome is not known before the mission ends, so the artwork for both is fetched ahead;
    // seen events are left out.
    for (const std::int32_t outcome : {1, 2}) {
        ScheduledEventDefinition* event =
            FindMissionEvent(missionId, outcome, ScheduledEventDefinition::kMissionResultKind);
        if (event != nullptr && !event->get_Seen()) Preload(event);
    }
}

// Does not touch busy, so a preload never blocks ShowEvent. The empty callback is enough because
// LoadImage stores the texture on the event.
void ScheduledEventManager::Preload(ScheduledEventDefinition* event) {
    if (event == nullptr || event->IsReady() || event->GetTexture() != nullptr) return;
    if (event->GetLocalizedAssetPath().empty()) return;
    LoadImage(*event, [](bool) {});
}

// Can be called again on the same event: the entry is cleared after its release, so it is not
// released twice. A built-in texture has no entry and just has its pointer dropped.
void ScheduledEventManager::Unload(ScheduledEventDefinition* event) {
    if (event == nullptr) return;
    if (const std::shared_ptr<ContentEntry> entry = event->get_TextureEntry()) {
        (void)entry->Release(true);
        event->set_TextureEntry(nullptr);
    }
    event->set_Texture(nullptr);
}

void ScheduledEventManager::OnEventClosed(ScheduledEventDefinition* event) {
    Unload(event);
    if (event == nullptr || event->get_Kind() != ScheduledEventDefinition::kMissionResultKind) return;
    const std::string missionId = event->get_MissionId();
    // The screen showed one outcome, but PreloadMissionEvents may have loaded both, so the other
    // one is released here too. The same lookup is used, so the same records are found.
    Unload(FindMissionEvent(missionId, 1, ScheduledEventDefinition::kMissionResultKind));
    Unload(FindMissionEvent(missionId, 2, ScheduledEventDefinition::kMissionResultKind));
}

void ScheduledEventManager::UnloadAll() {
    if (const Records* events = get_Records())
        for (const auto& event : *events) Unload(event.get());
}

// ---------------------------------------------------------------------------
// debug page

void ScheduledEventManager::RebuildPage() {
    // The menu entry is made once and survives reloads; the rows of its page are made anew each
    // time.
    if (pageEntry == nullptr) {
        pageEntry = std::make_unique<DebugOptionBool>(
            kPageEntryName, false,
            [this](bool value, DebugOptionBool& option) {
                if (!value) return;
                SwitchOff(option);
                if (DebugMenu* menu = DebugMenu::get_Instance()) menu->ShowGroup(&eventsPage);
            },
            false, std::any{}, std::string(kPageEntryUnit));
    }
    // The page is emptied before pageOptions destroys the options that were built on it.
    eventsPage.Clear();
    pageOptions.clear();
    pageOptions.push_back(std::make_unique<DebugOptionBool>(
        eventsPage, kBackName, false,
        [](bool, DebugOptionBool& option) {
            SwitchOff(option);
            if (DebugMenu* menu = DebugMenu::get_Instance()) menu->ShowRootGroup();
        },
        std::any{}, engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    if (const Records* events = get_Records())
        for (const auto& event : *events) {
            const std::string id = event->get_Id();
            // The status in the label is worked out now and stays until the next rebuild. The
            // handler captures the id rather than the event, because a reload replaces the event
            // objects.
            pageOptions.push_back(std::make_unique<DebugOptionBool>(
                eventsPage, id + " (" + GetStatusText(*event) + ")", false,
                [this, id](bool, DebugOptionBool& option) {
                    SwitchOff(option);
                    ActivateById(id);
                },
                std::any{}, kPageColour));
        }
}

}  // namespace game
