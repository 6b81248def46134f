/*
 * Moves objects to a point, from a point, or by an offset. The public launch methods normalize the
 * argument table, record kind and method in it and pass it to AttachTween. The Build methods turn
 * that table into vectorTargets, and the Apply methods ease between those entries on every step,
 * so a Build must have run before its Apply. The Apply methods also record stepStart and stepEnd,
 * which HandOverToPhysics uses to replay the step through a Rigidbody. MoveUpdate attaches no
 * tween and makes one damped step directly.
 */
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"
#include "tween/TweenValues.h"
#include "tween/Tweener.h"

namespace game {

using namespace tween_values;

namespace {

// Read and write with the same flag: a local position handed to SetPosition as a world position
// would displace any object whose parent is not at the origin.
engine::Vector3 PositionOf(const engine::Transform& transform, bool local) {
    return local ? transform.get_localPosition() : transform.get_position();
}

void SetPosition(engine::Transform& transform, bool local, const engine::Vector3& value) {
    if (local) transform.set_localPosition(value);
    else transform.set_position(value);
}

// An end point from the position key (a Transform's world position or a point;
// anything else leaves `point`), else from the single axis keys.
void ReadPoint(const TweenTable& table, const char* pointKey, engine::Vector3& point) {
    if (const std::any* position = table.Find(pointKey)) {
        // A destroyed transform counts as a value of another type.
        if (engine::Transform* transform = TweenTable::AsTransform(position)) point = transform->get_position();
        else if (Is<engine::Vector3>(position)) point = std::any_cast<engine::Vector3>(*position);
        // A position key ends the search even when its value was unusable, so the single axis keys
        // are then ignored.
        return;
    }
    // Axes without a key keep what the caller put into `point`. With (1, 2, 3) passed in and just
    // x = 5 in the table, the result is (5, 2, 3).
    if (table.Contains(TweenKey::X)) point.x = As<float>(table, TweenKey::X);
    if (table.Contains(TweenKey::Y)) point.y = As<float>(table, TweenKey::Y);
    if (table.Contains(TweenKey::Z)) point.z = As<float>(table, TweenKey::Z);
}

bool FacesAlongPath(const TweenTable& table) { return Or<bool>(table, TweenKey::FaceAlongPath, false); }

}  // namespace

void Tweener::MoveTo(engine::GameObject* target, TweenArgs args) {
    args = NormalizeArgs(args);
    if (engine::Transform* transform = TweenTable::AsTransform(args->Find(TweenKey::Position))) {
        // The end point is fixed at launch: the transform is replaced by its present position, so
        // its later movement does not shift the goal.
        args->Set(TweenKey::Position, transform->get_position());
        args->Set(TweenKey::Rotation, transform->get_eulerAngles());
        args->Set(TweenKey::Scale, transform->get_localScale());
    }
    args->Set(TweenKey::Kind, std::string(TweenKindName::Move));
    args->Set(TweenKey::Method, std::string(TweenMethodName::To));
    AttachTween(target, args);
}

void Tweener::MoveTo(engine::GameObject* target, const engine::Vector3& position, float time) {
    // The list alternates key and value, so entries have to be added in pairs.
    MoveTo(target, MakeArgs({std::string(TweenKey::Position), position, std::string(TweenKey::Time), time}));
}

void Tweener::MoveFrom(engine::GameObject* target, TweenArgs args) {
    RequireTarget(target, "MoveFrom");
    args = NormalizeArgs(args);
    const bool local = Or<bool>(*args, TweenKey::LocalSpace, TweenDefaults::localSpace);
    engine::Transform& transform = *target->get_transform();
    if (args->Contains(TweenKey::Path)) {
        std::vector<engine::Vector3> points;
        // Nothing has been moved or attached yet, so a path with a missing transform leaves the
        // object as it was.
        if (!ReadPathPoints(*args, points)) return;
        // This test must come before back() and front(), which are undefined on an empty vector.
        if (points.empty()) {
            engine::Debug::LogError("Tween path refused: a move from an empty path has no point to start at", target);
            return;
        }
        if (points.back() != transform.get_position()) {
            // The object's present place becomes the last point, so the path leads back to where
            // it stood. This has to happen before SetPosition below moves the object to the first
            // point.
            points.push_back(PositionOf(transform, local));
        }
        SetPosition(transform, local, points.front());
        // Stores the extended list as plain points, also when the caller gave transforms.
        args->Set(TweenKey::Path, points);
    } else {
        const engine::Vector3 current = PositionOf(transform, local);
        engine::Vector3 from = current;
        ReadPoint(*args, TweenKey::Position, from);
        // The object jumps to the start at once, and the tween brings it back. With the object at
        // (1, 2, 3) and x = 5 given, it starts at (5, 2, 3) and travels to (1, 2, 3).
        SetPosition(transform, local, from);
        // Setting the position key also overrides any single axis keys still in the table, because
        // ReadPoint looks at it first.
        args->Set(TweenKey::Position, current);
    }
    args->Set(TweenKey::Kind, std::string(TweenKindName::Move));
    args->Set(TweenKey::Method, std::string(TweenMethodName::To));
    AttachTween(target, args);
}

void Tweener::MoveFrom(engine::GameObject* target, const engine::Vector3& position, float time) {
    MoveFrom(target, MakeArgs({std::string(TweenKey::Position), position, std::string(TweenKey::Time), time}));
}

namespace {

// The add and by moves read nothing at launch: they differ only in their method name.
void LaunchRelativeMove(engine::GameObject* target, TweenArgs args, const char* method) {
    args = Tweener::NormalizeArgs(args);
    args->Set(TweenKey::Kind, std::string(TweenKindName::Move));
    args->Set(TweenKey::Method, std::string(method));
    Tweener::AttachTween(target, args);
}

}  // namespace

void Tweener::MoveAdd(engine::GameObject* target, TweenArgs args) {
    LaunchRelativeMove(target, std::move(args), TweenMethodName::Add);
}

void Tweener::MoveAdd(engine::GameObject* target, const engine::Vector3& amount, float time) {
    MoveAdd(target, MakeArgs({std::string(TweenKey::Amount), amount, std::string(TweenKey::Time), time}));
}

void Tweener::MoveBy(engine::GameObject* target, TweenArgs args) {
    LaunchRelativeMove(target, std::move(args), TweenMethodName::By);
}

void Tweener::MoveBy(engine::GameObject* target, const engine::Vector3& amount, float time) {
    MoveBy(target, MakeArgs({std::string(TweenKey::Amount), amount, std::string(TweenKey::Time), time}));
}

void Tweener::BuildMoveToTargets() {
    engine::Transform& transform = *get_transform();
    // Slot 0 is the start, slot 1 the end and slot 2 the current value. Filling all three with the
    // start makes axes without a given end stay put.
    vectorTargets.assign(3, PositionOf(transform, localSpace));
    ReadPoint(*args, TweenKey::Position, vectorTargets[1]);
    if (FacesAlongPath(*args)) args->Set(TweenKey::LookTarget, vectorTargets[1]);
    DurationFromSpeed(vectorTargets[0], vectorTargets[1]);
}

void Tweener::ApplyMoveTargets() {
    engine::Transform& transform = *get_transform();
    // World coordinates even for a local move, since HandOverToPhysics works with world positions.
    stepStart = transform.get_position();
    engine::Vector3& current = vectorTargets[2];
    current.x = ease(vectorTargets[0].x, vectorTargets[1].x, percentage);
    current.y = ease(vectorTargets[0].y, vectorTargets[1].y, percentage);
    current.z = ease(vectorTargets[0].z, vectorTargets[1].z, percentage);
    SetPosition(transform, localSpace, current);
    // Makes the end exact for curves that miss it: ExpoOut from 0 to 10 would stop at about 9.99.
    if (percentage == 1.0f) SetPosition(transform, localSpace, vectorTargets[1]);
    // Read back after the write, so that a local move is converted to its world position by the
    // transform itself.
    stepEnd = transform.get_position();
    HandOverToPhysics();
}

void Tweener::BuildMoveRelativeTargets() {
    engine::Transform& transform = *get_transform();
    // Slots 0 to 2 are start, end and current value; slot 3 is the value already applied and slot
    // 4 the facing at the start. Slot 3 begins equal to the start, so the first increment is
    // measured from there.
    vectorTargets.assign(5, transform.get_position());
    vectorTargets[4] = transform.get_eulerAngles();
    if (args->Contains(TweenKey::Amount)) {
        // A whole amount takes precedence over the axis keys. From (1, 0, 0) an amount of (2, 0,
        // 0) gives the end (3, 0, 0).
        vectorTargets[1] = vectorTargets[0] + As<engine::Vector3>(*args, TweenKey::Amount);
    } else {
        if (args->Contains(TweenKey::X)) vectorTargets[1].x = vectorTargets[0].x + As<float>(*args, TweenKey::X);
        if (args->Contains(TweenKey::Y)) vectorTargets[1].y = vectorTargets[0].y + As<float>(*args, TweenKey::Y);
        if (args->Contains(TweenKey::Z)) vectorTargets[1].z = vectorTargets[0].z + As<float>(*args, TweenKey::Z);
    }
    if (FacesAlongPath(*args)) args->Set(TweenKey::LookTarget, vectorTargets[1]);
    DurationFromSpeed(vectorTargets[0], vectorTargets[1]);
}

void Tweener::ApplyMoveRelativeTargets() {
    engine::Transform& transform = *get_transform();
    stepStart = transform.get_position();
    const bool looking = args->Contains(TweenKey::LookTarget);
    engine::Vector3 facing;
    if (looking) {
        facing = transform.get_eulerAngles();
        // A translation in the object's own space follows its current axes. While the object is
        // also turning, the starting facing is put back for the move, or the direction would bend
        // with each turn; the real facing returns afterwards.
        transform.set_eulerAngles(vectorTargets[4]);
    }
    engine::Vector3& current = vectorTargets[2];
    current.x = ease(vectorTargets[0].x, vectorTargets[1].x, percentage);
    current.y = ease(vectorTargets[0].y, vectorTargets[1].y, percentage);
    current.z = ease(vectorTargets[0].z, vectorTargets[1].z, percentage);
    // No end snap: the increments add up to what the curve gives at the pass's end
    // (short of the offset for a curve that does not reach 1, such as the default).
    transform.Translate(current - vectorTargets[3], space);
    // Remembers what has been applied, so the next step moves by the difference alone: eased
    // values 3 and then 5 move the object by 3 and then by 2. Movement from elsewhere between
    // steps is therefore kept.
    vectorTargets[3] = current;
    if (looking) transform.set_eulerAngles(facing);
    stepEnd = transform.get_position();
    HandOverToPhysics();
}

// A speed replaces the duration set before: a distance of 10 at speed 5 takes 2. Without the key
// the duration stays untouched. Rotations use this as well, with angles in place of positions.
void Tweener::DurationFromSpeed(const engine::Vector3& from, const engine::Vector3& to) {
    if (args->Contains(TweenKey::Speed))
        duration = std::abs(engine::Vector3::Distance(from, to)) / As<float>(*args, TweenKey::Speed);
}

void Tweener::HandOverToPhysics() {
    if (!physics) return;
    engine::Transform& transform = *get_transform();
    // Takes the direct move back and lets the Rigidbody travel to the same place, so the physics
    // engine sees a movement and not a teleport. Both step positions must come from the step just
    // applied.
    transform.set_position(stepStart);
    if (auto* body = get_gameObject()->GetComponent<engine::Rigidbody>()) body->MovePosition(stepEnd);
}

void Tweener::MoveUpdate(engine::GameObject* target, const TweenArgs& args) {
    RequireTarget(target, "MoveUpdate");
    (void)NormalizeArgs(args);
    engine::Transform& transform = *target->get_transform();
    // Kept in world coordinates so that the transform can be put back before the Rigidbody makes
    // the move.
    const engine::Vector3 pre = transform.get_position();
    const float smoothTime = args->Contains(TweenKey::Time)
                                 ? As<float>(*args, TweenKey::Time) * TweenDefaults::smoothTimeFactor
                                 : TweenDefaults::smoothTime;
    const bool local = Or<bool>(*args, TweenKey::LocalSpace, TweenDefaults::localSpace);
    const engine::Vector3 start = PositionOf(transform, local);
    // Starting from the present position means that axes missing from the table have no distance
    // to cover.
    engine::Vector3 end = start;
    ReadPoint(*args, TweenKey::Position, end);
    engine::Vector3 velocity;
    const engine::Vector3 next(engine::Mathf::SmoothDamp(start.x, end.x, velocity.x, smoothTime),
                               engine::Mathf::SmoothDamp(start.y, end.y, velocity.y, smoothTime),
                               engine::Mathf::SmoothDamp(start.z, end.z, velocity.z, smoothTime));
    // Overwrites the look target in the caller's own table, so the entry is still there after the
    // call.
    if (FacesAlongPath(*args)) args->Set(TweenKey::LookTarget, next);
    // The turn comes before the move: once the object stood at `next`, there would be no direction
    // left to look in.
    if (args->Contains(TweenKey::LookTarget)) LookUpdate(target, args);
    SetPosition(transform, local, next);
    if (auto* body = target->GetComponent<engine::Rigidbody>()) {
        const engine::Vector3 post = transform.get_position();
        transform.set_position(pre);
        body->MovePosition(post);
    }
}

void Tweener::MoveUpdate(engine::GameObject* target, const engine::Vector3& position, float time) {
    MoveUpdate(target, MakeArgs({std::string(TweenKey::Position), position, std::string(TweenKey::Time), time}));
}

}  // namespace game
