/*
 * Decides whether a video feature can be offered, shows its video and pays out when the zones
 * object reports a reward. The request stored by Show links these steps: OnRewardGranted accepts a
 * reward only if that request matches the pending zone, then clears it, applies the reward by
 * kind, saves and logs. All shared state sits in one static object, and its zones must be created
 * through Initialize or InitializeWith before a video can be ready. Daily use counts live in the
 * player profile and are refilled when the trusted date changes. A debug page flips the state
 * flags by hand.
 */
#include "core/FeatureAvailability.h"

#include <algorithm>
#include <cmath>

#include "analytics/AnalyticsReporter.h"
#include "app/AppRoot.h"
#include "app/PostMissionOfferRules.h"
#include "core/AsciiCase.h"
#include "core/CompositeFormat.h"
#include "debug/DebugMenu.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "debug/DebugOptionPage.h"
#include "analytics/AnalyticsReporter.h"
#include "debug/GameSettings.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "gamedata/FeatureDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/GameState.h"
#include "missions/MissionSession.h"
#include "presentation/MusicManager.h"
#include "profile/PlayerProfile.h"
#include "screens/MissionEndFlow.h"
#include "screens/OfferPanel.h"
#include "screens/PopupStack.h"
#include "screens/UiActionHandler.h"
#include "vromi/VromiActionDispatch.h"
#include "services/DeviceInfo.h"
#include "services/TextLocale.h"
#include "storage/ConfigKeys.h"
#include "weapons/WeaponData.h"

