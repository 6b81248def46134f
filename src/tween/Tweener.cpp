/*
 * Runs each tween as a component that takes its settings from an argument table. A launch puts the
 * table at the front of a shared list and then adds the component, which finds its table by target
 * object when it awakes. After the optional delay, BeginTween settles conflicts with tweens
 * already running and binds a builder and a step function by kind and method. Update or
 * FixedUpdate then applies the step and advances the time until the pass ends, and the tween
 * repeats or discards itself. Leaving through Discard or OnDestroy takes the table off the list.
 */
#include "tween/Tweener.h"

#include <algorithm>
#include <cmath>

#include "core/AsciiCase.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "services/GameClock.h"
#include "tween/TweenValues.h"

namespace game {

using namespace tween_values;

namespace {

// 61 characters; an identifier draws from the first 60.
constexpr std::string_view kIdAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ012345678";

// An enumeration value: the enumeration's own value, else its member name as
// text (any case), else `failure`.
template <class E>
E ReadEnum(const TweenTable& table, std::string_view key, E fallback, E failure) {
    // The fallback stands only for an absent key; a key that is present but unreadable gives
    // failure. Callers may choose different values for the two cases.
    const std::any* value = table.Find(key);
    if (value == nullptr) return fallback;
    if (value->type() == typeid(E)) return std::any_cast<E>(*value);
    if (value->type() != typeid(std::string)) return failure;
    std::int64_t parsed = 0;
    // Reading by name depends on the registration below; for an unregistered enumeration a text
    // counts as unreadable.
    const engine::EnumInfo* info = engine::TypeRegistry::FindEnum(typeid(E));
    if (info == nullptr || !info->TryParse(std::any_cast<const std::string&>(*value), parsed)) return failure;
    return static_cast<E>(parsed);
}

}  // namespace

// The lambda runs once, while static objects are initialised, and is there for its effect; the
// bool only gives it something to initialise.
const bool Tweener::registered = [] {
    // The delay routines are started by name, so the pause operations know which wait to stop.
    engine::TypeRegistry::Register<Tweener, engine::MonoBehaviour>(TweenText::ComponentClassName)
        .Routine(TweenText::DelayRoutineName, &Tweener::WaitDelay)
        .Routine(TweenText::RestartRoutineName, &Tweener::RestartAfterDelay);
    // These names work in both directions: ReadEnum parses them from table texts, and
    // TweenTable::KeyText writes them for enumeration keys. A new member needs a row here to be
    // usable by name.
    engine::TypeRegistry::RegisterEnum<TweenEaseKind>(
        "TweenEaseKind",
        {{"QuadIn", TweenEaseKind::QuadIn},         {"QuadOut", TweenEaseKind::QuadOut},
         {"QuadInOut", TweenEaseKind::QuadInOut},   {"CubicIn", TweenEaseKind::CubicIn},
         {"CubicOut", TweenEaseKind::CubicOut},     {"CubicInOut", TweenEaseKind::CubicInOut},
         {"QuartIn", TweenEaseKind::QuartIn},       {"QuartOut", TweenEaseKind::QuartOut},
         {"QuartInOut", TweenEaseKind::QuartInOut}, {"QuintIn", TweenEaseKind::QuintIn},
         {"QuintOut", TweenEaseKind::QuintOut},     {"QuintInOut", TweenEaseKind::QuintInOut},
         {"SineIn", TweenEaseKind::SineIn},         {"SineOut", TweenEaseKind::SineOut},
         {"SineInOut", TweenEaseKind::SineInOut},   {"ExpoIn", TweenEaseKind::ExpoIn},
         {"ExpoOut", TweenEaseKind::ExpoOut},       {"ExpoInOut", TweenEaseKind::ExpoInOut},
         {"CircIn", TweenEaseKind::CircIn},         {"CircOut", TweenEaseKind::CircOut},
         {"CircInOut", TweenEaseKind::CircInOut},   {"Linear", TweenEaseKind::Linear},
         {"Spring", TweenEaseKind::Spring},         {"BounceIn", TweenEaseKind::BounceIn},
         {"BounceOut", TweenEaseKind::BounceOut},   {"BounceInOut", TweenEaseKind::BounceInOut},
         {"BackIn", TweenEaseKind::BackIn},         {"BackOut", TweenEaseKind::BackOut},
         {"BackInOut", TweenEaseKind::BackInOut},   {"ElasticIn", TweenEaseKind::ElasticIn},
         {"ElasticOut", TweenEaseKind::ElasticOut}, {"ElasticInOut", TweenEaseKind::ElasticInOut},
         {"Punch", TweenEaseKind::Punch}});
    engine::TypeRegistry::RegisterEnum<TweenLoopKind>(
        "TweenLoopKind",
        {{"None", TweenLoopKind::None}, {"Loop", TweenLoopKind::Loop}, {"PingPong", TweenLoopKind::PingPong}});
    engine::TypeRegistry::RegisterEnum<TweenColorProperty>(
        "TweenColorProperty", {{ShaderPropertyOf(TweenColorProperty::Color), TweenColorProperty::Color},
                               {ShaderPropertyOf(TweenColorProperty::SpecColor), TweenColorProperty::SpecColor},
                               {ShaderPropertyOf(TweenColorProperty::Emission), TweenColorProperty::Emission},
                               {ShaderPropertyOf(TweenColorProperty::ReflectColor), TweenColorProperty::ReflectColor}});
    // This enumeration belongs to the engine and may be registered already, so it is added only
    // when no entry is found.
    if (engine::TypeRegistry::FindEnum(typeid(engine::Space)) == nullptr)
        engine::TypeRegistry::RegisterEnum<engine::Space>(
            "engine.Space", {{"World", engine::Space::World}, {"Self", engine::Space::Self}});
    return true;
}();

// ---------------------------------------------------------------------------
// Tables and launch.

std::vector<TweenArgs>& Tweener::ActiveArgs() {
    // Created on first use and shared by all tweens. The newest table stands first, an order
    // ReadArgs relies on.
    static std::vector<TweenArgs> list;
    return list;
}

TweenArgs Tweener::MakeArgs(std::vector<std::any> keysAndValues) {
    // An odd count leaves a key without a value. The nullptr returned here makes both
    // NormalizeArgs and AttachTween throw. A repeated key throws in Add.
    if (keysAndValues.size() % 2 != 0) return nullptr;
    auto table = std::make_shared<TweenTable>();
    for (std::size_t i = 0; i + 1 < keysAndValues.size(); i += 2)
        table->Add(std::move(keysAndValues[i]), std::move(keysAndValues[i + 1]));
    return table;
}

// Works in two passes: whole numbers and doubles become floats in the caller's own table, then a
// new table takes the entries under lower-case text keys. An entry "Time" with the int 2 leaves
// 2.0f in the caller's table and gives "time" with 2.0f in the result.
TweenArgs Tweener::NormalizeArgs(const TweenArgs& args) {
    if (args == nullptr) throw engine::ArgumentNullException("Tween table is null");
    // A copy is walked so that the writes below do not disturb the value being read. SetValueAt
    // keeps the order, so the indexes match in both.
    const std::vector<TweenTable::Entry> scratch = args->get_Entries();
    for (std::size_t i = 0; i < scratch.size(); ++i) {
        const std::any& value = scratch[i].second;
        // The typed reads accept a float only under its exact type; an int left here would raise a
        // cast error later.
        if (value.type() == typeid(int)) args->SetValueAt(i, static_cast<float>(std::any_cast<int>(value)));
        else if (value.type() == typeid(double)) args->SetValueAt(i, static_cast<float>(std::any_cast<double>(value)));
    }
    auto result = std::make_shared<TweenTable>();
    for (const auto& [key, value] : args->get_Entries()) {
        const std::string text = TweenTable::KeyText(key);
        if (TweenTable::IsNull(value))
            throw engine::ArgumentException("Tween table value of '" + text + "' is null");
        // Keys that differ only in case meet here: "Time" and "time" in one table throw as a
        // duplicate.
        result->Add(ToLowerAscii(text), value);
    }
    return result;
}

// Expects a table with lower-case keys, as NormalizeArgs returns it, because the lookups are
// case-sensitive. The table itself is changed: an absent id and target are filled in.
void Tweener::AttachTween(engine::GameObject* target, const TweenArgs& args) {
    if (target == nullptr || args == nullptr) throw engine::ArgumentNullException("Tween launch without target or table");
    // The list shares ownership of its tables, so entries whose object is gone would stay in it
    // without this sweep.
    DropTablesOfDestroyedObjects();
    if (!args->Contains(TweenKey::Id)) args->Set(TweenKey::Id, NewTweenId());
    if (!args->Contains(TweenKey::Target)) args->Set(TweenKey::Target, engine::Ref<engine::GameObject>(target));
    // The table must be listed before the component is added, since Awake searches the list for
    // it. At the front it is found ahead of older tables for the same object.
    ActiveArgs().insert(ActiveArgs().begin(), args);
    target->AddComponent(*engine::TypeRegistry::Find(TweenText::ComponentClassName));
}

std::string Tweener::NewTweenId() {
    std::string id;
    // Fifteen draws from 60 characters give about 4.7e26 identifiers; a clash with an existing one
    // is not checked for.
    for (int i = 0; i < 15; ++i)
        id += kIdAlphabet[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(kIdAlphabet.size()) - 1))];
    return id;
}

