/*
 * Runs one location's content fetch from request to result. set_Data fills the request; Start
 * copies its name, leaves early when the content is ready or the network is gone, and otherwise
 * asks the session for the content. Update then polls the session for the share received and feeds
 * the meter, the text and the stall notice. The early exits, a lost network and the session's
 * answer all end in the static OnDownloadFinished, where state 0 lets a single finish through.
 * Cancelling takes its own path through HandleAction.
 */
#include "screens/flow/LocationDownloadScreen.h"

#include <cmath>
#include <limits>

#include "app/AppRoot.h"
#include "content/ContentEntry.h"
#include "core/AsciiCase.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Texture2D.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/LocationDefinition.h"
#include "missions/MissionSession.h"
#include "screens/GameFlowScreen.h"
#include "screens/PopupStack.h"
#include "screens/UiFrame.h"
#include "services/DownloadProgress.h"
#include "services/ReachabilityRelay.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"
#include "weapons/GameHelpers.h"

namespace game {

const bool LocationDownloadScreen::registered = [] {
    using S = LocationDownloadScreen;
    engine::TypeRegistry::Register<S, engine::MonoBehaviour>("LocationDownloadScreen")
        .Field("progressGroup", &S::progressGroup)
        .Field("progressText", &S::progressText)
        .Field("progressMeter", &S::progressMeter)
        .Field("pictureWidget", &S::pictureWidget)
        .Field("stallNotice", &S::stallNotice);
    return true;
}();

namespace {

MissionSession* Session() { return AppRoot::FindMissionSession(); }

// Without a watcher the network counts as gone.
bool IsConnected() { return ReachabilityRelay::get_Exists() && ReachabilityRelay::get_Instance()->IsReachable(); }

float Now() { return engine::Time::get_unscaledTime(); }

}  // namespace

LocationDownloadScreen::LocationDownloadScreen() = default;
LocationDownloadScreen::~LocationDownloadScreen() = default;

void LocationDownloadScreen::set_Data(const std::any& value) {
    // any_cast matches exact types, so a const char* is not taken as a name. A value of some other
    // type, or an empty one, leaves the earlier request in force.
    if (const auto* given = std::any_cast<LocationDownloadRequest>(&value)) {
        request = *given;
    } else if (const auto* name = std::any_cast<std::string>(&value)) {
        request = LocationDownloadRequest(*name, 0);
    } else if (const auto* mode = std::any_cast<std::int32_t>(&value)) {
        const MissionSession* session = Session();
        request = LocationDownloadRequest(session != nullptr ? session->get_LocationSceneName() : std::string(), *mode);
    }
}

void LocationDownloadScreen::set_Progress(std::unique_ptr<DownloadProgress> value) { progress = std::move(value); }

float LocationDownloadScreen::get_ReceivedMb() const {
    const MissionSession* session = Session();
    float fraction = 0.0f;
    if (session == nullptr || !session->GetContentFetchProgress(locationSceneName, fraction)) return 0.0f;
    // totalBytes is the size Start read: a fraction of 0.25 of 209,715,200 bytes is 52,428,800,
    // and divided by 1,048,576 that makes 50 MB.
    return fraction * totalBytes / BytesPerMegabyte;
}

void LocationDownloadScreen::Start() {
    // Has to be set before the OnDownloadFinished calls below, which compare their name with it. A
    // later set_Data changes the request but not the fetch under way.
    locationSceneName = request.locationSceneName;
    MissionSession* session = Session();
    if (session != nullptr && session->IsContentReady(locationSceneName)) {
        OnDownloadFinished(0, locationSceneName);
        return;
    }
    UiFrame::SetPanelVisible(false);
    // Other modes keep the group hidden until the content has been requested. While it is hidden
    // Update returns at once, so there is no polling either.
    if (engine::GameObject* group = progressGroup.get()) group->SetActive(request.mode == 0);
    state = 0;
    totalBytes = session != nullptr ? static_cast<float>(session->GetContentFetchSize(locationSceneName)) : 0.0f;
    LoadPicture();
    // Below any real amount, so the first poll sees a change even at 0 MB and draws the meter and
    // text. The poll time far in the past lets the first Update through the interval gate.
    lastReceivedMb = -1.0f;
    lastPollTime = -1.0e9f;
    SetStallShown(false);
    if (session == nullptr || !IsConnected()) {
        OnDownloadFinished(1, locationSceneName);
        return;
    }
    // Named after the location; its start and finish hooks stay empty, since
    // nothing on the platform side follows a location's download.
    progress = std::make_unique<DownloadProgress>();
    progress->set_Tag(std::any(locationSceneName));
    // Dividing and then multiplying by a power of two loses nothing in float, so the byte count
    // comes back as totalBytes held it. The share already received goes in too, so a fetch that is
    // partly done does not start from zero.
    progress->Start(static_cast<std::int64_t>(get_TotalMb() * BytesPerMegabyte),
                    static_cast<std::int64_t>(get_ReceivedMb() * BytesPerMegabyte));
    state = 0;
    lastChangeTime = Now();
    // The answer names the location only: the screen may be gone when it comes.
    const std::string name = locationSceneName;
    session->RequestLocationContent(name, [name](std::int32_t result) { OnDownloadFinished(result, name); });
    if (engine::GameObject* group = progressGroup.get()) group->SetActive(true);
}

void LocationDownloadScreen::LoadPicture() {
    const GameDatabase* database = GameDatabase::FindInstance();
    const LocationDefinition* location = database != nullptr ? database->FindLocation(locationSceneName) : nullptr;
    if (location == nullptr) return;
    const std::vector<std::string> names = location->GetContentNames();
    // Only the first content name counts: "dam" asks for "picture_dam", and a location without
    // names asks for the bare prefix.
    const std::string name = names.empty() ? std::string() : names.front();
    // The answer may come after the screen has gone: its entry is then let go.
    (void)StartCoroutine(GameHelpers::LoadIndexedAssetRoutine(
        location, LocationPicturePrefix + name,
        [](const std::shared_ptr<ContentEntry>& entry, engine::Texture2D* texture) {
            if (LocationDownloadScreen* screen = get_Instance())
                screen->OnPictureLoaded(entry, texture);
            else if (entry)
                (void)entry->Release(false);
        }));
}

void LocationDownloadScreen::OnPictureLoaded(const std::shared_ptr<ContentEntry>& entry, engine::Texture2D* texture) {
    // Kept even when there is no texture or widget to show it, so that OnDestroy can release it.
    pictureEntry = entry;
    VromiWidget* widget = pictureWidget.get();
    if (widget == nullptr || texture == nullptr) return;
    widget->set_Texture(texture);
    widget->set_Color(engine::Color::white);
}

void LocationDownloadScreen::Update() {
    const engine::GameObject* group = progressGroup.get();
    if (group == nullptr || !group->get_activeSelf()) return;
    const float now = Now();
    if (now - lastPollTime <= PollSeconds) return;
    lastPollTime = now;
    // Only a watcher that reports the network gone ends a running download.
    if (ReachabilityRelay::get_Exists() && !ReachabilityRelay::get_Instance()->IsReachable()) {
        OnDownloadFinished(1, locationSceneName);
        return;
    }
    const float received = get_ReceivedMb();
    const float total = get_TotalMb();
    // The tracker hears of every poll, including those where nothing arrived; the meter and text
    // below are redrawn only when the amount moves.
    if (progress != nullptr)
        progress->Update(static_cast<std::int64_t>(received * BytesPerMegabyte),
                         static_cast<std::int64_t>(total * BytesPerMegabyte), false);
    // min() is the smallest normal positive float, about 1.2e-38, so in effect any difference
    // counts as a change, a drop included.
    if (std::fabs(received - lastReceivedMb) > std::numeric_limits<float>::min()) {
        lastReceivedMb = received;
        lastChangeTime = now;
        if (IsStallShown()) SetStallShown(false);
        const float fraction = progress != nullptr ? progress->get_Progress() : 0.0f;
        if (VromiMeter* meter = progressMeter.get()) meter->set_Value(fraction);
        if (VromiText* text = progressText.get())
            text->set_Text(UiHelpers::FormatDownloadProgress(
                progress != nullptr ? progress->get_TotalBytes() : 0, fraction,
                progress != nullptr ? progress->get_SecondsRemaining() : 0.0f));
    } else if (!IsStallShown() && now - lastChangeTime > StallSeconds) {
        // With the last change at 40.0, the first poll later than 55.0 shows the notice. The fetch
        // goes on regardless, and the next change hides the notice again.
        SetStallShown(true);
    }
}

void LocationDownloadScreen::OnDestroy() {
    MonoSingleton<LocationDownloadScreen>::OnDestroy();
    if (pictureEntry) (void)pictureEntry->Release(false);
    pictureEntry.reset();
    // Brings back the panel that Start hid. It also runs when Start left early without hiding it.
    UiFrame::SetPanelVisible(true);
}

bool LocationDownloadScreen::HandleAction(const std::string& action, engine::GameObject* /*sender*/,
                                          const std::any& /*data*/) {
    if (action != CancelAction) return false;
    // Closes with the same action as a finish, but shows no popup and reopens nothing here.
    if (MissionSession* session = Session()) session->CancelDownload(locationSceneName);
    (void)VromiActionDispatch::SendAction(DefaultOverlayOnAction, get_gameObject(), std::any());
    return true;
}

// Static and given the name because it can run with no screen open. The state guard and the
// closing action are then skipped, and the result alone decides between popup and reopening.
void LocationDownloadScreen::OnDownloadFinished(std::int32_t result, const std::string& name) {
    LocationDownloadScreen* screen = get_Exists() ? get_Instance() : nullptr;
    // An answer for another location must not close this screen. Its result is not looked at,
    // since the readiness check decides whether that location opens.
    if (screen != nullptr && (name.empty() || !EqualsIgnoringCase(name, screen->locationSceneName))) {
        OpenLocationWhenReady(name);
        return;
    }
    if (screen != nullptr) {
        // A later finish is dropped whole here, so it brings neither a second popup nor a second
        // reopening.
        if (screen->state != 0) return;
        // Every nonzero result counts as failed, but only 1 brings the popup below; other values
        // close the screen without one.
        screen->state = result != 0 ? 2 : 1;
        if (screen->progress != nullptr) screen->progress->Stop();
        (void)VromiActionDispatch::SendAction(DefaultOverlayOnAction, screen->get_gameObject(), std::any());
    }
    if (result == 1) {
        if (GameFlowScreen::get_Exists())
            PopupStack::get_Instance().Push(UiHelpers::Localize(FailedText), PopupKind::Single);
    } else if (result == 0) {
        OpenLocationWhenReady(name);
    }
}

void LocationDownloadScreen::OpenLocationWhenReady(const std::string& name) {
    const MissionSession* session = Session();
    // Readiness is asked of the session again rather than taken from the result, so content that
    // is not ready opens nothing.
    if (session == nullptr || !session->IsContentReady(name) || !GameFlowScreen::get_Exists()) return;
    if (GameFlowScreen* flow = GameFlowScreen::get_Instance()) flow->ReopenLocation(name);
}

void LocationDownloadScreen::SetStallShown(bool shown) {
    engine::Component* notice = stallNotice.get();
    if (notice == nullptr) return;
    engine::GameObject* object = notice->get_gameObject();
    if (object->get_activeSelf() != shown) object->SetActive(shown);
}

bool LocationDownloadScreen::IsStallShown() const {
    const engine::Component* notice = stallNotice.get();
    // A notice that is not assigned counts as not shown.
    return notice != nullptr && notice->get_gameObject()->get_activeSelf();
}

}  // namespace game
