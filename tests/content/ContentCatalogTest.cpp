/*
 * Checks the content catalogue's binary format, its lookups and the loading mode that decides how
 * it answers. Most tests build entries in code, save them to a byte string and load that back
 * through a callback-driven reader; others write the bytes by hand to reach states that saving
 * would not produce. Damaged input must give a null catalogue and a logged reason rather than an
 * exception, a long loop or a large allocation. The loading mode, the loader's catalogue and the
 * debug switches are shared by the whole process, so tests that change them also put them back.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/BundleEntry.h"
#include "content/ContentCatalog.h"
#include "content/ContentEntry.h"
#include "content/ContentLoader.h"
#include "content/TextEntry.h"
#include "debug/DebugOptionBool.h"
#include "engine/LogType.h"
#include "services/BinaryReader.h"
#include "services/BinaryWriter.h"
#include "services/CompressionUtil.h"
#include "storage/ConfigKeys.h"
#include "storage/FileLocations.h"

using game::BinaryReader;
using game::BinaryWriter;
using game::ContentCatalog;
using game::ContentEntry;
using game::ContentKind;

namespace {

// A reader over a byte string, as the catalogue file would be read.
struct BytesReader {
    // The read callback captures this, so the object must stay where it was built: a copy or a
    // moved one would still read through the old address.
    explicit BytesReader(std::string bytes_) : bytes(std::move(bytes_)) {}
    BinaryReader reader{[this](std::uint8_t* buffer, std::size_t count) {
        // The offset never passes the size, so the subtraction cannot wrap. At the end n is 0,
        // which is how the reader learns that no data is left.
        const std::size_t n = std::min(count, bytes.size() - offset);
        std::memcpy(buffer, bytes.data() + offset, n);
        offset += n;
        return n;
    }};
    std::string bytes;
    std::size_t offset = 0;
};

std::string SaveBytes(ContentCatalog& catalog) {
    std::ostringstream stream;
    BinaryWriter writer(stream);
    catalog.Save(writer);
    return stream.str();
}

// The byte source lives just for this call, so the returned catalogue must not depend on the
// reader afterwards.
std::shared_ptr<ContentCatalog> LoadBytes(const std::string& bytes) {
    BytesReader source(bytes);
    return ContentCatalog::Load(&source.reader);
}

std::shared_ptr<ContentEntry> MakeEntry(ContentKind kind, const std::string& name, int version, std::int64_t size,
                                        bool required = false) {
    // The factory picks the class that fits the kind. Tests rely on this when they cast a Bundle
    // entry to BundleEntry with an unchecked static cast.
    std::shared_ptr<ContentEntry> entry = ContentEntry::CreateForKind(static_cast<int>(kind));
    entry->set_Kind(kind);
    entry->set_Name(name);
    entry->set_Version(version);
    entry->set_Size(size);
    entry->set_Required(required);
    entry->set_Extra("extra:" + name);
    // Runs after the setters, so that whatever it works out can use the final name and kind. The
    // download size is left unset on purpose; tests that need one set it themselves.
    entry->Initialize();
    return entry;
}

// The file up to its first count: header, version, application version, timestamp.
std::string CatalogPreamble(std::int32_t version = 4, const std::string& appVersion = game::ConfigKeys::get_AppVersion(),
                            std::string_view timestamp = "2026-01-01 00:00:00") {
    std::ostringstream stream;
    BinaryWriter writer(stream);
    // The header goes out as bare characters, while the two texts after the version carry a length
    // in front. Tests append their own section counts directly after this preamble.
    writer.WriteChars(ContentCatalog::kHeader);
    writer.Write(version);
    writer.Write(std::string_view(appVersion));
    writer.Write(timestamp);
    return stream.str();
}

std::string Int32Bytes(std::int32_t value) {
    std::ostringstream stream;
    BinaryWriter writer(stream);
    writer.Write(value);
    return stream.str();
}

// The catalogue tests run in asset-bundle mode: the marker file is shipped.
class ContentCatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The marker has to be in place before the mode is reset, because the next query decides
        // the mode from the file and keeps the answer. Its content is not a catalogue; its
        // presence is enough.
        assets.Write("StreamingAssets/" + game::FileLocations::get_CatalogFileName(), "marker");
        game::ContentLoader::ResetLoadingMode();
        ASSERT_EQ(game::ContentLoader::get_LoadingMode(), game::ContentLoader::kAssetBundles);
    }
    // The mode outlives the fixture, so without this a later test would start in asset-bundle mode
    // although its own assets hold no marker.
    void TearDown() override { game::ContentLoader::ResetLoadingMode(); }

    TempAssets assets;
    LogCapture log;
};

}  // namespace

TEST_F(ContentCatalogTest, SaveAndLoadKeepEveryRecordFieldAndTheDefaultTable) {
    ContentCatalog catalog;
    auto rifle = std::static_pointer_cast<game::BundleEntry>(MakeEntry(ContentKind::Bundle, "weapons/rifle", 3, 4000));
    auto scope = std::static_pointer_cast<game::BundleEntry>(MakeEntry(ContentKind::Bundle, "weapons/scope", 1, 900));
    catalog.RegisterBundle(rifle, {"Assets/Content/Rifle.prefab", "Assets/Content/RifleBody.mat"});
    catalog.RegisterBundle(scope, {"Assets/Content/Scope.prefab"});
    auto text = MakeEntry(ContentKind::Text, "texts/intro.txt", 0, 12, true);
    // The download size differs from the size of 12, so a load that mixed up the two fields would
    // be noticed. The audio entry gets none and covers the fallback instead.
    text->set_DownloadSize(7);
    catalog.Register(text);
    catalog.Register(MakeEntry(ContentKind::Audio, "music/theme.ogg", 2, 5000));

    const std::shared_ptr<ContentCatalog> loaded = LoadBytes(SaveBytes(catalog));
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->GetList(ContentKind::Bundle).size(), 2u);
    ASSERT_EQ(loaded->GetList(ContentKind::Text).size(), 1u);
    ASSERT_EQ(loaded->GetList(ContentKind::Audio).size(), 1u);

    const auto& readText = loaded->GetList(ContentKind::Text)[0];
    EXPECT_NE(std::dynamic_pointer_cast<game::TextEntry>(readText), nullptr);
    EXPECT_EQ(readText->get_Name(), "texts/intro.txt");
    EXPECT_EQ(readText->get_AssetName(), "texts/intro");
    EXPECT_EQ(readText->get_Size(), 12);
    EXPECT_EQ(readText->get_DownloadSize(), 7);
    EXPECT_TRUE(readText->get_Required());
    EXPECT_EQ(readText->get_Extra(), "extra:texts/intro.txt");
    // A missing download size is written as the size.
    EXPECT_EQ(loaded->GetList(ContentKind::Audio)[0]->get_DownloadSize(), 5000);
    EXPECT_EQ(loaded->GetList(ContentKind::Audio)[0]->get_Version(), 2);

    // The path was registered as "Assets/Content/RifleBody.mat"; the changed letter case shows
    // that default paths are matched without regard to case. The path is also the second one of
    // its bundle, so more than the first path must be kept.
    const auto found = loaded->GetBundleEntry("assets/content/riflebody.MAT");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->get_Name(), "weapons/rifle");
    EXPECT_EQ(found->get_Version(), 3);
    EXPECT_EQ(loaded->GetBundleEntry("Assets/Content/Scope.prefab")->get_Name(), "weapons/scope");
    EXPECT_EQ(loaded->GetBundleEntry("Assets/Content/Missing.prefab"), nullptr);
    // Find goes by the asset name, which for this text is the name without its extension, and it
    // ignores letter case as well.
    EXPECT_EQ(loaded->Find(ContentKind::Text, "TEXTS/INTRO"), readText);
    // Index 0 is the position in the bundle list, here the rifle, which was registered first. The
    // scope's path belongs to index 1, so one foreign path is enough to make the answer false.
    EXPECT_TRUE(loaded->BundleCoversAll(0, {"Assets/Content/Rifle.prefab", "Assets/Content/RifleBody.mat"}));
    EXPECT_FALSE(loaded->BundleCoversAll(0, {"Assets/Content/Rifle.prefab", "Assets/Content/Scope.prefab"}));
}

TEST_F(ContentCatalogTest, RecordsWithUnsafeNamesAreRefusedAndLogged) {
    // Each name breaks the rule for plain relative paths in another way, such as a parent step at
    // the start or in the middle, a root slash, a backslash, a drive colon, a doubled slash or a
    // "." segment.
    const char* unsafe[] = {"../outside.txt", "texts/../../outside.txt", "/etc/passwd.txt", "texts\\evil.txt",
                            "C:/evil.txt", "texts//double.txt", "texts/./here.txt", ""};
    ContentCatalog catalog;
    catalog.Register(MakeEntry(ContentKind::Text, "texts/kept.txt", 0, 1));
    // Register takes these entries and Save writes them; the refusal happens when they are loaded.
    // That is why the local path of the entries made here has to be checked separately.
    for (const char* name : unsafe) catalog.Register(MakeEntry(ContentKind::Text, name, 0, 1));
    // Made in code, such entries get no file below (or outside) the cache.
    for (const auto& entry : catalog.GetList(ContentKind::Text)) {
        if (entry->get_Name() != "texts/kept.txt") {
            EXPECT_EQ(entry->get_LocalPath(), "") << entry->get_Name();
        }
    }

    // Drops what was logged while the entries were built, so that the messages checked below come
    // from the save and load.
    log.Clear();
    const std::shared_ptr<ContentCatalog> loaded = LoadBytes(SaveBytes(catalog));
    ASSERT_NE(loaded, nullptr);
    // A refused name costs just its own record: the load goes on and keeps the others. A record
    // that cannot be read, by contrast, fails the whole catalogue.
    ASSERT_EQ(loaded->GetList(ContentKind::Text).size(), 1u);
    EXPECT_EQ(loaded->GetList(ContentKind::Text)[0]->get_Name(), "texts/kept.txt");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "'../outside.txt'")) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "'texts\\evil.txt'")) << log.Dump();
}

TEST(ContentEntryNames, OnlyPlainRelativePathsAreSafe) {
    const struct {
        const char* name;
        // Names are judged segment by segment: "..hidden.txt" is allowed because its segment
        // merely starts with two dots, while "a/.." has a segment that is exactly "..". "a/" fails
        // because nothing follows its last slash.
        bool safe;
    } cases[] = {
        {"intro.txt", true},          {"texts/intro.txt", true}, {"a/b/c/d.bin", true}, {"..hidden.txt", true},
        {"..", false},                {"a/..", false},           {"a/", false},         {"/a", false},
        {"a\\b", false},              {"a:b", false},            {"a\nb", false},       {".", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ContentEntry::IsSafeName(c.name), c.safe);
    }
}

TEST_F(ContentCatalogTest, OtherVersionsAndApplicationVersionsAreRejected) {
    // The 12 zero bytes are three 32-bit counts of 0, for the bundles, the default paths and the
    // other entries. They make a complete but empty catalogue, so a rejection can come from the
    // preamble alone.
    const auto write = [](std::int32_t version, const std::string& appVersion) {
        return CatalogPreamble(version, appVersion) + std::string(12, '\0');
    };
    std::string upper = game::ConfigKeys::get_AppVersion();
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char may hold.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const struct {
        const char* label;
        std::string bytes;
        bool accepted;
    } cases[] = {
        {"current", write(4, game::ConfigKeys::get_AppVersion()), true},
        {"letter case of the application version", write(4, upper), true},
        {"format 3", write(3, game::ConfigKeys::get_AppVersion()), false},
        {"format 5", write(5, game::ConfigKeys::get_AppVersion()), false},
        {"other application", write(4, "0.0.1-other"), false},
        {"truncated", write(4, game::ConfigKeys::get_AppVersion()).substr(0, 20), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(LoadBytes(c.bytes) != nullptr, c.accepted);
        // The load has used up its source, so validation needs a new one at offset 0. Both must
        // reach the same verdict for the same bytes.
        BytesReader source(c.bytes);
        EXPECT_EQ(ContentCatalog::Validate(&source.reader), c.accepted);
    }
    EXPECT_EQ(ContentCatalog::Load(nullptr), nullptr);
}

TEST_F(ContentCatalogTest, TheTimestampOfTheFileIsAdopted) {
    // The date lies well in the past, so a catalogue that kept its own creation time instead of
    // the file's would not match.
    const auto loaded = LoadBytes(CatalogPreamble(4, game::ConfigKeys::get_AppVersion(), "2020-05-06 07:08:09") +
                                  std::string(12, '\0'));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->get_Timestamp(), *game::DateTime::TryParse("2020-05-06 07:08:09"));
}

TEST_F(ContentCatalogTest, DefaultTableIndicesOutsideTheBundleListGiveNoEntryAndTheFirstMappingWins) {
    std::ostringstream stream;
    BinaryWriter writer(stream);
    writer.WriteChars(ContentCatalog::kHeader);
    // The file is written field by field because the indices below point outside the bundle list.
    // The timestamp text "now" does not stop the load either.
    writer.Write(std::int32_t{4});
    writer.Write(std::string_view(game::ConfigKeys::get_AppVersion()));
    writer.Write(std::string_view("now"));
    // Section 1: a bundle, then a text record that is read and dropped.
    writer.Write(std::int32_t{2});
    MakeEntry(ContentKind::Bundle, "weapons/rifle", 1, 10)->Write(writer);
    // The dropped record still has to be read to its end; otherwise its remaining bytes would be
    // taken for the count of section 2.
    MakeEntry(ContentKind::Text, "texts/a.txt", 0, 1)->Write(writer);
    // Section 2: the first mapping of a path wins.
    writer.Write(std::int32_t{4});
    // One bundle is loaded, so 0 is the sole valid index: 1 is just past the end and -1 lies
    // before the start. The last path equals the first apart from letter case, so its index 7 must
    // be ignored.
    for (const auto& [path, index] : std::vector<std::pair<std::string, int>>{
             {"In.prefab", 0}, {"Past.prefab", 1}, {"Negative.prefab", -1}, {"in.PREFAB", 7}}) {
        writer.Write(std::string_view(path));
        writer.Write(std::int32_t{index});
    }
    // Section 3, the entries that are not bundles, is empty, but its count must still be present.
    writer.Write(std::int32_t{0});
    const auto loaded = LoadBytes(stream.str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetList(ContentKind::Bundle).size(), 1u);
    EXPECT_TRUE(loaded->GetList(ContentKind::Text).empty());
    EXPECT_NE(loaded->GetBundleEntry("In.prefab"), nullptr);
    EXPECT_EQ(loaded->GetBundleEntry("Past.prefab"), nullptr);
    EXPECT_EQ(loaded->GetBundleEntry("Negative.prefab"), nullptr);
    // Four mappings were written and the repeated path was dropped, which leaves three. Mappings
    // with an unusable index stay in the table and simply lead to no entry.
    ASSERT_EQ(loaded->get_DefaultTable().size(), 3u);
    EXPECT_EQ(loaded->get_DefaultTable()[0].second, 0);
}

TEST_F(ContentCatalogTest, DuplicateNamesKeepTheFirstInTheTableAndBothInTheList) {
    ContentCatalog catalog;
    auto first = MakeEntry(ContentKind::Text, "texts/a.txt", 1, 1);
    // The names differ in letter case alone, so both give the same lookup key; the versions tell
    // the two entries apart.
    auto second = MakeEntry(ContentKind::Text, "TEXTS/A.txt", 2, 1);
    catalog.Register(first);
    catalog.Register(second);
    EXPECT_EQ(catalog.GetList(ContentKind::Text).size(), 2u);
    EXPECT_EQ(catalog.Find(ContentKind::Text, "texts/a"), first);
}

TEST_F(ContentCatalogTest, CompressedFilesLoadAndMissingFilesDoNot) {
    ContentCatalog catalog;
    catalog.Register(MakeEntry(ContentKind::Text, "texts/a.txt", 1, 1));
    const std::string bytes = SaveBytes(catalog);
    // The same bytes are packed before they are written. LoadFile and ValidateFile are called
    // without any hint about this, so they have to cope with packed content by themselves.
    const std::vector<std::uint8_t> packed =
        game::CompressionUtil::Compress({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    const std::string path = (std::filesystem::path(assets.get_path()) / "catalog.gz").string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(packed.data()),
                                                static_cast<std::streamsize>(packed.size()));
    EXPECT_TRUE(ContentCatalog::ValidateFile(path));
    const auto loaded = ContentCatalog::LoadFile(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetList(ContentKind::Text).size(), 1u);
    EXPECT_FALSE(ContentCatalog::ValidateFile(path + ".missing"));
    EXPECT_EQ(ContentCatalog::LoadFile(path + ".missing"), nullptr);
}

namespace {

// Thrown by the source below when a reader keeps asking past the end.
struct ReadPastTheEnd {};

// A stream of unknown length that gives up on a reader that ignores its end.
struct EndWatchingReader {
    // As with the plain source above, the callback holds this, so the object must not be moved
    // while its reader is in use.
    explicit EndWatchingReader(std::string bytes_) : bytes(std::move(bytes_)) {}
    BinaryReader reader{[this](std::uint8_t* buffer, std::size_t count) {
        const std::size_t n = std::min(count, bytes.size() - offset);
        std::memcpy(buffer, bytes.data() + offset, n);
        offset += n;
        // The first 100 empty reads are tolerated and the next one throws. A reader that trusted a
        // count of 2147483647 and kept asking would otherwise loop for a very long time; here it
        // fails the test at once.
        if (n == 0 && ++callsAtTheEnd > 100) throw ReadPastTheEnd{};
        return n;
    }};
    std::string bytes;
    std::size_t offset = 0;
    int callsAtTheEnd = 0;
};

}  // namespace

TEST_F(ContentCatalogTest, ARecordThatCannotBeReadEndsTheReadAsAFailure) {
    ContentCatalog two;
    two.Register(MakeEntry(ContentKind::Text, "texts/a.txt", 1, 1));
    two.Register(MakeEntry(ContentKind::Text, "texts/b.txt", 1, 1));
    const std::string whole = SaveBytes(two);
    // 0x7FFFFFFF is 2147483647, the largest signed 32-bit value. It passes a check for negative
    // counts, so it has to be refused for lack of data.
    const std::string huge = Int32Bytes(0x7FFFFFFF);
    const std::string zero = Int32Bytes(0);
    // The huge count moves through the three sections in turn, with zero counts in front to reach
    // the later ones. The last case keeps a valid first record and loses 3 bytes at the end, so a
    // catalogue that returned what it had read so far would be caught.
    const struct {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"a bundle count the data does not hold", CatalogPreamble() + huge + "x"},
        {"a path count the data does not hold", CatalogPreamble() + zero + huge},
        {"an entry count the data does not hold", CatalogPreamble() + zero + zero + huge + "\x03"},
        {"the last record cut short", whole.substr(0, whole.size() - 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        log.Clear();
        EndWatchingReader source(c.bytes);
        std::shared_ptr<ContentCatalog> loaded;
        // The throwing source turns an endless read into a failure of this expectation, so
        // reaching the null check means that the load stopped by itself.
        EXPECT_NO_THROW(loaded = ContentCatalog::Load(&source.reader));
        EXPECT_EQ(loaded, nullptr);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "Content catalogue refused")) << log.Dump();
        EndWatchingReader again(c.bytes);
        EXPECT_FALSE(ContentCatalog::Validate(&again.reader));
    }
    // The uncut bytes do load, so the refusal of the shortened copy comes from the cut and not
    // from the way the data was made.
    EXPECT_NE(LoadBytes(whole), nullptr);
}

TEST_F(ContentCatalogTest, AShortFileWithAHugeLengthIsRefusedQuicklyAndWithoutTheAllocation) {
    // 17 bytes: header, version, then a text length of 0x7FFFFFFF and no text.
    std::string bytes = std::string(ContentCatalog::kHeader) + Int32Bytes(4) + "\xFF\xFF\xFF\xFF\x07";
    ASSERT_EQ(bytes.size(), 17u);
    // A bundle count of 0x7FFFFFFF after a whole preamble.
    const std::string counted = CatalogPreamble() + Int32Bytes(0x7FFFFFFF) + std::string(3, '\0');
    // Writes the content as it is or packed and returns the path, so each damaged input is tried
    // in both forms.
    const auto write = [&](const std::string& name, const std::string& content, bool packed) {
        const std::string path = (std::filesystem::path(assets.get_path()) / name).string();
        std::vector<std::uint8_t> data(content.begin(), content.end());
        if (packed) data = game::CompressionUtil::Compress(data);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        return path;
    };
    // The reasons differ by form: for a plain file the bytes left are known, so a length or count
    // is refused before anything is read for it. For a packed file the message merely says that
    // the data ended.
    const struct {
        const char* label;
        std::string path;
        const char* reason;
    } cases[] = {
        {"plain length", write("short.bin", bytes, false), "2147483647 bytes is longer than the 0 bytes left"},
        {"packed length", write("short.gz", bytes, true), "ended"},
        {"plain count", write("counted.bin", counted, false), "do not fit in the 3 bytes left"},
        {"packed count", write("counted.gz", counted, true), "ended"},
    };
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // This figure is the highest memory use of the process so far and never falls. It is taken
    // after the files were written and packed, so that work does not count against the loads.
    const long before = usage.ru_maxrss;
    const auto started = std::chrono::steady_clock::now();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        log.Clear();
        EXPECT_EQ(ContentCatalog::LoadFile(c.path), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, c.reason)) << log.Dump();
        EXPECT_FALSE(ContentCatalog::ValidateFile(c.path));
    }
    getrusage(RUSAGE_SELF, &usage);
    // On Linux the figure is in kilobytes, so the limit is 64 MiB, far below the 2 GiB that a
    // buffer of the claimed length would take.
    EXPECT_LT(usage.ru_maxrss - before, 64 * 1024) << "kilobytes more at the peak";
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST_F(ContentCatalogTest, MissingRequiredEntriesAreTheRequiredOnesWithoutAFile) {
    ContentCatalog catalog;
    // Of the three required entries this one alone gets a file below. The optional entry has no
    // file either, but must not be reported.
    auto present = MakeEntry(ContentKind::Text, "texts/present.txt", 0, 1, true);
    auto absent = MakeEntry(ContentKind::Text, "texts/absent.txt", 0, 1, true);
    auto optional = MakeEntry(ContentKind::Text, "texts/optional.txt", 0, 1, false);
    auto bundle = MakeEntry(ContentKind::Bundle, "weapons/rifle", 1, 1, true);
    for (const auto& entry : {present, absent, optional, bundle}) catalog.Register(entry);
    // An output stream does not create folders, so without this the file would not be written and
    // the entry would count as absent.
    std::filesystem::create_directories(std::filesystem::path(present->get_LocalPath()).parent_path());
    std::ofstream(present->get_LocalPath()) << "x";
    const auto missing = catalog.MissingRequiredEntries();
    ASSERT_EQ(missing.size(), 2u);
    // The bundle was registered last and still comes first, so the result does not follow the
    // order of registration.
    EXPECT_EQ(missing[0], bundle);
    EXPECT_EQ(missing[1], absent);
}

TEST(ContentBundleLookup, OnlyInAssetBundleModeDoesTheDefaultTableAnswer) {
    // No marker file is written here, so the mode comes out as built-in resources. The reset makes
    // sure that an answer kept from an earlier test is not used.
    TempAssets assets;
    game::ContentLoader::ResetLoadingMode();
    ContentCatalog catalog;
    auto rifle = std::static_pointer_cast<game::BundleEntry>(MakeEntry(ContentKind::Bundle, "weapons/rifle", 1, 1));
    catalog.RegisterBundle(rifle, {"Rifle.prefab"});
    // The mapping was registered just above, so the null result comes from the loading mode and
    // not from an unknown path.
    EXPECT_EQ(catalog.GetBundleEntry("Rifle.prefab"), nullptr);
    game::ContentLoader::ResetLoadingMode();
}

TEST(ContentLoadingMode, DecidedOnceFromTheMarkerFile) {
    TempAssets assets;
    const std::string marker = "StreamingAssets/" + game::FileLocations::get_CatalogFileName();

    game::ContentLoader::ResetLoadingMode();
    EXPECT_EQ(game::ContentLoader::get_LoadingMode(), game::ContentLoader::kBuiltInResources);
    EXPECT_TRUE(game::ContentLoader::IsResourcesMode());
    // The mode was settled by the query above, so neither a marker that appears later nor an
    // explicit SetLoadingMode changes it.
    assets.Write(marker, "catalogue");
    EXPECT_EQ(game::ContentLoader::get_LoadingMode(), game::ContentLoader::kBuiltInResources);
    game::ContentLoader::SetLoadingMode(game::ContentLoader::kAssetBundles);
    EXPECT_EQ(game::ContentLoader::get_LoadingMode(), game::ContentLoader::kBuiltInResources);

    // A new process with the marker present runs from asset bundles.
    game::ContentLoader::ResetLoadingMode();
    game::ContentLoader::Initialize();
    EXPECT_EQ(game::ContentLoader::get_LoadingMode(), game::ContentLoader::kAssetBundles);
    EXPECT_FALSE(game::ContentLoader::IsResourcesMode());
    // Initialize has set the loader up, so it is reset along with the mode; otherwise later tests
    // would inherit both.
    game::ContentLoader::Reset();
    game::ContentLoader::ResetLoadingMode();
}

TEST(ContentKindComparer, KindsAreEqualByValueHashToTheirValueAndOrderByIt) {
    const game::ContentKindComparer& comparer = ContentCatalog::kKindComparer;
    const game::ContentKindOrder order;
    // The cast value -7 has no name in the enum and is negative. Compared as unsigned it would
    // sort after the named kinds instead of before the non-negative ones.
    const ContentKind kinds[] = {ContentKind::None, ContentKind::Bundle, ContentKind::Audio,
                                 ContentKind::Texture, ContentKind::Text, ContentKind::Other,
                                 static_cast<ContentKind>(-7)};
    for (const ContentKind a : kinds) {
        EXPECT_EQ(comparer.GetHashCode(a), comparer(a));
        // The hash is cast back to 32 bits before the comparison, so a negative kind matches even
        // if the hash type is wider or unsigned.
        EXPECT_EQ(static_cast<std::int32_t>(comparer.GetHashCode(a)), static_cast<std::int32_t>(a));
        // The inner loop visits each pair in both orders and each kind against itself, so all
        // three results of Compare occur.
        for (const ContentKind b : kinds) {
            const int x = static_cast<int>(a);
            const int y = static_cast<int>(b);
            EXPECT_EQ(comparer.Equals(a, b), x == y);
            EXPECT_EQ(order.Compare(a, b), x < y ? -1 : (x == y ? 0 : 1));
            EXPECT_EQ(order(a, b), x < y);
        }
    }
}

TEST_F(ContentCatalogTest, TheDebugSwitchesStartOffAndLogTheLoadersCatalogueWhenSwitchedOn) {
    // These are references to shared options, so a value left on would break the checks below that
    // both start off. The test therefore switches each one off again.
    game::DebugOptionBool& entries = ContentCatalog::get_LogEntriesOption();
    game::DebugOptionBool& missing = ContentCatalog::get_LogMissingOption();
    EXPECT_EQ(entries.get_Name(), ContentCatalog::kLogEntriesOptionName);
    EXPECT_EQ(missing.get_Name(), ContentCatalog::kLogMissingOptionName);
    EXPECT_FALSE(entries.get_BoolValue());
    EXPECT_FALSE(missing.get_BoolValue());

    auto catalog = std::make_shared<ContentCatalog>();
    // The text is required and has no file, while the sound is optional. Both count as entries,
    // which gives 2, but just the text counts as missing, which gives 1.
    catalog->Register(MakeEntry(ContentKind::Text, "texts/absent.txt", 0, 1, true));
    catalog->Register(MakeEntry(ContentKind::Audio, "sounds/shot.wav", 2, 1, false));
    // The switches report on the loader's catalogue, so a local one has to be handed over before
    // they are turned on.
    game::ContentLoader::set_Catalog(catalog);

    // A null unlisted name means that there is nothing to rule out, as for the entries switch,
    // which lists both names.
    struct Case {
        game::DebugOptionBool* option;
        const char* heading;
        const char* listed;
        const char* unlisted;
    };
    const Case cases[] = {
        {&entries, "Content catalogue entries: 2", "sounds/shot.wav", nullptr},
        {&missing, "Required content missing: 1", "texts/absent.txt", "sounds/shot.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        log.Clear();
        c.option->SetValue(true);
        EXPECT_TRUE(log.Contains(engine::LogType::Log, c.heading)) << log.Dump();
        EXPECT_TRUE(log.Contains(engine::LogType::Log, c.listed)) << log.Dump();
        if (c.unlisted != nullptr) {
            EXPECT_FALSE(log.Contains(engine::LogType::Log, c.unlisted)) << log.Dump();
        }
        // Clearing again separates the two directions: switching on writes the list, switching off
        // must write nothing at this level.
        log.Clear();
        c.option->SetValue(false);
        EXPECT_EQ(log.Count(engine::LogType::Log), 0) << log.Dump();
    }
    // Without a catalogue the switch says so.
    game::ContentLoader::set_Catalog(nullptr);
    log.Clear();
    entries.SetValue(true);
    // Leaves the shared switch off for later tests; the loader was already left without a
    // catalogue above.
    entries.SetValue(false, false);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "No content catalogue")) << log.Dump();
}
