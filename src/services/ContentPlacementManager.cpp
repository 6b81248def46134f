/*
 * Asks the placement client for content by name and reacts to the events it sends back. Initialise
 * starts the client and then hooks up the handlers; Shutdown and Reset unhook them. A push message
 * is stored as the one pending message and is shown at once, later by the WaitToShow poll, or
 * through the client's own question in ShouldShowPushContent. Once its shown flag is set,
 * ShowPendingMessage leaves it alone. The state is static and has no lock, so calls and client
 * events must not overlap on different threads.
 */
#include "services/ContentPlacementManager.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <charconv>
#include <span>

#include "analytics/AnalyticsReporter.h"
#include "core/CompositeFormat.h"
#include "debug/GameSettings.h"
#include "engine/Application.h"
#include "engine/Coroutine.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "gamedata/CountedGoalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/PlacementListingRecord.h"
#include "gamedata/StoreItemDefinition.h"
#include "platform/ContentPlacementClient.h"
#include "profile/PlayerProfile.h"
#include "services/DeviceClock.h"
#include "services/LocalNotificationInfo.h"
#include "services/PersistentCoroutineHost.h"
#include "services/TextLocale.h"
#include "services/UiStateQuery.h"
#include "storage/ConfigKeys.h"
#include "vromi/VromiActionDispatch.h"

