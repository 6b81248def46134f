#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "screens/menus/MissionInfoPanel.h"
#include "storage/DateTime.h"

namespace game {

class CountdownText;
class CountdownTextElement;
class VromiWidget;

struct KeyedColour {
    std::string key;
    engine::Color colour{1.0f, 1.0f, 1.0f, 1.0f};
    static const bool registered;
};

// The colours of one widget by a mission's variant key.
struct KeyedColourList {
    engine::Ref<VromiWidget> target;
    std::vector<KeyedColour> colours;

    // The first colour of the key; white when none has it.
    [[nodiscard]] engine::Color Find(std::string_view key) const;
    static const bool registered;
};

// A mission at a location that opens and closes on a schedule: locked with a
// countdown to its opening, then a countdown to its end, until the player has
// done it.
class TimedMissionInfoPanel : public MissionInfoPanel {
public:
    // shown by the countdown once its time has run out
    static constexpr const char* CountdownEndedText = "countdown_ended";

    std::vector<KeyedColourList> colourSwitches;
    engine::Ref<engine::GameObject> pendingObject;
    engine::Ref<CountdownTextElement> availabilityElement;
    engine::Ref<engine::GameObject> lockedObject;

    void Update() override;
    void SetMission(const MissionDefinition* mission) override;
    // Stores the mission and applies its colours and done look.
    void ShowMission(const MissionDefinition* mission);
    void RefreshAvailability();

    [[nodiscard]] bool get_IsLocked() const { return locked; }
    [[nodiscard]] const std::shared_ptr<CountdownText>& get_Countdown() const { return countdown; }
    // A date other than the two ends of the calendar.
    [[nodiscard]] static bool IsDateSet(const DateTime& date);

private:
    static const bool registered;
    const MissionDefinition* mission = nullptr;
    std::shared_ptr<CountdownText> countdown;
    bool locked = false;
};

// A mission info panel with room for extra lists; no behaviour of its own.
class ExtendedMissionInfoPanel : public MissionInfoPanel {
public:
    std::vector<engine::Ref<engine::GameObject>> firstExtras;
    std::vector<engine::Ref<engine::GameObject>> secondExtras;
    std::vector<engine::Ref<VromiText>> extraTexts;
    engine::Vector3 offset{-0.081f, -0.02f, 0.0f};

private:
    static const bool registered;
};

}  // namespace game
