/*
 * Eases a plain value instead of a property of the object. ValueTo picks a method label from the
 * type stored under From and attaches the tween. The matching Build function loads start, end and
 * a working slot into a list for that type, and the Apply function writes each result to the table
 * under UpdateValue. Nothing here touches the transform.
 */
#include <cmath>

#include "tween/TweenValues.h"
#include "tween/Tweener.h"

namespace game {

using namespace tween_values;

void Tweener::ValueTo(engine::GameObject* target, TweenArgs args) {
    args = NormalizeArgs(args);
    // Without all three keys the call ends quietly and no tween is attached.
    if (!args->Contains(TweenKey::OnUpdate) || !args->Contains(TweenKey::From) || !args->Contains(TweenKey::To))
        return;
    args->Set(TweenKey::Kind, std::string(TweenKindName::Value));
    const std::any& from = *args->Find(TweenKey::From);
    const char* valueMethod = nullptr;
    // The stored type must match exactly, as typeid makes no conversions. The type under From
    // alone decides, and the Build function then reads To as that same type.
    if (from.type() == typeid(engine::Vector2)) valueMethod = TweenMethodName::Vector2;
    else if (from.type() == typeid(engine::Vector3)) valueMethod = TweenMethodName::Vector3;
    else if (from.type() == typeid(engine::Rect)) valueMethod = TweenMethodName::Rect;
    else if (from.type() == typeid(float)) valueMethod = TweenMethodName::Float;
    else if (from.type() == typeid(engine::Color)) valueMethod = TweenMethodName::Color;
    // A From of some other type ends the call here, before anything is attached.
    if (valueMethod == nullptr) return;
    args->Set(TweenKey::Method, std::string(valueMethod));
    // Linear is a fallback for values; an easing given by the caller is kept.
    if (!args->Contains(TweenKey::Easing)) args->Set(TweenKey::Easing, TweenEaseKind::Linear);
    AttachTween(target, args);
}

// A speed replaces the duration with distance divided by speed: from 10 to 4 at speed 2 gives 6 /
// 2 = 3. The absolute value keeps falling ranges from giving a negative duration.
void Tweener::BuildValueFloatTargets() {
    floatTargets = {As<float>(*args, TweenKey::From), As<float>(*args, TweenKey::To), 0.0f};
    if (args->Contains(TweenKey::Speed))
        duration = std::abs(floatTargets[0] - floatTargets[1]) / As<float>(*args, TweenKey::Speed);
}

void Tweener::BuildValueVector2Targets() {
    vector2Targets = {As<engine::Vector2>(*args, TweenKey::From), As<engine::Vector2>(*args, TweenKey::To),
                      engine::Vector2()};
    // The distance is the straight line between the points, so both components share one duration
    // and arrive together. From (0, 0) to (3, 4) at speed 2 it is 5 / 2 = 2.5.
    if (args->Contains(TweenKey::Speed))
        duration = std::abs(engine::Vector2::Distance(vector2Targets[0], vector2Targets[1])) /
                   As<float>(*args, TweenKey::Speed);
}

void Tweener::BuildValueVector3Targets() {
    vectorTargets = {As<engine::Vector3>(*args, TweenKey::From), As<engine::Vector3>(*args, TweenKey::To),
                     engine::Vector3()};
    // Same rule as for two components, with the length measured in three dimensions.
    if (args->Contains(TweenKey::Speed))
        duration = std::abs(engine::Vector3::Distance(vectorTargets[0], vectorTargets[1])) /
                   As<float>(*args, TweenKey::Speed);
}

// Colour targets are a list of rows, and a value tween fills a single one, which the Apply
// function reads as row 0. A speed key has no effect on colours.
void Tweener::BuildValueColorTargets() {
    colourTargets = {{As<engine::Color>(*args, TweenKey::From), As<engine::Color>(*args, TweenKey::To),
                      engine::Color()}};
}

// Speed is not read here either, so the duration stays as it was set.
void Tweener::BuildValueRectTargets() {
    rectTargets = {As<engine::Rect>(*args, TweenKey::From), As<engine::Rect>(*args, TweenKey::To), engine::Rect()};
}

void Tweener::ApplyValueFloatTargets() {
    floatTargets[2] = ease(floatTargets[0], floatTargets[1], percentage);
    // At percentage 1 the exact end value is published, whatever the curve returns there. The
    // eased slot itself is not corrected.
    args->Set(TweenKey::UpdateValue, percentage == 1.0f ? floatTargets[1] : floatTargets[2]);
}

void Tweener::ApplyValueVector2Targets() {
    engine::Vector2& current = vector2Targets[2];
    current.x = ease(vector2Targets[0].x, vector2Targets[1].x, percentage);
    current.y = ease(vector2Targets[0].y, vector2Targets[1].y, percentage);
    // The table receives the same type that From had, so a reader of UpdateValue can rely on it.
    args->Set(TweenKey::UpdateValue, percentage == 1.0f ? vector2Targets[1] : current);
}

void Tweener::ApplyValueVector3Targets() {
    // Refers to the working slot, so easing changes row 2 while the start and end rows stay intact
    // for later steps.
    engine::Vector3& current = vectorTargets[2];
    current.x = ease(vectorTargets[0].x, vectorTargets[1].x, percentage);
    current.y = ease(vectorTargets[0].y, vectorTargets[1].y, percentage);
    current.z = ease(vectorTargets[0].z, vectorTargets[1].z, percentage);
    args->Set(TweenKey::UpdateValue, percentage == 1.0f ? vectorTargets[1] : current);
}

void Tweener::ApplyValueColorTargets() {
    std::vector<engine::Color>& row = colourTargets[0];
    row[2].r = ease(row[0].r, row[1].r, percentage);
    row[2].g = ease(row[0].g, row[1].g, percentage);
    row[2].b = ease(row[0].b, row[1].b, percentage);
    // Alpha is eased like the other channels, so a tween can fade as well as change hue.
    row[2].a = ease(row[0].a, row[1].a, percentage);
    args->Set(TweenKey::UpdateValue, percentage == 1.0f ? row[1] : row[2]);
}

void Tweener::ApplyValueRectTargets() {
    // Position and size are eased separately: with linear easing, a width going from 100 to 200 is
    // 125 at percentage 0.25, wherever x and y are by then.
    engine::Rect& current = rectTargets[2];
    current.x = ease(rectTargets[0].x, rectTargets[1].x, percentage);
    current.y = ease(rectTargets[0].y, rectTargets[1].y, percentage);
    current.width = ease(rectTargets[0].width, rectTargets[1].width, percentage);
    current.height = ease(rectTargets[0].height, rectTargets[1].height, percentage);
    args->Set(TweenKey::UpdateValue, percentage == 1.0f ? rectTargets[1] : current);
}

}  // namespace game
