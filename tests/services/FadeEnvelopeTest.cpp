/*
 * Runs the fade envelope inside an engine frame loop and checks the level and phase that each
 * frame leaves behind. The driver component calls the envelope's own Update once per engine frame
 * and appends the resulting level and phase to two vectors, which the tests compare with the
 * expected sequences. Drive has to come before the first Step, because it sets the frame length
 * and hands the driver its envelope. In the recorded phases 0 is the fade-in, 1 the hold, 2 the
 * fade-out and 3 the finished state.
 */
#include "services/FadeEnvelope.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Time.h"

namespace {

using game::FadeEnvelope;

// Updates an envelope once per frame, as its owner would, and records the levels and phases.
class EnvelopeDriver : public engine::MonoBehaviour {
public:
    void Update() override {
        if (beforeUpdate) beforeUpdate(*envelope);
        envelope->Update();
        levels.push_back(envelope->get_Level());
        phases.push_back(envelope->get_Phase());
    }
    // Empty until Drive fills it, since the component exists before its envelope does. Update
    // dereferences it unchecked, so no frame may run before that.
    std::optional<FadeEnvelope> envelope;
    std::function<void(FadeEnvelope&)> beforeUpdate;
    std::vector<float> levels;
    std::vector<int> phases;
};

class FadeEnvelopeTest : public EngineFixture {
protected:
    EnvelopeDriver& Drive(FadeEnvelope envelope, float frameTime) {
        // Well above the 0.5 and 0.25 second frames used here, so that the cap on a frame's delta
        // does not shorten them.
        engine::Time::set_maximumDeltaTime(10.0f);
        GetEngine().set_frameStep(frameTime);
        auto* driver = engine::GameObject::Create("Fade")->AddComponent<EnvelopeDriver>();
        driver->envelope = envelope;
        return *driver;
    }
};

void ExpectLevels(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(actual[i], expected[i]);
    }
}

// Frame 2 brings the fade-in clock to its full 1.0, so the hold starts from the remainder 0 plus
// the 0.5 frame once more. The hold therefore shows for three frames (0.5, 1.0, 1.5); at 2.0 the
// fade-out takes over and already stands at 0.5.
TEST_F(FadeEnvelopeTest, RisesHoldsAndFallsAddingTheFrameTimeAgainAtEachPhaseChange) {
    EnvelopeDriver& driver = Drive(FadeEnvelope(1.0f, 2.0f, 1.0f), 0.5f);
    Step(7);
    ExpectLevels(driver.levels, {0.5f, 1.0f, 1.0f, 1.0f, 0.5f, 0.0f, 0.0f});
    EXPECT_EQ(driver.phases, (std::vector<int>{0, 1, 1, 1, 2, 3, 3}));
    EXPECT_TRUE(driver.envelope->get_IsDone());
}

