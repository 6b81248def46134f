/*
 * Streams a sound file into a clip and looks after the objects that play it. BeginLoad makes the
 * holder and source, starts StreamRoutine and reports to the callbacks; the routine stores the
 * clip, waits for it and ends in FinishStream. The streams counter numbers the loads, so an older
 * routine can tell that a newer one has taken over. Release tears everything down, which also ends
 * a running wait.
 */
#include "content/AudioEntry.h"

#include <exception>
#include <filesystem>

#include "core/CompositeFormat.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/WWW.h"
#include "services/PersistentCoroutineHost.h"

namespace game {

bool AudioEntry::BeginLoad(LoadedCallback onLoaded) {
    try {
        if (!ContentEntry::BeginLoad(std::move(onLoaded))) return false;
        // A holder left from a failed load is used again; only the source has to be added anew.
        if (!holder) {
            const FormatArg args[] = {get_Name()};
            holder = engine::GameObject::Create(CompositeFormat::Format(kHolderNameFormat, args));
            engine::Object::DontDestroyOnLoad(holder.get());
        }
        if (!source) source = holder->AddComponent<engine::AudioSource>();
        PersistentCoroutineHost* host = PersistentCoroutineHost::get_Instance();
        if (host == nullptr) throw engine::InvalidOperationException("no coroutine host");
        // The raised number marks this load as the latest. With two overlapping loads streams is
        // 2, so the routine numbered 1 neither stores its clip nor cleans up.
        host->StartCoroutine(StreamRoutine(weak_from_this(), this, ++streams, get_LocalUri()));
        RaiseLoaded();
        return get_IsLoaded();
    } catch (const std::exception& exception) {
        engine::Debug::LogError("Audio '" + get_Name() + "' cannot be loaded: " + exception.what());
        DropClipAndSource();
        // The callbacks run on failure too, so callers are not left waiting; they learn the
        // outcome from get_IsLoaded.
        RaiseLoaded();
        return false;
    }
}

engine::IEnumerator AudioEntry::StreamRoutine(std::weak_ptr<ContentEntry> owner, AudioEntry* self, int stream,
                                              std::string uri) {
    // A weak_ptr that never had an owner also reads as expired. Noting the state at the start lets
    // the check after the wait tell an entry that was destroyed from one never held by a
    // shared_ptr.
    const bool owned = !owner.expired();
    std::shared_ptr<engine::AudioClip> clip;
    {
        auto request = std::make_shared<engine::WWW>(std::move(uri));
        clip = request->GetAudioClip(false, true);
        if (self->streams == stream) {
            // The earlier clip is destroyed before set_Clip overwrites the asset, the only place
            // it can be found.
            if (engine::AudioClip* previous = self->get_Clip()) engine::Object::DestroyImmediate(previous);
            if (self->source) self->source->set_clip(clip.get());
            self->set_Clip(clip);
        }
    }
    // A clip that failed never becomes ready: the wait ends there too.
    while (clip->IsAlive() && !clip->get_isReadyToPlay() && !clip->get_hasFailed()) co_yield nullptr;
    if (owned && owner.expired()) co_return;  // the entry is gone
    self->FinishStream(stream);
}

void AudioEntry::FinishStream(int stream) {
    if (stream != streams || get_IsLoaded()) return;  // a later load took over, or the clip is ready
    // Release has emptied the asset, so there is nothing to clean up and no error to log.
    if (get_Clip() == nullptr) return;                // released meanwhile
    engine::Debug::LogError("Audio '" + get_Name() + "' cannot be loaded: its clip is not ready to play");
    DropClipAndSource();
}

bool AudioEntry::Release(bool unloadAll) {
    try {
        // A false from the base leaves the sound playing and all objects in place.
        if (!ContentEntry::Release(unloadAll)) return false;
        if (source && source->get_isPlaying()) {
            source->set_mute(true);
            source->Stop();
        }
        DestroyAll();
        return true;
    } catch (const std::exception& exception) {
        engine::Debug::LogError("Audio '" + get_Name() + "' cannot be released: " + exception.what());
        return false;
    }
}

void AudioEntry::DropClipAndSource() {
    if (source) engine::Object::Destroy(source.get());
    // Cleared so that the next BeginLoad adds a new source.
    source = nullptr;
    if (engine::AudioClip* clip = get_Clip()) engine::Object::DestroyImmediate(clip);
    set_Asset({});
}

void AudioEntry::DestroyAll() {
    DropClipAndSource();
    if (holder) engine::Object::Destroy(holder.get());
    holder = nullptr;
}

bool AudioEntry::get_IsLoaded() const {
    const engine::AudioClip* clip = get_Clip();
    return clip != nullptr && clip->get_isReadyToPlay();
}

engine::AudioClip* AudioEntry::get_Clip() const {
    // The pointer form of any_cast gives null for an empty asset or one of another type, where the
    // reference form would throw.
    const auto* held = std::any_cast<std::shared_ptr<engine::AudioClip>>(&get_Asset());
    return held != nullptr && *held != nullptr && (*held)->IsAlive() ? held->get() : nullptr;
}

std::string AudioEntry::get_Details() const {
    const engine::AudioClip* clip = get_Clip();
    const engine::AudioSource* player = source.get();
    if (clip == nullptr || player == nullptr) return {};
    const FormatArg position[] = {player->get_time()};
    const FormatArg volume[] = {player->get_volume()};
    // A looping, unmuted source at 1.5 seconds and volume 0.8 reads "playing at 1.50s loop volume
    // 0.80".
    std::string text = player->get_isPlaying() ? kPlayingText : kStoppedText;
    text += CompositeFormat::Format(kPositionFormat, position);
    if (player->get_loop()) text += kLoopText;
    if (player->get_mute()) text += kMutedText;
    text += CompositeFormat::Format(kVolumeFormat, volume);
    return text;
}

std::string AudioEntry::NameWithKindExtension() {
    const std::vector<std::string>& extensions = ExtensionsForKind(get_Kind());
    if (extensions.empty()) return get_Name();
    std::filesystem::path path(get_Name());
    // Only the last extension is replaced: with ".ogg" first in the list, "theme.old.wav" becomes
    // "theme.old.ogg".
    path.replace_extension(extensions.front());
    set_Extension(extensions.front());
    return path.generic_string();
}

}  // namespace game