void Tweener::Prepare(engine::GameObject* target) { MoveBy(target, engine::Vector3::zero, 0.0f); }

float Tweener::ApproachFloat(float current, float target, float speed) {
    // Covers a share of the remaining distance, so the motion slows as it nears the target, and it
    // is meant to be called once a frame. From 0 towards 10 at speed 2 with a 0.1 second frame it
    // gives 2, then 3.6. A product of speed and frame time of 1 lands exactly on the target.
    return current + (target - current) * speed * GameClock::get_DeltaTime();
}

engine::Vector2 Tweener::ApproachVector2(const engine::Vector2& current, const engine::Vector2& target, float speed) {
    return {ApproachFloat(current.x, target.x, speed), ApproachFloat(current.y, target.y, speed)};
}

engine::Vector3 Tweener::ApproachVector3(const engine::Vector3& current, const engine::Vector3& target, float speed) {
    return {ApproachFloat(current.x, target.x, speed), ApproachFloat(current.y, target.y, speed),
            ApproachFloat(current.z, target.z, speed)};
}

// The size approaches along with the corner, all four numbers at the same rate.
engine::Rect Tweener::ApproachRect(const engine::Rect& current, const engine::Rect& target, float speed) {
    return {ApproachFloat(current.x, target.x, speed), ApproachFloat(current.y, target.y, speed),
            ApproachFloat(current.width, target.width, speed), ApproachFloat(current.height, target.height, speed)};
}

