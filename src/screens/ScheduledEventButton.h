#pragma once

#include <any>
#include <string>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

class ScheduledEventDefinition;
class VromiButton;
class VromiTransitionTweener;

// The menu button of the current scheduled event: enabled while there is an
// event to open (the running one, else the default event), and opening it on
// its action. Only the first such button of the process plays its transition.
class ScheduledEventButton : public engine::MonoBehaviour, public IVromiActionHandler {
public:
    static constexpr const char* OpenScheduledEventAction = "OpenScheduledEvent";
    static constexpr const char* DefaultScheduledEventId = "default_event";
    // Any kind of event.
    static constexpr std::int32_t kAnyEventKind = 5;

    engine::Ref<VromiTransitionTweener> transition;
    engine::Ref<VromiButton> button;

    // The refresh step.
    void Start() override;
    // Always true for the open action, with or without an event.
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

    // The running event while the schedule is on, else the default event; null without either or a manager.
    [[nodiscard]] static ScheduledEventDefinition* FindEventToOpen();
    [[nodiscard]] static bool get_FirstShow() { return firstShow; }
    static void ResetFirstShow() { firstShow = true; }

private:
    static const bool registered;
    static inline bool firstShow = true;
};

}  // namespace game
