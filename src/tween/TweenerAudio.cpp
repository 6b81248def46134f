/*
 * Tweens an audio source's volume and pitch, and plays one-shot clips that are timed as tweens.
 * The entry points put their choices into an argument table and attach a tween with it; the Build
 * methods turn that table into start and end values or a duration, and ApplyAudioTargets writes
 * the eased values to the source. SourceOf picks the source throughout, so one named in the table
 * wins over the object's own component. AudioUpdate stands apart: it attaches no tween and moves
 * the source one smoothed step per call.
 */
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "tween/TweenValues.h"
#include "tween/Tweener.h"

namespace game {

using namespace tween_values;

namespace {

// The table's source, else the object's own; nullptr without either, and for a
// source the table names that is gone.
engine::AudioSource* SourceOf(const TweenTable& table, const engine::GameObject& object) {
    if (table.Contains(TweenKey::AudioSource))
        return As<engine::Ref<engine::AudioSource>>(table, TweenKey::AudioSource).get();
    return object.GetComponent<engine::AudioSource>();
}

TweenArgs AudioArgs(float volume, float pitch, float time) {
    return Tweener::MakeArgs({std::string(TweenKey::Volume), volume, std::string(TweenKey::Pitch), pitch,
                              std::string(TweenKey::Time), time});
}

void LaunchAudio(engine::GameObject* target, const TweenArgs& args) {
    // The table is held through a shared pointer, so these writes reach every holder of it. Linear
    // easing is a default that gives way to the caller's choice, while Kind and Method are
    // overwritten whatever the table held.
    if (!args->Contains(TweenKey::Easing)) args->Set(TweenKey::Easing, TweenEaseKind::Linear);
    args->Set(TweenKey::Kind, std::string(TweenKindName::Audio));
    args->Set(TweenKey::Method, std::string(TweenMethodName::To));
    Tweener::AttachTween(target, args);
}

}  // namespace

void Tweener::AudioTo(engine::GameObject* target, TweenArgs args) {
    LaunchAudio(target, NormalizeArgs(args));
}

void Tweener::AudioTo(engine::GameObject* target, float volume, float pitch, float time) {
    AudioTo(target, AudioArgs(volume, pitch, time));
}

// Jumps the source to the given values and tweens it back to those it had. With the source at
// volume 0.8 and 0.2 in the table, the source is set to 0.2 and the table's volume becomes 0.8, so
// BuildAudioTargets finds 0.2 as the start and 0.8 as the end. Without a source nothing is
// attached.
void Tweener::AudioFrom(engine::GameObject* target, TweenArgs args) {
    RequireTarget(target, "AudioFrom");
    args = NormalizeArgs(args);
    engine::AudioSource* source = SourceOf(*args, *target);
    if (source == nullptr) return;
    // Both values must be read before the setters below overwrite them, because they become the
    // end of the tween.
    const float volume = source->get_volume();
    const float pitch = source->get_pitch();
    source->set_volume(Or<float>(*args, TweenKey::Volume, volume));
    source->set_pitch(Or<float>(*args, TweenKey::Pitch, pitch));
    args->Set(TweenKey::Volume, volume);
    args->Set(TweenKey::Pitch, pitch);
    LaunchAudio(target, args);
}

void Tweener::AudioFrom(engine::GameObject* target, float volume, float pitch, float time) {
    AudioFrom(target, AudioArgs(volume, pitch, time));
}

void Tweener::BuildAudioTargets() {
    // Slot 0 is the start, slot 1 the end and slot 2 the eased value of the moment; x carries
    // volume and y carries pitch.
    vector2Targets.assign(3, engine::Vector2());
    audioSource = SourceOf(*args, *get_gameObject());
    if (audioSource == nullptr) {
        Discard();
        return;
    }
    const engine::Vector2 current(audioSource->get_volume(), audioSource->get_pitch());
    // The end begins as a copy of the start, so a key left out of the table stays still. From
    // volume 0.8 and pitch 1, a table with just volume 0 gives the end (0, 1).
    vector2Targets[0] = vector2Targets[1] = vector2Targets[2] = current;
    if (args->Contains(TweenKey::Volume)) vector2Targets[1].x = As<float>(*args, TweenKey::Volume);
    if (args->Contains(TweenKey::Pitch)) vector2Targets[1].y = As<float>(*args, TweenKey::Pitch);
}

void Tweener::ApplyAudioTargets() {
    if (audioSource == nullptr) return;  // destroyed while the tween ran
    engine::Vector2& current = vector2Targets[2];
    current.x = ease(vector2Targets[0].x, vector2Targets[1].x, percentage);
    current.y = ease(vector2Targets[0].y, vector2Targets[1].y, percentage);
    // At exactly 1 the stored end is written instead of the eased value, so a curve that finishes
    // slightly off still lands on the target.
    const engine::Vector2& value = percentage == 1.0f ? vector2Targets[1] : current;
    audioSource->set_volume(value.x);
    audioSource->set_pitch(value.y);
}

void Tweener::PlayClipOnce(engine::GameObject* target, TweenArgs args) {
    args = NormalizeArgs(args);
    args->Set(TweenKey::Kind, std::string(TweenKindName::OneShot));
    AttachTween(target, args);
}

void Tweener::PlayClipOnce(engine::GameObject* target, engine::AudioClip* clip, float delay) {
    PlayClipOnce(target, MakeArgs({std::string(TweenKey::AudioClip), clip, std::string(TweenKey::Delay), delay}));
}

void Tweener::BuildOneShotTargets() {
    engine::AudioClip* clip = args->Contains(TweenKey::AudioClip)
                                  ? As<engine::Ref<engine::AudioClip>>(*args, TweenKey::AudioClip).get()
                                  : nullptr;
    if (clip == nullptr) {
        // Nothing to play: the sound ends here, with no completion.
        engine::Debug::LogError("One-shot sound on '" + get_gameObject()->get_name() + "' has no clip", this);
        Discard();
        return;
    }
    audioSource = SourceOf(*args, *get_gameObject());
    if (audioSource == nullptr && args->Contains(TweenKey::AudioSource)) {
        // The source it was told to play on is gone: nowhere to play.
        engine::Debug::LogError("One-shot sound on '" + get_gameObject()->get_name() + "' has lost its audio source",
                                this);
        Discard();
        return;
    }
    if (audioSource == nullptr) {
        audioSource = get_gameObject()->AddComponent<engine::AudioSource>();
        // A source added for the sound does not start by itself.
        audioSource->set_playOnAwake(false);
    }
    audioSource->set_clip(clip);
    // Pitch has to be applied before the duration is worked out, as the length below depends on
    // the source's resulting pitch.
    if (args->Contains(TweenKey::Pitch)) audioSource->set_pitch(As<float>(*args, TweenKey::Pitch));
    if (args->Contains(TweenKey::Volume)) audioSource->set_volume(As<float>(*args, TweenKey::Volume));
    // At pitch 0 or below the clip would never end: it lasts its own length.
    const float pitch = audioSource->get_pitch();
    // A 3 second clip at pitch 1.5 lasts 2 seconds; at pitch 0 it counts as 3.
    duration = pitch > 0.0f ? clip->get_length() / pitch : clip->get_length();
}

// A one-shot has no value to ease: its tween just lasts for the duration set by
// BuildOneShotTargets.
void Tweener::ApplyOneShotTargets() {}

void Tweener::AudioUpdate(engine::GameObject* target, const TweenArgs& args) {
    RequireTarget(target, "AudioUpdate");
    (void)NormalizeArgs(args);
    // A time in the table is scaled by the smoothing factor; without one the default smoothing
    // time is used unscaled.
    const float smoothTime = args->Contains(TweenKey::Time)
                                 ? As<float>(*args, TweenKey::Time) * TweenDefaults::smoothTimeFactor
                                 : TweenDefaults::smoothTime;
    engine::AudioSource* source = SourceOf(*args, *target);
    if (source == nullptr) return;
    const engine::Vector2 current(source->get_volume(), source->get_pitch());
    const engine::Vector2 end(Or<float>(*args, TweenKey::Volume, current.x),
                              Or<float>(*args, TweenKey::Pitch, current.y));
    // The velocities are locals that start at zero on each call, so nothing carries over between
    // calls except the source's own volume and pitch.
    float volumeVelocity = 0.0f;
    float pitchVelocity = 0.0f;
    source->set_volume(engine::Mathf::SmoothDampAngle(current.x, end.x, volumeVelocity, smoothTime));
    source->set_pitch(engine::Mathf::SmoothDampAngle(current.y, end.y, pitchVelocity, smoothTime));
}

void Tweener::AudioUpdate(engine::GameObject* target, float volume, float pitch, float time) {
    AudioUpdate(target, AudioArgs(volume, pitch, time));
}

}  // namespace game
