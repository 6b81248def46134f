#include "presentation/SceneSoundTheme.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool SoundTheme::registered = [] {
    engine::TypeRegistry::Register<SoundTheme, engine::MonoBehaviour>("SoundTheme").Field("Fallback", &SoundTheme::Fallback);
    return true;
}();

void SoundTheme::BuildLookup() {
    Lookup = std::make_unique<std::map<std::string, SoundThemeEventPtr>>();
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
    if (fallback == nullptr || findDepth > 0) return nullptr;
    ++findDepth;
    SoundThemeEventPtr event = fallback->FindEvent(name);
    --findDepth;
    return event;
}

}  // namespace game
