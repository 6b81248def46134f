/*
 * Checks the bundle list, a text file with a header line followed by tab-separated entries:
 * reading, saving, lookups and the choice of entries for a device class and language. Text comes
 * in through Parse or LoadFromFile and becomes shared entry objects, which a copied list shares
 * with its source. An entry's variant or class bounds make its file name, and many checks compare
 * entries as name:file name. Tests that touch the disk use a fixture with its own folder helper,
 * while the others work on text in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/ByteFiles.h"
#include "content/BundleList.h"
#include "content/ContentStore.h"
#include "content/ContentUtility.h"
#include "engine/Exceptions.h"
#include "storage/FileLocations.h"

namespace game {
namespace {

using C = DeviceClass;

// Builds one entry line of seven fields: name, version, number, checksum, minimum class, maximum
// class and variant. The number and checksum stay at 7 and abc because the tests that use this
// helper do not look at them. Line("a", 1, "Low", "High") gives a, 1, 7, abc, Low, High, default
// with tabs between them and a newline at the end.
std::string Line(const std::string& name, int version, const std::string& minimum, const std::string& maximum,
                 const std::string& variant = "default") {
    return name + "\t" + std::to_string(version) + "\t7\tabc\t" + minimum + "\t" + maximum + "\t" + variant + "\n";
}

// Puts name and file name into one string, so a single vector comparison checks which entries are
// there, their order and their bounds or variant. An unbounded default entry has an empty file
// name and shows up as "a:".
std::vector<std::string> Names(const std::vector<BundleList::EntryPtr>& entries) {
    std::vector<std::string> names;
    for (const auto& entry : entries) names.push_back(entry->name + ":" + entry->GetFileName());
    return names;
}

// Adds nothing to its base. It gives the file tests a suite name of their own, because googletest
// does not allow TEST and TEST_F in the same suite.
class BundleListFiles : public ByteFileTest {};

TEST_F(BundleListFiles, SaveThenLoadGivesTheSameEntriesHeaderAndTheFilesDigest) {
    BundleList list;
    list.set_Header("shipped list 4");
    // 5000000000 does not fit into 32 bits, so a number narrowed on its way through the file would
    // be noticed.
    list.Add("weapons", "c0ffee", 5000000000LL, 3, C::None, C::None);
    list.Add("weapons", "beef", 12, 4, C::High, C::Ultra);
    // The empty checksum must still count as one of the seven fields on reading, and the negative
    // number must keep its sign.
    list.Add("voices", "", -2, 0, C::Low, C::None, "fr");
    const std::string path = Path("nested/folder/bundles.list");
    list.Save(path);

    const BundleList loaded = BundleList::LoadFromFile(path);
    EXPECT_EQ(loaded.get_Header(), "shipped list 4");
    ASSERT_EQ(loaded.get_Count(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const BundleListEntry& a = *list.get_Entries()[static_cast<std::size_t>(i)];
        const BundleListEntry& b = *loaded.get_Entries()[static_cast<std::size_t>(i)];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.version, b.version);
        EXPECT_EQ(a.checksum, b.checksum);
        EXPECT_EQ(a.minimumClass, b.minimumClass);
        EXPECT_EQ(a.maximumClass, b.maximumClass);
        EXPECT_EQ(a.variant, b.variant);
    }
    EXPECT_EQ(loaded.get_Entries()[0]->number, 5000000000LL);
    EXPECT_EQ(loaded.get_Entries()[2]->number, -2);
    ASSERT_TRUE(loaded.get_Digest().has_value());
    const Bytes file = ReadFile(path);
    // The digest covers the whole text of the file, header included, so the expected value is
    // computed from the raw bytes and not from the entries.
    EXPECT_EQ(*loaded.get_Digest(), ContentUtility::GetTextDigest(std::string(file.begin(), file.end()), false));
    // Saving does not give the list in memory a digest; only the list read from the file has one.
    EXPECT_FALSE(list.get_Digest().has_value());
}

TEST(BundleList, ReadingStopsAtTheFirstLineThatIsNotSevenFields) {
    // The header ends in a carriage return and newline and must come back without either. The
    // three-field line ends the reading without an error, so b is not reached although its own
    // line is well formed.
    const BundleList list =
        BundleList::Parse("head\r\n" + Line("a", 1, "None", "None") + "a\tb\tc\n" + Line("b", 2, "None", "None"));
    EXPECT_EQ(list.get_Header(), "head");
    EXPECT_EQ(Names(list.get_Entries()), std::vector<std::string>{"a:"});

    const BundleList headerOnly = BundleList::Parse("only a header");
    EXPECT_EQ(headerOnly.get_Header(), "only a header");
    EXPECT_EQ(headerOnly.get_Count(), 0);
    EXPECT_EQ(headerOnly.get_Digest(), ContentUtility::GetTextDigest("only a header", false));
}

TEST(BundleList, AFieldThatDoesNotParseIsAFormatErrorNamingTheLine) {
    // Each line has seven fields, so it passes the field count and fails on a single value. The
    // number has twenty digits, more than a signed 64-bit integer can hold. A class may be written
    // as a number, as the 3 in the valid line shows, but 9 is refused.
    const struct {
        const char* field;
        std::string line;
    } cases[] = {
        {"version", "a\tone\t7\tabc\tNone\tNone\tdefault"},
        {"number", "a\t1\t99999999999999999999\tabc\tNone\tNone\tdefault"},
        {"minimum class", "a\t1\t7\tabc\tHuge\tNone\tdefault"},
        {"maximum class", "a\t1\t7\tabc\tNone\t9\tdefault"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        try {
            (void)BundleList::Parse("head\n" + Line("fine", 1, "Low", "3") + c.line);
            FAIL() << "parsed";
        } catch (const engine::FormatException& error) {
            EXPECT_NE(std::string(error.what()).find("line 3"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
        }
    }
}

TEST(BundleListEntry, FileNameIsTheVariantOrTheClassBounds) {
    // A variant other than "default" or the empty string is the file name by itself. Otherwise the
    // bounds are joined by an underscore and None is left blank: Low with None gives Low_, None
    // with High gives _High, and None twice gives an empty name without the underscore.
    const struct {
        C minimum, maximum;
        std::string variant, expected;
    } cases[] = {
        {C::None, C::None, "default", ""},      {C::Low, C::None, "default", "Low_"},
        {C::None, C::High, "default", "_High"}, {C::Medium, C::Ultra, "", "Medium_Ultra"},
        {C::Low, C::High, "fr", "fr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        BundleListEntry entry;
        entry.minimumClass = c.minimum;
        entry.maximumClass = c.maximum;
        entry.variant = c.variant;
        EXPECT_EQ(entry.GetFileName(), c.expected);
    }
}

TEST(BundleListEntry, ComparisonsLookAtNameBoundsChecksumAndVersion) {
    BundleListEntry a{3, 0, "guns", "x1", C::Low, C::High, "default"};
    // Shares only name and bounds with a. The slot therefore ignores checksum, version and
    // variant, while Equals fails here on the checksum.
    BundleListEntry sameSlot{9, 5, "guns", "x2", C::Low, C::High, "fr"};
    BundleListEntry otherSlot{3, 0, "guns", "x1", C::Low, C::None, "default"};
    EXPECT_TRUE(a.HasSameSlot(sameSlot));
    EXPECT_FALSE(a.Equals(sameSlot));
    EXPECT_FALSE(a.Equals(otherSlot));
    // Name, bounds and checksum agree; the two numbers in front and the variant differ and do not
    // count.
    EXPECT_TRUE(a.Equals(BundleListEntry{7, 1, "guns", "x1", C::Low, C::High, "de"}));
    // Within one slot the higher version replaces the lower, and the next line shows that it does
    // not work the other way round.
    EXPECT_TRUE(a.IsSupersededBy(sameSlot));
    EXPECT_FALSE(sameSlot.IsSupersededBy(a));
    EXPECT_TRUE(a.HasSameName(otherSlot));
}

TEST(BundleList, LookupsByNameClassAndVariant) {
    BundleList list;
    list.Add("guns", "1", 0, 4, C::None, C::None);
    list.Add("guns", "2", 0, 5, C::High, C::None);
    list.Add("maps", "3", 0, 0, C::Low, C::Medium, "fr");
    // Two entries are called guns, with versions 4 and 5. The first in list order answers, not the
    // newest. An absent name gives -1, because 0 is a version an entry can have, as maps does.
    EXPECT_EQ(list.GetVersion("guns"), 4);
    EXPECT_EQ(list.GetVersion("absent"), -1);
    EXPECT_EQ(list.FindAll("guns").size(), 2u);
    EXPECT_EQ(list.Find("guns", C::High, C::None, "default"), list.get_Entries()[1]);
    EXPECT_EQ(list.Find("maps", C::Low, C::Medium, "default"), nullptr);
    // An unbounded entry admits every class but names no variant file.
    EXPECT_TRUE(list.HasEntryFor("guns", C::Low));
    EXPECT_EQ(list.FindVariantFile("guns", C::Low), "");
    // Ultra lies within High and no upper bound. The unbounded guns entry stands earlier in the
    // list and admits Ultra too, but it does not hide the entry that names a file.
    EXPECT_EQ(list.FindVariantFile("guns", C::Ultra), "High_");
    EXPECT_EQ(list.FindVariantFile("maps", C::Medium), "fr");
    EXPECT_FALSE(list.HasEntryFor("maps", C::High));

    // Removal matches the variant as well as name and bounds, so "fr" finds nothing and gives -1.
    // The next call gives 1, the index the entry had.
    EXPECT_EQ(list.Remove("guns", C::High, C::None, "fr"), -1);
    EXPECT_EQ(list.Remove("guns", C::High, C::None, "default"), 1);
    EXPECT_EQ(list.get_Count(), 2);
    list.Insert(std::make_shared<BundleListEntry>(BundleListEntry{1, 0, "first", "", C::None, C::None, "default"}), 0);
    // The list holds three entries by now, so index 9 lies past the end and the entry is appended.
    list.Insert(std::make_shared<BundleListEntry>(BundleListEntry{1, 0, "last", "", C::None, C::None, "default"}), 9);
    EXPECT_EQ(Names(list.get_Entries()), (std::vector<std::string>{"first:", "guns:", "maps:fr", "last:"}));
}

TEST(BundleList, ACopyHoldsTheSameEntryObjects) {
    BundleList list = BundleList::Parse("h\n" + Line("a", 1, "None", "None"));
    const BundleList copy(list);
    EXPECT_EQ(copy.get_Header(), "h");
    EXPECT_FALSE(copy.get_Digest().has_value());
    // The copy took the header and the entry pointers but not the digest. A change made through
    // one list is therefore seen through the other.
    list.get_Entries()[0]->version = 8;
    EXPECT_EQ(copy.GetVersion("a"), 8);
}

TEST(BundleList, SelectKeepsTheNarrowestEntryPerNameForTheClassAndLanguage) {
    const std::string own = ContentUtility::GetContentLanguage();
    // A variant entry uses its variant as file name, so the expected string ends in the language.
    const std::string ownEntry = "ownLanguage:" + own;
    // Two names appear twice, once with the unbounded line first and once with it last, to show
    // that line order does not decide which entry wins. The xx entry belongs to another language,
    // and tooHigh starts at Ultra, above both classes tried below.
    const std::string text = "h\n" + Line("broadThenNarrow", 1, "None", "None") +
                             Line("broadThenNarrow", 1, "Medium", "High") + Line("narrowThenBroad", 1, "Low", "High") +
                             Line("narrowThenBroad", 1, "None", "None") + Line("highOnly", 1, "High", "None") +
                             Line("otherLanguage", 1, "None", "None", "xx") +
                             Line("ownLanguage", 1, "None", "None", own) + Line("tooHigh", 1, "Ultra", "None");
    const BundleList list = BundleList::Parse(text);

    // For High, Medium_High beats the unbounded entry of the same name. For Low that narrow entry
    // does not apply, so broadThenNarrow falls back to the unbounded one. With the flag false,
    // highOnly is dropped for High; with true it stays.
    const struct {
        C deviceClass;
        bool baseOnly;
        std::vector<std::string> expected;
    } cases[] = {
        // highOnly admits High, but the base class has no entry of that name.
        {C::High, false, {"broadThenNarrow:Medium_High", "narrowThenBroad:Low_High", ownEntry}},
        {C::High, true, {"broadThenNarrow:Medium_High", "narrowThenBroad:Low_High", "highOnly:High_", ownEntry}},
        {C::Low, true, {"broadThenNarrow:", "narrowThenBroad:Low_High", ownEntry}},
    };
    for (const auto& c : cases) {
        // Folds class and flag into one number, with the flag as its last digit, so a failure
        // shows which case it belongs to.
        SCOPED_TRACE(static_cast<int>(c.deviceClass) * 10 + c.baseOnly);
        auto names = Names(list.Select(c.deviceClass, c.baseOnly));
        EXPECT_EQ(names, c.expected);
    }
}

TEST_F(BundleListFiles, SaveWithALanguageKeepsTheDefaultAndThatLanguagesEntries) {
    BundleList list;
    list.Add("all", "", 0, 1, C::None, C::None);
    list.Add("french", "", 0, 1, C::None, C::None, "fr");
    list.Add("german", "", 0, 1, C::None, C::None, "de");
    // The language filters what is written: the "de" entry stays in the list in memory but does
    // not reach the file.
    list.Save(Path("bundles.list"), "fr");
    EXPECT_EQ(Names(BundleList::LoadFromFile(Path("bundles.list")).get_Entries()),
              (std::vector<std::string>{"all:", "french:fr"}));
}

TEST_F(BundleListFiles, MissingFilesLeaveTheListOrAreCreated) {
    BundleList list = BundleList::Parse("h\n" + Line("kept", 2, "None", "None"));
    // An absent file leaves the present entries in place instead of emptying the list.
    list.Load(Path("absent.list"));
    EXPECT_EQ(list.get_Count(), 1);

    EXPECT_FALSE(BundleList::CheckFiles(Path("absent.list"), Path("")));
    // With no file to read, the list writes itself there, which is why version 2 can be read back.
    list.LoadOrCreate(Path("created.list"));
    EXPECT_EQ(BundleList::LoadFromFile(Path("created.list")).GetVersion("kept"), 2);
    // The list file exists now, but the bundle it names does not. The entry has an empty file
    // name, so its bundle is looked for directly as "kept" in the folder, where the next line puts
    // it.
    EXPECT_FALSE(BundleList::CheckFiles(Path("created.list"), Path("")));
    WriteFile(Path("kept"), {1});
    EXPECT_TRUE(BundleList::CheckFiles(Path("created.list"), Path("")));
}

TEST_F(BundleListFiles, AppendedLinesAreReadBackAfterAHeader) {
    BundleListEntry entry{6, 0, "late", "d", C::Low, C::None, "default"};
    BundleList::AppendEntryLine(entry, Path("appended.list"));
    entry.name = "later";
    // The first call created the file with the default header, and this one may add only its own
    // line. A second header would not have seven fields and would stop the reading before "later".
    BundleList::AppendEntryLine(entry, Path("appended.list"));
    const BundleList list = BundleList::LoadFromFile(Path("appended.list"));
    EXPECT_EQ(list.get_Header(), FileLocations::get_DefaultBundleListHeader());
    EXPECT_EQ(Names(list.get_Entries()), (std::vector<std::string>{"late:Low_", "later:Low_"}));
}

}  // namespace
}  // namespace game
