/*
 * Plays music events on a fixed row of channels, where channel 0 carries the main music and
 * channel 1 plays single pieces that can make it give way. A content path is loaded into a schema,
 * and the schema's mode picks the coroutine that fades, pauses or swaps channels. The coroutines
 * change only a channel's fade level; Update turns that into the real source volume each frame.
 * Channel 0 also yields to audio from other apps, which a shared hold flag records until that
 * audio is gone. Awake must run first, since the rest uses the channels unchecked.
 */
#include "presentation/MusicManager.h"

#include <algorithm>
#include <utility>

#include "content/ContentFieldAttributes.h"
#include "content/ContentStore.h"
#include "engine/AudioListener.h"
#include "engine/Debug.h"
#include "engine/NumberFormat.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "presentation/AudioVolumeSettings.h"
#include "presentation/DeviceResourceCache.h"
#include "services/NativeUtilities.h"

namespace game {

// The flag's value carries nothing; initialising it is what runs the registration during static
// initialisation.
const bool TMusicEventSchema::registered = [] {
    engine::TypeRegistry::Register<TMusicEventSchema, engine::Object>("TMusicEventSchema")
        .Field("Key", &TMusicEventSchema::Key)
        .With<ContentSelectorAttribute>(InspectorFieldAttribute::DefaultWidth, "ContentEnumEntry",
                                        TMusicEventSchema::kKeyEnumeration)
        .Field("Clip", &TMusicEventSchema::Clip)
        .Field("Channel", &TMusicEventSchema::Channel)
        .Field("Mode", &TMusicEventSchema::Mode)
        .Field("FadeOut", &TMusicEventSchema::FadeOut)
        .Field("FadeIn", &TMusicEventSchema::FadeIn);
    ContentTypeAttribute::Attach("TMusicEventSchema", ContentTypeAttribute("TMusicEventSchema", "Audio"));
    return true;
}();

const bool MusicManager::registered = [] {
    engine::TypeRegistry::Register<MusicManager, engine::MonoBehaviour>("MusicManager");
    return true;
}();

const bool MusicPlayer::registered = [] {
    engine::TypeRegistry::Register<MusicPlayer, engine::MonoBehaviour>("MusicPlayer")
        .Field("Trigger", &MusicPlayer::Trigger)
        .Field("Schema", &MusicPlayer::Schema);
    return true;
}();

namespace {

// An event without a key matches nothing, not even itself, so asking for it again is not treated
// as a repeat.
bool SameEvent(const std::shared_ptr<TMusicEventSchema>& a, const std::shared_ptr<TMusicEventSchema>& b) {
    return a && b && !a->Key.get_IsNull() && !b->Key.get_IsNull() && a->Key == b->Key;
}

}  // namespace

// ---------------------------------------------------------------------------
// MusicChannel

MusicChannel::MusicChannel(std::int32_t index_, engine::Transform* parent) : index(index_) {
    engine::GameObject* made = engine::GameObject::Create(kObjectName);
    object = made;
    source = made->AddComponent<engine::AudioSource>();
    // Silent until the first UpdateVolume, so nothing is heard before the fade level and volume
    // settings have been applied.
    source->set_volume(0.0f);
    made->set_tag(kTag);
    if (parent != nullptr) made->get_transform()->SetParent(parent, false);
    made->get_transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    engine::Object::DontDestroyOnLoad(made);
}

// A null event or one without a clip is ignored, and whatever the channel is playing goes on.
void MusicChannel::Play(const std::shared_ptr<TMusicEventSchema>& next) {
    if (!next || next->Clip.empty()) return;
    Stop();
    // Set before loading, so get_Schema names the event last asked for even if its clip fails to
    // load. Stop leaves it in place too, which lets callbacks and StopChannel still read it.
    schema = next;
    // Channel 1 plays its clip once and the others loop. The routines for channel 1 rely on this,
    // as they wait for the clip to run out.
    if (!PlayResource(next->Clip, next->Channel != 1)) {
        engine::Debug::LogWarning(std::string(MusicManager::kLogPrefix) + "the clip '" + next->Clip + "' of '" +
                                  next->Key.ToString() + "' cannot be loaded; channel " + std::to_string(index) +
                                  " stays silent");
        return;
    }
    engine::Debug::Log(std::string(MusicManager::kLogPrefix) + "channel " + std::to_string(index) + " plays '" +
                       next->Key.ToString() + "'");
}

bool MusicChannel::PlayResource(const std::string& resource, bool loop) {
    if (resource.empty()) return false;
    if (!clipName.empty()) DeviceResourceCache::Release(clipName);
    // Music clips are audio resources, not content records: the device
    // resource cache holds the clip (one use per channel) in place of a
    // content handle, and Stop releases that use as it would dispose the handle.
    DeviceResourceEntry* entry = DeviceResourceCache::Acquire(resource);
    // Kept even when no audio clip comes back, so that the next Stop or PlayResource still calls
    // Release for this name.
    clipName = resource;
    // An asset of another type counts as a failed load, just like a missing one.
    auto* clip = entry != nullptr ? dynamic_cast<engine::AudioClip*>(entry->get_Asset()) : nullptr;
    if (clip == nullptr) return false;
    PlayClip(clip, loop);
    return true;
}

void MusicChannel::PlayClip(engine::AudioClip* clip, bool loop) {
    engine::AudioSource* current = source.get();
    if (clip == nullptr || current == nullptr) return;
    current->set_clip(clip);
    current->set_loop(loop);
    current->Play();
    clipLength = clip->get_length();
    // A plain assignment instead of AddMask, so pause and fade flags from before do not carry over
    // to the new clip.
    state = kPlaying;
}

void MusicChannel::Stop() {
    if (engine::AudioSource* current = source.get(); current != nullptr && current->get_clip() != nullptr) {
        current->Stop();
        current->set_clip(nullptr);
    }
    // Clearing the name along with the release keeps a second Stop from releasing the same use
    // twice.
    if (!clipName.empty()) {
        DeviceResourceCache::Release(clipName);
        clipName.clear();
    }
    state = kStopped;
    clipLength = 0.0f;
}

// Pause and Suspend share this and differ only in the flag they leave. If a channel is paused at
// 12 s and suspended later, the stored time stays 12 s, and calling either one again is harmless.
void MusicChannel::Hold(std::int32_t reason) {
    // The first hold keeps the time; a second reason keeps that one.
    if (!HasAny(kPaused | kSuspended)) {
        if (engine::AudioSource* current = source.get()) {
            pausedTime = current->get_time();
            current->Pause();
        }
    }
    AddMask(reason);
}

void MusicChannel::Pause() { Hold(kPaused); }

void MusicChannel::Suspend() { Hold(kSuspended); }

// One call lifts both reasons at once, whichever came first. A channel that was not held is left
// alone, since its stored time would be out of date.
void MusicChannel::Resume() {
    if (HasAny(kPaused | kSuspended)) {
        if (engine::AudioSource* current = source.get(); current != nullptr && current->get_clip() != nullptr) {
            current->Play();
            // Written after Play, so that playback goes on from the moment Hold stored.
            current->set_time(pausedTime);
        }
    }
    ClearMask(kPaused | kSuspended);
}

// For a looping clip this is the time to the end of the current pass. After Stop the length is 0,
// so the result no longer says anything about the old clip.
float MusicChannel::get_TimeRemaining() const {
    const engine::AudioSource* current = source.get();
    return clipLength - (current != nullptr ? current->get_time() : 0.0f);
}

void MusicChannel::UpdateVolume() {
    engine::AudioSource* current = source.get();
    if (current == nullptr) return;
    // Only index 0 follows the player's music volume setting. With fade level 0.5, setting 0.8 and
    // volume 1, channel 0 comes out at 0.4 and another channel at 0.5.
    const float factor = index == 0 ? AudioVolumeSettings::get_MusicVolume() : 1.0f;
    current->set_volume(fadeLevel * factor * volume);
}

bool MusicChannel::IsPlaying() const {
    const engine::AudioSource* current = source.get();
    return current != nullptr && current->get_isPlaying();
}

void MusicChannel::set_Volume(float value) { volume = std::clamp(value, 0.0f, 1.0f); }
void MusicChannel::set_FadeLevel(float value) { fadeLevel = std::clamp(value, 0.0f, 1.0f); }

// ---------------------------------------------------------------------------
// MusicManager

std::shared_ptr<MusicChannel> MusicManager::MakeChannel(std::int32_t index) {
    return std::make_shared<MusicChannel>(index, get_transform());
}

void MusicManager::Awake() {
    PersistentMonoSingleton<MusicManager>::Awake();
    for (std::int32_t i = 0; i < kChannelCount; ++i) channels[static_cast<std::size_t>(i)] = MakeChannel(i);
}

void MusicManager::Update() {
    for (const auto& channel : channels) channel->UpdateVolume();
    // Channels on their way out and overlays are not in the fixed row. Without this pass their
    // fades would change the level but not the sound.
    for (const auto& channel : temporaryChannels) channel->UpdateVolume();
}

// Returns null outside the row. The manager owns the channel, and a crossfade can replace and
// destroy it, so look it up again instead of keeping the pointer.
MusicChannel* MusicManager::GetChannel(std::int32_t index) const {
    if (index < 0 || index >= kChannelCount) return nullptr;
    return channels[static_cast<std::size_t>(index)].get();
}

void MusicManager::Play(const std::shared_ptr<TMusicEventSchema>& schema, MusicEventCallback callback) {
    if (!schema || schema->Channel < 0 || schema->Channel >= kChannelCount) return;
    const std::shared_ptr<MusicChannel>& own = channels[static_cast<std::size_t>(schema->Channel)];
    // Asking again for the event that is already playing must not restart it.
    if (own->IsPlaying() && SameEvent(own->get_Schema(), schema)) return;
    if (schema->Channel == 0) {
        // Channel 1 has the floor: the new main music is loaded and paused at once, ready for a
        // channel 1 routine to resume it.
        if (channels[1]->IsPlaying()) {
            own->Play(schema);
            own->Pause();
            return;
        }
        // Another app is playing, so the music is loaded but held. The flag makes SuspendMusic and
        // ResumeMusic do nothing until ResumeChannelZero clears it.
        if (NativeUtilities::IsOtherAudioPlaying()) {
            own->Play(schema);
            own->Suspend();
            musicHeldForOtherAudio = true;
            return;
        }
    }
    // Requests for channel 1 are not queued: while it is busy or paused, a new one is dropped.
    if (schema->Channel == 1 && !channels[1]->IsStopped()) return;
    // Modes 0 and 3 play in sequence, with and without bringing the main music back afterwards; 1
    // crossfades and 2 lays a piece over what is playing. An unknown mode plays nothing.
    switch (schema->Mode) {
        case 0:
            StartCoroutine(PlaySequential(schema, true));
            break;
        case 3:
            StartCoroutine(PlaySequential(schema, false));
            break;
        case 1:
            StartCoroutine(PlayCrossfade(schema, std::move(callback)));
            break;
        case 2: {
            if (schema->Channel != 1) return;
            // The overlay gets a channel of its own, so channel 0 plays on beneath it and the
            // fixed channel 1 stays free.
            std::shared_ptr<MusicChannel> overlay = MakeChannel(1);
            overlay->Play(schema);
            StartCoroutine(PlayOverlay(overlay, std::move(callback), schema->FadeOut, schema->FadeIn));
            break;
        }
        default:
            break;
    }
}

void MusicManager::PlayPath(const std::string& path, MusicEventCallback callback) {
    PlayPath(ContentPath(path), std::move(callback));
}

void MusicManager::PlayPath(const ContentPath& path, MusicEventCallback callback) {
    if (path.get_IsNull() || path.ToString().empty()) return;
    // Recorded before the load, so it names the last request even when the store has no such
    // event.
    lastRequestedPath = path.ToString();
    engine::Debug::Log(std::string(kLogPrefix) + "event '" + lastRequestedPath + "'");
    ContentStore* store = ContentStore::get_Instance();
    if (store == nullptr) return;
    if (std::shared_ptr<TMusicEventSchema> schema = store->Load<TMusicEventSchema>(path.ToString()))
        Play(schema, std::move(callback));
}

void MusicManager::StopChannel(std::int32_t index) {
    if (index < 0 || index >= kChannelCount) return;
    lastStoppedChannel = index;
    engine::Debug::Log(std::string(kLogPrefix) + "channel " + std::to_string(index) + " stops");
    const std::shared_ptr<MusicChannel>& channel = channels[static_cast<std::size_t>(index)];
    // The fade time comes from the event last given to the channel. Without an event there is no
    // time to use, so the channel stops at once. The coroutine holds its own reference and stops
    // this very channel even if its slot is given to another meanwhile.
    if (const auto& schema = channel->get_Schema())
        StartCoroutine(FadeOutAndStop(channel, {}, schema->FadeOut));
    else
        channel->Stop();
}

void MusicManager::StopAll() {
    for (std::int32_t i = 0; i < kChannelCount; ++i) StopChannel(i);
}

void MusicManager::StopAllExcept(std::int32_t index) {
    for (std::int32_t i = 0; i < kChannelCount; ++i)
        if (i != index) StopChannel(i);
}

void MusicManager::SetVolume(float value) {
    for (const auto& channel : channels) channel->set_Volume(value);
}

void MusicManager::SuspendMusic() {
    // While the hold for other audio stands, the channel is suspended already, and adding a second
    // reason would gain nothing.
    if (musicHeldForOtherAudio) return;
    channels[0]->Suspend();
    engine::Debug::Log(std::string(kLogPrefix) + "suspended");
}

void MusicManager::ResumeMusic() {
    // Without this check the game could start its music over another app's.
    if (musicHeldForOtherAudio) return;
    channels[0]->Resume();
    const auto& schema = channels[0]->get_Schema();
    engine::Debug::Log(std::string(kLogPrefix) + "resumed" +
                       (schema ? ", fading in over " + engine::FormatNumber(schema->FadeIn, "F1") + " s" : ""));
    if (schema) StartCoroutine(FadeIn(channels[0], schema->FadeIn));
}

// The way out of the hold for other audio. ResumeMusic cannot serve here, as it returns early
// while the flag is set.
void MusicManager::ResumeChannelZero() {
    channels[0]->Resume();
    musicHeldForOtherAudio = false;
}

void MusicManager::SetPaused(bool pause) {
    // Read once at the top, because pausing or resuming the device's player at the end can change
    // the answer.
    const bool otherAudio = NativeUtilities::IsOtherAudioPlaying();
    for (const auto& channel : channels) {
        if (pause) {
            // Only sounding channels are suspended, so one that was silent before the pause is not
            // woken after it.
            if (channel->IsPlaying()) channel->Suspend();
        } else if (channel->IsSuspended()) {
            // Channel 0 stays suspended if the device's player is sounding or is about to be given
            // back below; the other channels resume regardless.
            if (channel->get_Index() != 0 || (!otherAudio && !devicePlayerPausedByGame)) channel->Resume();
        }
    }
    engine::AudioListener::set_pause(pause);
    paused = pause;
    // The device's player is touched only if it is sounding now or the game paused it earlier. Say
    // it plays when the game pauses: the flag goes up and the player is paused. On unpausing it is
    // silent, but the flag still leads here, so it is resumed and the flag drops.
    if (!devicePlayerPausedByGame && !otherAudio) return;
    devicePlayerPausedByGame = pause;
    NativeUtilities::PauseMusicPlayer(pause);
}

void MusicManager::OnApplicationPause(bool toBackground) {
    // With the game paused, the device's player is given back when the app goes to the background,
    // and paused again on return if it is sounding.
    if (paused) {
        if (toBackground && devicePlayerPausedByGame) {
            devicePlayerPausedByGame = false;
            NativeUtilities::PauseMusicPlayer(false);
        } else if (!toBackground && NativeUtilities::IsOtherAudioPlaying()) {
            devicePlayerPausedByGame = true;
            NativeUtilities::PauseMusicPlayer(true);
        }
        return;
    }
    if (toBackground) return;
    const bool otherAudio = NativeUtilities::IsOtherAudioPlaying();
    // The other audio ended while the app was away, so the held music returns. The zero fade time
    // sets full level directly.
    if (channels[0]->IsSuspended() && musicHeldForOtherAudio && !otherAudio) {
        ResumeChannelZero();
        StartCoroutine(FadeIn(channels[0], 0.0f));
        return;
    }
    if (otherAudio) {
        // Suspending again is harmless if the channel is already held: Hold keeps the first stored
        // time.
        channels[0]->Suspend();
        musicHeldForOtherAudio = true;
    }
}

// Idle means that no channel of the fixed row is fading; one that plays steadily still counts as
// idle, and temporary channels are not looked at.
bool MusicManager::get_IsIdle() const {
    return std::none_of(channels.begin(), channels.end(), [](const auto& channel) {
        return channel->HasAny(MusicChannel::kFadingIn | MusicChannel::kFadingOut);
    });
}

// ---------------------------------------------------------------------------
// routines

engine::IEnumerator MusicManager::FadeIn(std::shared_ptr<MusicChannel> channel, float seconds) {
    // Handled apart because the step below divides by the time.
    if (seconds <= 0.0f) {
        channel->set_FadeLevel(1.0f);
        co_return;
    }
    // The fade goes on from the current level, at the speed of a full one. From 0.4 with 2 s, it
    // takes about 1.2 s to reach 1.
    float level = channel->get_FadeLevel();
    // Already at full level: nothing to fade, and no flag left standing.
    if (level >= 1.0f) co_return;
    // Steps are measured in real time, so a fade goes on while the game's time scale is zero. The
    // first step has no earlier reading and takes the frame time instead.
    float last = engine::Time::get_realtimeSinceStartup();
    float step = engine::Time::get_deltaTime();
    channel->SetFadingIn(true);
    // The flag doubles as a cancel switch: clearing it from outside ends the fade at the level
    // reached.
    while (level < 1.0f && channel->IsFadingIn()) {
        level += step / seconds;
        if (level >= 1.0f) {
            level = 1.0f;
            channel->SetFadingIn(false);
        }
        channel->set_FadeLevel(level);
        co_yield nullptr;
        const float now = engine::Time::get_realtimeSinceStartup();
        step = now - last;
        last = now;
    }
}

engine::IEnumerator MusicManager::FadeOut(std::shared_ptr<MusicChannel> channel, MusicEventCallback callback,
                                          float seconds) {
    if (seconds <= 0.0f) {
        channel->set_FadeLevel(0.0f);
        co_return;
    }
    float level = channel->get_FadeLevel();
    float last = engine::Time::get_realtimeSinceStartup();
    float step = engine::Time::get_deltaTime();
    // Already silent: the fade ends at once (with its callback), no flag left standing.
    if (level > 0.0f) channel->SetFadingOut(true);
    while (level > 0.0f && channel->IsFadingOut()) {
        level -= step / seconds;
        if (level <= 0.0f) {
            level = 0.0f;
            channel->SetFadingOut(false);
        }
        channel->set_FadeLevel(level);
        co_yield nullptr;
        const float now = engine::Time::get_realtimeSinceStartup();
        step = now - last;
        last = now;
    }
    // Reached after a cancelled fade as well as a finished one, so the callback does not prove
    // that the channel is silent.
    if (callback) callback(channel->get_Schema());
}

// The callback belongs to the fade, so it runs before the channel is paused.
engine::IEnumerator MusicManager::FadeOutAndPause(std::shared_ptr<MusicChannel> channel, MusicEventCallback callback,
                                                  float seconds) {
    co_yield StartCoroutine(FadeOut(channel, std::move(callback), seconds));
    channel->Pause();
}

// Here too the callback runs before Stop, while the channel still has its clip.
engine::IEnumerator MusicManager::FadeOutAndStop(std::shared_ptr<MusicChannel> channel, MusicEventCallback callback,
                                                 float seconds) {
    co_yield StartCoroutine(FadeOut(channel, std::move(callback), seconds));
    channel->Stop();
}

engine::IEnumerator MusicManager::FadeOutAndDestroy(std::shared_ptr<MusicChannel> channel,
                                                    MusicEventCallback callback, float seconds) {
    // Listed before the wait, so Update keeps applying the falling level after the channel has
    // left its slot.
    temporaryChannels.push_back(channel);
    co_yield StartCoroutine(FadeOut(channel, std::move(callback), seconds));
    // Stop comes before the object is destroyed, as it is what gives back the clip's use in the
    // resource cache.
    channel->Stop();
    if (engine::GameObject* object = channel->get_GameObject()) engine::Object::Destroy(object);
    std::erase(temporaryChannels, channel);
}

engine::IEnumerator MusicManager::PlaySequential(std::shared_ptr<TMusicEventSchema> schema, bool resumePrevious) {
    const std::size_t own = static_cast<std::size_t>(schema->Channel);
    std::shared_ptr<MusicChannel> giveWay;
    // A piece on channel 1 makes channel 0 give way, if that is playing. On the other channels it
    // is the channel's own previous piece that fades out.
    if (schema->Channel == 1)
        giveWay = channels[0]->IsPlaying() ? channels[0] : nullptr;
    else
        giveWay = channels[own];
    if (giveWay) {
        co_yield StartCoroutine(FadeOut(giveWay, {}, schema->FadeOut));
        // Pausing keeps channel 0's place for the resume at the end. A channel giving way to its
        // own next piece is stopped by Play right after.
        giveWay->Pause();
    }
    const std::shared_ptr<MusicChannel> channel = channels[own];
    channel->Play(schema);
    if (schema->Channel != 1) {
        StartCoroutine(FadeIn(channel, schema->FadeIn));
        co_return;
    }
    // A single piece starts at full level, with no fade in.
    channel->set_FadeLevel(1.0f);
    while (channel->IsPlaying()) co_yield nullptr;
    channel->Stop();
    // Music held for another app must stay silent even though the piece that interrupted it is
    // over.
    if (resumePrevious && !musicHeldForOtherAudio) {
        channels[0]->Resume();
        StartCoroutine(FadeIn(channels[0], schema->FadeIn));
    }
}

engine::IEnumerator MusicManager::PlayCrossfade(std::shared_ptr<TMusicEventSchema> schema,
                                                MusicEventCallback callback) {
    const std::size_t own = static_cast<std::size_t>(schema->Channel);
    // The main music fades out on its old channel while a paused copy takes the slot, so that it
    // can later go on from where the fade ended.
    if (schema->Channel == 1 && channels[0]->IsPlaying() && !channels[0]->IsFadingOut()) {
        const std::shared_ptr<MusicChannel> old = channels[0];
        engine::AudioSource* oldSource = old->get_Source();
        const std::string clip = old->get_ClipName();
        float time = (oldSource != nullptr ? oldSource->get_time() : 0.0f) + schema->FadeOut;
        // With a 60 s clip at 58 s and a 4 s fade, the fade ends at 62 s, which is 2 s into the
        // next pass. One subtraction is enough while the fade is no longer than the clip.
        if (time >= old->get_ClipLength()) time -= old->get_ClipLength();
        // The new channel holds a use of its own, so the clip stays loaded
        // when the old channel releases its use; it takes only the clip, no event.
        std::shared_ptr<MusicChannel> replacement = MakeChannel(0);
        replacement->Stop();
        replacement->PlayResource(clip, true);
        if (engine::AudioSource* source = replacement->get_Source()) source->set_time(time);
        // Must follow set_time: Pause stores the source's time, and Resume later returns to it.
        replacement->Pause();
        StartCoroutine(FadeOutAndDestroy(old, {}, schema->FadeOut));
        channels[0] = replacement;
    } else if (schema->Channel != 1 && channels[own]->IsPlaying()) {
        const std::shared_ptr<MusicChannel> old = channels[own];
        StartCoroutine(FadeOutAndDestroy(old, {}, schema->FadeOut));
        // A fresh channel lets the old piece fade out while the new one fades in; playing on the
        // old one would cut it off.
        channels[own] = MakeChannel(schema->Channel);
    }
    const std::shared_ptr<MusicChannel> channel = channels[own];
    channel->Play(schema);
    StartCoroutine(FadeIn(channel, schema->FadeIn));
    // The other channels loop, so there is no end to wait for.
    if (schema->Channel != 1) co_return;
    float remaining = channel->get_TimeRemaining();
    // Leaves the loop when the fade's time is all that is left. The fade then takes the time
    // really remaining, say 2.98 s instead of 3, to end with the clip. A clip shorter than the
    // fade skips the wait.
    while (channel->IsPlaying() && remaining > schema->FadeOut) {
        remaining = channel->get_TimeRemaining();
        co_yield engine::WaitForFixedUpdate();
    }
    co_yield StartCoroutine(FadeOutAndStop(channel, std::move(callback), remaining));
    // The main music may have been stopped during the piece; then there is nothing to bring back.
    if (!channels[0]->IsStopped()) {
        channels[0]->Resume();
        co_yield StartCoroutine(FadeIn(channels[0], schema->FadeIn));
    }
}

engine::IEnumerator MusicManager::PlayOverlay(std::shared_ptr<MusicChannel> channel, MusicEventCallback callback,
                                              float fadeOut, float fadeIn) {
    temporaryChannels.push_back(channel);
    // The end of the clip is watched only once the fade in is over.
    co_yield StartCoroutine(FadeIn(channel, fadeIn));
    while (channel->IsPlaying()) {
        const float remaining = channel->get_TimeRemaining();
        if (remaining <= fadeOut) {
            co_yield StartCoroutine(FadeOut(channel, {}, remaining));
            break;
        }
        co_yield engine::WaitForFixedUpdate();
    }
    // Called before Stop and the clean-up, while the overlay still has its clip, and also when the
    // clip ran out without a fade.
    if (callback) callback(channel->get_Schema());
    channel->Stop();
    if (engine::GameObject* object = channel->get_GameObject()) engine::Object::Destroy(object);
    std::erase(temporaryChannels, channel);
}

// ---------------------------------------------------------------------------
// MusicPlayer

void MusicPlayer::PlaySchema() {
    // The manager is looked up at each call; without one the request is simply dropped.
    if (MusicManager* manager = MusicManager::get_Instance()) manager->PlayPath(Schema);
}

void MusicPlayer::Start() {
    if (Trigger == 1) {
        if (!started) {
            started = true;
            PlaySchema();
        }
    } else if (Trigger == 0) {
        PlaySchema();
        // Trigger 0 plays once in its life, so the component removes itself and leaves its object
        // in place.
        engine::Object::Destroy(this);
    }
}

void MusicPlayer::OnEnable() {
    // The engine calls OnEnable before Start, so trigger 1 leaves the first enabling to Start and
    // answers the later ones here. Trigger 2 plays on each enabling, the first included.
    if ((Trigger == 1 && started) || Trigger == 2) PlaySchema();
}

void MusicPlayer::OnDisable() {
    // Disabling also happens as the application shuts down, and music must not be started then.
    if (Trigger == 3 && !quitting) PlaySchema();
}

}  // namespace game
