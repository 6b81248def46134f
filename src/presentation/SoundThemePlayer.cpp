/*
 * Turns an event name into a sounding object. PlayEvent finds the event in the player's theme,
 * applies its skip chance and voice limit, picks a clip and a template, takes an object from the
 * shared pool, places it and calls Init, which starts the sound. The volume and animation variants
 * call PlayEvent and then adjust the sound it returned. The object comes back to the pool through
 * SoundThemeCustomEffect::Finish. The last clip and the sounding voices are kept in the event, so
 * players that share an event also share its limit.
 */
#include "presentation/SoundThemePlayer.h"

#include <cstdlib>

#include "engine/Animation.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "presentation/SoundThemeCustomEffect.h"
#include "presentation/SoundThemeManager.h"

namespace game {

using engine::AudioSource;
using engine::GameObject;

const bool SoundThemePlayer::registered = [] {
    engine::TypeRegistry::Register<SoundThemePlayer, engine::MonoBehaviour>("SoundThemePlayer")
        .Field("Theme", &SoundThemePlayer::Theme)
        .Field("MinDistance", &SoundThemePlayer::MinDistance)
        .Field("MaxDistance", &SoundThemePlayer::MaxDistance)
        .Field("Prefab", &SoundThemePlayer::Prefab)
        .Field("Offset", &SoundThemePlayer::Offset)
        .Field("EventName", &SoundThemePlayer::EventName)
        .Field("CustomEvents", &SoundThemePlayer::authoredCustomEvents)
        .Method("OnAnimationEvent", &SoundThemePlayer::ReceiveAnimationEvent);
    return true;
}();

// Built on first use and shared by the whole process; SoundThemeCustomEffect::Finish releases into
// this same pool.
ObjectPool& SoundThemePlayer::get_Pool() {
    static ObjectPool pool;
    return pool;
}

void SoundThemePlayer::Awake() {
    TakeAuthoredEvents(authoredCustomEvents, CustomEvents);
    if (CustomEvents.empty()) return;
    // The theme set until now becomes the fallback of the custom one, so the player's own events
    // add to it instead of hiding it.
    if (SoundThemeManager* manager = SoundThemeManager::get_Instance()) Theme = manager->GetCustomTheme(*this);
}

void SoundThemePlayer::Play() {
    if (!EventName.empty()) (void)PlayEvent(EventName);
}

SoundThemeCustomEffect* SoundThemePlayer::TakeSound(GameObject* prefab, engine::AudioClip* clip) {
    GameObject* object = prefab != nullptr
                             ? get_Pool().Spawn(prefab)
                             : get_Pool().Get(kPlainSoundName, {&engine::TypeRegistry::Get<AudioSource>(),
                                                                &engine::TypeRegistry::Get<SoundThemeCustomEffect>()});
    if (object == nullptr) return nullptr;
    auto* sound = object->GetComponent<SoundThemeCustomEffect>();
    if (sound == nullptr) sound = object->AddComponent<SoundThemeCustomEffect>();
    // The clip has to be on the source before Init, because Init starts playback.
    if (auto* source = object->GetComponent<AudioSource>()) source->set_clip(clip);
    return sound;
}

AudioSource* SoundThemePlayer::PlayEvent(const std::string& name) {
    SoundTheme* theme = Theme.get();
    const SoundThemeEventPtr event = theme != nullptr ? theme->FindEvent(name) : nullptr;
    if (!event) return nullptr;
    // The chance is in percent: the draw is 0 to 99, so a SkipChance of 25 skips on 0 to 24.
    if (event->SkipChance >= 1 && engine::Random::Range(0, 100) < event->SkipChance) return nullptr;
    const int count = static_cast<int>(event->Clips.size());
    if (count == 0) return nullptr;
    std::erase_if(event->Voices, [](const auto& voice) { return voice.get() == nullptr; });
    // With a limit of -3, a fourth sound is refused while three are sounding; with 3, the loop
    // below ends the oldest to make room.
    if (event->VoiceLimit < 0 && static_cast<int>(event->Voices.size()) >= std::abs(event->VoiceLimit)) return nullptr;
    if (event->VoiceLimit > 0) {
        while (!event->Voices.empty() && static_cast<int>(event->Voices.size()) >= event->VoiceLimit) {
            SoundThemeCustomEffect* oldest = event->Voices.front().get();
            // Removed before Finish is called, because Finish takes the sound out of Voices
            // itself: erasing the front afterwards would drop a second voice that is still
            // sounding.
            event->Voices.erase(event->Voices.begin());
            if (oldest != nullptr) oldest->Finish();
        }
    }
    // A loop already sounding under this player is returned instead of being doubled. One found
    // fading out does not count, so a new one starts beside it.
    if (event->Loop) {
        if (SoundThemeCustomEffect* sounding = FindPlaying(name); sounding != nullptr && sounding->get_IsPlaying())
            return sounding->get_Source();
    }

    int index = 0;
    if (count >= 2 && event->LastClip >= 0 && event->LastClip < count) {
        // Counting upward past the last clip: never the same clip twice in a row.
        index = engine::Random::Range(1, count) - 1;
        // With three clips and clip 1 played last, the draw is 0 or 1; 0 stays and 1 becomes 2, so
        // both other clips are equally likely.
        if (index >= event->LastClip) ++index;
    } else {
        index = engine::Random::Range(0, count);
    }
    event->LastClip = index;
    engine::AudioClip* clip = event->Clips[static_cast<std::size_t>(index)].get();
    if (clip == nullptr) return nullptr;

    SoundThemeManager* manager = SoundThemeManager::get_Instance();
    // The first template found wins: the manager's override, the event's, the player's, then the
    // manager's default. With none of them, TakeSound builds a plain object.
    GameObject* prefab = manager != nullptr ? manager->get_OverridePrefab() : nullptr;
    if (prefab == nullptr) prefab = event->Prefab.get();
    if (prefab == nullptr) prefab = Prefab.get();
    if (prefab == nullptr && manager != nullptr) prefab = manager->get_DefaultPrefab();
    SoundThemeCustomEffect* sound = TakeSound(prefab, clip);
    if (sound == nullptr) return nullptr;
    AudioSource* source = sound->GetComponent<AudioSource>();
    // The player's distances apply just to a plain object, as a template brings its own. Init runs
    // later, so distances set on the event replace these.
    if (prefab == nullptr && source != nullptr && MaxDistance > 0.0f && MaxDistance > MinDistance) {
        source->set_minDistance(MinDistance);
        source->set_maxDistance(MaxDistance);
    }

    engine::Transform* placed = sound->get_transform();
    // Loops have to be children of the player, because FindPlaying searches its children:
    // elsewhere a loop could be neither recognised as already sounding nor stopped by name. The
    // flag is written to the event itself and stays set.
    if (event->Loop) event->Follow = true;
    if (event->Follow) placed->SetParent(get_transform());
    placed->set_position(get_transform()->get_position());
    // Added after the parent and position are set, so for a following sound Offset is measured in
    // the player's local space.
    placed->set_localPosition(placed->get_localPosition() + Offset);

    if (event->Voice) {
        // A voice that ended went back to the pool and may sound for someone
        // else by now: only the use this player started is ended.
        if (SoundThemeCustomEffect* voice = CurrentVoice.get();
            voice != nullptr && voice != sound && voice->get_Use() == CurrentVoiceUse)
            voice->Finish();
        CurrentVoice = sound;
    }
    sound->Init(event);
    // Read after Init, which raises the count; an earlier value would belong to the previous use,
    // and the next voice would not end this one.
    if (event->Voice) CurrentVoiceUse = sound->get_Use();
    return source;
}

AudioSource* SoundThemePlayer::PlayEvent(const std::string& name, float volume) {
    AudioSource* source = PlayEvent(name);
    // Replaces the product of template and event volume that Init stored; master volume and fade
    // still apply. For a loop that was already sounding, this changes the running sound.
    if (source != nullptr)
        if (auto* sound = source->GetComponent<SoundThemeCustomEffect>()) sound->set_BaseVolume(volume);
    return source;
}

AudioSource* SoundThemePlayer::OnAnimationEvent(const std::string& eventName, engine::AnimationState* state) {
    AudioSource* source = PlayEvent(eventName);
    if (source != nullptr && state != nullptr)
        if (auto* sound = source->GetComponent<SoundThemeCustomEffect>())
            sound->AttachToAnimation(state, AnimationHolding(state));
    return source;
}

// Searches the animations on this object for the one that holds the state. With null the sound is
// tied to the state alone, without an owner to watch.
engine::Animation* SoundThemePlayer::AnimationHolding(const engine::AnimationState* state) const {
    for (engine::Animation* animation : GetComponents<engine::Animation>())
        for (int i = 0; i < animation->GetClipCount(); ++i)
            if (animation->GetStateAt(i) == state) return animation;
    return nullptr;
}

void SoundThemePlayer::ReceiveAnimationEvent(const engine::AnimationEvent& event) {
    (void)OnAnimationEvent(event.stringParameter, event.animationState);
}

void SoundThemePlayer::StopEvent(const std::string& name) {
    if (SoundThemeCustomEffect* sound = FindPlaying(name)) sound->Stop();
}

SoundThemeCustomEffect* SoundThemePlayer::FindPlaying(const std::string& name) const {
    for (SoundThemeCustomEffect* sound : GetComponentsInChildren<SoundThemeCustomEffect>()) {
        // The search covers this object too, so an effect on the player itself is passed over;
        // just separate child objects count.
        if (sound->get_gameObject() == get_gameObject()) continue;
        const SoundThemeEventPtr& event = sound->get_Event();
        const AudioSource* source = sound->get_Source();
        if (event && event->Name == name && source != nullptr && source->get_isPlaying()) return sound;
    }
    return nullptr;
}

void SoundThemePlayer::PlayClipAtPoint(engine::AudioClip* clip, const engine::Vector3& position, float volume) {
    if (clip == nullptr) return;
    // A one-off event outside any theme, kept alive by the sound that plays it. It sets no voice
    // limit or fade, and the sound is placed in the world without following a player.
    auto event = std::make_shared<SoundThemeEvent>();
    event->Clips.emplace_back(clip);
    event->Name = clip->get_name();
    event->Volume = volume;
    SoundThemeManager* manager = SoundThemeManager::get_Instance();
    GameObject* prefab = manager != nullptr ? manager->get_OverridePrefab() : nullptr;
    if (prefab == nullptr && manager != nullptr) prefab = manager->get_DefaultPrefab();
    SoundThemeCustomEffect* sound = TakeSound(prefab, clip);
    if (sound == nullptr) return;
    sound->get_transform()->set_position(position);
    sound->Init(event);
}

}  // namespace game
