#pragma once

#include <memory>
#include <string>

#include "content/ContentEntry.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace game {

// An entry of a sound file. Loading streams the local file into a clip played
// by an audio source of the entry's own, on a holder game object kept across
// level loads from the first load to the release. The entry is loaded while
// its clip is ready to play. The loaded callbacks are called by the load
// itself, the clip ready or not yet; callers that need the sound poll
// get_IsLoaded. A clip that cannot become ready (not a readable sound file) is
// a failure that destroys source and clip and drops the asset; the holder
// stays. Of overlapping loads only the last one's clip is kept.
//
// An entry not held by a shared_ptr must outlive its stream.
class AudioEntry : public ContentEntry {
public:
    static constexpr const char* kHolderNameFormat = "Audio {0}";
    static constexpr const char* kPlayingText = "playing";
    static constexpr const char* kStoppedText = "stopped";
    static constexpr const char* kPositionFormat = " at {0:F2}s";
    static constexpr const char* kLoopText = " loop";
    static constexpr const char* kMutedText = " muted";
    static constexpr const char* kVolumeFormat = " volume {0:F2}";

    [[nodiscard]] std::string get_TypeLabel() const override { return "Audio"; }
    // True when the clip is ready to play at once; false when refused, while the
    // stream runs and after a failure. Calls the loaded callbacks unless refused.
    // Never raises.
    bool BeginLoad(LoadedCallback onLoaded) override;
    // Once the last user let go: a playing source is muted and stopped; source,
    // clip and holder are destroyed. Never raises.
    bool Release(bool unloadAll) override;
    // Asset present, clip alive and ready to play.
    [[nodiscard]] bool get_IsLoaded() const override;
    [[nodiscard]] std::string get_Details() const override;

    // The entry's name with its extension replaced by the first extension of
    // its kind, which becomes the entry's extension too.
    [[nodiscard]] std::string NameWithKindExtension();

    // The clip of the asset; null when none is held.
    [[nodiscard]] engine::AudioClip* get_Clip() const;
    void set_Clip(std::shared_ptr<engine::AudioClip> clip) { set_Asset(std::move(clip)); }
    [[nodiscard]] engine::AudioSource* get_Source() const { return source.get(); }
    [[nodiscard]] engine::GameObject* get_Holder() const { return holder.get(); }

private:
    // `owner` is empty for an entry not held by a shared_ptr; `self` is then used as it is.
    static engine::IEnumerator StreamRoutine(std::weak_ptr<ContentEntry> owner, AudioEntry* self, int stream,
                                             std::string uri);
    // The end of a stream: the failure clean-up when the last stream's clip cannot play.
    void FinishStream(int stream);
    // Destroys source and clip and drops them and the asset.
    void DropClipAndSource();
    // The same, and the holder.
    void DestroyAll();

    engine::Ref<engine::GameObject> holder;
    engine::Ref<engine::AudioSource> source;
    int streams = 0;
};

}  // namespace game
