/*
 * Holds sound requests in one list and starts at most one per frame, when nothing is playing and
 * the gap has run out. Enqueueing fixes the order and looks up the event's record; Update then
 * ages the whole list, drops expired requests and takes the front one. The front request is
 * removed before it is tried, so one that cannot play is lost, not retried.
 */
#include "presentation/SoundEventQueue.h"

#include <algorithm>

#include "app/AppRoot.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/SoundEventDefinition.h"
#include "missions/MissionSession.h"
#include "presentation/TSoundThemeEventClip.h"
#include "presentation/TSoundThemePlayer.h"

namespace game {

const bool SoundEventQueue::registered = [] {
    engine::TypeRegistry::Register<SoundEventQueue, engine::MonoBehaviour>("SoundEventQueue");
    return true;
}();

void SoundEventQueue::Awake() {
    player = get_gameObject()->AddComponent<TSoundThemePlayer>();
    defaultTheme = ContentPath(std::string(kDefaultPath));
}

const SoundEventDefinition* SoundEventQueue::FindRecord(const std::string& eventName) {
    return dynamic_cast<const SoundEventDefinition*>(GameDatabase::get_Instance().GetSoundEvent(eventName));
}

void SoundEventQueue::Enqueue(const std::string& eventName, bool missionOnly, const std::string& theme, float delay) {
    Enqueue(eventName, missionOnly, theme.empty() ? ContentPath::Null() : ContentPath(theme), delay);
}

void SoundEventQueue::Enqueue(const std::string& eventName, bool missionOnly, const ContentPath& theme, float delay) {
    const ContentPath& chosen = theme.get_IsNull() ? defaultTheme : theme;
    if (eventName.empty() || chosen.get_IsNull() || chosen.get_Name().empty() || chosen.get_Folder().empty()) return;
    // Each Suppress call cancels one later request: a name suppressed twice swallows the next two,
    // and the third is queued.
    const auto found = std::find(suppressed.begin(), suppressed.end(), eventName);
    if (found != suppressed.end()) {
        suppressed.erase(found);
        return;
    }
    pending.push_back({eventName, chosen, delay, missionOnly, FindRecord(eventName), nullptr});
}

void SoundEventQueue::EnqueuePlayer(TSoundThemePlayer* requester) {
    if (requester == nullptr) return;
    QueuedSoundEvent request{std::string(), ContentPath::Null(), 0.0f, false,
                             FindRecord(requester->Event.get_Name()), requester};
    // The reverse search finds the last player request, and base() is the position just after it.
    // With P1, P2, A queued, the new one lands between P2 and A; with no player request, base() is
    // begin(), the very front.
    const auto lastWithPlayer = std::find_if(pending.rbegin(), pending.rend(),
                                             [](const QueuedSoundEvent& queued) { return queued.Player.get() != nullptr; });
    pending.insert(lastWithPlayer.base(), std::move(request));
}

void SoundEventQueue::Suppress(const std::string& eventName) { suppressed.push_back(eventName); }

void SoundEventQueue::Update() {
    if (current && !current->get_IsPlaying()) {
        current.reset();
        gap = kGap;
    }
    const float delta = engine::Time::get_deltaTime();
    gap -= delta;
    for (auto it = pending.begin(); it != pending.end();) {
        it->Delay -= delta;
        // Delay keeps falling below zero as waiting time. With Delay 0.5 and MaxWait 2, the
        // request goes once Delay is under -2, about 2.5 s after queueing. A request without a
        // record, or with MaxWait 0, never expires.
        if (it->Record != nullptr && it->Record->get_MaxWait() > 0.0f && it->Delay < -it->Record->get_MaxWait())
            it = pending.erase(it);
        else
            ++it;
    }
    // Only the front is looked at, so a front request still in its delay holds back those behind
    // it.
    if (pending.empty() || pending.front().Delay > 0.0f || current || gap > 0.0f) return;
    QueuedSoundEvent candidate = std::move(pending.front());
    pending.erase(pending.begin());
    if (candidate.MissionOnly) {
        const MissionSession* session = AppRoot::get_Exists() ? AppRoot::get_Instance()->get_MissionSession() : nullptr;
        if (session == nullptr || !session->get_IsMissionSetUp()) return;
    }
    if (TSoundThemePlayer* requester = candidate.Player.get())
        current = requester->Play();
    else if (TSoundThemePlayer* own = player.get())
        current = own->PlayEvent(candidate.EventName, candidate.Theme);
    if (!current) return;
    const std::string name = candidate.Player.get() != nullptr ? candidate.Player->Event.get_Name() : candidate.EventName;
    engine::Debug::Log(std::string(kLogPrefix) + "'" + name + "'");
}

}  // namespace game
