/*
 * Compares the event file's theme with themeName once, in Start, and switches the whole object on
 * or off by the result.
 */
#include "presentation/EventThemeSwitch.h"

#include "core/AsciiCase.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "missions/EventDataFile.h"

namespace game {

const bool EventThemeSwitch::registered = [] {
    engine::TypeRegistry::Register<EventThemeSwitch, engine::MonoBehaviour>("EventThemeSwitch")
        .Field("themeName", &EventThemeSwitch::themeName);
    return true;
}();

void EventThemeSwitch::Start() {
    // Without the file or its instance the object keeps the active state it already had.
    if (!EventDataFile::get_Exists()) return;
    const EventDataFile* events = EventDataFile::get_Instance();
    if (events == nullptr) return;
    get_gameObject()->SetActive(EqualsIgnoringCase(events->GetEventTheme(), themeName));
}

}  // namespace game
