/*
 * Drives a panel with two layouts over a list of content entries: one that sums their progress
 * while downloading, and an interrupted one that does no work. SetMode is the switch: mode 0
 * installs CheckStep as the step that Update runs, mode 1 clears it. CheckStep tests the network,
 * refreshes the totals and, once the equipped weapons are ready, sends the close action. Start
 * picks the first mode from the entries present at that moment, so set_Data has to come before it
 * to get the downloading layout.
 */
#include "screens/flow/ContentDownloadPanel.h"

#include "app/AppRoot.h"
#include "content/ContentEntry.h"
#include "core/ResourceUtils.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "screens/menus/ScreenHolders.h"
#include "services/DownloadProgress.h"
#include "services/ReachabilityRelay.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiText.h"

namespace game {

// Runs during static initialisation, so the type is registered without an explicit call; the bool
// is there to carry the initialiser.
const bool ContentDownloadPanel::registered = [] {
    using P = ContentDownloadPanel;
    engine::TypeRegistry::Register<P, engine::MonoBehaviour>("ContentDownloadPanel")
        .Field("titleText", &P::titleText)
        .Field("extraText", &P::extraText)
        .Field("messageText", &P::messageText)
        .Field("progressText", &P::progressText)
        .Field("progressMeter", &P::progressMeter)
        .Field("downloadingGroup", &P::downloadingGroup)
        .Field("interruptedGroup", &P::interruptedGroup);
    return true;
}();

namespace {

float Now() { return engine::Time::get_unscaledTime(); }

void SetText(VromiText* text, const char* key) {
    if (text != nullptr) text->set_Text(UiHelpers::Localize(key));
}

}  // namespace

// Defined here because the header only forward-declares DownloadProgress, and destroying the
// unique_ptr member needs the complete type.
ContentDownloadPanel::ContentDownloadPanel() = default;
ContentDownloadPanel::~ContentDownloadPanel() = default;

void ContentDownloadPanel::set_Data(const std::any& value) {
    if (!value.has_value()) {
        entries.reset();
        return;
    }
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the
    // accepted types can be tried in turn. The list is copied but its elements are shared
    // pointers, so the panel follows the caller's own entries.
    if (const auto* list = std::any_cast<Entries>(&value)) {
        entries = *list;
        return;
    }
    if (const auto* shared = std::any_cast<std::shared_ptr<Entries>>(&value)) {
        if (*shared)
            entries = **shared;
        else
            entries.reset();
        return;
    }
    throw engine::ArgumentException(DownloadPanelDataError);
}

std::any ContentDownloadPanel::get_Data() const { return entries ? std::any(*entries) : std::any(); }

void ContentDownloadPanel::set_Progress(std::unique_ptr<DownloadProgress> value) { progress = std::move(value); }

void ContentDownloadPanel::Start() {
    progress = std::make_unique<DownloadProgress>();
    // An empty list still counts as data and starts in mode 0; only absent entries start
    // interrupted.
    SetMode(entries ? 0 : 1);
    running = true;
    // One second back is more than RefreshSeconds, so the first CheckStep redraws at once.
    lastUpdateTime = Now() - 1.0f;
}

void ContentDownloadPanel::Update() {
    if (stepAction) stepAction();
}

void ContentDownloadPanel::Stop() {
    running = false;
    stepAction = nullptr;
}

void ContentDownloadPanel::OnApplicationPause(bool paused) {
    if (running && !paused) SetMode(1);
}

void ContentDownloadPanel::SetMode(std::int32_t value) {
    switch (value) {
        case 0:
            SetText(titleText.get(), DownloadingTitle);
            SetText(messageText.get(), DownloadingMessage);
            mode = 0;
            Refresh();
            stepAction = [this] { CheckStep(); };
            break;
        case 1:
            SetText(titleText.get(), DownloadInterruptedTitle);
            SetText(messageText.get(), DownloadInterruptedMessage);
            SetText(extraText.get(), DownloadInterruptedExtra);
            mode = 1;
            // With no step installed, nothing polls the network or redraws until mode 0 is set
            // again.
            stepAction = nullptr;
            break;
        default:
            // Thrown before the groups are touched, so an unknown mode leaves the current layout
            // in place.
            throw engine::ArgumentException(DownloadPanelModeError + std::to_string(value));
    }
    ResourceUtils::SetActiveSafe(downloadingGroup.get(), value == 0);
    ResourceUtils::SetActiveSafe(interruptedGroup.get(), value == 1);
}

void ContentDownloadPanel::Refresh() {
    if (!entries) return;
    std::int64_t total = 0;
    std::int64_t received = 0;
    for (const auto& entry : *entries) {
        if (!entry) continue;
        const std::int64_t size = entry->GetSizeInBytes();
        total += size;
        // Each entry weighs by its size: 10,000,000 bytes at 0.5 and 30,000,000 at 0.25 give
        // 5,000,000 + 7,500,000 = 12,500,000 received of 40,000,000. The product is taken in
        // double because a float cannot hold every whole number above 16,777,216.
        received += static_cast<std::int64_t>(static_cast<double>(size) * entry->get_Progress());
    }
    if (progress == nullptr) progress = std::make_unique<DownloadProgress>();
    // Comes before the time gate, so the tracker is running even when this call is too early to
    // redraw.
    if (!progress->get_Running()) progress->Start(total, received);
    const float now = Now();
    if (now - lastUpdateTime <= RefreshSeconds) return;
    lastUpdateTime = now;
    progress->Update(received, total, false);
    if (VromiMeter* meter = progressMeter.get()) meter->set_Value(progress->get_Progress());
    if (VromiText* text = progressText.get())
        text->set_Text(UiHelpers::FormatDownloadProgress(progress->get_TotalBytes(), progress->get_Progress(),
                                                         progress->get_SecondsRemaining()));
}

void ContentDownloadPanel::CheckStep() {
    if (checkTimer > NetworkCheckSeconds) {
        checkTimer = 0.0f;
        if (!ReachabilityRelay::get_Exists() || !ReachabilityRelay::get_Instance()->IsReachable()) {
            SetMode(1);
            return;
        }
    } else {
        checkTimer += engine::Time::get_deltaTime();
    }
    Refresh();
    // The weapon content tracker finishes by callback: there is nothing to tick here.
    if (closeSent || !AppRoot::get_Exists() || !AppRoot::get_Instance()->AreEquippedWeaponsReady()) return;
    if (!HomeScreenAnchor::get_Exists()) engine::Debug::LogError(DownloadPanelHomeError);
    // Set before the action goes out and not cleared in this file, so entering mode 0 again
    // refreshes the progress but sends no second close.
    closeSent = true;
    stepAction = nullptr;
    (void)VromiActionDispatch::SendAction(CloseDialogAction, get_gameObject(), std::any());
}

}  // namespace game
