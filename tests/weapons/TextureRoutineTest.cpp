/*
 * Runs the two picture-loading coroutines against a catalogue of real files on disk and records
 * every callback they make. The plain routine finds content by its bare name and always answers,
 * with null when there is no texture. The indexed routine builds a path from a location's folder
 * and a suffix, and stays silent when the picture cannot be had, except in the editor, where it
 * reads the built-in resources and always answers. Both helpers step frames until an answer or a
 * time limit, then go on for a while to catch a second callback. Catalogue, use counts and editor
 * flag are global, so set-up and teardown put them back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/ContentCatalog.h"
#include "content/ContentEntry.h"
#include "content/ContentLoader.h"
#include "content/TextureEntry.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/ScriptableObject.h"
#include "engine/Texture2D.h"
#include "gamedata/LocationDefinition.h"
#include "weapons/GameHelpers.h"

namespace {

namespace fs = std::filesystem;
using game::ContentEntry;
using game::ContentKind;
using game::GameHelpers;

// Coroutines need a behaviour to run on; this one adds nothing of its own.
class RoutineHost : public engine::MonoBehaviour {};

// A catalogue with an image "flag.png" (4x3) on the device, a damaged image
// "broken.png" and a sound "horn.wav".
class TextureRoutineTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ContentEntry::ClearUseCounts();
        catalog = std::make_shared<game::ContentCatalog>();
        game::ContentLoader::set_Catalog(catalog);
        engine::Texture2D image(4, 3);
        Add(ContentKind::Texture, "flag.png", image.EncodeToPNG());
        Add(ContentKind::Texture, "broken.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2, 3});
        Add(ContentKind::Audio, "horn.wav", {'R', 'I', 'F', 'F'});
        host = engine::GameObject::Create("Host")->AddComponent<RoutineHost>();
    }
    // The editor flag is cleared here and not in the test that sets it, so a failed assertion
    // there cannot leave it on for later tests.
    void TearDown() override {
        engine::Application::set_isEditor(false);
        game::ContentLoader::set_Catalog(nullptr);
        ContentEntry::ClearUseCounts();
        EngineFixture::TearDown();
    }
    // Name and kind are set before Initialize, and the local path is read after it. The file is
    // written before the entry is registered, so the catalogue never lists content that is not yet
    // on disk.
    void Add(ContentKind kind, const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::shared_ptr<ContentEntry> entry = ContentEntry::CreateForKind(static_cast<int>(kind));
        entry->set_Kind(kind);
        entry->set_Name(name);
        entry->Initialize();
        // Names may hold folders, such as Locations/valley/picture_day.png, and an output stream
        // does not create them.
        fs::create_directories(fs::path(entry->get_LocalPath()).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement.
        std::ofstream(entry->get_LocalPath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        catalog->Register(entry);
    }

    struct Answer {
        int calls = 0;
        std::shared_ptr<ContentEntry> entry;
        engine::Texture2D* texture = nullptr;
    };
    // Runs the routine until it calls back, then a second of frames more.
    Answer Load(const std::string& name) {
        // Shared with the callback, because after a timeout the coroutine may still hold it when
        // this function has returned.
        auto answer = std::make_shared<Answer>();
        host->StartCoroutine(GameHelpers::LoadAssetRoutine(
            name, [answer](const std::shared_ptr<ContentEntry>& entry, engine::Texture2D* texture) {
                ++answer->calls;
                answer->entry = entry;
                answer->texture = texture;
            }));
        // The limit is real time, not a number of frames, so the steps taken vary with the
        // machine. On a timeout calls stays 0 and the test's own check fails.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (answer->calls == 0 && std::chrono::steady_clock::now() < deadline) Step();
        // A routine that called back twice would show here as a count of 2.
        for (int i = 0; i < 60; ++i) Step();
        return *answer;
    }

    // Runs the indexed routine for `location` until it answers or `seconds` have
    // passed, then a second of frames more; every answer is kept.
    std::vector<Answer> LoadIndexed(const game::LocationDefinition* location, const std::string& suffix,
                                    float seconds = 5.0f) {
        // An empty list means that the routine never answered, which an answer holding nulls could
        // not express.
        auto answers = std::make_shared<std::vector<Answer>>();
        host->StartCoroutine(GameHelpers::LoadIndexedAssetRoutine(
            location, suffix, [answers](const std::shared_ptr<ContentEntry>& entry, engine::Texture2D* texture) {
                answers->push_back({1, entry, texture});
            }));
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000.0f));
        while (answers->empty() && std::chrono::steady_clock::now() < deadline) Step();
        for (int i = 0; i < 60; ++i) Step();
        return *answers;
    }
    // The routine gets a raw pointer, so the fixture keeps the location alive until the test ends.
    [[nodiscard]] game::LocationDefinition* MakeLocation(const std::string& folder) {
        owned.push_back(engine::ScriptableObject::CreateInstance<game::LocationDefinition>());
        owned.back()->set_AssetFolder(folder);
        return owned.back().get();
    }

    std::shared_ptr<game::ContentCatalog> catalog;
    std::vector<std::shared_ptr<game::LocationDefinition>> owned;
    RoutineHost* host = nullptr;
    LogCapture log;
};

TEST_F(TextureRoutineTest, AnImageOnTheDeviceLoadsByItsBareNameAndCountsAUse) {
    // The folder in the request is ignored: the entry is registered as plain flag.png. Uses are
    // counted under the name without its extension.
    const Answer answer = Load("Events/flag.png");
    EXPECT_EQ(answer.calls, 1);
    ASSERT_NE(answer.entry, nullptr);
    EXPECT_EQ(answer.entry->get_Name(), "flag.png");
    ASSERT_NE(answer.texture, nullptr);
    EXPECT_EQ(answer.texture->get_width(), 4);
    EXPECT_EQ(answer.texture->get_height(), 3);
    EXPECT_EQ(ContentEntry::GetUseCount("flag"), 1);
    // Loaded already: the next load answers with the same texture and another use.
    const Answer again = Load("flag");
    EXPECT_EQ(again.calls, 1);
    // The same pointer shows that the picture was not decoded again, while the use count still
    // rises with each answered load.
    EXPECT_EQ(again.texture, answer.texture);
    EXPECT_EQ(ContentEntry::GetUseCount("flag"), 2);
}

// Both entries exist in the catalogue, so the null answers come from their content and not from a
// failed lookup.
TEST_F(TextureRoutineTest, AnythingThatGivesNoTextureAnswersNullOnceAndEnds) {
    struct Case {
        const char* name;
        const char* why;
    };
    const Case cases[] = {
        {"broken.png", "an image that does not read"},
        {"Sounds/horn.wav", "content that is not an image"},
    };
    for (const Case& c : cases) {
        const Answer answer = Load(c.name);
        EXPECT_EQ(answer.calls, 1) << c.why;
        EXPECT_EQ(answer.entry, nullptr) << c.why;
        EXPECT_EQ(answer.texture, nullptr) << c.why;
    }
    // A load that yields no texture must not count as a use.
    EXPECT_EQ(ContentEntry::GetUseCount("broken"), 0);
}

TEST_F(TextureRoutineTest, AnIndexedPictureLoadsFromTheLocationsFolderOnceWithItsEntry) {
    engine::Texture2D image(5, 2);
    Add(ContentKind::Texture, "Locations/valley/picture_day.png", image.EncodeToPNG());
    game::LocationDefinition* valley = MakeLocation("valley");
    // The path has no extension, though the entry found by it is registered with .png. Unlike the
    // plain routine, this one matches the folders too.
    EXPECT_EQ(GameHelpers::IndexedAssetPath(*valley, "picture_day"), "Locations/valley/picture_day");
    const std::vector<Answer> answers = LoadIndexed(valley, "picture_day");
    ASSERT_EQ(answers.size(), 1U);
    ASSERT_NE(answers[0].entry, nullptr);
    EXPECT_EQ(answers[0].entry->get_Name(), "Locations/valley/picture_day.png");
    ASSERT_NE(answers[0].texture, nullptr);
    EXPECT_EQ(answers[0].texture->get_width(), 5);
    EXPECT_EQ(ContentEntry::GetUseCount("Locations/valley/picture_day"), 1);
}

TEST_F(TextureRoutineTest, AnIndexedPictureThatCannotComeNeverCallsBack) {
    Add(ContentKind::Texture, "Locations/valley/broken.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2});
    Add(ContentKind::Audio, "Locations/valley/horn.wav", {'R', 'I', 'F', 'F'});
    // The same picture name under another location's folder: the valley case must stay silent and
    // not fall back to this one.
    engine::Texture2D image(5, 2);
    Add(ContentKind::Texture, "Locations/canyon/picture_day.png", image.EncodeToPNG());
    struct Case {
        const game::LocationDefinition* location;
        const char* suffix;
        const char* why;
    };
    const Case cases[] = {
        {nullptr, "picture_day", "no location"},
        {MakeLocation("valley"), "picture_day", "no entry at the location's own path"},
        {MakeLocation("valley"), "horn", "content that is not an image"},
        {MakeLocation("valley"), "broken", "an image that does not read"},
    };
    for (const Case& c : cases) {
        // No answer is expected, so each case waits out its full limit. The shorter 0.5 s keeps
        // the four cases to about 2 s of waiting, plus the extra frames.
        EXPECT_TRUE(LoadIndexed(c.location, c.suffix, 0.5f).empty()) << c.why;
    }
    EXPECT_EQ(ContentEntry::GetUseCount("Locations/valley/broken"), 0);
}

TEST_F(TextureRoutineTest, InTheEditorTheIndexedPictureComesFromTheBuiltInResourcesWithoutAnEntry) {
    TempAssets assets;
    engine::Texture2D image(3, 3);
    const std::vector<std::uint8_t> png = image.EncodeToPNG();
    // The picture is written to the resources only and never added to the catalogue, so a texture
    // can come from nowhere else.
    assets.Write("Resources/Locations/valley/picture_day.png", std::string(png.begin(), png.end()));
    assets.Write("Resources/Locations/valley/notes.txt", "not a picture");
    engine::Application::set_isEditor(true);
    struct Case {
        const char* suffix;
        bool texture;
    };
    // A file that is no picture and a missing file both give one answer with null, where the
    // device routine would give none.
    for (const Case c : {Case{"picture_day", true}, Case{"notes", false}, Case{"missing", false}}) {
        const std::vector<Answer> answers = LoadIndexed(MakeLocation("valley"), c.suffix);
        ASSERT_EQ(answers.size(), 1U) << c.suffix << ": the editor always answers";
        EXPECT_EQ(answers[0].entry, nullptr) << c.suffix;
        EXPECT_EQ(answers[0].texture != nullptr, c.texture) << c.suffix;
        if (c.texture) {
            EXPECT_EQ(answers[0].texture->get_width(), 3);
        }
    }
    // Uses belong to catalogue entries, and the editor's route goes through none.
    EXPECT_EQ(ContentEntry::GetUseCount("Locations/valley/picture_day"), 0);
}

}  // namespace
