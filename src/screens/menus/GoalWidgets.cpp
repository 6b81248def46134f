/*
 * Holds two parts used with goals: a widget that pulses in size and colour, and an entry that
 * shows whether its goal is done. PulseWidget finds its widget in Awake, starts two looping tweens
 * in Start that call it back by method name, and stops them in OnDestroy. GoalEntry must be given
 * its goal through SetGoal first, since its done state, selection and completion animation depend
 * on the stored pointer. PlayCompletion is a coroutine that reports back once the clip has
 * stopped.
 */
#include "screens/menus/GoalWidgets.h"

#include <array>

#include "core/CompositeFormat.h"
#include "core/ResourceUtils.h"
#include "engine/Animation.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GoalDefinition.h"
#include "profile/PlayerProfile.h"
#include "store/UiHelpers.h"
#include "tween/TweenNames.h"
#include "tween/Tweener.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiWidget.h"

namespace game {

// The tweens name ApplySize and ApplyColour by string, so both methods are registered under the
// same constants that Start passes on.
const bool PulseWidget::registered = [] {
    engine::TypeRegistry::Register<PulseWidget, engine::MonoBehaviour>("PulseWidget")
        .Field("targetSize", &PulseWidget::targetSize)
        .Field("fromColour", &PulseWidget::fromColour)
        .Field("toColour", &PulseWidget::toColour)
        .Method(ApplySizeName, &PulseWidget::ApplySize)
        .Method(ApplyColourName, &PulseWidget::ApplyColour);
    return true;
}();

const bool GoalEntry::registered = [] {
    engine::TypeRegistry::Register<GoalEntry, engine::MonoBehaviour>("GoalEntry")
        .Field("button", &GoalEntry::button)
        .Field("notDoneObject", &GoalEntry::notDoneObject)
        .Field("doneObject", &GoalEntry::doneObject)
        .Field("completionAnimation", &GoalEntry::completionAnimation)
        .Field("freshObject", &GoalEntry::freshObject);
    return true;
}();

void PulseWidget::Awake() {
    const engine::TypeInfo* type = engine::TypeRegistry::Find(PulseWidgetName);
    engine::Component* found = type != nullptr ? get_gameObject()->GetComponent(*type) : nullptr;
    // An unknown type name, a missing component and one of another class all give null here and
    // share the error below.
    widget = dynamic_cast<VromiWidget*>(found);
    if (widget.get() == nullptr) {
        engine::Debug::LogError(std::string("PulseWidget: '") + get_gameObject()->get_name() + "' has no " +
                                    PulseWidgetName + " to pulse",
                                this);
        return;
    }
    // The width alone is kept as the start, because ApplySize writes one value to both sides: the
    // widget is square while it pulses.
    startSize = widget->get_Size().x;
}

void PulseWidget::Start() {
    // Awake has already logged the missing widget; without it there is no start size to tween
    // from.
    if (widget.get() == nullptr) return;
    engine::GameObject* self = get_gameObject();
    // With a width of 40 and a targetSize of 50, the size runs from 40 to 50 in PulseSeconds and
    // then back.
    Tweener::ValueTo(self, Tweener::MakeArgs({std::string(TweenKey::From), startSize, std::string(TweenKey::To),
                                              targetSize, std::string(TweenKey::Time), PulseSeconds,
                                              std::string(TweenKey::Loop), TweenLoopKind::PingPong,
                                              std::string(TweenKey::Easing), TweenEaseKind::Linear,
                                              std::string(TweenKey::OnUpdate), std::string(ApplySizeName),
                                              std::string(TweenKey::OnUpdateTarget), self}));
    // Shares its duration and loop with the size tween, so both turn round together; the sine
    // easing makes the colour linger near its two ends.
    Tweener::ValueTo(self, Tweener::MakeArgs({std::string(TweenKey::From), fromColour, std::string(TweenKey::To),
                                              toColour, std::string(TweenKey::Time), PulseSeconds,
                                              std::string(TweenKey::Loop), TweenLoopKind::PingPong,
                                              std::string(TweenKey::Easing), TweenEaseKind::SineInOut,
                                              std::string(TweenKey::OnUpdate), std::string(ApplyColourName),
                                              std::string(TweenKey::OnUpdateTarget), self}));
}

// The tweens loop without an end of their own, so they have to be stopped before the object they
// call back is gone.
void PulseWidget::OnDestroy() { Tweener::Stop(get_gameObject()); }

void PulseWidget::ApplySize(float value) {
    // Checked on each callback, as the widget can be destroyed while the tween is still running.
    if (VromiWidget* target = widget.get()) target->set_Size({value, value});
}

void PulseWidget::ApplyColour(engine::Color colour) {
    if (VromiWidget* target = widget.get()) target->set_Color(colour);
}

// Without a goal or a profile the answer is false, so such an entry looks like one that is still
// open.
bool GoalEntry::IsDone() const {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    return goal != nullptr && profile != nullptr && profile->IsGoalCompleted(goal);
}

// Keeps a plain pointer, so the goal must outlive the entry or be replaced by another call. The
// done state is read once here; a goal completed later needs a new SetGoal to switch the button
// off.
void GoalEntry::SetGoal(std::int32_t index, const GoalDefinition* goal_) {
    goal = goal_;
    const bool done = IsDone();
    if (VromiButton* own = button.get()) {
        const std::array<FormatArg, 1> args{index};
        // The index is written into the action text, which is how a click tells its receiver which
        // entry was meant. The assignment replaces earlier actions, so an entry can be reused for
        // another goal.
        own->clickActions = {CompositeFormat::Format(GoalActionFormat, args)};
        own->set_Active(!done);
    }
    ResourceUtils::SetActiveSafe(notDoneObject.get(), !done);
}

void GoalEntry::SetSelected(bool selected) {
    // An entry without a goal ignores selection, including being deselected.
    if (VromiButton* own = button.get(); own != nullptr && goal != nullptr) own->set_Selected(selected);
}

void GoalEntry::HideFresh() { ResourceUtils::SetActiveSafe(freshObject.get(), false); }

engine::IEnumerator GoalEntry::PlayCompletion(bool instant, std::function<void()> done) {
    // Read once and used to the end, so the marks, the animation and the wait agree even if the
    // profile changes while the clip plays.
    const bool completed = IsDone();
    HideFresh();
    ResourceUtils::SetActiveSafe(notDoneObject.get(), !completed);
    ResourceUtils::SetActiveSafe(doneObject.get(), completed);
    engine::Animation* animation = completionAnimation.get();
    engine::GameObject* animationObject = animation != nullptr ? animation->get_gameObject() : nullptr;
    // Having no animation counts as success, since it is optional; false means that the clip is
    // missing. The object is activated first because an animation on an inactive object does not
    // play.
    const auto play = [&] {
        ResourceUtils::SetActiveSafe(animationObject, true);
        if (animation == nullptr || animation->Play(CompletionClip)) return true;
        engine::Debug::LogError(std::string("GoalEntry: no clip '") + CompletionClip + "' to play", this);
        return false;
    };
    // an announced completion first hides the animation, then plays it once
    // the fresh mark shows; an instant one starts at the clip's end
    if (completed && instant) {
        // A normalized time of 1 is the end of the clip, so the entry shows its final pose without
        // visible movement.
        if (play() && animation != nullptr)
            if (engine::AnimationState* state = animation->GetState(CompletionClip)) state->set_normalizedTime(1.0f);
    } else {
        ResourceUtils::SetActiveSafe(animationObject, false);
    }
    // A goal completed and announced shows the fresh mark. An instant completion and an unfinished
    // goal both leave it hidden.
    ResourceUtils::SetActiveSafe(freshObject.get(), completed && !instant);
    // Switches the animation object, hidden a moment ago, back on and starts the clip from there.
    if (completed && !instant) (void)play();
    while (animation != nullptr && completed && animation->IsPlaying(CompletionClip)) co_yield nullptr;
    // Reached in every case: an unfinished goal, a missing animation or a clip that did not start
    // skips the wait, so a caller that chains entries is still called back.
    if (done) done();
}

}  // namespace game
