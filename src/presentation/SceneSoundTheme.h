#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class SoundThemeCustomEffect;

// One event of a scene sound theme: the clips it chooses from and how they sound.
class SoundThemeEvent {
public:
    std::string Name;
    std::vector<engine::Ref<engine::AudioClip>> Clips;
    int SkipChance = 0;  // percent of requests ignored
    float PitchRandom = 0.0f;
    float Volume = 1.0f;  // 0 reads as 1 once the theme has built its lookup
    bool Voice = false;   // one voice event at a time per player
    // 0 no limit; below 0 refuse while that many sound; above 0 the oldest make room
    int VoiceLimit = 0;
    int PriorityOffset = 0;
    bool Follow = false;  // the sound object becomes a child of the player
    float FadeIn = 0.0f;
    float FadeOut = 0.0f;
    engine::Ref<engine::GameObject> Prefab;  // the sound object template of this event
    bool Loop = false;
    float MinDistance = 0.0f;
    float MaxDistance = 0.0f;
    bool LogarithmicRolloff = false;
    int LastClip = -1;
    // Sounding objects of an event with a voice limit, the oldest first.
    std::vector<engine::Ref<SoundThemeCustomEffect>> Voices;

private:
    static const bool registered;
};

using SoundThemeEventPtr = std::shared_ptr<SoundThemeEvent>;

// The events a scene document gives, held from then on as shared records.
void TakeAuthoredEvents(std::vector<SoundThemeEvent>& authored, std::vector<SoundThemeEventPtr>& events);

// A theme of a scene: named events, and another theme to fall back on for
// the names it lacks.
class SoundTheme : public engine::MonoBehaviour {
public:
    static constexpr const char* kMenuPath = "Audio/Sound Theme";
    // The event of that name, else the fallback's; null when neither has it.
    [[nodiscard]] SoundThemeEventPtr FindEvent(const std::string& name);
    void BuildLookup();

    void Awake() override { TakeAuthoredEvents(authoredEvents, Events); }

    [[nodiscard]] SoundTheme* get_Fallback() const { return Fallback.get(); }
    void set_Fallback(SoundTheme* value) { Fallback = value; }
    [[nodiscard]] std::vector<SoundThemeEventPtr>& get_Events() { return Events; }
    void set_Events(std::vector<SoundThemeEventPtr> value) { Events = std::move(value); }

private:
    static const bool registered;

    engine::Ref<SoundTheme> Fallback;
    std::vector<SoundThemeEventPtr> Events;
    std::vector<SoundThemeEvent> authoredEvents;  // from the scene document, taken at awake
    std::unique_ptr<std::map<std::string, SoundThemeEventPtr>> Lookup;
    int findDepth = 0;  // a fallback chain that loops back ends here
};

}  // namespace game