void Tweener::DropTablesOfDestroyedObjects() {
    auto& list = ActiveArgs();
    std::erase_if(list, [](const TweenArgs& table) {
        const std::any* target = table->Find(TweenKey::Target);
        // A table without a target goes as well, since no component could ever find it.
        return target == nullptr || TweenTable::AsGameObject(*target) == nullptr;
    });
}

// Tables are matched by identity, not by content, so an equal table of another tween stays.
// Removing one that is no longer listed does nothing, which lets Discard and OnDestroy both call
// this.
void Tweener::RemoveTable(const TweenArgs& table) {
    auto& list = ActiveArgs();
    if (const auto found = std::find(list.begin(), list.end(), table); found != list.end()) list.erase(found);
}

// ---------------------------------------------------------------------------
// The component's life.

void Tweener::Awake() {
    try {
        ReadArgs();
    } catch (...) {
        // A value of the wrong type stops the reading half-way: a tween that half read
        // its table must not run, so it goes with its table before the error is raised.
        Discard();
        // The error still reaches the engine after the cleanup.
        throw;
    }
    // The first real-time frame is measured from this mark; AdvanceTime moves it on.
    realTimeMark = engine::Time::get_realtimeSinceStartup();
}

void Tweener::ReadArgs() {
    engine::GameObject* self = get_gameObject();
    // The first match wins, and with the newest table in front that is the one AttachTween has
    // just inserted.
    for (const TweenArgs& table : ActiveArgs()) {
        const std::any* target = table->Find(TweenKey::Target);
        if (target != nullptr && TweenTable::AsGameObject(*target) == self) {
            args = table;
            break;
        }
    }
    if (args == nullptr) {
        // Not reachable through the launch: nothing to animate.
        Discard();
        return;
    }
    // The four texts read as empty when absent or of another type, without an error. An empty kind
    // later binds nothing, and BeginTween removes the tween.
    id = args->GetText(TweenKey::Id);
    kind = args->GetText(TweenKey::Kind);
    tweenName = args->GetText(TweenKey::Name);
    method = args->GetText(TweenKey::Method);
    // A time that is present but not a float throws here, which is the half-way stop Awake
    // handles.
    duration = Or<float>(*args, TweenKey::Time, TweenDefaults::time);
    // An object with a Rigidbody is stepped from FixedUpdate, any other from Update.
    physics = self->GetComponent<engine::Rigidbody>() != nullptr;
    delay = Or<float>(*args, TweenKey::Delay, TweenDefaults::delay);
    colorProperty = static_cast<int>(ReadEnum<TweenColorProperty>(
        *args, TweenKey::ColorProperty, static_cast<TweenColorProperty>(TweenDefaults::colorProperty),
        TweenColorProperty::Color));
    // A loop value that cannot be read means a single pass, the same as no loop value.
    loopKind = ReadEnum<TweenLoopKind>(*args, TweenKey::Loop, TweenLoopKind::None, TweenLoopKind::None);
    easeKind = ReadEnum<TweenEaseKind>(*args, TweenKey::Easing, TweenDefaults::easeKind, TweenDefaults::easeKind);
    space = ReadEnum<engine::Space>(*args, TweenKey::Space, TweenDefaults::space, TweenDefaults::space);
    localSpace = Or<bool>(*args, TweenKey::LocalSpace, TweenDefaults::localSpace);
    realTime = Or<bool>(*args, TweenKey::RealTime, TweenDefaults::realTime);
    SelectEasing();
}

