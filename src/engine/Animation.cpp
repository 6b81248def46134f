/*
 * Plays named clips by moving each state's time forward and sending the clip events passed on the
 * way. Play, CrossFade and Stop only set time, weight and fade fields; Advance, which Update calls
 * with the frame time, then applies the fades, moves the times, fires events and disables states
 * that have ended. Awake turns the serialized clips into states so that Start can play the first
 * by name. Names are unique, since AddClip removes a state of the same name first. No curve is
 * sampled here: the weights are only tracked.
 */
#include "engine/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace engine {

const bool AnimationClip::registered = [] {
    TypeRegistry::Register<AnimationClip, Object>("engine.AnimationClip");
    return true;
}();

const bool Animation::registered = [] {
    TypeRegistry::Register<Animation, MonoBehaviour>("engine.Animation")
        .Field("clips", &Animation::clips)
        .Field("playAutomatically", &Animation::playAutomatically);
    return true;
}();

std::shared_ptr<AnimationClip> AnimationClip::Create(std::string name, float length, WrapMode wrapMode) {
    auto clip = std::make_shared<AnimationClip>();
    clip->set_name(std::move(name));
    clip->set_length(length);
    clip->wrapMode = wrapMode;
    return clip;
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // Keeps the events sorted by time, which FireEvents relies on for its firing order. Equal
    // times keep the order they were added in: with events at 0, 0.5 and 1, another at 0.5 goes in
    // at index 2.
    auto at = std::upper_bound(events.begin(), events.end(), event.time,
                               [](float time, const AnimationEvent& other) { return time < other.time; });
    events.insert(at, std::move(event));
}

// The tracker's deleter does nothing because the Animation owns the state; the tracker only lets
// others notice when the state is gone.
AnimationState::AnimationState(std::string name_, std::shared_ptr<AnimationClip> clip_)
    : name(std::move(name_)), clip(std::move(clip_)), tracker(this, [](AnimationState*) {}) {
    // Copied once, so a later change to the clip's wrap mode does not reach this state.
    if (clip != nullptr) wrapMode = clip->get_wrapMode();
}

float AnimationState::get_normalizedTime() const {
    const float length = get_length();
    // Not wrapped: time 3 in a 2-second clip gives 1.5. A clip without length gives 0 instead of
    // dividing by zero.
    return length > 0.0f ? time / length : 0.0f;
}

Animation::Animation() = default;
Animation::~Animation() = default;

void Animation::Awake() { AddSerializedClips(); }

void Animation::OnDestroy() {
    // Ends only the tracking; the state objects stay in the list until the component itself is
    // destroyed.
    for (const auto& state : states) state->tracker.reset();
}

void Animation::AddSerializedClips() {
    // Names already present are skipped, so a second call leaves existing states alone, and of two
    // assets with one name only the first is added. Each state gets a clone, so changing its clip
    // does not touch the asset.
    for (const Ref<AnimationClip>& clip : clips)
        if (const AnimationClip* asset = clip.get(); asset != nullptr && GetState(asset->get_name()) == nullptr)
            AddClip(asset->Clone(), asset->get_name());
}

void Animation::Start() {
    if (!playAutomatically) return;
    for (const Ref<AnimationClip>& clip : clips)
        if (const AnimationClip* asset = clip.get()) {
            (void)Play(asset->get_name());
            // Stops at the first reference that is not null, even if more clips follow.
            return;
        }
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name) {
    if (clip == nullptr) return;
    // Destroys the old state, so pointers to it from GetState end here; its replacement goes to
    // the end of the order.
    RemoveClip(name);
    states.push_back(std::make_unique<AnimationState>(name, std::move(clip)));
}

void Animation::RemoveClip(std::string_view name) {
    std::erase_if(states, [name](const std::unique_ptr<AnimationState>& state) { return state->name == name; });
}

AnimationState* Animation::GetState(std::string_view name) const {
    for (const auto& state : states)
        if (state->name == name) return state.get();
    return nullptr;
}

bool Animation::Play(std::string_view name) {
    AnimationState* target = GetState(name);
    if (target == nullptr) return false;
    for (const auto& state : states) {
        if (state.get() == target) continue;
        state->enabled = false;
        state->weight = 0.0f;
        // Ends a running cross-fade, which would otherwise go on changing the weight if the state
        // were enabled again.
        state->fadeRate = 0.0f;
    }
    target->time = 0.0f;
    target->enabled = true;
    target->weight = 1.0f;
    target->fadeTarget = 1.0f;
    target->fadeRate = 0.0f;
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
    AnimationState* target = GetState(name);
    if (target == nullptr) return;
    // Also keeps the division below from a zero or negative length.
    if (fadeLength <= 0.0f) {
        (void)Play(name);
        return;
    }
    // Weight change per second: a fade of 0.5 seconds gives 2, so a step of 0.1 seconds moves the
    // weight by 0.2.
    const float rate = 1.0f / fadeLength;
    for (const auto& state : states) {
        if (state.get() == target || !state->enabled) continue;
        state->fadeTarget = 0.0f;
        state->fadeRate = rate;
    }
    // A target that is already playing keeps its weight, so one fading out at 0.4 rises again from
    // 0.4 without a jump, though its time restarts.
    if (!target->enabled) target->weight = 0.0f;
    target->time = 0.0f;
    target->enabled = true;
    target->fadeTarget = 1.0f;
    target->fadeRate = rate;
}

