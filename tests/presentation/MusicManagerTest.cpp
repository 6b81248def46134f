#include "presentation/MusicManager.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"

namespace {

using game::MusicManager;

class MusicManagerTest : public EngineFixture {
protected:
    LogCapture log;
};

TEST_F(MusicManagerTest, TracksAndEventsReplaceEachOtherAndUnpause) {
    MusicManager* music = MusicManager::get_Instance();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->get_CurrentTrack(), -1);
    music->PlayTrack(1);
    music->SetPaused(true);
    music->PlayMusicEvent("Music.menu");
    EXPECT_EQ(music->get_CurrentTrack(), -1);
    EXPECT_EQ(music->get_CurrentEvent(), "Music.menu");
    EXPECT_FALSE(music->get_IsPaused());
    music->PlayTrack(0);
    EXPECT_EQ(music->get_CurrentTrack(), 0);
    EXPECT_TRUE(music->get_CurrentEvent().empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Music: event 'Music.menu'"));
}

TEST_F(MusicManagerTest, AnUnknownTrackOrAnEmptyEventChangesNothing) {
    MusicManager* music = MusicManager::get_Instance();
    ASSERT_NE(music, nullptr);
    music->PlayTrack(2);
    for (int track : {-1, 3}) {
        SCOPED_TRACE(track);
        music->PlayTrack(track);
        EXPECT_EQ(music->get_CurrentTrack(), 2);
    }
    music->PlayMusicEvent("");
    EXPECT_EQ(music->get_CurrentTrack(), 2);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 3) << log.Dump();
}

}  // namespace