void Tweener::SelectEasing() {
    // When no curve exists for the kind, ease is left as it was. BeginTween tests it before the
    // tween may run.
    if (EaseFunction curve = CurveOf(easeKind)) ease = curve;
}

void Tweener::Start() {
    // Discarded covers an Awake that failed: the component can still be around until the engine
    // destroys it.
    if (begun || discarded) return;
    begun = true;
    // Without a delay the tween begins within this call; otherwise WaitDelay begins it later.
    if (delay > 0.0f) delayWait = StartCoroutine(TweenText::DelayRoutineName);
    else BeginTween();
}

engine::IEnumerator Tweener::WaitDelay() {
    delayStartTime = engine::Time::get_time();
    co_yield engine::WaitForSeconds(delay);
    // One routine serves the first wait and a wait resumed after a pause, so the
    // pass begins exactly once.
    resumingDelay = false;
    BeginTween();
}

engine::IEnumerator Tweener::RestartAfterDelay() {
    // Set before the wait: a pause that cuts the wait short resumes into a later pass.
    loop = true;
    // Without a delay nothing is awaited and the next pass begins directly.
    if (delay > 0.0f) {
        delayStartTime = engine::Time::get_time();
        co_yield engine::WaitForSeconds(delay);
    }
    BeginTween();
}

