/*
 * Checks the lifetime rules of game::Singleton with small classes of its own: creation on first
 * read, clearing, duplicates and a constructor that asks for its own instance. Instances outlive a
 * test, so the fixture clears them before and after each one.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Singleton.h"
#include "core/SingletonTexts.h"
#include "engine/Exceptions.h"

namespace {

using game::Singleton;

class Catalogue : public Singleton<Catalogue> {
public:
    // The counter is never reset, so tests compare serials or differences and not absolute counts.
    Catalogue() : serial(++constructed) {}
    static inline int constructed = 0;
    const int serial;
};

class Clock : public Singleton<Clock> {};

// Its constructor asks for its own instance.
class SelfReading : public Singleton<SelfReading> {
public:
    SelfReading() { (void)get_Instance(); }
};

class SingletonLife : public ::testing::Test {
protected:
    void SetUp() override {
        Catalogue::ClearInstance();
        Clock::ClearInstance();
    }
    void TearDown() override { SetUp(); }
};

TEST_F(SingletonLife, FirstReadConstructsOnceAndExistsNeverConstructs) {
    const int before = Catalogue::constructed;
    EXPECT_FALSE(Catalogue::get_Exists());
    EXPECT_EQ(Catalogue::constructed, before);

    Catalogue& first = Catalogue::get_Instance();
    EXPECT_TRUE(Catalogue::get_Exists());
    EXPECT_EQ(&Catalogue::get_Instance(), &first);
    EXPECT_EQ(Catalogue::constructed, before + 1);
    // Reading Catalogue must not have created a Clock.
    EXPECT_FALSE(Clock::get_Exists());  // one instance per class
}

TEST_F(SingletonLife, ClearInstanceThenInstanceYieldsAFreshObject) {
    const int firstSerial = Catalogue::get_Instance().serial;
    Catalogue::ClearInstance();
    EXPECT_FALSE(Catalogue::get_Exists());
    EXPECT_NE(Catalogue::get_Instance().serial, firstSerial);
    EXPECT_TRUE(Catalogue::get_Exists());
}

TEST_F(SingletonLife, ConstructingWhileTheInstanceExistsThrowsAndKeepsTheInstance) {
    Catalogue& existing = Catalogue::get_Instance();
    try {
        Catalogue duplicate;
        // Reached only if the constructor above did not throw.
        FAIL() << "a second Catalogue was constructed";
    } catch (const engine::InvalidOperationException& failure) {
        EXPECT_EQ(std::string(failure.what()), std::string(game::SingletonTexts::kPlainDuplicatePrefix) + "Catalogue" +
                                                   game::SingletonTexts::kPlainDuplicateSuffix);
    }
    EXPECT_EQ(&Catalogue::get_Instance(), &existing);
}

TEST_F(SingletonLife, ConstructingWithoutAnInstanceIsAllowedButStoresNothing) {
    {
        Clock standalone;
        EXPECT_FALSE(Clock::get_Exists());
    }
    // Asked again after the standalone object is gone, so its destructor is covered as well.
    EXPECT_FALSE(Clock::get_Exists());
}

TEST_F(SingletonLife, AConstructorReadingItsOwnInstanceFailsInsteadOfRecursing) {
    // The first read runs the constructor, whose own read throws; the exception leaves through the
    // constructor, so no instance is stored.
    EXPECT_THROW((void)SelfReading::get_Instance(), engine::InvalidOperationException);
    EXPECT_FALSE(SelfReading::get_Exists());
    EXPECT_THROW((void)SelfReading::get_Instance(), engine::InvalidOperationException);  // not stuck
}

}  // namespace
