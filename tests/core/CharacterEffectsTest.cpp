/*
 * Runs the text effects on the label "ab cd" and compares the shown mesh with the unedited
 * vertices that TextCharacterMesh keeps. MakeText builds the label and its callback adds the
 * effect under test; a frame then applies it. The text has five characters but only four quads,
 * since the space draws nothing, and the expected numbers depend on whether an effect counts quads
 * or characters. Quads are numbered from 0 in text order, with corners 0 and 1 on the top edge and
 * 2 and 3 on the bottom.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/CharacterEffects.h"
#include "core/CharacterReveal.h"
#include "core/CharacterTextFixture.h"
#include "common/LogCapture.h"

namespace {

using engine::Color;
using engine::Vector3;
using game::TextCharacterMesh;

class CharacterEffectsTest : public CharacterTextFixture {
protected:
    // The shown quad's vertex of logical corner k, less the unedited one.
    [[nodiscard]] Vector3 Moved(const TextCharacterMesh& characters, int quad, int k) const {
        // Corner turns a quad and a logical corner into a vertex index. The same index is used in
        // both arrays, so the difference has a meaning only while effects keep the number and
        // order of the vertices.
        const auto index = static_cast<std::size_t>(characters.Corner(quad, k));
        return Shown().get_vertices()[index] - characters.get_BaseVertices()[index];
    }
    // The angle (degrees, counter-clockwise from +y) of the shown quad's bottom edge midpoint.
    [[nodiscard]] float BaseAngle(const TextCharacterMesh& characters, int quad) const {
        const auto& v = Shown().get_vertices();
        const Vector3 mid = (v[static_cast<std::size_t>(characters.Corner(quad, 2))] +
                             v[static_cast<std::size_t>(characters.Corner(quad, 3))]) * 0.5f;
        // With x negated and placed first, the angle is 0 on +y and grows counter-clockwise: a
        // midpoint at (-1, 0) gives 90. The factor turns radians into degrees.
        return std::atan2(-mid.x, mid.y) * 57.29578f;
    }
};

TEST_F(CharacterEffectsTest, TheCurveOffsetMovesEachCharacterByTheCurveAlongTheText) {
    game::CharacterCurveOffset* offset = nullptr;
    TextCharacterMesh* characters =
        MakeText("ab cd", [&](engine::GameObject& o) { offset = o.AddComponent<game::CharacterCurveOffset>(); });
    Step();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Quad i samples the curve at (i + 1) / 4, that is 0.25, 0.5, 0.75 and 1. The space is not
        // counted, and the result is multiplied by 5.
        const float expected = 5.0f * offset->curve.Evaluate(static_cast<float>(i + 1) / 4.0f);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(Moved(*characters, i, k).y, expected, 1e-4f);
    }
    EXPECT_NEAR(Moved(*characters, 3, 0).y, -5.0f, 1e-4f) << "the last character takes the curve's last key";
}

TEST_F(CharacterEffectsTest, TheArcGivesASpaceItsOwnEmptySlot) {
    game::CharacterArcLayout* arc = nullptr;
    TextCharacterMesh* characters =
        MakeText("ab cd", [&](engine::GameObject& o) { arc = o.AddComponent<game::CharacterArcLayout>(); });
    Step();
    // Five slots, centred: 20, 10, (the space at 0), -10, -20 degrees.
    const float expected[] = {20.0f, 10.0f, -10.0f, -20.0f};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(BaseAngle(*characters, i), expected[i], 1e-2f);
    }
    // The test supplies no pivot, so the one found here comes from the layout and is known by its
    // name.
    ASSERT_NE(arc->get_Pivot(), nullptr);
    EXPECT_EQ(arc->get_Pivot()->get_name(), game::CharacterArcLayout::kPivotName);
}

TEST_F(CharacterEffectsTest, TheGradientColoursTheTopAndBottomEdges) {
    TextCharacterMesh* characters = MakeText("ab cd", [](engine::GameObject& o) {
        auto* gradient = o.AddComponent<game::CharacterGradient>();
        gradient->firstColor = Color(1, 0, 0, 1);
        gradient->secondColor = Color(0, 0, 1, 1);
    });
    Step();
    // The gradient runs from top to bottom within each quad and not along the text, so the four
    // quads get the same colours.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto& colours = Shown().get_colors();
        EXPECT_EQ(colours[static_cast<std::size_t>(characters->Corner(i, 0))], Color(1, 0, 0, 1));
        EXPECT_EQ(colours[static_cast<std::size_t>(characters->Corner(i, 1))], Color(1, 0, 0, 1));
        EXPECT_EQ(colours[static_cast<std::size_t>(characters->Corner(i, 2))], Color(0, 0, 1, 1));
        EXPECT_EQ(colours[static_cast<std::size_t>(characters->Corner(i, 3))], Color(0, 0, 1, 1));
    }
}

TEST_F(CharacterEffectsTest, TheOffsetWaveAtAKnownPhaseAndItsTravel) {
    game::CharacterOffsetWave* wave = nullptr;
    TextCharacterMesh* characters =
        MakeText("ab cd", [&](engine::GameObject& o) { wave = o.AddComponent<game::CharacterOffsetWave>(); });
    // A quarter of a second is a quarter of the wave's period, so each frame moves the pattern by
    // one quad.
    GetEngine().set_frameStep(0.25f);
    // The frame draws with the phase it finds and moves it afterwards. That is why the quads show
    // phase 0 while the field already reads 0.75: 0 - 0.25 = -0.25, wrapped by adding 1.
    Step();
    // Phase 0, spread 1: quad i sits at u = i / 4 of the curve: -1 at 0, +1 at 0.5.
    EXPECT_NEAR(Moved(*characters, 0, 0).y, -5.0f, 1e-4f);
    EXPECT_NEAR(Moved(*characters, 2, 0).y, 5.0f, 1e-4f);
    EXPECT_NEAR(wave->phase, 0.75f, 1e-6f) << "a quarter period on, wrapped into [0, 1)";
    Step();
    // The pattern travels along the text: at phase 0.75 quad 3 sits at u = 1.5, the crest.
    EXPECT_NEAR(Moved(*characters, 3, 0).y, 5.0f, 1e-4f);
    // Quad 1 sits at u = 0.25 + 0.75 = 1, which is the start of the curve again, the trough.
    EXPECT_NEAR(Moved(*characters, 1, 0).y, -5.0f, 1e-4f);
}

TEST_F(CharacterEffectsTest, TheScaleWaveHoldsTheMinimumOnTheCurvesNegativeHalf) {
    game::CharacterScaleWave* wave = nullptr;
    TextCharacterMesh* characters =
        MakeText("ab cd", [&](engine::GameObject& o) { wave = o.AddComponent<game::CharacterScaleWave>(); });
    Step();
    // Corners 0 and 1 are the left and right ends of the top edge, so their x difference is the
    // quad's width.
    const auto width = [&](const std::vector<Vector3>& v, int quad) {
        return v[static_cast<std::size_t>(characters->Corner(quad, 1))].x -
               v[static_cast<std::size_t>(characters->Corner(quad, 0))].x;
    };
    const float base = width(characters->get_BaseVertices(), 0);
    // With a width of zero the two scaled comparisons below would pass whatever the scale.
    ASSERT_GT(base, 0.0f);
    EXPECT_NEAR(width(Shown().get_vertices(), 0), base * 0.9f, 1e-3f) << "curve -1: the minimum";
    EXPECT_NEAR(width(Shown().get_vertices(), 2), base * 1.1f, 1e-3f) << "curve +1: the maximum";
    EXPECT_LT(wave->phase, 1.0f);
}

TEST_F(CharacterEffectsTest, TheSweepWrapsBelowMinusTwoByNineAndKeepsCaptureEffectsApplying) {
    game::CharacterHighlightSweep* sweep = nullptr;
    TextCharacterMesh* characters = MakeText("ab cd", [&](engine::GameObject& o) {
        sweep = o.AddComponent<game::CharacterHighlightSweep>();
        o.AddComponent<game::CharacterCurveOffset>();
    });
    // The expected phases are written in terms of the frame step, as the sweep moves down by 4
    // units a second, or 4 * dt a frame.
    const float dt = GetEngine().get_frameStep();
    Step();
    EXPECT_NEAR(sweep->phase, -4.0f * dt, 1e-5f);
    // Placed half a frame's movement above the limit of -2, so the next frame is sure to cross it.
    sweep->phase = -2.0f + 2.0f * dt;
    Step();
    // The frame ends at -2 - 2 * dt and then gains 9. The part beyond the limit is kept, giving 7
    // - 2 * dt instead of exactly 7.
    EXPECT_NEAR(sweep->phase, -2.0f - 2.0f * dt + 9.0f, 1e-4f);
    // The curve offset keeps applying each frame although the text is unchanged.
    Step(3);
    // After five frames the offset is still -5 and not -25, so every frame starts from the
    // unedited vertices instead of adding to the last result.
    EXPECT_NEAR(Moved(*characters, 3, 0).y, -5.0f, 1e-4f);
}

// Without a TextCharacterMesh beside it an effect edits nothing and names its
// object in one error, however many frames run; a mesh added later is joined.
TEST_F(CharacterEffectsTest, AnEffectWithoutACharacterMeshSaysSoOnceAndJoinsOneAddedLater) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain function pointer, which lets a table row
        // choose the component type to add.
        engine::MonoBehaviour* (*add)(engine::GameObject&);
    };
    const Case cases[] = {
        {"curve offset", [](engine::GameObject& o) -> engine::MonoBehaviour* { return o.AddComponent<game::CharacterCurveOffset>(); }},
        {"arc", [](engine::GameObject& o) -> engine::MonoBehaviour* { return o.AddComponent<game::CharacterArcLayout>(); }},
        {"gradient", [](engine::GameObject& o) -> engine::MonoBehaviour* { return o.AddComponent<game::CharacterGradient>(); }},
        {"sweep", [](engine::GameObject& o) -> engine::MonoBehaviour* { return o.AddComponent<game::CharacterHighlightSweep>(); }},
        {"scale wave", [](engine::GameObject& o) -> engine::MonoBehaviour* { return o.AddComponent<game::CharacterScaleWave>(); }},
        {"offset wave", [](engine::GameObject& o) -> engine::MonoBehaviour* { return o.AddComponent<game::CharacterOffsetWave>(); }},
        {"reveal", [](engine::GameObject& o) -> engine::MonoBehaviour* { return o.AddComponent<game::CharacterRevealAlpha>(); }},
    };
    // Declared outside the loop so that it outlives the mesh filters that point to it.
    engine::Mesh mesh;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* bare = engine::GameObject::Create("Bare label");
        engine::MonoBehaviour* effect = c.add(*bare);
        auto* step = dynamic_cast<game::CharacterMeshStep*>(effect);
        ASSERT_NE(step, nullptr);
        {
            // This capture ends with its block, so the error it counts is kept apart from the
            // later check that nothing more is logged.
            const LogCapture log;
            Step(3);
            EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
            EXPECT_TRUE(log.Contains(engine::LogType::Error, "'Bare label' has no TextCharacterMesh")) << log.Dump();
        }
        // The filter gets its mesh before the TextCharacterMesh is added, so there is a mesh to
        // work on from the start.
        bare->AddComponent<engine::MeshFilter>()->set_sharedMesh(&mesh);
        auto* characters = bare->AddComponent<game::TextCharacterMesh>();
        const LogCapture quiet;
        Step();
        EXPECT_EQ(step->get_Target(), characters);
        EXPECT_EQ(quiet.Count(engine::LogType::Error), 0) << quiet.Dump();
        // Destroyed at once, so that this effect does not run during the frames of the next case,
        // whose object has the same name.
        engine::Object::DestroyImmediate(bare);
    }
    // The two waves are components of their own, not effects of the base.
    engine::GameObject* waves = engine::GameObject::Create("Waves");
    // The loop above has shown that both waves are CharacterMeshSteps. They must still not pass as
    // CharacterEffects, so code that looks for that base does not find them.
    EXPECT_EQ(dynamic_cast<game::CharacterEffect*>(waves->AddComponent<game::CharacterScaleWave>()), nullptr);
    EXPECT_EQ(dynamic_cast<game::CharacterEffect*>(waves->AddComponent<game::CharacterOffsetWave>()), nullptr);
    engine::Object::DestroyImmediate(waves);
}

}  // namespace