namespace game {

namespace {

// Kinds select the case in ApplyReward. Kind 0, the currency reward, has no constant here, and
// kLastKind only bounds the accepted range.
constexpr std::int32_t kRefillKind = 1;
constexpr std::int32_t kLocationKind = 2;
constexpr std::int32_t kMissionKind = 3;
constexpr std::int32_t kTimerKind = 4;
constexpr std::int32_t kOfferKind = 5;
constexpr std::int32_t kLastKind = 6;

const FeatureDefinition* FeatureOf(const ObjectPair& request) {
    // An empty request and one whose first object is of another type both give nullptr, so callers
    // need one test.
    return dynamic_cast<const FeatureDefinition*>(request.get_First());
}

// A location reward is granted only for a mission of this location kind.
constexpr std::int32_t kRewardedLocationKind = 6;

// The request's item timer while the root's weapon data still runs it and it
// has not finished (a request outlives the list item that made it).
WeaponData::Timer* TimerOf(const ObjectPair& request) {
    // The pointer form of any_cast gives nullptr for an empty context or another type, where the
    // value form would throw.
    auto* const* held = std::any_cast<WeaponData::Timer*>(&request.get_Context());
    if (held == nullptr || *held == nullptr) return nullptr;
    const WeaponData* data = WeaponData::FindRootData();
    if (data == nullptr) return nullptr;
    // The held pointer may outlive its timer, so it is first compared by address with the running
    // timers and dereferenced only after a match.
    for (int i = 0; i < data->get_RunningCount(); ++i)
        if (data->GetRunning(i) == *held) return (*held)->get_State() == ItemTimerState::Running ? *held : nullptr;
    return nullptr;
}

std::string WeaponIdOf(const WeaponData::Timer* timer) {
    // Each link from timer to weapon may be absent; an absent one gives an empty id.
    const WeaponDataRecord* record = timer != nullptr ? timer->get_Item() : nullptr;
    const WeaponDefinition* weapon = record != nullptr ? record->get_Object() : nullptr;
    return weapon != nullptr ? weapon->get_Id() : std::string();
}

bool SameDay(const DateTime& a, const DateTime& b) {
    // Compares calendar days, not elapsed time: 23:59 and 00:01 two minutes later differ. A stored
    // date later than today differs as well.
    return a.get_Year() == b.get_Year() && a.get_Month() == b.get_Month() && a.get_Day() == b.get_Day();
}

// The reward amount as an unsigned 32-bit whole number: fraction dropped, negatives 0.
std::int64_t WholeAmount(float amount) {
    // Written as a negated comparison so that NaN also gives 0.
    if (!(amount > 0.0f)) return 0;
    // The limit is applied as a double because a float can't hold 4294967295 exactly. 250.9 gives
    // 250, and 5000000000 gives 4294967295.
    return static_cast<std::int64_t>(std::min(std::floor(static_cast<double>(amount)), 4294967295.0));
}

}  // namespace

// Show fills request, timeLeft and weaponId, and the reward handler reads them later, when the
// video has paid out. A non-null zones marks the class as initialised. The connections are
// declared after zones, so they are destroyed before the object whose events they belong to.
struct FeatureAvailability::State {
    bool suppressVideos = false;
    bool secondFlag = false;
    bool blockAll = false;
    ObjectPair request{nullptr, nullptr};
    TimeSpan timeLeft;
    std::string weaponId;
    std::unique_ptr<VideoAdZones> zones;
    std::vector<std::string> shown;
    MulticastEvent<>::Connection started, finished;
    MulticastEvent<const std::string&, std::int32_t>::Connection reward;
};

FeatureAvailability::State& FeatureAvailability::GetState() {
    // Constructed on first use, so it is ready for any caller, even one that runs during static
    // initialisation.
    static State state;
    return state;
}

// The getters hand out the live state, not copies. The request changes with the next Show or
// accepted reward, and the zones pointer is null before set-up and after Reset.
const std::vector<std::string>& FeatureAvailability::get_Shown() { return GetState().shown; }
const ObjectPair& FeatureAvailability::get_CurrentRequest() { return GetState().request; }
VideoAdZones* FeatureAvailability::get_Zones() { return GetState().zones.get(); }
void FeatureAvailability::set_SuppressVideos(bool value) { GetState().suppressVideos = value; }
void FeatureAvailability::set_BlockAll(bool value) { GetState().blockAll = value; }
bool FeatureAvailability::get_SuppressVideos() { return GetState().suppressVideos; }
bool FeatureAvailability::get_BlockAll() { return GetState().blockAll; }

// lifecycle

void FeatureAvailability::Initialize() {
    (void)BuildDebugPage();
    // The debug page is built in every case, but the editor gets no zones, and a repeated call
    // keeps the existing ones.
    if (engine::Application::get_isEditor() || GetState().zones != nullptr) return;
    VideoAdZones::Zones zones;
    // The upper bound is inclusive, so the plain video gets an entry too. A kind without a
    // configured value is still set, as empty text.
    for (std::int32_t kind = 0; kind <= VideoAdZones::PlainVideoKind; ++kind)
        zones.Set(kind, ConfigKeys::get_FeatureKindValue(kind).value_or(""));
    InitializeWith(std::move(zones));
}

void FeatureAvailability::InitializeWith(VideoAdZones::Zones zones) {
    GetState().zones = std::make_unique<VideoAdZones>(ConfigKeys::get_AppVersion(),
                                                 ConfigKeys::get_FeatureGateBase().value_or(""), std::move(zones));
    // Must follow the creation above, because Subscribe dereferences the zones.
    Subscribe();
}

void FeatureAvailability::Subscribe() {
    VideoAdZones& zones = *GetState().zones;
    // The connections are kept so that Reset can cut them.
    GetState().started = zones.VideoStarted.Connect([] { OnVideoStarted(); });
    GetState().finished = zones.VideoFinished.Connect([] { OnVideoFinished(); });
    GetState().reward = zones.RewardGranted.Connect(
        [](const std::string& name, std::int32_t amount) { OnRewardGranted(name, amount); });
}

void FeatureAvailability::Reset() {
    // The events are members of the zones object, so the handlers are disconnected before it is
    // destroyed.
    GetState().started.Disconnect();
    GetState().finished.Disconnect();
    GetState().reward.Disconnect();
    GetState().zones.reset();
    GetState().request = ObjectPair(nullptr, nullptr);
    GetState().timeLeft = TimeSpan{};
    GetState().suppressVideos = false;
    GetState().secondFlag = false;
    GetState().blockAll = false;
    GetState().shown.clear();
}

// availability

bool FeatureAvailability::IsAvailable(const FeatureDefinition* feature) {
    if (feature == nullptr) return false;
    if (engine::Application::get_internetReachability() == engine::NetworkReachability::NotReachable) return false;
    const std::int32_t kind = feature->get_Kind();
    if (IsKindSwitchedOff(kind)) return false;
    // Only the blocking flag counts here. Suppressed videos leave a feature available; that flag
    // is checked in Show.
    if (GetState().blockAll) return false;
    // Tested late because it can write: HasUsesLeft may refill the daily counts in the profile.
    if (IsCountedKind(kind) && !HasUsesLeft(*feature)) return false;
    // Without zones nothing is available, as in the editor after Initialize.
    return GetState().zones != nullptr && GetState().zones->IsReady(kind);
}

bool FeatureAvailability::IsAvailableById(std::int32_t kind) {
    if (!GameDatabase::get_Exists()) return false;
    // A kind without a feature is covered by the null test in IsAvailable.
    return IsAvailable(GameDatabase::get_Instance().FindFeatureOfKind(kind));
}

bool FeatureAvailability::IsKindSwitchedOff(std::int32_t kind) { return GameSettings::GetVideosOff(kind); }

bool FeatureAvailability::HasUsesLeft(const FeatureDefinition& feature) {
    // The reset comes first, or a count used up yesterday would still hide the feature today.
    CheckDailyReset();
    PlayerProfile* profile = PlayerProfile::get_Instance();
    // Both 0 and a negative count mean none left; a missing profile also reads as none.
    return profile != nullptr && profile->GetCount(feature.get_Key()) > 0;
}

// videos

void FeatureAvailability::Show(const ObjectPair& request) {
    const FeatureDefinition* feature = FeatureOf(request);
    if (feature == nullptr) return;
    const std::int32_t kind = feature->get_Kind();
    if (IsKindSwitchedOff(kind)) return;
    // Stored before the readiness test, so a new request replaces the earlier one even if no video
    // follows.
    GetState().request = request;
    // Must come after the request is stored, since GetTimerTimeLeft looks up the timer through the
    // stored request, not through an argument.
    GetState().timeLeft = GetTimeLeft(*feature);
    // The id is captured now because the timer may have finished by the time the reward is logged.
    GetState().weaponId = kind == kTimerKind ? WeaponIdOf(TimerOf(request)) : std::string();
    if (GetState().suppressVideos || GetState().zones == nullptr || !GetState().zones->IsReady(kind)) return;
    // Recorded only past the checks above, so the list holds one key for each video asked for,
    // repeats included.
    GetState().shown.push_back(feature->get_Key());
    AnalyticsReporter::LogFeatureOpened(*feature, GetState().timeLeft, GetState().weaponId);
    if (kind == VideoAdZones::PlainVideoKind)
        GetState().zones->ShowVideo(kind);
    else
        GetState().zones->ShowRewardedVideo(kind);
}

void FeatureAvailability::ShowForKind(std::int32_t kind) {
    if (!GameDatabase::get_Exists()) return;
    // If the database has no feature of this kind, Show returns at once and the stored request is
    // untouched.
    Show(ObjectPair(GameDatabase::get_Instance().FindFeatureOfKind(kind), nullptr));
}

TimeSpan FeatureAvailability::GetTimeLeft(const FeatureDefinition& feature) {
    return feature.get_Kind() == kTimerKind ? GetTimerTimeLeft() : TimeSpan{};
}

TimeSpan FeatureAvailability::GetTimerTimeLeft() {
    const WeaponData::Timer* timer = TimerOf(GetState().request);
    // A finished or unknown timer gives zero time left, the same as a feature of another kind.
    return timer != nullptr ? TimeSpan::FromMinutes(static_cast<double>(timer->get_RemainingMinutes())) : TimeSpan{};
}

// daily uses

void FeatureAvailability::CheckDailyReset() {
    // Without a trusted time the counts stay as they are; the device's own clock never decides the
    // day.
    if (!DeviceInfo::get_HasTrustedTime()) return;
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr) return;
    if (!SameDay(profile->get_StoredTime(), DeviceInfo::get_TrustedNow())) ResetDailyUses();
}

