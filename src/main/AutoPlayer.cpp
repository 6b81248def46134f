#include "main/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "app/AppRoot.h"
#include "core/InputManager.h"
#include "core/InputTrace.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/FindableVersion.h"
#include "engine/Quaternion.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/Vector3.h"
#include "main/EventLog.h"
#include "main/FoundObjects.h"
#include "main/ScreenNames.h"
#include "main/ShownOffer.h"
#include "app/PostMissionOfferRules.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/TierSetDefinition.h"
#include "gamedata/ContentDefinition.h"
#include "screens/BankListItem.h"
#include "screens/RefillMeterPanel.h"
#include "screens/BundleScreen.h"
#include "screens/CurrencyListItem.h"
#include "screens/BountyListItem.h"
#include "screens/BountyScreen.h"
#include "screens/GameFlowScreen.h"
#include "screens/flow/LocationDownloadScreen.h"
#include "screens/ScheduledEventButton.h"
#include "screens/WeaponSlotMenu.h"
#include "screens/ScopeViewPanel.h"
#include "screens/PromptButtonPanel.h"
#include "weapons/ScopeAbility.h"
#include "screens/flow/ScheduledEventPanel.h"
#include "screens/tutorial/TutorialActionStep.h"
#include "screens/tutorial/TutorialSequence.h"
#include "screens/EventItemViews.h"
#include "screens/EventRows.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/ScheduledMissionDefinition.h"
#include "screens/LocationListScreen.h"
#include "screens/MissionBubbleField.h"
#include "screens/MissionEndFlow.h"
#include "screens/MissionHudController.h"
#include "screens/MissionStartPanel.h"
#include "screens/OfferButton.h"
#include "screens/SaleOfferScreen.h"
#include "screens/NotEnoughCurrencyScreen.h"
#include "screens/PauseMenuScreen.h"
#include "screens/PopupStack.h"
#include "presentation/AudioVolumeSettings.h"
#include "presentation/OverviewCamera.h"
#include "screens/SettingsScreen.h"
#include "screens/RegionNavigationItem.h"
#include "screens/TetheredBubble.h"
#include "screens/ZoomPanel.h"
#include "platform/AlertCenter.h"
#include "screens/ScopeViewPanel.h"
#include "gamedata/ConsumableData.h"
#include "gamedata/RefillPackDefinition.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/LocationDefinition.h"
#include "screens/flow/LocationProgressScreen.h"
#include "screens/menus/CameraViewInputRelay.h"
#include "screens/menus/LoadoutScreen.h"
#include "screens/menus/MissionFailScreen.h"
#include "screens/menus/MissionResultsScreen.h"
#include "screens/menus/MissionRewardSequence.h"
#include "screens/menus/RewardEffectSet.h"
#include "screens/menus/RewardFlyEffect.h"
#include "screens/menus/TitleScreen.h"
#include "actors/AnimalActor.h"
#include "actors/FlyingActor.h"
#include "actors/ChargeStates.h"
#include "actors/ExplosiveActor.h"
#include "engine/Screen.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/RigCameraShot.h"
#include "weapons/ShooterRig.h"
#include "weapons/ShotRaycaster.h"
#include "weapons/WeaponMagazine.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ItemAmount.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreListingDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponModuleSlot.h"
#include "gamedata/WeaponRecord.h"
#include "profile/PlayerProfile.h"
#include "screens/WeaponInfoPanel.h"
#include "profile/PurchaseManager.h"
#include "profile/store/IStore.h"
#include "store/CarrouselListItem.h"
#include "store/CarrouselScreen.h"
#include "store/CarrouselSlotButton.h"
#include "store/CarrouselUpgrades.h"
#include "store/StoreActionHandler.h"
#include "screens/BouncyScrollList.h"
#include "store/WeaponPurchaseScreen.h"
#include "vromi/VromiTransitionTweener.h"
#include "weapons/WeaponData.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiSlider.h"

namespace runner {

namespace {

using game::AppRoot;
using game::VromiButton;

float Now() { return engine::Time::get_realtimeSinceStartup(); }

// What engine::Object::FindObjectsOfType<T>() gives, without walking every component each time.
template <class T>
std::vector<T*> Found() {
    static FoundObjects<T> found;
    return found.Get(false);
}

int Mode() {
    const AppRoot* root = AppRoot::get_Exists() ? AppRoot::get_Instance() : nullptr;
    return root != nullptr ? root->get_Mode() : -1;
}

bool InputBlocked() {
    const game::InputManager* input = game::InputManager::get_Exists() ? game::InputManager::get_Instance() : nullptr;
    return input != nullptr && input->inputBlocked;
}

// Where the button shows on screen, when a touch there would reach it: it is
// active and enabled, a camera that draws its layer shows its collider's centre,
// and it is the first thing under that point.
std::optional<engine::Vector2> TouchablePointOf(const engine::GameObject* object) {
    const auto* collider = object->GetComponent<engine::Collider>();
    if (collider == nullptr || !collider->get_enabled()) return std::nullopt;
    std::vector<engine::Camera*> cameras = engine::Camera::get_allCameras();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const engine::Camera* a, const engine::Camera* b) { return a->get_depth() > b->get_depth(); });
    for (const engine::Camera* camera : cameras) {
        if ((camera->get_cullingMask() & (1 << object->get_layer())) == 0) continue;
        const engine::Vector3 point = camera->WorldToScreenPoint(collider->get_bounds().get_center());
        if (point.z <= 0.0f || !camera->get_pixelRect().Contains(point)) continue;
        const engine::Vector2 screen(point.x, point.y);
        const std::vector<game::InputTarget> under = game::InputTrace::Route(screen);
        if (!under.empty() && under.front().gameObject.get() == object) return screen;
        return std::nullopt;
    }
    return std::nullopt;
}

// A point of a horizontal list's strip, towards its right end, where a touch
// reaches the list itself rather than one of its items.
std::optional<engine::Vector2> ListStripPoint(const game::BouncyScrollList* list) {
    if (list == nullptr || !list->get_gameObject()->get_activeInHierarchy()) return std::nullopt;
    const auto* collider = list->get_gameObject()->GetComponent<engine::Collider>();
    if (collider == nullptr || !collider->get_enabled()) return std::nullopt;
    const engine::Bounds bounds = collider->get_bounds();
    for (const engine::Camera* camera : engine::Camera::get_allCameras()) {
        if ((camera->get_cullingMask() & (1 << list->get_gameObject()->get_layer())) == 0) continue;
        const engine::Vector3 centre = camera->WorldToScreenPoint(bounds.get_center());
        const engine::Vector3 right = camera->WorldToScreenPoint(bounds.get_center() + engine::Vector3::right * bounds.get_extents().x);
        if (centre.z <= 0.0f) continue;
        const engine::Vector2 screen(centre.x + (right.x - centre.x) * 0.8f, centre.y);
        if (!camera->get_pixelRect().Contains(engine::Vector3(screen.x, screen.y, 0.0f))) continue;
        const std::vector<game::InputTarget> under = game::InputTrace::Route(screen);
        if (!under.empty() && under.front().gameObject.get() == list->get_gameObject()) return screen;
        return std::nullopt;
    }
    return std::nullopt;
}

// A point of a full-screen touch area, right of the screen's middle, where it is the first
// thing under the finger and a sideways drag leftwards stays on it.
std::optional<engine::Vector2> BackdropPoint(const game::CameraViewInputRelay& area) {
    const engine::GameObject* object = area.get_gameObject();
    if (!object->get_activeInHierarchy() || !area.get_enabled()) return std::nullopt;
    const float width = static_cast<float>(engine::Screen::get_width());
    const float height = static_cast<float>(engine::Screen::get_height());
    const auto takes = [object](const engine::Vector2& at) {
        const std::vector<game::InputTarget> under = game::InputTrace::Route(at);
        return !under.empty() && under.front().gameObject.get() == object;
    };
    for (float y = 0.5f; y > 0.05f; y -= 0.1f)
        for (float x = 0.7f; x < 0.95f; x += 0.05f) {
            const engine::Vector2 from(width * x, height * y);
            const engine::Vector2 to(from.x - AutoPlayer::kBackdropDragPixels, from.y);
            if (takes(from) && takes(to) && takes(engine::Vector2((from.x + to.x) * 0.5f, from.y))) return from;
        }
    return std::nullopt;
}

std::optional<engine::Vector2> TouchablePoint(const VromiButton& button) {
    const engine::GameObject* object = button.get_gameObject();
    if (!object->get_activeInHierarchy() || !button.get_enabled() || button.get_Disabled()) return std::nullopt;
    return TouchablePointOf(object);
}

// Where a screen shows a point of the world that the object's camera draws.
std::optional<engine::Vector2> ScreenPointOf(const engine::GameObject& object, const engine::Vector3& world) {
    const engine::Camera* found = nullptr;
    for (const engine::Camera* camera : engine::Camera::get_allCameras())
        if ((camera->get_cullingMask() & (1 << object.get_layer())) != 0 &&
            (found == nullptr || camera->get_depth() > found->get_depth()))
            found = camera;
    if (found == nullptr) return std::nullopt;
    const engine::Vector3 point = found->WorldToScreenPoint(world);
    return engine::Vector2(point.x, point.y);
}

bool Sends(const VromiButton& button, const std::string& action) {
    for (const auto* list : {&button.clickActions, &button.pressActions})
        if (std::find(list->begin(), list->end(), action) != list->end()) return true;
    return false;
}

game::PlayerProfile* Profile() {
    game::AppRoot* root = AppRoot::get_Exists() ? AppRoot::get_Instance() : nullptr;
    return root != nullptr && root->get_IsProfileReady() ? root->get_Profile() : nullptr;
}

// The wallet holds the item's first current price.
bool WalletPays(const game::StoreItemDefinition& item) {
    const std::vector<game::ItemAmount> costs = item.GetCurrentCosts();
    game::PlayerProfile* profile = Profile();
    return !costs.empty() && profile != nullptr &&
           profile->get_Wallet().GetBalance(costs.front().get_Id()) >= costs.front().get_Count();
}

// What the gun or part costs in the spent currency, when it can be paid with it.
std::optional<std::int64_t> SpentCost(const game::WeaponDefinition& definition) {
    for (const game::ItemAmount& cost : definition.GetCosts())
        if (cost.get_Id() == AutoPlayer::kSpentCurrency) return cost.get_Count();
    return std::nullopt;
}

std::string Describe(const engine::Vector2& point) {
    return "(" + std::to_string(static_cast<int>(std::lround(point.x))) + ", " +
           std::to_string(static_cast<int>(std::lround(point.y))) + ")";
}

}  // namespace

// --- generator ---

std::uint64_t AutoPlayer::Generator::Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

float AutoPlayer::Generator::Range(float low, float high) {
    const double unit = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
    return low + static_cast<float>(unit * (high - low));
}

int AutoPlayer::Generator::Between(int low, int high) {
    if (high <= low) return low;
    return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
}

// --- the player ---

std::string AutoPlayer::AffordableGun(game::PlayerProfile& profile) {
    const game::GameDatabase* database = game::GameDatabase::FindInstance();
    if (database == nullptr || !database->get_IsLoaded()) return {};
    const game::WeaponDefinition* carried = database->GetWeaponDefinition(profile.GetEquippedWeaponId(0));
    if (carried == nullptr) return {};
    const std::int64_t coins = profile.get_Wallet().GetBalance(kSpentCurrency);
    // The store carousel of the gun carried lists the guns of the listing group named by its class.
    const auto* group = database->GetStoreListingGroup(game::WeaponDefinition::GetEnumText(carried->get_Class()));
    if (group == nullptr) return {};
    for (const auto& listing : *group) {
        game::StoreItemDefinition* item = listing != nullptr ? listing->GetStoreItem() : nullptr;
        const game::WeaponDefinition* gun = item != nullptr ? item->GetWeaponDefinition() : nullptr;
        if (gun == nullptr || profile.get_OwnedWeapons().Contains(gun->get_Id())) continue;
        // Offered once the mission that opens it is played.
        if (gun->get_UnlockMissionId().empty() || !profile.ContainsId(gun->get_UnlockMissionId())) continue;
        if (const std::optional<std::int64_t> cost = SpentCost(*gun); cost && *cost <= coins) return gun->get_Id();
    }
    return {};
}

const game::WeaponDefinition* AutoPlayer::AffordableRank(game::PlayerProfile& profile, const std::string& weaponId) {
    const game::GameDatabase* database = game::GameDatabase::FindInstance();
    if (database == nullptr || !database->get_IsLoaded() || !profile.get_OwnedWeapons().Contains(weaponId)) return nullptr;
    const game::WeaponRecord* record = database->GetWeapon(weaponId);
    const game::WeaponModuleSlot* ranks = record != nullptr ? record->GetModuleSlot(kRankSlot) : nullptr;
    if (ranks == nullptr) return nullptr;
    const int next = profile.GetModuleLevel(kRankSlot, weaponId) + 1;
    if (next > ranks->get_LastOptionIndex()) return nullptr;
    const game::WeaponDefinition* rank = ranks->GetOption(next);
    // A rank bought that still builds is paid for.
    if (rank != nullptr && AppRoot::get_Exists())
        if (const game::WeaponData* data = AppRoot::get_Instance()->get_WeaponData();
            data != nullptr && data->FindTimer(weaponId, rank->get_Id()) != nullptr)
            return nullptr;
    const std::int64_t coins = profile.get_Wallet().GetBalance(kSpentCurrency);
    const std::optional<std::int64_t> cost = rank != nullptr ? SpentCost(*rank) : std::nullopt;
    return cost && *cost <= coins ? rank : nullptr;
}

AutoPlayer::AutoPlayer(std::uint32_t seed_, bool useMouse_, EventLog* log_)
    : random(0x6D61726B736D616EULL ^ seed_), useMouse(useMouse_), log(log_), seed(seed_) {}

bool AutoPlayer::ScreensSettled() const { return Now() - screensChanged >= settleSeconds; }

void AutoPlayer::WatchScreens() {
    // What the log read at the end of the last frame, unless something ran since.
    std::vector<std::string> now =
        log != nullptr && log->get_ScreensCurrent() ? log->get_ShownScreens() : ShownScreens();
    if (now == screens) return;
    screens = std::move(now);
    screensChanged = Now();
    // A person takes in a new screen before touching it.
    settleSeconds = random.Range(0.4f, 0.7f);
}

void AutoPlayer::BeforeFrame() {
    if (get_Failed() || stage == Stage::Done) return;
    if (awayUntil) {
        if (away && Now() >= *awayUntil) {
            away = false;
            backgroundChange = false;
            awayUntil = Now() + kReturnLookSeconds;
        }
        if (Now() < *awayUntil) return;
        // Back in the game and looked at what it shows: the time away counts against no wait.
        stageSince += kAwaySeconds + kReturnLookSeconds;
        awayUntil.reset();
        Acted();
    }
    NoteEarlierLosses();
    WatchScreens();
    TrackTarget();
    if (gesture.empty()) Decide();
    if (get_Failed() || gesture.empty()) return;
    const InputStep step = gesture.front();
    gesture.pop_front();
    Feed(step);
}

void AutoPlayer::Feed(const InputStep& step) {
    switch (step.contact) {
        case Contact::Down:
            if (useMouse) {
                engine::Input::SetMousePosition(engine::Vector3(step.position.x, step.position.y, 0.0f));
                engine::Input::SetMouseButton(0, true);
            } else {
                engine::Input::BeginTouch(step.finger, step.position);
            }
            break;
        case Contact::Move:
            if (useMouse)
                engine::Input::SetMousePosition(engine::Vector3(step.position.x, step.position.y, 0.0f));
            else
                engine::Input::MoveTouch(step.finger, step.position);
            break;
        case Contact::Up:
            if (useMouse)
                engine::Input::SetMouseButton(0, false);
            else
                engine::Input::EndTouch(step.finger);
            break;
        case Contact::None:
            break;
    }
}

void AutoPlayer::Tap(const engine::Vector2& point) {
    gesture.push_back({Contact::Down, point});
    // A finger rests on the glass a moment before it lifts.
    for (int hold = random.Between(1, 3); hold > 0; --hold) gesture.push_back({});
    gesture.push_back({Contact::Up, point});
    Pause(random.Between(6, 14));
}

