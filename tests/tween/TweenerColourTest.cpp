/*
 * Runs colour tweens end to end: a test gives a game object something that has a colour, launches
 * a tween, steps frames and reads the colour back from the component. Tables of key and value
 * pairs carry the options, and a launched table sits in the static active list until its tween
 * ends. A frame is a sixtieth of a second, so a 0.25 second tween is over well within the 20
 * frames stepped here. The update calls differ: they change the colour within the call and list
 * nothing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TweenFixture.h"
#include "engine/GUIText.h"
#include "engine/GUITexture.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"

using game::TweenEaseKind;
using game::Tweener;
using C = engine::Color;

namespace {

class TweenerColour : public TweenFixture {
protected:
    // The items alternate key and value, so their count must be even; an odd count makes MakeArgs
    // return null instead of a table.
    static game::TweenArgs Args(std::vector<std::any> items) { return Tweener::MakeArgs(std::move(items)); }
    engine::GameObject* Child(engine::GameObject* parent, const char* name) {
        engine::GameObject* child = engine::GameObject::Create(name);
        child->get_transform()->SetParent(parent->get_transform());
        return child;
    }
    std::unique_ptr<engine::Material> NewMaterial(const C& colour) {
        auto material = std::make_unique<engine::Material>(static_cast<engine::Shader*>(nullptr));
        material->set_color(colour);
        return material;
    }
    // The colour a GUI texture shows.
    static C Shown(const engine::GameObject* o) { return o->GetComponent<engine::GUITexture>()->get_color(); }
};

}  // namespace

TEST_F(TweenerColour, TheColourSourceRule) {
    const C end(1.0f, 0.5f, 0.25f, 1.0f);
    // Owns the materials whose raw pointers go to the renderer. It is declared outside the case
    // loop and captured by reference, so the materials outlive the lambda that makes them and are
    // still there when `read` runs.
    std::vector<std::unique_ptr<engine::Material>> materials;
    const struct {
        const char* name;
        std::function<void(engine::GameObject*)> make;
        std::size_t rows;
        std::function<std::vector<C>(engine::GameObject*)> read;
    } cases[] = {
        {"a GUI texture, before a light",
         [](engine::GameObject* o) {
             o->AddComponent<engine::GUITexture>();
             o->AddComponent<engine::Light>()->set_color({0, 0, 1, 1});
         },
         1,
         [](engine::GameObject* o) {
             // The light is not a source while the texture is.
             EXPECT_EQ(o->GetComponent<engine::Light>()->get_color(), C(0, 0, 1, 1));
             return std::vector<C>{Shown(o)};
         }},
        {"a GUI text's material", [](engine::GameObject* o) { o->AddComponent<engine::GUIText>(); }, 1,
         [](engine::GameObject* o) {
             return std::vector<C>{o->GetComponent<engine::GUIText>()->get_material()->get_color()};
         }},
        {"three materials, three rows, each from its own start",
         [&](engine::GameObject* o) {
             std::vector<engine::Material*> slots;
             for (const C& start : {C(0, 0, 0, 1), C(0, 1, 0, 1), C(0, 0, 1, 0)}) {
                 materials.push_back(NewMaterial(start));
                 slots.push_back(materials.back().get());
             }
             o->AddComponent<engine::MeshRenderer>()->set_sharedMaterials(slots);
         },
         3,
         [](engine::GameObject* o) {
             std::vector<C> colours;
             for (engine::Material* m : o->GetComponent<engine::Renderer>()->get_materials())
                 colours.push_back(m->get_color());
             return colours;
         }},
        {"a light", [](engine::GameObject* o) { o->AddComponent<engine::Light>(); }, 1,
         [](engine::GameObject* o) { return std::vector<C>{o->GetComponent<engine::Light>()->get_color()}; }},
        {"nothing to colour", [](engine::GameObject*) {}, 1, [](engine::GameObject*) { return std::vector<C>{}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* target = engine::GameObject::Create(c.name);
        c.make(target);
        Tweener::ColourTo(target, end, 0.25f);
        // The rows are looked at after one frame, while the tween is still running; after Step(20)
        // the component is gone and `tween` must not be used.
        Step(1);
        auto* tween = target->GetComponent<Tweener>();
        ASSERT_NE(tween, nullptr);
        // An object with no colour source still gets one row, and its tween runs to the end like
        // the others; its empty `read` result leaves the last loop nothing to compare.
        EXPECT_EQ(tween->colourTargets.size(), c.rows);
        for (const auto& row : tween->colourTargets) {
            ASSERT_EQ(row.size(), 3u);
            EXPECT_EQ(row[1], end);
        }
        Step(20);
        EXPECT_EQ(Tweener::CountTweens(target), 0);
        for (const C& colour : c.read(target)) EXPECT_EQ(colour, end);
    }
}

// The first case holds three rivals: 0.2 in the colour, 0.5 under alpha and 0.7 under amount, and
// it ends on 0.7. Taking away amount gives 0.5, and taking away alpha as well gives 0.2. The last
// case has no colour at all and sets single channels.
TEST_F(TweenerColour, AmountWinsOverAlphaWhichWinsOverTheColoursAlpha) {
    const struct {
        const char* name;
        std::vector<std::any> items;
        float alpha;
    } cases[] = {
        {"amount",
         {std::string("color"), C(1, 1, 1, 0.2f), std::string("alpha"), 0.5f, std::string("amount"), 0.7f},
         0.7f},
        {"alpha", {std::string("color"), C(1, 1, 1, 0.2f), std::string("alpha"), 0.5f}, 0.5f},
        {"the colour's", {std::string("color"), C(1, 1, 1, 0.2f)}, 0.2f},
        {"a channel", {std::string("a"), 0.3f, std::string("r"), 0.0f}, 0.3f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* target = engine::GameObject::Create(c.name);
        target->AddComponent<engine::GUITexture>();
        std::vector<std::any> items = c.items;
        items.insert(items.end(), {std::string("time"), 0.25f});
        Tweener::ColourTo(target, Args(items));
        Step(20);
        EXPECT_EQ(Shown(target).a, c.alpha);
    }
}

// The tween count shows that the walk is recursive: object, child and grandchild make three. The
// child carries a probe of its own, so a completion sent by the child's tween would be recorded
// there.
TEST_F(TweenerColour, EveryChildGetsItsOwnTweenAndOnlyTheTargetCallsBack) {
    object->AddComponent<engine::GUITexture>();
    engine::GameObject* child = Child(object, "Child");
    engine::GameObject* grandchild = Child(child, "Grandchild");
    for (engine::GameObject* o : {child, grandchild}) o->AddComponent<engine::GUITexture>();
    auto* childProbe = child->AddComponent<TweenProbe>();
    Tweener::ColourTo(object, Args({std::string("color"), C(1, 0, 0, 1), std::string("time"), 0.25f,
                                    std::string("oncomplete"), std::string("Completed")}));
    EXPECT_EQ(Tweener::CountAll(), 3);
    Step(20);
    EXPECT_EQ(Tweener::CountAll(), 0);
    for (engine::GameObject* o : {object, child, grandchild}) EXPECT_EQ(Shown(o), C(1, 0, 0, 1)) << o->get_name();
    EXPECT_EQ(probe->calls, std::vector<std::string>{"complete"});
    EXPECT_TRUE(childProbe->calls.empty());

    // With withchildren false the target alone turns green, and the child keeps the red left by
    // the first run.
    Tweener::ColourTo(object, Args({std::string("color"), C(0, 1, 0, 1), std::string("time"), 0.25f,
                                    std::string("withchildren"), false}));
    EXPECT_EQ(Tweener::CountAll(), 1);
    Step(20);
    EXPECT_EQ(Shown(object), C(0, 1, 0, 1));
    EXPECT_EQ(Shown(child), C(1, 0, 0, 1));
}

TEST_F(TweenerColour, LinearByDefaultAndExactlyOnTheEndColour) {
    auto* texture = object->AddComponent<engine::GUITexture>();
    texture->set_color({0, 0, 0, 0});
    const C end(0.9f, 0.3f, 0.7f, 1.0f);
    Tweener::ColourTo(object, end, 1.0f);
    // The first step shows the start, so 31 steps are 30 frames of progress, half of the second:
    // 0.9 x 0.5 = 0.45 for red. An ease-out curve would be far past half by then.
    Step(31);
    EXPECT_NEAR(texture->get_color().r, 0.45f, 1e-4f);
    EXPECT_NEAR(texture->get_color().a, 0.5f, 1e-4f);
    Step(40);
    EXPECT_EQ(texture->get_color(), end);
}

TEST_F(TweenerColour, FromSetsTheStartAtOnceAndReturns) {
    auto* texture = object->AddComponent<engine::GUITexture>();
    texture->set_color({0.2f, 0.4f, 0.6f, 1.0f});
    auto args = Args({std::string("alpha"), 0.0f, std::string("r"), 1.0f, std::string("time"), 0.25f});
    // The given keys become the shown colour at once, while green and blue keep 0.4 and 0.6. The
    // colour held before the call becomes the end of the tween.
    Tweener::AlphaFrom(object, args);
    EXPECT_EQ(texture->get_color(), C(1.0f, 0.4f, 0.6f, 0.0f));
    EXPECT_TRUE(args->Contains("alpha"));  // the caller's table keeps its key
    // A reference into the active list, so it must be read before the tween ends and its table
    // leaves. The alpha key has to be gone from the launched table, since alpha outranks the
    // colour's own alpha and the 0 would otherwise win over the 1 to return to.
    const game::TweenArgs& launched = Tweener::get_activeArgs().front();
    EXPECT_FALSE(launched->Contains("alpha"));
    EXPECT_EQ(std::any_cast<C>(*launched->Find("color")), C(0.2f, 0.4f, 0.6f, 1.0f));
    Step(20);
    EXPECT_EQ(texture->get_color(), C(0.2f, 0.4f, 0.6f, 1.0f));
}

TEST_F(TweenerColour, UpdatesStepTowardTheColourAndNeedTheirKeys) {
    Step(1);
    auto* light = object->AddComponent<engine::Light>();
    light->set_color({0, 0, 0, 1});
    // One call makes one step, so the light is read straight afterwards with no frame in between.
    // Alpha is 1 at both ends and has to stay exactly there.
    Tweener::ColourUpdate(object, C(1, 1, 1, 1), 1.0f);
    const C stepped = light->get_color();
    EXPECT_GT(stepped.r, 0.0f);
    EXPECT_LT(stepped.r, 1.0f);
    EXPECT_EQ(stepped.a, 1.0f);
    Tweener::AlphaUpdate(object, 0.0f, 1.0f);
    EXPECT_LT(light->get_color().a, 1.0f);
    EXPECT_EQ(light->get_color().r, stepped.r);
    EXPECT_THROW(Tweener::AlphaUpdate(object, Args({std::string("time"), 1.0f})), engine::ArgumentException);
    EXPECT_EQ(Tweener::CountAll(), 0);
}

TEST_F(TweenerColour, TheColourPropertyIsNamedByItsShaderPropertyInAnyCase) {
    const struct {
        std::any property;
        const char* tinted;
    } cases[] = {
        {std::string("_EMISSION"), "_Emission"},
        {std::string("_specColor"), "_SpecColor"},
        {game::TweenColorProperty::ReflectColor, "_ReflectColor"},
        {std::string("Emission"), "_Color"},  // not a shader property name: the main colour
    };
    const char* properties[] = {"_Color", "_SpecColor", "_Emission", "_ReflectColor"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tinted);
        std::unique_ptr<engine::Material> material = NewMaterial(C(0, 0, 0, 1));
        // Every listed property begins as opaque black, so a tween that tints a second property,
        // or the wrong one, shows up in the loop at the end.
        for (const char* property : properties) material->SetColor(property, C(0, 0, 0, 1));
        engine::GameObject* target = engine::GameObject::Create("Tinted");
        target->AddComponent<engine::MeshRenderer>()->set_sharedMaterials({material.get()});
        Tweener::ColourTo(target, Args({std::string("color"), C(1, 0, 0, 1), std::string("time"), 0.25f,
                                        std::string("colorproperty"), c.property}));
        Step(20);
        engine::Material* tinted = target->GetComponent<engine::Renderer>()->get_materials().front();
        for (const char* property : properties)
            EXPECT_EQ(tinted->GetColor(property), std::string(property) == c.tinted ? C(1, 0, 0, 1) : C(0, 0, 0, 1))
                << property;
    }
}
