#include <gtest/gtest.h>

#include "content/ContentPath.h"

using game::ContentPath;

TEST(ContentPath, FolderAndNameAreTheLastTwoComponents) {
    const struct {
        const char* text;
        const char* folder;
        const char* name;
        bool invalid;
    } cases[] = {
        {"Music.Theme", "Music", "Theme", false},
        {"A.B.C", "B", "C", false},
        {"Theme", "", "Theme", true},
        {".Theme", "", "Theme", true},
        {"Music.", "Music", "", true},
        {"Music.Theme.", "Theme", "", false},
        {"", "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ContentPath path{std::string(c.text)};
        EXPECT_EQ(path.get_Folder(), c.folder);
        EXPECT_EQ(path.get_Name(), c.name);
        EXPECT_EQ(ContentPath::IsInvalid(path), c.invalid);
    }
    EXPECT_TRUE(ContentPath::IsInvalid(nullptr));
}

TEST(ContentPath, FolderAndNameJoinWithTheSeparator) {
    const ContentPath path("Music", "Theme");
    EXPECT_EQ(path.ToString(), "Music.Theme");
    EXPECT_EQ(path.get_Folder(), "Music");
    EXPECT_EQ(path.get_Name(), "Theme");
}