void AutoPlayer::Drag(const engine::Vector2& from, const engine::Vector2& to, int frames) {
    gesture.push_back({Contact::Down, from});
    frames = std::max(frames, 1);
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        gesture.push_back({Contact::Move, engine::Vector2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t)});
    }
    gesture.push_back({Contact::Up, to});
    Pause(random.Between(2, 5));
}

// A steady swipe leftwards along a list's strip from the point; where it ends.
engine::Vector2 AutoPlayer::SwipeAlongStrip(const engine::Vector2& point) {
    const engine::Vector2 to(point.x - kListDragPixels, point.y);
    gesture.push_back({Contact::Down, point});
    for (int i = 1; i <= kListDragFrames; ++i)
        gesture.push_back({Contact::Move,
                           engine::Vector2(point.x - kListDragPixels * static_cast<float>(i) /
                                                         static_cast<float>(kListDragFrames),
                                           point.y)});
    gesture.push_back({Contact::Up, to});
    return to;
}

void AutoPlayer::Pause(int frames) {
    for (; frames > 0; --frames) gesture.push_back({});
}

void AutoPlayer::Await(const std::string& what, float seconds) {
    // Each awaited thing keeps its own clock, so waits that take turns do not restart each other.
    const float now = Now();
    const auto [entry, added] = waits.try_emplace(what, now);
    if (!added && now - entry->second > seconds) TimedOut(what, seconds);
}

void AutoPlayer::TimedOut(const std::string& what, float seconds) {
    Fail("timed out after " + std::to_string(static_cast<int>(seconds)) + " s waiting for " + what + " on " +
         TopScreen());
}

void AutoPlayer::Fail(const std::string& message) {
    failure = message;
    if (log != nullptr) log->Add("autoplay: " + message);
}

bool AutoPlayer::TapButton(VromiButton& button, const std::string& label) {
    const std::optional<engine::Vector2> point = TouchablePoint(button);
    if (!point) return false;
    // The same button is not pressed twice in a row at once: the first press may still be at work.
    if (lastTapped.get() == &button && Now() - lastTapTime < 1.0f) return false;
    // Somewhere on the button near its middle, as a finger lands; checked again where it lands.
    const auto* collider = button.get_gameObject()->GetComponent<engine::Collider>();
    engine::Vector2 at = *point;
    if (collider != nullptr) {
        const float reach = std::min(4.0f, 0.25f * std::min(collider->get_bounds().get_extents().x,
                                                            collider->get_bounds().get_extents().y));
        // One draw a statement: the order of two draws among a call's arguments is the compiler's choice.
        const float offsetY = random.Range(-reach, reach);
        const float offsetX = random.Range(-reach, reach);
        at = engine::Vector2(point->x + offsetX, point->y + offsetY);
        const std::vector<game::InputTarget> under = game::InputTrace::Route(at);
        if (under.empty() || under.front().gameObject.get() != button.get_gameObject()) at = *point;
    }
    Tap(at);
    lastTapped = &button;
    lastTapTime = Now();
    Acted();
    if (log != nullptr) log->Add("autoplay: tap " + label + " at " + Describe(at));
    return true;
}

// A gun bought with a wait is on its way: the offer to finish its delivery at
// once is declined the first time; then the stats' finish-now button asks for
// it again and it is taken, when the gems pay for it.
bool AutoPlayer::DecideDeliverySkip(const game::WeaponPurchaseScreen& purchase) {
    const std::string& weaponId = purchase.get_WeaponId();
    const game::WeaponData::Timer* delivery = game::WeaponData::FindRootTimer(weaponId);
    if (delivery == nullptr || delivery->get_IsFinished()) return false;
    if (!deliverySkipDeclined) {
        if (TapAction({game::WeaponPurchaseScreen::CancelPurchaseAction})) deliverySkipDeclined = true;
        else Await("the offer to finish the delivery of '" + weaponId + "'", kScreenSeconds);
        return true;
    }
    game::PlayerProfile* profile = Profile();
    const game::ItemAmount price =
        game::WeaponPurchaseScreen::GetTimerSkipPrice(weaponId, delivery->get_RemainingMinutes());
    if (profile == nullptr || price.get_Count() > profile->get_Wallet().GetBalance(price.get_Id())) return false;
    if (TapAction({game::WeaponPurchaseScreen::ConfirmPurchaseAction})) return true;
    if (!deliverySkipAsked && TapAction({game::WeaponPurchaseScreen::SkipWeaponTimerAction})) {
        deliverySkipAsked = true;
        return true;
    }
    Await(deliverySkipAsked ? "the offer to finish the delivery of '" + weaponId + "'"
                            : "the finish-now button of '" + weaponId + "'",
          kScreenSeconds);
    return true;
}

bool AutoPlayer::TapAction(std::initializer_list<const char*> actions) {
    if (InputBlocked() || !ScreensSettled()) return false;
    if (const std::uint64_t version = engine::FindableVersion(); version != buttonsVersion || version == 0) {
        buttons = Found<VromiButton>();
        buttonsVersion = version;
    }
    for (const char* action : actions)
        for (VromiButton* button : buttons)
            if (Sends(*button, action) && TapButton(*button, action)) return true;
    return false;
}

void AutoPlayer::Decide() {
    // Taps that change nothing do not keep a stage going for ever either.
    if (stage != shownStage) {
        shownStage = stage;
        stageSince = Now();
    }
    if (const auto limit = StageLimit(); limit.second > 0.0f && Now() - stageSince > limit.second) {
        TimedOut(limit.first, limit.second);
        return;
    }
    if (AnswerAlert()) return;
    if (BuyRefillWhenAsked()) return;
    if (DecideScheduledEvent() || DecideEventMissions()) return;
    if (FollowTutorialStep()) return;
    switch (stage) {
        case Stage::Boot:
            if (Mode() == AppRoot::kModeMenu) {
                stage = Stage::Title;
                Acted();
            } else {
                Await("the menu (application mode 4)", kBootSeconds);
            }
            return;
        case Stage::Title:
            if (Found<game::TitleScreen>().empty()) {
                // A link opened in the menu may have put its screen over the title: back leads to the title.
                if (TapAction({game::WeaponPurchaseScreen::NavigateBackAction})) return;
                Await("the title screen", kScreenSeconds);
                return;
            }
            if (TapAction({game::TitleScreen::GoToGameFlowAction})) {
                stage = Stage::ToMission;
                return;
            }
            Await("the title screen's play button", kScreenSeconds);
            return;
        case Stage::ToMission:
            DecideToMission();
            return;
        case Stage::Locations:
            DecideLocations();
            return;
        case Stage::Mission:
            DecideMission();
            return;
        case Stage::Return:
            DecideReturn();
            return;
        case Stage::Store:
            DecideStore();
            return;
        case Stage::Offer:
            DecideOffer();
            return;
        case Stage::Goals:
            DecideGoals();
            return;
        case Stage::Listings:
            DecideListings();
            return;
        case Stage::Loadout:
            DecideLoadout();
            return;
        case Stage::Recommended:
            DecideRecommended();
            return;
        case Stage::Done:
            return;
    }
}

bool AutoPlayer::BuyRefillWhenAsked() {
    // A start the refill meter cannot pay for (from the briefing, the failure screen's retry or the
    // results' replay) opens the refill panel: the player buys the refill pack, confirms the purchase
    // in its popup, and the start goes on (the results' replay is tapped again). The panel's taps
    // leave the run's own stream of draws as it was.
    if (!game::RefillMeterPanel::get_Exists()) {
        refillTapped = false;
        return false;
    }
    const Generator before = random;
    const bool tapped = TapAction({game::PopupView::ConfirmAction}) ||
                        (!refillTapped && TapAction({game::RefillMeterPanel::BuyRefillPackAction}));
    random = before;
    if (tapped) {
        refillTapped = true;
        if (resultsReplay == ResultsReplay::Tapped) replayAfterRefill = true;
        return true;
    }
    Await(refillTapped ? "the refill panel to close" : "the refill panel's buy button", kScreenSeconds);
    return true;
}

std::pair<std::string, float> AutoPlayer::StageLimit() const {
    switch (stage) {
        case Stage::ToMission:
            return {"the mission to begin", kStageSeconds};
        case Stage::Locations:
            return {"a region from the location list", kStageSeconds};
        case Stage::Return:
            return {"the way back to the game flow", kStageSeconds};
        case Stage::Store:
            return {"the store and the way back from it", kStageSeconds};
        case Stage::Offer:
            return {"the offer after the mission and the way back from it", kStageSeconds};
        case Stage::Goals:
            return {"the bounty board and the way back from it", kStageSeconds};
        case Stage::Listings:
            return {"the store from the results and the way back from it", kStageSeconds};
        case Stage::Loadout:
            return {"the loadout from the results and the way back from it", kStageSeconds};
        case Stage::Recommended:
            return {"the store on the recommended gun and the way back from it", kStageSeconds};
        default:
            return {"", 0.0f};  // the boot and the title have their own waits, a mission its kills' deadlines
    }
}

void AutoPlayer::DecideToMission() {
    if (Mode() == AppRoot::kModeMission) {
        stage = Stage::Mission;
        Acted();
        return;
    }
    if (TapAction({game::PopupView::ConfirmAction, game::PopupView::CloseAction, game::GameFlowScreen::kCloseNoticeAction})) return;
    if (game::MissionEndFlow::get_Exists()) {
        const bool starting = game::MissionEndFlow::get_Instance()->get_IsStarting();
        // A mission with an intro text shows it first; a tap opens the details.
        if (!starting && TapAction({game::MissionEndFlow::kShowDetailsAction})) return;
        if (!starting && !storeVisited && OpenStoreFromBriefing()) return;
        if (!starting && !askedGunVisited && OpenStoreForAskedGun()) return;
        if (!starting && TapAction({game::MissionEndFlow::kStartAction})) return;
        Await(starting ? "the mission (application mode 5)" : "the briefing's start button", kMissionEntrySeconds);
        return;
    }
    if (SendToBackground()) return;
    if (OpenScheduledEvent()) return;
    // A location whose content is not on the device yet: its download is asked for and waited out.
    if (game::LocationDownloadScreen::get_Exists()) {
        Await("the location's content download", kScreenSeconds);
        return;
    }
    if (TapAction({game::GameFlowScreen::kDownloadAreaAction})) return;
    if (EventButtonWaiting()) {
        Await("the scheduled event button to take a tap", kScreenSeconds);
        return;
    }
    if (DecideSaleOffer() || DecideStartPanel()) return;
    // While a chosen mission hands over (the camera flies to its target) bubbles take no taps.
    if (game::GameFlowScreen::get_Exists() && !InputBlocked() && !game::MissionBubbleField::InputLocked) {
        game::GameFlowScreen* flow = game::GameFlowScreen::get_Instance();
        game::MissionBubbleField& field = flow->get_BubbleField();
        // The first bubble that shows; tapped once it keeps (nearly) still on its spring, as it
        // glides slowly along with the wandering overview camera.
        for (std::size_t i = 0; i < field.get_Count(); ++i) {
            game::TetheredBubble* bubble = field.GetBubbleAt(i);
            VromiButton* pin = bubble != nullptr ? bubble->pinButton.get() : nullptr;
            const std::optional<engine::Vector2> point = pin != nullptr ? TouchablePoint(*pin) : std::nullopt;
            if (!point || !WantsBubble(field.GetMissionIdAt(i))) continue;
            const bool still = bubblePoint && std::abs(bubblePoint->x - point->x) < 3.0f &&
                               std::abs(bubblePoint->y - point->y) < 3.0f;
            bubbleStillFrames = still ? bubbleStillFrames + 1 : 0;
            bubblePoint = point;
            if (bubbleStillFrames >= 10 && TapButton(*pin, "the bubble of mission '" + field.GetMissionIdAt(i) + "'")) {
                bubblePoint.reset();
                bubbleStillFrames = 0;
            }
            break;
        }
    }
    // The game flow at rest alone, offering no mission for a while: every mission
    // of its location is played; the other locations are looked at in the list.
    if (NothingLeftToPlay()) {
        emptyRegions.insert(game::GameFlowScreen::get_Instance()->get_SelectedAreaId());
        if (TapAction({game::LocationListScreen::OpenAction})) {
            stage = Stage::Locations;
            regionChosen = false;
            return;
        }
        NothingLeft();
        return;
    }
    Await(game::GameFlowScreen::get_Exists() ? "a mission bubble to tap in the game flow" : "the game flow",
          kScreenSeconds);
}

bool AutoPlayer::FollowTutorialStep() {
    // A control that keeps still is looked at long enough; a screen need not settle first.
    if (InputBlocked()) return false;
    for (const auto& sequence : game::TutorialSequence::get_Instances()) {
        if (sequence == nullptr || !sequence->get_IsShown()) continue;
        for (const auto& entry : sequence->steps) {
            auto* step = dynamic_cast<game::TutorialActionStep*>(entry.get());
            // While the step takes no input yet, a touch would be lost.
            if (step == nullptr || !step->get_IsActive() || step->get_Completed() ||
                step->get_InputLockCountdown() > 0.0f)
                continue;
            // Looked up afresh: a step's control may come and go without the findable objects changing.
            const std::vector<VromiButton*> found = Found<VromiButton>();
            for (const std::string& action : step->completionActions)
                for (VromiButton* button : found) {
                    if (action.empty() || !Sends(*button, action)) continue;
                    const std::optional<engine::Vector2> point = TouchablePoint(*button);
                    if (!point) continue;
                    // A control on a spring (a mission bubble) is tapped once it keeps still.
                    const bool still = tutorialPoint && std::abs(tutorialPoint->x - point->x) < 0.5f &&
                                       std::abs(tutorialPoint->y - point->y) < 0.5f;
                    tutorialStillFrames = still ? tutorialStillFrames + 1 : 0;
                    tutorialPoint = point;
                    const std::string name =
                        sequence->get_gameObject()->get_name() + "/" + step->get_gameObject()->get_name();
                    if (tutorialStillFrames >= 10 && TapButton(*button, "'" + action + "' for tutorial step " + name)) {
                        tutorialPoint.reset();
                        tutorialStillFrames = 0;
                    }
                    return true;
                }
        }
    }
    return false;
}

bool AutoPlayer::OpenStoreFromBriefing() {
    if (InputBlocked() || !ScreensSettled()) return false;
    game::PlayerProfile* profile = Profile();
    if (profile == nullptr) return false;
    const std::string carried = profile->GetEquippedWeaponId(0);
    if (AffordableGun(*profile).empty() && AffordableRank(*profile, carried) == nullptr) {
        storeVisited = true;  // the coins do not change before the mission
        return false;
    }
    // The briefing's panel of the gun carried opens the store carousel on it.
    for (game::WeaponInfoPanel* panel : Found<game::WeaponInfoPanel>()) {
        if (panel->get_WeaponId() != carried) continue;
        VromiButton* button = panel->get_gameObject()->GetComponent<VromiButton>();
        if (button == nullptr || !Sends(*button, game::WeaponInfoPanel::kChangeWeaponAction)) continue;
        if (!TapButton(*button, "the briefing's panel of '" + carried + "'")) continue;
        stage = Stage::Store;
        storeVisited = true;
        gunPaid = rankPaid = storeLeft = speedUpAsked = speedUpAnswered = previewTurned = grantClaimed = false;
        return true;
    }
    return false;
}