void FeatureAvailability::ResetDailyUses() {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    // Leaving here keeps the old stored time, so the next check tries the reset again.
    if (profile == nullptr || !GameDatabase::get_Exists()) return;
    // Counts are set to the limit, not raised by it: with a limit of 5 and 2 left, the new day
    // starts at 5, not 7.
    for (const FeatureDefinition* feature : GameDatabase::get_Instance().GetAllFeatures())
        if (feature != nullptr) profile->SetCount(feature->get_Key(), feature->get_UseLimit());
    // Marks the day as handled; without it every check would refill the counts.
    profile->set_StoredTime(DeviceInfo::get_TrustedNow());
}

// client events

const FeatureDefinition* FeatureAvailability::MatchRequest(const FeatureDefinition& feature) {
    // Features are compared by kind, not by address, and a cleared request ends here as having no
    // feature.
    const FeatureDefinition* requested = FeatureOf(GetState().request);
    if (requested == nullptr || requested->get_Kind() != feature.get_Kind() || GetState().zones == nullptr)
        return nullptr;
    // A stored request alone is not enough, since Show keeps it even when no video starts. The
    // zone still pending must also be the one that belongs to this kind.
    const std::optional<std::string>& pending = GetState().zones->get_PendingZone();
    if (!pending || GetState().zones->GetZone(feature.get_Kind()) != pending) return nullptr;
    return requested;
}

