/*
 * Runs a frame counter against the game clock and turns its value into either a new texture or new
 * corner UVs on the sprite's quad. Update drives it: Advance moves the counter by whole ticks or
 * begins a pause, then ApplyFrame wraps the counter and redraws if it differs from shownFrame. The
 * counter may therefore stand outside the range between those two calls. Setting shownFrame to -1
 * marks nothing as shown, so the next ApplyFrame draws.
 */
#include "vromi/VromiFlipbook.h"

#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "services/GameClock.h"

namespace game {

// Runs during static initialisation, so the fields are registered without a call from elsewhere.
const bool VromiFlipbook::registered = [] {
    engine::TypeRegistry::Register<VromiFlipbook, VromiSprite>("VromiFlipbook")
        .Field("frame", &VromiFlipbook::frame)
        .Field("framesPerSecond", &VromiFlipbook::framesPerSecond)
        .Field("step", &VromiFlipbook::step)
        .Field("frameCount", &VromiFlipbook::frameCount)
        .Field("columns", &VromiFlipbook::columns)
        .Field("sheetWidth", &VromiFlipbook::sheetWidth)
        .Field("sheetHeight", &VromiFlipbook::sheetHeight)
        .Field("frameWidth", &VromiFlipbook::frameWidth)
        .Field("frameHeight", &VromiFlipbook::frameHeight)
        .Field("useSheet", &VromiFlipbook::useSheet)
        .Field("frameTextures", &VromiFlipbook::frameTextures)
        .Field("endMode", &VromiFlipbook::endMode)
        .Field("minPause", &VromiFlipbook::minPause)
        .Field("maxPause", &VromiFlipbook::maxPause);
    return true;
}();

void VromiFlipbook::Start() {
    VromiSprite::Start();
    Restart();
}

// At 25 frames per second the timer starts at 0.04. A rate of 0 leaves the timer as it was, since
// the division would have no finite result.
void VromiFlipbook::Restart() {
    if (framesPerSecond != 0.0f) timer = 1.0f / framesPerSecond;
    shownFrame = -1;
    frame = 0;
    ApplyFrame(true);
}

void VromiFlipbook::SetFrameTexture(engine::Texture2D* texture) {
    SetFrameTextures({engine::Ref<engine::Texture2D>(texture)});
}

void VromiFlipbook::SetFrameTextures(std::vector<engine::Ref<engine::Texture2D>> textures) {
    frameTextures = std::move(textures);
    UseFrameTextures();
    ApplyFrame(true);
}

void VromiFlipbook::UseFrameTextures() {
    useSheet = false;
    frameCount = static_cast<int>(frameTextures.size());
    shownFrame = -1;
}

// Jumps to the far end rather than taking a remainder: with 8 frames, 9 becomes 0 and -3 becomes
// 7.
void VromiFlipbook::WrapFrame() {
    if (frameCount == 0)
        frame = 0;
    else if (frame < 0)
        frame = frameCount - 1;
    else if (frame >= frameCount)
        frame = 0;
}

// The zero tests come first because a remainder by 0 is undefined.
bool VromiFlipbook::IsSheetAligned() const {
    if (get_Texture() == nullptr) return false;
    const int width = static_cast<int>(get_Size().x);
    const int height = static_cast<int>(get_Size().y);
    return width != 0 && height != 0 && sheetWidth % width == 0 && sheetHeight % height == 0;
}

void VromiFlipbook::Update() {
    if (!IsShowing()) return;
    if (!get_Active() || stopped || frameCount == 0 || (!useSheet && frameTextures.empty())) return;
    if (!pausing) {
        Advance();
    } else if (engine::Time::get_time() >= resumeTime) {
        // The pause held the last frame, so this step leaves the range and ApplyFrame wraps it: 7
        // of 8 frames becomes 8, then 0.
        frame += step;
        pausing = false;
    }
    ApplyFrame(false);
}

void VromiFlipbook::Advance() {
    // A negative rate would never bring the timer back above 0.
    if (framesPerSecond <= 0.0f) return;
    timer -= GameClock::get_DeltaTime();
    if (timer > 0.0f) return;
    // A long update can owe several ticks: at 10 per second a timer of -0.25 takes three and ends
    // at 0.05.
    while (timer <= 0.0f) {
        timer += 1.0f / framesPerSecond;
        const int next = frame + step;
        if (next < 0 || next > frameCount - 1) {
            if (endMode == 1)
                stopped = true;
            else if (endMode == 0)
                StartPause();
        }
        // Stored even when out of range; ApplyFrame wraps it, which is how a forward run that
        // stops ends on frame 0.
        if (!pausing) frame = next;
    }
}

void VromiFlipbook::StartPause() {
    if (minPause <= 0.0f) return;
    const float pause = maxPause > minPause ? engine::Random::Range(minPause, maxPause) : minPause;
    // Uses the clock Update compares it with; ticks are counted on GameClock instead.
    resumeTime = engine::Time::get_time() + pause;
    pausing = true;
}

void VromiFlipbook::ApplyFrame(bool force) {
    WrapFrame();
    if (frame == shownFrame && !force) return;
    shownFrame = frame;
    if (!useSheet) {
        if (frameTextures.empty()) {
            set_Texture(nullptr);
            return;
        }
        engine::Texture2D* texture =
            static_cast<std::size_t>(frame) < frameTextures.size() ? frameTextures[static_cast<std::size_t>(frame)].get()
                                                                    : nullptr;
        if (texture == nullptr) {
            // Not shown: tried again next update, and the frame after it is not taken for shown.
            shownFrame = -1;
            return;
        }
        set_Texture(texture);
        return;
    }
    auto* filter = GetComponent<engine::MeshFilter>();
    engine::Mesh* mesh = filter != nullptr ? filter->get_sharedMesh() : nullptr;
    if (mesh == nullptr) return;
    const float w = get_Size().x / 2.0f, h = get_Size().y / 2.0f;
    const int column = columns != 0 ? frame % columns : frame;
    const int row = columns != 0 ? frame / columns : 0;
    // With a 256 by 128 sheet, 64 by 64 frames and 4 columns, frame 5 is column 1, row 1: u0 and
    // du are 0.25, v0 and dv are 0.5.
    const float u0 = sheetWidth > 0 ? static_cast<float>(frameWidth * column) / static_cast<float>(sheetWidth) : 0.0f;
    const float du = sheetWidth > 0 ? static_cast<float>(frameWidth) / static_cast<float>(sheetWidth) : 0.0f;
    const float v0 = sheetHeight > 0 ? static_cast<float>(frameHeight * row) / static_cast<float>(sheetHeight) : 0.0f;
    const float dv = sheetHeight > 0 ? static_cast<float>(frameHeight) / static_cast<float>(sheetHeight) : 0.0f;
    // Corners go top left, top right, bottom right, bottom left; the UVs must keep the same order.
    mesh->set_vertices({{-w, h, 0.0f}, {w, h, 0.0f}, {w, -h, 0.0f}, {-w, -h, 0.0f}});
    mesh->set_uv({{u0, 1.0f - v0}, {u0 + du, 1.0f - v0}, {u0 + du, 1.0f - v0 - dv}, {u0, 1.0f - v0 - dv}});
}

}  // namespace game
