/*
 * Reports which screens are showing by running a table of named checks against the engine's
 * current objects. ShownScreens gathers the names whose check passes, and TopScreen takes the last
 * one, so the row order of kScreens decides what counts as topmost. Singleton screens are asked
 * directly, while others are searched for by type or object name. The searches keep their last
 * answer in function-local statics, tied to engine::FindableVersion. Those statics have no lock,
 * so calls must not overlap on different threads.
 */
#include "main/ScreenNames.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/FindableVersion.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "main/FoundObjects.h"
#include "screens/BountyScreen.h"
#include "screens/GameFlowScreen.h"
#include "screens/LocationListScreen.h"
#include "screens/MissionEndFlow.h"
#include "screens/MissionHudController.h"
#include "screens/MissionStartPanel.h"
#include "screens/NotEnoughCurrencyScreen.h"
#include "screens/PauseMenuScreen.h"
#include "screens/PopupStack.h"
#include "screens/PromptButtonPanel.h"
#include "screens/SaleOfferScreen.h"
#include "screens/BundleScreen.h"
#include "screens/SettingsScreen.h"
#include "screens/flow/LocationDownloadScreen.h"
#include "screens/flow/LocationProgressScreen.h"
#include "screens/EventItemViews.h"
#include "screens/flow/ScheduledEventPanel.h"
#include "screens/menus/LoadoutScreen.h"
#include "screens/menus/MissionFailScreen.h"
#include "screens/menus/MissionResultsScreen.h"
#include "screens/menus/MissionRewardSequence.h"
#include "screens/menus/SettingsReportScreen.h"
#include "screens/menus/TitleScreen.h"
#include "store/CarrouselScreen.h"
#include "store/StoreActionHandler.h"
#include "store/WeaponPurchaseScreen.h"

namespace runner {

namespace {

// Asks afresh on every call and keeps nothing. The instance is fetched only once get_Exists has
// confirmed one, and a screen under an inactive parent counts as hidden.
template <class Screen>
bool SingletonShown() {
    if (!Screen::get_Exists()) return false;
    const Screen* screen = Screen::get_Instance();
    return screen != nullptr && screen->get_gameObject()->get_activeInHierarchy();
}

// A screen found by its type: any live one in an active hierarchy, looked at
// again only once what a find can give has changed.
template <class Screen>
bool ObjectShown() {
    // Each Screen type gets its own copy of these statics, so one screen's answer cannot overwrite
    // another's.
    static std::uint64_t version = 0;
    static bool shown = false;
    static FoundObjects<Screen> found;
    const std::uint64_t now = engine::FindableVersion();
    // Version 0 is never taken as a match, because `version` starts at 0 and the first call would
    // otherwise return the initial false without searching. With version 7, the first call
    // searches and stores 7, and later calls reuse the answer until the number changes.
    if (now == version && now != 0) return shown;
    // Stores the number read before the search, so a change made during the search causes a new
    // one on the next call.
    version = now;
    shown = !found.Get(false).empty();
    return shown;
}

// The panel belongs to GameFlowScreen, so that screen must pass first; this also ensures the
// instance dereferenced next exists. When this is true, "game flow" is listed as well, and
// "notice" ranks above it by its later row.
bool NoticeShown() {
    if (!SingletonShown<game::GameFlowScreen>()) return false;
    const engine::GameObject* notice = game::GameFlowScreen::get_Instance()->noticePanel.get();
    return notice != nullptr && notice->get_activeInHierarchy();
}

// Only the top entry counts: if its object is missing or inactive the answer is false, even when
// an entry beneath it is active.
bool PopupShown() {
    if (!game::PopupStack::get_Exists()) return false;
    const game::PopupEntry* top = game::PopupStack::get_Instance().get_Top();
    return top != nullptr && top->popupObject.get() != nullptr && top->popupObject->get_activeInHierarchy();
}

// The offer to finish a gun's delivery at once: an overlay without a screen
// component of its own, found by its object's name while a find can change it.
bool TimerSkipOfferShown() {
    static std::uint64_t version = 0;
    static bool shown = false;
    const std::uint64_t now = engine::FindableVersion();
    if (now == version && now != 0) return shown;
    version = now;
    // The link to the object is this exact string, suffix included; after a rename the check would
    // quietly stay false.
    const engine::GameObject* offer = engine::GameObject::Find("TimerSkipOffer(Clone)");
    // The active state is cached too, so the version has to change when objects are switched on or
    // off, not only when they appear or go.
    shown = offer != nullptr && offer->get_activeInHierarchy();
    return shown;
}

// A plain function pointer lets template instances, free functions and a static member share one
// table.
struct ScreenCheck {
    const char* name;
    bool (*shown)();
};

// Put a new screen where it lies in the stacking, not simply at the end. A row's name may differ
// from its type: "briefing" is answered by MissionEndFlow.
constexpr ScreenCheck kScreens[] = {
    {"title", &ObjectShown<game::TitleScreen>},
    {"settings", &SingletonShown<game::SettingsScreen>},
    {"settings report", &SingletonShown<game::SettingsReportScreen>},
    {"location list", &SingletonShown<game::LocationListScreen>},
    {"bounty board", &SingletonShown<game::BountyScreen>},
    {"game flow", &SingletonShown<game::GameFlowScreen>},
    {"mission start panel", &ObjectShown<game::MissionStartPanel>},
    {"sale offer", &SingletonShown<game::SaleOfferScreen>},
    {"store carousel", &SingletonShown<game::CarrouselScreen>},
    {"weapon purchase", &SingletonShown<game::WeaponPurchaseScreen>},
    {"timer skip offer", &TimerSkipOfferShown},
    {"loadout", &SingletonShown<game::LoadoutScreen>},
    {"store", &SingletonShown<game::StoreActionHandler>},
    {"bundle", &SingletonShown<game::BundleScreen>},
    {"notice", &NoticeShown},
    {"briefing", &SingletonShown<game::MissionEndFlow>},
    {"mission HUD", &game::MissionHudController::IsHudShown},
    {"pause menu", &SingletonShown<game::PauseMenuScreen>},
    {"mission failed", &SingletonShown<game::MissionFailScreen>},
    {"results", &SingletonShown<game::MissionResultsScreen>},
    {"rewards", &SingletonShown<game::MissionRewardSequence>},
    {"location progress", &ObjectShown<game::LocationProgressScreen>},
    {"scheduled event", &SingletonShown<game::ScheduledEventPanel>},
    {"location download", &SingletonShown<game::LocationDownloadScreen>},
    {"event missions", &SingletonShown<game::EventEntryListSource>},
    {"not enough currency", &SingletonShown<game::NotEnoughCurrencyScreen>},
    {"post-mission offer", &ObjectShown<game::PromptButtonPanel>},
    {"popup", &PopupShown},
};

}  // namespace

std::vector<std::string> ShownScreens() {
    std::vector<std::string> names;
    for (const ScreenCheck& check : kScreens)
        if (check.shown()) names.emplace_back(check.name);
    return names;
}

// With "game flow" and "notice" shown, this gives "the notice screen". The empty case is split off
// because back() needs at least one element.
std::string TopScreen() {
    const std::vector<std::string> names = ShownScreens();
    return names.empty() ? "no screen" : "the " + names.back() + " screen";
}

}  // namespace runner