bool AutoPlayer::OpenStoreForAskedGun() {
    if (InputBlocked() || !ScreensSettled() || !game::MissionEndFlow::get_Exists()) return false;
    game::MissionEndFlow* briefing = game::MissionEndFlow::get_Instance();
    game::PlayerProfile* profile = Profile();
    if (briefing->get_WeaponsSuitable() || profile == nullptr) return false;
    for (const engine::Ref<game::WeaponInfoPanel>& ref : briefing->weaponPanels) {
        game::WeaponInfoPanel* panel = ref.get();
        // The panel of an empty slot that says the mission needs a gun there.
        if (panel == nullptr || !panel->get_gameObject()->get_activeInHierarchy() || !panel->get_WeaponId().empty())
            continue;
        const engine::GameObject* fail = panel->noWeaponFailObject.get();
        if (fail == nullptr || !fail->get_activeInHierarchy()) continue;
        VromiButton* button = panel->get_gameObject()->GetComponent<VromiButton>();
        if (button == nullptr || !Sends(*button, game::WeaponInfoPanel::kChangeWeaponAction)) continue;
        const std::string className = game::WeaponDefinition::GetEnumText(panel->get_WeaponClass());
        // The panel opens the carousel on the first gun its class lists.
        const game::WeaponDefinition* offered = game::WeaponInfoPanel::FindFirstListedWeapon(panel->get_WeaponClass());
        const std::optional<std::int64_t> cost = offered != nullptr ? SpentCost(*offered) : std::nullopt;
        if (!cost || *cost > profile->get_Wallet().GetBalance(kSpentCurrency)) {
            Fail("the briefing asks for a gun of class " + className +
                 (offered == nullptr ? ", which the store does not list"
                                     : "; the coins do not pay for '" + offered->get_Id() + "'"));
            return true;
        }
        if (!TapButton(*button, "the briefing's empty panel of class " + className)) return false;
        stage = Stage::Store;
        askedGunVisited = true;
        gunPaid = rankPaid = storeLeft = speedUpAsked = speedUpAnswered = previewTurned = grantClaimed = false;
        return true;
    }
    return false;
}

bool AutoPlayer::ResumeInGameFlow(bool awayShown) {
    if (awayShown || !game::GameFlowScreen::get_Exists() ||
        std::find(screens.begin(), screens.end(), "game flow") == screens.end())
        return false;
    stage = Stage::ToMission;
    bubblePoint.reset();
    bubbleStillFrames = 0;
    Acted();
    return true;
}

void AutoPlayer::DecideStore() {
    const bool carrousel = game::CarrouselScreen::get_Exists();
    if (storeLeft) {
        // Back in the game flow: the mission's bubble is looked for again.
        if (!ResumeInGameFlow(carrousel)) Await("the game flow after the store", kScreenSeconds);
        return;
    }
    game::PlayerProfile* profile = Profile();
    if (!carrousel || profile == nullptr || InputBlocked() || !ScreensSettled()) {
        Await("the store carousel", kScreenSeconds);
        return;
    }
    const game::CarrouselScreen* screen = game::CarrouselScreen::get_Instance();
    const std::string shown = screen->get_WeaponId();
    const std::int64_t coins = profile->get_Wallet().GetBalance(kSpentCurrency);
    // The gun shown is turned once by a drag across the preview, a steady sideways swipe.
    if (!previewTurned) {
        previewTurned = true;
        for (VromiButton* area : Found<VromiButton>()) {
            if (!Sends(*area, game::CarrouselScreen::kRotateAction)) continue;
            const std::optional<engine::Vector2> point = TouchablePoint(*area);
            if (!point) break;
            const engine::Vector2 to(point->x + kTurnDragPixels, point->y);
            // Steady, as the swipe is: no draw of the generator moves the choices that follow.
            gesture.push_back({Contact::Down, *point});
            for (int i = 1; i <= kTurnDragFrames; ++i)
                gesture.push_back({Contact::Move, engine::Vector2(point->x + kTurnDragPixels * static_cast<float>(i) /
                                                                                 static_cast<float>(kTurnDragFrames),
                                                                  point->y)});
            gesture.push_back({Contact::Up, to});
            Acted();
            if (log != nullptr) log->Add("autoplay: turn the gun shown from " + Describe(*point) + " to " + Describe(to));
            return;
        }
    }
    if (!gunPaid) {
        // The first gun of the list not owned that the coins pay for.
        std::string wanted;
        const game::GameDatabase& database = game::GameDatabase::get_Instance();
        for (const game::CarrouselWeaponEntry& entry : screen->get_WeaponList()) {
            const game::WeaponRecord* record = database.GetWeapon(entry.weaponId);
            const game::WeaponDefinition* gun = record != nullptr ? record->get_Definition() : nullptr;
            if (gun == nullptr || profile->get_OwnedWeapons().Contains(entry.weaponId)) continue;
            if (const std::optional<std::int64_t> cost = SpentCost(*gun); cost && *cost <= coins) {
                wanted = entry.weaponId;
                break;
            }
        }
        if (!wanted.empty()) {
            if (shown == wanted) {
                const std::string buy = std::string(game::CarrouselScreen::kWeaponPurchasePrefix) + kSpentCurrency;
                if (TapAction({buy.c_str()})) {
                    gunPaid = true;
                    return;
                }
                Await("the button that buys '" + wanted + "'", kScreenSeconds);
                return;
            }
            for (game::CarrouselListItem* item : Found<game::CarrouselListItem>()) {
                const auto& data = item->get_Data().get_Data();
                VromiButton* select = item->get_Data().selectButton.get();
                if (!data || data->id != wanted || select == nullptr) continue;
                if (TapButton(*select, "the store entry of '" + wanted + "'")) return;
            }
            Await("the store entry of '" + wanted + "'", kScreenSeconds);
            return;
        }
        gunPaid = true;  // nothing in the list the coins pay for
    }
    if (!rankPaid) {
        if (profile->IsWeaponEquipped(shown) && AffordableRank(*profile, shown) != nullptr) {
            const std::string buy = std::string(game::CarrouselUpgrades::OptionPurchasePrefix) + kSpentCurrency;
            if (TapAction({buy.c_str()})) {
                rankPaid = true;
                return;
            }
            Await("the button that buys the next rank of '" + shown + "'", kScreenSeconds);
            return;
        }
        rankPaid = true;  // no rank to buy for the gun shown
    }
    // A rank that builds over time: its speed-up is offered after the purchase. The player first
    // declines it and lets the build go on, then asks again by the build panel's button; the gems
    // pay for that offer or it is declined too and the build goes on.
    if (!speedUpAnswered) {
        game::CarrouselUpgrades& upgrades = screen->get_Upgrades();
        if (upgrades.get_BuildTimer() == nullptr) {
            speedUpAnswered = true;
        } else if (const std::shared_ptr<game::PurchaseInfo>& offer = upgrades.get_PendingPurchase();
                   offer != nullptr && offer->get_PurchaseKind() == game::CarrouselUpgrades::kSpeedUpPurchaseKind) {
            const game::ItemAmount& price = offer->get_Cost();
            const bool pays = speedUpAsked && price.get_Count() <= profile->get_Wallet().GetBalance(price.get_Id());
            if (TapAction({pays ? game::CarrouselScreen::kAcceptSpeedUpAction
                                : game::CarrouselScreen::kDeclineSpeedUpAction})) {
                // Only the answer to the offer asked for by the build panel is the last.
                speedUpAnswered = speedUpAsked;
                return;
            }
            Await("the speed-up offer's buttons", kScreenSeconds);
            return;
        } else if (!speedUpAsked) {
            if (TapAction({game::CarrouselScreen::kStartBuildAction})) {
                speedUpAsked = true;
                return;
            }
            Await("the build panel's speed-up button", kScreenSeconds);
            return;
        } else {
            Await("the speed-up offer", kScreenSeconds);
            return;
        }
    }
    // A rank fitted may grant a part of the player's choice: once the upgrade's effect is over, the
    // first slot whose next part costs nothing is picked and the part claimed.
    if (!grantClaimed) {
        game::CarrouselUpgrades& upgrades = screen->get_Upgrades();
        if (upgrades.GetPendingGrantCount() < 1 || !profile->IsWeaponEquipped(shown)) {
            grantClaimed = true;
        } else if (upgrades.get_EffectRunning() || upgrades.get_PendingIndex() != game::CarrouselUpgrades::kNoIndex) {
            return;
        } else if (TapAction({game::CarrouselScreen::kClaimGrantAction})) {
            grantClaimed = true;
            return;
        } else {
            const game::WeaponRecord* record = game::GameDatabase::get_Instance().GetWeapon(shown);
            for (game::CarrouselSlotButton* slot : Found<game::CarrouselSlotButton>()) {
                VromiButton* button = slot->button.get();
                const game::WeaponModuleSlot* options = record != nullptr ? record->GetModuleSlot(slot->slotId) : nullptr;
                if (button == nullptr || options == nullptr || slot->slotId == upgrades.GetSelectedSlotId()) continue;
                const game::WeaponDefinition* next = options->GetOption(profile->GetModuleLevel(slot->slotId, shown) + 1);
                if (next == nullptr || !next->GetCosts().empty()) continue;
                if (TapButton(*button, "the store's slot " + std::to_string(slot->slotId) + " of '" + shown + "'")) return;
            }
            Await("a part the grant of '" + shown + "' claims", kScreenSeconds);
            return;
        }
    }
    // After a build the player goes straight back to the hunt by the go button; else by the back button.
    if (TapAction({speedUpAsked ? game::CarrouselScreen::kGoAction : game::CarrouselScreen::kCloseAction})) {
        storeLeft = true;
        return;
    }
    Await(speedUpAsked ? "the store's go button" : "the store's back button", kScreenSeconds);
}

std::size_t AutoPlayer::WonMissions() const {
    const game::PlayerProfile* profile = Profile();
    const game::GameDatabase* database = game::GameDatabase::FindInstance();
    if (profile == nullptr || database == nullptr) return 0;
    std::size_t won = 0;
    for (const game::MissionDefinition* mission : database->GetAllMissions())
        if (mission != nullptr && profile->ContainsId(mission->get_Id())) ++won;
    return won;
}

bool AutoPlayer::ResultsReadAfterWins(std::size_t wins) const {
    if (!game::MissionResultsScreen::get_Exists()) return false;
    const game::MissionResultsScreen* results = game::MissionResultsScreen::get_Instance();
    if (results == nullptr || Profile() == nullptr || game::GameDatabase::FindInstance() == nullptr) return false;
    // The results are read to their end first: the skip finishes the count-up.
    if (results->get_Step() != game::MissionResultsScreen::FinalStep) return false;
    return WonMissions() == wins;
}

bool AutoPlayer::SendToBackground() {
    if (backgroundDone || screens != std::vector<std::string>{"game flow"} || InputBlocked() || !ScreensSettled() ||
        !game::GameFlowScreen::get_Exists() || game::GameFlowScreen::get_Instance()->get_IsLeaving() ||
        WonMissions() != kBackgroundWins)
        return false;
    backgroundDone = true;
    away = true;
    awayUntil = Now() + kAwaySeconds;
    backgroundChange = true;
    Acted();
    return true;
}

bool AutoPlayer::AnswerAlert() {
    const std::vector<platform::AlertCenter::Alert>& open = platform::AlertCenter::get_open();
    if (open.size() != alertsSeen) {
        alertsSeen = open.size();
        alertSince = Now();
    }
    // Only over the game flow: an alert of a boot that stopped ends the run where it stands.
    if (!game::GameFlowScreen::get_Exists()) return false;
    if (open.empty()) {
        // The answered alert gone, the game it covered is looked at again first.
        if (!alertAnswered) return false;
        if (Now() - alertSince < kAlertLookSeconds) return true;
        alertAnswered = false;
        return false;
    }
    if (alertAnswer || Now() - alertSince < kAlertReadSeconds) return true;
    const platform::AlertCenter::Alert& alert = open.back();
    // The cancel (index 0) puts it off until kRateWins, then the first button after it; an alert
    // without a cancel gets its first button.
    const int button = alert.hasCancel && WonMissions() >= kRateWins && alert.buttons.size() > 1 ? 1 : 0;
    if (alert.buttons.empty()) {
        Fail("an alert without buttons: '" + alert.title + "'");
        return true;
    }
    if (log != nullptr)
        log->Add("autoplay: answer the alert '" + alert.title + "' with '" +
                 alert.buttons[static_cast<std::size_t>(button)] + "'");
    alertAnswer = button;
    alertAnswered = true;
    Acted();
    return true;
}

std::optional<int> AutoPlayer::TakeAlertAnswer() {
    const std::optional<int> answer = alertAnswer;
    alertAnswer.reset();
    return answer;
}

std::optional<bool> AutoPlayer::TakeBackgroundChange() {
    const std::optional<bool> change = backgroundChange;
    backgroundChange.reset();
    return change;
}

bool AutoPlayer::OpenStoreFromResults() {
    if (listingsVisited || !ResultsReadAfterWins(kListingsWins)) return false;
    if (TapAction({game::MissionResultsScreen::OpenStoreAction})) {
        stage = Stage::Listings;
        listingsVisited = true;
        listingsLeft = listingsPlayTapped = false;
        groupsOpened.clear();
        rowTappedIn.reset();
        shownGroup.reset();
        return true;
    }
    Await("the results' store button", kScreenSeconds);
    return true;
}

bool AutoPlayer::OpenLoadoutFromResults() {
    if (loadoutVisited || !ResultsReadAfterWins(kLoadoutWins)) return false;
    if (TapAction({game::MissionResultsScreen::ToMenuAction})) {
        stage = Stage::Loadout;
        loadoutVisited = true;
        loadoutModuleTaps = 0;
        loadoutStoreTapped = loadoutSlotTapped = loadoutLeft = loadoutPlayTapped = loadoutBackdropDragged = loadoutBackdropPinched = false;
        purchaseInspectTaps = 0;
        purchaseBuyTapped = purchaseListDragged = purchaseModulesTapped = false;
        return true;
    }
    Await("the results' menu button", kScreenSeconds);
    return true;
}

bool AutoPlayer::ReplayFromResults() {
    switch (resultsReplay) {
        case ResultsReplay::None:
            if (!ResultsReadAfterWins(kReplayWins)) return false;
            if (TapAction({game::MissionResultsScreen::ReplayAction})) resultsReplay = ResultsReplay::Tapped;
            else Await("the results' replay button", kScreenSeconds);
            return true;
        case ResultsReplay::Tapped:
            // A replay that waited for a refill is tapped again once the results take the tap.
            if (replayAfterRefill && game::MissionResultsScreen::get_Exists() &&
                game::MissionResultsScreen::get_Instance()->get_ReplayCooldown() <= 0.0f) {
                if (TapAction({game::MissionResultsScreen::ReplayAction})) replayAfterRefill = false;
                else Await("the results' replay button after the refill", kScreenSeconds);
                return true;
            }
            // The replay starts the mission in place: it is played as any other.
            if (Mode() == AppRoot::kModeMission) {
                resultsReplay = ResultsReplay::Replayed;
                stage = Stage::Mission;
                target = nullptr;
                Acted();
                return true;
            }
            Await("the mission to start again from the results", kReturnSeconds);
            return true;
        case ResultsReplay::Replayed:
            return false;
    }
    return false;
}