void FeatureAvailability::OnRewardGranted(const std::string& name, std::int32_t amount) {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    // Tested before the request is touched, so a reward arriving without a profile or a loaded
    // database leaves the request in place.
    if (profile == nullptr || !GameDatabase::get_Exists() || !GameDatabase::get_Instance().get_IsLoaded()) return;
    // The reported name is lowered to ASCII lower case before the lookup, so its capitals don't
    // matter.
    const FeatureDefinition* feature = GameDatabase::get_Instance().GetFeature(ToLowerAscii(name));
    if (feature == nullptr) {
        engine::Debug::LogWarning("Feature gate: a video reward names no feature ('" + name + "'); nothing is granted.");
        return;
    }
    if (MatchRequest(*feature) == nullptr) {
        engine::Debug::LogWarning("Feature gate: a video reward for '" + feature->get_Key() +
                                  "' matches no pending request; nothing is granted.");
        return;
    }
    // Copied before clearing, because ApplyReward still needs the mission or the timer it carries.
    const ObjectPair request = GetState().request;
    GetState().request = ObjectPair(nullptr, nullptr);  // a repeated result finds no request
    // No lower bound: a reward that arrives with no use left leaves -1, which
    // reads as none left until the next daily reset.
    if (feature->get_UseLimit() > 0)
        profile->SetCount(feature->get_Key(), profile->GetCount(feature->get_Key()) - 1);
    const std::int32_t kind = feature->get_Kind();
    if (kind < 0 || kind > kLastKind) return;

    std::string message;
    std::int32_t placeholder = 0;
    // Runs before the save so that the lowered use count and the reward are stored together.
    const std::int32_t reported = ApplyReward(*feature, request, amount, message, placeholder);
    (void)profile->Save();
    // The time left is the one taken in Show, so for a timer it tells the state before this reward
    // shortened it.
    AnalyticsReporter::LogFeatureClaimed(*feature, reported, GetState().timeLeft,
                                         kind == kTimerKind ? GetState().weaponId : std::string());
    GetState().timeLeft = TimeSpan{};
    // Only the currency and refill kinds set a message; the others end without a popup.
    if (message.empty()) return;
    // The placeholder fills the number in the localised message.
    const FormatArg args[] = {placeholder};
    const std::string text = CompositeFormat::Format(message, args);
    PopupStack::get_Instance().Push(text, PopupKind::Single,
                                    kind == kRefillKind ? PopupCallback(&OnRefillPopupClosed) : PopupCallback());
}

