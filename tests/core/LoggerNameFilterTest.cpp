/*
 * Checks which logger names a prefix filter accepts, using events that are given nothing but a
 * name.
 */
#include <gtest/gtest.h>

#include "core/LogEvent.h"
#include "core/LoggerNameFilter.h"

namespace {

TEST(LoggerNameFilter, TakesTheNamedLoggerAndItsDottedDescendantsOnly) {
    game::LoggerNameFilter filter({"Storage", "Net.Http"});
    struct Case {
        const char* name;
        bool accepted;
    };
    // StorageCache and Net.Https begin with a listed name but have no dot after it, so they are
    // strangers. Net is refused as well, being only the ancestor of a listed name.
    const Case cases[] = {
        {"Storage", true}, {"Storage.Files", true}, {"StorageCache", false},
        {"Net", false},    {"Net.Http", true},      {"Net.Https", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::LogEvent event;
        event.loggerName = c.name;
        EXPECT_EQ(filter.Accept(event), c.accepted);
    }
}

TEST(LoggerNameFilter, EmptyPrefixTakesEveryLogger) {
    game::LoggerNameFilter filter({"Storage", ""});
    game::LogEvent event;
    event.loggerName = "Anything.At.All";
    EXPECT_TRUE(filter.Accept(event));
}

}  // namespace