void AutoPlayer::DecideLoadout() {
    const auto shown = [this](const char* name) { return std::find(screens.begin(), screens.end(), name) != screens.end(); };
    if (loadoutLeft) {
        // The loadout's way out leads to the game flow; the store's back to the title, whose play leads there too.
        if (shown("game flow") && !shown("title") && !shown("loadout")) {
            stage = Stage::Return;
            Acted();
            return;
        }
        if (shown("settings report")) {
            if (!TapAction({kTitleScreenAction})) Await("the settings report's back button", kScreenSeconds);
            return;
        }
        if (!loadoutPlayTapped && shown("title") && TurnRemindersOn()) return;
        if (!loadoutPlayTapped && shown("title") && TapAction({game::TitleScreen::GoToGameFlowAction})) {
            loadoutPlayTapped = true;
            return;
        }
        Await("the game flow after the loadout", kScreenSeconds);
        return;
    }
    if (shown("weapon purchase") && game::WeaponPurchaseScreen::get_Exists()) {
        if (InputBlocked() || !ScreensSettled()) return;
        const game::WeaponPurchaseScreen* purchase = game::WeaponPurchaseScreen::get_Instance();
        // The first gun of the list is picked, when none is yet.
        if (!purchaseBuyTapped && purchase->get_WeaponId().empty() && !purchase->get_ShownWeapons().empty()) {
            if (!TapAction({game::WeaponPurchaseScreen::PickCarrouselItemAction}))
                Await("the weapon purchase list's first gun", kScreenSeconds);
            return;
        }
        // The list is swiped sideways once, a steady swipe along its strip beside its guns; it springs back.
        if (!purchaseListDragged) {
            purchaseListDragged = true;
            if (const std::optional<engine::Vector2> point = ListStripPoint(purchase->weaponList.get())) {
                const engine::Vector2 to = SwipeAlongStrip(*point);
                Acted();
                if (log != nullptr) log->Add("autoplay: swipe the weapon list from " + Describe(*point) + " to " + Describe(to));
                return;
            }
        }
        // The gun shown is inspected full screen once, and the inspection left again.
        if (purchaseInspectTaps == 0 && !purchase->get_IsInspecting()) {
            if (TapAction({game::WeaponPurchaseScreen::InspectWeaponAction})) ++purchaseInspectTaps;
            else purchaseInspectTaps = 2;  // nothing to inspect
            return;
        }
        if (purchaseInspectTaps == 1) {
            // Inspecting, the gun's parts are looked at too.
            if (purchase->get_IsInspecting() && !purchaseModulesTapped) {
                purchaseModulesTapped = true;
                if (TapAction({game::WeaponPurchaseScreen::InspectModulesAction})) return;
            }
            if (purchase->get_IsInspecting() && Now() - lastTapTime < kListingsLookSeconds) return;
            if (TapAction({game::WeaponPurchaseScreen::LeaveInspectAction})) ++purchaseInspectTaps;
            return;
        }
        // The panels the inspection hid slide back in; a finger waits for them.
        for (const game::VromiTransitionTweener* panel :
             purchase->get_gameObject()->GetComponentsInChildren<game::VromiTransitionTweener>())
            if (!panel->get_IsIdle()) return;
        // The gun shown is bought once with coins when they pay for it; a
        // confirmation the purchase asks for is answered yes.
        if (!purchaseBuyTapped && !BuysOnPurchaseScreen(seed)) purchaseBuyTapped = true;
        if (!purchaseBuyTapped) {
            game::PlayerProfile* profile = Profile();
            const game::WeaponDefinition* gun =
                game::GameDatabase::get_Instance().GetWeaponDefinition(purchase->get_WeaponId());
            const std::optional<std::int64_t> cost = gun != nullptr ? SpentCost(*gun) : std::nullopt;
            if (profile != nullptr && cost && !profile->get_OwnedWeapons().Contains(gun->get_Id()) &&
                *cost <= profile->get_Wallet().GetBalance(kSpentCurrency)) {
                const std::string buy = std::string(game::WeaponPurchaseScreen::BuyActionPrefix) + kSpentCurrency;
                if (TapAction({buy.c_str()})) purchaseBuyTapped = true;
                else Await("the button that buys '" + gun->get_Id() + "'", kScreenSeconds);
                return;
            }
            purchaseBuyTapped = true;  // nothing the coins pay for
        }
        if (TapAction({game::PopupView::ConfirmAction})) return;
        if (DecideDeliverySkip(*purchase)) return;
        if (TapAction({game::WeaponPurchaseScreen::NavigateBackAction})) {
            loadoutLeft = true;
            return;
        }
        Await("the weapon purchase screen's back button", kScreenSeconds);
        return;
    }
    if (!shown("loadout") || !game::LoadoutScreen::get_Exists() || InputBlocked() || !ScreensSettled()) {
        Await(loadoutStoreTapped ? "the store the loadout opens" : "the loadout", kScreenSeconds);
        return;
    }
    const game::LoadoutScreen* loadout = game::LoadoutScreen::get_Instance();
    // The module view is turned on, looked at, and turned off again; a tap the
    // view refused (its model still loading) is repeated.
    if (loadoutModuleTaps < 3) {
        const bool active = loadout->get_ModuleViewActive();
        const bool wanted = loadoutModuleTaps != 2;  // the state the last tap asked for
        if (loadoutModuleTaps > 0 && active == wanted) {
            if (loadoutModuleTaps == 1 && Now() - lastTapTime < kListingsLookSeconds) return;
            ++loadoutModuleTaps;
            if (loadoutModuleTaps == 3) return;
        } else if (loadoutModuleTaps > 0 && Now() - lastTapTime < 1.0f) {
            return;
        }
        if (!TapAction({game::LoadoutScreen::ToggleModuleViewAction}))
            Await("the loadout's module view button", kScreenSeconds);
        else if (loadoutModuleTaps == 0)
            loadoutModuleTaps = 1;
        return;
    }
    // The location behind the loadout is dragged once across the screen's backdrop, a steady
    // sideways swipe where nothing else takes the touch.
    if (!loadoutBackdropDragged) {
        loadoutBackdropDragged = true;
        const auto* backdrop = loadout->get_gameObject()->GetComponentInChildren<game::CameraViewInputRelay>();
        if (const std::optional<engine::Vector2> point = backdrop != nullptr ? BackdropPoint(*backdrop) : std::nullopt) {
            const engine::Vector2 to(point->x - kBackdropDragPixels, point->y);
            Drag(*point, to, kBackdropDragFrames);
            Acted();
            if (log != nullptr) log->Add("autoplay: drag the loadout's backdrop from " + Describe(*point) + " to " + Describe(to));
            return;
        }
    }
    // On a touch screen two fingers then spread there: one rests, the other slides away from it.
    if (!loadoutBackdropPinched) {
        loadoutBackdropPinched = true;
        const auto* backdrop = loadout->get_gameObject()->GetComponentInChildren<game::CameraViewInputRelay>();
        const std::optional<engine::Vector2> point =
            !useMouse && backdrop != nullptr ? BackdropPoint(*backdrop) : std::nullopt;
        if (point) {
            const engine::Vector2 rests(point->x - kBackdropDragPixels, point->y);
            const engine::Vector2 to(point->x + kBackdropPinchPixels, point->y);
            gesture.push_back({Contact::Down, rests, kFinger});
            gesture.push_back({Contact::Down, *point, kFinger + 1});
            for (int i = 1; i <= kBackdropPinchFrames; ++i)
                gesture.push_back({Contact::Move,
                                   engine::Vector2(point->x + kBackdropPinchPixels * static_cast<float>(i) /
                                                                  static_cast<float>(kBackdropPinchFrames),
                                                   point->y),
                                   kFinger + 1});
            gesture.push_back({Contact::Up, to, kFinger + 1});
            gesture.push_back({Contact::Up, rests, kFinger});
            Pause(random.Between(2, 5));
            Acted();
            if (log != nullptr)
                log->Add("autoplay: spread two fingers on the loadout's backdrop from " + Describe(rests) + " and " +
                         Describe(*point) + " to " + Describe(to));
            return;
        }
    }
    // The secondary slot is looked at when its button shows (the slot holds no gun yet).
    if (!loadoutSlotTapped) {
        loadoutSlotTapped = true;
        if (TapAction({game::LoadoutScreen::SelectSecondarySlotAction})) return;
    }
    if (!loadoutStoreTapped) {
        if (TapAction({game::LoadoutScreen::OpenStoreAction})) {
            loadoutStoreTapped = true;
            loadoutStoreTappedAt = Now();
            return;
        }
        Await("the loadout's store button", kScreenSeconds);
        return;
    }
    // The store opens nothing while its layout lists no gun: the loadout is left for the game flow.
    if (Now() - loadoutStoreTappedAt < kListingsLookSeconds) return;
    if (TapAction({game::LoadoutScreen::GoToGameFlowAction})) {
        loadoutLeft = true;
        return;
    }
    Await("the loadout's back button", kScreenSeconds);
}

bool AutoPlayer::TurnRemindersOn() {
    const game::PlayerProfile* profile = Profile();
    if (remindersOn || profile == nullptr) return false;
    const bool settingsShown = std::find(screens.begin(), screens.end(), "settings") != screens.end();
    if (!settingsShown) {
        // Found on (a player who turned them on before), or on and the settings closed again.
        if (profile->get_NotificationsEnabled()) {
            remindersOn = true;
            return false;
        }
        if (!TapAction({kShowSettingsAction})) Await("the title's settings button", kScreenSeconds);
        return true;
    }
    // A first look at the settings tries the music switch: off, and on again. Odd steps wait for the
    // tap to take effect.
    if (musicTried < 4 && !profile->get_NotificationsEnabled()) {
        const bool musicOn = game::AudioVolumeSettings::get_MusicSwitch() != 0.0f;
        if (musicTried == 0 && !musicOn) {
            musicTried = 4;  // found off: a player's own choice, left alone
        } else if (musicTried % 2 == 1) {
            if (musicOn == (musicTried == 3)) ++musicTried;
            else Await("the music to follow its switch", kScreenSeconds);
            return true;
        } else {
            if (TapAction({game::SettingsScreen::ToggleMusicAction})) ++musicTried;
            else Await("the settings' music switch", kScreenSeconds);
            return true;
        }
    }
    if (!profile->get_NotificationsEnabled()) {
        if (!TapAction({game::SettingsScreen::ToggleNotificationsAction}))
            Await("the settings' notifications switch", kScreenSeconds);
        return true;
    }
    // Then a look at the settings report, whose button closes the dialog on its way there; its back
    // button leads to the title again.
    if (TapAction({kShowSettingsReportAction})) return true;
    Await("the settings' report button", kScreenSeconds);
    return true;
}

void AutoPlayer::DecideListings() {
    const auto shown = [this](const char* name) { return std::find(screens.begin(), screens.end(), name) != screens.end(); };
    if (listingsLeft) {
        // The store's back leads to the title; its play to the game flow, where the way back goes on.
        if (shown("game flow") && !shown("title")) {
            stage = Stage::Return;
            Acted();
            return;
        }
        if (!listingsPlayTapped && shown("title") && TapAction({game::TitleScreen::GoToGameFlowAction})) {
            listingsPlayTapped = true;
            return;
        }
        Await("the game flow after the store", kScreenSeconds);
        return;
    }
    if (DecideBundle()) return;
    if (!shown("store") || !game::StoreActionHandler::get_Exists() || InputBlocked() || !ScreensSettled()) {
        Await("the store", kScreenSeconds);
        return;
    }
    const std::shared_ptr<game::ItemLinkData>& link = game::StoreActionHandler::get_Instance()->get_LinkData();
    const std::string group = link != nullptr ? link->get_GroupKey() : std::string();
    if (group != shownGroup) {
        shownGroup = group;
        groupShownAt = Now();
    }
    // A row tapped opens its group: nothing more here until it shows.
    if (rowTappedIn == group) {
        Await("the listings the store row opens", kScreenSeconds);
        return;
    }
    if (DecideStorePack()) return;
    if (DecideRealMoneyPack()) return;
    // Each group's first row that links to a group is opened once.
    if (!groupsOpened.contains(group)) {
        for (game::BankListItem* row : Found<game::BankListItem>()) {
            VromiButton* open = row->get_Data().openButton.get();
            const auto* listing = dynamic_cast<const game::ContentDefinition*>(row->get_Data().get_CurrentItem());
            if (open == nullptr || listing == nullptr || !Sends(*open, game::StoreActionHandler::OpenListingAction))
                continue;
            if (TapButton(*open, "the store row of '" + listing->get_Id() + "'")) {
                groupsOpened.insert(group);
                rowTappedIn = group;
                return;
            }
        }
        groupsOpened.insert(group);  // no row here links on
    }
    // A look at what the group lists, then back.
    if (Now() - groupShownAt < kListingsLookSeconds) return;
    // A bundle not yet had that the coins pay for is opened on its own screen, once.
    if (!bundleRowTapped) {
        for (game::CurrencyListItem* row : Found<game::CurrencyListItem>()) {
            game::StoreItemDefinition* item = row->get_Data().get_Item();
            VromiButton* buy = row->get_Data().buyButton.get();
            if (item == nullptr || buy == nullptr || item->get_Kind() != game::StoreItemDefinition::kKindBundle ||
                item->IsOwned() || !Sends(*buy, game::StoreActionHandler::OpenBundleScreenAction))
                continue;
            if (!WalletPays(*item)) continue;
            if (TapButton(*buy, "the store's buy button of '" + item->get_Id() + "'")) {
                bundleRowTapped = true;
                return;
            }
        }
    }
    if (TapAction({AppRoot::kFirstScreenAction})) {
        listingsLeft = true;
        return;
    }
    Await("the store's back button", kScreenSeconds);
}

bool AutoPlayer::DecideStorePack() {
    if (!packBought.empty()) {
        // Paid once its purchase is counted; a price to confirm is confirmed.
        if (game::StoreItemDefinition::GetPurchaseCount(packBought) > packCountBefore) {
            packBought.clear();
            packDone = true;
            return false;
        }
        if (std::find(screens.begin(), screens.end(), "popup") == screens.end() ||
            !TapAction({game::PopupView::ConfirmAction}))
            Await("the pack's purchase", kScreenSeconds);
        return true;
    }
    if (packDone) return false;
    // A pack of a wallet item that the wallet's own currency pays for is bought once from its row,
    // after a look at what the group lists.
    for (const auto& [item, buy] : PackRows(false)) {
        if (!WalletPays(*item)) continue;
        if (Now() - groupShownAt < kListingsLookSeconds) return true;
        const std::int32_t before = game::StoreItemDefinition::GetPurchaseCount(item->get_Id());
        if (TapButton(*buy, "the store's buy button of '" + item->get_Id() + "'")) {
            packBought = item->get_Id();
            packCountBefore = before;
            return true;
        }
    }
    return false;
}

std::vector<std::pair<game::StoreItemDefinition*, VromiButton*>> AutoPlayer::PackRows(bool realMoney) {
    std::vector<std::pair<game::StoreItemDefinition*, VromiButton*>> rows;
    for (game::CurrencyListItem* row : Found<game::CurrencyListItem>()) {
        game::StoreItemDefinition* item = row->get_Data().get_Item();
        VromiButton* buy = row->get_Data().buyButton.get();
        if (item == nullptr || buy == nullptr || item->get_Kind() != game::StoreItemDefinition::kKindWalletItem ||
            (item->FindProduct() != nullptr) != realMoney || !Sends(*buy, game::StoreActionHandler::BuyItemAction))
            continue;
        rows.emplace_back(item, buy);
    }
    return rows;
}

bool AutoPlayer::DecideRealMoneyPack() {
    if (!realMoneyPack.empty()) {
        // The platform's store answers by itself; granted, the pack's purchase is counted.
        if (game::StoreItemDefinition::GetPurchaseCount(realMoneyPack) > 0) {
            realMoneyPack.clear();
            realMoneyDone = true;
            return false;
        }
        Await("the platform store's purchase of '" + realMoneyPack + "'", kScreenSeconds);
        return true;
    }
    if (realMoneyDone) return false;
    // Once in the whole session, after a look at what the group lists: the first pack of a wallet
    // item sold for real money, while none was bought.
    const std::vector<std::pair<game::StoreItemDefinition*, VromiButton*>> packs = PackRows(true);
    for (const auto& [item, buy] : packs) {
        if (game::StoreItemDefinition::GetPurchaseCount(item->get_Id()) > 0) {
            realMoneyDone = true;
            return false;
        }
    }
    if (packs.empty()) return false;
    if (Now() - groupShownAt < kListingsLookSeconds) return true;
    game::StoreItemDefinition& pack = *packs.front().first;
    if (!TapButton(*packs.front().second, "the store's buy button of '" + pack.get_Id() + "'")) return false;
    realMoneyPack = pack.get_Id();
    return true;
}

bool AutoPlayer::DecideBundle() {
    if (!bundleRowTapped || bundleLeft) return false;
    const bool open = std::find(screens.begin(), screens.end(), "bundle") != screens.end();
    if (!open) {
        // Bought, the screen leaves by itself; the store goes on.
        if (bundleBuyTapped) {
            bundleLeft = true;
            return false;
        }
        Await("the bundle screen", kScreenSeconds);
        return true;
    }
    if (InputBlocked() || !ScreensSettled()) {
        Await("the bundle screen", kScreenSeconds);
        return true;
    }
    // The buy asks to confirm the price: yes.
    if (bundleBuyTapped) {
        if (!TapAction({game::PopupView::ConfirmAction})) Await("the bundle's purchase", kScreenSeconds);
        return true;
    }
    if (TapAction({game::BundleScreen::BuyAction})) {
        bundleBuyTapped = true;
        return true;
    }
    Await("the bundle screen's buy button", kScreenSeconds);
    return true;
}

