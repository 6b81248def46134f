/*
 * Turns string events from animation clips into sounds on the same object and tells listeners
 * about each sound that started. A parameter is parsed, compared with the last record, stopped if
 * muted, and then played through the object's theme player. PlaySound can also be called directly,
 * which skips both the repeat check and the mute. Relayed events take a separate path with their
 * own frame check and ignore the mute.
 */
#include "core/AnimationSoundEvents.h"

#include <algorithm>

#include "core/AnimationClipBuilder.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "presentation/TSoundThemeEventClip.h"
#include "presentation/TSoundThemePlayer.h"

namespace game {

const bool AnimationSoundEvents::registered = [] {
    engine::TypeRegistry::Register<AnimationSoundEvents, engine::MonoBehaviour>("AnimationSoundEvents")
        .Method("OnSoundEvent", &AnimationSoundEvents::OnSoundEvent)
        .Method("RelayEvent", &AnimationSoundEvents::RelayEvent)
        .Method("Mute", &AnimationSoundEvents::Mute)
        .Method("Unmute", &AnimationSoundEvents::Unmute);
    return true;
}();

void AnimationSoundEvents::OnSoundEvent(const std::string& parameter) {
    const std::size_t comma = parameter.find(',');
    // Exactly one comma is accepted: "Gun,Fire" gives theme "Gun" and event "Fire", while "Gun"
    // and "Gun,Fire,2" are dropped.
    if (comma == std::string::npos || parameter.find(',', comma + 1) != std::string::npos) return;
    SoundEventRecord record{parameter.substr(0, comma), parameter.substr(comma + 1), engine::Time::get_frameCount()};
    if (record.theme.empty() || record.eventName.empty()) return;
    if (lastEvent != nullptr && lastEvent->frame == record.frame && lastEvent->theme == record.theme &&
        lastEvent->eventName == record.eventName)
        return;  // the same event of a blended clip in this frame
    // Stored before the mute check, so an event swallowed by the mute still counts as seen for
    // this frame.
    lastEvent = std::make_unique<SoundEventRecord>(record);
    (void)PlaySoundEvent(record);
}

bool AnimationSoundEvents::PlaySoundEvent(const SoundEventRecord& record) {
    if (muted) return false;
    (void)PlaySound(record.eventName, std::string(AnimationClipBuilder::kThemeFolderPrefix) + record.theme);
    return true;
}

std::shared_ptr<TSoundThemeEventClip> AnimationSoundEvents::PlaySound(const std::string& eventName,
                                                                      const std::string& themePath) {
    engine::GameObject* object = get_gameObject();
    auto* player = object->GetComponent<TSoundThemePlayer>();
    if (player == nullptr) player = object->AddComponent<TSoundThemePlayer>();
    std::shared_ptr<TSoundThemeEventClip> sound = player->PlayEventByPath(eventName, themePath);
    if (sound != nullptr && !soundPlayed.empty()) {
        // A handler may add or remove handlers: walk a copy.
        const std::vector<Listener> current = soundPlayed;
        // A listener removed by a handler during this walk is still called for this sound, and one
        // added waits for the next.
        for (const Listener& listener : current)
            if (listener.handler) listener.handler(object, *sound);
    }
    return sound;
}

void AnimationSoundEvents::RelayEvent(std::any argument) {
    const int frame = engine::Time::get_frameCount();
    if (lastRelayFrame == frame) return;
    get_gameObject()->SendMessageUpwards(kRelayMessage, std::move(argument),
                                         engine::SendMessageOptions::DontRequireReceiver);
    lastRelayFrame = frame;
}

// The token is the only handle for removal, since std::function objects cannot be compared with
// each other. Tokens count up from 1 and are not reused after a removal; removing an unknown token
// changes nothing.
int AnimationSoundEvents::add_SoundPlayed(SoundPlayedHandler handler) {
    const int token = nextToken++;
    soundPlayed.push_back({token, std::move(handler)});
    return token;
}

void AnimationSoundEvents::remove_SoundPlayed(int token) {
    std::erase_if(soundPlayed, [token](const Listener& listener) { return listener.token == token; });
}

}  // namespace game
