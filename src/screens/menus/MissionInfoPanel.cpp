/*
 * Shows one mission's title, progress, cost, badge and countdown, and keeps the countdown current.
 * SetMission fills the fixed parts and starts an asynchronous load of the bubble content, whose
 * result is matched to the latest request by a counter. SetTimer stores a source that Update polls
 * through RefreshCountdown, which shares the detail label with SetSubtitle. Awake and OnDestroy
 * add and remove the panel from the instance list that Select walks to mark one panel as chosen.
 * The series variant also recounts its remaining steps in each frame.
 */
#include "screens/menus/MissionInfoPanel.h"

#include <array>
#include <unordered_map>

#include "app/AppRoot.h"
#include "content/AssetReference.h"
#include "core/CompositeFormat.h"
#include "core/ResourceUtils.h"
#include "core/TransformUtils.h"
#include "engine/Animation.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/MissionDefinition.h"
#include "missions/GameState.h"
#include "missions/LocationStateTable.h"
#include "missions/MissionLocation.h"
#include "profile/PlayerProfile.h"
#include "screens/MissionBubbleContent.h"
#include "screens/MissionCostLabel.h"
#include "store/UiHelpers.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiText.h"
#include "vromi/VromiTransitionTweener.h"

namespace game {

const bool MissionInfoPanel::registered = [] {
    engine::TypeRegistry::Register<MissionInfoPanel, engine::MonoBehaviour>("MissionInfoPanel")
        .Field("progressPips", &MissionInfoPanel::progressPips)
        .Field("progressMeter", &MissionInfoPanel::progressMeter)
        .Field("progressText", &MissionInfoPanel::progressText)
        .Field("titleText", &MissionInfoPanel::titleText)
        .Field("detailText", &MissionInfoPanel::detailText)
        .Field("detailBackground", &MissionInfoPanel::detailBackground)
        .Field("doneObject", &MissionInfoPanel::doneObject)
        .Field("notDoneObjects", &MissionInfoPanel::notDoneObjects)
        .Field("timerRunningObject", &MissionInfoPanel::timerRunningObject)
        .Field("flagObject", &MissionInfoPanel::flagObject)
        .Field("costLabel", &MissionInfoPanel::costLabel)
        .Field("badgeObject", &MissionInfoPanel::badgeObject)
        .Field("badgeText", &MissionInfoPanel::badgeText)
        .Field("badgeTweener", &MissionInfoPanel::badgeTweener)
        .Field("expiredAnimation", &MissionInfoPanel::expiredAnimation)
        .Field("expiredObject", &MissionInfoPanel::expiredObject);
    return true;
}();

const bool SeriesMissionInfoPanel::registered = [] {
    engine::TypeRegistry::Register<SeriesMissionInfoPanel, MissionInfoPanel>("SeriesMissionInfoPanel")
        .Field("remainingText", &SeriesMissionInfoPanel::remainingText);
    return true;
}();

namespace {

// A malformed format (a localised text) is shown as it is.
std::string FormatWith(std::string_view format, const FormatArg& argument) {
    const std::array<FormatArg, 1> args{argument};
    try {
        return CompositeFormat::Format(format, args);
    } catch (const std::exception&) {
        engine::Debug::LogError("MissionInfoPanel: malformed format '" + std::string(format) + "'");
        return std::string(format);
    }
}

}  // namespace

void MissionInfoPanel::Awake() {
    // Paired with Unregister in OnDestroy; between the two calls Select can reach this panel.
    Register();
    button = get_gameObject()->GetComponent<VromiButton>();
    // the button's actions carry the panel they were sent from
    if (VromiButton* own = button.get())
        own->set_ActionDataGetter([self = engine::Ref<MissionInfoPanel>(this)] { return std::any(self.get()); });
    // These parts start hidden whatever the scene holds, until the countdown, a badge or a caller
    // switches them on.
    ResourceUtils::SetActiveSafe(timerRunningObject.get(), false);
    ResourceUtils::SetActiveSafe(badgeObject.get(), false);
    ResourceUtils::SetActiveSafe(expiredObject.get(), false);
    SetFlagVisible(false);
}

void MissionInfoPanel::OnDestroy() { Unregister(); }

void MissionInfoPanel::Update() {
    // An empty source means the panel has no countdown, and the detail label is then left to
    // SetSubtitle.
    if (timerSource) RefreshCountdown();
}

void MissionInfoPanel::SetAttachedObject(engine::GameObject* object) {
    // The previous object is detached and not destroyed, so whoever supplied it still has to
    // dispose of it.
    if (engine::GameObject* previous = attachedObject.get()) previous->get_transform()->SetParent(nullptr);
    attachedObject = object;
    if (object == nullptr) return;
    object->get_transform()->SetParent(get_transform(), false);
    // Set after the parent, so the offset is measured from this panel.
    object->get_transform()->set_localPosition({0.0f, 0.0f, -10.0f});
}

void MissionInfoPanel::AttachUnder(engine::GameObject* parent) {
    if (parent != nullptr) TransformUtils::SetParent(parent->get_transform(), get_transform(), false);
}

void MissionInfoPanel::SetDone(bool done) {
    ResourceUtils::SetActiveSafe(doneObject.get(), done);
    for (const auto& object : notDoneObjects) ResourceUtils::SetActiveSafe(object.get(), !done);
}

// Takes the number of finished steps and the total. For 2 of 5 the first two pips are lit, the
// meter stands at 0.4 and the text is formatted with 3 and 5, as it names the step after the
// finished ones.
void MissionInfoPanel::SetProgress(std::int32_t current_, std::int32_t total_) {
    for (std::size_t i = 0; i < progressPips.size(); ++i)
        if (engine::Component* pip = progressPips[i].get())
            ResourceUtils::SetActiveSafe(pip->get_gameObject(), static_cast<std::int32_t>(i) < current_);
    // an empty series has an empty meter, not a division by zero
    SetMeter(total_ != 0 ? static_cast<float>(current_) / static_cast<float>(total_) : 0.0f);
    if (VromiText* text = progressText.get()) {
        const std::array<FormatArg, 2> args{current_ + 1, total_};
        text->set_Text(CompositeFormat::Format(ProgressFormat, args));
    }
    current = current_;
    total = total_;
}

void MissionInfoPanel::SetMeter(float fraction) {
    if (VromiMeter* meter = progressMeter.get()) meter->set_Value(fraction);
    // Equal non-zero counts divide to exactly 1, so the exact comparison catches a full series
    // such as 5 of 5. Then the detail label of the panel on the attached object is shown, or
    // hidden if this component is disabled.
    if (fraction != 1.0f) return;
    engine::GameObject* attached = attachedObject.get();
    const MissionInfoPanel* info = attached != nullptr ? attached->GetComponent<MissionInfoPanel>() : nullptr;
    if (info != nullptr && info->detailText.get() != nullptr)
        ResourceUtils::SetActiveSafe(info->detailText->get_gameObject(), get_enabled());
}

void MissionInfoPanel::SetFlagVisible(bool visible) {
    if (engine::Component* flag = flagObject.get()) ResourceUtils::SetActiveSafe(flag->get_gameObject(), visible);
}

void MissionInfoPanel::SetSubtitle(const std::string& text) {
    VromiText* detail = detailText.get();
    // An empty subtitle hides the label and its background but leaves the old text in the label. A
    // running countdown writes to the same label and replaces a subtitle when its second changes.
    ResourceUtils::SetActiveSafe(detail != nullptr ? detail->get_gameObject() : nullptr, !text.empty());
    ResourceUtils::SetActiveSafe(detailBackground.get(), !text.empty());
    if (detail != nullptr && !text.empty()) detail->set_Text(text);
}

void MissionInfoPanel::SetTimer(TimerSource source) {
    timerSource = std::move(source);
    // Refreshed at once, so a new countdown is visible before the next Update. Clearing the source
    // stops the polling and leaves the panel as it last looked.
    if (timerSource) RefreshCountdown();
}

void MissionInfoPanel::ShowBadge(const std::string& text) {
    // An empty text is ignored and does not hide a badge that is already showing; hiding is done
    // through the dismiss actions.
    if (text.empty()) return;
    ResourceUtils::SetActiveSafe(badgeObject.get(), true);
    if (VromiTransitionTweener* tweener = badgeTweener.get()) (void)tweener->PlayForward();
    if (VromiText* label = badgeText.get()) label->set_Text(text);
}

// What counts as done depends on the location's kind. A mission without a location is done; kind 6
// asks the location table whether the entry is granted, and a missing root, state or entry means
// no; kind 3 is never done; other kinds are done once the profile holds the mission's id.
bool MissionInfoPanel::IsMissionDone(const MissionDefinition& mission, const PlayerProfile* profile) {
    const MissionLocation* location = mission.get_Location();
    if (location == nullptr) return true;
    switch (location->get_Kind()) {
        case 6: {
            const AppRoot* root = AppRoot::get_Exists() ? AppRoot::get_Instance() : nullptr;
            GameState* state = root != nullptr ? root->get_GameState() : nullptr;
            const LocationState* entry = state != nullptr ? state->get_Table().Find(mission.get_LocationKey()) : nullptr;
            return entry != nullptr && entry->status == LocationState::kStatusGranted;
        }
        case 3:
            return false;
        default:
            return profile != nullptr && profile->ContainsId(mission.get_Id());
    }
}

void MissionInfoPanel::SetMission(const MissionDefinition* mission) {
    // A null mission leaves the panel's present contents in place instead of clearing them.
    if (mission == nullptr) return;
    if (VromiText* title = titleText.get()) title->set_Text(mission->GetTitle());
    SetDone(IsMissionDone(*mission, PlayerProfile::get_Instance()));
    if (MissionCostLabel* cost = costLabel.get()) cost->Show(mission);
    LoadBubbleContent(*mission);
}

void MissionInfoPanel::LoadBubbleContent(const MissionDefinition& mission) {
    AssetReference* reference = mission.GetContentRef();
    if (reference == nullptr) return;
    // Each load takes the next number, and the newest is the one accepted: if loads 1 and 2 are
    // running and 1 arrives last, it differs from 2 and its content is destroyed.
    const int load = ++bubbleLoads;
    // The load may outlast the panel, so the callback tests a reference and destroys content that
    // no longer has an owner. The mission is kept as a plain pointer and has to live until the
    // load ends.
    engine::Ref<MissionInfoPanel> self(this);
    (void)reference->LoadAsync(
        [self, mission = &mission, load](engine::GameObject* content, const std::any&) {
            if (MissionInfoPanel* panel = self.get())
                panel->OnBubbleContentLoaded(content, mission, load);
            else if (content != nullptr)
                engine::Object::Destroy(content);
        },
        nullptr);
}

void MissionInfoPanel::OnBubbleContentLoaded(engine::GameObject* content, const MissionDefinition* mission, int load) {
    if (content == nullptr) return;
    // a load for an earlier mission of this panel is dropped
    if (load != bubbleLoads) {
        engine::Object::Destroy(content);
        return;
    }
    // The old bubble is destroyed when its replacement has arrived, so the panel holds at most one
    // and keeps the old one if a load brings nothing.
    if (engine::GameObject* previous = bubbleContent.get()) engine::Object::Destroy(previous);
    bubbleContent = content;
    TransformUtils::SetParent(get_transform(), content, true);
    if (auto* bubble = content->GetComponent<MissionBubbleContent>()) bubble->Setup(mission, false);
}

bool MissionInfoPanel::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    static const std::unordered_map<std::string, int> table = {{AnimatedDismissAction, 0}, {InstantDismissAction, 1}};
    const auto found = table.find(action);
    if (found == table.end()) return false;
    // The animated dismissal plays the badge's tween backwards and leaves its object active; the
    // instant one switches the object off without a tween.
    if (found->second == 0) {
        if (VromiTransitionTweener* tweener = badgeTweener.get()) (void)tweener->PlayBackward();
    } else {
        ResourceUtils::SetActiveSafe(badgeObject.get(), false);
    }
    return true;
}