void Tweener::OnEnable() {
    // Enabling an object that was not paused must not start a second wait.
    if (!isPaused) return;
    isPaused = false;
    // Only a tween that was cut off between passes or before its first one needs a new wait. One
    // that was already stepping still has isRunning set and simply goes on with the next frame.
    if (delay > 0.0f && !isRunning && begun && !discarded) {
        resumingDelay = true;
        delayWait = StartCoroutine(TweenText::DelayRoutineName);
    }
}

void Tweener::BeginTween() {
    // The tween may have been discarded while its delay ran.
    if (discarded) return;
    // Sent on each pass, repeats included, and before conflicts are settled, so a tween that turns
    // out to be a duplicate has already announced its start.
    SendCallback(TweenKey::OnStart);
    // RestartAfterDelay sets loop, so conflicts, targets and curve are handled on the first pass
    // only and later passes reuse what was bound then.
    if (!loop) {
        // Comes before the targets are built, so that an older conflicting tween has stopped by
        // the time start values are taken.
        ResolveConflicts();
        if (discarded) {
            // An identical tween already runs. This one goes at the end of the frame without a
            // step, but a one-shot still plays its sound, as its start step does.
            if (kind == TweenKindName::OneShot) {
                try {
                    BuildOneShotTargets();
                } catch (const std::exception& error) {
                    engine::Debug::LogError("One-shot sound on '" + get_gameObject()->get_name() +
                                                "' cannot play: " + error.what(),
                                            this);
                    // Cleared so that the test below skips the sound after a failed build.
                    audioSource = nullptr;
                }
                if (audioSource != nullptr) audioSource->PlayOneShot(audioSource->get_clip(), 1.0f);
            }
            return;
        }
        try {
            BuildTargets();
        } catch (const std::exception& error) {
            // A table value of the wrong type: nothing to animate, and nothing left behind.
            engine::Debug::LogError("Tween '" + kind + " " + method + "' on '" + get_gameObject()->get_name() +
                                        "' cannot start: " + error.what(),
                                    this);
            apply = nullptr;
            Discard();
            return;
        }
        // A builder may discard its own tween without throwing.
        if (discarded) return;
        if (apply == nullptr) {
            // A kind and method that bind nothing have nothing to animate.
            Discard();
            return;
        }
        // Shakes, punches and one-shots take no curve; every other kind eases its value.
        if (ease == nullptr && kind != TweenKindName::Shake && kind != TweenKindName::Punch &&
            kind != TweenKindName::OneShot) {
            // Starting without a curve would leave the step function calling a null pointer, so
            // the tween ends here with a message instead.
            engine::Debug::LogError("Tween '" + kind + " " + method + "' on '" + get_gameObject()->get_name() +
                                        "' cannot start: easing " + std::to_string(static_cast<int>(easeKind)) +
                                        " has no curve",
                                    this);
            apply = nullptr;
            Discard();
            return;
        }
    }
    if (kind == TweenKindName::OneShot && audioSource != nullptr)
        audioSource->PlayOneShot(audioSource->get_clip(), 1.0f);
    // Set last: from here on Update or FixedUpdate steps the tween, which needs apply to be bound.
    isRunning = true;
}

void Tweener::Update() {
    // Together with the opposite test in FixedUpdate this steps a tween from exactly one of the
    // two, so time is never counted twice.
    if (isRunning && !physics) FrameStep();
}

void Tweener::FixedUpdate() {
    if (isRunning && physics) FrameStep();
}

void Tweener::LateUpdate() {
    // Runs after the frame's Update calls, so the object turns towards its look target from the
    // position it has just been given. Only the three kinds tested below are turned here.
    if (!isRunning || discarded || args == nullptr || !args->Contains(TweenKey::LookTarget)) return;
    if (kind == TweenKindName::Move || kind == TweenKindName::Shake || kind == TweenKindName::Punch)
        LookUpdate(get_gameObject(), args);
}

