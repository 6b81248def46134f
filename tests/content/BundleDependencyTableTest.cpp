/*
 * Checks the table that maps assets to the bundles holding them and bundles to their dependencies,
 * both in memory and through its pair of files. One file holds the names, the other refers to them
 * by index, so a change to either affects what the other means. The file tests save a good table,
 * replace or alter bytes of one file and load the pair again. The small writers at the top
 * therefore have to produce the same byte layout as the table's own saving.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>

#include "common/ByteFiles.h"
#include "common/LogCapture.h"
#include "content/BundleDependencyTable.h"
#include "content/ContentUtility.h"
#include "storage/FileLocations.h"

namespace game {
namespace {

using Names = std::vector<std::string>;

// Low byte first, whatever the byte order of the machine: 1 becomes 01 00.
void Put16(Bytes& bytes, int value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// Low byte first as in Put16; the cast keeps just the lowest eight bits after each shift.
void Put32(Bytes& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A file of the table's container around a payload.
Bytes Framed(const char* magic, const Bytes& payload) {
    // The header takes 16 bytes: magic at 0, format version at 4, a zero 16-bit value at 6,
    // payload size at 8 and the payload's CRC-32 at 12. Tests that alter single bytes count on
    // these offsets.
    Bytes file(magic, magic + 4);
    Put16(file, 1);
    Put16(file, 0);
    Put32(file, static_cast<std::uint32_t>(payload.size()));
    Put32(file, static_cast<std::uint32_t>(crc32(0, payload.data(), static_cast<uInt>(payload.size()))));
    file.insert(file.end(), payload.begin(), payload.end());
    return file;
}

// A count, then each name as its length and its bytes without a terminator. The single name gun
// becomes 1 0 0 0, 3 0 0 0, g u n.
Bytes NamesPayload(const Names& names) {
    Bytes payload;
    Put32(payload, static_cast<std::uint32_t>(names.size()));
    for (const std::string& name : names) {
        Put32(payload, static_cast<std::uint32_t>(name.size()));
        payload.insert(payload.end(), name.begin(), name.end());
    }
    return payload;
}

// "gun" is held by "weapons" (first) and "shared"; "weapons" needs "textures" then "shared".
void Fill(BundleDependencyTable& table) {
    // The order of these calls fixes the indices: gun 0, weapons 1, shared 2, rock 3, scenery 4,
    // textures 5. Tests that write a names file of their own repeat this order.
    table.AddBundleOfAsset("gun", "weapons");
    table.AddBundleOfAsset("gun", "shared");
    // A repeated holder must not be listed twice; the lookups expect weapons and shared once each.
    table.AddBundleOfAsset("gun", "weapons");
    table.AddBundleOfAsset("rock", "scenery");
    table.SetBundleDependencies("weapons", {"textures", "shared"});
    table.SetBundleDependencies("scenery", {"textures"});
}

class BundleDependencyFiles : public ByteFileTest {
protected:
    std::string Folder() const { return Path("tables"); }
    std::string DependencyFile() const { return BundleDependencyTable::GetDependencyPath(Folder()); }
    std::string NamesFile() const { return BundleDependencyTable::GetNamesPath(Folder()); }
    // The table is local, so only its files remain and a test has to load them to see anything.
    void SaveFilled() {
        BundleDependencyTable table;
        Fill(table);
        table.SaveToFolder(Folder());
    }
};

TEST(BundleDependencyTable, LookupsFollowTheHoldersAndTheBundlesDependencies) {
    BundleDependencyTable table;
    Fill(table);
    EXPECT_EQ(table.GetBundlesOfAsset("gun"), (Names{"weapons", "shared"}));
    EXPECT_EQ(table.GetBundleDependencies("gun", "weapons"), (Names{"textures", "shared"}));
    // "scenery" has dependencies but does not hold the gun.
    EXPECT_EQ(table.GetBundleDependencies("gun", "scenery"), Names{});
    // The bundle shared does hold the gun but has no dependencies recorded, which also reads as an
    // empty list.
    EXPECT_EQ(table.GetBundleDependencies("gun", "shared"), Names{});
    EXPECT_EQ(table.GetBundlesOfAsset("absent"), Names{});
    EXPECT_EQ(table.GetBundleDependencies("rock", "absent"), Names{});
    // The name weapons is in the table, but as a bundle; knowing a name does not make it an asset.
    EXPECT_EQ(table.GetBundlesOfAsset("weapons"), Names{});
}

TEST(BundleDependencyTable, IndicesAreFirstPositionsAndNewNamesAreAppended) {
    BundleDependencyTable table;
    // An empty name gets -1 and is not stored, as the next new name still receives index 0. Asking
    // for an unknown name adds it, so GetIndex changes the table.
    EXPECT_EQ(table.GetIndex(""), -1);
    EXPECT_EQ(table.GetIndex("a"), 0);
    EXPECT_EQ(table.GetIndex("b"), 1);
    EXPECT_EQ(table.GetIndex("a"), 0);
    EXPECT_EQ(table.get_Names(), (Names{"a", "b"}));
    EXPECT_EQ(table.GetName(1), "b");
    // Positions outside the table, above or below, give an empty name instead of failing.
    EXPECT_EQ(table.GetName(2), "");
    EXPECT_EQ(table.GetName(-1), "");
}

TEST_F(BundleDependencyFiles, SavedTablesLoadBackWithTheEngineStampOnce) {
    BundleDependencyTable table;
    Fill(table);
    // Saving appends the engine version to the table's own names. The second save must find it
    // there and not add another, which the check of the last two names shows.
    table.SaveToFolder(Folder());
    table.SaveToFolder(Folder());
    EXPECT_EQ(table.get_Names().back(), BundleDependencyTable::get_EngineVersion());
    EXPECT_NE(table.get_Names()[table.get_Names().size() - 2], BundleDependencyTable::get_EngineVersion());

    BundleDependencyTable loaded;
    LogCapture log;
    EXPECT_TRUE(loaded.LoadFromFolder(Folder()));
    EXPECT_EQ(loaded.get_Names(), table.get_Names());
    EXPECT_EQ(loaded.get_BundlesOfAsset(), table.get_BundlesOfAsset());
    EXPECT_EQ(loaded.get_DependenciesOfBundle(), table.get_DependenciesOfBundle());
    EXPECT_EQ(loaded.GetBundleDependencies("gun", "weapons"), (Names{"textures", "shared"}));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(BundleDependencyFiles, AnEmptyTableGetsNoStampAndLoadsAsFalse) {
    BundleDependencyTable table;
    table.SaveToFolder(Folder());
    EXPECT_TRUE(table.get_Names().empty());
    // The files were written, but without the version stamp as last name the load reports false.
    EXPECT_FALSE(BundleDependencyTable().LoadFromFolder(Folder()));
}

TEST_F(BundleDependencyFiles, ATableOfAnotherEngineLoadsButReportsFalse) {
    SaveFilled();
    // The first six names keep their positions, so the indices in the untouched dependency file
    // still resolve; only the stamp differs. A false result thus does not mean an empty table.
    WriteFile(
        NamesFile(),
        Framed("MKBN", NamesPayload({"gun", "weapons", "shared", "rock", "scenery", "textures", "old-engine-0.9"})));
    BundleDependencyTable table;
    LogCapture log;
    EXPECT_FALSE(table.LoadFromFolder(Folder()));
    EXPECT_EQ(table.GetBundlesOfAsset("gun"), (Names{"weapons", "shared"}));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "old-engine-0.9"));
}

TEST_F(BundleDependencyFiles, IndicesPastTheNameTableAreSkipped) {
    SaveFilled();  // names: gun weapons shared rock scenery textures <stamp>
    // Only indices 0 to 2 still have a name. The dependencies of weapons are stored as 5 and 2, so
    // textures is lost and shared remains.
    WriteFile(NamesFile(), Framed("MKBN", NamesPayload({"gun", "weapons", "shared"})));
    BundleDependencyTable table;
    (void)table.LoadFromFolder(Folder());
    EXPECT_EQ(table.GetBundlesOfAsset("gun"), (Names{"weapons", "shared"}));
    EXPECT_EQ(table.GetBundleDependencies("gun", "weapons"), (Names{"shared"}));
}

TEST_F(BundleDependencyFiles, MalformedOrTruncatedFilesAreRefusedAndReadAsEmpty) {
    const auto truncate = [](Bytes& file, std::size_t size) { file.resize(size); };
    // Each row alters one file of a freshly saved pair. Where namesFile is true it is the names
    // file, otherwise the dependency file, and reason is a piece of the error expected in the log.
    const struct {
        const char* name;
        bool namesFile;
        std::function<void(Bytes&)> spoil;
        const char* reason;
    } cases[] = {
        {"empty", false, [&](Bytes& f) { truncate(f, 0); }, "shorter than its header"},
        {"half a header", true, [&](Bytes& f) { truncate(f, 9); }, "shorter than its header"},
        {"payload cut short", false, [&](Bytes& f) { truncate(f, f.size() - 1); }, "truncated"},
        {"trailing byte", true, [](Bytes& f) { f.push_back(0); }, "trailing bytes"},
        {"wrong magic", false, [](Bytes& f) { f[0] = 'X'; }, "not a file of this kind"},
        {"names magic on the dependency file", false, [](Bytes& f) { f[3] = 'N'; }, "not a file of this kind"},
        {"newer format", true, [](Bytes& f) { f[4] = 2; }, "format version 2"},
        {"flipped payload byte", false, [](Bytes& f) { f[20] ^= 0x40; }, "checksum"},
        {"huge count", true,
         [](Bytes& f) {
             // Framing the payload anew gives it a correct size and checksum, so the load gets as
             // far as the count, which promises 0x7FFFFFFF names with no bytes behind it.
             Bytes payload;
             Put32(payload, 0x7FFFFFFF);
             f = Framed("MKBN", payload);
         },
         "does not fit"},
        {"name longer than the file", true,
         [](Bytes& f) {
             // One name is announced with a length of 200, but a single byte follows.
             f = Framed("MKBN", {1, 0, 0, 0, 200, 0, 0, 0, 'a'});
         },
         "truncated"},
        {"key twice", false,
         [](Bytes& f) {
             // Two records with the same key 0 and an empty list each, followed by an empty second
             // section.
             Bytes payload;
             Put32(payload, 2);
             for (int i = 0; i < 2; ++i) {
                 Put16(payload, 0);
                 Put16(payload, 0);
             }
             Put32(payload, 0);
             f = Framed("MKBD", payload);
         },
         "appears twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Saved again for every row, because the row before has left a spoiled file behind.
        SaveFilled();
        const std::string path = c.namesFile ? NamesFile() : DependencyFile();
        Bytes file = ReadFile(path);
        c.spoil(file);
        WriteFile(path, file);

        BundleDependencyTable table;
        // The table is filled before loading so that the checks below prove a refused file clears
        // old content and does not leave it standing.
        Fill(table);
        LogCapture log;
        const bool loaded = table.LoadFromFolder(Folder());
        EXPECT_TRUE(log.Contains(engine::LogType::Error, path)) << log.Dump();
        EXPECT_TRUE(log.Contains(engine::LogType::Error, c.reason)) << log.Dump();
        EXPECT_EQ(table.GetBundlesOfAsset("gun"), Names{});
        // The two files fail differently. Without names nothing can be resolved and the load
        // reports false; with only the dependency file refused, the names and their stamp are
        // still good, so it reports true although both maps are empty.
        if (c.namesFile) {
            EXPECT_FALSE(loaded);
            EXPECT_TRUE(table.get_Names().empty());
        } else {
            EXPECT_TRUE(loaded);
            EXPECT_TRUE(table.get_BundlesOfAsset().empty());
            EXPECT_TRUE(table.get_DependenciesOfBundle().empty());
        }
    }
}

TEST_F(BundleDependencyFiles, LoadReadsTheContentLanguageFolderOfTheDataFolderUnlessFilled) {
    const std::string folder = FileLocations::get_DataFolder() + "/" + ContentUtility::GetContentLanguage();
    BundleDependencyTable written;
    Fill(written);
    written.SaveToFolder(folder);

    BundleDependencyTable table;
    table.AddBundleOfAsset("own", "bundle");
    // A table that already has content is left alone and counts as loaded, so the gun written
    // above is not found yet.
    EXPECT_TRUE(table.Load(false));
    EXPECT_EQ(table.GetBundlesOfAsset("gun"), Names{});
    // True forces the read, and the content of the files replaces what was there: own is gone
    // afterwards.
    EXPECT_TRUE(table.Load(true));
    EXPECT_EQ(table.GetBundlesOfAsset("gun"), (Names{"weapons", "shared"}));
    EXPECT_EQ(table.GetBundlesOfAsset("own"), Names{});
}

TEST_F(BundleDependencyFiles, AMissingTableIsAClearErrorAndLeavesItEmpty) {
    BundleDependencyTable table;
    Fill(table);
    LogCapture log;
    // This test saves no files, so the forced load finds none. It must still drop the content
    // filled in above, and the error has to name the path it looked for.
    EXPECT_FALSE(table.Load(true));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "is missing")) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, FileLocations::get_DependencyFile())) << log.Dump();
    EXPECT_TRUE(table.get_Names().empty());
    EXPECT_EQ(table.GetBundlesOfAsset("gun"), Names{});
}

}  // namespace
}  // namespace game
