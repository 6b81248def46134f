#include "platform/CustomSpinner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "engine/Screen.h"
#include "platform/CustomSpinnerLoader.h"
#include "platform/DeviceProfile.h"

using platform::CustomSpinner;
using platform::CustomSpinnerLoader;

namespace {

TEST(CustomSpinnerLoader, ReadsTheBlocksAsTheFormatSays) {
    struct Case {
        const char* name;
        const char* text;
        int fps;
        int width;
        int height;
        std::vector<std::string> images;
    };
    const Case cases[] = {
        {"indented keys are no keys, letter case is free",
         "@begin header\n  fps = 15\nWIDTH=64px\r\nheight = 32 = 7\n@end header\n", 0, 64, 32, {}},
        {"leading digits with a sign, none read as 0", "@Begin Header\nFPS=15fps\nwidth = -12x\nheight = abc\n", 15,
         -12, 0, {}},
        {"image names trimmed, empty lines skipped",
         "comment line\n@begin image list\n  a.png \r\n\n b\n@end image list\nafter\n", 0, 0, 0, {"a.png", "b"}},
        {"a second header overwrites what it names, a second list replaces",
         "@begin header\nfps=10\nwidth=5\n@end header\n@begin image list\nx\n@end image list\n"
         "@begin header\nwidth=9\n@end header\n@begin image list\ny\nz\n",
         10, 9, 0, {"y", "z"}},
        {"markers must start their line", " @begin header\nfps=3\n", 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CustomSpinner spinner = CustomSpinnerLoader::ParseText(c.text, "test.txt");
        EXPECT_EQ(spinner.fps, c.fps);
        EXPECT_EQ(spinner.width, c.width);
        EXPECT_EQ(spinner.height, c.height);
        EXPECT_EQ(spinner.imageFileNameList, c.images);
    }
}

TEST(CustomSpinnerLoader, AKeyWithoutEqualsIsReportedAndTheImageListStillRead) {
    LogCapture log;
    const CustomSpinner spinner =
        CustomSpinnerLoader::ParseText("@begin header\nwidth = 20\nfps 15\nheight = 9\n@end header\n"
                                       "@begin image list\nframe\n@end image list\n",
                                       "test.txt");
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "CustomSpinner: Failed to parse line \"2\"!  \"fps 15\""))
        << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "CustomSpinner: width = 20")) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "CustomSpinner: added image \"frame\"")) << log.Dump();
    EXPECT_EQ(spinner.width, 20);
    EXPECT_EQ(spinner.height, 0) << "the header was left at the bad line";
    EXPECT_EQ(spinner.imageFileNameList, std::vector<std::string>{"frame"});
}

class CustomSpinnerTest : public ::testing::Test {
protected:
    void SetUp() override { CustomSpinner::Reset(); }
    void TearDown() override {
        CustomSpinner::Reset();
        platform::DeviceProfile().ApplyToEngine();
    }
    void WriteFrames(int count) const {
        for (int i = 0; i < count; ++i) assets.Write("Bundle/f" + std::to_string(i) + ".png", "png");
    }
    static std::string List(int count) {
        std::string text = "@begin image list\n";
        for (int i = 0; i < count; ++i) text += "f" + std::to_string(i) + "\n";
        return text + "@end image list\n";
    }
    TempAssets assets;
};

TEST_F(CustomSpinnerTest, TheDurationIsWholeSecondsOfFramesOverFrameRate) {
    WriteFrames(48);
    assets.Write("Bundle/Twelve.txt", "@begin header\nfps = 24\nwidth = 10\nheight = 10\n@end header\n" + List(12));
    assets.Write("Bundle/FortyEight.txt", "@begin header\nfps = 24\n@end header\n" + List(48));
    assets.Write("Bundle/NoHeader.txt", List(3) + "missing\n");
    const std::int32_t twelve = CustomSpinner::Create("Twelve");
    ASSERT_NE(twelve, -1);
    EXPECT_DOUBLE_EQ(CustomSpinner::Find(twelve)->animationView.animationDuration, 0.0) << "12 / 24 truncates to 0";
    EXPECT_EQ(CustomSpinner::Find(twelve)->animationView.frames.size(), 12U);
    const std::int32_t fortyEight = CustomSpinner::Create("FortyEight");
    ASSERT_NE(fortyEight, -1);
    EXPECT_DOUBLE_EQ(CustomSpinner::Find(fortyEight)->animationView.animationDuration, 2.0);

    LogCapture log;
    const std::int32_t noHeader = CustomSpinner::Create("NoHeader");
    ASSERT_NE(noHeader, -1);
    const CustomSpinner* spinner = CustomSpinner::Find(noHeader);
    EXPECT_EQ(spinner->animationView.frames.size(), 3U) << "the missing image is skipped";
    EXPECT_EQ(spinner->fps, 3);
    EXPECT_DOUBLE_EQ(spinner->animationView.animationDuration, 1.0);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Defaulting to \"3\" FPS!")) << log.Dump();
}

TEST_F(CustomSpinnerTest, AFileIsReadOnceAndAnUnknownSpinnerAnswersMinusOne) {
    assets.Write("Bundle/Once.txt", "@begin header\nwidth = 50\nheight = 20\nfps = 5\n@end header\n");
    const std::int32_t first = CustomSpinner::Create("Once");
    EXPECT_EQ(CustomSpinner::Create("Once"), first);
    EXPECT_EQ(CustomSpinner::get_FilesRead(), 1);
    EXPECT_EQ(CustomSpinner::GetWidth(first), 50);
    EXPECT_EQ(CustomSpinner::Create("Absent"), -1);
    EXPECT_EQ(CustomSpinner::Find(CustomSpinner::IdentifierOf("Absent")), nullptr);

    LogCapture log;
    EXPECT_EQ(CustomSpinner::GetWidth(first + 1), -1);
    EXPECT_EQ(CustomSpinner::GetHeight(first + 1), -1);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Custom Spinner doesn't exist so can't return Width!"));
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Custom Spinner doesn't exist so can't return Height!"));
}

TEST_F(CustomSpinnerTest, ShowPlacesTheViewInPointsAndHideTakesItOff) {
    assets.Write("Bundle/Placed.txt", "@begin header\nwidth = 50\nheight = 20\nfps = 5\n@end header\n");
    engine::Screen::Configure(1136, 640, 326.0f);
    ASSERT_FLOAT_EQ(CustomSpinner::ScreenScale(), 2.0f);
    const std::int32_t id = CustomSpinner::Create("Placed");
    CustomSpinner::Show(id, 100, 60);
    const platform::SpinnerView& view = CustomSpinner::Find(id)->animationView;
    EXPECT_TRUE(view.attached);
    EXPECT_TRUE(view.animating);
    EXPECT_FLOAT_EQ(view.x, 50.0f);
    EXPECT_FLOAT_EQ(view.y, 30.0f);
    EXPECT_FLOAT_EQ(view.width, 50.0f);
    CustomSpinner::Show(id, 100, 60);
    EXPECT_EQ(view.attachCount, 2) << "every show attaches again";
    CustomSpinner::Hide(id);
    EXPECT_FALSE(view.attached);
    EXPECT_FALSE(view.animating);
    CustomSpinner::Hide(-1);  // nothing there: nothing happens
}

}  // namespace
