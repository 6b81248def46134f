/*
 * Tweens the colour or alpha of an object, and by default of its whole subtree, by giving each
 * object its own tween. ColourSource decides which component holds the colour, and ReadColour
 * followed by ReadAlpha turns the argument table into an end colour. The To and From calls handle
 * the children first, then attach a tween whose targets are built as rows of start, end and
 * current colour, one row per material for a renderer and a single row otherwise. The alpha calls
 * go through the colour ones with a different key in the table. ColourUpdate attaches no tween and
 * takes one smoothed step per call.
 */
#include <memory>

#include "engine/Exceptions.h"
#include "engine/GUIText.h"
#include "engine/GUITexture.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/Mathf.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "tween/TweenValues.h"
#include "tween/Tweener.h"

namespace game {

using namespace tween_values;

namespace {

// Where an object's colour lives, first found first: a GUI texture, a GUI text's
// material, a renderer's materials, a light. None: the colour reads (0, 0, 0, 0)
// and nothing is written.
struct ColourSource {
    // Each lookup runs only if the earlier ones found nothing, so at most one of the four pointers
    // is set and the rest of the code can test them in any order.
    explicit ColourSource(const engine::GameObject& object)
        : texture(object.GetComponent<engine::GUITexture>()),
          text(texture == nullptr ? object.GetComponent<engine::GUIText>() : nullptr),
          renderer(texture == nullptr && text == nullptr ? object.GetComponent<engine::Renderer>() : nullptr),
          light(texture == nullptr && text == nullptr && renderer == nullptr ? object.GetComponent<engine::Light>()
                                                                             : nullptr) {}