void AutoPlayer::DecideOffer() {
    game::SaleOfferDefinition* offer = ShownSaleOffer();
    if (offer == nullptr) {
        // Taken or declined: out of the carousel, then the way back goes on in the game flow.
        if (!game::CarrouselScreen::get_Exists()) {
            stage = Stage::Return;
            Acted();
            return;
        }
        if (TapAction({game::CarrouselScreen::kCloseAction})) return;
        Await("the store's back button after the offer", kScreenSeconds);
        return;
    }
    if (offer->get_Key() != offerKey) {
        offerKey = offer->get_Key();
        game::PlayerProfile* profile = Profile();
        game::StoreItemDefinition* item = game::GameDatabase::get_Instance().GetStoreItem(offer->get_StoreItemId());
        const game::WeaponDefinition* gun = item != nullptr ? item->GetWeaponDefinition() : nullptr;
        const std::optional<std::int64_t> cost = gun != nullptr ? SpentCost(*gun) : std::nullopt;
        offerTaken = TakesOffers(seed) && profile != nullptr && cost &&
                     *cost <= profile->get_Wallet().GetBalance(kSpentCurrency);
    }
    if (offerTaken) {
        const std::string buy = std::string(game::CarrouselScreen::kWeaponPurchasePrefix) + kSpentCurrency;
        if (!TapAction({buy.c_str()})) Await("the button that buys the offered gun", kScreenSeconds);
        return;
    }
    // Leaving the carousel asks whether to let the offer go: yes.
    if (!TapAction({game::PopupView::ConfirmAction, game::CarrouselScreen::kCloseAction}))
        Await("the store's back button and the offer's question", kScreenSeconds);
}

bool AutoPlayer::OpenBountiesAfterMission() {
    if (goalsVisited) return false;
    // The goal badge counts the goals reached whose tier is not yet claimed.
    const game::PlayerProfile* profile = Profile();
    if (profile == nullptr || profile->get_GoalBadgeCount() < 1) return false;
    if (!TapAction({game::BountyScreen::OpenAction})) return false;
    stage = Stage::Goals;
    goalsVisited = true;
    goalsLeft = false;
    return true;
}

bool AutoPlayer::OpenRecommendedWeapon() {
    if (recommendedVisited || !game::GameFlowScreen::get_Exists()) return false;
    // A gun newly recommended catches the eye: its panel is tapped once.
    const game::GameFlowScreen* flow = game::GameFlowScreen::get_Instance();
    const engine::GameObject* badge = flow != nullptr ? flow->recommendedNewBadge.get() : nullptr;
    if (badge == nullptr || !badge->get_activeInHierarchy()) return false;
    if (!TapAction({game::GameFlowScreen::kOpenRecommendedWeaponAction})) return false;
    stage = Stage::Recommended;
    recommendedVisited = true;
    recommendedLeft = false;
    recommendedSeenAt.reset();
    return true;
}

void AutoPlayer::ReturnAfterVisit(bool visitShown, const std::string& visit) {
    // Back in the game flow: the way back from the mission goes on there.
    if (!visitShown && std::find(screens.begin(), screens.end(), "game flow") != screens.end()) {
        stage = Stage::Return;
        Acted();
        return;
    }
    Await("the game flow after " + visit, kScreenSeconds);
}

void AutoPlayer::DecideRecommended() {
    const bool carrousel = game::CarrouselScreen::get_Exists();
    if (recommendedLeft) {
        ReturnAfterVisit(carrousel, "the recommended gun");
        return;
    }
    if (!carrousel || InputBlocked() || !ScreensSettled()) {
        Await("the store carousel on the recommended gun", kScreenSeconds);
        return;
    }
    // The gun and its special price are looked at; the store is left again.
    if (!recommendedSeenAt) recommendedSeenAt = Now();
    if (Now() - *recommendedSeenAt < kListingsLookSeconds) return;
    // At its special price the offer is not advertised on the way out: the carousel closes at once.
    if (TapAction({game::CarrouselScreen::kCloseAction})) {
        recommendedLeft = true;
        return;
    }
    Await("the store's back button", kScreenSeconds);
}

void AutoPlayer::DecideGoals() {
    const bool boardShown = std::find(screens.begin(), screens.end(), "bounty board") != screens.end();
    if (goalsLeft) {
        ReturnAfterVisit(boardShown, "the bounty board");
        return;
    }
    const game::GameDatabase* database = game::GameDatabase::FindInstance();
    if (!boardShown || database == nullptr || InputBlocked() || !ScreensSettled()) {
        Await("the bounty board", kScreenSeconds);
        return;
    }
    // The rows in the tier sets' table order; a finished tier's claim shows on its row.
    std::vector<std::pair<std::size_t, game::BountyListItem*>> rows;
    const std::vector<game::TierSetDefinition*> sets = database->GetAllTierSets().ToVector();
    for (game::BountyListItem* row : Found<game::BountyListItem>()) {
        const std::shared_ptr<game::BountyEntry>& entry = row->get_Data().get_Entry();
        if (entry == nullptr || entry->Record == nullptr) continue;
        const auto at = std::find(sets.begin(), sets.end(), entry->Record);
        rows.emplace_back(static_cast<std::size_t>(at - sets.begin()), row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, row] : rows) {
        const game::BountyEntry& entry = *row->get_Data().get_Entry();
        engine::Component* claim = row->get_Data().claimButton.get();
        VromiButton* button = claim != nullptr ? claim->get_gameObject()->GetComponent<VromiButton>() : nullptr;
        const std::string key = entry.Record->get_Id() + " " + std::to_string(entry.Tier);
        if (button == nullptr || claimsTapped.contains(key) || !TouchablePoint(*button)) continue;
        if (TapButton(*button, "the claim of '" + entry.Record->get_Id() + "' tier " + std::to_string(entry.Tier))) {
            claimsTapped.insert(key);
            return;
        }
    }
    // Once a session (kBountyDragWins), the rows beyond the board's edge are looked at: a steady
    // swipe along the list's strip, then a look at where it went.
    if (!bountyListDragged && WonMissions() == kBountyDragWins) {
        bountyListDragged = true;
        const game::ListPager* pager = game::BountyScreen::get_Instance() != nullptr
                                           ? game::BountyScreen::get_Instance()->listPager.get()
                                           : nullptr;
        if (const std::optional<engine::Vector2> point = ListStripPoint(pager != nullptr ? pager->get_List() : nullptr)) {
            const engine::Vector2 to = SwipeAlongStrip(*point);
            Acted();
            Pause(random.Between(4, 8));
            if (log != nullptr) log->Add("autoplay: swipe the bounty board's list from " + Describe(*point) + " to " + Describe(to));
            return;
        }
    }
    if (TapAction({game::GameFlowScreen::OpenAction})) {
        goalsLeft = true;
        return;
    }
    Await("the bounty board's back button", kScreenSeconds);
}

void AutoPlayer::NothingLeft() {
    stage = Stage::Done;
    if (log != nullptr) log->Add("autoplay: the game flow offers no mission; nothing left to play, quitting");
}

void AutoPlayer::DecideLocations() {
    const bool listShown = std::find(screens.begin(), screens.end(), "location list") != screens.end();
    if (regionChosen) {
        // The chosen region's game flow: its bubbles are looked for as at the start.
        if (!ResumeInGameFlow(listShown)) Await("the game flow of the chosen region", kScreenSeconds);
        return;
    }
    if (!listShown || InputBlocked() || !ScreensSettled()) {
        Await("the location list", kScreenSeconds);
        return;
    }
    // The regions in their list order; the first one not found empty is tried.
    std::vector<game::RegionNavigationItem*> items = Found<game::RegionNavigationItem>();
    std::vector<std::pair<std::int32_t, game::RegionNavigationItem*>> listed;
    for (game::RegionNavigationItem* item : items) {
        const std::optional<game::RegionEntry>& entry = item->get_Data().get_Entry();
        if (entry.has_value() && entry->get_Location() != nullptr && item->get_gameObject()->get_activeInHierarchy())
            listed.emplace_back(entry->get_Index(), item);
    }
    std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [index, item] : listed) {
        const game::RegionEntry& entry = *item->get_Data().get_Entry();
        if (emptyRegions.contains(entry.get_RegionId())) continue;
        VromiButton* select = item->get_Data().selectButton.get();
        if (select == nullptr || !TouchablePoint(*select)) continue;
        const std::string label =
            "the region '" + entry.get_RegionId() + "' of location '" + entry.get_Location()->get_Id() + "'";
        if (TapButton(*select, label)) {
            regionChosen = true;
            return;
        }
        Await("the region '" + entry.get_RegionId() + "' to take a tap", kScreenSeconds);
        return;
    }
    NothingLeft();
}

bool AutoPlayer::QuitsFromPause() const {
    // Not in a mission replayed from its results, and not once the quit mission is chosen again.
    return WonMissions() == kQuitWins && resultsReplay == ResultsReplay::None && pauseStep != PauseStep::ChosenAgain;
}

bool AutoPlayer::NothingLeftToPlay() const {
    if (screens != std::vector<std::string>{"game flow"} || InputBlocked() || !game::GameFlowScreen::get_Exists())
        return false;
    game::GameFlowScreen* flow = game::GameFlowScreen::get_Instance();
    game::MissionBubbleField& field = flow->get_BubbleField();
    for (std::size_t i = 0; i < field.get_Count(); ++i)
        if (WantsBubble(field.GetMissionIdAt(i))) return false;
    return !flow->get_IsLeaving() && Now() - screensChanged >= kEmptyFlowSeconds;
}

void AutoPlayer::NoteEarlierLosses() {
    if (lossesBefore) return;
    if (const game::PlayerProfile* profile = Profile()) lossesBefore = profile->get_FailureStreak();
}

void AutoPlayer::PlayAfreshAfterLosses() {
    const game::MissionSession* session = game::AppRoot::FindMissionSession();
    const game::PlayerProfile* profile = Profile();
    if (session == nullptr || profile == nullptr || !lossesBefore || *lossesBefore <= 0) return;
    const std::string& id = session->get_CurrentMissionId();
    if (id.empty() || profile->ContainsId(id) || playedAfresh.count(id) != 0) return;
    playedAfresh.insert(id);
    const std::uint64_t losses = static_cast<std::uint64_t>(*lossesBefore);
    random = Generator((0x6D61726B736D616EULL ^ seed) + losses * 0x9E3779B97F4A7C15ULL);
    if (log != nullptr)
        log->Add("autoplay: plays '" + id + "' afresh, the profile counting losses in a row: " + std::to_string(losses));
}

void AutoPlayer::DecideMission() {
    if (Mode() != AppRoot::kModeMission) {
        stage = Stage::Return;
        target = nullptr;
        Acted();
        return;
    }
    const bool pauseMenuShown = std::find(screens.begin(), screens.end(), "pause menu") != screens.end();
    // The pause menu's quit question is declined the first time it is asked.
    if (pauseMenuShown && pauseStep == PauseStep::QuitAsked && game::PopupStack::get_Instance().get_IsShowing()) {
        if (TapAction({game::PopupView::CancelAction})) pauseStep = PauseStep::QuitDeclined;
        else Await("the quit question's cancel button", kScreenSeconds);
        return;
    }
    if (TapAction({game::PopupView::ConfirmAction, game::PopupView::CloseAction})) return;
    // A popup over the mission is read and answered before anything else.
    if (std::find(screens.begin(), screens.end(), "popup") != screens.end()) {
        Await("the popup over the mission", kScreenSeconds);
        return;
    }
    // The pause menu is left by its resume button; after kQuitWins wins the frame's panels are closed
    // from it and the mission is quit (the quit declined once, then confirmed), lost and chosen again.
    if (pauseMenuShown) {
        if (!QuitsFromPause()) {
            if (!TapAction({game::PauseMenuScreen::ResumeAction})) Await("the pause menu's resume button", kScreenSeconds);
            return;
        }
        switch (pauseStep) {
            case PauseStep::None:
                if (TapAction({game::PauseMenuScreen::ClosePanelsAction})) pauseStep = PauseStep::PanelsClosed;
                else Await("the pause menu's close-panels button", kScreenSeconds);
                return;
            case PauseStep::PanelsClosed:
            case PauseStep::QuitDeclined:
                if (!TapAction({game::PauseMenuScreen::QuitAction})) {
                    Await("the pause menu's quit button", kScreenSeconds);
                } else if (pauseStep == PauseStep::PanelsClosed) {
                    pauseStep = PauseStep::QuitAsked;
                } else {
                    pauseStep = PauseStep::QuitConfirmed;
                }
                return;
            case PauseStep::QuitAsked:
            case PauseStep::QuitConfirmed:
                Await("the quit question", kScreenSeconds);
                return;
            case PauseStep::ChosenAgain:  // QuitsFromPause() is false once the mission is chosen again
                return;
        }
        return;
    }
    game::MissionHudController* hud =
        game::MissionHudController::IsHudShown() ? game::MissionHudController::get_Instance() : nullptr;
    game::PlayerShooter* shooter = AppRoot::get_Instance()->get_Shooter();
    game::RangedWeapon* weapon = shooter != nullptr ? shooter->get_CurrentWeapon() : nullptr;
    game::AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr;
    game::ShooterRig* rig = game::ShooterRig::get_Instance();
    const engine::Camera* camera = rig != nullptr ? rig->get_Camera() : nullptr;
    if (hud == nullptr || weapon == nullptr || aim == nullptr || camera == nullptr) {
        Await("the mission HUD and the rifle", kMissionEntrySeconds);
        return;
    }
    PlayAfreshAfterLosses();
    // Once, before the first aim of the mission played after kPauseWins or kQuitWins wins: the HUD's pause button.
    if (!pausedOnce && target.get() == nullptr && (WonMissions() == kPauseWins || QuitsFromPause())) {
        // A hint on the screen is read out first, for a while: one that stays for the whole hunt
        // does not hold the pause back until the time runs out.
        bool hintShown = false;
        for (const auto& sequence : game::TutorialSequence::get_Instances())
            if (sequence != nullptr && sequence->get_IsShown()) hintShown = true;
        if (hintShown) {
            if (!pauseHintSince) pauseHintSince = Now();
            if (Now() - *pauseHintSince < kHintReadSeconds) return;
        }
        if (TapAction({kShowPauseMenuAction})) {
            pausedOnce = true;
            return;
        }
        Await("the HUD's pause button", kScreenSeconds);
        return;
    }
    if (HoldsFire() || UsesBoost(*hud)) return;
    // An empty magazine is reloaded first.
    if (const game::WeaponMagazine* magazine = weapon->get_Magazine(); magazine != nullptr && magazine->get_IsEmpty()) {
        if (hud->reloadButton.get() != nullptr && !InputBlocked() && TapButton(*hud->reloadButton, "reload")) return;
        Await("the reload button", kScreenSeconds);
        return;
    }
    if (const game::WeaponMagazine* magazine = weapon->get_Magazine();
        magazine != nullptr && (target.get() == nullptr || target->get_IsDead()) && SpendsShotsLeft(*hud, *magazine))
        return;
    game::AnimalActor* aimed = target.get();
    if (aimed == nullptr || aimed->get_IsDead() || !aimed->get_gameObject()->get_activeInHierarchy()) {
        aimed = PickTarget();
        target = aimed;
        leftScopeForNear = false;
        lastError.reset();
        turnPoint.reset();
        targetTrack.clear();
        steadyFrames = 0;
        if (aimed == nullptr) {
            Await("a live target", kKillSeconds);
            return;
        }
        killSince = Now();
        if (log != nullptr) log->Add("autoplay: aim at " + TargetName(*aimed));
    }
    // The zoom a charge drew in on its way to the player is not the player's: once the scope
    // is open again, the slider draws it back out.
    if (chargeHeldView && !game::PlayerShooter::get_IsUnderAttack() && aim->IsScoped() &&
        !aim->IsInScopeTransition() && game::ZoomPanel::get_Exists() &&
        SlideIntoScope(*game::ZoomPanel::get_Instance(), true)) {
        chargeHeldView = false;
        return;
    }
    if (game::AnimalActor* shown = TargetOutOfCover(aimed); shown != aimed) {
        aimed = shown;
        target = shown;
        lastError.reset();
        turnPoint.reset();
        targetTrack.clear();
        steadyFrames = 0;
        killSince = Now();
        if (log != nullptr) log->Add("autoplay: aim at " + TargetName(*aimed) + ", out of cover");
    }
    // However busy the turning keeps it, a target not down in time ends the run.
    if (Now() - killSince > kKillSeconds) {
        TimedOut("a kill of " + TargetName(*aimed), kKillSeconds);
        return;
    }

    // A player tries another of the guns carried, once, before the first shot at a new target.
    if (!aim->IsScoped() && steadyFrames == 0 && SwitchGunOnce()) return;

    // Where the target shows against the crosshair.
    const engine::Vector3 point = camera->WorldToScreenPoint(aimed->get_AimPoint());
    const engine::Vector3 cross = game::ShooterRig::GetScreenAimPoint();
    engine::Vector2 error(point.x - cross.x, point.y - cross.y);
    if (point.z <= 0.0f) error = engine::Vector2(error.x >= 0.0f ? 2000.0f : -2000.0f, 0.0f);  // behind: turn round
    const float size = static_cast<float>(std::min(engine::Screen::get_width(), engine::Screen::get_height()));
    const bool scoped = aim->IsScoped();
    // Close enough when the crosshair sits well inside the target's body as it shows.
    float tolerance = size * 0.03f;
    if (const engine::SphereCollider* body = aimed->get_TriggerCollider()) {
        const engine::Vector3 rim = camera->WorldToScreenPoint(
            aimed->get_AimPoint() + camera->get_transform()->get_right() * body->get_radius());
        const float radius = std::sqrt((rim.x - point.x) * (rim.x - point.x) + (rim.y - point.y) * (rim.y - point.y));
        tolerance = std::clamp(0.3f * radius, 1.5f, tolerance);
    }
    const float distance = std::sqrt(error.x * error.x + error.y * error.y);
    // A charge that holds the view turns it for the player: a drag does nothing then, and a
    // crosshair well on the body it shows will do.
    const bool viewHeld = game::PlayerShooter::get_IsUnderAttack();
    if (viewHeld) {
        chargeHeldView = true;
        if (const engine::SphereCollider* body = aimed->get_TriggerCollider()) {
            const engine::Vector3 rim = camera->WorldToScreenPoint(
                aimed->get_AimPoint() + camera->get_transform()->get_right() * body->get_radius());
            tolerance = std::max(tolerance, 0.6f * std::sqrt((rim.x - point.x) * (rim.x - point.x) +
                                                             (rim.y - point.y) * (rim.y - point.y)));
        }
        if (distance > tolerance) {
            steadyFrames = 0;
            return;
        }
    }

    // A target close by, or a bird on the wing, far off the crosshair comes round faster without
    // the scope's magnification: the scope is left, once a target, and entered again on it.
    if (scoped && !viewHeld && !leftScopeForNear && !aim->IsInScopeTransition() && !InputBlocked() &&
        distance > size * kFarOffShare &&
        ((aimed->get_AimPoint() - camera->get_transform()->get_position()).get_magnitude() < kNearTargetDistance ||
         (aimed->get_Definition() != nullptr && aimed->get_Definition()->get_Kind() == 4)) &&
        game::ZoomPanel::get_Exists() &&
        (TapAction({game::ZoomPanel::ToggleScopeViewAction}) || SlideIntoScope(*game::ZoomPanel::get_Instance(), true))) {
        leftScopeForNear = true;
        steadyFrames = 0;
        lastError.reset();
        if (log != nullptr) log->Add("autoplay: leaves the scope, " + TargetName(*aimed) + " is far off the crosshair");
        return;
    }
    // A target on the move is led rather than chased.
    if (const std::optional<Motion> motion = TargetMotion();
        !viewHeld && motion && motion->velocity.get_magnitude() > kMovingSpeed) {
        AimAhead(*aimed, *camera, *motion, tolerance);
        return;
    }
    turnPoint.reset();

    // What the last drag did teaches how far the next must go.
    if (lastError && (lastDrag.x != 0.0f || lastDrag.y != 0.0f)) {
        const float moveX = error.x - lastError->x;
        const float moveY = error.y - lastError->y;
        if (std::abs(lastDrag.x) > 2.0f && std::abs(moveX) > 0.5f) gain.x = std::clamp(moveX / lastDrag.x, -20.0f, 20.0f);
        if (std::abs(lastDrag.y) > 2.0f && std::abs(moveY) > 0.5f) gain.y = std::clamp(moveY / lastDrag.y, -20.0f, 20.0f);
        lastDrag = engine::Vector2(0.0f, 0.0f);
    }
    if (distance > tolerance) {
        steadyFrames = 0;
        if (InputBlocked()) return;
        lastError = error;
        TurnBy(error);
        return;
    }
    lastError.reset();
    if (!scoped && !aim->IsInScopeTransition() && HoldZoomIn(*hud, *aimed)) return;
    // Into the scope through the zoom panel's scope button, when the HUD shows one.
    if (aim->IsInScopeTransition()) return;
    if (!scoped && game::ZoomPanel::get_Exists()) {
        // asked for: the view opens in a moment
        if (aim->get_ScopeHeld()) return;
        if (SlideIntoScope(*game::ZoomPanel::get_Instance()) || TapAction({game::ZoomPanel::ToggleScopeViewAction}))
            return;
    }
    // Once a run, in the scope, the scent cover goes on before the shot: one held, or a pack the coins pay for.
    if (scoped && !scopeBoostTapped && ScopeBoostAtHand() &&
        TapAction({game::SpecialViewPanel::UseScopeConsumableAction})) {
        scopeBoostTapped = true;
        return;
    }
    // The aim settles on the target before the shot.
    if (++steadyFrames < random.Between(8, 14) && !viewHeld) return;
    // A shot at a target in cover or out of sight is wasted: the aim waits for it to come up or out.
    if (aimed->get_IsInvulnerable() || !InSight(aimed->get_AimPoint())) {
        Await(TargetName(*aimed) + " out of cover", kKillSeconds);
        return;
    }
    if (LetsChargeCome(*aimed)) return;
    // An animal that is no target of the mission between the gun and the target takes the shot:
    // the aim waits for it to pass.
    if (game::AnimalActor* across = BystanderInLine(*aimed)) {
        if (bystanderInLine.get() != across && log != nullptr)
            log->Add("autoplay: holds fire, " + TargetName(*across) + " stands before " + TargetName(*aimed));
        bystanderInLine = engine::Ref<game::AnimalActor>(across);
        steadyFrames = 0;
        return;
    }
    bystanderInLine = nullptr;
    game::VromiButton* fire = hud->fireButton.get();
    if (fire != nullptr && !InputBlocked() && TapButton(*fire, "fire")) {
        ++shots;
        steadyFrames = 0;
        return;
    }
    Await("the fire button", kScreenSeconds);
}

