/*
 * Stops, pauses, resumes and counts tweens, on one object, on an object with its descendants, or
 * on everything in the active list. Calls for one object go through TweensOn to the components
 * themselves, while the global calls take the objects out of the active argument tables and repeat
 * the per-object call for each. Kinds are chosen by KindMatches, a prefix test on kind and method
 * joined together. CountAll and CountAllOfKind work on the tables alone, after dropping those of
 * destroyed objects.
 */
#include <functional>

#include "core/AsciiCase.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "tween/Tweener.h"

namespace game {

namespace {

// Applies `action` to the object, then (with children) to every descendant.
void OnObjectAndChildren(engine::GameObject* target, bool withChildren,
                         const std::function<void(engine::GameObject*)>& action) {
    // A null target ends the walk here, so the callers need no check of their own. The object is
    // handled before its children.
    if (target == nullptr) return;
    action(target);
    if (!withChildren) return;
    engine::Transform* transform = target->get_transform();
    for (int i = 0; i < transform->get_childCount(); ++i)
        OnObjectAndChildren(transform->GetChild(i)->get_gameObject(), true, action);
}

}  // namespace

// Tests whether the pattern is a prefix of kind and method joined, ignoring case. For kind "move"
// and method "to", the patterns "MOVE" and "moveto" match, "to" does not, and an empty pattern
// matches every tween.
bool Tweener::KindMatches(const std::string& kindName, const std::string& methodName, const std::string& pattern) {
    const std::string joined = kindName + methodName;
    if (pattern.size() > joined.size()) return false;
    return EqualsIgnoringCase(std::string_view(joined).substr(0, pattern.size()), pattern);
}

// Returns a separate list rather than working on the tables directly, because stopping a tween
// takes its table out of the active list and would upset a loop over it. An object with two tweens
// appears twice, so the operation runs on it twice.
std::vector<engine::GameObject*> Tweener::ListedObjects() {
    std::vector<engine::GameObject*> objects;
    for (const TweenArgs& table : ActiveArgs())
        if (const std::any* target = table->Find(TweenKey::Target))
            if (engine::GameObject* object = TweenTable::AsGameObject(*target)) objects.push_back(object);
    return objects;
}

std::vector<Tweener*> Tweener::TweensOn(engine::GameObject* target) {
    // Every component still on the object, also one discarded this frame (it
    // goes at the frame's end): stopping it again, pausing or resuming it is
    // harmless, and its table has already left the list.
    if (target == nullptr || !target->IsAlive()) return {};
    return target->GetComponents<Tweener>();
}

// ---- stopping

void Tweener::StopTweens(engine::GameObject* target, bool withChildren) {
    OnObjectAndChildren(target, withChildren, [](engine::GameObject* object) {
        for (Tweener* tween : TweensOn(object)) tween->Discard();
    });
}

void Tweener::StopTweensOfKind(engine::GameObject* target, const std::string& kindText, bool withChildren) {
    OnObjectAndChildren(target, withChildren, [&kindText](engine::GameObject* object) {
        for (Tweener* tween : TweensOn(object))
            if (KindMatches(tween->kind, tween->method, kindText)) tween->Discard();
    });
}

// The name must be equal in full and in case, unlike the kind patterns; all tweens that share the
// name are stopped.
void Tweener::StopTweensNamed(engine::GameObject* target, const std::string& name, bool withChildren) {
    OnObjectAndChildren(target, withChildren, [&name](engine::GameObject* object) {
        for (Tweener* tween : TweensOn(object))
            if (tween->tweenName == name) tween->Discard();
    });
}

void Tweener::StopAll() {
    for (engine::GameObject* object : ListedObjects()) StopTweens(object);
    // Clears what the loop could not reach, such as a table without a target object.
    ActiveArgs().clear();
}

void Tweener::StopAllOfKind(const std::string& kindText) {
    for (engine::GameObject* object : ListedObjects()) StopTweensOfKind(object, kindText);
}

void Tweener::StopAllNamed(const std::string& name) {
    for (engine::GameObject* object : ListedObjects()) StopTweensNamed(object, name);
}

// ---- pausing and resuming

void Tweener::Pause() {
    // Pausing again would take the time since the wait began off the delay once more.
    if (isPaused) return;
    // Only a wait in progress has time to take off; a running pass keeps the delay of its later passes.
    if (delay > 0.0f && delayWait.IsRunning()) {
        // The delay shrinks to what is left of it: a wait of 5 seconds begun at time 10 and paused
        // at time 12 leaves 3. The wait is then stopped so that it cannot run out during the
        // pause.
        delay -= engine::Time::get_time() - delayStartTime;
        StopCoroutine(delayWait);
    }
    isPaused = true;
    set_enabled(false);
}

void Tweener::PauseTweens(engine::GameObject* target, bool withChildren) {
    OnObjectAndChildren(target, withChildren, [](engine::GameObject* object) {
        for (Tweener* tween : TweensOn(object)) tween->Pause();
    });
}

void Tweener::PauseTweensOfKind(engine::GameObject* target, const std::string& kindText, bool withChildren) {
    OnObjectAndChildren(target, withChildren, [&kindText](engine::GameObject* object) {
        for (Tweener* tween : TweensOn(object))
            if (KindMatches(tween->kind, tween->method, kindText)) tween->Pause();
    });
}

void Tweener::PauseAll() {
    for (engine::GameObject* object : ListedObjects()) PauseTweens(object);
}

void Tweener::PauseAllOfKind(const std::string& kindText) {
    for (engine::GameObject* object : ListedObjects()) PauseTweensOfKind(object, kindText);
}

void Tweener::ResumeTweens(engine::GameObject* target, bool withChildren) {
    OnObjectAndChildren(target, withChildren, [](engine::GameObject* object) {
        // Enabling a tween that is already running changes nothing, so tweens need not be checked
        // for being paused.
        for (Tweener* tween : TweensOn(object)) tween->set_enabled(true);
    });
}

void Tweener::ResumeTweensOfKind(engine::GameObject* target, const std::string& kindText, bool withChildren) {
    OnObjectAndChildren(target, withChildren, [&kindText](engine::GameObject* object) {
        for (Tweener* tween : TweensOn(object))
            if (KindMatches(tween->kind, tween->method, kindText)) tween->set_enabled(true);
    });
}

void Tweener::ResumeAll() {
    for (engine::GameObject* object : ListedObjects()) ResumeTweens(object);
}

void Tweener::ResumeAllOfKind(const std::string& kindText) {
    for (engine::GameObject* object : ListedObjects()) ResumeTweensOfKind(object, kindText);
}

// ---- counting

int Tweener::CountTweens(engine::GameObject* target) { return static_cast<int>(TweensOn(target).size()); }

// Counts components on the object, so one discarded earlier in the same frame is still included,
// whereas the global counts go by tables and leave it out.
int Tweener::CountTweensOfKind(engine::GameObject* target, const std::string& kindText) {
    int count = 0;
    for (Tweener* tween : TweensOn(target))
        if (KindMatches(tween->kind, tween->method, kindText)) ++count;
    return count;
}

int Tweener::CountAll() {
    // Tables of destroyed objects would otherwise be counted as running tweens.
    DropTablesOfDestroyedObjects();
    return static_cast<int>(ActiveArgs().size());
}

int Tweener::CountAllOfKind(const std::string& kindText) {
    DropTablesOfDestroyedObjects();
    int count = 0;
    // Kind and method are read from the table here, not from the component's fields as in the
    // per-object calls.
    for (const TweenArgs& table : ActiveArgs())
        if (KindMatches(table->GetText(TweenKey::Kind), table->GetText(TweenKey::Method), kindText)) ++count;
    return count;
}

}  // namespace game
