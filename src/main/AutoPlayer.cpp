#include "main/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "app/AppRoot.h"
#include "core/InputManager.h"
#include "core/InputTrace.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Vector3.h"
#include "main/EventLog.h"
#include "main/ScreenNames.h"
#include "screens/GameFlowScreen.h"
#include "screens/MissionBubbleField.h"
#include "screens/MissionEndFlow.h"
#include "screens/MissionHudController.h"
#include "screens/TetheredBubble.h"
#include "screens/menus/TitleScreen.h"
#include "vromi/VromiButton.h"

namespace runner {

namespace {

using game::AppRoot;
using game::VromiButton;

float Now() { return engine::Time::get_realtimeSinceStartup(); }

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
std::optional<engine::Vector2> TouchablePoint(const VromiButton& button) {
    const engine::GameObject* object = button.get_gameObject();
    if (!object->get_activeInHierarchy() || !button.get_enabled() || button.get_Disabled()) return std::nullopt;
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

bool Sends(const VromiButton& button, const std::string& action) {
    for (const auto* list : {&button.clickActions, &button.pressActions})
        if (std::find(list->begin(), list->end(), action) != list->end()) return true;
    return false;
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

AutoPlayer::AutoPlayer(std::uint32_t seed, bool useMouse_, EventLog* log_)
    : random(0x6D61726B736D616EULL ^ seed), useMouse(useMouse_), log(log_) {}

bool AutoPlayer::ScreensSettled() const { return Now() - screensChanged >= settleSeconds; }

void AutoPlayer::WatchScreens() {
    std::vector<std::string> now = ShownScreens();
    if (now == screens) return;
    screens = std::move(now);
    screensChanged = Now();
    // A person takes in a new screen before touching it.
    settleSeconds = random.Range(0.4f, 0.7f);
}

void AutoPlayer::BeforeFrame() {
    if (get_Failed() || stage == Stage::Done) return;
    WatchScreens();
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
                engine::Input::BeginTouch(kFinger, step.position);
            }
            break;
        case Contact::Move:
            if (useMouse)
                engine::Input::SetMousePosition(engine::Vector3(step.position.x, step.position.y, 0.0f));
            else
                engine::Input::MoveTouch(kFinger, step.position);
            break;
        case Contact::Up:
            if (useMouse)
                engine::Input::SetMouseButton(0, false);
            else
                engine::Input::EndTouch(kFinger);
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

void AutoPlayer::Pause(int frames) {
    for (; frames > 0; --frames) gesture.push_back({});
}

void AutoPlayer::Await(const std::string& what, float seconds) {
    const float now = Now();
    if (what != waitWhat) {
        waitWhat = what;
        waitSince = now;
        return;
    }
    if (now - waitSince > seconds)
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
        at = engine::Vector2(point->x + random.Range(-reach, reach), point->y + random.Range(-reach, reach));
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

bool AutoPlayer::TapAction(std::initializer_list<const char*> actions) {
    if (InputBlocked() || !ScreensSettled()) return false;
    const std::vector<VromiButton*> buttons = engine::Object::FindObjectsOfType<VromiButton>();
    for (const char* action : actions)
        for (VromiButton* button : buttons)
            if (Sends(*button, action) && TapButton(*button, action)) return true;
    return false;
}

void AutoPlayer::Decide() {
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
            if (engine::Object::FindObjectOfType<game::TitleScreen>() == nullptr) {
                Await("the title screen", kScreenSeconds);
                return;
            }
            if (TapAction({game::TitleScreen::PlayAction})) {
                stage = Stage::ToMission;
                return;
            }
            Await("the title screen's play button", kScreenSeconds);
            return;
        case Stage::ToMission:
            DecideToMission();
            return;
        case Stage::Mission:
            DecideMission();
            return;
        case Stage::Return:
            DecideReturn();
            return;
        case Stage::Done:
            return;
    }
}

void AutoPlayer::DecideToMission() {
    if (Mode() == AppRoot::kModeMission) {
        stage = Stage::Mission;
        Acted();
        return;
    }
    if (TapAction({"PopupConfirm", "PopupClose", game::GameFlowScreen::kCloseNoticeAction})) return;
    if (game::MissionEndFlow::get_Exists()) {
        const bool starting = game::MissionEndFlow::get_Instance()->get_IsStarting();
        if (!starting && TapAction({game::MissionEndFlow::kStartAction})) return;
        Await(starting ? "the mission (application mode 5)" : "the briefing's start button", kMissionEntrySeconds);
        return;
    }
    // While a chosen mission hands over (the camera flies to its target) bubbles take no taps.
    if (game::GameFlowScreen::get_Exists() && !InputBlocked() && !game::MissionBubbleField::InputLocked) {
        game::GameFlowScreen* flow = game::GameFlowScreen::get_Instance();
        game::MissionBubbleField& field = flow->get_BubbleField();
        // The first bubble that shows; tapped once it keeps still on its spring.
        for (std::size_t i = 0; i < field.get_Count(); ++i) {
            game::TetheredBubble* bubble = field.GetBubbleAt(i);
            VromiButton* pin = bubble != nullptr ? bubble->pinButton.get() : nullptr;
            const std::optional<engine::Vector2> point = pin != nullptr ? TouchablePoint(*pin) : std::nullopt;
            if (!point) continue;
            const bool still = bubblePoint && std::abs(bubblePoint->x - point->x) < 0.5f &&
                               std::abs(bubblePoint->y - point->y) < 0.5f;
            bubbleStillFrames = still ? bubbleStillFrames + 1 : 0;
            bubblePoint = point;
            if (bubbleStillFrames >= 10 && TapButton(*pin, "the bubble of mission '" + field.GetMissionIdAt(i) + "'")) {
                bubblePoint.reset();
                bubbleStillFrames = 0;
            }
            break;
        }
    }
    Await(game::GameFlowScreen::get_Exists() ? "a mission bubble to tap in the game flow" : "the game flow",
          kScreenSeconds);
}

void AutoPlayer::DecideMission() {
    if (Mode() != AppRoot::kModeMission) {
        stage = Stage::Return;
        Acted();
        return;
    }
    if (TapAction({"PopupConfirm", "PopupClose"})) return;
    if (!game::MissionHudController::IsHudShown()) {
        Await("the mission HUD", kMissionEntrySeconds);
        return;
    }
    Await("the mission's end", kKillSeconds);
}

game::AnimalActor* AutoPlayer::PickTarget() { return nullptr; }

void AutoPlayer::DecideReturn() {
    if (TapAction({"PopupConfirm", "PopupClose", "SkipResults", "ResultsContinue", "ResultsToMissions",
                   "ResultsToMenu", "MissionEndBack", "DeclineContinue", "LocationProgressContinue",
                   game::GameFlowScreen::kCloseNoticeAction}))
        return;
    Await("the game flow to be idle again", kReturnSeconds);
}

}  // namespace runner