// Marks the given panel's button as selected and clears the others in the same pass; a null panel
// clears them all.
void MissionInfoPanel::Select(const MissionInfoPanel* panel) {
    // The list is copied, so a panel that registers or unregisters while the buttons are being set
    // does not disturb the loop.
    const std::vector<engine::Ref<MissionInfoPanel>> panels = get_Instances();
    for (const auto& ref : panels) {
        MissionInfoPanel* each = ref.get();
        if (each == nullptr) continue;
        if (VromiButton* own = each->button.get())
            own->set_Selected(each == panel);
        else
            engine::Debug::LogError("MissionInfoPanel '" + each->get_gameObject()->get_name() +
                                        "' has no button to show as selected",
                                    each);
    }
}

// Splits the seconds into hours, minutes and seconds, each put through TimeFormat: 3725 gives 1, 2
// and 5. Hours do not roll over into days, so 90000 gives 25 hours.
std::string MissionInfoPanel::FormatTime(std::int64_t seconds) {
    const std::int64_t hours = seconds / 3600;
    const std::int64_t rest = seconds % 3600;
    return FormatWith(TimeFormat, hours) + ":" + FormatWith(TimeFormat, rest / 60) + ":" +
           FormatWith(TimeFormat, rest % 60);
}

void MissionInfoPanel::RefreshCountdown() {
    const std::optional<TimerRecord> record = timerSource();
    // A source without a record changes nothing, and the panel keeps its last state.
    if (!record) return;
    // The cast cuts off fractions, so with 0.9 seconds left the countdown already counts as
    // expired.
    const auto seconds = static_cast<std::int32_t>(record->remaining.get_TotalSeconds());
    VromiText* detail = detailText.get();
    // This runs in each frame, so the label is rewritten only when the whole second has changed.
    if (seconds != shownSeconds) {
        shownSeconds = seconds;
        if (detail != nullptr) detail->set_Text(FormatTime(seconds));
    }
    // Without a detail label the time alone decides; with one, the branches below also go by
    // whether the label is showing.
    bool running = seconds > 0;
    if (detail != nullptr) {
        const bool shown = detail->get_gameObject()->get_activeSelf();
        if (shown && seconds <= 0) {
            // The animation and the expired object are triggered once, when a visible countdown
            // reaches zero. A label that was already hidden at that moment does not trigger them.
            if (!expiredShown) {
                expiredShown = true;
                if (engine::Animation* animation = expiredAnimation.get();
                    animation != nullptr && animation->GetClipCount() > 0)
                    (void)animation->Play(animation->GetStateAt(0)->get_name());
                ResourceUtils::SetActiveSafe(expiredObject.get(), true);
            }
            // Without an expired text the label is hidden, and later frames take the last branch.
            // With one the label stays visible and the text is set again in each frame, which also
            // replaces a time written further up in the same call.
            if (record->expiredText.empty()) {
                ResourceUtils::SetActiveSafe(detail->get_gameObject(), false);
                ResourceUtils::SetActiveSafe(detailBackground.get(), false);
            } else {
                detail->set_Text(record->expiredText);
            }
            running = false;
        } else if (!shown && seconds > 0) {
            // Time is left again, for example after a new record, so the hidden label and its
            // background come back.
            ResourceUtils::SetActiveSafe(detail->get_gameObject(), true);
            ResourceUtils::SetActiveSafe(detailBackground.get(), true);
            running = true;
        } else {
            // Two cases remain: a visible label with time left, which is running, and a hidden one
            // with none left, which is not. In both the label's visibility gives the answer.
            running = shown;
        }
    }
    ResourceUtils::SetActiveSafe(timerRunningObject.get(), running);
    // The attached object takes turns with the countdown: it is hidden while time runs and shown
    // otherwise.
    ResourceUtils::SetActiveSafe(attachedObject.get(), !running);
}