namespace game {

// GetPlacementName indexes this table with the numeric value of a PlacementId, so the order must
// follow the enum: value 16 gives "mission_". Names that end in an underscore serve as prefixes
// for a number or id. Entries missing from the list would be null pointers, which a std::string
// cannot be built from.
const std::array<const char*, ContentPlacementManager::kPlacementCount> ContentPlacementManager::kPlacementNames{
    "game_launch", "game_resume", "main_menu", "store_opened", "mission_complete", "mission_failed",
    "more_games", "offer_wall_closed", "location_unlocked", "weapon_bought", "weapon_upgraded", "out_of_energy",
    "settings", "armory", "map", "results", "mission_", "level_up", "sale", "consumable_used",
    "tutorial_done", "event_started", "event_finished", "location_", "achievement", "share", "rate",
    "video_ad", "offer_wall", "support", "push_opt_in", "first_purchase", "repeat_purchase", "reward_",
    "item_", "purchase_", "goal_", "currency_", "restore", "custom"};

namespace {

platform::ContentPlacementClient& Client() { return platform::ContentPlacementClient::get_Instance(); }

const std::string& BadgePlacementName() {
    static const std::string name = ContentPlacementManager::GetPlacementName(PlacementId::MoreGames);
    return name;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Works byte by byte; the unsigned char parameter matters because std::tolower is undefined for
// most negative values.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Restores the waiting flag however the waiting routine ends (also when its host goes).
struct WaitingFlag {
    explicit WaitingFlag(bool& flag_) : flag(flag_) { flag = true; }
    ~WaitingFlag() { flag = false; }
    WaitingFlag(const WaitingFlag&) = delete;
    WaitingFlag& operator=(const WaitingFlag&) = delete;
    bool& flag;
};

}  // namespace

// A value outside the table gives an empty string, not null, so callers can build a std::string
// from it.
const char* ContentPlacementManager::GetPlacementName(PlacementId id) {
    const auto index = static_cast<std::size_t>(id);
    return index < kPlacementNames.size() ? kPlacementNames[index] : "";
}

const std::vector<std::string>& ContentPlacementManager::get_ExcludedScreenNames() {
    // The content objects of the boot scene's screens: each state's prefab copy keeps its root's name.
    static const std::vector<std::string> names{"LoadingStatus(Clone)",  "MissionStartPanel(Clone)",
                                                "Briefing(Clone)",       "MissionResults(Clone)",
                                                "MissionEnd(Clone)",     "WeaponPurchaseScreen(Clone)"};
    return names;
}

// client set-up

void ContentPlacementManager::Initialise(const std::string& token, const std::string& secret) {
    if (!Client().Start(token, secret)) {
        engine::Debug::LogWarning("The content-placement client is not available; placements stay off.");
        return;
    }
    Client().RegisterForPushNotifications();
    RegisterHandlers();
}

void ContentPlacementManager::RegisterHandlers() {
    // Registering twice would otherwise overwrite the old ids and leave the old handlers running
    // beside the new ones.
    RemoveHandlers();
    platform::ContentPlacementClient& client = Client();
    // RemoveHandlers relies on the order of this list: slot 0 is contentDismissed, slot 6
    // shouldShowPushContent. In the two questions answer is tested first, so once another handler
    // has said no, ShouldShowPushContent is not called and does not mark the message as shown.
    handlerIds = {
        client.contentDismissed.Add([] { ClearBadgePlacementOpen(); }),
        client.contentRequestFailed.Add([](const std::string& name) { OnContentRequestFailed(name); }),
        client.purchasePresented.Add([](const std::string& product) { OnPurchasePresented(product); }),
        client.rewardGranted.Add([](const std::string& reward) { OnRewardGranted(reward); }),
        client.pushNotificationReceived.Add([](const platform::RemoteNotifications::Notification& notification) {
            const RemoteNotificationInfo info(std::make_shared<const RemoteNotificationInfo::Native>(notification));
            OnPushNotificationReceived(&info);
        }),
        client.shouldMakeRequest.Add([](bool& answer) { answer = answer && DeclineClientDecision(); }),
        client.shouldShowPushContent.Add([](bool& answer) { answer = answer && ShouldShowPushContent(); }),
    };
}

void ContentPlacementManager::RemoveHandlers() {
    platform::ContentPlacementClient& client = Client();
    (void)client.contentDismissed.Remove(handlerIds[0]);
    (void)client.contentRequestFailed.Remove(handlerIds[1]);
    (void)client.purchasePresented.Remove(handlerIds[2]);
    (void)client.rewardGranted.Remove(handlerIds[3]);
    (void)client.pushNotificationReceived.Remove(handlerIds[4]);
    (void)client.shouldMakeRequest.Remove(handlerIds[5]);
    (void)client.shouldShowPushContent.Remove(handlerIds[6]);
    handlerIds = {};
}

void ContentPlacementManager::Shutdown() {
    if (!ConfigKeys::get_CrossPromoEnabled()) return;
    // Unhooked first, so that events the client raises while shutting down no longer arrive here.
    RemoveHandlers();
    Client().Shutdown();
}

// requests

void ContentPlacementManager::RequestContent(const std::string& name) { Client().ContentRequest(name); }

void ContentPlacementManager::RequestPlacement(PlacementId id) { RequestPlacement(id, false, std::nullopt); }

void ContentPlacementManager::RequestPlacement(PlacementId id, bool useVariant) {
    RequestPlacement(id, useVariant, std::nullopt);
}

// The shorter overloads end here. extra is passed on only with useVariant and is otherwise
// ignored.
void ContentPlacementManager::RequestPlacement(PlacementId id, bool useVariant,
                                               const std::optional<std::string>& extra) {
    const std::string name = GetPlacementName(id);
    // Requesting this placement starts the period in which GetBadgeCount answers 0; a new request
    // starts it afresh.
    if (id == PlacementId::MoreGames) {
        badgeRequested = true;
        badgeRequestTime = DeviceClock::get_LocalNow();
        badgeOpen = true;
    }
    if (useVariant)
        Client().ContentRequest(name, extra);
    else
        RequestContent(name);
}

void ContentPlacementManager::RequestNumberedPlacement(std::int32_t number) {
    RequestContent(GetPlacementName(PlacementId::Mission) + std::to_string(number));
}

void ContentPlacementManager::RequestSecondaryNumberedPlacement(std::int32_t number) {
    RequestContent(GetPlacementName(PlacementId::Location) + std::to_string(number));
}

// Goes through RequestPlacementByName, unlike the two numbered requests above, so that a listed
// reward is also noted as pending in the profile.
void ContentPlacementManager::RequestRewardPlacement(std::int32_t number) {
    RequestPlacementByName(GetPlacementName(PlacementId::Reward) + std::to_string(number));
}

// With the prefix "purchase_", the id "Gun" at 499 cents becomes "purchase_gun", the separator and
// "499". A leading store item prefix is cut off once, a negative price counts as 0, and an empty
// id sends nothing.
void ContentPlacementManager::RequestPurchasePlacement(const std::string& itemId, std::int64_t priceCents) {
    if (itemId.empty()) return;
    std::string id = itemId;
    if (StartsWith(id, kStoreItemPrefix)) id.erase(0, std::string_view(kStoreItemPrefix).size());
    const std::int64_t price = std::max<std::int64_t>(priceCents, 0);
    RequestContent(Lower(GetPlacementName(PlacementId::Purchase) + id + kPurchaseSeparator + std::to_string(price)));
}

void ContentPlacementManager::RequestCurrencyPlacement(const std::string& currencyId) {
    RequestContent(GetPlacementName(PlacementId::Currency) + currencyId);
}

void ContentPlacementManager::RequestFormattedPlacement(const std::string& text, std::int32_t number) {
    const std::array<FormatArg, 3> args{FormatArg(GetPlacementName(PlacementId::Custom)), FormatArg(Lower(text)),
                                        FormatArg(std::to_string(number))};
    RequestContent(CompositeFormat::Format(kFormattedPlacement, args));
}

void ContentPlacementManager::RequestPlacementByName(const std::string& name) {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    // Names without a listing, or without a profile to hold them, are still requested but leave
    // nothing pending.
    if (GameDatabase::get_Exists() && profile != nullptr &&
        GameDatabase::get_Instance().GetPlacementListing(name) != nullptr) {
        profile->AddPendingPlacement(name);
        const GlobalSettings* settings = GameDatabase::get_Instance().get_GlobalSettings();
        // Consumed directly after being added when the settings say so; otherwise the entry stays
        // until OnRewardGranted consumes a reward of that name.
        if (settings != nullptr && settings->get_ClaimPlacementAtOnce()) profile->ConsumePendingPlacement(name);
    }
    RequestContent(name);
}

// badge

int ContentPlacementManager::GetBadgeCount() {
    // The whole text has to be a number: "12" gives 12, while "12a", " 3" and an empty value give
    // 0.
    const auto parse = [](const std::string& text) {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size() ? value : 0;
    };
    const double hours = (DeviceClock::get_LocalNow() - badgeRequestTime).get_TotalMinutes() / 60.0;
    // A request 90 minutes ago gives 1.5 hours. Once the limit is passed the flag is cleared, so
    // later calls ask the client directly until the next request sets it again.
    if (hours > kBadgeHiddenHours && badgeRequested) {
        badgeRequested = false;
        return parse(Client().GetNotificationValue(BadgePlacementName()));
    }
    if (badgeRequested) return 0;
    return parse(Client().GetNotificationValue(BadgePlacementName()));
}

// client event handlers

void ContentPlacementManager::OnContentRequestFailed(const std::string& placementName) {
    // A failure of the badge placement is shown to the player; failures of other placements bring
    // up no popup.
    if (placementName == BadgePlacementName()) {
        const std::string format = TextLocale::GetText(kTextTable, kRequestFailedKey);
        std::string title = format;
        try {
            title = CompositeFormat::Format(format, std::span<const FormatArg>());
        } catch (const engine::FormatException&) {
            // The text is shown as written.
        }
        if (popupPresenter)
            popupPresenter(title);
        else
            engine::Debug::LogWarning("No popup stack for the placement failure popup '" + title + "'.");
    }
    badgeOpen = false;
}

void ContentPlacementManager::OnPurchasePresented(const std::string& productId) {
    // Set before the purchase starts, so that the starter already runs under this context.
    AnalyticsReporter::set_PurchaseContext(kPlacementPurchaseContext);
    if (purchaseStarter)
        purchaseStarter(productId);
    else
        engine::Debug::LogWarning("Placement content presented product '" + productId +
                                  "', but no store is wired to buy it.");
}

void ContentPlacementManager::OnRewardGranted(const std::string& rewardName) {
    if (rewardName.empty()) return;
    PlayerProfile* profile = PlayerProfile::get_Instance();
    const GameDatabase* database = GameDatabase::FindInstance();
    const std::string_view reward = GetPlacementName(PlacementId::Reward);
    const std::string_view itemPrefix = GetPlacementName(PlacementId::Item);
    const std::string_view goalPrefix = GetPlacementName(PlacementId::Goal);

    // Null for a missing database or an empty id, so a bare prefix with nothing after it grants
    // nothing.
    const auto storeItem = [database](const std::string& storeItemId) -> StoreItemDefinition* {
        return database != nullptr && !storeItemId.empty() ? database->GetStoreItem(storeItemId) : nullptr;
    };

    StoreItemDefinition* item = nullptr;
    // Matched anywhere in the name and tested first, so it wins over the prefixes below.
    // "reward_12" is consumed under its full name, the one RequestRewardPlacement makes pending.
    if (rewardName.find(reward) != std::string::npos) {
        if (profile != nullptr) profile->ConsumePendingPlacement(rewardName);
        return;
    }
    if (StartsWith(rewardName, itemPrefix)) {
        item = storeItem(rewardName.substr(itemPrefix.size()));
        // The resume placement's reward: the rewritten-save notice has been answered.
        if (item != nullptr && profile != nullptr) profile->set_ResaveNotice(false);
    } else if (StartsWith(rewardName, goalPrefix)) {
        const std::string goalId = rewardName.substr(goalPrefix.size());
        if (!goalId.empty() && database != nullptr && database->GetCountedGoal(goalId) != nullptr && profile != nullptr)
            (void)profile->AddGoalProgress(rewardName, 1);
        return;
    } else {
        // A name with none of the prefixes is taken whole as a store item id.
        item = storeItem(rewardName);
    }
    if (item != nullptr) item->Grant(kRewardGrantReason);
}

// Answering yes marks the message as shown, which keeps WaitToShow from opening it as well. A
// message without a content unit is refused here, since ShowPendingMessage handles it by popup or
// action.
bool ContentPlacementManager::ShouldShowPushContent() {
    if (pendingMessage == nullptr || pendingMessage->contentUnitId == 0 || !IsMessageAllowedNow()) return false;
    pendingMessage->shown = true;
    return true;
}

// push messages

bool ContentPlacementManager::PushMessagesIgnored() {
    return GameSettings::get_Exists() && GameSettings::get_Instance() != nullptr &&
           GameSettings::get_Instance()->get_Flag88();
}

bool ContentPlacementManager::IsMessageAllowedNow() {
    // The state is read once, so the three flags taken from it belong to the same moment.
    const UiStateQuery::UiState state = UiStateQuery::GetState();
    return state.appRootExists && !UiStateQuery::IsBlockingUiState(&get_ExcludedScreenNames()) &&
           state.profileAllowsInterruptions && !state.anyPanelShown;
}

bool ContentPlacementManager::HasUnshownPendingMessage() { return pendingMessage != nullptr && !pendingMessage->shown; }

bool ContentPlacementManager::CanShowPendingMessage() { return HasUnshownPendingMessage() && IsMessageAllowedNow(); }

bool ContentPlacementManager::IsPendingMessageSeen() { return pendingMessage != nullptr && pendingMessage->seen; }

void ContentPlacementManager::OnPushNotificationReceived(const IRemoteNotification* notification) {
    if (PushMessagesIgnored()) return;
    std::shared_ptr<PushMessage> message = PushMessage::FromRemoteNotification(notification);
    if (message == nullptr) return;
    // One message is held at a time: a newer one replaces an older one even if that was not shown
    // yet.
    pendingMessage = message;
    if (UiStateQuery::GetState().messageListenerPresent)
        (void)VromiActionDispatch::SendAction(kPushReceivedAction, nullptr, {});
    if (CanShowPendingMessage()) {
        // With a content unit nothing is opened here; the message stays pending for the client to
        // ask about through ShouldShowPushContent.
        if (pendingMessage->contentUnitId == 0) (void)ShowPendingMessage();
        return;
    }
    // One polling routine is enough, because it reads pendingMessage anew on each pass and so
    // picks up a replacement.
    if (waitingToShow) return;
    if (PersistentCoroutineHost* host = PersistentCoroutineHost::get_Instance())
        host->StartCoroutine(WaitToShow());
}

engine::IEnumerator ContentPlacementManager::WaitToShow() {
    const WaitingFlag waiting(waitingToShow);
    while (true) {
        if (CanShowPendingMessage()) {
            (void)ShowPendingMessage();
            co_return;
        }
        if (!HasUnshownPendingMessage()) co_return;
        co_yield engine::WaitForSecondsRealtime(kPollSeconds);
    }
}

bool ContentPlacementManager::IsOpenableLink(std::string_view text) {
    const std::size_t colon = text.find("://");
    if (colon == std::string_view::npos || colon == 0 || colon + 3 >= text.size()) return false;
    for (const char c : text)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    const std::string scheme = Lower(std::string(text.substr(0, colon)));
    return std::find(kOpenableSchemes.begin(), kOpenableSchemes.end(), scheme) != kOpenableSchemes.end();
}

// True means that the action was sent, not that a popup appeared, as the result of SendAction is
// dropped. The argument holds a shared pointer to PushMessage, and a receiver has to cast to
// exactly that type.
bool ContentPlacementManager::ShowMessagePopup(const std::shared_ptr<PushMessage>& message) {
    if (message == nullptr || !message->showAsPopup || message->alertBody.empty()) return false;
    (void)VromiActionDispatch::SendAction(kMessagePopupAction, nullptr, std::any(message));
    return true;
}

// Tries the content unit first, then the popup, then the payload's action, and stops at the first
// that applies. A false result after the shown flag is set does not bring the message back for
// another try.
bool ContentPlacementManager::ShowPendingMessage() {
    if (PushMessagesIgnored()) {
        pendingMessage.reset();
        return false;
    }
    if (pendingMessage == nullptr || pendingMessage->shown) return false;
    // This copy keeps the message alive if a call below replaces or resets pendingMessage.
    const std::shared_ptr<PushMessage> message = pendingMessage;
    // Set before anything is opened, so a nested call finds the message shown and returns false.
    message->shown = true;
    // The show step: the payload marks the scheduled event it names. Carrying
    // out the action is left to what shows the message (the popup runs it when
    // the player follows it).
    if (message->action) message->action->TriggerScheduledEvent();
    if (message->contentUnitId != 0) {
        Client().OpenPushContent(message->contentUnitId);
        return true;
    }
    if (ShowMessagePopup(message)) return true;
    if (!message->get_HasAction()) return false;
    // A payload is a link into the game itself: the device would hand it back to
    // the URL receiver, which performs it. No URL comes back here, so it is
    // performed directly.
    if (message->action->get_IsValid()) {
        message->action->Perform();
        return true;
    }
    const std::string& link = message->action->get_Text();
    if (!IsOpenableLink(link)) {
        engine::Debug::LogWarning("Push message " + std::to_string(message->messageId) +
                                  " carries an action that is not a link the game opens; it is dropped.");
        return false;
    }
    engine::Application::OpenURL(link);
    return true;
}

// Ignored and shown messages are dropped on pausing and on resuming alike. This comes first, so
// what reaches MarkForPopup is a message still unshown when the app is paused.
void ContentPlacementManager::OnApplicationPause(bool paused) {
    if (PushMessagesIgnored()) pendingMessage.reset();
    if (pendingMessage != nullptr && pendingMessage->shown) pendingMessage.reset();
    if (paused && pendingMessage != nullptr) pendingMessage->MarkForPopup();
}

// Returns the shared state to its start. The client itself is not shut down here, and
// purchaseStarter and popupPresenter have to be set again before purchases are started or failure
// popups appear.
void ContentPlacementManager::Reset() {
    RemoveHandlers();
    badgeRequested = false;
    badgeRequestTime = DateTime::MinValue();
    badgeOpen = false;
    pendingMessage.reset();
    waitingToShow = false;
    purchaseStarter = {};
    popupPresenter = {};
}

}  // namespace game
