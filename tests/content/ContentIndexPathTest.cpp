/*
 * Checks how dotted content paths of the form type.folder.name.field are taken apart and put
 * together, and when a content folder counts as invalid. Tables of cases run through the
 * constructor and BuildPath, and single calls cover null text, a missing separator and the
 * builders that take a joined folder and name.
 */
#include <gtest/gtest.h>

#include "content/ContentFolder.h"
#include "content/ContentIndexPath.h"
#include "engine/Exceptions.h"

using game::ContentIndexPath;

// A path is valid with exactly four parts, even empty ones: "A..." splits into "A" and three empty
// parts. The record path is cut at the last dot whatever the number of parts, so "A.B.C.D.E" gives
// "A.B.C.D" though its type and field stay empty.
TEST(ContentIndexPath, FourPartsNameTypeFolderNameAndField) {
    const struct {
        const char* text;
        bool valid;
        const char* type;
        const char* field;
        const char* record;
    } cases[] = {
        {"SoundTheme.Music.Theme.volume", true, "SoundTheme", "volume", "SoundTheme.Music.Theme"},
        {"SoundTheme.Music.Theme", false, "", "", "SoundTheme.Music"},
        {"A.B.C.D.E", false, "", "", "A.B.C.D"},
        {"A...", true, "A", "", "A.."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ContentIndexPath path{std::string(c.text), std::string("3")};
        EXPECT_EQ(path.IsValid(), c.valid);
        EXPECT_EQ(path.get_TypeName(), c.type);
        EXPECT_EQ(path.get_Field(), c.field);
        EXPECT_EQ(path.get_RecordPath(), c.record);
        EXPECT_EQ(path.get_Value(), "3");
    }
}

TEST(ContentIndexPath, NullTextHasNoPartsAndRecordPathNeedsASeparator) {
    ContentIndexPath path{std::string("A.B.C.D")};
    EXPECT_EQ(path.get_Folder(), "B");
    EXPECT_EQ(path.get_Name(), "C");
    // Null text replaces the parts parsed before, so none of A, B, C and D may linger.
    path.set_Path(std::nullopt);
    EXPECT_TRUE(path.get_Parts().empty());
    EXPECT_FALSE(path.IsValid());
    // The record path ends at the last separator; "Theme" has none, and this throws instead of
    // giving an empty text.
    EXPECT_THROW((void)ContentIndexPath(std::string("Theme")).get_RecordPath(), engine::ArgumentOutOfRangeException);
}

// Empty parts leave no double dots, so "T", "", "Theme", "volume" becomes "T.Theme.volume". A dot
// at the end of a part is not doubled or kept either: "T" and "Music." give "T.Music".
TEST(ContentIndexPath, BuildPathSkipsEmptyPartsAndTrailingSeparators) {
    const struct {
        const char* a;
        const char* b;
        const char* c;
        const char* d;
        const char* expected;
    } cases[] = {
        {"", "Music", "Theme", "", "Music.Theme"},
        {"T", "", "", "", "T"},
        {"", "", "", "", ""},
        {"T", "Music", "Theme", "volume", "T.Music.Theme.volume"},
        {"T", "", "Theme", "volume", "T.Theme.volume"},
        {"T", "Music.", "", "", "T.Music"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ContentIndexPath::BuildPath(c.a, c.b, c.c, c.d), c.expected);
    }
    // The middle argument must be a folder and a name, two parts exactly. Three parts or one give
    // an empty text, not an exception.
    EXPECT_EQ(ContentIndexPath::BuildFromPath("SoundTheme", "Music.Theme", "volume"), "SoundTheme.Music.Theme.volume");
    EXPECT_EQ(ContentIndexPath::BuildFromPath("SoundTheme", "A.Music.Theme", "volume"), "");
    EXPECT_EQ(ContentIndexPath::BuildFromPath("SoundTheme", "Theme", "volume"), "");
    // The type's name is put in front, and the empty field is dropped with its dot.
    EXPECT_EQ(ContentIndexPath::BuildTypePath<ContentIndexPath>("Music", "Theme", ""), "ContentIndexPath.Music.Theme");
}

// A null pointer and a folder without a name are both invalid; the overloads take a pointer or an
// object.
TEST(ContentFolder, InvalidWhenMissingOrEmpty) {
    EXPECT_TRUE(game::ContentFolder::IsInvalid(nullptr));
    EXPECT_TRUE(game::ContentFolder::IsInvalid(game::ContentFolder()));
    const game::ContentFolder folder{std::string("Music")};
    EXPECT_FALSE(game::ContentFolder::IsInvalid(folder));
    EXPECT_EQ(folder.ToString(), "Music");
}
