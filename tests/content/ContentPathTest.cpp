#include <gtest/gtest.h>

#include <unordered_set>

#include "content/ContentPath.h"
#include "content/ContentStore.h"
#include "engine/Exceptions.h"
#include "engine/TypeRegistry.h"

using game::ContentPath;

TEST(ContentPath, NameIsTheLastComponentAndFolderTheOneBeforeIt) {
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

TEST(ContentPath, EqualityMatchesComponentsFromTheEnd) {
    const struct {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"Music.Theme", "Music.Theme", true},
        {"Music.Theme", "Theme", true},
        {"Music.Theme", "X.Music.Theme", true},
        {"A.B", "C.B", false},
        {"Music.Theme", "music.Theme", false},
        {"", "Music.", true},
        {"", "Music.Theme", false},
        {"Audio.Music.Theme", "Video.Music.Theme", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const ContentPath a{std::string(c.a)};
        const ContentPath b{std::string(c.b)};
        EXPECT_EQ(a == b, c.equal);
        EXPECT_EQ(b == a, c.equal);
        EXPECT_EQ(ContentPath::MatchFromEnd(a, b), c.equal);
        if (c.equal) {
            EXPECT_EQ(std::hash<ContentPath>{}(a), std::hash<ContentPath>{}(b));
        }
    }
}

TEST(ContentPath, EqualPathsFindEachOtherInHashedSets) {
    const std::unordered_set<ContentPath> set = {ContentPath("Music", "Theme")};
    EXPECT_EQ(set.count(ContentPath(std::string("Theme"))), 1u);
    EXPECT_EQ(set.count(ContentPath(std::string("Audio.Music.Theme"))), 1u);
    EXPECT_EQ(set.count(ContentPath(std::string("Sound.Theme"))), 0u);
}

TEST(ContentPath, NullTextsCompareOnlyByIdentity) {
    const ContentPath nullPath = ContentPath::Null();
    const ContentPath other = ContentPath::Null();
    const ContentPath text{std::string("Music.Theme")};
    EXPECT_TRUE(ContentPath::Equals(nullptr, nullptr));
    EXPECT_FALSE(ContentPath::Equals(nullptr, &text));
    EXPECT_FALSE(ContentPath::Equals(&text, nullptr));
    EXPECT_TRUE(nullPath == nullPath);
    EXPECT_THROW((void)(nullPath == other), engine::NullReferenceException);
    EXPECT_THROW((void)(text == nullPath), engine::NullReferenceException);
    EXPECT_TRUE(ContentPath::IsInvalid(nullPath));
    EXPECT_TRUE(ContentPath(static_cast<const char*>(nullptr)).get_IsNull());
    EXPECT_EQ(nullPath.ToString(), "");
    EXPECT_EQ(nullPath.get_Name(), "");
}

TEST(ContentPath, ItsTextFormIsItsTextAndANullPathWritesTheEmptyText) {
    const engine::TextConverter* converter = engine::TypeRegistry::FindTextConverter(typeid(ContentPath));
    ASSERT_NE(converter, nullptr);
    const struct {
        ContentPath path;
        const char* text;
    } cases[] = {{ContentPath("Music", "Theme"), "Music.Theme"}, {ContentPath(), ""}, {ContentPath::Null(), ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(converter->toText(&c.path), c.text);
    }
    ContentPath read = ContentPath::Null();
    EXPECT_TRUE(converter->fromText("Audio.Music.Theme", &read));
    EXPECT_FALSE(read.get_IsNull());
    EXPECT_EQ(read.ToString(), "Audio.Music.Theme");
}

TEST(ContentStorePaths, SplitAtTheFirstSeparatorAndJoinBack) {
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"Music.Theme", "Music", "Theme"},
        {"Music.Theme.Loud", "Music", "Theme.Loud"},
        {"Theme", "", "Theme"},
        {"", "", ""},
        {".Theme", "", "Theme"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(game::ContentStore::GetFolderOfPath(c.path), c.folder);
        EXPECT_EQ(game::ContentStore::GetNameOfPath(c.path), c.name);
    }
    const std::string joined = game::ContentStore::MakePath("Music", "Theme.Loud");
    EXPECT_EQ(joined, "Music.Theme.Loud");
    EXPECT_EQ(game::ContentStore::GetFolderOfPath(joined), "Music");
    EXPECT_EQ(game::ContentStore::GetNameOfPath(joined), "Theme.Loud");
    EXPECT_EQ(ContentPath("Music", "Theme").ToString(), game::ContentStore::MakePath("Music", "Theme"));
}