void Tweener::FrameStep() {
    if (discarded) return;
    // A forward pass runs until percentage reaches 1, a reversed one until it falls to 0. The test
    // comes before the step, so the end is applied one call after it was crossed: with a duration
    // of 1 and frames of 0.4 the steps show 0, 0.4 and 0.8, and the fourth call finishes.
    if (!reverse) {
        if (percentage < 1.0f) StepTween();
        else FinishPass();
    } else {
        if (percentage > 0.0f) StepTween();
        else FinishPass();
    }
}

// Applies the current percentage before advancing it, so the first step shows the start value and
// the update callback sees what has just been applied.
void Tweener::StepTween() {
    (this->*apply)();
    SendCallback(TweenKey::OnUpdate);
    AdvanceTime();
}

void Tweener::AdvanceTime() {
    const float now = engine::Time::get_realtimeSinceStartup();
    // Real time ignores any scaling of the game clock and is measured as the distance from the
    // previous mark.
    const float frame = realTime ? now - realTimeMark : GameClock::get_DeltaTime();
    runningTime += frame;
    // The running time grows in both directions and only the fraction is mirrored: 0.5 seconds
    // into a duration of 2 gives 0.25 forwards and 0.75 reversed.
    percentage = reverse ? 1.0f - runningTime / duration : runningTime / duration;
    realTimeMark = now;
}

void Tweener::FinishPass() {
    // Cleared before the repeat is started, so that a restart beginning at once can set it again
    // without being overruled.
    isRunning = false;
    // Snaps an overshoot to the exact end before the last apply: 1.2 becomes 1 and -0.1 becomes 0.
    percentage = percentage > 0.5f ? 1.0f : 0.0f;
    (this->*apply)();
    // A value tween hands its result to its update callback, so the exact end value has to be sent
    // once more; StepTween last sent one from before the end.
    if (kind == TweenKindName::Value) SendCallback(TweenKey::OnUpdate);
    if (loopKind != TweenLoopKind::None) RepeatTween();
    else Discard();
    // Sent after each pass, also when the tween repeats. After a Discard it still works, because
    // Discard keeps args and the component outlives the call.
    SendCallback(TweenKey::OnComplete);
}

void Tweener::RepeatTween() {
    switch (loopKind) {
        case TweenLoopKind::Loop:
            runningTime = 0.0f;
            // Going back to 0 and applying it at once puts the target at its start for the length
            // of the delay, rather than leaving it at the end.
            percentage = 0.0f;
            (this->*apply)();
            delayWait = StartCoroutine(TweenText::RestartRoutineName);
            break;
        case TweenLoopKind::PingPong:
            // Percentage stays at the end FinishPass snapped it to, which is where the opposite
            // direction starts: 1 for a reversed pass, 0 for a forward one. Only the running time
            // begins anew.
            reverse = !reverse;
            runningTime = 0.0f;
            delayWait = StartCoroutine(TweenText::RestartRoutineName);
            break;
        default: break;
    }
}

void Tweener::SendCallback(const char* callbackKey) {
    // A table marked as a child copy sends no callbacks. This test also guarantees that the name
    // looked up further down is present.
    if (args == nullptr || !args->Contains(callbackKey) || args->Contains(TweenKey::ChildCopy)) return;
    const std::string key = callbackKey;
    engine::GameObject* receiver = get_gameObject();
    // The receiver's key is made from the callback's: "onstart" looks under "onstarttarget".
    // Without such an entry the tween's own object receives the message.
    if (const std::any* given = args->Find(key + TweenKey::Target)) {
        bool isObject = false;
        receiver = TweenTable::AsGameObject(*given, &isObject);
        if (!isObject)
            throw engine::InvalidCastException("Tween callback receiver '" + key + TweenKey::Target +
                                               "' is not a game object");
        // A receiver that is gone gets nothing; the tween goes on.
        if (receiver == nullptr) return;
    }
    const std::any* name = args->Find(key);
    if (name->type() != typeid(std::string)) {
        // Discarded rather than merely destroyed, so its table leaves the list too.
        Discard();
        return;
    }
    const std::any* argument = args->Find(key + TweenKey::ArgumentSuffix);
    // An absent argument is passed as an empty value, and a receiver without a method of that name
    // is not an error.
    receiver->SendMessage(std::any_cast<const std::string&>(*name), argument != nullptr ? *argument : std::any(),
                          engine::SendMessageOptions::DontRequireReceiver);
}

