#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "screens/EventRewardScreen.h"
#include "store/AdvisorPanel.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiElement.h"

namespace game {

class CountdownText;
class CountdownTextElement;
class EventItemBadge;
class LocationDefinition;
class ScheduledMissionDefinition;
class ScheduledRewardDefinition;
class VromiText;
class VromiWidget;

// The notice a locked dated mission sends (a title key and a ready text) is
// the advisor's ready-text record.
using UiActionTextData = AdvisorPanel::UiActionTextData;

// One reward of the running event's track: its number, badge model, place on
// the track, and whether it is the next to collect or being granted now.
class EventRewardItemView : public VromiListItemData {
public:
    engine::Ref<VromiText> numberText;
    engine::Ref<engine::Transform> modelAnchor;
    engine::Ref<engine::GameObject> middleMark;
    engine::Ref<engine::GameObject> firstMark;
    engine::Ref<engine::GameObject> lastMark;
    engine::Ref<engine::GameObject> selectedMark;
    std::vector<engine::Ref<engine::GameObject>> nextObjects;
    std::vector<engine::Ref<engine::GameObject>> otherObjects;

    // A reward record replaces the shown one (its old model goes, also when
    // the new reward has none); any other item only empties the reward.
    void ApplyItem(const std::any& item) override;

    [[nodiscard]] ScheduledRewardDefinition* get_Reward() const { return reward; }
    [[nodiscard]] engine::GameObject* get_Model() const { return model.get(); }
    [[nodiscard]] EventItemBadge* get_Badge() const { return badge.get(); }

private:
    ScheduledRewardDefinition* reward = nullptr;
    engine::Ref<engine::GameObject> model;
    engine::Ref<EventItemBadge> badge;
};

class EventRewardItemElement : public VromiElement<EventRewardItemView>, public IVromiActionHandler {
public:
    static constexpr const char* OpenAction = "EventRewardOpen";

    void ClearSelection();
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

private:
    static const bool registered;
};

// One dated mission of the running event: name, start, state marks, location,
// model and the countdown to its end.
class ScheduledMissionView : public VromiListItemData {
public:
    static constexpr const char* StartFormatKey = "ScheduledMissionStartFormat";
    static constexpr const char* LocationLabelPrefix = "LocationLabelPrefix";
    static constexpr const char* EndedTextKey = ScheduledEventMarks::EndedTextKey;
    static constexpr int PlayableMode = 1;
    static constexpr int LockedMode = 5;

    engine::Ref<engine::Transform> modelAnchor;
    engine::Ref<VromiText> nameText;
    engine::Ref<VromiText> startDateText;
    engine::Ref<engine::GameObject> completedMark;
    engine::Ref<CountdownTextElement> countdownElement;
    engine::Ref<engine::GameObject> availableMark;
    engine::Ref<engine::GameObject> comingSoonMark;
    engine::Ref<engine::GameObject> notYetMark;
    engine::Ref<engine::GameObject> endedMark;
    engine::Ref<engine::GameObject> playableMark;
    engine::Ref<VromiText> locationText;
    std::vector<engine::Ref<VromiWidget>> widgets;

    // A record replaces the shown one; shown while it runs, it marks its
    // location key in the player's event progress.
    void ApplyItem(const std::any& item) override;
    // State marks, location text, display modes and countdown.
    void Refresh();

    [[nodiscard]] ScheduledMissionDefinition* get_Mission() const { return mission; }
    [[nodiscard]] engine::GameObject* get_Model() const { return model.get(); }
    [[nodiscard]] const std::shared_ptr<CountdownText>& get_Countdown() const { return countdown; }

    // The text of the key prefix followed by the location's group number,
    // filled with the location's place in its group (from 1) when it has a slot.
    [[nodiscard]] static std::string LocationText(const std::string& prefix, const LocationDefinition& location);

private:
    void HideCountdown();

    ScheduledMissionDefinition* mission = nullptr;
    engine::Ref<engine::GameObject> model;
    std::shared_ptr<CountdownText> countdown;
};

class ScheduledMissionElement : public VromiElement<ScheduledMissionView>, public IVromiActionHandler {
public:
    static constexpr const char* PlayAction = "ScheduledMissionPlay";
    static constexpr const char* LockedNoticeAction = "LockedLocationNotice";
    static constexpr const char* NoticeTextPrefix = "LocationNoticeTextPrefix";
    static constexpr const char* LockedTitleKey = "LockedLocationTitle";

    void RefreshItem() { data.Refresh(); }
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

private:
    static const bool registered;
};

}  // namespace game
