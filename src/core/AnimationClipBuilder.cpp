/*
 * Builds animation clips at run time from serialized definitions, plays them and carries out their
 * timed events. BuildClips gives the engine's clips events that hold only a clip name and an
 * index; when one fires, OnAnimationEvent finds the definition again and FireEvent calls a
 * reflected method or plays a sound. FireEventsInRange reaches FireEvent without the engine's
 * playback. Play builds the clips on demand and remembers the current state, which the speed and
 * time setters then act on.
 */
#include "core/AnimationClipBuilder.h"

#include <algorithm>

#include "content/ContentPath.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationCurve.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "presentation/TSoundThemeEventClip.h"
#include "presentation/TSoundThemeManager.h"
#include "presentation/TSoundThemePlayer.h"

namespace game {

const bool AnimationClipBuilder::registered = [] {
    using Builder = AnimationClipBuilder;
    // WrapMode is an engine type that other code may have registered already, so it is looked up
    // first.
    if (engine::TypeRegistry::FindEnum(typeid(engine::WrapMode)) == nullptr)
        engine::TypeRegistry::RegisterEnum<engine::WrapMode>("engine.WrapMode",
                                                             {{"Default", engine::WrapMode::Default},
                                                              {"Once", engine::WrapMode::Once},
                                                              {"Loop", engine::WrapMode::Loop},
                                                              {"PingPong", engine::WrapMode::PingPong},
                                                              {"ClampForever", engine::WrapMode::ClampForever}});
    engine::TypeRegistry::RegisterEnum<AnimationEventTarget>(
        "AnimationEventTarget", {{"Self", AnimationEventTarget::Self},
                                 {"Static", AnimationEventTarget::Static},
                                 {"NamedObject", AnimationEventTarget::NamedObject},
                                 {"Sound", AnimationEventTarget::Sound},
                                 {"SoundBoundToState", AnimationEventTarget::SoundBoundToState},
                                 {"Parent", AnimationEventTarget::Parent}});
    engine::TypeRegistry::Register<Builder::EventDefinition>("AnimationClipBuilder.EventDefinition")
        .Field("kind", &Builder::EventDefinition::kind)
        .Field("objectName", &Builder::EventDefinition::objectName)
        .Field("typeName", &Builder::EventDefinition::typeName)
        .Field("methodName", &Builder::EventDefinition::methodName)
        .Field("argument", &Builder::EventDefinition::argument)
        .Field("time", &Builder::EventDefinition::time);
    engine::TypeRegistry::Register<Builder::ClipDefinition>("AnimationClipBuilder.ClipDefinition")
        .Field("length", &Builder::ClipDefinition::length)
        .Field("wrapMode", &Builder::ClipDefinition::wrapMode)
        .Field("name", &Builder::ClipDefinition::name)
        .Field("events", &Builder::ClipDefinition::events);
    // The receiver is registered under the same constant that BuildClips writes into its engine
    // events; the two must match for an event to arrive by name.
    engine::TypeRegistry::Register<Builder, engine::MonoBehaviour>("AnimationClipBuilder")
        .Field("clips", &Builder::clips)
        .Method(std::string(kEventReceiver), &Builder::OnAnimationEvent);
    return true;
}();

// ---------------------------------------------------------------------------
// playing

void AnimationClipBuilder::Play(const std::string& name, float speed, engine::WrapMode wrapMode) {
    auto* animation = GetComponent<engine::Animation>();
    // The Animation component doubles as the sign that the clips are built, so the first Play
    // creates both.
    if (animation == nullptr) {
        BuildClips();
        animation = GetComponent<engine::Animation>();
    }
    if (animation == nullptr) {
        currentState = nullptr;
        return;
    }
    // The previous clip is stopped before the new name is resolved, so it ends even when the new
    // clip is not found.
    if (currentState != nullptr) animation->Stop(currentState->get_name());
    std::string chosen = ResolveClipName(name);
    // A listener may choose a clip that was never added; the plain name is then tried instead.
    if (!name.empty() && animation->GetState(chosen) == nullptr) chosen = name;
    // An empty name selects no state, so Play("") only stops the current clip.
    currentState = chosen.empty() ? nullptr : animation->GetState(chosen);
    if (currentState == nullptr) return;
    animation->Stop(chosen);
    currentState->set_speed(speed);
    animation->set_wrapMode(wrapMode);
    animation->Play(chosen);
}

std::string AnimationClipBuilder::ResolveClipName(const std::string& name) const {
    // Without a listener the name is used as it is.
    if (name.empty() || !ClipRequested) return name;
    ClipRequest request{{}, name};
    ClipRequested(request);
    // A listener may change either field of the request. Set "night" and clip "idle" give "night",
    // the separator, then "idle"; with no set, the clip name stands alone.
    if (request.setName.empty()) return request.clipName;
    return request.setName + std::string(kSetSeparator) + request.clipName;
}

void AnimationClipBuilder::SetSpeed(float speed) {
    // Does nothing until Play has found a state. Stop does not clear currentState, so the setters
    // still reach the last one played.
    if (currentState != nullptr) currentState->set_speed(speed);
}

void AnimationClipBuilder::SetNormalizedTime(float t) {
    // Values outside the clip are pulled to its ends: 1.3 becomes 1.
    if (currentState != nullptr) currentState->set_normalizedTime(std::clamp(t, 0.0f, 1.0f));
}

void AnimationClipBuilder::SetTime(float seconds) {
    if (currentState != nullptr) currentState->set_time(seconds);
}

void AnimationClipBuilder::Stop() {
    if (auto* animation = GetComponent<engine::Animation>()) animation->Stop();
}

void AnimationClipBuilder::Stop(const std::string& name) {
    if (auto* animation = GetComponent<engine::Animation>()) animation->Stop(name);
}

void AnimationClipBuilder::BuildClips() {
    // An existing Animation means there is nothing to build, so definitions added later do not
    // reach the engine's clips.
    if (GetComponent<engine::Animation>() != nullptr) return;
    auto* animation = get_gameObject()->AddComponent<engine::Animation>();
    for (const ClipDefinition& definition : clips) {
        std::shared_ptr<engine::AnimationClip> clip = engine::AnimationClip::Create(definition.name, 0.0f);
        clip->set_wrapMode(definition.wrapMode);
        // The curve only gives the clip its length.
        clip->SetCurve("", std::string(kLengthCurveProperty),
                       engine::AnimationCurve::Linear(0.0f, 0.0f, definition.length, 1.0f));
        for (std::size_t i = 0; i < definition.events.size(); ++i) {
            engine::AnimationEvent event;
            event.functionName = std::string(kEventReceiver);
            event.stringParameter = definition.name;
            // Name and index are all that OnAnimationEvent gets to find the definition, so the
            // order of a clip's events must stay as it was when built.
            event.intParameter = static_cast<int>(i);
            event.time = definition.events[i].time;
            clip->AddEvent(std::move(event));
        }
        animation->AddClip(std::move(clip), definition.name);
    }
}

// ---------------------------------------------------------------------------
// definitions

AnimationClipBuilder::ClipDefinition* AnimationClipBuilder::FindClip(const std::string& name) {
    const int index = IndexOfClip(name);
    // Points into the clips vector. AddClip can move the elements, so the pointer must not be kept
    // across a call that may add clips.
    return index < 0 ? nullptr : &clips[static_cast<std::size_t>(index)];
}

int AnimationClipBuilder::IndexOfClip(const std::string& name) const {
    // If a name occurs twice, the first clip wins.
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

void AnimationClipBuilder::ResetEventTargets() {
    // Makes the next firing look its target up again, which is needed when a parent or a named
    // object has been replaced by another that should now be called.
    for (ClipDefinition& clip : clips)
        for (EventDefinition& event : clip.events) event.cachedTarget = nullptr;
}

bool AnimationClipBuilder::AddClip(const std::string& name, engine::WrapMode wrapMode, float length) {
    if (HasClip(name)) return false;
    ClipDefinition clip;
    clip.name = name;
    clip.length = length;
    clip.wrapMode = wrapMode;
    clips.push_back(std::move(clip));
    return true;
}

bool AnimationClipBuilder::AddEvent(const std::string& clipName, EventDefinition event) {
    ClipDefinition* clip = FindClip(clipName);
    // Both ends are allowed: a clip of length 2 takes events at 0 and at 2, but not at 2.1.
    if (clip == nullptr || event.time < 0.0f || event.time > clip->length) return false;
    clip->events.push_back(std::move(event));
    return true;
}

bool AnimationClipBuilder::RemoveEvent(const std::string& clipName, const EventDefinition* event) {
    ClipDefinition* clip = FindClip(clipName);
    if (clip == nullptr) return false;
    // Matches by address, not by content, so the caller must pass a pointer to the held event; an
    // equal copy or null removes nothing.
    const auto found = std::find_if(clip->events.begin(), clip->events.end(),
                                    [event](const EventDefinition& held) { return &held == event; });
    if (found == clip->events.end()) return false;
    clip->events.erase(found);
    return true;
}

bool AnimationClipBuilder::FireEventsInRange(const std::string& clipName, float from, float to) {
    ClipDefinition* clip = FindClip(clipName);
    if (clip == nullptr) return false;
    // By index, with the clip found again each time: a called method may change the clips.
    const std::string name = clipName;
    for (std::size_t i = 0;; ++i) {
        clip = FindClip(name);
        if (clip == nullptr || i >= clip->events.size()) break;
        // The range includes from but not to, so stepping 0 to 1 and then 1 to 2 fires an event at
        // 1 once. An event at the very end of the clip needs a range that goes past it.
        if (clip->events[i].time >= from && clip->events[i].time < to) FireEvent(clip->events[i]);
    }
    return true;
}

// ---------------------------------------------------------------------------
// firing

void AnimationClipBuilder::OnAnimationEvent(const engine::AnimationEvent& event) {
    ClipDefinition* clip = FindClip(event.stringParameter);
    // An engine event whose clip or index no longer matches a definition is ignored.
    if (clip == nullptr || event.intParameter < 0 || static_cast<std::size_t>(event.intParameter) >= clip->events.size())
        return;
    EventDefinition& definition = clip->events[static_cast<std::size_t>(event.intParameter)];
    // Stored so that PlaySoundEvent can reach the animation state that raised the event.
    definition.sourceEvent = event;
    FireEvent(definition);
}

bool AnimationClipBuilder::FireEvent(EventDefinition& event) {
    // The sound kinds are handled before the type lookup because they use typeName for the theme
    // and argument for the sound event's name.
    if (event.kind == AnimationEventTarget::Sound) return PlaySoundEvent(&event, false);
    if (event.kind == AnimationEventTarget::SoundBoundToState) return PlaySoundEvent(&event, true);
    if (event.typeName.empty()) return false;
    const engine::TypeInfo* type = engine::TypeRegistry::Find(event.typeName);
    if (type == nullptr) return false;
    // An empty argument is passed as an any without a value, not as an empty string.
    const std::any argument = event.argument.empty() ? std::any() : std::any(event.argument);
    // Static methods need no object, so they skip the target lookup and its cache.
    if (event.kind == AnimationEventTarget::Static) {
        const engine::MethodInfo* method = type->FindStaticMethod(event.methodName);
        if (method == nullptr) return false;
        method->InvokeStatic(&argument);
        return true;
    }
    // The component is searched for on the first firing, after ResetEventTargets, or when the
    // cached one is gone; otherwise the cached one is reused.
    if (event.cachedTarget.get() == nullptr) {
        engine::GameObject* object = nullptr;
        switch (event.kind) {
            case AnimationEventTarget::Self:
                object = get_gameObject();
                break;
            case AnimationEventTarget::NamedObject:
                object = engine::GameObject::Find(event.objectName);
                break;
            case AnimationEventTarget::Parent:
                // An object without a parent leaves object null, and the event fails below.
                if (engine::Transform* parent = get_transform()->get_parent()) object = parent->get_gameObject();
                break;
            default:
                break;
        }
        if (object == nullptr) return false;
        event.cachedTarget = object->GetComponent(*type);
        if (event.cachedTarget.get() == nullptr) return false;
    }
    const engine::MethodInfo* method = type->FindMethod(event.methodName);
    if (method == nullptr) return false;
    engine::Component* target = event.cachedTarget.get();
    // The component found may be a subclass of the named type. The cast to void* gives the address
    // of the complete object, so it is paired with the type info of that actual class; the named
    // type is used only if the actual one is not registered.
    const engine::TypeInfo* actual = engine::TypeRegistry::Find(typeid(*target));
    method->Invoke(dynamic_cast<void*>(target), actual != nullptr ? *actual : *type, &argument);
    return true;
}

bool AnimationClipBuilder::PlaySoundEvent(EventDefinition* event, bool bindToState) {
    if (event == nullptr) return false;
    SoundEventInfo info{event->typeName, event->argument};
    if (SoundEventStarting) SoundEventStarting(info);
    auto* player = GetComponent<TSoundThemePlayer>();
    // The player is added on the first sound, so objects that never play one do not carry it.
    if (player == nullptr) player = get_gameObject()->AddComponent<TSoundThemePlayer>();
    // The event's own names: the hook is told about the sound, it does not choose it.
    std::shared_ptr<TSoundThemeEventClip> sound =
        player->PlayEvent(event->argument, std::string(kThemeFolderPrefix) + event->typeName);
    // Binding needs a source event with an animation state; without one the sound plays unbound.
    if (sound != nullptr && bindToState && event->sourceEvent.has_value() &&
        event->sourceEvent->animationState != nullptr)
        sound->AttachToAnimation(event->sourceEvent->animationState);
    // Both callbacks run even when no sound was found, so listeners must accept a null sound.
    if (SoundEventPlayed) SoundEventPlayed(event, sound);
    if (SoundHook) SoundHook(event, sound);
    return true;
}

std::shared_ptr<TSoundThemeEventClip> AnimationClipBuilder::PlaySound(const std::string& eventName,
                                                                     const std::string& themePath) {
    auto* player = GetComponent<TSoundThemePlayer>();
    if (player == nullptr) player = get_gameObject()->AddComponent<TSoundThemePlayer>();
    // The theme path is used as given, without the folder prefix that PlaySoundEvent adds.
    std::shared_ptr<TSoundThemeEventClip> sound = player->PlayEvent(eventName, themePath);
    // A null event tells listeners that the sound was asked for directly and not by a clip.
    if (SoundEventPlayed) SoundEventPlayed(nullptr, sound);
    if (SoundHook) SoundHook(nullptr, sound);
    return sound;
}

void AnimationClipBuilder::PreloadReferencedAssets() {
    TSoundThemeManager* manager = TSoundThemeManager::get_Instance();
    if (manager == nullptr) return;
    // The path is put together as in PlaySoundEvent, so the theme requested here is the one a
    // sound event asks for later.
    for (const ClipDefinition& clip : clips)
        for (const EventDefinition& event : clip.events)
            (void)manager->GetTheme(ContentPath(std::string(kThemeFolderPrefix) + event.typeName));
}

}  // namespace game
