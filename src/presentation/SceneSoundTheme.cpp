/*
 * Keeps a theme's sound events as shared records and finds them by name. At awake the authored
 * list is moved into shared pointers, and the name map is built by the first search. A name the
 * theme lacks is looked for in its fallback. A found record is shared, so a change to it is seen
 * by the theme and by whoever holds it.
 */
#include "presentation/SceneSoundTheme.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool SoundThemeEvent::registered = [] {
    engine::TypeRegistry::Register<SoundThemeEvent>("SoundThemeEvent")
        .Field("Name", &SoundThemeEvent::Name)
        .Field("Clips", &SoundThemeEvent::Clips)
        .Field("SkipChance", &SoundThemeEvent::SkipChance)
        .Field("PitchRandom", &SoundThemeEvent::PitchRandom)
        .Field("Volume", &SoundThemeEvent::Volume)
        .Field("Voice", &SoundThemeEvent::Voice)
        .Field("VoiceLimit", &SoundThemeEvent::VoiceLimit)
        .Field("PriorityOffset", &SoundThemeEvent::PriorityOffset)
        .Field("Follow", &SoundThemeEvent::Follow)
        .Field("FadeIn", &SoundThemeEvent::FadeIn)
        .Field("FadeOut", &SoundThemeEvent::FadeOut)
        .Field("Prefab", &SoundThemeEvent::Prefab)
        .Field("Loop", &SoundThemeEvent::Loop)
        .Field("MinDistance", &SoundThemeEvent::MinDistance)
        .Field("MaxDistance", &SoundThemeEvent::MaxDistance)
        .Field("LogarithmicRolloff", &SoundThemeEvent::LogarithmicRolloff)
        .Field("LastClip", &SoundThemeEvent::LastClip);
    return true;
}();

// The key "Events" leads to the plain authored records; Awake fills the member Events from them.
const bool SoundTheme::registered = [] {
    engine::TypeRegistry::Register<SoundTheme, engine::MonoBehaviour>("SoundTheme")
        .Field("Fallback", &SoundTheme::Fallback)
        .Field("Events", &SoundTheme::authoredEvents);
    return true;
}();

void TakeAuthoredEvents(std::vector<SoundThemeEvent>& authored, std::vector<SoundThemeEventPtr>& events) {
    for (SoundThemeEvent& event : authored) events.push_back(std::make_shared<SoundThemeEvent>(std::move(event)));
    authored.clear();
}

void SoundTheme::BuildLookup() {
    Lookup = std::make_unique<std::map<std::string, SoundThemeEventPtr>>();
    // On a duplicate name the later event replaces the earlier one in the map; null entries are
    // left out.
    for (const SoundThemeEventPtr& event : Events) {
        if (!event) continue;
        if (event->Volume == 0.0f) event->Volume = 1.0f;
        if (event->Loop) event->Follow = true;
        (*Lookup)[event->Name] = event;
    }
}

SoundThemeEventPtr SoundTheme::FindEvent(const std::string& name) {
    if (!Lookup || Lookup->size() != Events.size()) BuildLookup();
    if (const auto found = Lookup->find(name); found != Lookup->end()) return found->second;
    SoundTheme* fallback = Fallback.get();
    // findDepth is above 0 while this theme waits for its fallback. With A and B falling back on
    // each other, a miss goes from A to B and to A again, which then returns null.
    if (fallback == nullptr || findDepth > 0) return nullptr;
    ++findDepth;
    SoundThemeEventPtr event = fallback->FindEvent(name);
    --findDepth;
    return event;
}

}  // namespace game
