/*
 * Looks up enumeration metadata through a cache that sits over the engine's type registry. The
 * enumerations are registered during static initialisation, and the tests then fetch entries by
 * template argument or by type index, comparing addresses to prove that an entry is shared and not
 * rebuilt. Getters raise an engine exception for a type the registry does not know as an
 * enumeration, whereas TryGetValue just returns false.
 */
#include "services/EnumInfoCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace {

using game::EnumInfoCache;

enum class Weather { Clear = 0, Rain = 3, Snow = 7 };
enum class Channel : std::uint8_t { Red = 1, Green = 2, Blue = 4 };
// Two enumerations from different modules registered under one full name.
enum class SharedFirst { Alpha = 1, Beta = 2 };
enum class SharedSecond { Gamma = 5 };
enum class Unregistered { Only };

// The initialiser runs before main, so the types are known to every test whatever the order.
// Unregistered is left out on purpose: it is an enumeration to the compiler but not to the
// registry.
const bool registered = [] {
    engine::TypeRegistry::RegisterEnum<Weather>("CacheTest.Weather",
                                                {{"Clear", Weather::Clear}, {"Rain", Weather::Rain}, {"Snow", Weather::Snow}});
    engine::TypeRegistry::RegisterEnum<Channel>(
        "CacheTest.Channel", {{"Red", Channel::Red}, {"Green", Channel::Green}, {"Blue", Channel::Blue}})
        .Flags();
    engine::TypeRegistry::RegisterEnum<SharedFirst>("CacheTest.Shared",
                                                    {{"Alpha", SharedFirst::Alpha}, {"Beta", SharedFirst::Beta}});
    engine::TypeRegistry::RegisterEnum<SharedSecond>("CacheTest.Shared", {{"Gamma", SharedSecond::Gamma}});
    return true;
}();

// Returns the message of the engine exception a call raises, after checking its kind. A call that
// raises nothing yields a text that matches no expected message, and an exception of another type
// passes through and fails the test.
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const engine::Exception& error) {
        EXPECT_STREQ(error.Kind(), "Exception");
        return error.what();
    }
    return "no error";
}

TEST(EnumInfoCache, HoldsValuesAndNamesInRegistrationOrderOncePerType) {
    const game::EnumInfo& entry = EnumInfoCache::GetInfo<Weather>();
    EXPECT_EQ(entry.values, (std::vector<std::int64_t>{0, 3, 7}));
    EXPECT_EQ(entry.names, (std::vector<std::string>{"Clear", "Rain", "Snow"}));
    EXPECT_EQ(&EnumInfoCache::Get(typeid(Weather)), &entry);
    EXPECT_EQ(&EnumInfoCache::GetNames(typeid(Weather)), &entry.names);
    EXPECT_EQ(EnumInfoCache::GetCount(typeid(Weather)), 3);
}

TEST(EnumInfoCache, EnumerationsSharingAFullNameShareOneEntry) {
    const game::EnumInfo& first = EnumInfoCache::GetInfo<SharedFirst>();
    // Entries are found by full name, not by type. The two enumerations have two members and one,
    // yet both report the same count.
    EXPECT_EQ(&EnumInfoCache::GetInfo<SharedSecond>(), &first);
    EXPECT_EQ(EnumInfoCache::GetCount(typeid(SharedSecond)), EnumInfoCache::GetCount(typeid(SharedFirst)));
}

TEST(EnumInfoCache, TryGetValueMatchesNamesExactly) {
    struct Case {
        const char* name;
        bool found;
        Weather value;
    };
    const Case cases[] = {
        {"Rain", true, Weather::Rain},
        {"Snow", true, Weather::Snow},
        {"rain", false, Weather::Clear},
        {"RAIN", false, Weather::Clear},
        {" Rain", false, Weather::Clear},
        {"Hail", false, Weather::Clear},
        {"", false, Weather::Clear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at a value other than zero, so a miss has to overwrite it: for "rain" or an empty
        // name it must come back as Clear, which is 0.
        Weather value = Weather::Snow;
        EXPECT_EQ(EnumInfoCache::TryGetValue(c.name, value), c.found);
        EXPECT_EQ(value, c.value);
    }
}

TEST(EnumInfoCache, TryGetValueOfAnUnregisteredEnumerationIsFalseWithoutAnError) {
    Unregistered value = Unregistered::Only;
    EXPECT_FALSE(EnumInfoCache::TryGetValue("Only", value));
    EXPECT_EQ(value, Unregistered{});
}

TEST(EnumInfoCache, EveryGetterRejectsATypeThatIsNotAnEnumeration) {
    struct Case {
        std::type_index type;
        std::string text;
    };
    // Covers a built-in type, an engine class and an unregistered enumeration. The last has no
    // registered name, so its C++ name appears in the message.
    const Case cases[] = {
        {typeid(int), "int"},
        {typeid(engine::GameObject), "engine.GameObject"},
        {typeid(Unregistered), "(anonymous namespace)::Unregistered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string expected = "Type '" + c.text + "' is not an enumeration.";
        EXPECT_EQ(ErrorOf([&] { EnumInfoCache::EnsureEnum(c.type); }), expected);
        EXPECT_EQ(ErrorOf([&] { (void)EnumInfoCache::Get(c.type); }), expected);
        EXPECT_EQ(ErrorOf([&] { (void)EnumInfoCache::GetInfo(c.type); }), expected);
        EXPECT_EQ(ErrorOf([&] { (void)EnumInfoCache::GetNames(c.type); }), expected);
        EXPECT_EQ(ErrorOf([&] { (void)EnumInfoCache::GetCount(c.type); }), expected);
        // The enumeration check comes before the flags check, so these types get the same message
        // here and not the one about flags.
        EXPECT_EQ(ErrorOf([&] { EnumInfoCache::EnsureFlags(c.type); }), expected);
    }
    EXPECT_EQ(ErrorOf([] { (void)EnumInfoCache::GetInfo<Unregistered>(); }),
              "Type '(anonymous namespace)::Unregistered' is not an enumeration.");
}

TEST(EnumInfoCache, EnsureFlagsAcceptsOnlyFlagsEnumerations) {
    EXPECT_NO_THROW(EnumInfoCache::EnsureEnum(typeid(Weather)));
    EXPECT_EQ(ErrorOf([] { EnumInfoCache::EnsureFlags(typeid(Weather)); }),
              "Type 'CacheTest.Weather' is not a flags enumeration.");
    // On success the registry's own description is returned, which the caller can use without a
    // second lookup.
    const engine::EnumInfo& flags = EnumInfoCache::EnsureFlags(typeid(Channel));
    EXPECT_EQ(flags.get_FullName(), "CacheTest.Channel");
    EXPECT_TRUE(flags.get_IsFlags());
}

}  // namespace