// Walks the steps from 1 to the first one the profile does not hold and returns how many come
// after it. In a series of 5 with steps 1 and 2 held, n stops at 3 and the result is 2. A gap ends
// the walk, so step 4 held without step 3 changes nothing. With all five held n is 6, and the
// clamp turns -1 into 0.
std::int32_t SeriesMissionInfoPanel::CountRemaining(const PlayerProfile& profile) {
    std::int32_t n = 1;
    // the search ends after the last step of the series
    while (n <= SeriesLength && profile.ContainsId(FormatWith(SeriesIdFormat, n))) ++n;
    return std::max(SeriesLength - n, 0);
}

void SeriesMissionInfoPanel::Update() {
    // The base update has to be called explicitly, or the countdown of a series panel would stand
    // still.
    MissionInfoPanel::Update();
    RefreshRemaining();
}

void SeriesMissionInfoPanel::RefreshRemaining() {
    VromiText* text = remainingText.get();
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (text == nullptr || profile == nullptr) return;
    const std::int32_t remaining = CountRemaining(*profile);
    // Both 0 and 1 use the singular text; the plural starts at 2.
    std::string shown = UiHelpers::Localize(remaining < 2 ? SeriesRemainingSingular : SeriesRemainingPlural);
    // A text without the placeholder, such as a singular that spells its number out, is shown
    // unformatted.
    if (shown.find(SingleValueFormat) != std::string::npos) shown = FormatWith(shown, remaining);
    text->set_Text(shown);
}

}  // namespace game