void Animation::Stop() {
    for (const auto& state : states) {
        state->enabled = false;
        state->weight = 0.0f;
        state->time = 0.0f;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* state = GetState(name)) {
        state->enabled = false;
        state->weight = 0.0f;
        state->time = 0.0f;
    }
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* state = GetState(name);
    return state != nullptr && state->enabled;
}

bool Animation::get_isPlaying() const {
    return std::any_of(states.begin(), states.end(), [](const auto& state) { return state->enabled; });
}

WrapMode Animation::EffectiveWrap(const AnimationState& state) const {
    // Both may be Default, which Advance treats as playing once.
    return state.wrapMode == WrapMode::Default ? wrapMode : state.wrapMode;
}

void Animation::FireEvents(AnimationState& state, float from, float to) {
    const AnimationClip* clip = state.get_clip();
    // Events count in the span after `from` up to and including `to`, so one on the border of two
    // steps fires once. A paused or backward step fires none.
    if (clip == nullptr || clip->get_events().empty() || to <= from) return;
    const float length = clip->get_length();
    const bool loops = EffectiveWrap(state) == WrapMode::Loop && length > 0.0f;
    // Collected first: a called method may change the states.
    std::vector<AnimationEvent> due;
    if (loops) {
        // A looping state's time is never wrapped, so each cycle adds its own offset. With length
        // 2, a step from 1.5 to 4.5 covers cycles 0 to 2, and an event at 0.5 fires twice, at 2.5
        // and 4.5.
        const double firstCycle = std::floor(from / length);
        const double lastCycle = std::floor(to / length);
        for (double cycle = firstCycle; cycle <= lastCycle; ++cycle)
            for (const AnimationEvent& event : clip->get_events()) {
                const double at = cycle * length + event.time;
                // A state started at time 0 plays its time-0 events in its first
                // step, as a clip that plays once does; later cycles' at their wrap.
                const bool started = at > from || (from == 0.0f && at == 0.0);
                if (started && at <= to) due.push_back(event);
            }
    } else {
        for (const AnimationEvent& event : clip->get_events())
            if ((event.time > from || (from == 0.0f && event.time == 0.0f)) && event.time <= to) due.push_back(event);
    }
    GameObject* object = get_gameObject();
    if (object == nullptr) return;
    for (AnimationEvent& event : due) {
        event.animationState = &state;
        object->SendMessage(event.functionName, std::any(event), SendMessageOptions::DontRequireReceiver);
    }
}

void Animation::Advance(float deltaTime) {
    // Listed up front because event methods may start or stop states; one started during this step
    // first moves in the next.
    std::vector<AnimationState*> playing;
    for (const auto& state : states)
        if (state->enabled) playing.push_back(state.get());
    for (AnimationState* state : playing) {
        if (state->fadeRate > 0.0f) {
            const float step = state->fadeRate * deltaTime;
            if (state->weight < state->fadeTarget)
                state->weight = std::min(state->fadeTarget, state->weight + step);
            else
                state->weight = std::max(state->fadeTarget, state->weight - step);
            // Exact comparison works because min and max above stop the weight right on the
            // target.
            if (state->weight == state->fadeTarget) state->fadeRate = 0.0f;
            // A state that has faded out stops before its time moves, so it fires no events in
            // this step.
            if (state->weight <= 0.0f && state->fadeTarget <= 0.0f) {
                state->enabled = false;
                continue;
            }
        }
        const float from = state->time;
        float to = from + deltaTime * state->speed;
        const WrapMode wrap = EffectiveWrap(*state);
        const float length = state->get_length();
        // Default, Once and Clamp end at the clip's length; the other modes let time run past it.
        const bool once = wrap != WrapMode::Loop && wrap != WrapMode::ClampForever && wrap != WrapMode::PingPong;
        // Stops exactly at the end, so an event placed there still fires: with length 1, a step
        // from 0.95 by 0.1 ends at 1.
        if (once && to >= length) to = length;
        // Stored before the events fire, so a called method sees the new time and its own change
        // to it is not overwritten.
        state->time = to;
        FireEvents(*state, from, to);
        // Reads the state again rather than `to`: an event method that restarted it has set its
        // time to 0, and it must then play on.
        if (once && state->time >= length && state->enabled) {
            state->enabled = false;
            state->weight = 0.0f;
        }
    }
}

void Animation::Update() {
    Advance(Time::get_deltaTime());
}

}  // namespace engine