// Applies the reward and returns the number to log, whose unit depends on the kind: currency,
// refill units, minutes for a timer, 1 for a mission, otherwise mostly the reported amount. The
// profile is dereferenced unchecked, so the caller must have tested it.
std::int32_t FeatureAvailability::ApplyReward(const FeatureDefinition& feature, const ObjectPair& request,
                                              std::int32_t amount, std::string& message, std::int32_t& placeholder) {
    PlayerProfile& profile = *PlayerProfile::get_Instance();
    switch (feature.get_Kind()) {
        case 0: {
            // The currency comes from the feature definition; the amount reported with the video
            // is not used.
            const std::int64_t whole = WholeAmount(feature.get_CountValue());
            profile.get_Wallet().AddWithReason(GlobalSettings::RewardCurrencyId, whole, CurrencyReason, nullptr);
            message = TextLocale::GetText(MessageTable, CurrencyMessageKey);
            // The wallet takes the full 64-bit value, while the shown and logged number is capped
            // at INT32_MAX: 4294967295 shows as 2147483647.
            placeholder = static_cast<std::int32_t>(std::min<std::int64_t>(whole, INT32_MAX));
            return placeholder;
        }
        case kRefillKind:
            // Here the reported amount itself is granted, unlike the currency case.
            profile.get_RefillMeter().Add(amount, false);
            message = TextLocale::GetText(MessageTable, RefillMessageKey);
            placeholder = amount;
            return amount;
        case kLocationKind: {
            const auto* mission = dynamic_cast<const MissionDefinition*>(request.get_Second());
            // Without a mission of the rewarded location kind nothing is granted, and the amount
            // is only passed on to the log.
            if (mission == nullptr || mission->GetLocationKind() != kRewardedLocationKind) return amount;
            return GameState::get_Instance().GrantLocationReward(mission->get_LocationSceneName(),
                                                                 static_cast<std::int32_t>(feature.get_CountValue()),
                                                                 feature.get_FractionValue());
        }
        case kMissionKind:
            // The failure screen's video is a second chance: the session keeps the
            // kills made so far for its next set-up, and the mission starts again.
            if (MissionSession* session = AppRoot::FindMissionSession()) session->ContinueMission();
            // Follows ContinueMission, so the session has been told to continue before the mission
            // is left. It also runs when no session is found.
            MissionEndFlow::LeaveMission(nullptr, true, false, true);
            return 1;
        case kTimerKind: {
            // Looked up again because the timer may have finished while the video played; then
            // there is nothing to skip.
            WeaponData::Timer* timer = TimerOf(request);
            if (timer == nullptr) return amount;
            const TimeSpan span = feature.GetDuration();
            (void)timer->Skip(span);
            // Whole minutes only: a span of 90 seconds is skipped in full but logged as 1.
            return static_cast<std::int32_t>(span.get_TotalMinutes());
        }
        case kOfferKind:
            // The post-mission offer's video: the player has earned the item on offer.
            PostMissionOfferRules::GrantOffer();
            return amount;
        default:
            return amount;  // the plain video
    }
}

void FeatureAvailability::OnRefillPopupClosed(engine::GameObject*, const std::any&, PopupResult) {
    // Closes the offer panel once the player has dismissed the refill message, if a panel exists.
    if (OfferPanel::get_Exists()) OfferPanel::get_Instance()->DismissIfShown();
}

void FeatureAvailability::OnVideoStarted() {
    // Paused from the video's start until OnVideoFinished resumes it; without a music manager both
    // do nothing.
    if (MusicManager::get_Exists()) MusicManager::get_Instance()->SetPaused(true);
}

void FeatureAvailability::OnVideoFinished() {
    if (MusicManager::get_Exists()) MusicManager::get_Instance()->SetPaused(false);
}

// helpers

TimeSpan FeatureAvailability::RemainingCooldown(TimeSpan elapsed, float minutes) {
    // The negated comparison sends NaN, zero and negative cooldowns to no waiting time.
    if (!(minutes > 0.0f)) return TimeSpan{};
    const TimeSpan whole = TimeSpan::FromMinutes(static_cast<double>(minutes));
    // A cooldown of 10 minutes with 4 elapsed leaves 6; at exactly 10 elapsed it leaves zero.
    return elapsed < whole ? whole - elapsed : TimeSpan{};
}

TimeSpan FeatureAvailability::TimeLeftUntil(TimeSpan span, DateTime date) {
    const TimeSpan left = DeviceInfo::TimeUntil(date) - span;
    // Never negative: with 10 minutes until the date and a span of 15, the result is zero, not -5
    // minutes.
    return left.ticks < 0 ? TimeSpan{} : left;
}

// debug page

namespace {

DebugOptionPage& Page() {
    // Static because the debug menu is given the address of the page's group, which must stay
    // valid after the call.
    static DebugOptionPage page;
    return page;
}

// Registers the page entry in the main debug page at start-up.
const bool kPageEntryRegistered = (static_cast<void>(FeatureAvailability::get_PageEntry()), true);

// Flips a debug flag when a profile exists and shows its new state.
void Toggle(bool& flag, DebugOptionBool& option) {
    // Without a profile neither the flag nor the option changes.
    if (PlayerProfile::get_Instance() == nullptr) return;
    flag = !flag;
    // The option is set from the flag, not from its own clicked value, so the display follows the
    // real state.
    option.SetValue(flag, false);
}

}  // namespace