// Compares this tween with the running ones on the same object. A tween of the same kind and
// method with other arguments replaces the older one; one with the same arguments gives way to it.
// A move to a new place therefore stops the earlier move, while a repeated identical launch leaves
// it undisturbed.
void Tweener::ResolveConflicts() {
    for (Tweener* other : get_gameObject()->GetComponents<Tweener>()) {
        if (other->kind == TweenKindName::Value) return;
        // The list of components includes this tween itself, which is passed over here because
        // isRunning is not set until the end of BeginTween.
        if (other->discarded || !other->isRunning || other->kind != kind) continue;
        if (other->method != method) return;
        // Tables of different size cannot be equal. With equal sizes, finding each key of this
        // table in the other one is enough, since keys are unique within a table.
        if (other->args->size() != args->size()) {
            other->Discard();
            return;
        }
        for (const auto& [key, value] : args->get_Entries()) {
            const std::any* older = other->args->FindKey(key);
            const std::string* text = TweenTable::AsText(key);
            // Identifiers are drawn at random for each launch, so comparing their values would
            // make two otherwise identical tweens look different. The key must still be present in
            // both.
            const bool isId = text != nullptr && *text == TweenKey::Id;
            if (older == nullptr || (!isId && !TweenTable::ValuesEqual(*older, value))) {
                other->Discard();
                return;
            }
        }
        // An identical tween is already running.
        Discard();
    }
}

void Tweener::Discard() {
    // Repeated calls are allowed: the table is taken off the list once, and the rest has no
    // further effect on a stopped tween. The flag matters because the component lives on until the
    // engine carries out the destruction, and the other methods test it to stay idle.
    if (!discarded) {
        discarded = true;
        if (args != nullptr) RemoveTable(args);
    }
    isRunning = false;
    engine::Object::Destroy(this);
}

// Removing the table here keeps a later component on the same object from picking up settings that
// were never its own.
void Tweener::OnDestroy() {
    // Also reached when the object goes without a Discard.
    if (args != nullptr) RemoveTable(args);
    discarded = true;
}

