#pragma once

#include "common/ManualTrustedClock.h"
#include "screens/BootedGameFixture.h"

// The shipped game at its game flow screen, for a player past the first
// mission, with the trusted clock at noon (UTC) of the given day.
template <int Year, int Month, int Day>
class DatedGameFlowFixture : public BootedGameFixture {
protected:
    void SetUp() override {
        BootedGameFixture::SetUp();
        BootToGameFlow();
        if (HasFatalFailure()) return;
        root->get_Profile()->AddId("forest_deer_hunt");
        clock.Sync(game::DateTime::FromCivil(Year, Month, Day, 12, 0, 0, game::DateTimeKind::Utc));
    }
    ManualTrustedClock clock;
};
