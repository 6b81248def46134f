#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "common/TempAssets.h"
#include "engine/Engine.h"
#include "profile/PlayerProfile.h"
#include "storage/DateTime.h"

// A playing engine, a loaded game database with a few wallet items and store
// items, a current player profile and a synchronised trusted clock that only
// moves when the test says so. Everything is undone in TearDown.
class SaleFixture : public ::testing::Test {
protected:
    // Trusted time at the start of every test: 2024-05-01 12:00:00 UTC.
    [[nodiscard]] static game::DateTime StartTime();

    void SetUp() override;
    void TearDown() override;

    // Moves the trusted clock on.
    void AdvanceClock(double seconds);
    [[nodiscard]] game::DateTime Now() const;
    // Moves the clock and the profile's play time on together, as playing does.
    void Play(double seconds);

    std::unique_ptr<TempAssets> assets;
    std::unique_ptr<engine::Engine> world;
    game::PlayerProfile profile;
    std::chrono::steady_clock::time_point clockBase{};
    std::chrono::steady_clock::duration clockOffset{};
};