bool AutoPlayer::LetsChargeCome(const game::AnimalActor& aimed) {
    if (WonMissions() != kChargeWins) return false;
    // Struck once, the player does not wait for the charge again: it is shot as it comes.
    if (chargeRetry != ChargeRetry::None && chargeRetry != ChargeRetry::Holding) return false;
    // Charging: no shot at it until it strikes, through the moment its charge gives.
    if (dynamic_cast<const game::AttackState*>(aimed.get_CurrentState()) == nullptr) return false;
    if (!chargeAwaited && log != nullptr) log->Add("autoplay: lets the charging " + TargetName(aimed) + " come on and strike");
    chargeAwaited = true;
    chargeRetry = ChargeRetry::Holding;
    return true;
}

bool AutoPlayer::SpendsShotsLeft(game::MissionHudController& hud, const game::WeaponMagazine& magazine) {
    if (chargeRetry != ChargeRetry::Replayed || shotsLeftSpent) return false;
    if (magazine.get_ShotsLeft() <= 0) {
        shotsLeftSpent = true;
        return false;
    }
    const bool flierCircles = std::any_of(
        game::AnimalActor::get_Instances().begin(), game::AnimalActor::get_Instances().end(), [](const auto& entry) {
            const game::AnimalActor* actor = entry.get();
            return actor != nullptr && !actor->get_IsDead() && game::FlyingActor::IsGroupFlier(actor) &&
                   actor->get_CurrentStateId() == 9;
        });
    const bool chargerUp = std::any_of(
        game::AnimalActor::get_Instances().begin(), game::AnimalActor::get_Instances().end(), [](const auto& entry) {
            const game::AnimalActor* actor = entry.get();
            return actor != nullptr && !actor->get_IsDead() && actor->get_Definition() != nullptr &&
                   actor->get_Definition()->get_Kind() == 1;
        });
    if (chargerUp) return false;
    if (!flierCircles) {
        shotsLeftSpent = true;
        return false;
    }
    if (!shotsLeftAnnounced && log != nullptr)
        log->Add("autoplay: fires off the " + std::to_string(magazine.get_ShotsLeft()) + " shots left for the mission");
    shotsLeftAnnounced = true;
    game::VromiButton* fire = hud.fireButton.get();
    if (fire != nullptr && !InputBlocked() && TapButton(*fire, "fire")) {
        ++shots;
        return true;
    }
    Await("the fire button", kScreenSeconds);
    return true;
}

bool AutoPlayer::TapFailureRetry() {
    if (TapAction({game::MissionFailScreen::RetryAction})) return true;
    Await("the failure screen's retry", kScreenSeconds);
    return false;
}

bool AutoPlayer::TapSecondChanceUse() {
    // Without the feature button the use-or-buy button moves over the use-owned one: either takes it.
    if (TapAction({game::MissionFailScreen::UseOrBuyAction, game::MissionFailScreen::UseOwnedAction})) return true;
    Await("the second-chance offer's use-or-buy", kScreenSeconds);
    return false;
}

bool AutoPlayer::InRestartedMission() {
    // The mission restarted: played again as any other.
    if (Mode() != AppRoot::kModeMission) return false;
    stage = Stage::Mission;
    target = nullptr;
    Acted();
    return true;
}

bool AutoPlayer::DecideChargeRetry() {
    if (chargeRetry == ChargeRetry::None || chargeRetry == ChargeRetry::Replayed) return false;
    if (InRestartedMission()) {
        chargeRetry = ChargeRetry::Replayed;
        return true;
    }
    if (chargeRetry == ChargeRetry::Holding) {
        // The strike's loss shows its failure screen; the player tries the hunt again from it.
        if (!game::MissionFailScreen::get_Exists()) return false;
        if (TapFailureRetry()) chargeRetry = ChargeRetry::RetryTapped;
        return true;
    }
    Await("the mission to start again", kReturnSeconds);
    return true;
}

bool AutoPlayer::ScopeBoostAtHand() {
    game::PlayerProfile* profile = Profile();
    if (profile == nullptr || !game::GameDatabase::get_Exists()) return false;
    const game::GameDatabase& data = game::GameDatabase::get_Instance();
    const game::ConsumableData* boost = data.GetConsumable(game::SpecialViewPanel::ScopeConsumableKind);
    if (boost == nullptr || boost->get_WalletItemId().empty()) return false;
    const game::CurrencyWallet& wallet = profile->get_Wallet();
    if (wallet.GetBalance(boost->get_WalletItemId()) > 0) return true;
    const game::RefillPackDefinition* pack = data.GetRefillPack(boost->get_Id());
    return pack != nullptr && !pack->get_ItemId().empty() && wallet.GetBalance(pack->get_ItemId()) >= pack->get_ItemCount();
}

bool AutoPlayer::HoldZoomIn(game::MissionHudController& hud, const game::AnimalActor& aimed) {
    if (trackZoomHeld || InputBlocked()) return false;
    const game::ShooterRig* rig = game::ShooterRig::get_Instance();
    const game::RigCameraShot* shot = rig != nullptr ? rig->get_CameraShot() : nullptr;
    // A view with no track to travel does not move for the button.
    if (shot == nullptr || shot->get_TrackLength() <= 0.0f || !rig->CanZoomIn()) return false;
    if (engine::Vector3::Distance(rig->get_transform()->get_position(), aimed.get_AimPoint()) < kFarTargetMeters)
        return false;
    game::VromiButton* button = hud.zoomInButton.get();
    if (button == nullptr || button->get_VisualState() == game::VromiButton::Disabled) return false;
    const std::optional<engine::Vector2> point = TouchablePoint(*button);
    if (!point) return false;
    trackZoomHeld = true;
    const int frames = random.Between(30, 50);
    gesture.push_back({Contact::Down, *point});
    Pause(frames);
    gesture.push_back({Contact::Up, *point});
    Pause(random.Between(6, 14));
    Acted();
    if (log != nullptr)
        log->Add("autoplay: hold the zoom-in button at " + Describe(*point) + " for " + std::to_string(frames) +
                 " frames");
    return true;
}

bool AutoPlayer::SwitchGunOnce() {
    if (gunSwitchTried || InputBlocked() || !game::WeaponSlotMenu::get_Exists() || game::WeaponSlotButton::IsSwitchBlocked())
        return false;
    const game::WeaponSlotMenu& menu = *game::WeaponSlotMenu::get_Instance();
    const game::PlayerShooter* shooter = AppRoot::get_Instance()->get_Shooter();
    VromiButton* toggle = menu.toggleButton.get();
    const game::PlayerProfile* profile = Profile();
    if (shooter == nullptr || toggle == nullptr || profile == nullptr || !game::GameDatabase::get_Exists()) return false;
    // A player tries the second gun on the hunt after the tutorial's, which is the only one
    // won then; on later hunts the gun the game hands out for the mission is the one kept.
    int won = 0;
    for (game::MissionDefinition* mission : game::GameDatabase::get_Instance().GetAllMissions())
        if (mission != nullptr && profile->ContainsId(mission->get_Id())) ++won;
    if (won != 1) {
        gunSwitchTried = true;
        return false;
    }
    const game::WeaponSlotButton* choice = nullptr;
    for (const engine::Ref<game::WeaponSlotButton>& entry : menu.slotButtons) {
        const game::WeaponSlotButton* slot = entry.get();
        // A slot's button learns at its first showing whether it holds a gun; the finger knows already.
        if (slot != nullptr && slot->button.get() != nullptr && profile != nullptr &&
            profile->GetEquippedIndex(slot->slot) >= 0 && slot->slot != shooter->get_SelectedSlot() &&
            shooter->GetWeapon(slot->slot) != nullptr) {
            choice = slot;
            break;
        }
    }
    if (choice == nullptr) return false;
    const std::optional<engine::Vector2> from = TouchablePoint(*toggle);
    // The slot's button shows only once the menu opens: its place is where it will show, seen
    // by the camera that shows the menu's button (a hidden widget has not taken its layer yet).
    const engine::GameObject* target = choice->button->get_gameObject();
    const std::optional<engine::Vector2> to =
        ScreenPointOf(*toggle->get_gameObject(), target->get_transform()->get_position());
    if (!from || !to) return false;
    gunSwitchTried = true;
    Drag(*from, *to, random.Between(6, 10));
    Acted();
    if (log != nullptr)
        log->Add("autoplay: slide from the weapon menu at " + Describe(*from) + " to slot " +
                 std::to_string(choice->slot) + " at " + Describe(*to));
    return true;
}

bool AutoPlayer::SlideIntoScope(game::ZoomPanel& panel, bool outwards) {
    game::VromiSlider* slider = panel.zoomSlider.get();
    if (slider == nullptr || InputBlocked() || !slider->get_gameObject()->get_activeInHierarchy() ||
        !slider->IsTouchable())
        return false;
    const std::optional<engine::Vector2> from = TouchablePointOf(slider->get_gameObject());
    if (!from) return false;
    // The knob goes well past the dead zone, somewhere along the upper (outwards: lower) half of the track.
    const float value = outwards ? random.Range(0.1f, 0.45f) : random.Range(0.55f, 0.9f);
    const float offset = (value - 0.5f) * slider->GetTrackLength();
    const engine::Transform* transform = slider->get_transform();
    const engine::Vector3 along = slider->vertical != 0 ? transform->get_up() : transform->get_right();
    const std::optional<engine::Vector2> to =
        ScreenPointOf(*slider->get_gameObject(), transform->get_position() + along * offset);
    if (!to) return false;
    Drag(*from, *to, random.Between(5, 9));
    Acted();
    if (log != nullptr) log->Add("autoplay: slide the zoom slider from " + Describe(*from) + " to " + Describe(*to));
    return true;
}

std::string AutoPlayer::TargetName(const game::AnimalActor& actor) {
    const game::AnimalDefinition* definition = actor.get_Definition();
    return definition != nullptr && !definition->get_Id().empty() ? definition->get_Id() : actor.get_gameObject()->get_name();
}