// Finds the row for kind and method, runs its builder once and leaves its step function in apply.
// Errors thrown by a builder pass through to BeginTween, which logs them and discards the tween.
void Tweener::BuildTargets() {
    if (kind.empty()) return;
    // Pairs the builder, which prepares the values of a tween, with the function that applies them
    // on each step. The two must belong together, as they share the fields the builder fills.
    struct Row {
        const char* kind;
        const char* method;  // nullptr: any method
        void (Tweener::*build)();
        ApplyFunction apply;
    };
    // A path move is the move-to row when the table holds a path.
    static const Row rows[] = {
        {TweenKindName::Value, TweenMethodName::Float, &Tweener::BuildValueFloatTargets,
         &Tweener::ApplyValueFloatTargets},
        {TweenKindName::Value, TweenMethodName::Vector2, &Tweener::BuildValueVector2Targets,
         &Tweener::ApplyValueVector2Targets},
        {TweenKindName::Value, TweenMethodName::Vector3, &Tweener::BuildValueVector3Targets,
         &Tweener::ApplyValueVector3Targets},
        {TweenKindName::Value, TweenMethodName::Color, &Tweener::BuildValueColorTargets,
         &Tweener::ApplyValueColorTargets},
        {TweenKindName::Value, TweenMethodName::Rect, &Tweener::BuildValueRectTargets,
         &Tweener::ApplyValueRectTargets},
        {TweenKindName::Colour, TweenMethodName::To, &Tweener::BuildColourTargets, &Tweener::ApplyColourTargets},
        {TweenKindName::Audio, TweenMethodName::To, &Tweener::BuildAudioTargets, &Tweener::ApplyAudioTargets},
        {TweenKindName::Move, TweenMethodName::To, &Tweener::BuildMoveToTargets, &Tweener::ApplyMoveTargets},
        {TweenKindName::Move, TweenMethodName::Add, &Tweener::BuildMoveRelativeTargets,
         &Tweener::ApplyMoveRelativeTargets},
        {TweenKindName::Move, TweenMethodName::By, &Tweener::BuildMoveRelativeTargets,
         &Tweener::ApplyMoveRelativeTargets},
        {TweenKindName::Scale, TweenMethodName::To, &Tweener::BuildScaleToTargets, &Tweener::ApplyScaleTargets},
        {TweenKindName::Scale, TweenMethodName::By, &Tweener::BuildScaleByTargets, &Tweener::ApplyScaleTargets},
        {TweenKindName::Scale, TweenMethodName::Add, &Tweener::BuildScaleAddTargets, &Tweener::ApplyScaleTargets},
        {TweenKindName::Rotate, TweenMethodName::To, &Tweener::BuildRotateToTargets, &Tweener::ApplyRotateTargets},
        {TweenKindName::Rotate, TweenMethodName::Add, &Tweener::BuildRotateAddTargets,
         &Tweener::ApplyRotateRelativeTargets},
        {TweenKindName::Rotate, TweenMethodName::By, &Tweener::BuildRotateByTargets,
         &Tweener::ApplyRotateRelativeTargets},
        {TweenKindName::Shake, TweenMethodName::Position, &Tweener::BuildShakePositionTargets,
         &Tweener::ApplyShakePositionTargets},
        {TweenKindName::Shake, TweenMethodName::Scale, &Tweener::BuildShakeScaleTargets,
         &Tweener::ApplyShakeScaleTargets},
        {TweenKindName::Shake, TweenMethodName::Rotation, &Tweener::BuildShakeRotationTargets,
         &Tweener::ApplyShakeRotationTargets},
        {TweenKindName::Punch, TweenMethodName::Position, &Tweener::BuildPunchPositionTargets,
         &Tweener::ApplyPunchPositionTargets},
        {TweenKindName::Punch, TweenMethodName::Rotation, &Tweener::BuildPunchRotationTargets,
         &Tweener::ApplyPunchRotationTargets},
        {TweenKindName::Punch, TweenMethodName::Scale, &Tweener::BuildPunchScaleTargets,
         &Tweener::ApplyPunchScaleTargets},
        {TweenKindName::Look, TweenMethodName::To, &Tweener::BuildLookTargets, &Tweener::ApplyLookTargets},
        {TweenKindName::OneShot, nullptr, &Tweener::BuildOneShotTargets, &Tweener::ApplyOneShotTargets},
    };
    for (const Row& row : rows) {
        if (kind != row.kind || (row.method != nullptr && method != row.method)) continue;
        void (Tweener::*build)() = row.build;
        ApplyFunction applyStep = row.apply;
        // Replaces both halves of the row together, so that the path builder is never stepped by
        // the plain move function.
        if (build == &Tweener::BuildMoveToTargets && args->Contains(TweenKey::Path)) {
            build = &Tweener::BuildMoveToPathTargets;
            applyStep = &Tweener::ApplyMoveToPathTargets;
        }
        (this->*build)();
        // A builder that discarded its tween binds nothing.
        if (!discarded) apply = applyStep;
        // The first matching row ends the search, even when its builder discarded the tween and
        // apply stays unset.
        return;
    }
    // Names that match no row bind nothing; BeginTween then removes the tween.
}

}  // namespace game