    // The one colour of the source; a renderer's first material's main colour.
    [[nodiscard]] engine::Color ReadMain() const {
        if (texture != nullptr) return texture->get_color();
        if (text != nullptr) return text->get_material()->get_color();
        // A renderer without a material falls through to the zero colour at the end, since light
        // is null whenever a renderer was found.
        if (renderer != nullptr)
            if (engine::Material* material = renderer->get_material()) return material->get_color();
        if (light != nullptr) return light->get_color();
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    void WriteMain(const engine::Color& colour) const {
        if (texture != nullptr)
            texture->set_color(colour);
        else if (text != nullptr)
            text->get_material()->set_color(colour);
        else if (renderer != nullptr) {
            if (engine::Material* material = renderer->get_material()) material->set_color(colour);
        } else if (light != nullptr)
            light->set_color(colour);
    }

    // The declaration order matters: members are initialised in this order, and each initialiser
    // in the constructor tests the pointers before it. Moving light above renderer would make it
    // test a pointer that is not yet set.
    engine::GUITexture* texture;
    engine::GUIText* text;
    engine::Renderer* renderer;
    engine::Light* light;
};

// The table's colour replaces `colour`, else its single channels do.
void ReadColour(const TweenTable& table, engine::Color& colour) {
    // A whole colour makes the single channels count for nothing. Without one, a table with just R
    // = 1 turns (0.2, 0.4, 0.6, 1) into (1, 0.4, 0.6, 1), as channels not named keep what the
    // caller passed in.
    if (table.Contains(TweenKey::Color)) {
        colour = As<engine::Color>(table, TweenKey::Color);
        return;
    }
    if (table.Contains(TweenKey::R)) colour.r = As<float>(table, TweenKey::R);
    if (table.Contains(TweenKey::G)) colour.g = As<float>(table, TweenKey::G);
    if (table.Contains(TweenKey::B)) colour.b = As<float>(table, TweenKey::B);
    if (table.Contains(TweenKey::A)) colour.a = As<float>(table, TweenKey::A);
}

// The alpha-only keys, the amount first; the key used, or nullptr.
const char* ReadAlpha(const TweenTable& table, engine::Color& colour) {
    // The first key found wins, so Alpha is not looked at when Amount is present. The key is
    // returned because ColourFrom has to remove it from the table afterwards.
    for (const char* key : {TweenKey::Amount, TweenKey::Alpha})
        if (table.Contains(key)) {
            colour.a = As<float>(table, key);
            return key;
        }
    return nullptr;
}

// Runs `operation` on every direct child (each descends further) unless the
// table says not to.
template <class Operation>
void OnChildren(engine::GameObject* target, const TweenTable& table, Operation operation) {
    if (!Or<bool>(table, TweenKey::WithChildren, true)) return;
    engine::Transform* transform = target->get_transform();
    for (int i = 0; i < transform->get_childCount(); ++i) operation(transform->GetChild(i)->get_gameObject());
}

// A copy of the table for a child's own tween: it sends no callbacks.
TweenArgs ChildTable(const TweenArgs& args) {
    // Each child needs a table of its own, because launching a tween writes into the table and
    // ColourFrom stores the object's own previous colour there. With a shared table, one object's
    // end colour would replace another's.
    auto copy = std::make_shared<TweenTable>(*args);
    copy->Set(TweenKey::ChildCopy, true);
    return copy;
}

void LaunchColour(engine::GameObject* target, const TweenArgs& args) {
    args->Set(TweenKey::Kind, std::string(TweenKindName::Colour));
    args->Set(TweenKey::Method, std::string(TweenMethodName::To));
    Tweener::AttachTween(target, args);
}

TweenArgs ColourArgs(const engine::Color& color, float time) {
    return Tweener::MakeArgs({std::string(TweenKey::Color), color, std::string(TweenKey::Time), time});
}

TweenArgs AlphaArgs(float alpha, float time) {
    return Tweener::MakeArgs({std::string(TweenKey::Alpha), alpha, std::string(TweenKey::Time), time});
}

}  // namespace

// The children are started before this object's defaults and kind are written, so their copies
// hold what the caller asked for. Each child call then repeats the same steps for its own
// children, until WithChildren is false or there are none.
void Tweener::ColourTo(engine::GameObject* target, TweenArgs args) {
    RequireTarget(target, "ColourTo");
    args = NormalizeArgs(args);
    OnChildren(target, *args, [&args](engine::GameObject* child) { ColourTo(child, ChildTable(args)); });
    if (!args->Contains(TweenKey::Easing)) args->Set(TweenKey::Easing, TweenEaseKind::Linear);
    LaunchColour(target, args);
}

void Tweener::ColourTo(engine::GameObject* target, const engine::Color& color, float time) {
    ColourTo(target, ColourArgs(color, time));
}

// Jumps the object to the given colour and tweens it back to the one it had. From (1, 1, 1, 1)
// with alpha 0 in the table, the object is set to (1, 1, 1, 0) and the table's colour becomes (1,
// 1, 1, 1), which is the end of the tween.
void Tweener::ColourFrom(engine::GameObject* target, TweenArgs args) {
    RequireTarget(target, "ColourFrom");
    args = NormalizeArgs(args);
    // The children must copy the table before the alpha key is removed and the colour replaced
    // below, or they would lose the caller's start values.
    OnChildren(target, *args, [&args](engine::GameObject* child) { ColourFrom(child, ChildTable(args)); });
    if (!args->Contains(TweenKey::Easing)) args->Set(TweenKey::Easing, TweenEaseKind::Linear);
    const ColourSource source(*target);
    const engine::Color previous = source.ReadMain();
    engine::Color start = previous;
    ReadColour(*args, start);
    // BuildColourTargets applies the alpha key after the colour, so a key left in the table would
    // override the alpha of the previous colour and the tween would end at its start alpha.
    if (const char* used = ReadAlpha(*args, start)) args->Remove(used);
    source.WriteMain(start);
    args->Set(TweenKey::Color, previous);
    LaunchColour(target, args);
}

void Tweener::ColourFrom(engine::GameObject* target, const engine::Color& color, float time) {
    ColourFrom(target, ColourArgs(color, time));
}

// No separate alpha tween exists: the table carries an alpha key, and BuildColourTargets changes
// just that channel of the end colour when no colour key is present.
void Tweener::AlphaTo(engine::GameObject* target, TweenArgs args) {
    ColourTo(target, std::move(args));
}
void Tweener::AlphaTo(engine::GameObject* target, float alpha, float time) {
    AlphaTo(target, AlphaArgs(alpha, time));
}
void Tweener::AlphaFrom(engine::GameObject* target, TweenArgs args) {
    ColourFrom(target, std::move(args));
}
void Tweener::AlphaFrom(engine::GameObject* target, float alpha, float time) {
    AlphaFrom(target, AlphaArgs(alpha, time));
}

void Tweener::BuildColourTargets() {
    const ColourSource source(*get_gameObject());
    std::vector<engine::Color> starts;
    if (source.renderer != nullptr) {
        const char* property = ShaderPropertyOf(static_cast<TweenColorProperty>(colorProperty));
        // A missing material still gets a row, so that row i keeps belonging to material i when
        // WriteColours walks the list again.
        for (const engine::Material* material : source.renderer->get_materials())
            starts.push_back(material != nullptr ? material->GetColor(property) : engine::Color(0, 0, 0, 0));
    } else {
        starts.push_back(source.ReadMain());
    }
    colourTargets.assign(starts.size(), {});
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // The end starts from this row's own start colour, so channels the table leaves out stay
        // as they are for each material separately.
        engine::Color end = starts[i];
        ReadColour(*args, end);
        (void)ReadAlpha(*args, end);
        // The columns are start, end and current; WriteColours takes the column number, 2 while
        // running and 1 for the final colour.
        colourTargets[i] = {starts[i], end, starts[i]};
    }
}

void Tweener::ApplyColourTargets() {
    for (std::vector<engine::Color>& row : colourTargets) {
        row[2].r = ease(row[0].r, row[1].r, percentage);
        row[2].g = ease(row[0].g, row[1].g, percentage);
        row[2].b = ease(row[0].b, row[1].b, percentage);
        row[2].a = ease(row[0].a, row[1].a, percentage);
    }
    WriteColours(2);
    // The last step writes the exact end colour whatever the curve gives at its end.
    if (percentage == 1.0f) WriteColours(1);
}

void Tweener::WriteColours(int column) {
    // There are no rows when the renderer had no materials, and the single-colour branch below
    // reads row 0 without a further check.
    if (colourTargets.empty()) return;
    const auto at = static_cast<std::size_t>(column);
    const ColourSource source(*get_gameObject());
    if (source.renderer == nullptr) {
        source.WriteMain(colourTargets[0][at]);
        return;
    }
    const char* property = ShaderPropertyOf(static_cast<TweenColorProperty>(colorProperty));
    const std::vector<engine::Material*> materials = source.renderer->get_materials();
    // The source and its materials are looked up again on each write, so their number may differ
    // from when the rows were built. Both bounds are needed: with 3 materials and 2 rows, the
    // third material is left alone.
    for (std::size_t i = 0; i < materials.size() && i < colourTargets.size(); ++i)
        if (materials[i] != nullptr) materials[i]->SetColor(property, colourTargets[i][at]);
}

void Tweener::ColourUpdate(engine::GameObject* target, const TweenArgs& args) {
    RequireTarget(target, "ColourUpdate");
    (void)NormalizeArgs(args);
    // The children are given the same table rather than copies, since no tween is attached here
    // that would hold on to it.
    OnChildren(target, *args, [&args](engine::GameObject* child) { ColourUpdate(child, args); });
    const float smoothTime = args->Contains(TweenKey::Time)
                                 ? As<float>(*args, TweenKey::Time) * TweenDefaults::smoothTimeFactor
                                 : TweenDefaults::smoothTime;
    const ColourSource source(*target);
    const engine::Color current = source.ReadMain();
    engine::Color end = current;
    // Just the colour and the single channels are read here, not the alpha-only keys, which is why
    // AlphaUpdate moves its alpha to the A key first.
    ReadColour(*args, end);
    float velocity[4] = {};
    source.WriteMain({engine::Mathf::SmoothDamp(current.r, end.r, velocity[0], smoothTime),
                      engine::Mathf::SmoothDamp(current.g, end.g, velocity[1], smoothTime),
                      engine::Mathf::SmoothDamp(current.b, end.b, velocity[2], smoothTime),
                      engine::Mathf::SmoothDamp(current.a, end.a, velocity[3], smoothTime)});
}

void Tweener::ColourUpdate(engine::GameObject* target, const engine::Color& color, float time) {
    ColourUpdate(target, ColourArgs(color, time));
}

void Tweener::AlphaUpdate(engine::GameObject* target, const TweenArgs& args) {
    // Throws when the alpha key is absent; Amount is not accepted in its place. The value is
    // written into the caller's own table under A, so with alpha 0.3 and no colour key the red,
    // green and blue ends equal the current ones and only alpha moves.
    const std::any* alpha = args->Find(TweenKey::Alpha);
    if (alpha == nullptr) throw engine::ArgumentException("An alpha update needs an alpha");
    args->Set(TweenKey::A, *alpha);
    ColourUpdate(target, args);
}

void Tweener::AlphaUpdate(engine::GameObject* target, float alpha, float time) {
    AlphaUpdate(target, AlphaArgs(alpha, time));
}

}  // namespace game