TEST_F(FadeEnvelopeTest, ZeroNegativeAndOvershotTimesGiveTheExpectedLevels) {
    struct Case {
        const char* name;
        float fadeIn, hold, fadeOut;
        std::vector<float> levels;
        std::vector<int> phases;
    };
    const std::vector<Case> cases = {
        // Zero fade-in: straight to the hold, whose clock already has the frame twice.
        {"zero fade-in", 0.0f, 1.0f, 1.0f, {1.0f, 1.0f, 0.75f, 0.5f, 0.25f}, {1, 1, 2, 2, 2}},
        {"negative fade-in is zero", -2.0f, 1.0f, 1.0f, {1.0f, 1.0f, 0.75f, 0.5f, 0.25f}, {1, 1, 2, 2, 2}},
        // Zero fade-out: done in the first update of the fade-out phase.
        {"zero fade-out", 0.5f, 0.5f, 0.0f, {0.5f, 1.0f, 0.0f, 0.0f, 0.0f}, {0, 1, 3, 3, 3}},
        {"negative fade-out is zero", 0.5f, 0.5f, -1.0f, {0.5f, 1.0f, 0.0f, 0.0f, 0.0f}, {0, 1, 3, 3, 3}},
        // All zero: every phase passed in the first update.
        {"all zero", 0.0f, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {3, 3, 3, 3, 3}},
        // The time past a phase's end carries into the next phase.
        {"overshoot carries over", 0.6f, 0.6f, 1.0f, {0.25f / 0.6f, 0.5f / 0.6f, 1.0f, 0.7f, 0.45f}, {0, 0, 1, 2, 2}},
        // A negative hold holds for ever.
        {"negative hold", 0.5f, -1.0f, 0.5f, {0.5f, 1.0f, 1.0f, 1.0f, 1.0f}, {0, 1, 1, 1, 1}},
    };
    // In the overshoot case frame 3 reaches 0.75 of 0.6: the 0.15 left over plus the 0.25 frame
    // starts the hold at 0.4. Frame 4 makes 0.65, so the fade-out starts at 0.05 + 0.25 = 0.3 and
    // the level is 0.7.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnvelopeDriver& driver = Drive(FadeEnvelope(c.fadeIn, c.hold, c.fadeOut), 0.25f);
        Step(5);
        ExpectLevels(driver.levels, c.levels);
        EXPECT_EQ(driver.phases, c.phases);
        // Without this the driver would go on updating during the next case. The reference is dead
        // from here on.
        engine::Object::DestroyImmediate(driver.get_gameObject());
    }
}

TEST_F(FadeEnvelopeTest, ANegativeHoldKeepsTheLevelAtOneForEver) {
    EnvelopeDriver& driver = Drive(FadeEnvelope(1.0f, -1.0f, 1.0f), 0.5f);
    Step(600);
    EXPECT_FLOAT_EQ(driver.levels.back(), 1.0f);
    EXPECT_EQ(driver.envelope->get_Phase(), FadeEnvelope::kHold);
    EXPECT_FALSE(driver.envelope->get_IsDone());
}

TEST_F(FadeEnvelopeTest, FollowsTheScaledFrameTime) {
    EnvelopeDriver& driver = Drive(FadeEnvelope(1.0f, 1.0f, 1.0f), 0.5f);
    engine::Time::set_timeScale(0.5f);
    Step(2);
    ExpectLevels(driver.levels, {0.25f, 0.5f});
    engine::Time::set_timeScale(0.0f);
    Step(1);
    EXPECT_FLOAT_EQ(driver.levels.back(), 0.5f);
    engine::Time::set_timeScale(1.0f);
}

TEST_F(FadeEnvelopeTest, SettingThePhaseKeepsElapsedAndLevelWhileResetRestartsThePhaseClock) {
    EnvelopeDriver& driver = Drive(FadeEnvelope(2.0f, 5.0f, 2.0f), 0.5f);
    Step(2);  // fade-in, elapsed 1
    // Only the phase changes: the clock stays at 1 of 2 seconds, and the level is not worked out
    // anew before the next update.
    driver.envelope->set_Phase(FadeEnvelope::kFadeOut);
    EXPECT_EQ(driver.envelope->get_Phase(), FadeEnvelope::kFadeOut);
    EXPECT_FLOAT_EQ(driver.envelope->get_Level(), 0.5f);
    Step(1);  // fade-out continues the same clock: elapsed 1.5 of 2
    EXPECT_FLOAT_EQ(driver.levels.back(), 0.25f);
    driver.beforeUpdate = [](FadeEnvelope& envelope) { envelope.ResetElapsed(); };
    Step(1);  // elapsed 0 + 0.5
    EXPECT_FLOAT_EQ(driver.levels.back(), 0.75f);
    EXPECT_EQ(driver.envelope->get_Phase(), FadeEnvelope::kFadeOut);
}

TEST_F(FadeEnvelopeTest, StartsAtLevelZeroInTheFadeIn) {
    const FadeEnvelope envelope(1.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(envelope.get_Level(), 0.0f);
    EXPECT_EQ(envelope.get_Phase(), FadeEnvelope::kFadeIn);
    EXPECT_FALSE(envelope.get_IsDone());
}

}  // namespace
