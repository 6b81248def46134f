/*
 * Drives the per-character text reveals in quarter-second frames and compares the mesh on screen
 * with the unaltered one. Reveal builds a text object with one style component and steps it once;
 * the tests then call BeginShow or BeginHide and Step. Progress moves with those frames, Value
 * turns it into an amount for one quad, and the style applies that amount to vertices or colours,
 * which Corner and Alpha read back. The expected numbers rest on four quads, the 0.25 s frame and
 * a one-second duration.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/CharacterReveal.h"
#include "core/CharacterTextFixture.h"
#include "engine/Time.h"

namespace {

using engine::Vector3;
using game::CharacterReveal;
using game::TextCharacterMesh;

class CharacterRevealTest : public CharacterTextFixture {
public:  // the style table's checks reach these
    // MakeText runs the callback before it returns, so reveal is filled in time. The step uses up
    // the first frame; a BeginShow after it gives progress 0.25 on the next one.
    template <class R>
    R* Reveal() {
        R* reveal = nullptr;
        characters = MakeText("ab cd", [&](engine::GameObject& o) { reveal = o.AddComponent<R>(); });
        GetEngine().set_frameStep(0.25f);
        Step();  // captured; hidden and not moving
        return reveal;
    }
    [[nodiscard]] Vector3 Corner(int quad, int k) const {
        return Shown().get_vertices()[static_cast<std::size_t>(characters->Corner(quad, k))];
    }
    [[nodiscard]] Vector3 BaseCorner(int quad, int k) const {
        return characters->get_BaseVertices()[static_cast<std::size_t>(characters->Corner(quad, k))];
    }
    [[nodiscard]] float Alpha(int quad) const {
        return Shown().get_colors()[static_cast<std::size_t>(characters->Corner(quad, 0))].a;
    }
    TextCharacterMesh* characters = nullptr;
};

TEST_F(CharacterRevealTest, TheWaveRunsAlongTheTextForwardOrBack) {
    auto* reveal = Reveal<game::CharacterRevealAlpha>();
    EXPECT_FALSE(reveal->BeginShow());
    Step();  // progress 0.25
    // Fatal, since the table below holds for progress 0.25 only: 2 x 0.25 - i / 4, held at 0,
    // gives 0.5, 0.25, 0 and 0.
    ASSERT_FLOAT_EQ(reveal->progress, 0.25f);
    const float forward[] = {0.5f, 0.25f, 0.0f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(reveal->Value(i), forward[i], 1e-5f);
        EXPECT_NEAR(Alpha(i), forward[i], 1e-5f);
    }
    reveal->forwardIn = false;
    // Reverse order: o = n - i, so the last quad leads.
    EXPECT_NEAR(reveal->Value(3), 0.25f, 1e-5f);
    // Quad 0 now has o = 4, and 0.5 - 4 / 4 is held at 0. Quad 3 has o = 1, so it leads with 0.25,
    // not the 0.5 of the forward leader.
    EXPECT_NEAR(reveal->Value(0), 0.0f, 1e-5f);
}

TEST_F(CharacterRevealTest, EachStyleAtTheStartMiddleAndEndOfShowAndHide) {
    struct Case {
        const char* name;
        std::function<CharacterReveal*(CharacterRevealTest&)> make;
        // what quad 0 looks like at value v
        std::function<void(CharacterRevealTest&, float v)> check;
    };
    const auto near = [](const Vector3& a, const Vector3& b) { return (a - b).get_magnitude() < 1e-3f; };
    const Case cases[] = {
        {"alpha", [](CharacterRevealTest& t) { return t.Reveal<game::CharacterRevealAlpha>(); },
         [](CharacterRevealTest& t, float v) { EXPECT_NEAR(t.Alpha(0), v, 1e-4f); }},
        {"scale", [](CharacterRevealTest& t) { return t.Reveal<game::CharacterRevealScale>(); },
         [&](CharacterRevealTest& t, float v) {
             const Vector3 centre = (t.BaseCorner(0, 0) + t.BaseCorner(0, 3)) * 0.5f;
             EXPECT_TRUE(near(t.Corner(0, 0), centre + (t.BaseCorner(0, 0) - centre) * v));
         }},
        {"stretch", [](CharacterRevealTest& t) { return t.Reveal<game::CharacterRevealStretch>(); },
         [](CharacterRevealTest& t, float v) {
             const float base = t.BaseCorner(0, 1).x - t.BaseCorner(0, 0).x;
             EXPECT_NEAR(t.Corner(0, 1).x - t.Corner(0, 0).x, base * v, 1e-3f);
             EXPECT_NEAR(t.Corner(0, 0).y, t.BaseCorner(0, 0).y, 1e-4f);
         }},
        {"squash", [](CharacterRevealTest& t) { return t.Reveal<game::CharacterRevealSquash>(); },
         [](CharacterRevealTest& t, float v) {
             // The height shrinks towards y = 0, not towards the quad's centre: at 0.5 a corner at
             // y = 6 would sit at 3.
             EXPECT_NEAR(t.Corner(0, 0).y, t.BaseCorner(0, 0).y * v, 1e-3f);
             EXPECT_NEAR(t.Corner(0, 0).x, t.BaseCorner(0, 0).x, 1e-4f);
         }},
        {"slide", [](CharacterRevealTest& t) { return t.Reveal<game::CharacterRevealSlide>(); },
         [](CharacterRevealTest& t, float v) {
             EXPECT_NEAR(t.Corner(0, 0).y - t.BaseCorner(0, 0).y, 100.0f * (1.0f - v), 1e-3f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterReveal* reveal = c.make(*this);
        (void)reveal->BeginShow();
        // Quad 0 leads: value 2p at progress p while showing.
        Step();
        c.check(*this, 0.5f);  // start: p = 0.25
        Step();
        c.check(*this, 1.0f);  // middle: p = 0.5
        // Quad 0 is full at 0.5, but the show runs on for the later quads: quad 3 has 2p - 0.75
        // and is full only at 0.875.
        Step(2);
        EXPECT_TRUE(reveal->get_IsDone());
        c.check(*this, 1.0f);  // end
        (void)reveal->BeginHide();
        EXPECT_FALSE(reveal->get_IsDone()) << "hiding from 1 is not done";
        Step();
        c.check(*this, 0.5f);  // p = 0.75: curve out(2 - 1.5) for quad 0
        EXPECT_NEAR(reveal->Value(0), 0.5f, 1e-5f);
        Step();
        c.check(*this, 0.0f);  // p = 0.5: curve out(1) = 0
        Step(2);
        EXPECT_TRUE(reveal->get_IsDone());
        // The next case builds another text in the same scene, so this one goes at once. The
        // object pointer dangles until MakeText sets it again.
        object->SetActive(false);
        engine::Object::DestroyImmediate(object);
    }
}

TEST_F(CharacterRevealTest, SlowMotionRunsInRealTimeAndAPauseStandsStill) {
    auto* reveal = Reveal<game::CharacterRevealAlpha>();
    (void)reveal->BeginShow();
    engine::Time::set_timeScale(0.5f);
    Step(4);  // 4 x 0.25 s of real time
    // With scaled time, progress would only have reached 0.5 here.
    EXPECT_FLOAT_EQ(reveal->progress, 1.0f);
    (void)reveal->BeginHide();
    engine::Time::set_timeScale(0.0f);
    Step(4);
    // At normal speed these four frames would have taken progress from 1 to 0, so a scale of 0 is
    // treated apart from other scales.
    EXPECT_FLOAT_EQ(reveal->progress, 1.0f);
    engine::Time::set_timeScale(1.0f);
}

TEST_F(CharacterRevealTest, AZeroDurationBecomesAHundredthOfASecond) {
    auto* reveal = Reveal<game::CharacterRevealSlide>();
    reveal->durationIn = 0.0f;
    // Reveal has already stepped the component, so Initialise is called by hand to apply the lower
    // bound; one 0.25 s frame then covers the 0.01 s.
    reveal->Initialise();
    EXPECT_FLOAT_EQ(reveal->durationIn, 0.01f);
    (void)reveal->BeginShow();
    Step();
    EXPECT_TRUE(reveal->get_IsDone());
}

}  // namespace
