/*
 * Checks failure reports, the native log, the platform test and version parsing. Fail formats its
 * message, gathers the stack and hands both to the installed handler; with no handler it returns
 * false and logs nothing. The handler belongs to the class, not to an object, so it outlasts a
 * test unless it is cleared.
 */
#include <gtest/gtest.h>

#include "common/LoggingFixture.h"
#include "core/DebugLog.h"
#include "core/Diagnostics.h"
#include "core/Version.h"
#include "engine/Application.h"
#include "engine/Exceptions.h"

using game::Diagnostics;
using game::StackFrame;

namespace {

class DiagnosticsTest : public LoggingFixture {
protected:
    void TearDown() override {
        // A handler may capture a test's locals by reference, and these are gone by now, so it
        // must not stay installed.
        Diagnostics::set_Handler(nullptr);
        LoggingFixture::TearDown();
    }
};

TEST_F(DiagnosticsTest, FailHandsTheFormattedMessageAndStackToTheHandler) {
    std::string received;
    std::size_t frames = 0;
    Diagnostics::set_Handler([&](const std::string& message, const std::vector<StackFrame>& stack) {
        received = message;
        frames = stack.size();
        return true;
    });
    EXPECT_TRUE(Diagnostics::Fail(nullptr, "slot {0} of {1}", 3, "weapons"));
    EXPECT_EQ(received, "slot 3 of weapons");
    EXPECT_GT(frames, 0u);

    // With no arguments to insert, the placeholder stays in the text.
    EXPECT_TRUE(Diagnostics::Fail(nullptr, "kept {0} as is"));
    EXPECT_EQ(received, "kept {0} as is");
}

TEST_F(DiagnosticsTest, NoHandlerMakesFailDoNothing) {
    Diagnostics::set_Handler(nullptr);
    EXPECT_FALSE(Diagnostics::Fail(nullptr, "ignored"));
    EXPECT_TRUE(console->Messages().empty());
}

TEST_F(DiagnosticsTest, FormatFramesWritesOneLinePerFrame) {
    // The second frame has no type or file name, yet the dot, the parentheses and the colon are
    // still written.
    const std::vector<StackFrame> frames = {{"game::Shooter", "Fire", "Shooter.cpp", 42}, {"", "main", "", 0}};
    EXPECT_EQ(Diagnostics::FormatFrames(frames), "  at game::Shooter.Fire (Shooter.cpp:42)\n  at .main (:0)\n");
}

TEST_F(DiagnosticsTest, NativeLogWritesTheSystemLogAndRefusesNull) {
    // The percent sign would be misread if the text were used as a printf format.
    game::DebugLog::NativeLog(std::string("50% done"));
    Diagnostics::WriteNativeLog("second");
    EXPECT_EQ(NativeLines(), (std::vector<std::string>{"50% done", "second"}));
    // The cast picks the overload for C strings, since a bare nullptr does not name one clearly.
    EXPECT_THROW(game::DebugLog::NativeLog(static_cast<const char*>(nullptr)), engine::NullReferenceException);
}

TEST_F(DiagnosticsTest, IsIPhoneFollowsThePlatform) {
    engine::Application::set_platform(engine::RuntimePlatform::IPhonePlayer);
    EXPECT_TRUE(game::DebugLog::IsIPhone());
    engine::Application::set_platform(engine::RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(game::DebugLog::IsIPhone());
}

TEST(DiagnosticsDeathTest, AbortEndsTheProcess) {
    // This style runs the test binary again for the child process instead of only forking, which
    // matters when other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(Diagnostics::Abort(), "");
}

TEST(Version, ParsesTwoToFourParts) {
    EXPECT_EQ(game::Version::Parse("1.2").ToString(), "1.2");
    EXPECT_EQ(game::Version::Parse("1.2.3.4"), (game::Version{1, 2, 3, 4}));
    EXPECT_EQ(Diagnostics::get_LibraryVersion().ToString(), Diagnostics::kLibraryVersion);
    // One part is too few and five are too many; empty, alphabetic and negative parts are refused
    // as well.
    for (const char* text : {"1", "1.2.3.4.5", "1..2", "a.b", "", "1.-2"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)game::Version::Parse(text), engine::ArgumentException);
    }
}

}  // namespace
