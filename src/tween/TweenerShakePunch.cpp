/*
 * Shakes or punches the position, rotation or scale of game objects. The public functions pass
 * through Launch, which labels the table and attaches a Tweener. Build functions then store the
 * amount in row 1 of vectorTargets, with the start state where a step needs it, and Apply
 * functions use those rows. Shakes return to the start state and add a fresh random offset that
 * shrinks to nothing, while position and rotation punches apply just the change in a curve's
 * offset since the step before.
 */
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Random.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"
#include "tween/TweenValues.h"
#include "tween/Tweener.h"

namespace game {

using namespace tween_values;

namespace {

// Shared by all six effects; the method label selects position, rotation or scale.
void Launch(engine::GameObject* target, TweenArgs args, const char* kind, const char* method) {
    args = Tweener::NormalizeArgs(args);
    args->Set(TweenKey::Kind, std::string(kind));
    args->Set(TweenKey::Method, std::string(method));
    // The punch swings along its own curve, whatever easing the caller gave.
    if (kind == std::string_view(TweenKindName::Punch)) args->Set(TweenKey::Easing, TweenEaseKind::Punch);
    Tweener::AttachTween(target, args);
}

// Builds the two-entry table that the short overloads pass to their table versions.
TweenArgs AmountArgs(const engine::Vector3& amount, float time) {
    return Tweener::MakeArgs({std::string(TweenKey::Amount), amount, std::string(TweenKey::Time), time});
}

// Holds the start facing while `step` runs, when the table has a look target
// (the late update turns the object toward it after every step).
template <class Step>
void InStartFacing(engine::Transform& transform, const TweenTable& table, const engine::Vector3& startAngles,
                   Step step) {
    // The facing matters because a move in the object's own space follows its axes. If the object
    // had turned toward its target, the same offset would point another way.
    const bool looking = table.Contains(TweenKey::LookTarget);
    engine::Vector3 facing;
    if (looking) {
        facing = transform.get_eulerAngles();
        transform.set_eulerAngles(startAngles);
    }
    // The step runs right here, before the return, so lambdas that capture locals by reference are
    // fine.
    step();
    // Restores the facing from before the step, so the move leaves the look direction untouched.
    if (looking) transform.set_eulerAngles(facing);
}

}  // namespace

// ---- launch

void Tweener::ShakePosition(engine::GameObject* target, TweenArgs args) {
    Launch(target, std::move(args), TweenKindName::Shake, TweenMethodName::Position);
}
void Tweener::ShakePosition(engine::GameObject* target, const engine::Vector3& amount, float time) {
    ShakePosition(target, AmountArgs(amount, time));
}
void Tweener::ShakeScale(engine::GameObject* target, TweenArgs args) {
    Launch(target, std::move(args), TweenKindName::Shake, TweenMethodName::Scale);
}
void Tweener::ShakeScale(engine::GameObject* target, const engine::Vector3& amount, float time) {
    ShakeScale(target, AmountArgs(amount, time));
}
void Tweener::ShakeRotation(engine::GameObject* target, TweenArgs args) {
    Launch(target, std::move(args), TweenKindName::Shake, TweenMethodName::Rotation);
}
void Tweener::ShakeRotation(engine::GameObject* target, const engine::Vector3& amount, float time) {
    ShakeRotation(target, AmountArgs(amount, time));
}
void Tweener::PunchPosition(engine::GameObject* target, TweenArgs args) {
    Launch(target, std::move(args), TweenKindName::Punch, TweenMethodName::Position);
}
void Tweener::PunchPosition(engine::GameObject* target, const engine::Vector3& amount, float time) {
    PunchPosition(target, AmountArgs(amount, time));
}
void Tweener::PunchRotation(engine::GameObject* target, TweenArgs args) {
    Launch(target, std::move(args), TweenKindName::Punch, TweenMethodName::Rotation);
}
void Tweener::PunchRotation(engine::GameObject* target, const engine::Vector3& amount, float time) {
    PunchRotation(target, AmountArgs(amount, time));
}
void Tweener::PunchScale(engine::GameObject* target, TweenArgs args) {
    Launch(target, std::move(args), TweenKindName::Punch, TweenMethodName::Scale);
}
void Tweener::PunchScale(engine::GameObject* target, const engine::Vector3& amount, float time) {
    PunchScale(target, AmountArgs(amount, time));
}

// ---- targets

void Tweener::ReadAmount(engine::Vector3& amount) const {
    // A whole amount takes precedence over axis keys. Callers zero the row first, so an axis
    // without a key gets no motion.
    if (args->Contains(TweenKey::Amount)) {
        amount = As<engine::Vector3>(*args, TweenKey::Amount);
        return;
    }
    if (args->Contains(TweenKey::X)) amount.x = As<float>(*args, TweenKey::X);
    if (args->Contains(TweenKey::Y)) amount.y = As<float>(*args, TweenKey::Y);
    if (args->Contains(TweenKey::Z)) amount.z = As<float>(*args, TweenKey::Z);
}

// Rows: start position, amount, last drawn offset, and start angles for InStartFacing.
void Tweener::BuildShakePositionTargets() {
    engine::Transform& transform = *get_transform();
    vectorTargets.assign(4, engine::Vector3::zero);
    vectorTargets[0] = transform.get_position();
    vectorTargets[3] = transform.get_eulerAngles();
    ReadAmount(vectorTargets[1]);
}

void Tweener::BuildShakeScaleTargets() {
    vectorTargets.assign(3, engine::Vector3::zero);
    vectorTargets[0] = get_transform()->get_localScale();
    ReadAmount(vectorTargets[1]);
}

void Tweener::BuildShakeRotationTargets() {
    vectorTargets.assign(3, engine::Vector3::zero);
    vectorTargets[0] = get_transform()->get_eulerAngles();
    ReadAmount(vectorTargets[1]);
}

// Rows 1 to 4 hold the amplitude, the current offset, the offset already applied and the start
// angles. Row 0 stays zero and unused, since the steps work with differences and need no start
// position.
void Tweener::BuildPunchPositionTargets() {
    vectorTargets.assign(5, engine::Vector3::zero);
    vectorTargets[4] = get_transform()->get_eulerAngles();
    ReadAmount(vectorTargets[1]);
}

// Row 3, the offset already applied, must start at zero so that the first step applies its whole
// offset.
void Tweener::BuildPunchRotationTargets() {
    vectorTargets.assign(4, engine::Vector3::zero);
    ReadAmount(vectorTargets[1]);
}

// Keeps the start scale, because the scale step works from it and not from the last offset.
void Tweener::BuildPunchScaleTargets() {
    vectorTargets.assign(3, engine::Vector3::zero);
    vectorTargets[0] = get_transform()->get_localScale();
    ReadAmount(vectorTargets[1]);
}

// ---- shake steps: the start state plus one random offset within (1 - percentage) x amount

engine::Vector3 Tweener::DrawShakeOffset() {
    const float d = 1.0f - percentage;
    const engine::Vector3& amount = vectorTargets[1];
    // The bounds keep the amount's sign: a negative amount draws the mirrored offset.
    const auto draw = [d](float component) { return engine::Random::Range(-component * d, component * d); };
    engine::Vector3& offset = vectorTargets[2];
    offset.x = draw(amount.x);
    offset.y = draw(amount.y);
    offset.z = draw(amount.z);
    return offset;
}

void Tweener::ApplyShakePositionTargets() {
    engine::Transform& transform = *get_transform();
    // Recorded before the object is moved, as the hand-over needs the position from before the
    // step.
    stepStart = transform.get_position();
    InStartFacing(transform, *args, vectorTargets[3], [&] {
        // Returning to the start first keeps the random offsets from adding up into a drift. It
        // also overrides position changes made elsewhere during the shake.
        transform.set_position(vectorTargets[0]);
        transform.Translate(DrawShakeOffset(), space);
    });
    stepEnd = transform.get_position();
    HandOverToPhysics();
}

void Tweener::ApplyShakeScaleTargets() {
    engine::Transform& transform = *get_transform();
    transform.set_localScale(vectorTargets[0]);
    transform.set_localScale(vectorTargets[0] + DrawShakeOffset());
}

void Tweener::ApplyShakeRotationTargets() {
    engine::Transform& transform = *get_transform();
    stepStart = transform.get_eulerAngles();
    // The same reset as for position: the random turn applies to the start angles, not to the last
    // shaken ones.
    transform.set_eulerAngles(vectorTargets[0]);
    transform.Rotate(DrawShakeOffset(), space);
    stepEnd = transform.get_eulerAngles();
    HandOverRotationToPhysics();
}

// ---- punch steps: the change of the punch curve's offset since the last step

engine::Vector3 Tweener::PunchOffset() const {
    const engine::Vector3& amplitude = vectorTargets[1];
    return {PunchCurve(amplitude.x, percentage), PunchCurve(amplitude.y, percentage),
            PunchCurve(amplitude.z, percentage)};
}

void Tweener::ApplyPunchPositionTargets() {
    engine::Transform& transform = *get_transform();
    stepStart = transform.get_position();
    InStartFacing(transform, *args, vectorTargets[4], [&] {
        vectorTargets[2] = PunchOffset();
        // Moves by the difference alone: if the offset was 0.8 and is now 0.5, the object moves by
        // -0.3. Movement from elsewhere is therefore kept.
        transform.Translate(vectorTargets[2] - vectorTargets[3], space);
        // Has to come after the move, or the difference would be zero at every step.
        vectorTargets[3] = vectorTargets[2];
    });
    stepEnd = transform.get_position();
    HandOverToPhysics();
}

void Tweener::ApplyPunchRotationTargets() {
    engine::Transform& transform = *get_transform();
    stepStart = transform.get_eulerAngles();
    vectorTargets[2] = PunchOffset();
    // Turning by the difference keeps rotation added from elsewhere, as the position punch does
    // for movement.
    transform.Rotate(vectorTargets[2] - vectorTargets[3], space);
    vectorTargets[3] = vectorTargets[2];
    stepEnd = transform.get_eulerAngles();
    HandOverRotationToPhysics();
}

void Tweener::ApplyPunchScaleTargets() {
    vectorTargets[2] = PunchOffset();
    // Unlike the other punches this sets an absolute value, start plus offset, so scale changes
    // made elsewhere during the punch are overwritten.
    get_transform()->set_localScale(vectorTargets[0] + vectorTargets[2]);
}

}  // namespace game
