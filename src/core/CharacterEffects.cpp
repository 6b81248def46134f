/*
 * Moves, places, colours or scales the characters of a TextCharacterMesh, one Step at a time, and
 * sets modified on the mesh after writing to it. The curve offset, the arc and the gradient wait
 * for a captured mesh unless always is set. The highlight sweep and the two waves write on every
 * Step and keep a phase of their own, which is read for the current Step first and then moved on
 * by the frame's delta time.
 */
#include "core/CharacterEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/WrapMode.h"

namespace game {

namespace {

// Brings a phase that fell below 0 back into the range 0 to 1: -0.1 - floor(-0.1) = 0.9, where a
// plain remainder would stay negative.
float Repeat(float x) {
    return x - std::floor(x);
}

}  // namespace

// Initialising the constant runs the registration during static initialisation, so no other code
// has to call it; the constants below work the same way.
const bool CharacterCurveOffset::registered = [] {
    engine::TypeRegistry::Register<CharacterCurveOffset, engine::MonoBehaviour>("CharacterCurveOffset")
        .Field("curve", &CharacterCurveOffset::curve)
        .Field("amplitude", &CharacterCurveOffset::amplitude)
        .Field("always", &CharacterCurveOffset::always);
    return true;
}();

const bool CharacterArcLayout::registered = [] {
    engine::TypeRegistry::Register<CharacterArcLayout, engine::MonoBehaviour>("CharacterArcLayout")
        .Field("radius", &CharacterArcLayout::radius)
        .Field("startAngle", &CharacterArcLayout::startAngle)
        .Field("spacing", &CharacterArcLayout::spacing)
        .Field("centred", &CharacterArcLayout::centred)
        .Field("always", &CharacterArcLayout::always);
    return true;
}();

const bool CharacterGradient::registered = [] {
    engine::TypeRegistry::Register<CharacterGradient, engine::MonoBehaviour>("CharacterGradient")
        .Field("firstColor", &CharacterGradient::firstColor)
        .Field("secondColor", &CharacterGradient::secondColor)
        .Field("always", &CharacterGradient::always);
    return true;
}();

const bool CharacterHighlightSweep::registered = [] {
    engine::TypeRegistry::Register<CharacterHighlightSweep, engine::MonoBehaviour>("CharacterHighlightSweep")
        .Field("curve", &CharacterHighlightSweep::curve)
        .Field("sweepTime", &CharacterHighlightSweep::sweepTime)
        .Field("width", &CharacterHighlightSweep::width)
        .Field("pause", &CharacterHighlightSweep::pause)
        .Field("firstColor", &CharacterHighlightSweep::firstColor)
        .Field("secondColor", &CharacterHighlightSweep::secondColor)
        .Field("highlightColor", &CharacterHighlightSweep::highlightColor)
        .Field("phase", &CharacterHighlightSweep::phase);
    return true;
}();

const bool CharacterScaleWave::registered = [] {
    engine::TypeRegistry::Register<CharacterScaleWave, engine::MonoBehaviour>("CharacterScaleWave")
        .Field("curve", &CharacterScaleWave::curve)
        .Field("period", &CharacterScaleWave::period)
        .Field("spread", &CharacterScaleWave::spread)
        .Field("maximumScale", &CharacterScaleWave::maximumScale)
        .Field("minimumScale", &CharacterScaleWave::minimumScale)
        .Field("phase", &CharacterScaleWave::phase);
    return true;
}();

const bool CharacterOffsetWave::registered = [] {
    engine::TypeRegistry::Register<CharacterOffsetWave, engine::MonoBehaviour>("CharacterOffsetWave")
        .Field("curve", &CharacterOffsetWave::curve)
        .Field("period", &CharacterOffsetWave::period)
        .Field("spread", &CharacterOffsetWave::spread)
        .Field("amplitude", &CharacterOffsetWave::amplitude)
        .Field("phase", &CharacterOffsetWave::phase);
    return true;
}();

// --- curve offset -------------------------------------------------------------

void CharacterCurveOffset::Step(TextCharacterMesh& target) {
    if (!target.captured && !always) return;
    const int count = target.get_CharacterCount();
    // Four characters read the curve at 0.25, 0.5, 0.75 and 1. The default curve is 1 at 0.5, so
    // the second one is offset by 5 in y.
    for (int i = 0; i < count; ++i)
        target.OffsetCharacter(i, amplitude * curve.Evaluate(static_cast<float>(i + 1) / static_cast<float>(count)));
    target.modified = true;
}

// --- arc ----------------------------------------------------------------------

void CharacterArcLayout::CreateHelpers() {
    // Awake and each Layout come through here, so a helper that is gone is made again. The arm
    // hangs from the pivot, and turning the pivot swings it round the circle.
    if (pivot.get() == nullptr) {
        pivot = engine::GameObject::Create(kPivotName);
        pivot->get_transform()->SetParent(get_transform());
    }
    if (arm.get() == nullptr) {
        arm = engine::GameObject::Create(kArmName);
        arm->get_transform()->SetParent(pivot->get_transform());
    }
}

void CharacterArcLayout::Layout(TextCharacterMesh& target) {
    CreateHelpers();
    engine::Transform* pivotTransform = pivot->get_transform();
    engine::Transform* armTransform = arm->get_transform();
    pivotTransform->set_position(engine::Vector3::zero);
    armTransform->set_localPosition(engine::Vector3(0.0f, radius, 0.0f));
    const int quads = target.get_CharacterCount();
    int spaces = 0;
    int letters = 0;
    // The character count leaves out spaces, so the text is walked until all quads are found;
    // spaces after the last letter get no slot.
    for (int k = 0; letters < quads; ++k) {
        if (target.IsSpace(k))
            ++spaces;
        else
            ++letters;
    }
    const int total = quads + spaces;
    // Positive angles lie left of the top, so the run steps down from left to right: five centred
    // slots 10 degrees apart start at 4 * 10 * 0.5 = 20 and end at -20. startAngle shifts them all
    // to the right.
    float angle = (centred ? static_cast<float>(total - 1) * spacing * 0.5f : 0.0f) - startAngle;
    int spacesSoFar = 0;
    for (int k = 0; k < total; ++k, angle -= spacing) {
        if (target.IsSpace(k)) {
            ++spacesSoFar;
            continue;
        }
        pivotTransform->set_localEulerAngles(engine::Vector3(0.0f, 0.0f, angle));
        // Quads are numbered without the spaces: in "A B" the B has slot 2 but quad 1.
        target.PlaceCharacter(k - spacesSoFar, *armTransform);
    }
}

void CharacterArcLayout::Step(TextCharacterMesh& target) {
    if (!target.captured && !always) return;
    Layout(target);
    target.modified = true;
}

// --- gradient -----------------------------------------------------------------

void CharacterGradient::Step(TextCharacterMesh& target) {
    if (!target.captured && !always) return;
    target.SetGradient(firstColor, secondColor);
    target.modified = true;
}

// --- highlight sweep ----------------------------------------------------------

void CharacterHighlightSweep::Step(TextCharacterMesh& target) {
    // Repainting the gradient first removes the band of the previous step.
    target.SetGradient(firstColor, secondColor);
    Sweep(target);
    Advance();
    target.modified = true;
    target.captured = true;
}

void CharacterHighlightSweep::Sweep(TextCharacterMesh& target) const {
    const int pairs = target.get_PairCount();
    for (int j = 0; j < pairs; ++j) {
        // Dividing by width fits the curve's 0 to 1 into that share of the text: at width 0.5,
        // phase 0 covers the first half and phase -1 the second.
        const float t = curve.Evaluate(phase + (static_cast<float>(j) / static_cast<float>(pairs)) / width);
        target.BlendPairColor(j, highlightColor, t);
    }
}

void CharacterHighlightSweep::Advance() {
    // The falling phase carries the band towards the end, one text length per sweepTime: with the
    // defaults 4 units a second, so 2 units in 0.5 seconds.
    phase -= (engine::Time::get_deltaTime() / sweepTime) / width;
    // Below -1 / width the band has passed the end. The default jump is 2 / 0.5 / 0.5 + 1 = 9,
    // from -2 to 7; adding it keeps the overshoot of the frame.
    if (phase < -1.0f / width) phase += (pause / sweepTime) / width + 1.0f;
}

// --- waves --------------------------------------------------------------------

void CharacterScaleWave::Initialise() {
    curve.set_postWrapMode(engine::WrapMode::Loop);
    target = GetComponent<TextCharacterMesh>();
}

engine::Vector3 CharacterScaleWave::ScaleAt(int i, int count) const {
    // At phase 0.75 and spread 1, index 3 of 4 gives u = 1.5, which the Loop mode set in
    // Initialise reads as 0.5, the default curve's peak. count must not be 0, and the loop in Step
    // never passes that.
    const float u = phase + spread * (static_cast<float>(i) / static_cast<float>(count));
    return minimumScale + (maximumScale - minimumScale) * std::clamp(curve.Evaluate(u), 0.0f, 1.0f);
}

void CharacterScaleWave::Step(TextCharacterMesh& target) {
    const int count = target.get_CharacterCount();
    for (int i = 0; i < count; ++i) target.ScaleCharacter(i, ScaleAt(i, count));
    AdvanceOnly();
    target.modified = true;
}

void CharacterScaleWave::AdvanceOnly() {
    phase = Repeat(phase - engine::Time::get_deltaTime() / period);
}

void CharacterOffsetWave::Initialise() {
    curve.set_postWrapMode(engine::WrapMode::Loop);
    target = GetComponent<TextCharacterMesh>();
}

engine::Vector3 CharacterOffsetWave::OffsetAt(int i, int count) const {
    const float u = phase + spread * (static_cast<float>(i) / static_cast<float>(count));
    // The curve is not clamped here, unlike in ScaleAt: where the default curve is -1, the offset
    // is -5 in y.
    return amplitude * curve.Evaluate(u);
}

void CharacterOffsetWave::Step(TextCharacterMesh& target) {
    const int count = target.get_CharacterCount();
    for (int i = 0; i < count; ++i) target.OffsetCharacter(i, OffsetAt(i, count));
    AdvanceOnly();
    target.modified = true;
}

void CharacterOffsetWave::AdvanceOnly() {
    phase = Repeat(phase - engine::Time::get_deltaTime() / period);
}

}  // namespace game
