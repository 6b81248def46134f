/*
 * Exercises a command-line reader from argument list to exit code. Flags, options and operand
 * limits are declared first, Parse then sorts the arguments into them, and Has, Value, Number and
 * get_Operands read the result. CommandFirst moves the command name to the front beforehand, so
 * that Parse can start at index 1. Run wraps a whole command and turns help requests and
 * exceptions into output and an exit code. Bad input surfaces as a UsageError, whose text is
 * compared word for word.
 */
#include "core/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

using game::CommandLine;
using game::UsageError;

CommandLine Sample() {
    CommandLine line;
    line.Flag("--fast").Option("--count").Option("--name").Operands(0, 2);
    return line;
}

TEST(CommandLine, ReadsFlagsOptionsInBothFormsAndOperands) {
    CommandLine line = Sample();
    // Index 1 skips the command. --count takes the next argument even with a leading dash, --name
    // splits at the first '=' alone, and the bare -- turns the second --fast into an operand.
    line.Parse({"cmd", "a", "--count", "-3", "--fast", "--name=x=y", "--", "--fast"}, 1);
    EXPECT_TRUE(line.Has("--fast"));
    EXPECT_EQ(line.Number<int>("--count", -10, 10), -3);
    EXPECT_EQ(line.Value("--name"), "x=y");
    EXPECT_FALSE(line.Value("--fast").has_value());
    EXPECT_EQ(line.get_Operands(), (std::vector<std::string>{"a", "--fast"}));
    EXPECT_FALSE(line.Has("--help"));
}

TEST(CommandLine, RefusesWhatItCannotActOn) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"}, {"-x"}, {"--fast=1"}, {"--count"}, {"--name="}, {"a", "b", "c"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.front());
        CommandLine line = Sample();
        EXPECT_THROW(line.Parse(arguments), UsageError);
    }
    // An empty list needs its own check: the loop's trace reads front(), and the sample line
    // accepts zero operands.
    CommandLine needsOne;
    needsOne.Operands(1, 1);
    EXPECT_THROW(needsOne.Parse({}), UsageError);
}

TEST(CommandLine, EachRefusalSaysWhatIsWrong) {
    // A flag refuses the '=' itself, so --help= gets the same message as --help=1, while --name=
    // is refused for its empty value. --help is known without being declared in Sample.
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--bogus"}, "unknown argument '--bogus'"},
        {{"--fast=1"}, "--fast takes no value"},
        {{"--help=1"}, "--help takes no value"},
        {{"--help="}, "--help takes no value"},
        {{"--count"}, "--count expects a value"},
        {{"--name="}, "--name expects a non-empty value"},
        {{"a", "b", "c"}, "unexpected argument 'c'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        CommandLine line = Sample();
        // EXPECT_THROW cannot look at the message, hence the try block; ADD_FAILURE covers a call
        // that returns normally.
        try {
            line.Parse(c.arguments);
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(CommandLine, CommandFirstTakesTheCommandAfterALeadingDoubleDash) {
    // A leading -- moves behind the command instead of vanishing, so Parse still takes what
    // follows as operands. A leading -h is dropped from the result, so help has to be looked for
    // in the arguments as given.
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> ordered;
    } cases[] = {
        {{"list", "a"}, {"list", "a"}},
        {{"--", "list", "a"}, {"list", "--", "a"}},
        {{"--", "list", "--fast"}, {"list", "--", "--fast"}},
        {{"-h", "list"}, {"list"}},
        {{"list", "--", "-x"}, {"list", "--", "-x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        EXPECT_EQ(CommandLine::CommandFirst(c.arguments), c.ordered);
    }
    // What follows a leading "--" stays an operand when the command reads its arguments.
    CommandLine line = Sample();
    line.Parse(CommandLine::CommandFirst({"--", "list", "--fast"}), 1);
    EXPECT_FALSE(line.Has("--fast"));
    EXPECT_EQ(line.get_Operands(), (std::vector<std::string>{"--fast"}));

    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } refused[] = {
        {{}, "no command"},
        {{"--"}, "no command"},
        {{"--help=1", "list"}, "--help takes no value"},
        {{"--fast", "list"}, "unknown argument '--fast'"},
    };
    for (const auto& c : refused) {
        // Printed whole, not through front(), because one of these lists is empty.
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        try {
            (void)CommandLine::CommandFirst(c.arguments);
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(CommandLine, NumbersAreWholeAndInRange) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> value;  // none: refused
    };
    // 0x1f reads as 16 + 15 = 31, 101 is one past the upper bound used below, and the last text
    // does not fit in 64 bits.
    const Case cases[] = {{"42", 42},      {"0x1f", 31},   {"-7", -7},     {"7x", std::nullopt},
                          {"", std::nullopt}, {"+1", std::nullopt}, {"101", std::nullopt}, {"--1", std::nullopt},
                          {"99999999999999999999", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CommandLine line;
        line.Option("--n");
        // Parse already refuses an empty value, so it never reaches Number. The other texts get
        // through Parse, even --1, and are judged by Number.
        if (*c.text == '\0') {
            EXPECT_THROW(line.Parse({"--n="}), UsageError);
            continue;
        }
        line.Parse({"--n", c.text});
        if (c.value)
            EXPECT_EQ(line.Number<std::int64_t>("--n", -100, 100), *c.value);
        else
            EXPECT_THROW((void)line.Number<std::int64_t>("--n", -100, 100), UsageError);
    }
    CommandLine absent;
    absent.Option("--n");
    absent.Parse({});
    // An absent option is no error: Number gives no value and leaves the default to the caller.
    EXPECT_FALSE(absent.Number<int>("--n", 0, 1).has_value());
}

TEST(CommandLine, RunMapsHelpUsageErrorsAndFailuresToExitCodes) {
    struct Case {
        std::vector<std::string> arguments;
        int code;
        const char* out;
        const char* err;
    };
    // Help wins over the command, so "go --help" prints no "ran" and "bad" goes unreported after
    // -h. Behind a --, -h is no help request and the body runs with -- as its command. A
    // UsageError gives 2 with the usage text appended, the runtime error 1 with its message alone.
    const Case cases[] = {
        {{"go"}, 0, "ran", ""},
        {{"go", "--help"}, 0, "usage: tool\n", ""},
        {{"-h", "bad"}, 0, "usage: tool\n", ""},
        {{"--", "-h"}, 2, "", "tool: unknown command '--'\n\nusage: tool\n"},
        {{"bad"}, 2, "", "tool: unknown command 'bad'\n\nusage: tool\n"},
        {{"fail"}, 1, "", "tool: it broke\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        std::ostringstream out, err;
        const int code = CommandLine::Run("tool", "usage: tool\n", c.arguments, out, err, [&] {
            if (c.arguments[0] == "go") {
                out << "ran";
                return 0;
            }
            if (c.arguments[0] == "fail") throw std::runtime_error("it broke");
            throw UsageError("unknown command '" + c.arguments[0] + "'");
        });
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(out.str(), c.out);
        EXPECT_EQ(err.str(), c.err);
    }
}

}  // namespace