DebugOptionBool& FeatureAvailability::get_PageEntry() {
    static DebugOptionBool entry(PageEntryName, false, &FeatureAvailability::OpenDebugPage, false, {}, std::nullopt,
                                 engine::Color::yellow);
    return entry;
}

DebugOptionGroup& FeatureAvailability::BuildDebugPage() {
    DebugOptionPage& page = Page();
    // The page object is reused by every build, so it is restarted before options are added.
    page.Restart();
    auto add = [&page](const char* name, DebugOptionBoolCallback callback, engine::Color colour) {
        // The page owns the options through unique_ptr, and each is tied to the page's group as it
        // is created.
        page.options.push_back(std::make_unique<DebugOptionBool>(page.group, name, false, std::move(callback),
                                                                 std::any{}, colour));
    };
    add(BackName, &FeatureAvailability::CloseDebugPage, engine::Color::yellow);
    for (const char* action : {UiActionHandler::OpenFeatureKind1, UiActionHandler::OpenFeatureKind2,
                               UiActionHandler::OpenFeatureKind3, UiActionHandler::OpenFeatureKind4,
                               UiActionHandler::OpenFeatureKind5, UiActionHandler::OpenFeatureKind6}) {
        add(action, MakeActionCallback(action), engine::Color::white);
    }
    add(PostMissionOfferRules::kForceOptionName, PostMissionOfferRules::GetDebugHandler(), engine::Color::white);
    add(SimulateOffersName, PostMissionOfferRules::MakeSimulateHandler(kSimulatedOfferDraws), engine::Color::white);
    add(SuppressName, &FeatureAvailability::ToggleSuppressVideos, engine::Color::white);
    add(SecondFlagName, &FeatureAvailability::ToggleSecondFlag, engine::Color::white);
    add(BlockAllName, &FeatureAvailability::ToggleBlockAll, engine::Color::white);
    add(ResetUsesName, &FeatureAvailability::ClearResetDate, engine::Color::white);
    return page.group;
}

void FeatureAvailability::OpenDebugPage(bool, DebugOptionBool& option) {
    // The entry serves as a button, so its value goes back to false and it can be pressed again.
    option.SetValue(false, false);
    if (DebugMenu* menu = DebugMenu::get_Instance()) menu->ShowGroup(&Page().group);
}

DebugOptionBoolCallback FeatureAvailability::MakeActionCallback(const char* action) {
    // The callback captures the pointer, not the text, so the action name must outlive the option;
    // the names passed in BuildDebugPage are constants.
    return [action](bool, DebugOptionBool& option) {
        (void)VromiActionDispatch::SendAction(action, nullptr, {});
        option.SetValue(false, false);
        // Closing is requested after the action is sent and the option is reset; without a menu
        // only those two steps happen.
        if (DebugMenu* menu = DebugMenu::get_Instance()) menu->RequestClose();
    };
}

void FeatureAvailability::CloseDebugPage(bool, DebugOptionBool& option) {
    option.SetValue(false, false);
    // Goes back to the root group and leaves the menu open, unlike the action callbacks.
    if (DebugMenu* menu = DebugMenu::get_Instance()) menu->ShowRootGroup();
}

void FeatureAvailability::ToggleSuppressVideos(bool, DebugOptionBool& option) { Toggle(GetState().suppressVideos, option); }
void FeatureAvailability::ToggleSecondFlag(bool, DebugOptionBool& option) { Toggle(GetState().secondFlag, option); }
void FeatureAvailability::ToggleBlockAll(bool, DebugOptionBool& option) { Toggle(GetState().blockAll, option); }

void FeatureAvailability::ClearResetDate(bool, DebugOptionBool& option) {
    // The minimum date falls on no current day, so the next CheckDailyReset with a trusted time
    // refills the counts. Nothing is refilled at the press itself.
    if (PlayerProfile* profile = PlayerProfile::get_Instance()) profile->set_StoredTime(DateTime::MinValue());
    option.SetValue(false, false);
}

}  // namespace game
