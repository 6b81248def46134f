/*
 * Plays the whole game on autoplay against a copy of the shipped assets in which one animation
 * clip has been damaged, once per listed clip. RunGame hands back the exit code and the event
 * lines, while LogCapture holds the engine's messages. Together they must show a won mission, a
 * return to the game flow and an error that names the damaged clip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "common/TempDataFolder.h"
#include "main/GameRun.h"
#include "platform/CustomAppController.h"

namespace fs = std::filesystem;

namespace {

bool Has(const std::vector<std::string>& events, const std::string& text) {
    return std::any_of(events.begin(), events.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST(DamagedAssetsRun, AClipWithANumberOutOfRangeIsLeftOutAndTheMissionPlaysThroughToTheMenu) {
    struct Case {
        const char* file;  // below the assets folder
        const char* document;
    };
    // 1e999 is beyond even a double, while 1e308 fits a double but not a float, whose largest
    // value is about 3.4e38, so the two lengths go out of range at different widths.
    const Case cases[] = {
        // the game flow's mission bubbles pop in with this clip
        {"Resources/UI/BubbleIntro.anim.json", R"({"length": 1e999, "wrapMode": "Once"})"},
        // the bullet camera's shot from behind: an endless clip would hold the HUD back for ever
        {"Resources/Cameras/BulletShotBehind.anim.json",
         R"({"length": 1e308, "curves": [{"property": "localPosition.z", "keys": [[0, -1.5], [0.6, -0.6]]}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempDataFolder data;
        LogCapture log;
        const fs::path assets = fs::path(data.get_path()) / "assets";
        fs::copy(ShippedAssetsDir(), assets, fs::copy_options::recursive);
        // The temporary stream closes at the end of this statement, so the new document is written
        // out before the run reads it.
        std::ofstream(assets / c.file, std::ios::trunc) << c.document;

        const RunResult result = RunGame({"--autoplay", "--data-dir", data.get_path(), "--assets", assets.string()});
        platform::CustomAppController::Reset();
        EXPECT_EQ(result.code, 0) << result.err << Joined(result.events);
        EXPECT_TRUE(Has(result.events, "ended: won")) << Joined(result.events);
        EXPECT_TRUE(Has(result.events, "autoplay: back in the game flow; quitting")) << Joined(result.events);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, std::string("'") + c.file + "'")) << log.Dump();
    }
}

}  // namespace