game::AnimalActor* AutoPlayer::PickTarget() {
    const game::MissionSession* session = game::AppRoot::FindMissionSession();
    const game::MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    std::vector<game::AnimalActor*> live;
    for (const engine::Ref<game::AnimalActor>& ref : game::AnimalActor::get_Instances()) {
        game::AnimalActor* actor = ref.get();
        if (actor == nullptr || actor->get_IsDead() || !actor->get_gameObject()->get_activeInHierarchy()) continue;
        // Bystanders are left alone.
        if (mission != nullptr && !game::MissionProgress::IsTargetOf(*mission, actor->get_Definition(), actor->get_SpawnIndex()))
            continue;
        live.push_back(actor);
    }
    if (live.empty()) return nullptr;
    // A target riding a vehicle is gone at the end of its road: it comes first.
    for (const engine::Ref<game::AnimalActor>& ref : game::AnimalActor::get_Instances()) {
        const game::ExplosiveActor* vehicle = ref.get() != nullptr ? ref->get_Explosive() : nullptr;
        if (vehicle == nullptr || ref->get_IsDead()) continue;
        for (const engine::Ref<game::AnimalActor>& rider : vehicle->get_Riders())
            if (std::find(live.begin(), live.end(), rider.get()) != live.end()) return rider.get();
    }
    // In the hunt tried again after the charge's strike, the charger goes down before the shots left are
    // fired off: the shots after them alarm every animal, and the hawks alone are met then.
    if (chargeRetry == ChargeRetry::Replayed && !shotsLeftSpent)
        for (game::AnimalActor* actor : live)
            if (actor->get_Definition() != nullptr && actor->get_Definition()->get_Kind() == 1) return actor;
    // The first is the player's own pick; then the one nearest the crosshair.
    if (firstPick) {
        firstPick = false;
        return live[static_cast<std::size_t>(random.Between(0, static_cast<int>(live.size()) - 1))];
    }
    const game::ShooterRig* rig = game::ShooterRig::get_Instance();
    const engine::Vector3 from = rig->get_transform()->get_position();
    const engine::Vector3 forward = rig->get_transform()->get_forward();
    game::AnimalActor* best = nullptr;
    float bestAngle = 1000.0f;
    for (game::AnimalActor* actor : live) {
        const float angle = engine::Vector3::Angle(forward, actor->get_AimPoint() - from);
        if (angle < bestAngle) {
            bestAngle = angle;
            best = actor;
        }
    }
    return best;
}

game::AnimalActor* AutoPlayer::TargetOutOfCover(game::AnimalActor* aimed) const {
    if (aimed == nullptr || !aimed->get_IsInvulnerable()) return aimed;
    const game::MissionSession* session = game::AppRoot::FindMissionSession();
    const game::MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    const game::ShooterRig* rig = game::ShooterRig::get_Instance();
    if (rig == nullptr) return aimed;
    const engine::Vector3 from = rig->get_transform()->get_position();
    const engine::Vector3 forward = rig->get_transform()->get_forward();
    game::AnimalActor* best = aimed;
    float bestAngle = 1000.0f;
    for (const engine::Ref<game::AnimalActor>& ref : game::AnimalActor::get_Instances()) {
        game::AnimalActor* actor = ref.get();
        if (actor == nullptr || actor->get_IsDead() || actor->get_IsInvulnerable() ||
            !actor->get_gameObject()->get_activeInHierarchy())
            continue;
        if (mission != nullptr && !game::MissionProgress::IsTargetOf(*mission, actor->get_Definition(), actor->get_SpawnIndex()))
            continue;
        const float angle = engine::Vector3::Angle(forward, actor->get_AimPoint() - from);
        if (angle < bestAngle) {
            bestAngle = angle;
            best = actor;
        }
    }
    return best;
}

game::AnimalActor* AutoPlayer::BystanderInLine(const game::AnimalActor& aimed) {
    const game::ShooterRig* rig = game::ShooterRig::get_Instance();
    const game::MissionSession* session = game::AppRoot::FindMissionSession();
    const game::MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    if (rig == nullptr || mission == nullptr) return nullptr;
    const engine::Vector3 from = rig->get_transform()->get_position();
    const engine::Vector3 line = aimed.get_AimPoint() - from;
    const float length = line.get_magnitude();
    if (length <= 0.0f) return nullptr;
    const engine::Vector3 along = line / length;
    for (const engine::Ref<game::AnimalActor>& ref : game::AnimalActor::get_Instances()) {
        game::AnimalActor* actor = ref.get();
        if (actor == nullptr || actor == &aimed || actor->get_IsDead() || !actor->get_gameObject()->get_activeInHierarchy())
            continue;
        if (game::MissionProgress::IsTargetOf(*mission, actor->get_Definition(), actor->get_SpawnIndex())) continue;
        const engine::SphereCollider* body = actor->get_TriggerCollider();
        if (body == nullptr) continue;
        const engine::Bounds bounds = body->get_bounds();
        const engine::Vector3 centre = bounds.get_center();
        const float reach = std::max({bounds.get_extents().x, bounds.get_extents().y, bounds.get_extents().z});
        const engine::Vector3 offset = centre - from;
        const float t = engine::Vector3::Dot(offset, along);
        if (t <= 0.0f || t >= length) continue;
        if ((offset - along * t).get_magnitude() < reach) return actor;
    }
    return nullptr;
}

bool AutoPlayer::InSight(const engine::Vector3& point) {
    const game::ShooterRig* rig = game::ShooterRig::get_Instance();
    if (rig == nullptr) return true;
    // What a shot meets that is not an actor: the scenery layers of the shot's own mask.
    constexpr int kActorLayers = (1 << 18) | (1 << 24);
    constexpr int kSceneryMask = game::ShotRaycaster::kMask & ~kActorLayers;
    const engine::Vector3 from = rig->get_transform()->get_position();
    const engine::Vector3 line = point - from;
    const float distance = line.get_magnitude();
    if (distance <= 0.0f) return true;
    return !engine::Physics::Raycast(from, line / distance, distance, kSceneryMask);
}

void AutoPlayer::TrackTarget() {
    const game::AnimalActor* aimed = stage == Stage::Mission ? target.get() : nullptr;
    if (aimed == nullptr || aimed->get_IsDead()) {
        targetTrack.clear();
        return;
    }
    const float now = Now();
    targetTrack.emplace_back(now, aimed->get_AimPoint());
    while (targetTrack.size() > 3 && now - targetTrack[1].first >= kTrackSeconds) targetTrack.pop_front();
}

std::optional<AutoPlayer::Motion> AutoPlayer::TargetMotion() const {
    if (targetTrack.size() < 3) return std::nullopt;
    const auto& [firstTime, first] = targetTrack.front();
    const auto& [middleTime, middle] = targetTrack[targetTrack.size() / 2];
    const auto& [lastTime, last] = targetTrack.back();
    // A glance is not enough to tell where it is going.
    if (lastTime - firstTime < 0.5f * kTrackSeconds || middleTime <= firstTime || lastTime <= middleTime)
        return std::nullopt;
    const engine::Vector3 early = (middle - first) / (middleTime - firstTime);
    const engine::Vector3 late = (last - middle) / (lastTime - middleTime);
    const float between = 0.5f * (lastTime - firstTime);
    Motion motion{late, engine::Vector3::zero};
    const engine::Vector3 axis = engine::Vector3::Cross(early, late);
    if (axis.get_magnitude() > 1e-4f && early.get_magnitude() > 1e-3f && late.get_magnitude() > 1e-3f) {
        const float angle = engine::Vector3::Angle(early, late) * (3.14159265f / 180.0f);
        motion.turn = axis.get_normalized() * (angle / between);
    }
    // The late velocity is that of the middle of its span: it is turned on to now.
    if (const float rate = motion.turn.get_magnitude(); rate > 0.0f)
        motion.velocity = engine::Quaternion::AngleAxis(rate * 0.5f * (lastTime - middleTime) * (180.0f / 3.14159265f),
                                                        motion.turn.get_normalized()) *
                          late;
    return motion;
}

engine::Vector3 AutoPlayer::Predict(const engine::Vector3& from, const Motion& motion, float seconds) {
    constexpr float kStep = 1.0f / 60.0f;
    engine::Vector3 at = from;
    engine::Vector3 velocity = motion.velocity;
    const float rate = motion.turn.get_magnitude();
    const engine::Quaternion turn = rate > 0.0f ? engine::Quaternion::AngleAxis(rate * kStep * (180.0f / 3.14159265f),
                                                                                motion.turn.get_normalized())
                                                : engine::Quaternion::identity;
    for (float t = 0.0f; t + 0.5f * kStep < seconds; t += kStep) {
        at = at + velocity * kStep;
        velocity = turn * velocity;
    }
    return at;
}

bool AutoPlayer::FocusForFlier(game::AnimalActor& aimed) {
    const game::AnimalDefinition* definition = aimed.get_Definition();
    const game::ShooterRig* rig = game::ShooterRig::get_Instance();
    const game::PlayerShooter* shooter = AppRoot::get_Instance()->get_Shooter();
    const game::RangedWeapon* weapon = shooter != nullptr ? shooter->get_CurrentWeapon() : nullptr;
    const game::ScopeAbility* ability = weapon != nullptr ? weapon->get_ScopeAbility() : nullptr;
    if (definition == nullptr || definition->get_Kind() != 4 || rig == nullptr || rig->get_IsFocusActive() ||
        ability == nullptr || ability->get_UsesLeft() < 1 || focusTarget.get() == &aimed)
        return false;
    if (!TapAction({game::SpecialViewPanel::StartSpecialViewAction})) return false;
    focusTarget = engine::Ref<game::AnimalActor>(&aimed);
    return true;
}

void AutoPlayer::AimAhead(game::AnimalActor& aimed, const engine::Camera& camera, const Motion& motion,
                          float tolerance) {
    const engine::Vector3 cross = game::ShooterRig::GetScreenAimPoint();
    const auto offsetOf = [&](const engine::Vector3& world) -> std::optional<engine::Vector2> {
        const engine::Vector3 point = camera.WorldToScreenPoint(world);
        if (point.z <= 0.0f) return std::nullopt;
        return engine::Vector2(point.x - cross.x, point.y - cross.y);
    };
    const auto length = [](const engine::Vector2& v) { return std::sqrt(v.x * v.x + v.y * v.y); };
    // What the last turn did to a still point of the world teaches how far the next must go;
    // the target's own motion does not come into it.
    if (turnPoint && lastError && (lastDrag.x != 0.0f || lastDrag.y != 0.0f)) {
        if (const std::optional<engine::Vector2> now = offsetOf(*turnPoint)) {
            const float moveX = now->x - lastError->x;
            const float moveY = now->y - lastError->y;
            if (std::abs(lastDrag.x) > 2.0f && std::abs(moveX) > 0.5f)
                gain.x = std::clamp(moveX / lastDrag.x, -20.0f, 20.0f);
            if (std::abs(lastDrag.y) > 2.0f && std::abs(moveY) > 0.5f)
                gain.y = std::clamp(moveY / lastDrag.y, -20.0f, 20.0f);
        }
        lastDrag = engine::Vector2(0.0f, 0.0f);
    }
    lastError.reset();
    turnPoint.reset();
    const engine::Vector3 at = aimed.get_AimPoint();
    // Where it will be when a tap lands (the finger's press and lift): a shot once that is inside
    // its body, though not as deep as a still target's, which the aim can wait on.
    if (const std::optional<engine::Vector2> atTap = offsetOf(Predict(at, motion, kTapLeadSeconds));
        atTap && length(*atTap) <= tolerance) {
        const game::PlayerShooter* shooter = AppRoot::get_Instance()->get_Shooter();
        const game::AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr;
        if (aim == nullptr || aim->IsInScopeTransition()) return;
        // Into the scope first, as for a still target; the target is looked for again through it.
        if (!aim->IsScoped() && game::ZoomPanel::get_Exists()) {
            if (aim->get_ScopeHeld()) return;
            if (SlideIntoScope(*game::ZoomPanel::get_Instance()) || TapAction({game::ZoomPanel::ToggleScopeViewAction}))
                return;
        }
        if (aimed.get_IsInvulnerable()) {
            Await(TargetName(aimed) + " out of cover", kKillSeconds);
            return;
        }
        // Where it will be is behind a wall: the view keeps following it until it comes out.
        if (!InSight(Predict(at, motion, kTapLeadSeconds))) return;
        // A bird on the wing is worth the scope's focus: the game slows for the shot.
        if (FocusForFlier(aimed)) return;
        game::MissionHudController* hud = game::MissionHudController::get_Instance();
        game::VromiButton* fire = hud != nullptr ? hud->fireButton.get() : nullptr;
        if (fire != nullptr && !InputBlocked() && TapButton(*fire, "fire")) {
            ++shots;
            return;
        }
        Await("the fire button", kScreenSeconds);
        return;
    }
    // Coming to the crosshair soon: the view keeps still and the shot waits for it.
    for (float ahead = kTapLeadSeconds; ahead <= kAwaitPassSeconds; ahead += 1.0f / 30.0f)
        if (const std::optional<engine::Vector2> then = offsetOf(Predict(at, motion, ahead));
            then && length(*then) <= tolerance)
            return;
    if (InputBlocked()) return;
    // Else the view turns to where it is heading, far enough ahead to be still when it comes.
    const engine::Vector3 ahead = Predict(at, motion, kLeadSeconds);
    const std::optional<engine::Vector2> offset = offsetOf(ahead);
    const engine::Vector3 shown = camera.WorldToScreenPoint(ahead);
    // behind: turn round
    const engine::Vector2 error = offset ? *offset : engine::Vector2(shown.x - cross.x >= 0.0f ? 2000.0f : -2000.0f, 0.0f);
    if (offset) {
        turnPoint = ahead;
        lastError = error;
    }
    TurnBy(error);
}

void AutoPlayer::TurnBy(const engine::Vector2& error) {
    const float width = static_cast<float>(engine::Screen::get_width());
    const float height = static_cast<float>(engine::Screen::get_height());
    const float reach = 0.3f * std::min(width, height);
    engine::Vector2 drag(-error.x / gain.x, -error.y / gain.y);
    drag.x = std::clamp(drag.x, -reach, reach);
    drag.y = std::clamp(drag.y, -reach, reach);
    // A finger lands on open ground, left of the middle, away from the buttons.
    const float fromY = height * random.Range(0.4f, 0.6f);
    const float fromX = width * random.Range(0.3f, 0.45f);
    const engine::Vector2 from(fromX, fromY);
    const std::vector<game::InputTarget> under = game::InputTrace::Route(from);
    for (const game::InputTarget& hit : under)
        if (hit.gameObject.get() != nullptr && hit.gameObject->GetComponent<VromiButton>() != nullptr) return;
    const float length = std::sqrt(drag.x * drag.x + drag.y * drag.y);
    Drag(from, engine::Vector2(from.x + drag.x, from.y + drag.y), std::clamp(static_cast<int>(length / 12.0f), 3, 20));
    // Then a look at where it went.
    Pause(random.Between(4, 8));
    lastDrag = drag;
    Acted();
}

bool AutoPlayer::FlowAtRest() const {
    if (screens != std::vector<std::string>{"game flow"} || InputBlocked() || game::MissionBubbleField::InputLocked ||
        !game::GameFlowScreen::get_Exists())
        return false;
    const game::GameFlowScreen* flow = game::GameFlowScreen::get_Instance();
    if (flow->get_IsLeaving() || (game::GameFlowScreen::ReturningFromMission && !flow->get_ReturnFinished()))
        return false;
    // A hint on the screen is read out first.
    for (const auto& sequence : game::TutorialSequence::get_Instances())
        if (sequence != nullptr && sequence->get_IsShown()) return false;
    return true;
}

