/*
 * Plays texture lists and sprite sheets frame by frame and checks which picture shows after each
 * engine step. The fixture sets the frame time and the playing rate so that one Step is one tick,
 * which lets the tests write expected pictures as plain index lists. Each Step moves the book's
 * frame, and the picture is then found again by comparing the shown texture with the fixture's
 * own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Random.h"
#include "engine/Texture2D.h"
#include "vromi/VromiFlipbook.h"

namespace {

using game::VromiFlipbook;

class VromiFlipbookTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A step of 0.1 s at 10 frames per second is one tick; tests that change either value have
        // to work out their ticks anew.
        GetEngine().set_frameStep(0.1f);
        for (int i = 0; i < 4; ++i) textures.push_back(std::make_unique<engine::Texture2D>(8, 8));
        auto* object = engine::GameObject::Create("Sparkle");
        filter = object->AddComponent<engine::MeshFilter>();
        object->AddComponent<engine::MeshRenderer>();
        book = object->AddComponent<VromiFlipbook>();
        book->framesPerSecond = 10.0f;  // one tick per frame
    }
    void UseTextures(int count) {
        std::vector<engine::Ref<engine::Texture2D>> list;
        for (int i = 0; i < count; ++i) list.emplace_back(textures[static_cast<std::size_t>(i)].get());
        book->SetFrameTextures(list);
    }
    // The index of the texture shown, -1 for another.
    [[nodiscard]] int Shown() const {
        for (std::size_t i = 0; i < textures.size(); ++i)
            if (book->get_Texture() == textures[i].get()) return static_cast<int>(i);
        return -1;
    }
    // Steps before it reads, so the first entry is the picture after one tick and not the starting
    // one.
    [[nodiscard]] std::vector<int> ShownOverFrames(int frames) {
        std::vector<int> shown;
        for (int i = 0; i < frames; ++i) {
            Step();
            shown.push_back(Shown());
        }
        return shown;
    }

    std::vector<std::unique_ptr<engine::Texture2D>> textures;
    engine::MeshFilter* filter = nullptr;
    VromiFlipbook* book = nullptr;
};

TEST_F(VromiFlipbookTest, ATextureListLoopsAndWrapsBothWays) {
    UseTextures(3);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(ShownOverFrames(5), (std::vector<int>{1, 2, 0, 1, 2}));
    // A step of -1 from frame 0 wraps to the last of three, giving 2, 1, 0.
    book->step = -1;
    book->Restart();
    EXPECT_EQ(ShownOverFrames(3), (std::vector<int>{2, 1, 0})) << "from frame 0 backwards the last frame is next";
}

TEST_F(VromiFlipbookTest, SeveralTicksPassInOneLongUpdate) {
    UseTextures(4);
    book->framesPerSecond = 30.0f;
    GetEngine().set_frameStep(0.11f);
    // 0.11 * 30 = 3.3, so three whole ticks fall into this one update and it must advance three
    // frames, not one.
    Step();  // 0.11 s at 30 frames per second
    EXPECT_EQ(book->frame, 3);
    EXPECT_EQ(Shown(), 3);
}

TEST_F(VromiFlipbookTest, EndModeStopStopsOnFrameZero) {
    UseTextures(3);
    book->endMode = 1;
    // The book wraps from frame 2 to 0 and stops there, so the fourth step still shows 0.
    EXPECT_EQ(ShownOverFrames(4), (std::vector<int>{1, 2, 0, 0}));
    EXPECT_TRUE(book->get_Stopped());
    book->Restart();
    EXPECT_TRUE(book->get_Stopped()) << "restart does not resume";
    book->set_Stopped(false);
    EXPECT_EQ(ShownOverFrames(1), (std::vector<int>{1}));
}

TEST_F(VromiFlipbookTest, APauseBetweenLoopsHoldsTheLastFrameForARandomTimeInItsRange) {
    // A fixed seed makes the random pause the same on every run.
    engine::Random::InitState(7);
    UseTextures(2);
    book->minPause = 0.5f;
    book->maxPause = 2.0f;
    Step();  // frame 1, the last
    int held = 0;
    // The cap of 40 ends the loop should the pause never finish.
    while (Shown() == 1 && held < 40) {
        Step();
        ++held;
    }
    EXPECT_EQ(Shown(), 0);
    // At 0.1 s a step, 0.5 to 2 seconds are 5 to 20 steps; the upper bound leaves one more for the
    // tick that ends the pause.
    EXPECT_GE(held, 5);
    EXPECT_LE(held, 21);
    EXPECT_FALSE(book->get_Pausing());
}

TEST_F(VromiFlipbookTest, AMissingTextureKeepsThePreviousOne) {
    std::vector<engine::Ref<engine::Texture2D>> list{textures[0].get(), nullptr, textures[2].get()};
    book->SetFrameTextures(list);
    // Frame 1 has no texture, so the picture of frame 0 stays up for one more tick before 2
    // appears.
    EXPECT_EQ(ShownOverFrames(3), (std::vector<int>{0, 2, 0}));
}

TEST_F(VromiFlipbookTest, ASheetFrameMovesTheQuadUVsRowsFromTheTop) {
    Step();
    book->sheetWidth = 512;
    book->sheetHeight = 256;
    book->frameWidth = 128;
    book->frameHeight = 128;
    book->columns = 4;
    book->frameCount = 8;
    // Frame 5 with four columns is column 1 of row 1. Across, it spans 128 / 512 = 0.25 to 0.5;
    // rows count from the top while v counts from the bottom, so it spans 1 - 128 / 256 = 0.5 down
    // to 0.
    book->frame = 5;
    book->ApplyFrame(true);
    const auto& uv = filter->get_sharedMesh()->get_uv();
    ASSERT_EQ(uv.size(), 4u);
    EXPECT_FLOAT_EQ(uv[0].x, 0.25f);
    EXPECT_FLOAT_EQ(uv[0].y, 0.5f);
    EXPECT_FLOAT_EQ(uv[2].x, 0.5f);
    EXPECT_FLOAT_EQ(uv[2].y, 0.0f);
    const auto& vertices = filter->get_sharedMesh()->get_vertices();
    EXPECT_FLOAT_EQ(vertices[0].x, -50.0f);  // top left first
    EXPECT_FLOAT_EQ(vertices[0].y, 50.0f);
}

TEST_F(VromiFlipbookTest, TheSheetIsAlignedWhenItsSizeIsAWholeNumberOfWidgetSizes) {
    book->sheetWidth = 512;
    book->sheetHeight = 256;
    EXPECT_FALSE(book->IsSheetAligned()) << "no texture";
    book->set_Texture(textures[0].get());
    // A width of 128.9 is cut to 128, and 512 / 128 = 4 is whole, but 512 / 100 is not. A width of
    // 0.5 is cut to 0, which must give false and not a division by zero.
    const struct {
        engine::Vector2 size;
        bool aligned;
    } cases[] = {
        {{128.0f, 128.0f}, true}, {{128.9f, 64.0f}, true},  // sizes count as whole numbers
        {{100.0f, 128.0f}, false}, {{128.0f, 100.0f}, false},
        {{0.5f, 128.0f}, false},  // less than one unit wide
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y);
        book->set_Size(c.size);
        EXPECT_EQ(book->IsSheetAligned(), c.aligned);
    }
}

TEST_F(VromiFlipbookTest, ANegativeRateNeverAdvances) {
    UseTextures(3);
    book->framesPerSecond = -10.0f;
    EXPECT_EQ(ShownOverFrames(3), (std::vector<int>{0, 0, 0}));
}

}  // namespace
