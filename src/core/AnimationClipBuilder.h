#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationEvent.h"
#include "engine/Component.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/WrapMode.h"

namespace engine {
class AnimationState;
}

namespace game {

class TSoundThemeEventClip;

// What an event definition does when it fires.
enum class AnimationEventTarget : std::int32_t {
    Self = 0,               // a method of a component of this object
    Static = 1,             // a static method of a type
    NamedObject = 2,        // a method of a component of the scene object of that name
    Sound = 3,              // a sound event
    SoundBoundToState = 4,  // a sound event that stops with the animation state that fired it
    Parent = 5,             // a method of a component of this object's parent
};

// Timed script events without authored animation assets: clip definitions (a
// name, a length, a wrap mode and events) become legacy clips on an Animation
// added at the first Play. When the engine fires one of their events, the
// builder calls a method by name (on a component, or a static method, of a type
// registered with the type registry: only registered methods can be reached)
// or plays a sound event through the object's sound theme player.
class AnimationClipBuilder : public engine::MonoBehaviour {
public:
    // The receiver the built events call, the placeholder curve's property and
    // the folder the sound themes of events lie in.
    static constexpr std::string_view kEventReceiver = "OnAnimationEvent";
    static constexpr std::string_view kLengthCurveProperty = "localPosition.z";
    static constexpr std::string_view kThemeFolderPrefix = "Sounds.";

    class EventDefinition {
    public:
        AnimationEventTarget kind = AnimationEventTarget::Self;
        std::string objectName;
        // Method kinds: the component type (or the type of the static method); sound kinds: the theme.
        std::string typeName;
        std::string methodName;
        // Method kinds: the one string argument (empty: none); sound kinds: the sound event.
        std::string argument;
        float time = 0.0f;
        // Resolved at the first firing, kept until ResetEventTargets.
        engine::Ref<engine::Component> cachedTarget;
        // The engine event that fired it last.
        std::optional<engine::AnimationEvent> sourceEvent;

        [[nodiscard]] const std::optional<engine::AnimationEvent>& get_SourceEvent() const { return sourceEvent; }
        void set_SourceEvent(std::optional<engine::AnimationEvent> value) { sourceEvent = std::move(value); }
        [[nodiscard]] const std::string& get_TypeName() const { return typeName; }
        void set_TypeName(std::string value) { typeName = std::move(value); }
        [[nodiscard]] const std::string& get_Argument() const { return argument; }
        void set_Argument(std::string value) { argument = std::move(value); }
    };

    class ClipDefinition {
    public:
        float length = 0.0f;
        engine::WrapMode wrapMode = engine::WrapMode::ClampForever;
        std::string name;
        std::vector<EventDefinition> events;
    };

    // Handed to SoundEventStarting before an event's sound plays; the sound played is the event's own.
    class SoundEventInfo {
    public:
        std::string themeName;
        std::string eventName;
    };

    // A clip about to be chosen by Play, by set and clip name; the hook may
    // rewrite both. A clip of a set is the clip named "<set>/<clip>".
    class ClipRequest {
    public:
        std::string setName;
        std::string clipName;
    };
    static constexpr std::string_view kSetSeparator = "/";

    engine::AnimationState* currentState = nullptr;
    // Asked before Play chooses its clip. When the builder lacks the clip the
    // request was rewritten to, the clip asked for plays.
    std::function<void(ClipRequest& request)> ClipRequested;
    std::function<void(SoundEventInfo& info)> SoundEventStarting;
    using SoundPlayedHook =
        std::function<void(const EventDefinition* event, const std::shared_ptr<TSoundThemeEventClip>& sound)>;
    SoundPlayedHook SoundEventPlayed;
    // The owner's own hook (the gun's), told after SoundEventPlayed; watchers use SoundEventPlayed.
    SoundPlayedHook SoundHook;
    std::vector<ClipDefinition> clips;

    // playing
    // Builds the clips on first use; an empty or unknown name stops the previous clip and plays nothing.
    void Play(const std::string& name, float speed, engine::WrapMode wrapMode);
    void SetSpeed(float speed);
    // Clamped to 0..1.
    void SetNormalizedTime(float t);
    void SetTime(float seconds);
    void Stop();
    void Stop(const std::string& name);

    // definitions
    void ResetEventTargets();
    // Forgets every reference the definitions hold on loaded objects (the
    // resolved event targets), so a rebuilt owner is found again.
    void ClearLoadedAssets() { ResetEventTargets(); }
    // The clip Play plays for the name, after the clip-request hook.
    [[nodiscard]] std::string ResolveClipName(const std::string& name) const;
    // False when the name is taken.
    bool AddClip(const std::string& name, engine::WrapMode wrapMode, float length);
    [[nodiscard]] bool HasClip(const std::string& name) const { return IndexOfClip(name) != -1; }
    [[nodiscard]] int IndexOfClip(const std::string& name) const;
    // False without the clip or for a time outside 0..length.
    bool AddEvent(const std::string& clipName, EventDefinition event);
    // The definition itself (by address) out of the clip's events.
    bool RemoveEvent(const std::string& clipName, const EventDefinition* event);
    // Fires, in list order, every event of the clip at `from` or later and before `to`.
    bool FireEventsInRange(const std::string& clipName, float from, float to);
    [[nodiscard]] std::vector<ClipDefinition>& get_Clips() { return clips; }

    // sounds
    // Loads the theme of every event of every clip.
    void PreloadReferencedAssets();
    // Plays the event from the theme at exactly that path.
    std::shared_ptr<TSoundThemeEventClip> PlaySound(const std::string& eventName, const std::string& themePath);

    // The receiver of the built clips' events.
    void OnAnimationEvent(const engine::AnimationEvent& event);

private:
    static const bool registered;

    [[nodiscard]] ClipDefinition* FindClip(const std::string& name);
    void BuildClips();
    bool FireEvent(EventDefinition& event);
    bool PlaySoundEvent(EventDefinition* event, bool bindToState);
};

}  // namespace game
