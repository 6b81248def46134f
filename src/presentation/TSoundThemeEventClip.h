#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "presentation/SoundTheme.h"

namespace engine {
class AnimationState;
}

namespace game {

// One sounding instance of a sound event on an audio source: it waits out the
// event's delay, fades in and out, follows the object that started it, stops
// with an animation state, applies the effects volume every frame and reports
// its end once. Stepped by its event; made with std::make_shared. Main thread only.
class TSoundThemeEventClip : public std::enable_shared_from_this<TSoundThemeEventClip> {
public:
    using FinishedHandler = std::function<void(TSoundThemeEventClip& instance)>;

    TSoundThemeEventClip() = default;

    // Nothing without an event or a live source. With gameplay paused on the
    // event's bus the instance starts paused.
    void Start(engine::AudioSource* source, std::shared_ptr<TSoundThemeEvent> event, engine::Transform* target);
    void Update();
    // Fades out over the event's fade-out, then ends; a paused instance ends at once.
    void Stop();
    // Ends at once: the source stops and Finished is raised once.
    void Finish();
    // Pausing an instance whose source is neither playing nor waiting out its
    // delay does nothing. A paused delay holds; resuming counts on.
    void SetPaused(bool pause);
    [[nodiscard]] bool get_Paused() const { return paused; }
    void set_Paused(bool value) { SetPaused(value); }
    // The sound stops (with its fade-out) once the state is disabled or gone
    // with its animation.
    void AttachToAnimation(engine::AnimationState* state);

    // Has a source and is paused, playing or waiting out its delay, and is not fading out.
    [[nodiscard]] bool get_IsPlaying() const;
    [[nodiscard]] bool get_IsFinished() const { return get_Source() == nullptr; }

    [[nodiscard]] TSoundThemeEvent* get_Event() const { return event.get(); }
    [[nodiscard]] engine::AudioSource* get_Source() const { return source.get(); }
    [[nodiscard]] float get_Volume() const { return volume; }
    void set_Volume(float value);
    [[nodiscard]] float get_FadeLevel() const { return fadeLevel; }
    [[nodiscard]] float get_DelayRemaining() const { return delayRemaining; }
    [[nodiscard]] const SoundClipHandle& get_ClipHandle() const { return clipHandle; }
    void set_ClipHandle(SoundClipHandle value) { clipHandle = std::move(value); }
    [[nodiscard]] const SoundEventHandle& get_EventHandle() const { return eventHandle; }
    void set_EventHandle(SoundEventHandle value) { eventHandle = std::move(value); }

    // Finished handlers, removed by the token they were given.
    int AddFinished(FinishedHandler handler);
    void RemoveFinished(int token);

private:
    void UpdatePosition();
    void UpdateVolume();

    // Held while the instance lives: its settings are read every frame.
    std::shared_ptr<TSoundThemeEvent> event;
    float fadeLevel = 1.0f;
    float fadeRate = 0.0f;
    std::weak_ptr<engine::AnimationState> animationState;
    bool stopWithAnimation = false;
    engine::Ref<engine::AudioSource> source;
    bool paused = false;
    float volume = 1.0f;
    float delayRemaining = 0.0f;
    engine::Ref<engine::Transform> ownTransform;
    engine::Ref<engine::Transform> target;
    bool follow = false;
    struct Handler {
        int token;
        FinishedHandler handler;
    };
    std::vector<Handler> finished;
    int nextToken = 1;
    SoundClipHandle clipHandle;
    SoundEventHandle eventHandle;
};

}  // namespace game
