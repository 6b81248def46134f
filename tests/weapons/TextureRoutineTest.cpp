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
#include "content/ContentCatalog.h"
#include "content/ContentEntry.h"
#include "content/ContentLoader.h"
#include "content/TextureEntry.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Texture2D.h"
#include "weapons/GameHelpers.h"

namespace {

namespace fs = std::filesystem;
using game::ContentEntry;
using game::ContentKind;
using game::GameHelpers;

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
    void TearDown() override {
        game::ContentLoader::set_Catalog(nullptr);
        ContentEntry::ClearUseCounts();
        EngineFixture::TearDown();
    }
    void Add(ContentKind kind, const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::shared_ptr<ContentEntry> entry = ContentEntry::CreateForKind(static_cast<int>(kind));
        entry->set_Kind(kind);
        entry->set_Name(name);
        entry->Initialize();
        fs::create_directories(fs::path(entry->get_LocalPath()).parent_path());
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
        auto answer = std::make_shared<Answer>();
        host->StartCoroutine(GameHelpers::LoadAssetRoutine(
            name, [answer](const std::shared_ptr<ContentEntry>& entry, engine::Texture2D* texture) {
                ++answer->calls;
                answer->entry = entry;
                answer->texture = texture;
            }));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (answer->calls == 0 && std::chrono::steady_clock::now() < deadline) Step();
        for (int i = 0; i < 60; ++i) Step();
        return *answer;
    }

    std::shared_ptr<game::ContentCatalog> catalog;
    RoutineHost* host = nullptr;
    LogCapture log;
};

TEST_F(TextureRoutineTest, AnImageOnTheDeviceLoadsByItsBareNameAndCountsAUse) {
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
    EXPECT_EQ(again.texture, answer.texture);
    EXPECT_EQ(ContentEntry::GetUseCount("flag"), 2);
}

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
    EXPECT_EQ(ContentEntry::GetUseCount("broken"), 0);
}

}  // namespace
