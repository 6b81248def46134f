/*
 * Writes asset bundles into a temporary data folder, opens them again and checks what can be
 * loaded from them. Most tests start from the four entries of SampleEntries, written by
 * WriteSample, and reach the assets through AssetBundle, synchronously or by polling an
 * asynchronous operation with WaitFor. The corruption tests change single bytes of a finished file
 * and expect either the whole bundle or just the damaged asset to be refused with a logged error.
 * Others cover unloading and object lifetime, the older container version, the writer's refusals
 * and the folder builder. Open bundles are registered globally, so the fixture unloads them after
 * each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/AssetBytes.h"
#include "common/ByteFiles.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "engine/AssetBundle.h"
#include "engine/AssetBundleBuilder.h"
#include "engine/AssetBundleFormat.h"
#include "engine/AssetBundleWriter.h"
#include "engine/AssetFile.h"
#include "engine/AudioClip.h"
#include "engine/Exceptions.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Shader.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

using engine::AssetBundle;
using engine::AssetBundleBuilder;
using engine::AssetBundleFormat;
using engine::AssetBundleWriter;
using engine::Color;
using engine::LogType;
using engine::Material;
using engine::Object;
using engine::TypeRegistry;

namespace {

namespace fs = std::filesystem;

// The two colors differ in every channel, so a swapped pixel or channel shows up in the checks on
// the decoded texture.
const engine::Color32 kFill{10, 20, 30, 255};
const engine::Color32 kCorner{200, 100, 50, 128};

// The asset names of a bundle file, in index order.
std::vector<std::string> IndexNames(const std::string& path) {
    std::vector<std::string> names;
    for (const engine::AssetBundleIndexEntry& entry : AssetBundleFormat::ReadIndex(path).entries)
        names.push_back(entry.name);
    return names;
}

// Text that deflates well, so that compressed bundles really store zlib streams.
std::string LongText() {
    std::string text;
    // Each line is 20 characters, so the text is 4000 bytes long. Only seven different lines
    // occur, which is what lets it shrink so well.
    for (int i = 0; i < 200; ++i) text += "line " + std::to_string(i % 7) + " of the notes\n";
    return text;
}

std::vector<AssetBundleWriter::Entry> SampleEntries() {
    // Order and count matter to the tests: entries[0] is taken to be the text, the corruption
    // cases patch the first index entry, and several checks expect four assets or, with one
    // damaged, three.
    return {
        {"Notes/readme", "engine.TextAsset", LongText()},
        {"Textures/logo", "engine.Texture2D", PngBytes(4, 3, kFill, kCorner)},
        {"Sounds/beep", "engine.AudioClip", WaveBytes(2, 8000, 400)},
        {"Prefabs/Crate", "engine.GameObject", PrefabJson("Crate", true, 1.5f)},
    };
}

class AssetBundleTest : public EngineFixture {
protected:
    void TearDown() override {
        // Many tests leave their bundle open and rely on this call. It runs before the base class
        // tears down its part, and it keeps the checks on the list of loaded bundles independent
        // of earlier tests.
        AssetBundle::UnloadAllAssetBundles(true);
        EngineFixture::TearDown();
    }

    [[nodiscard]] std::string BundlePath(const std::string& name = "sample.bundle") const {
        return (fs::path(dataFolder->get_path()) / name).string();
    }
    // Returns the path so that a call can be passed straight to CreateFromFile. With the default
    // name, a second call in the same test overwrites the first file.
    std::string WriteSample(bool compress, const std::string& name = "sample.bundle") const {
        const std::string path = BundlePath(name);
        AssetBundleWriter::Write(path, SampleEntries(), compress);
        return path;
    }
    // Polls an operation on the test thread, as a coroutine would each frame.
    static void WaitFor(const engine::AsyncOperation& operation) {
        // The deadline turns an operation that never finishes into a failure instead of a hang,
        // and the steady clock is immune to changes of the system time. The ASSERT at the end
        // returns from this helper only; the calling test carries on.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!operation.get_isDone() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(operation.get_isDone());
    }
};

// Checks that each sample asset decoded to what was written.
void ExpectSampleAssets(AssetBundle& bundle) {
    auto* text = bundle.Load<engine::TextAsset>("Notes/readme");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->get_text(), LongText());
    // An object is named after the last part of its path: "Notes/readme" gives "readme".
    EXPECT_EQ(text->get_name(), "readme");

    auto* texture = bundle.Load<engine::Texture2D>("Textures/logo");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->get_width(), 4);
    EXPECT_EQ(texture->get_height(), 3);
    // The corner color is expected at the first pixel and the fill color at the last: red 200
    // rather than 10, then green 20 rather than 100.
    EXPECT_EQ(texture->GetPixels32().front().r, kCorner.r);
    EXPECT_EQ(texture->GetPixels32().back().g, kFill.g);

    auto* clip = bundle.Load<engine::AudioClip>("Sounds/beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->get_isReadyToPlay());
    EXPECT_EQ(clip->get_channels(), 2);
    EXPECT_EQ(clip->get_frequency(), 8000);
    EXPECT_EQ(clip->get_samples(), 400);

    auto* crate = bundle.Load<engine::GameObject>("Prefabs/Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->get_name(), "Crate");
    EXPECT_FLOAT_EQ(crate->get_transform()->get_localPosition().y, 1.5f);
    // What the bundle returns for a prefab is a template, not an object in the scene. Using it
    // takes an Instantiate, and the copy has to come out active.
    EXPECT_TRUE(engine::Resources::IsPrefabTemplate(crate));
    auto* copy = Object::Instantiate(crate);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->get_activeSelf());
}

TEST_F(AssetBundleTest, EveryAssetTypeSurvivesTheRoundTripStoredOrCompressed) {
    for (bool compress : {false, true}) {
        SCOPED_TRACE(compress ? "compressed" : "stored");
        const std::string file = WriteSample(compress);
        EXPECT_EQ(IndexNames(file),
                  (std::vector<std::string>{"Notes/readme", "Textures/logo", "Sounds/beep", "Prefabs/Crate"}));
        AssetBundle* bundle = AssetBundle::CreateFromFile(file);
        ASSERT_NE(bundle, nullptr);
        ExpectSampleAssets(*bundle);
        // Both rounds write to the same default path, so the first bundle is unloaded before the
        // next round replaces its file.
        bundle->Unload(true);
    }
}

TEST_F(AssetBundleTest, CompressionStoresZlibOnlyWhereItShrinksTheAsset) {
    const std::string stored = WriteSample(false, "stored.bundle");
    const std::string compressed = WriteSample(true, "compressed.bundle");
    EXPECT_LT(fs::file_size(compressed), fs::file_size(stored));
    const engine::AssetBundleIndex index = AssetBundleFormat::ReadIndex(compressed);
    // Compression is recorded twice: a flag for the file, and one for each entry telling whether
    // that asset is really held as a zlib stream. An asset that would not shrink stays raw in a
    // compressed bundle.
    EXPECT_NE(index.flags & AssetBundleFormat::kFlagCompressed, 0u);
    ASSERT_EQ(index.entries.size(), 4u);
    EXPECT_TRUE(index.entries[0].compressed);  // repetitive text
    EXPECT_LT(index.entries[0].storedSize, index.entries[0].rawSize);
    EXPECT_EQ(AssetBundleFormat::ReadIndex(stored).flags, 0u);
}

TEST_F(AssetBundleTest, LoadsByNameWithOrWithoutExtensionAndFiltersByType) {
    AssetBundle* bundle = AssetBundle::CreateFromFile(WriteSample(false));
    ASSERT_NE(bundle, nullptr);
    const engine::TypeInfo& texture = TypeRegistry::Get<engine::Texture2D>();
    const engine::TypeInfo& text = TypeRegistry::Get<engine::TextAsset>();
    // The rows vary the name and the type filter. An extension is ignored, even a double one such
    // as ".prefab.json", and a backslash counts as a slash, but the folder part is required:
    // "logo" alone finds nothing. A null type means no filter, and a base type such as Object
    // matches a texture.
    struct Case {
        const char* name;
        const engine::TypeInfo* type;
        bool found;
    } cases[] = {
        {"Textures/logo", nullptr, true},
        {"Textures/logo.png", &texture, true},
        {"Textures\\logo", &texture, true},
        {"Prefabs/Crate.prefab.json", nullptr, true},
        {"Textures/logo", &text, false},
        {"Textures/logo", &TypeRegistry::Get<engine::Object>(), true},
        {"logo", nullptr, false},
        {"Textures/missing.png", nullptr, false},
        {"", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bundle->Load(c.name, c.type) != nullptr, c.found);
        // Contains takes no type, so it differs from Load in one row: "Textures/logo" asked for as
        // a TextAsset has found false, yet the name is in the bundle. The comparison with &text
        // picks out that row.
        EXPECT_EQ(bundle->Contains(c.name), c.found || c.type == &text);
    }
}

TEST_F(AssetBundleTest, TheSameNameGivesTheSameObjectUntilItIsDestroyed) {
    AssetBundle* bundle = AssetBundle::CreateFromFile(WriteSample(true));
    ASSERT_NE(bundle, nullptr);
    Object* first = bundle->Load("Notes/readme");
    ASSERT_NE(first, nullptr);
    // The extension is dropped before the lookup, so this name leads to the object already loaded
    // and not to a second copy.
    EXPECT_EQ(bundle->Load("Notes/readme.txt"), first);
    Object::DestroyImmediate(first);
    Object* again = bundle->Load("Notes/readme");
    ASSERT_NE(again, nullptr);
    // Checks for a live object rather than for a pointer other than first: the memory of the
    // destroyed object may be used again, so the addresses could be equal.
    EXPECT_TRUE(again->IsAlive());
}

TEST_F(AssetBundleTest, LoadAllTakesEveryAssetOrEveryAssetOfAType) {
    AssetBundle* bundle = AssetBundle::CreateFromFile(WriteSample(false));
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->LoadAll().size(), 4u);
    const std::vector<Object*> textures = bundle->LoadAll(&TypeRegistry::Get<engine::Texture2D>());
    ASSERT_EQ(textures.size(), 1u);
    // LoadAll and Load share their objects, so the texture found by type is the very one found by
    // name.
    EXPECT_EQ(textures.front(), bundle->Load("Textures/logo"));
}

TEST_F(AssetBundleTest, AsynchronousOpenAndLoadsDeliverWhatSynchronousOnesDo) {
    auto open = AssetBundle::CreateFromFileAsync(WriteSample(true));
    WaitFor(*open);
    AssetBundle* bundle = open->get_assetBundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles(), std::vector<AssetBundle*>{bundle});

    auto load = bundle->LoadAsync("Sounds/beep", &TypeRegistry::Get<engine::AudioClip>());
    WaitFor(*load);
    auto* clip = dynamic_cast<engine::AudioClip*>(load->get_asset());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->get_samples(), 400);
    // Already loaded: done at once, same object.
    auto again = bundle->LoadAsync("Sounds/beep");
    EXPECT_TRUE(again->get_isDone());
    EXPECT_EQ(again->get_asset(), clip);
    // Not held, or not as that type: done at once with nothing.
    auto missing = bundle->LoadAsync("Sounds/none");
    EXPECT_TRUE(missing->get_isDone());
    EXPECT_EQ(missing->get_asset(), nullptr);
    auto wrongType = bundle->LoadAsync("Sounds/beep", &TypeRegistry::Get<engine::Texture2D>());
    EXPECT_TRUE(wrongType->get_isDone());
    EXPECT_EQ(wrongType->get_asset(), nullptr);
}

// Opens a bundle and loads one text from it in a coroutine, as a loader does.
class BundleReader : public engine::MonoBehaviour {
public:
    std::string text;
    // Stays at -1 until Read has run to its end; the test loop uses the sign to tell whether to go
    // on.
    int finishedFrame = -1;

    // The path is taken by value so that the coroutine owns it. The caller passes a temporary,
    // which is gone by the time the coroutine resumes after its first co_yield.
    engine::IEnumerator Read(std::string path) {
        auto open = AssetBundle::CreateFromFileAsync(path);
        co_yield open;
        // A failed open gives null. The frame is still recorded below, so the test ends promptly
        // and fails on the empty text instead of running out of frames.
        if (AssetBundle* bundle = open->get_assetBundle()) {
            auto load = bundle->LoadAsync("Notes/readme");
            co_yield load;
            if (auto* asset = dynamic_cast<engine::TextAsset*>(load->get_asset())) text = asset->get_text();
        }
        finishedFrame = engine::Time::get_frameCount();
    }
};

TEST_F(AssetBundleTest, ACoroutineWaitsForTheAsynchronousOpenAndLoad) {
    auto* reader = engine::GameObject::Create("Reader")->AddComponent<BundleReader>();
    reader->StartCoroutine(reader->Read(WriteSample(true)));
    // Gives up after 1000 frames. The sleep gives the asynchronous work about a second of real
    // time in total; without it the frames could all pass before the file has been read.
    for (int frame = 0; frame < 1000 && reader->finishedFrame < 0; ++frame) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GE(reader->finishedFrame, 0);
    EXPECT_EQ(reader->text, LongText());
}

TEST_F(AssetBundleTest, AnAsynchronousLoadOutlivedByItsBundleEndsWithoutAnAsset) {
    LogCapture log;
    AssetBundle* bundle = AssetBundle::CreateFromFile(WriteSample(false));
    ASSERT_NE(bundle, nullptr);
    auto load = bundle->LoadAsync("Prefabs/Crate");
    // Unloads while the load is still pending. The operation must finish all the same, with a null
    // asset and an error, or a coroutine waiting for it would never resume.
    bundle->Unload(true);
    WaitFor(*load);
    EXPECT_EQ(load->get_asset(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "unloaded")) << log.Dump();
}

TEST_F(AssetBundleTest, UnloadWithObjectsDestroysWhatTheBundleLoaded) {
    AssetBundle* bundle = AssetBundle::CreateFromFile(WriteSample(false));
    ASSERT_NE(bundle, nullptr);
    Object* text = bundle->Load("Notes/readme");
    Object* crate = bundle->Load("Prefabs/Crate");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(crate, nullptr);
    // The refs are taken before the unload because the raw pointers may not be followed
    // afterwards, whereas a Ref turns null when its object is destroyed.
    engine::Ref<Object> textRef(text);
    engine::Ref<Object> crateRef(crate);
    bundle->Unload(true);
    EXPECT_FALSE(bundle->IsAlive());
    EXPECT_EQ(textRef.get(), nullptr);
    EXPECT_EQ(crateRef.get(), nullptr);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    // An unloaded bundle can still be called through its pointer: Load gives null, Contains gives
    // false and another Unload is harmless.
    EXPECT_EQ(bundle->Load("Notes/readme"), nullptr);
    EXPECT_FALSE(bundle->Contains("Notes/readme"));
    bundle->Unload(true);  // a second unload does nothing
}

TEST_F(AssetBundleTest, UnloadKeepingObjectsLeavesThemUntilNoRefHoldsThem) {
    AssetBundle* bundle = AssetBundle::CreateFromFile(WriteSample(false));
    ASSERT_NE(bundle, nullptr);
    engine::Ref<Object> held(bundle->Load("Notes/readme"));
    engine::Ref<Object> dropped(bundle->Load("Textures/logo"));
    engine::Ref<Object> crate(bundle->Load("Prefabs/Crate"));
    bundle->Unload(false);
    EXPECT_FALSE(bundle->IsAlive());
    ASSERT_NE(held.get(), nullptr);
    EXPECT_EQ(dynamic_cast<engine::TextAsset*>(held.get())->get_text(), LongText());
    ASSERT_NE(dropped.get(), nullptr);

    // The anchor has to be fetched while the ref still leads to the object. Being weak, it does
    // not keep anything alive, so it can tell later whether the object went away.
    const std::weak_ptr<engine::ObjectAnchor> droppedAnchor = dropped.get()->GetAnchor();
    dropped = nullptr;
    (void)engine::Resources::UnloadUnusedAssets();
    EXPECT_NE(held.get(), nullptr);
    EXPECT_NE(crate.get(), nullptr);  // templates stay
    auto anchor = droppedAnchor.lock();
    // Either outcome means the texture is gone: the anchor itself was freed, or something still
    // holds it but its object pointer has been cleared.
    EXPECT_TRUE(anchor == nullptr || anchor->object == nullptr);
}

// One way to break a good bundle. damage edits a copy of the file's bytes in place, and message is
// a part of the error line that must be logged.
struct CorruptCase {
    const char* label;
    std::function<void(Bytes&)> damage;
    const char* message;
};

void PutU32At(Bytes& bytes, std::size_t at, std::uint32_t value) {
    // Writes the lowest byte first, as the container stores its integers: 7 becomes 07 00 00 00.
    // The buffer must already reach to at + 3, since nothing is resized.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xff);
}

// Offset of the first index entry's u64 offset field.
std::size_t FirstOffsetField(const Bytes& bytes) {
    // An entry starts with its name and then its type name, each behind a two-byte length, low
    // byte first. For the sample's first entry that is 28 + 2 + 12 ("Notes/readme") + 2 + 16
    // ("engine.TextAsset") = 60.
    std::size_t at = AssetBundleFormat::kHeaderSize;
    at += 2 + (bytes[at] | (bytes[at + 1] << 8));
    at += 2 + (bytes[at] | (bytes[at + 1] << 8));
    return at;
}

TEST_F(AssetBundleTest, MalformedFilesAreRefusedWithALoggedError) {
    // In the header, byte 8 starts the version, 12 the flags, 16 the asset count and 20 the extent
    // of the index. Counted from FirstOffsetField, the raw size is at +16 and the compression byte
    // at +24. No case recomputes the header CRC, so a specific layout error has to be reported in
    // preference to a CRC mismatch. The CRC cases leave a readable layout: flipping 0x20 merely
    // turns the "N" of the first name into "n". The raw size case sets the top byte of the low 32
    // bits, claiming over 800 million bytes, far beyond what deflate can expand from so small a
    // stream.
    const CorruptCase cases[] = {
        {"empty file", [](Bytes& b) { b.clear(); }, "header is truncated"},
        {"bad magic", [](Bytes& b) { b[0] = 'X'; }, "is not an asset bundle"},
        {"other version", [](Bytes& b) { PutU32At(b, 8, 7); }, "format version 7"},
        {"unknown flag", [](Bytes& b) { PutU32At(b, 12, 0x80); }, "unknown flags"},
        {"index beyond the file", [](Bytes& b) { PutU32At(b, 20, 0x7fffffff); }, "index lies outside"},
        {"more assets than indexed", [](Bytes& b) { PutU32At(b, 16, 5); }, "index is truncated"},
        {"fewer assets than indexed", [](Bytes& b) { PutU32At(b, 16, 3); }, "trailing bytes"},
        {"asset beyond the file", [](Bytes& b) { b[FirstOffsetField(b) + 6] = 0x7f; }, "outside the file"},
        {"truncated data", [](Bytes& b) { b.resize(b.size() - 10); }, "outside the file"},
        {"unknown compression", [](Bytes& b) { b[FirstOffsetField(b) + 24] = 9; }, "unknown compression"},
        {"raw size no zlib stream gives", [](Bytes& b) { b[FirstOffsetField(b) + 16 + 3] = 0x30; }, "cannot come"},
        {"uncompressed sizes differ", [](Bytes& b) { b[FirstOffsetField(b) + 24] = 0; }, "sizes differ"},
        {"damaged name", [](Bytes& b) { b[AssetBundleFormat::kHeaderSize + 2] ^= 0x20; }, "CRC mismatch"},
        {"damaged type name", [](Bytes& b) { b[FirstOffsetField(b) - 1] ^= 0x01; }, "CRC mismatch"},
        {"damaged flags", [](Bytes& b) { PutU32At(b, 12, 0); }, "CRC mismatch"},
        {"bytes after the last asset", [](Bytes& b) { b.push_back(0); }, "1 trailing bytes follow the last asset"},
        {"assets that do not follow each other",
         [](Bytes& b) {
             // Moves just the first asset's start, so it no longer lines up with the second one,
             // whose offset is unchanged.
             b[FirstOffsetField(b)] += 1;
             b.push_back(0);
         },
         "do not follow"},
    };
    const std::string good = WriteSample(true);
    const Bytes original = ReadFile(good);
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Every case damages a new copy of the good bytes, so the effects do not add up.
        Bytes bytes = original;
        c.damage(bytes);
        const std::string path = BundlePath("damaged.bundle");
        WriteFile(path, bytes);
        LogCapture log;
        EXPECT_EQ(AssetBundle::CreateFromFile(path), nullptr);
        EXPECT_TRUE(log.Contains(LogType::Error, c.message)) << log.Dump();
        auto request = AssetBundle::CreateFromFileAsync(path);
        WaitFor(*request);
        EXPECT_EQ(request->get_assetBundle(), nullptr);
        // Exactly one error from each way of opening: the synchronous call and the asynchronous
        // one. A second line for the same fault would fail here.
        EXPECT_EQ(log.Count(LogType::Error), 2);
    }
    LogCapture log;
    EXPECT_EQ(AssetBundle::CreateFromFile(BundlePath("absent.bundle")), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "cannot be opened")) << log.Dump();
    // A refused file must not leave a half-open bundle in the global list.
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

// The same bundle as the first container version wrote it: a 24-byte header
// without the CRC, every offset 4 bytes lower.
Bytes AsVersion1(const Bytes& bytes, const engine::AssetBundleIndex& index) {
    // Keeps the first 24 bytes and skips the four of the CRC, so the index and the asset data move
    // down unchanged. The CRCs of the individual assets stay valid, because their bytes are the
    // same.
    Bytes old(bytes.begin(), bytes.begin() + AssetBundleFormat::kHeaderSizeVersion1);
    old.insert(old.end(), bytes.begin() + AssetBundleFormat::kHeaderSize, bytes.end());
    PutU32At(old, 8, AssetBundleFormat::kVersion1);
    constexpr std::size_t shift = AssetBundleFormat::kHeaderSize - AssetBundleFormat::kHeaderSizeVersion1;
    std::size_t at = AssetBundleFormat::kHeaderSizeVersion1;
    for (const engine::AssetBundleIndexEntry& entry : index.entries) {
        // Walks to the offset field of each entry. For the first one that is 24 + 2 + 12 + 2 + 16
        // = 56; the 29 bytes of fixed fields added at the end of the loop then lead to the next
        // entry at 85.
        at += 2 + entry.name.size() + 2 + entry.typeName.size();
        const std::uint64_t offset = entry.offset - shift;
        for (int i = 0; i < 8; ++i) old[at + i] = static_cast<std::uint8_t>((offset >> (8 * i)) & 0xff);
        at += 8 + 8 + 8 + 1 + 4;
    }
    return old;
}

TEST_F(AssetBundleTest, AVersion1BundleStillLoads) {
    const std::string current = WriteSample(true);
    const engine::AssetBundleIndex index = AssetBundleFormat::ReadIndex(current);
    // Makes sure the conversion starts from the current layout, as AsVersion1 cuts the header at
    // fixed places.
    EXPECT_EQ(index.version, AssetBundleFormat::kVersion);
    const std::string path = BundlePath("version1.bundle");
    const Bytes old = AsVersion1(ReadFile(current), index);
    WriteFile(path, old);
    EXPECT_EQ(AssetBundleFormat::ReadIndex(path).version, AssetBundleFormat::kVersion1);
    AssetBundle* bundle = AssetBundle::CreateFromFile(path);
    ASSERT_NE(bundle, nullptr);
    ExpectSampleAssets(*bundle);

    // Its layout is checked as a current one's.
    Bytes longer = old;
    // This older header has no CRC that could notice the extra byte, so the check of the layout
    // alone must find it.
    longer.push_back(0);
    WriteFile(path, longer);
    LogCapture log;
    EXPECT_EQ(AssetBundle::CreateFromFile(path), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "trailing bytes follow the last asset")) << log.Dump();
}

TEST_F(AssetBundleTest, DamagedAssetBytesFailThatAssetOnly) {
    struct Case {
        const char* label;
        bool compress;
        const char* message;
    } cases[] = {
        {"stored bytes changed", false, "CRC mismatch"},
        {"zlib stream changed", true, "compressed bytes are corrupt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = WriteSample(c.compress, std::string(c.label) + ".bundle");
        const engine::AssetBundleIndex index = AssetBundleFormat::ReadIndex(path);
        Bytes bytes = ReadFile(path);
        const engine::AssetBundleIndexEntry& text = index.entries[0];
        // Hits the middle of the stored text; uncompressed, that is 2000 bytes into its 4000. XOR
        // with a nonzero value is certain to change the byte, whatever it was.
        bytes[text.offset + text.storedSize / 2] ^= 0x5a;
        WriteFile(path, bytes);

        AssetBundle* bundle = AssetBundle::CreateFromFile(path);
        // The bundle still opens, because asset bytes are not checked until the asset is loaded.
        // The damage then costs only that asset: LoadAll returns three of the four.
        ASSERT_NE(bundle, nullptr);
        LogCapture log;
        EXPECT_EQ(bundle->Load("Notes/readme"), nullptr);
        EXPECT_TRUE(log.Contains(LogType::Error, c.message)) << log.Dump();
        auto request = bundle->LoadAsync("Notes/readme");
        WaitFor(*request);
        EXPECT_EQ(request->get_asset(), nullptr);
        EXPECT_EQ(bundle->LoadAll().size(), 3u);
        EXPECT_NE(bundle->Load("Textures/logo"), nullptr);
        bundle->Unload(true);
    }
}

TEST_F(AssetBundleTest, BytesThatDoNotDecodeAsTheirTypeGiveNoAsset) {
    const std::string path = BundlePath("undecodable.bundle");
    // The writer accepts these entries because it does not decode them; the errors appear on
    // loading. "RIFF" is only the start of a wave file, and the empty material document lacks its
    // shader.
    AssetBundleWriter::Write(path,
                             {{"Textures/bad", "engine.Texture2D", "not a png"},
                              {"Prefabs/bad", "engine.GameObject", "{\"objects\": 3}"},
                              {"Sounds/bad", "engine.AudioClip", "RIFF"},
                              {"Other/thing", "engine.Material", "{}"}},
                             false);
    AssetBundle* bundle = AssetBundle::CreateFromFile(path);
    ASSERT_NE(bundle, nullptr);
    for (const std::string& name : IndexNames(path)) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_EQ(bundle->Load(name), nullptr);
        EXPECT_TRUE(log.Contains(LogType::Error, "cannot be loaded")) << log.Dump();
    }
}

TEST_F(AssetBundleTest, MaterialDocumentsAreCheckedWholeAndFailThatAssetOnly) {
    // There are three outcomes. A document may load without errors, load but log one because the
    // shader or texture it names cannot be found, or be refused. A wrong structure, including an
    // unknown field, refuses the material; a missing reference does not.
    struct Case {
        const char* document;
        bool loads;
        const char* logged;  // an error line part; empty for none
    };
    const Case cases[] = {
        {R"({"shader": "Diffuse", "properties": {"_Glossiness": 0.25, "_Color": [0, 1, 0, 0.5]}})", true, ""},
        {R"({"shader": "No/Such"})", true, "no shader named 'No/Such'"},
        {R"({"shader": "Diffuse", "textures": {"_MainTex": {"asset": "Missing/Art"}}})", true, "Missing/Art"},
        {R"({"shader": "Diffuse", "textures": {"_MainTex": null}})", true, ""},
        {R"({"properties": {}})", false, "names no \"shader\""},
        {R"({"shader": 3})", false, "names no \"shader\""},
        {R"({"shader": "Diffuse", "colour": [1, 1, 1, 1]})", false, "unknown field \"colour\""},
        {R"({"shader": "Diffuse", "properties": {"_Color": [1, 1, 1]}})", false, "four numbers"},
        {R"({"shader": "Diffuse", "properties": {"_Color": "red"}})", false, "must be a number"},
        {R"({"shader": "Diffuse", "textures": {"_MainTex": "Art/Bark"}})", false, "{\"asset\": \"path\"}"},
        {R"({"shader": "Diffuse", "renderQueue": 1.5})", false, "must be an integer"},
        {R"([1, 2])", false, "must hold an object"},
        {R"({"shader": )", false, "cannot be loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        const std::string path = BundlePath("material.bundle");
        AssetBundleWriter::Write(path, {{"Materials/Leaf", "engine.Material", c.document}}, false);
        AssetBundle* bundle = AssetBundle::CreateFromFile(path);
        ASSERT_NE(bundle, nullptr);
        LogCapture log;
        auto* material = dynamic_cast<Material*>(bundle->Load("Materials/Leaf"));
        EXPECT_EQ(material != nullptr, c.loads) << log.Dump();
        if (*c.logged == '\0')
            EXPECT_EQ(log.Count(LogType::Error), 0) << log.Dump();
        else
            EXPECT_TRUE(log.Contains(LogType::Error, c.logged)) << log.Dump();
        if (material != nullptr) {
            EXPECT_EQ(material->get_name(), "Leaf");
            // Holds for each row that loads: the texture is not mentioned, is null, or names an
            // asset that does not exist.
            EXPECT_EQ(material->get_mainTexture(), nullptr);
        }
        // Only the first row mentions _Glossiness, so this block checks its values and no other
        // row's.
        if (c.loads && *c.logged == '\0' && std::string(c.document).find("_Glossiness") != std::string::npos) {
            EXPECT_FLOAT_EQ(material->GetFloat("_Glossiness"), 0.25f);
            EXPECT_EQ(material->get_color(), Color(0.0f, 1.0f, 0.0f, 0.5f));
            EXPECT_EQ(material->get_shader(), engine::Shader::Find("Diffuse"));
        }
        // The next row writes to the same path, so this bundle is closed first.
        bundle->Unload(true);
    }
}

TEST_F(AssetBundleTest, ADeeplyNestedPrefabFailsThatAssetOnlyNamingIt) {
    const std::string path = BundlePath("deep.bundle");
    AssetBundleWriter::Write(path,
                             {{"Prefabs/Deep", "engine.GameObject", NestedObjectsJson(20000)},
                              {"Prefabs/Crate", "engine.GameObject", PrefabJson("Crate", true, 1.5f)}},
                             true);
    // The nested document repeats itself 20000 times and so compresses to almost nothing. File
    // size therefore says little about depth, and the reader needs its own nesting limit.
    EXPECT_LT(fs::file_size(path), 4096u);  // a small download
    AssetBundle* bundle = AssetBundle::CreateFromFile(path);
    ASSERT_NE(bundle, nullptr);
    LogCapture log;
    EXPECT_EQ(bundle->Load("Prefabs/Deep"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "Prefabs/Deep")) << log.Dump();
    EXPECT_TRUE(log.Contains(LogType::Error, "nests its JSON more than")) << log.Dump();
    // The neighbor in the same bundle must still load after the failure.
    EXPECT_NE(bundle->Load("Prefabs/Crate"), nullptr);
}

TEST_F(AssetBundleTest, TheWriterRefusesBadEntriesAndLeavesTheOldFile) {
    const std::string path = WriteSample(false);
    const Bytes before = ReadFile(path);
    // An empty name, an empty type name, a name used twice, and a name of 70000 characters, which
    // does not fit the two-byte length field with its maximum of 65535.
    const std::vector<std::vector<AssetBundleWriter::Entry>> bad = {
        {{"", "engine.TextAsset", "x"}},
        {{"a", "", "x"}},
        {{"a", "engine.TextAsset", "x"}, {"a", "engine.TextAsset", "y"}},
        {{std::string(70000, 'n'), "engine.TextAsset", "x"}},
    };
    for (const auto& entries : bad) {
        // Cuts the name for the trace, or the last case would print all 70000 characters.
        SCOPED_TRACE(entries.front().name.substr(0, 8));
        EXPECT_THROW(AssetBundleWriter::Write(path, entries, true), engine::ArgumentException);
        EXPECT_EQ(ReadFile(path), before);
    }
    const std::string blocked = (fs::path(dataFolder->get_path()) / "file" / "x.bundle").string();
    // Puts a regular file where the target path needs a folder, so the bundle cannot be created
    // there. That is an IOException, unlike the ArgumentException for bad entries.
    WriteFile((fs::path(dataFolder->get_path()) / "file").string(), Bytes{1});
    EXPECT_THROW(AssetBundleWriter::Write(blocked, SampleEntries(), false), engine::IOException);
}

TEST_F(AssetBundleTest, RewritingABundleReplacesItWhole) {
    const std::string path = WriteSample(true);
    // Replaces four assets by a single one of five bytes. A zlib stream spends six bytes on its
    // header and checksum alone, so this text cannot shrink and must be stored raw although
    // compression is on.
    AssetBundleWriter::Write(path, {{"Only/one", "engine.TextAsset", "short"}}, true);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    AssetBundle* bundle = AssetBundle::CreateFromFile(path);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(IndexNames(path), std::vector<std::string>{"Only/one"});
    auto* text = bundle->Load<engine::TextAsset>("Only/one");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->get_text(), "short");
    // Not worth compressing: stored as it is.
    EXPECT_FALSE(AssetBundleFormat::ReadIndex(path).entries.front().compressed);
}

TEST_F(AssetBundleTest, TheBuilderNamesAssetFilesByRelativePathWithoutExtension) {
    const fs::path folder = fs::path(dataFolder->get_path()) / "Sources";
    // Covers each naming rule: ".prefab.json" and ".mat.json" are removed whole and decide the
    // type, whereas a plain ".json" is text. An unknown extension is reported as skipped, but a
    // file in a dot folder appears in neither list.
    const struct {
        const char* file;
        const char* contents;
    } files[] = {
        {"Texts/intro.txt", "hello"},     {"Texts/table.csv", "a,b"},  {"Art/icon.png", "png bytes"},
        {"Prefabs/Door.prefab.json", "{}"}, {"Sounds/hit.wav", "RIFF"}, {"config.json", "{}"},
        {"Art/bark.mat.json", "{}"},
        {"notes.md", "not an asset"},     {".cache/x.txt", "hidden"},
    };
    for (const auto& file : files) {
        fs::create_directories((folder / file.file).parent_path());
        // Builds the bytes from a pointer range that ends before the terminating null, so the null
        // does not become part of the file.
        WriteFile((folder / file.file).string(), Bytes(file.contents, file.contents + std::string(file.contents).size()));
    }
    const AssetBundleBuilder::Collected collected = AssetBundleBuilder::CollectFolder(folder.string());
    std::vector<std::string> named;
    for (const auto& entry : collected.entries) named.push_back(entry.name + " " + entry.typeName);
    // The names are sorted by character code, which puts capitals before small letters and
    // "config" last. That makes Texts/intro entry 4, which the next check relies on.
    EXPECT_EQ(named, (std::vector<std::string>{"Art/bark engine.Material", "Art/icon engine.Texture2D",
                                               "Prefabs/Door engine.GameObject",
                                               "Sounds/hit engine.AudioClip", "Texts/intro engine.TextAsset",
                                               "Texts/table engine.TextAsset", "config engine.TextAsset"}));
    EXPECT_EQ(collected.entries[4].bytes, "hello");
    EXPECT_EQ(collected.skipped, std::vector<std::string>{"notes.md"});

    // Added only after the successful run, as it spoils the folder: intro.txt and intro.xml would
    // both be named "Texts/intro", and a name may occur once.
    WriteFile((folder / "Texts/intro.xml").string(), Bytes{'<', 'a', '/', '>'});
    EXPECT_THROW((void)AssetBundleBuilder::CollectFolder(folder.string()), engine::ArgumentException);
    EXPECT_THROW((void)AssetBundleBuilder::CollectFolder((folder / "absent").string()), engine::IOException);
}

TEST_F(AssetBundleTest, TheBuiltSampleBundleHoldsItsSourceFolder) {
    // This bundle is not written by the test but comes ready-made from the built bundles folder,
    // so the names and values below must be kept in step with its source folder.
    AssetBundle* bundle = AssetBundle::CreateFromFile((BuiltBundlesDir() + "/Sample.bundle"));
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(IndexNames(bundle->get_path()),
              (std::vector<std::string>{"Notes/readme", "Prefabs/Marker", "Textures/badge", "UI/RewardSummary"}));

    auto* text = bundle->Load<engine::TextAsset>("Notes/readme");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->get_text(), engine::AssetFile::ReadAll(ShippedAssetsDir() + "/BundleSources/Sample/Notes/readme.txt"));

    auto* badge = bundle->Load<engine::Texture2D>("Textures/badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->get_width(), 8);
    EXPECT_EQ(badge->get_height(), 4);
    // Rows count upward from the bottom, so in a texture four pixels high y = 3 is the top row and
    // y = 0 the lowest.
    EXPECT_EQ(badge->GetPixel(0, 3).g, 1.0f);  // the top row is white
    EXPECT_EQ(badge->GetPixel(0, 0).g, 0.0f);

    auto* marker = bundle->Load<engine::GameObject>("Prefabs/Marker");
    ASSERT_NE(marker, nullptr);
    auto* copy = Object::Instantiate(marker);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->get_activeInHierarchy());
    EXPECT_FLOAT_EQ(copy->get_transform()->get_localPosition().x, 2.0f);
    // Must be an ASSERT: the next line takes child 0, which has to exist.
    ASSERT_EQ(copy->get_transform()->get_childCount(), 1);
    EXPECT_EQ(copy->get_transform()->GetChild(0)->get_name(), "Label");
}

}  // namespace