bool AutoPlayer::DecideSaleOffer() {
    const bool shown = std::find(screens.begin(), screens.end(), "sale offer") != screens.end();
    switch (saleOfferStep) {
        case 0:
            if (WonMissions() != kSaleOfferWins || !game::GameFlowScreen::get_Exists()) return false;
            // No bubble is tapped first: the visit waits for the game flow at rest.
            if (!FlowAtRest() || !ScreensSettled()) {
                Await("the game flow at rest", kScreenSeconds);
                return true;
            }
            // The frame shows the offer only while its sale runs.
            saleOfferStep = TapAction({game::SpecialOfferButton::SpecialOfferPressedAction}) ? 1 : 5;
            return true;
        case 1:
            // The offer's buy button opens the platform store's payment sheet; the player cancels it there.
            if (shown && TapAction({game::SaleOfferScreen::BuySaleOfferAction})) {
                saleOfferPaid = std::make_shared<bool>(false);
                game::StoreEvents& events = game::StoreKitEvents::Events();
                const auto answered = [flag = saleOfferPaid] { *flag = true; };
                saleOfferAnswers = {
                    events.PurchaseCancelled.Add([answered](const std::string&) { answered(); }),
                    events.PurchaseFailed.Add([answered](const std::string&, const std::string&, std::int32_t) { answered(); }),
                    events.PurchaseSucceeded.Add(
                        [answered](const std::string&, std::int32_t, const std::string&, const std::string&) { answered(); })};
                saleOfferStep = 2;
                return true;
            }
            Await(shown ? "the sale offer's buy button" : "the sale offer", kScreenSeconds);
            return true;
        case 2:
            if (!*saleOfferPaid) {
                Await("the platform store's answer to the sale offer's purchase", kScreenSeconds);
                return true;
            }
            {
                game::StoreEvents& events = game::StoreKitEvents::Events();
                (void)events.PurchaseCancelled.Remove(saleOfferAnswers[0]);
                (void)events.PurchaseFailed.Remove(saleOfferAnswers[1]);
                (void)events.PurchaseSucceeded.Remove(saleOfferAnswers[2]);
            }
            saleOfferStep = 3;
            return true;
        case 3:
            if (shown && TapAction({game::SaleOfferScreen::SaleOfferDoneAction})) {
                saleOfferStep = 4;
                return true;
            }
            Await(shown ? "the sale offer's done button" : "the sale offer", kScreenSeconds);
            return true;
        case 4:
            if (shown) {
                Await("the game flow after the sale offer", kScreenSeconds);
                return true;
            }
            saleOfferStep = 5;
            return false;
        default:
            return false;
    }
}

bool AutoPlayer::DecideStartPanel() {
    const auto shown = [this](const char* name) {
        return std::find(screens.begin(), screens.end(), name) != screens.end();
    };
    switch (startPanelStep) {
        case 0:
            if (WonMissions() != kStartPanelWins || !game::GameFlowScreen::get_Exists()) return false;
            if (!FlowAtRest() || !ScreensSettled()) {
                Await("the game flow at rest", kScreenSeconds);
                return true;
            }
            // The play button shows only while the area can be played.
            startPanelStep = TapAction({game::GameFlowScreen::kPlaySelectedAreaAction}) ? 1 : 3;
            return true;
        case 1:
            // The panel's way back leads to the game flow again.
            if (shown("mission start panel") && TapAction({game::GameFlowScreen::OpenAction})) {
                startPanelStep = 2;
                return true;
            }
            Await(shown("mission start panel") ? "the mission start panel's way back" : "the mission start panel",
                  kScreenSeconds);
            return true;
        case 2:
            if (!ResumeInGameFlow(shown("mission start panel"))) {
                Await("the game flow after the mission start panel", kScreenSeconds);
                return true;
            }
            startPanelStep = 3;
            return false;
        default:
            return false;
    }
}

bool AutoPlayer::OpenScheduledEvent() {
    if (eventOpened || !game::GameFlowScreen::get_Exists()) return false;
    if (!TapAction({game::ScheduledEventButton::OpenScheduledEventAction})) return false;
    eventOpened = true;
    return true;
}

bool AutoPlayer::DecideScheduledEvent() {
    if (!game::ScheduledEventPanel::get_Exists()) return false;
    // Shown by the game (on its return from the background), the event is seen in this run.
    eventOpened = true;
    // The panel's own button when it shows (it leads on to the event), else its close.
    if (!TapAction({game::ScheduledEventPanel::GoAction, game::ScheduledEventPanel::CloseAction}))
        Await("the scheduled event panel's buttons", kScreenSeconds);
    return true;
}

bool AutoPlayer::EventButtonWaiting() const {
    if (eventOpened || !game::GameFlowScreen::get_Exists()) return false;
    for (const game::ScheduledEventButton* holder : Found<game::ScheduledEventButton>()) {
        const VromiButton* button = holder->button.get();
        if (button != nullptr && button->get_gameObject()->get_activeInHierarchy() && button->get_enabled() &&
            !button->get_Disabled())
            return true;
    }
    return false;
}

bool AutoPlayer::WantsBubble(const std::string& missionId) const {
    if (!eventMissionId.empty()) return missionId == eventMissionId;
    const game::PlayerProfile* profile = Profile();
    return profile == nullptr || !profile->ContainsId(missionId);
}

bool AutoPlayer::DecideEventMissions() {
    if (!game::EventEntryListSource::get_Exists()) return false;
    if (InputBlocked() || !ScreensSettled()) {
        Await("the scheduled event's missions", kScreenSeconds);
        return true;
    }
    // A row that shows its mission running and its location open: its button starts it.
    bool rowOutOfReach = false;
    for (game::ScheduledMissionElement* row : Found<game::ScheduledMissionElement>()) {
        game::ScheduledMissionView& view = row->get_Data();
        const game::ScheduledMissionDefinition* record = view.get_Mission();
        const engine::GameObject* available = view.availableMark.get();
        const engine::GameObject* locked = view.playableMark.get();
        if (record == nullptr || !row->get_gameObject()->get_activeInHierarchy() || available == nullptr ||
            !available->get_activeSelf() || (locked != nullptr && locked->get_activeSelf()))
            continue;
        for (VromiButton* button : row->get_gameObject()->GetComponentsInChildren<VromiButton>(false)) {
            if (!Sends(*button, game::ScheduledMissionElement::PlayAction)) continue;
            if (TapButton(*button, "the row of event mission '" + record->get_MissionId() + "'")) {
                eventMissionId = record->get_MissionId();
                bubblePoint.reset();
                bubbleStillFrames = 0;
                eventRowSince.reset();
                return true;
            }
            rowOutOfReach = true;
        }
    }
    // A row that offers its mission while its button is not under a finger yet (the list still
    // moving it into place) is waited for a while before the screen is left.
    if (rowOutOfReach) {
        if (!eventRowSince) eventRowSince = Now();
        if (Now() - *eventRowSince < kEventRowSeconds) return true;
    }
    if (!TapAction({game::EventItemElement::CloseDialogAction}))
        Await("the scheduled event's missions to take a tap", kScreenSeconds);
    return true;
}

bool AutoPlayer::HoldsFire() {
    if (timedRetry != TimedRetry::None && timedRetry != TimedRetry::Holding) return false;
    const game::MissionSession* session = AppRoot::FindMissionSession();
    const game::MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    if (mission == nullptr || mission->get_ModeName() != kTimedMode || session->get_TargetsKilled() < 1) return false;
    if (timedRetry == TimedRetry::None) {
        timedRetry = TimedRetry::Holding;
        target = nullptr;
        if (log != nullptr) log->Add("autoplay: holds fire in '" + mission->get_Id() + "' until its time runs out");
    }
    return true;
}

bool AutoPlayer::UsesBoost(game::MissionHudController& hud) {
    if (timedRetry != TimedRetry::Replayed || boostTapped || hud.boostButton.get() == nullptr || InputBlocked())
        return false;
    if (!TapButton(*hud.boostButton, "boost")) return false;
    boostTapped = true;
    return true;
}

bool AutoPlayer::DecideTimedRetry() {
    if (timedRetry == TimedRetry::None || timedRetry == TimedRetry::Replayed) return false;
    if (InRestartedMission()) {
        timedRetry = TimedRetry::Replayed;
        return true;
    }
    // The shortfall screen a second chance's price may open: the first pack it sells for real money is
    // bought once; then the screen is closed, the purchase dropped, and the offer tried again.
    if (game::NotEnoughCurrencyScreen::get_Exists()) {
        if (timedRetry == TimedRetry::OfferTried) {
            if (const auto packs = PackRows(true); !packs.empty()) {
                const std::string id = packs.front().first->get_Id();
                if (game::StoreItemDefinition::GetPurchaseCount(id) == 0 &&
                    TapButton(*packs.front().second, "the shortfall's buy button of '" + id + "'")) {
                    shortfallPack = id;
                    timedRetry = TimedRetry::PackTapped;
                    return true;
                }
            }
        }
        if (timedRetry == TimedRetry::PackTapped) {
            if (game::StoreItemDefinition::GetPurchaseCount(shortfallPack) == 0) {
                Await("the platform store's purchase of '" + shortfallPack + "'", kScreenSeconds);
                return true;
            }
            timedRetry = TimedRetry::PackBought;
        }
        if (!TapAction({game::NotEnoughCurrencyScreen::CloseAction}))
            Await("the not-enough-currency screen's close", kScreenSeconds);
        return true;
    }
    const engine::GameObject* panel =
        game::MissionFailScreen::get_Exists() ? game::MissionFailScreen::get_Instance()->continuePanel.get() : nullptr;
    const bool offered = panel != nullptr && panel->get_activeInHierarchy();
    // Until the offer shows, a popup on the way (a refill asked for) is answered as anywhere else.
    const auto answerPopupUntilOffered = [this](const char* awaited, float seconds) {
        if (!TapAction({game::PopupView::ConfirmAction, game::PopupView::CloseAction})) Await(awaited, seconds);
    };
    switch (timedRetry) {
        case TimedRetry::Holding:
            if (!game::MissionFailScreen::get_Exists()) return false;
            if (TapFailureRetry()) timedRetry = TimedRetry::RetryTapped;
            return true;
        case TimedRetry::RetryTapped:
            if (!offered) {
                answerPopupUntilOffered("the mission again or its second-chance offer", kReturnSeconds);
                return true;
            }
            if (TapSecondChanceUse()) timedRetry = TimedRetry::OfferTried;
            return true;
        case TimedRetry::PackBought:
            // The gems bought on the shortfall screen pay the second chance's price this time.
            if (!offered) {
                answerPopupUntilOffered("the second-chance offer again", kScreenSeconds);
                return true;
            }
            if (TapSecondChanceUse()) timedRetry = TimedRetry::OfferRetried;
            return true;
        case TimedRetry::OfferRetried:
            // Paid, the second chance runs its effect and the mission goes on by itself.
            if (game::MissionFailScreen::get_Exists() && game::MissionFailScreen::get_Instance()->get_Continuing()) {
                timedRetry = TimedRetry::Continued;
                Await("the mission to go on", kReturnSeconds);
                return true;
            }
            [[fallthrough]];
        case TimedRetry::OfferTried:
            if (!offered) {
                answerPopupUntilOffered("the second-chance offer again", kScreenSeconds);
                return true;
            }
            // The price asked for a second chance is accepted, then the offer is declined.
            if (game::PopupStack::get_Instance().get_IsShowing()) {
                if (!TapAction({game::PopupView::ConfirmAction})) Await("the second chance's price", kScreenSeconds);
                return true;
            }
            if (TapAction({game::MissionFailScreen::DeclineAction})) timedRetry = TimedRetry::Declined;
            else Await("the second-chance offer's decline", kScreenSeconds);
            return true;
        default:
            Await("the mission to start again", kReturnSeconds);
            return true;
    }
}

// The post-mission offer is on screen with coins on offer, and the player holds plenty already.
bool AutoPlayer::DeclinesPostMissionOffer() const {
    if (std::find(screens.begin(), screens.end(), "post-mission offer") == screens.end()) return false;
    game::PlayerProfile* profile = game::PlayerProfile::get_Instance();
    const game::StoreItemDefinition* item =
        game::GameDatabase::get_Exists()
            ? game::GameDatabase::get_Instance().GetStoreItem(game::PostMissionOfferRules::get_CurrentItemId())
            : nullptr;
    return profile != nullptr && item != nullptr && item->get_ContentId() == kSpentCurrency &&
           profile->get_Wallet().GetBalance(kSpentCurrency) >= kOfferedCoinsDeclined;
}

// A reward resting at the end of its flight is tapped to collect it.
bool AutoPlayer::CollectRestingReward() {
    for (const game::RewardFlyEffect* effect : Found<game::RewardFlyEffect>()) {
        if (!effect->get_gameObject()->get_activeInHierarchy() || effect->get_IsFlying() || effect->get_IsFinished())
            continue;
        const std::string action = game::RewardEffectSet::RewardCollectActionPrefix + effect->key;
        if (TapAction({action.c_str()})) return true;
    }
    return false;
}

void AutoPlayer::DecideReturn() {
    if (DecideTimedRetry() || DecideChargeRetry()) return;
    if (ShownSaleOffer() != nullptr) {
        stage = Stage::Offer;
        Acted();
        return;
    }
    // While the rewards' message toasts run, their own actions fly the rewards: a player watches them.
    if (OpenStoreFromResults() || OpenLoadoutFromResults() || ReplayFromResults()) return;
    // Once a session, at the results of its kMissionsButtonWins-th won mission, the
    // missions button leads back to the game flow in place of the continue button.
    if (!missionsButtonTapped && ResultsReadAfterWins(kMissionsButtonWins) &&
        TapAction({game::MissionResultsScreen::ToMissionsAction})) {
        missionsButtonTapped = true;
        return;
    }
    const bool toastsRunning = game::MissionRewardSequence::get_Exists() &&
                               game::MissionRewardSequence::get_Instance()->get_IsShowingMessages();
    // A store offer opened by the results' way out is declined.
    if (std::find(screens.begin(), screens.end(), "sale offer") != screens.end()) {
        if (!TapAction({game::SaleOfferScreen::SaleOfferDoneAction})) Await("the sale offer's done button", kScreenSeconds);
        return;
    }
    // The timed trial lost on purpose and won on its retry, and the mission replayed from its results:
    // their results lead back to the missions list.
    if ((timedRetry == TimedRetry::Replayed || resultsReplay == ResultsReplay::Replayed) &&
        TapAction({game::PopupView::ConfirmAction, game::PopupView::CloseAction, game::MissionResultsScreen::SkipAction,
                   game::MissionResultsScreen::ToMissionsAction}))
        return;
    if (DeclinesPostMissionOffer() && TapAction({game::PromptButtonPanel::DeclineAction})) return;
    if (CollectRestingReward()) return;
    if (TapAction({game::PopupView::ConfirmAction, game::PopupView::CloseAction, game::MissionResultsScreen::SkipAction,
                   game::MissionResultsScreen::ContinueAction, game::MissionResultsScreen::ToMissionsAction,
                   game::MissionResultsScreen::ToMenuAction, game::MissionFailScreen::BackAction,
                   game::MissionFailScreen::DeclineAction, game::LocationProgressScreen::ContinueAction,
                   game::PromptButtonPanel::AcceptAction}) ||
        (!toastsRunning &&
         TapAction({game::MissionRewardSequence::RewardNextMessage, game::MissionRewardSequence::RewardNextGroup})) ||
        TapAction({game::GameFlowScreen::kCloseNoticeAction}))
        return;
    // Back in the game flow with nothing else on screen, and it has come to rest.
    const bool flowAlone = screens == std::vector<std::string>{"game flow"};
    const game::GameFlowScreen* flow = flowAlone ? game::GameFlowScreen::get_Instance() : nullptr;
    // The return's later steps (the level-up, a new area) run after it has reported finished: the menu is
    // entered once they are done.
    const bool idle = flow != nullptr && !flow->get_IsLeaving() && flow->get_IsReady() &&
                      (!game::GameFlowScreen::ReturningFromMission || flow->get_ReturnFinished()) && !InputBlocked();
    // A view still gliding from a drag is watched until it comes to rest.
    const game::OverviewCamera* overview = game::OverviewCamera::get_Instance();
    const bool gliding = overview != nullptr && overview->get_isActiveAndEnabled() && !overview->get_Impulses().empty();
    if (idle && !gliding && Now() - screensChanged >= 1.0f) {
        if (OpenRecommendedWeapon() || OpenBountiesAfterMission()) return;
        // The mission quit from the pause menu is chosen again from the game flow.
        if (pauseStep == PauseStep::QuitConfirmed) {
            pauseStep = PauseStep::ChosenAgain;
            stage = Stage::ToMission;
            Acted();
            return;
        }
        stage = Stage::Done;
        if (log != nullptr) log->Add("autoplay: back in the game flow; quitting");
        return;
    }
    Await("the game flow to be idle again", kReturnSeconds);
}

}  // namespace runner
