/*
 * Moves one progress number between 0 and 1 and turns it into a per-character value that each
 * subclass applies to the mesh in its own way. Step drives the work: Advance moves progress, then
 * Apply asks Value for each character's place on the curve, and Value gets its stagger from
 * OrderIndex. The showing flag, set by the four protocol methods, picks the direction, duration,
 * curve and order used on the next step. Initialise runs from Awake to find the target and replace
 * zero durations before Advance divides by them.
 */
#include "core/CharacterReveal.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace game {

namespace {

// Registers a subclass with CharacterReveal as its parent and hands back the type info, so that a
// subclass with fields of its own can chain them.
template <class T>
engine::TypeInfo& RegisterReveal(const char* name) {
    return engine::TypeRegistry::Register<T, CharacterReveal>(name);
}

}  // namespace

const bool CharacterReveal::registered = [] {
    engine::TypeRegistry::Register<CharacterReveal, VromiTransition>("CharacterReveal")
        .Field("showing", &CharacterReveal::showing)
        .Field("forwardIn", &CharacterReveal::forwardIn)
        .Field("forwardOut", &CharacterReveal::forwardOut)
        .Field("curveIn", &CharacterReveal::curveIn)
        .Field("durationIn", &CharacterReveal::durationIn)
        .Field("curveOut", &CharacterReveal::curveOut)
        .Field("durationOut", &CharacterReveal::durationOut)
        .Field("progress", &CharacterReveal::progress);
    return true;
}();

// The comma operator drops the returned type info and yields true; the constant exists so that
// registration runs during static initialisation.
const bool CharacterRevealAlpha::registered = (RegisterReveal<CharacterRevealAlpha>("CharacterRevealAlpha"), true);
const bool CharacterRevealScale::registered = (RegisterReveal<CharacterRevealScale>("CharacterRevealScale"), true);
const bool CharacterRevealStretch::registered =
    (RegisterReveal<CharacterRevealStretch>("CharacterRevealStretch"), true);
const bool CharacterRevealSquash::registered = (RegisterReveal<CharacterRevealSquash>("CharacterRevealSquash"), true);
const bool CharacterRevealSlide::registered = [] {
    RegisterReveal<CharacterRevealSlide>("CharacterRevealSlide")
        .Field("offsetIn", &CharacterRevealSlide::offsetIn)
        .Field("offsetOut", &CharacterRevealSlide::offsetOut);
    return true;
}();

// Only the direction changes. Progress is kept, so a show that interrupts a hide goes on from
// where the hide had got to.
bool CharacterReveal::BeginShow() {
    showing = true;
    return false;
}

bool CharacterReveal::BeginHide() {
    showing = false;
    return false;
}

bool CharacterReveal::SetShowing(bool flag) {
    showing = flag;
    return false;
}

bool CharacterReveal::SetHiding(bool flag) {
    showing = !flag;
    return false;
}

// Exact comparison works here because the clamp in Advance returns the bound itself once progress
// reaches or passes it.
bool CharacterReveal::get_IsDone() const {
    return showing ? progress == 1.0f : progress == 0.0f;
}

void CharacterReveal::Initialise() {
    target = GetComponent<TextCharacterMesh>();
    // Advance divides by both durations, and a zero frame time over a zero duration would make
    // progress NaN. With 0.01 the reveal ends within one frame of 10 ms or longer.
    if (durationIn == 0.0f) durationIn = 0.01f;
    if (durationOut == 0.0f) durationOut = 0.01f;
}

void CharacterReveal::Step(TextCharacterMesh& mesh) {
    // The vertex test comes first, so progress does not move while the mesh has fewer than four
    // vertices.
    if (mesh.get_VertexCount() < 4 || !Advance()) return;
    Apply(mesh);
    mesh.modified = true;
}

bool CharacterReveal::Advance() {
    float dt = engine::Time::get_deltaTime();
    const float timeScale = engine::Time::get_timeScale();
    // Undoes the time scale: at scale 0.5 a scaled delta of 0.01 becomes 0.02. Zero is left out
    // because it cannot be divided by.
    if (timeScale != 1.0f && timeScale != 0.0f) dt /= timeScale;
    progress = showing ? std::clamp(progress + dt / durationIn, 0.0f, 1.0f)
                       : std::clamp(progress - dt / durationOut, 0.0f, 1.0f);
    if (progress == lastProgress) return false;
    lastProgress = progress;
    return true;
}

// With four characters, forward gives 0, 1, 2, 3 and backward gives 4, 3, 2, 1.
float CharacterReveal::OrderIndex(int i) const {
    const int count = target.get() != nullptr ? target->get_CharacterCount() : 0;
    const bool forward = showing ? forwardIn : forwardOut;
    return forward ? static_cast<float>(i) : static_cast<float>(count - i);
}

// Progress is doubled so that half of it covers the stagger and half a character's own curve.
// Showing four characters forward at progress 0.5, character 0 evaluates the curve at 1 and
// character 2 at 0.5. At progress 1 the argument is at least 1 for every character, since the
// order is at most 1.
float CharacterReveal::Value(int i) const {
    const int count = target.get() != nullptr ? target->get_CharacterCount() : 0;
    const float order = count > 0 ? OrderIndex(i) / static_cast<float>(count) : 0.0f;
    return showing ? curveIn.Evaluate(2.0f * progress - order) : curveOut.Evaluate(2.0f - 2.0f * progress - order);
}

void CharacterRevealAlpha::Apply(TextCharacterMesh& mesh) {
    for (int i = 0; i < mesh.get_CharacterCount(); ++i) mesh.SetCharacterAlpha(i, Value(i));
}

void CharacterRevealScale::Apply(TextCharacterMesh& mesh) {
    for (int i = 0; i < mesh.get_CharacterCount(); ++i) {
        const float v = Value(i);
        mesh.ScaleCharacter(i, engine::Vector3(v, v, v));
    }
}

void CharacterRevealStretch::Apply(TextCharacterMesh& mesh) {
    for (int i = 0; i < mesh.get_CharacterCount(); ++i) mesh.ScaleCharacter(i, engine::Vector3(Value(i), 1.0f, 1.0f));
}

void CharacterRevealSquash::Apply(TextCharacterMesh& mesh) {
    for (int i = 0; i < mesh.get_CharacterCount(); ++i)
        mesh.ScaleCharacterAbout(i, engine::Vector3(1.0f, Value(i), 1.0f), engine::Vector3::zero);
}

void CharacterRevealSlide::Apply(TextCharacterMesh& mesh) {
    // The offset fades as the value rises: with an offset of 100, a value of 0.25 leaves 75 and a
    // value of 1 leaves none.
    for (int i = 0; i < mesh.get_CharacterCount(); ++i)
        mesh.OffsetCharacter(i, (showing ? offsetIn : offsetOut) * (1.0f - Value(i)));
}

}  // namespace game
