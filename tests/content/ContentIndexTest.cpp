/*
 * Checks the content index from building its files to serving records out of them. Entries become
 * a sorted string table and a table of packed keys, which are written as shipped files;
 * ContentStore::Init then reads them, and records, names, single values and asset dependencies are
 * asked of the store. Store, bundle name table and bundle loader are static, so the tests depend
 * on shutting down and clearing between runs. Other tests drive the file formats directly, with
 * damaged input too, and one loads a real asset bundle.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/ByteFiles.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/AssetBundleLoader.h"
#include "content/BundleDependencyTable.h"
#include "content/BundleList.h"
#include "content/ContentFieldAttributes.h"
#include "content/ContentIndex.h"
#include "content/ContentIndexFiles.h"
#include "content/ContentRecordTable.h"
#include "content/ContentStore.h"
#include "content/TypedContentFolder.h"
#include "content/ContentUtility.h"
#include "engine/AssetBundle.h"
#include "engine/AssetBundleWriter.h"
#include "engine/AudioClip.h"
#include "engine/Engine.h"
#include "engine/Exceptions.h"
#include "engine/PlayerPrefs.h"
#include "engine/Ref.h"
#include "engine/TextAsset.h"
#include "engine/TypeRegistry.h"
#include "storage/ConfigKeys.h"
#include "storage/FileLocations.h"

namespace {

namespace fs = std::filesystem;
using game::ContentFolder;
using game::ContentIndex;
using game::ContentIndexFiles;
using game::ContentIndexKeys;
using game::ContentIndexPath;
using game::ContentPath;
using game::ContentStore;

// The entries store this as the text "sleepy", which must match the registered name Sleepy
// whatever its case.
enum class IndexMood { Calm = 0, Angry = 1, Sleepy = 2 };

// Two content classes that refer to each other: a theme names its next event,
// an event names its theme (records may so form a cycle).
class IndexTheme : public engine::Object {
public:
    // These initial values differ on purpose from what a load gives: a record without a stored
    // volume comes back with 0, not 1.
    std::int32_t volume = 1;
    float pitch = 0.0f;
    std::string title = "untitled";
    bool loop = false;
    IndexMood mood = IndexMood::Calm;
    ContentPath next;
    ContentFolder events;
    engine::Ref<engine::AudioClip> clip;
    // No entry stores this field; its registration declares 42, which is what loads and field
    // queries must give.
    std::int32_t spare = 0;
};

class IndexEvent : public engine::Object {
public:
    ContentPath theme;
    engine::Ref<engine::AudioClip> sound;
};

// A With call adds its attribute to the Field just before it. The order of the fields counts too,
// as deep dependencies are found in that order. The clip carries order 3, and the index knows it
// by the key "3" and not by its name.
const bool registered = [] {
    engine::TypeRegistry::RegisterEnum<IndexMood>(
        "IndexMood", {{"Calm", IndexMood::Calm}, {"Angry", IndexMood::Angry}, {"Sleepy", IndexMood::Sleepy}});
    engine::TypeRegistry::Register<IndexTheme, engine::Object>("IndexTheme")
        .Field("volume", &IndexTheme::volume)
        .Field("pitch", &IndexTheme::pitch)
        .Field("title", &IndexTheme::title)
        .Field("loop", &IndexTheme::loop)
        .Field("mood", &IndexTheme::mood)
        .Field("next", &IndexTheme::next)
        .With<game::ContentReferenceAttribute>("IndexEvent")
        .Field("events", &IndexTheme::events)
        .With<game::ContentReferenceAttribute>("IndexEvent")
        .Field("clip", &IndexTheme::clip)
        .With<game::InspectorFieldAttribute>(game::InspectorFieldAttribute().set_Order(3))
        .Field("spare", &IndexTheme::spare)
        .With<game::ContentDefaultAttribute>(std::int32_t{42});
    engine::TypeRegistry::Register<IndexEvent, engine::Object>("IndexEvent")
        .Field("theme", &IndexEvent::theme)
        .With<game::ContentReferenceAttribute>("IndexTheme")
        .Field("sound", &IndexEvent::sound);
    return true;
}();

// A record whose asset comes from an asset bundle.
class IndexNote : public engine::Object {
public:
    // A plain asset reference without an order attribute, so its key in the index is the field's
    // own name, "text".
    engine::Ref<engine::TextAsset> text;
    std::string caption;
};

// Kept apart from the two classes above because Types() does not describe this one; the bundle
// test describes it itself.
const bool noteRegistered = [] {
    engine::TypeRegistry::Register<IndexNote, engine::Object>("IndexNote")
        .Field("text", &IndexNote::text)
        .Field("caption", &IndexNote::caption);
    return true;
}();

const engine::TypeInfo* ThemeType() {
    return &engine::TypeRegistry::Get<IndexTheme>();
}
const engine::TypeInfo* EventType() {
    return &engine::TypeRegistry::Get<IndexEvent>();
}

// Calm stores a value for each field but spare, Storm has an empty clip, and Quiet has a title
// alone. Calm names Cues.Start as next and that event names Music.Calm as its theme, which closes
// the cycle the dependency test needs.
std::vector<ContentIndexPath> Entries() {
    return {
        ContentIndexPath("IndexTheme.Music.Calm.volume", "7"),
        ContentIndexPath("IndexTheme.Music.Calm.pitch", "1.5"),
        ContentIndexPath("IndexTheme.Music.Calm.title", "Calm waters"),
        ContentIndexPath("IndexTheme.Music.Calm.loop", "True"),
        ContentIndexPath("IndexTheme.Music.Calm.mood", "sleepy"),
        ContentIndexPath("IndexTheme.Music.Calm.next", "Cues.Start"),
        ContentIndexPath("IndexTheme.Music.Calm.events", "Cues"),
        ContentIndexPath("IndexTheme.Music.Calm.3", "Audio/Calm"),
        ContentIndexPath("IndexTheme.Music.Storm.volume", "9"),
        ContentIndexPath("IndexTheme.Music.Storm.3", ""),
        ContentIndexPath("IndexTheme.Menu.Quiet.title", "Quiet"),
        ContentIndexPath("IndexEvent.Cues.Start.theme", "Music.Calm"),
        ContentIndexPath("IndexEvent.Cues.Start.sound", "Audio/Start"),
        ContentIndexPath("IndexEvent.Cues.Stop.sound", "Audio/Stop"),
    };
}

// The field types by class that the builders check entries against; an entry of a class that is
// not described here is left out.
ContentIndexFiles::FieldTypes Types() {
    return ContentIndexFiles::DescribeTypes({ThemeType(), EventType()});
}

// A shipped content folder built from Entries(), with its bundle name table.
class ContentIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A store or name table left by an earlier test would answer in place of the files built
        // here, so both are emptied before and after each test.
        ContentStore::Shutdown();
        game::BundleDependencyTable::get_Instance().Clear();
        // Taken once, so that building and looking up the shipped files use the same language
        // folder.
        language = game::ContentUtility::GetContentLanguage();
    }
    void TearDown() override {
        ContentStore::Shutdown();
        game::BundleDependencyTable::get_Instance().Clear();
    }
    // Builds the shipped files; the in-memory name table is emptied, as in a fresh run.
    void Build(const std::vector<ContentIndexPath>& entries) {
        // The strings come first: keys are made of positions in this table, so it has to be
        // complete before any key is built.
        const std::vector<std::string> strings = ContentIndexFiles::BuildStringTable(entries, Types());
        ContentIndexKeys keys;
        // A failed ASSERT in a helper leaves just the helper; the calling test would go on.
        ASSERT_TRUE(ContentIndexFiles::BuildIndexFiles(language, keys, entries, strings, Types()));
        // The name table is saved even though it is empty in most tests, because its missing files
        // make Init log an error.
        game::BundleDependencyTable::get_Instance().Save(language);
        game::BundleDependencyTable::get_Instance().Clear();
    }
    [[nodiscard]] std::string ShippedKeyIndex() const {
        return ContentIndexFiles::GetKeyIndexPath(game::FileLocations::get_StreamingContentFolder(), language);
    }

    TempAssets assets;
    std::string language;
};

TEST_F(ContentIndexTest, BuiltRecordsLoadBackThroughTheStore) {
    // The files must be there before Init, which reads them once.
    Build(Entries());
    ContentStore::Init(true, false);
    ContentStore* store = ContentStore::get_Instance();
    ASSERT_NE(store, nullptr);

    // The third part of the path is ignored, so this loads Music.Calm.
    const std::shared_ptr<IndexTheme> calm = store->Load<IndexTheme>("Music.Calm.ignored");
    ASSERT_NE(calm, nullptr);
    EXPECT_EQ(calm->volume, 7);
    EXPECT_FLOAT_EQ(calm->pitch, 1.5f);
    EXPECT_EQ(calm->title, "Calm waters");
    EXPECT_TRUE(calm->loop);
    EXPECT_EQ(calm->mood, IndexMood::Sleepy);
    EXPECT_EQ(calm->next.ToString(), "Cues.Start");
    EXPECT_EQ(calm->events.ToString(), "Cues");
    // The stored texts above have been converted to the types of their fields; this one has no
    // text and comes from the declared default.
    EXPECT_EQ(calm->spare, 42) << "a field without a stored value takes its declared default";

    const std::shared_ptr<IndexTheme> quiet = store->Load<IndexTheme>("Menu.Quiet");
    ASSERT_NE(quiet, nullptr);
    EXPECT_EQ(quiet->title, "Quiet");
    EXPECT_EQ(quiet->volume, 0) << "other fields hold their defaults, not the constructor's";
    EXPECT_EQ(quiet->next.ToString(), "");

    // A record that is not there, a path without a separator and an empty path all give null and
    // no exception.
    EXPECT_EQ(store->Load<IndexTheme>("Music.Missing"), nullptr);
    EXPECT_EQ(store->Load<IndexTheme>("MusicCalm"), nullptr);
    EXPECT_EQ(store->Load<IndexTheme>(""), nullptr);
    // A reference with no stored value is an empty path, not a missing one.
    EXPECT_EQ(ContentStore::TryLoad<IndexEvent>("Cues.Stop")->theme.ToString(), "");

    // With true the names carry their folder; EnumerateNames below gives them bare.
    EXPECT_EQ(ContentStore::GetNames(ThemeType(), "Music", true),
              (std::vector<std::string>{"Music.Calm", "Music.Storm"}));
    EXPECT_EQ(ContentStore::GetNameCount(ThemeType(), "Menu"), 1);
    EXPECT_EQ(ContentStore::GetNameCount(ThemeType(), "Nowhere"), 0) << "not the class's folder count";
    EXPECT_TRUE(ContentStore::GetNames(ThemeType(), "Nowhere", false).empty());
    // Folders come in the order of the entries, Music before Menu, although the string table sorts
    // Menu first.
    EXPECT_EQ(store->GetFolders<IndexTheme>().ToVector(), (std::vector<std::string>{"Music", "Menu"}));
    EXPECT_EQ(ContentStore::LoadFolder<IndexTheme>("Music").size(), 2u);
    EXPECT_EQ(store->EnumerateNames<IndexTheme>("Music").ToVector(), (std::vector<std::string>{"Calm", "Storm"}));
    // Collected through two routes, the store's folder sequence and the typed folder, which have
    // to agree in content and order.
    std::vector<std::int32_t> volumes;
    for (const std::shared_ptr<IndexTheme>& theme : store->EnumerateFolder<IndexTheme>("Music"))
        volumes.push_back(theme->volume);
    EXPECT_EQ(volumes, (std::vector<std::int32_t>{7, 9}));
    volumes.clear();
    for (const std::shared_ptr<IndexTheme>& theme : game::TypedContentFolder<IndexTheme>("Music").Enumerate())
        volumes.push_back(theme->volume);
    EXPECT_EQ(volumes, (std::vector<std::int32_t>{7, 9}));
    EXPECT_TRUE(game::TypedContentFolder<IndexTheme>("Nowhere").Enumerate().ToVector().empty());
    // A folder reference and a four-part path load by their texts.
    const game::ContentFolder cues("Cues.Start");
    ASSERT_NE(ContentStore::TryLoad<IndexEvent>(&cues), nullptr);
    EXPECT_EQ(ContentStore::TryLoad<IndexEvent>(&cues)->theme.ToString(), "Music.Calm");
    // The events field holds "Cues", a folder without a name, so there is no record to load.
    EXPECT_EQ(ContentStore::TryLoad<IndexEvent>(&calm->events), nullptr) << "a folder alone names no record";
    EXPECT_EQ(ContentStore::TryLoad<IndexEvent>(static_cast<const game::ContentFolder*>(nullptr)), nullptr);
    // The path object holds two parts here and is not valid as a four-part path, yet it loads
    // because its text is enough.
    const auto byPath = ContentStore::TryLoad<IndexTheme>(game::ContentIndexPath(std::string("Music.Storm")));
    ASSERT_NE(byPath, nullptr);
    EXPECT_EQ(byPath->volume, 9);
    EXPECT_EQ(ContentStore::TryLoad<IndexTheme>(game::ContentIndexPath()), nullptr);
    // The clip is asked for by its key "3", and the last argument true gives the stored asset name
    // instead of the asset.
    EXPECT_EQ(ContentStore::GetFieldValue<std::string>(ThemeType(), "Music.Calm", "3", true), "Audio/Calm");
    EXPECT_EQ(ContentStore::GetFieldValue<std::string>(ThemeType(), "Music.Storm", "3", true), "");
    // Folder and name may also be passed apart. The value is not stored, so the declared default
    // is the answer.
    EXPECT_EQ(ContentStore::GetFieldValue<std::int32_t>(ThemeType(), "Music", "Storm", "spare", false), 42);
    EXPECT_EQ(ContentStore::GetFieldValue<ContentPath>(ThemeType(), "Music.Calm", "next", false).ToString(),
              "Cues.Start");
    // The stored class has to match exactly: volume is a 32-bit integer, and asking for a float
    // throws instead of converting 7 to 7.0.
    EXPECT_THROW((void)ContentStore::GetFieldValue<float>(ThemeType(), "Music.Calm", "volume", false),
                 engine::InvalidCastException);
}

// A shallow query lists the record's own assets. A deep one also follows its references and has to
// remember visited records, or Calm and Start would lead to each other without end.
TEST_F(ContentIndexTest, DeepDependenciesFollowReferencesAndStopAtACycle) {
    Build(Entries());
    ContentStore::Init(true, false);
    // Writes each dependency as folder.name:key=asset, so that one comparison covers both the
    // content and the order.
    const auto describe = [](game::ContentStoreSequence<game::ContentDependency> sequence) {
        std::vector<std::string> found;
        for (const game::ContentDependency& dependency : sequence)
            found.push_back(dependency.get_Folder() + "." + dependency.get_Name() + ":" +
                            dependency.get_Field().get_Key() + "=" + dependency.get_AssetName());
        return found;
    };
    // Without following references, Start's sound is not listed although Calm names Start.
    EXPECT_EQ(describe(ContentStore::GetPathDependencies(ThemeType(), "Music.Calm", false)),
              (std::vector<std::string>{"Music.Calm:3=Audio/Calm"}));
    // In field order: next Cues.Start (whose theme is Music.Calm again: not
    // followed twice), events Cues (Start already visited, then Stop), the clip.
    EXPECT_EQ(describe(ContentStore::GetPathDependencies(ThemeType(), "Music.Calm", true)),
              (std::vector<std::string>{"Cues.Start:sound=Audio/Start", "Cues.Stop:sound=Audio/Stop",
                                        "Music.Calm:3=Audio/Calm"}));
    // Storm's clip is stored with an empty asset name and is still listed, so a caller has to
    // expect empty names.
    EXPECT_EQ(describe(ContentStore::GetFolderDependencies(ThemeType(), "Music", false)),
              (std::vector<std::string>{"Music.Calm:3=Audio/Calm", "Music.Storm:3="}));
    // "Music" names a folder and no record, so the result is empty.
    EXPECT_TRUE(describe(ContentStore::GetPathDependencies(ThemeType(), "Music", true)).empty());

    // Asking for the sequence does no work yet. The flag turns true once ToVector has walked it,
    // so the order of these checks matters.
    auto lazy = ContentStore::GetPathDependencies(ThemeType(), "Music.Calm", false);
    EXPECT_FALSE(lazy.get_IsEvaluated());
    EXPECT_EQ(lazy.ToVector().size(), 1u);
    EXPECT_TRUE(lazy.get_IsEvaluated());
}

// Registering a class makes the store keep its records in a typed cache. Loads then hand out
// shared objects, which a class that is not registered does not get.
TEST_F(ContentIndexTest, RegisteredClassesAreServedFromTheTypedCache) {
    Build(Entries());
    ContentStore::Init(true, false);
    ContentStore::RegisterType<IndexTheme>();
    // It is the first class registered here, so its index is 0.
    EXPECT_EQ(ContentStore::GetTypeIndex<IndexTheme>(), 0);
    const std::shared_ptr<IndexTheme> first = ContentStore::TryLoad<IndexTheme>("Music.Calm");
    ASSERT_NE(first, nullptr);
    // Compares pointers, not contents: a caller that changes the record changes it for the others
    // as well.
    EXPECT_EQ(first, ContentStore::TryLoad<IndexTheme>("Music.Calm")) << "the cache hands out one record";
    EXPECT_EQ(ContentStore::LoadFolder<IndexTheme>("Menu").front()->title, "Quiet");
    // For a registered class an unknown folder is an error and not an empty list.
    EXPECT_THROW((void)ContentStore::LoadFolder<IndexTheme>("Nowhere"), engine::KeyNotFoundException);
    // Registering the same class twice throws, so callers must register it once.
    EXPECT_THROW(ContentStore::RegisterType<IndexTheme>(), engine::ArgumentException);

    ContentStore::get_Instance()->Reset(false);
    EXPECT_EQ(ContentStore::TryLoad<IndexTheme>("Music.Calm"), first) << "the cache outlives a reset";
    // IndexEvent was never registered, so two loads of one path give two objects. Two null results
    // would be equal and fail here, so this also proves that both loads worked.
    EXPECT_NE(ContentStore::TryLoad<IndexEvent>("Cues.Start"), ContentStore::TryLoad<IndexEvent>("Cues.Start"))
        << "unregistered classes load anew from the index";
}

// FindAll and FindFirst compare a field given by name with a value. A value of another class
// matches nothing, and an unknown field gives an empty result, not an exception.
TEST_F(ContentIndexTest, RecordTablesFindRecordsByAFieldOfTheValuesExactClass) {
    Build(Entries());
    ContentStore::Init(true, false);
    game::ContentRecordTable<IndexTheme> table;
    // The list ends up as Calm, Storm, null, Quiet, and the positions used below rely on that
    // order.
    table.records = ContentStore::LoadFolder<IndexTheme>("Music");
    table.records.push_back(nullptr);
    table.records.push_back(ContentStore::TryLoad<IndexTheme>("Menu.Quiet"));
    // All three records have the default 42; the null in the list is skipped and not read.
    EXPECT_EQ(table.FindAll("spare", std::int32_t{42}).size(), 3u);
    EXPECT_EQ(table.FindFirst("title", std::string("Quiet")), table.records.back());
    EXPECT_EQ(table.FindFirst("volume", std::int32_t{9}), table.records[1]);
    EXPECT_TRUE(table.FindAll("volume", 9.0f).empty()) << "a float is not the field's class";
    EXPECT_TRUE(table.FindAll("nothing", std::int32_t{9}).empty());
    EXPECT_EQ(table.FindFirst("title", std::string("none")), nullptr);
}

TEST_F(ContentIndexTest, KeysPackFourIndicesAndTurnBackIntoPaths) {
    // The marker holds position 0, which leaves 0 free to mean "no such part" in a key.
    const ContentIndex index({"marker", "Music", "Theme", "IndexTheme", "volume"}, ContentIndexKeys());
    EXPECT_EQ(index.IndexOf("Theme"), 2);
    // A string that is not there gives 0, the same as the empty text, so a result of 0 must not be
    // used as a real position.
    EXPECT_EQ(index.IndexOf("Missing"), 0);
    EXPECT_EQ(index.IndexOf(""), 0);
    // The arguments are class, folder, name and field. Zero parts are left out of the path with
    // their dots, so position 2 alone gives "Theme".
    EXPECT_EQ(index.KeyToPath(ContentIndex::PackKey(0, 0, 2, 0)), "Theme");
    EXPECT_EQ(index.KeyToPath(index.PathToKey("Music.Theme")), "Music.Theme");
    EXPECT_EQ(index.KeyToPath(index.MakeKey("IndexTheme", "Music", "Theme", "volume")),
              "IndexTheme.Music.Theme.volume");
    // These positions lie far past the five strings; the path is empty and the table is not read
    // out of bounds.
    EXPECT_EQ(index.KeyToPath(ContentIndex::PackKey(900, 901, 902, 903)), "");
    // Four indices share 64 bits, 16 for each. The largest value has to come back as 65535, where
    // a signed 16-bit reading would give -1, and must not spill into its neighbours.
    const std::int64_t key = ContentIndex::PackKey(0xFFFF, 1, 2, 3);
    EXPECT_EQ(ContentIndex::ClassOf(key), 0xFFFF);
    EXPECT_EQ(ContentIndex::FolderOf(key), 1);
    EXPECT_EQ(ContentIndex::NameOf(key), 2);
    EXPECT_EQ(ContentIndex::FieldOf(key), 3);
    // Unlike IndexOf, this static form throws for an unknown part, so a key is never made with a
    // silent 0 in its place.
    EXPECT_THROW((void)ContentIndex::PathToKey("Music.Nope", index.get_Strings()), engine::InvalidOperationException);
}

// The table gathers the parts of the paths and the references, but not asset names such as
// "Audio/Calm". The field spare is in it although no entry stores one, while clip appears as "3".
TEST_F(ContentIndexTest, TheStringTableIsSortedBehindTheMarker) {
    const std::vector<std::string> strings = ContentIndexFiles::BuildStringTable(Entries(), Types());
    ASSERT_FALSE(strings.empty());
    EXPECT_EQ(strings.front(), ContentIndexFiles::GetMarker());
    // Letters before case, not byte order: "clip"'s key 3, then Calm, Cues, events, ...
    const std::vector<std::string> expected = {"3",     "Calm",  "Cues",  "events", "IndexEvent", "IndexTheme",
                                               "loop",  "Menu",  "mood",  "Music",  "next",       "pitch",
                                               "Quiet", "sound", "spare", "Start",  "Stop",       "Storm",
                                               "theme", "title", "volume"};
    // The marker is skipped, as it was checked on its own above.
    EXPECT_EQ(std::vector<std::string>(strings.begin() + 1, strings.end()), expected);
    // Most entries name Music, yet it is held once: a second copy would give one string two
    // positions and so two different keys for one path.
    EXPECT_EQ(std::count(strings.begin(), strings.end(), "Music"), 1);
    // Without entries the table is empty altogether and lacks even the marker, so code must not
    // read its front unchecked.
    EXPECT_TRUE(ContentIndexFiles::BuildStringTable({}, Types()).empty());
}

TEST_F(ContentIndexTest, AnEntryThereTwiceFailsTheBuildAndWritesNoKeyIndex) {
    std::vector<ContentIndexPath> entries = Entries();
    // The same path with another value. It adds no new string, so the string table is still good
    // and the clash shows when the keys are filled.
    entries.push_back(ContentIndexPath("IndexTheme.Music.Calm.volume", "8"));
    const std::vector<std::string> strings = ContentIndexFiles::BuildStringTable(entries, Types());
    ContentIndexKeys keys;
    LogCapture log;
    EXPECT_FALSE(ContentIndexFiles::BuildIndexFiles(language, keys, entries, strings, Types()));
    EXPECT_FALSE(fs::exists(ShippedKeyIndex()));
    // The string table is written before the keys are checked, so after a failed build it is there
    // without its key index.
    EXPECT_TRUE(
        fs::exists(ContentIndexFiles::GetStringTablePath(game::FileLocations::get_StreamingContentFolder(), language)));
}

// FillIndex drops entries it cannot match to a described class and field and still succeeds; an
// unknown class does not throw at this level.
TEST_F(ContentIndexTest, UnknownClassesAndFieldsAreLeftOut) {
    const std::vector<ContentIndexPath> entries = {ContentIndexPath("IndexTheme.Music.Calm.volume", "3"),
                                                   ContentIndexPath("Nothing.Music.Calm.volume", "4"),
                                                   ContentIndexPath("IndexTheme.Music.Calm.nothing", "5")};
    const std::vector<std::string> strings = ContentIndexFiles::BuildStringTable(entries, Types());
    ContentIndexKeys keys;
    ASSERT_TRUE(ContentIndexFiles::FillIndex(keys, entries, Types(), strings));
    // Spare's declared default is not stored either, or there would be more than three values.
    EXPECT_EQ(keys.get_Values().size(), 3u) << "one value and its two parent lists";
}

TEST_F(ContentIndexTest, TheXmlFormHoldsTheSameTables) {
    const std::vector<ContentIndexPath> entries = Entries();
    const std::vector<std::string> strings = ContentIndexFiles::BuildStringTable(entries, Types());
    ContentIndexKeys keys;
    ASSERT_TRUE(ContentIndexFiles::FillIndex(keys, entries, Types(), strings));
    // A value under a text key and one without content are added, so that the round trip covers
    // these two kinds beside those the entries give.
    keys.SetText("__version", game::ContentValue("engine-layer-1"));
    keys.TryAdd(ContentIndex::PackKey(1, 1, 1, 9), game::ContentValue());

    const auto [readStrings, readKeys] = ContentIndexFiles::FromXml(ContentIndexFiles::ToXml(strings, keys));
    EXPECT_EQ(readStrings, strings);
    // Comparing the encoded bytes compares the whole tables at once, the text key and the empty
    // value included.
    EXPECT_EQ(ContentIndexFiles::EncodeKeyIndex(readKeys), ContentIndexFiles::EncodeKeyIndex(keys));
    // The key "1.2" is malformed and is refused rather than filled up with zeros. A root element
    // of another name is refused as well.
    EXPECT_THROW((void)ContentIndexFiles::FromXml("<ContentIndex version=\"1\"><Keys><Value key=\"1.2\" "
                                                  "kind=\"int32\">3</Value></Keys></ContentIndex>"),
                 engine::FormatException);
    EXPECT_THROW((void)ContentIndexFiles::FromXml("<Other/>"), engine::FormatException);
}

// The payload of an encoded file with its header's size and checksum made to fit.
Bytes Reframed(Bytes file, const Bytes& payload) {
    // The first 16 bytes are the header and stay, so magic and version remain valid; the old
    // payload is cut off before the new one is added.
    file.resize(16);
    file.insert(file.end(), payload.begin(), payload.end());
    const auto put = [&](std::size_t at, std::uint32_t v) {
        // The lowest byte goes first: a size of 17 is stored as 17, 0, 0, 0.
        for (int i = 0; i < 4; ++i) file[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    // The size sits at byte 8 and the checksum at byte 12. Both must fit the new payload, or the
    // decoder would stop there and not reach the fault the case is about.
    put(8, static_cast<std::uint32_t>(payload.size()));
    // Calling crc32 with a null buffer gives the starting value, from which the checksum of the
    // payload is run.
    put(12,
        static_cast<std::uint32_t>(::crc32(::crc32(0L, Z_NULL, 0), payload.data(), static_cast<uInt>(payload.size()))));
    return file;
}

// Each case breaks one thing in a good file and expects the message for just that, so the order of
// the decoder's checks counts. Header faults come from cutting or patching bytes; faults in the
// payload need a header made to fit.
TEST_F(ContentIndexTest, MalformedKeyIndexFilesAreRefusedWithAClearError) {
    ContentIndexKeys keys;
    // One plain number and one list of keys, so that the good file holds both a fixed-size value
    // and one with its own count.
    keys.TryAdd(5, game::ContentValue(std::int32_t{7}));
    keys.TryAdd(6, game::ContentValue(game::ContentValue::KeyList{1, 2}));
    const Bytes good = ContentIndexFiles::EncodeKeyIndex(keys);
    const Bytes payload(good.begin() + 16, good.end());
    // A payload starts with a 4-byte count, then each value has an 8-byte key, a tag byte and its
    // data. The huge count is 0x7FFFFFFF with nothing behind it. The unknown tag case has one
    // value with key 5 and tag 42. The key list case has tag 7 and claims 9 keys with a single
    // byte left.
    const struct {
        const char* name;
        Bytes bytes;
        const char* message;
    } cases[] = {
        {"truncated", Bytes(good.begin(), good.end() - 3), "payload"},
        {"shorter than a header", Bytes(good.begin(), good.begin() + 10), "header"},
        {"flipped byte",
         [&] {
             Bytes b = good;
             // Byte 20 lies in the payload, just after the count, so the header still looks right
             // and the checksum alone can tell.
             b[20] ^= 0x40;
             return b;
         }(),
         "checksum"},
        {"wrong magic",
         [&] {
             Bytes b = good;
             b[0] = 'X';
             return b;
         }(),
         "does not start with"},
        {"other version",
         [&] {
             Bytes b = good;
             // The version is read from byte 4, after the four bytes of the magic.
             b[4] = 9;
             return b;
         }(),
         "format version"},
        {"huge count", Reframed(good, {0xFF, 0xFF, 0xFF, 0x7F}), "count runs past the end"},
        {"unknown tag", Reframed(good, {1, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 42, 0, 0, 0, 0}), "unknown value tag"},
        {"key list past the end", Reframed(good, {1, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 7, 9, 0, 0, 0, 1}),
         "key list count"},
        {"trailing bytes",
         [&] {
             Bytes p = payload;
             // One byte more than the count accounts for; size and checksum are then made to fit,
             // so that the check for leftovers is what refuses it.
             p.push_back(0);
             return Reframed(good, p);
         }(),
         "follow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)ContentIndexFiles::DecodeKeyIndex(c.bytes, "keys.bin");
            // Adds a failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const engine::FormatException& error) {
            // The file name passed in must be part of the error, next to the reason, since the
            // bytes alone do not tell where they came from.
            EXPECT_NE(std::string(error.what()).find("keys.bin"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // The unbroken file decodes, and encoding it again gives the same bytes, so the refusals above
    // are not due to a bad starting point.
    EXPECT_EQ(ContentIndexFiles::EncodeKeyIndex(ContentIndexFiles::DecodeKeyIndex(good, "keys.bin")), good);
}

TEST_F(ContentIndexTest, ADamagedShippedIndexLeavesTheStoreNotReady) {
    Build(Entries());
    Bytes bytes = ReadFile(ShippedKeyIndex());
    // Half the file is gone, so it no longer matches the size in its header.
    bytes.resize(bytes.size() / 2);
    WriteFile(ShippedKeyIndex(), bytes);
    LogCapture log;
    // Init passes the error on after logging it and leaves no instance behind, so a caller has to
    // expect null from get_Instance after a failed start.
    EXPECT_THROW(ContentStore::Init(true, false), engine::FormatException);
    EXPECT_EQ(ContentStore::get_Instance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "content index cannot be read")) << log.Dump();
}

// Nothing is built here. Missing files are a valid state that gives an empty store and a plain log
// line, unlike damaged files, which make Init throw.
TEST_F(ContentIndexTest, WithoutAnIndexTheStoreIsReadyAndEmpty) {
    LogCapture log;
    ContentStore::Init(false, false);
    ASSERT_NE(ContentStore::get_Instance(), nullptr);
    // Queries on the empty store give null or an empty list, so callers need no special case for
    // it.
    EXPECT_EQ(ContentStore::TryLoad<IndexTheme>("Music.Calm"), nullptr);
    EXPECT_TRUE(ContentStore::GetNames(ThemeType(), "Music", false).empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "no content index")) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << "a pack without an index is valid";
}

TEST_F(ContentIndexTest, AMissingDependencyTableIsAClearErrorAndTheStoreIsStillReady) {
    Build(Entries());
    const std::string shipped = (fs::path(game::FileLocations::get_StreamingContentFolder()) / language).string();
    // Both files of the name table go while the index itself stays, so just the table's loading
    // can fail.
    fs::remove(game::BundleDependencyTable::GetDependencyPath(shipped));
    fs::remove(game::BundleDependencyTable::GetNamesPath(shipped));
    LogCapture log;
    ContentStore::Init(true, false);
    ASSERT_NE(ContentStore::get_Instance(), nullptr);
    // The error is logged and not thrown: the store stays usable, in contrast to a damaged key
    // index.
    EXPECT_TRUE(ContentStore::get_Instance()->get_IsReady());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Bundle dependency table")) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "is missing")) << log.Dump();
    // Records load without their bundle assets.
    const std::shared_ptr<IndexTheme> calm = ContentStore::TryLoad<IndexTheme>("Music.Calm");
    ASSERT_NE(calm, nullptr);
    EXPECT_EQ(calm->volume, 7);
}

TEST_F(ContentIndexTest, ADownloadedIndexIsKeptOverTheShippedOne) {
    Build(Entries());
    // This first Init puts a copy of the index, with volume 7, into the data folder.
    ContentStore::Init(true, false);
    // The store must be down before the next Init, or its records in memory could answer instead
    // of the files.
    ContentStore::Shutdown();
    // The data folder's copy (a download, say) differs from the shipped one now.
    Build({ContentIndexPath("IndexTheme.Music.Calm.volume", "1")});
    ContentStore::Init(true, false);
    ASSERT_NE(ContentStore::TryLoad<IndexTheme>("Music.Calm"), nullptr);
    EXPECT_EQ(ContentStore::TryLoad<IndexTheme>("Music.Calm")->volume, 7);
}

// Follows one asset from the index to its bundle. The record loads at any time, but its asset
// field stays null until the bundle's asset has been loaded, and a record loaded before that is
// not used to check the result.
TEST_F(ContentIndexTest, InTheBundleModeAssetFieldsHoldTheLoadedBundleAssets) {
    // Bundle loading goes on over several frames, and this engine is what the loop below steps.
    engine::Engine world;
    // Drops what earlier tests left in the static loader, so that the asset counts as not loaded
    // at the start.
    game::AssetBundleLoader::Reset();
    // The fixture's Build is not used, because it saves the name table at once and this test has
    // to add a bundle to it first.
    const std::vector<ContentIndexPath> entries = {ContentIndexPath("IndexNote.Board.Welcome.text", "Notes/Hello"),
                                                   ContentIndexPath("IndexNote.Board.Welcome.caption", "Hi")};
    const auto types = ContentIndexFiles::DescribeTypes({&engine::TypeRegistry::Get<IndexNote>()});
    ContentIndexKeys keys;
    ASSERT_TRUE(ContentIndexFiles::BuildIndexFiles(language, keys, entries,
                                                   ContentIndexFiles::BuildStringTable(entries, types), types));
    // The index stores the asset's name alone; this table leads from "Notes/Hello" to the bundle
    // "notes", which depends on no other.
    game::BundleDependencyTable::get_Instance().AddBundleOfAsset("Notes/Hello", "notes");
    game::BundleDependencyTable::get_Instance().SetDependencyGraph({{"notes", {}}});
    game::BundleDependencyTable::get_Instance().Save(language);
    // Emptied after saving, so that Init has to read the table back from its files.
    game::BundleDependencyTable::get_Instance().Clear();

    ContentStore::Init(true, false);  // a first run: the data folder is wiped first
    // Asked for after Init, and the bundle and its list are written after it too, as the wipe
    // would have removed them.
    const std::string bundlePath = game::ContentUtility::GetBundlePath("notes", "", false);
    fs::create_directories(fs::path(bundlePath).parent_path());
    engine::AssetBundleWriter::Write(bundlePath, {{"Notes/Hello", "engine.TextAsset", "hello"}}, true);
    // The bundle is listed as well as written, since the list in the data folder is what tells
    // which bundles are there.
    game::BundleList list;
    list.Add("notes", "sum", 0, 0, game::DeviceClass::None, game::DeviceClass::None);
    list.Save(game::FileLocations::get_DataFolder() + "/" + game::FileLocations::get_BundleListFile());

    const std::shared_ptr<IndexNote> before = ContentStore::TryLoad<IndexNote>("Board.Welcome");
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->caption, "Hi");
    EXPECT_EQ(before->text.get(), nullptr) << "the bundle is not loaded yet";
    // The asset's name can be read without the bundle, which is how a caller learns what to load.
    EXPECT_EQ(ContentStore::GetFieldValue<std::string>(&engine::TypeRegistry::Get<IndexNote>(), "Board.Welcome", "text",
                                                       true),
              "Notes/Hello");

    game::AssetBundleLoader::LoadAsset("Notes/Hello");
    // At most 100 steps: a load that does not finish fails at the next check instead of hanging
    // the run.
    for (int i = 0; i < 100 && !game::AssetBundleLoader::IsAssetLoaded("Notes/Hello"); ++i) world.Step();
    ASSERT_TRUE(game::AssetBundleLoader::IsAssetLoaded("Notes/Hello"));
    // Loaded anew, because IndexNote is not registered with the store and each load fills a fresh
    // record, now with the asset.
    const std::shared_ptr<IndexNote> after = ContentStore::TryLoad<IndexNote>("Board.Welcome");
    ASSERT_NE(after->text.get(), nullptr);
    EXPECT_EQ(after->text->get_text(), "hello");

    // The asset, the bundles and the loader's own state are released while the engine still lives;
    // they are static and would otherwise reach the next test.
    game::AssetBundleLoader::UnloadAsset("Notes/Hello");
    engine::AssetBundle::UnloadAllAssetBundles(true);
    game::AssetBundleLoader::Reset();
}

}  // namespace
