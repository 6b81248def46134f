/*
 * Plays theme events by name. Every way to play, from the lifecycle triggers to the animation
 * receivers, ends in the PlayEvent that takes a ContentPath: it gets the theme from the manager,
 * finds the event, settles on a clip, and starts a TSoundThemeEventClip on a pooled object under
 * the manager's root. The player holds that instance until its finished handler runs.
 * OnInstanceFinished then frees the voice, gives up an on-demand clip that no other held sound
 * uses, and destroys the sounding object.
 */
#include "presentation/TSoundThemePlayer.h"

#include <algorithm>

#include "content/ContentFieldAttributes.h"
#include "content/ContentStore.h"
#include "engine/AnimationEvent.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/TypeRegistry.h"
#include "presentation/DeviceQuality.h"
#include "presentation/TSoundThemeEventClip.h"
#include "presentation/TSoundThemeManager.h"
#include "services/DeviceInfo.h"
#include "services/ObjectPool.h"

namespace game {

namespace {

// The sounding object of a finished sound goes with it.
void ReleaseSource(TSoundThemeEventClip& instance) {
    // This relies on Finish calling its handlers before it clears the source; afterwards there
    // would be no way to reach the object.
    if (engine::AudioSource* source = instance.get_Source()) engine::Object::Destroy(source->get_gameObject());
}

}  // namespace

// The registered method names differ from the C++ ones: OnAnimationEvent is bound to
// ReceiveAnimationEvent and OnAnimationSound to ReceiveAnimationSound, so a lookup by name reaches
// the methods that take the engine's event.
const bool TSoundThemePlayer::registered = [] {
    engine::TypeRegistry::Register<TSoundThemePlayer, engine::MonoBehaviour>("TSoundThemePlayer")
        .Field("MinDistance", &TSoundThemePlayer::MinDistance)
        .Field("MaxDistance", &TSoundThemePlayer::MaxDistance)
        .Field("LoadThemeOnAwake", &TSoundThemePlayer::LoadThemeOnAwake)
        .Field("KeepTheme", &TSoundThemePlayer::KeepTheme)
        .Field("Theme", &TSoundThemePlayer::Theme)
        .Field("Event", &TSoundThemePlayer::Event)
        .With<ContentSelectorAttribute>(InspectorFieldAttribute::DefaultWidth, "ContentEnumEntry",
                                        TSoundThemeEvent::kKeyEnumeration)
        .Field("Trigger", &TSoundThemePlayer::Trigger)
        .Method("OnAnimationEvent", &TSoundThemePlayer::ReceiveAnimationEvent)
        .Method("OnAnimationSound", &TSoundThemePlayer::ReceiveAnimationSound);
    return true;
}();

ObjectPool& TSoundThemePlayer::get_Pool() {
    // One pool serves all players and is created on the first call, so it does not depend on the
    // order in which static objects are set up.
    static ObjectPool pool;
    return pool;
}

void TSoundThemePlayer::Awake() {
    instances.clear();
    currentVoice.reset();
    // Loading here spares the first sound the wait; without it, the first PlayEvent loads the
    // theme through the same GetTheme.
    if (LoadThemeOnAwake)
        if (TSoundThemeManager* manager = TSoundThemeManager::get_Instance()) (void)manager->GetTheme(Theme);
}

void TSoundThemePlayer::Start() {
    // In this mode Start and OnEnable share the work through the started flag. An OnEnable that
    // comes before Start plays nothing, Start plays once and sets the flag, and each later
    // OnEnable plays again. Without the flag the first activation would sound twice.
    if (Trigger == kTriggerStartAndEnable) {
        if (!started) {
            started = true;
            (void)Play();
        }
    } else if (Trigger == kTriggerStart) {
        (void)Play();
    }
}

void TSoundThemePlayer::OnEnable() {
    if ((Trigger == kTriggerStartAndEnable && started) || Trigger == kTriggerEnable) (void)Play();
}

void TSoundThemePlayer::OnDisable() {
    if (Trigger == kTriggerDisable && !quitting) (void)Play();
}

void TSoundThemePlayer::OnDestroy() {
    // The manager is asked for only if it still exists, and ReleaseTheme itself leaves a
    // persistent theme in the cache.
    if (KeepTheme || DeviceInfo::get_IsQuitting() || !TSoundThemeManager::get_Exists() || Theme.ToString().empty())
        return;
    if (TSoundThemeManager* manager = TSoundThemeManager::get_Instance()) manager->ReleaseTheme(Theme);
}

std::shared_ptr<TSoundThemeEventClip> TSoundThemePlayer::Play() {
    if (Event.get_IsNull() || Event.ToString().empty()) return nullptr;
    return PlayEvent(Event.get_Name(), Theme);
}

std::shared_ptr<TSoundThemeEventClip> TSoundThemePlayer::PlayEvent(const std::string& eventName) {
    return PlayEvent(eventName, Theme);
}

std::shared_ptr<TSoundThemeEventClip> TSoundThemePlayer::PlayEvent(const std::string& eventName,
                                                                   const std::string& themePath) {
    return PlayEvent(eventName, ContentPath(themePath));
}

std::shared_ptr<TSoundThemeEventClip> TSoundThemePlayer::PlayEvent(const std::string& eventName,
                                                                   const ContentPath& themePath) {
    if (ContentStore::get_Instance() == nullptr || themePath.get_IsNull() || themePath.ToString().empty())
        return nullptr;
    TSoundThemeManager* manager = TSoundThemeManager::get_Instance();
    TSoundTheme* theme = manager != nullptr ? manager->GetTheme(themePath) : nullptr;
    if (theme == nullptr) return nullptr;
    const auto found = theme->get_EventsByName().find(eventName);
    if (found == theme->get_EventsByName().end() || !found->second) return nullptr;
    const SoundEventHandle eventHandle = found->second;
    const std::shared_ptr<TSoundThemeEvent> event = eventHandle->get_Record();
    if (!event || !event->CanPlay()) return nullptr;
    if (event->LegacyDeviceExcluded && DeviceQuality::IsLegacyDevice()) return nullptr;

    engine::AudioClip* clip = event->Clip.get();
    SoundClipHandle clipHandle;
    // A clip set on the event itself wins; otherwise one is drawn from the theme's clips listed
    // under the event's name.
    if (clip == nullptr) {
        clipHandle = PickClip(eventName, theme);
        if (clipHandle) {
            const std::shared_ptr<TSoundThemeClip> record = clipHandle->get_Record();
            // An on-demand clip that no group has loaded is requested here, and the record's clip
            // is read only after that, since it may be absent before.
            if (record->LoadOnDemand && clipHandle->get_LoadedGroups() == 0) clipHandle->Load(ContentAsset<TSoundThemeClip>::Callback());
            clip = record->Clip.get();
        }
    }
    // A player has one voice at a time, and a second voice event is refused, not queued. The voice
    // is freed when its instance finishes, so one that is still fading out blocks the next.
    if (event->Voice && currentVoice) return nullptr;
    const std::string objectName = (event->Voice ? kVoicePrefix : kSoundPrefix) + eventName;

    auto instance = std::make_shared<TSoundThemeEventClip>();
    engine::GameObject* object = get_Pool().Get(kPoolName, {&engine::TypeRegistry::Get<engine::AudioSource>()});
    if (object == nullptr) return nullptr;
    object->set_name(objectName);
    object->get_transform()->SetParent(manager->get_Root(), false);
    object->get_transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    engine::AudioSource* source = object->GetComponent<engine::AudioSource>();
    if (source == nullptr) {
        engine::Object::Destroy(object);
        return nullptr;
    }
    source->set_clip(clip);
    // The player's distances go on before Start, because Start overwrites them when the event has
    // a usable range of its own.
    source->set_minDistance(MinDistance);
    source->set_maxDistance(MaxDistance);
    if (event->Voice) currentVoice = instance;
    // The handler keeps a raw pointer because a shared one, stored in the instance's own handler
    // list, would make the instance keep itself alive. The pointer is valid whenever the handler
    // runs, as the instance itself calls it.
    TSoundThemeEventClip* raw = instance.get();
    // A sound may outlive its player (a screen that goes while its sound plays).
    engine::Ref<TSoundThemePlayer> self(this);
    instance->AddFinished([self, raw](TSoundThemeEventClip&) {
        if (TSoundThemePlayer* alive = self.get())
            alive->OnInstanceFinished(*raw);
        else
            ReleaseSource(*raw);
    });
    instance->Start(source, event, get_transform());
    instance->set_ClipHandle(clipHandle);
    instance->set_EventHandle(eventHandle);
    theme->RegisterEvent(event);
    instances.push_back(instance);
    // Listeners are told last, when the sound is already in the list, so one that calls StopEvent
    // can find it.
    RaiseSoundPlayed(*instance);
    return instance;
}

int TSoundThemePlayer::AddSoundPlayed(SoundPlayed handler) {
    const int token = nextSoundPlayedToken++;
    soundPlayedListeners.push_back({token, std::move(handler)});
    return token;
}

void TSoundThemePlayer::RemoveSoundPlayed(int token) {
    std::erase_if(soundPlayedListeners, [token](const SoundPlayedListener& listener) { return listener.token == token; });
}

void TSoundThemePlayer::RaiseSoundPlayed(TSoundThemeEventClip& sound) {
    // A handler may add or remove listeners: walk a copy.
    const std::vector<SoundPlayedListener> current = soundPlayedListeners;
    for (const SoundPlayedListener& listener : current)
        if (listener.handler) listener.handler(*this, sound);
}

std::shared_ptr<TSoundThemeEventClip> TSoundThemePlayer::OnAnimationEvent(const std::string& eventName,
                                                                          engine::AnimationState* state) {
    if (eventName.empty()) return nullptr;
    std::shared_ptr<TSoundThemeEventClip> instance = PlayEvent(eventName, Theme);
    // The null check matters: attaching an empty state would make the sound stop on a following
    // Update instead of letting it play freely.
    if (instance && state != nullptr) instance->AttachToAnimation(state);
    return instance;
}

// Unlike OnAnimationEvent, this ties the sound to no state, so it plays on when the animation
// stops.
std::shared_ptr<TSoundThemeEventClip> TSoundThemePlayer::OnAnimationSound(const std::string& eventName) {
    if (eventName.empty()) return nullptr;
    return PlayEvent(eventName, Theme);
}

void TSoundThemePlayer::ReceiveAnimationEvent(const engine::AnimationEvent& event) {
    (void)OnAnimationEvent(event.stringParameter, event.animationState);
}

void TSoundThemePlayer::ReceiveAnimationSound(const engine::AnimationEvent& event) {
    (void)OnAnimationSound(event.stringParameter);
}

void TSoundThemePlayer::StopEvent(const std::string& eventName, bool firstOnly) {
    // Stop finishes a paused instance at once, and its handler erases it from the list, so the
    // walk needs a copy. Sounds already fading are skipped: with two of the same event playing, a
    // first call with firstOnly stops one and a second call stops the other.
    const auto current = instances;
    for (const auto& instance : current) {
        const TSoundThemeEvent* event = instance->get_Event();
        if (event == nullptr || event->Key.get_Name() != eventName || !instance->get_IsPlaying()) continue;
        instance->Stop();
        if (firstOnly) return;
    }
}

SoundClipHandle TSoundThemePlayer::PickClip(const std::string& eventName, const TSoundTheme* theme) {
    // A redirect chain that loops ends after as many steps as there are events.
    std::string name = eventName;
    for (std::size_t hops = 0; theme != nullptr && hops <= theme->get_ClipsByName().size(); ++hops) {
        if (name.empty()) return nullptr;
        const auto found = theme->get_ClipsByName().find(name);
        if (found == theme->get_ClipsByName().end() || found->second.empty()) return nullptr;
        const std::vector<SoundClipHandle>& clips = found->second;
        float sum = 0.0f;
        for (const SoundClipHandle& clip : clips)
            if (const auto record = clip->get_Record()) sum += record->Weight;
        SoundClipHandle chosen;
        if (sum > 0.0f) {
            // The draw walks along the weights until it is used up. With weights 1, 0 and 3 the
            // sum is 4; a draw of 2.5 leaves 1.5 after the first clip, skips the second, and ends
            // on the third at -1.5. Since chosen is set before the subtraction, a remainder left
            // by rounding still gives the last weighted clip.
            float draw = engine::Random::Range(0.0f, sum);
            for (const SoundClipHandle& clip : clips) {
                const auto record = clip->get_Record();
                if (!record || record->Weight <= 0.0f) continue;
                chosen = clip;
                draw -= record->Weight;
                if (draw <= 0.0f) break;
            }
        }
        // Without a positive sum the weights say nothing, so a clip is picked by index; the list
        // is known not to be empty here.
        if (!chosen) chosen = clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
        const auto record = chosen->get_Record();
        if (!record) return nullptr;
        // A load-on-demand record has no clip until the play asks for its load:
        // it is chosen as it stands, or such a clip could never play.
        if (record->Clip.get() != nullptr || record->LoadOnDemand) return chosen;
        if (ContentPath::IsInvalid(record->Redirect) && record->Redirect.ToString().empty()) return nullptr;
        // The next round looks the redirect up as a clip name in the same theme and draws afresh
        // among the clips found there.
        name = record->Redirect.ToString();
    }
    return nullptr;
}

void TSoundThemePlayer::OnInstanceFinished(TSoundThemeEventClip& instance) {
    if (currentVoice.get() == &instance) currentVoice.reset();
    const auto found = std::find_if(instances.begin(), instances.end(),
                                    [&instance](const auto& held) { return held.get() == &instance; });
    // Erasing drops the list's reference, while the instance's clip handle and source are still
    // read below; this copy keeps the instance alive until the method ends.
    std::shared_ptr<TSoundThemeEventClip> kept;
    if (found != instances.end()) {
        kept = *found;
        instances.erase(found);
    }
    const SoundClipHandle& clip = instance.get_ClipHandle();
    if (clip) {
        const auto record = clip->get_Record();
        // The check comes after the erase, or the finished sound would match its own handle and
        // the clip would count as shared every time.
        const bool shared = std::any_of(instances.begin(), instances.end(),
                                        [&clip](const auto& other) { return other->get_ClipHandle() == clip; });
        if (record && record->LoadOnDemand && !shared) clip->UnloadExcept(0);
    }
    ReleaseSource(instance);
}

}  // namespace game
