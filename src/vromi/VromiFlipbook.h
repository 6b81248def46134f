#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/Texture2D.h"
#include "vromi/VromiSprite.h"

namespace game {

// A sprite that plays a frame animation at a fixed rate, from a sheet (a grid
// of equal frames in one texture: the quad's UVs move, rows counted from the
// top) or from a list of textures (the widget's texture changes). At the end it
// loops (after an optional random pause) or stops on frame 0. An index out of
// range is wrapped when the frame is applied.
class VromiFlipbook : public VromiSprite {
public:
    static constexpr const char* kMenuPath = "Vromi/Flipbook";
    int frame = 0;
    float framesPerSecond = 30.0f;
    // Added per tick; negative plays backwards.
    int step = 1;
    int frameCount = 1;
    // Frames per row of the sheet.
    int columns = 1;
    int sheetWidth = 0;
    int sheetHeight = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    // False: the frames are separate textures (an empty list counts as none).
    bool useSheet = true;
    std::vector<engine::Ref<engine::Texture2D>> frameTextures;
    // 0 loops (with the pause), 1 stops; other values run on without either.
    int endMode = 0;
    float minPause = 0.0f;
    float maxPause = 0.0f;

    // playing
    [[nodiscard]] bool get_Stopped() const { return stopped; }
    // False resumes a stopped flipbook; Restart does not.
    void set_Stopped(bool value) { stopped = value; }
    [[nodiscard]] bool get_Pausing() const { return pausing; }
    [[nodiscard]] int get_ShownFrame() const { return shownFrame; }
    // Back to frame 0, applied at once, with a full frame's time before the next tick.
    void Restart();

    // frames
    void SetFrameTexture(engine::Texture2D* texture);
    void SetFrameTextures(std::vector<engine::Ref<engine::Texture2D>> textures);
    // Switches to the textures already set, without applying a frame.
    void UseFrameTextures();
    void WrapFrame();
    // Shows the frame unless it is already shown (force: always). A missing
    // texture entry keeps the texture shown and is tried again next update;
    // the next frame then shows as usual.
    void ApplyFrame(bool force);
    // The widget has a texture and the sheet divides by the widget's size.
    [[nodiscard]] bool IsSheetAligned() const;

    // messages
    void Start() override;
    void Update() override;

private:
    static const bool registered;

    void Advance();
    void StartPause();

    int shownFrame = -1;
    float timer = 0.0f;
    bool stopped = false;
    bool pausing = false;
    float resumeTime = 0.0f;
};

}  // namespace game
