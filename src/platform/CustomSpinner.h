#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The image view a spinner plays in, as state: its frames, animation
// duration, frame rectangle in points, whether it is attached to the main view
// and animating.
struct SpinnerView {
    std::vector<std::string> frames;  // image paths in play order
    // Seconds for one loop; 0 leaves the platform's pace of 1/30 s a frame.
    double animationDuration = 0.0;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool attached = false;
    bool animating = false;
    // Attachments so far (every show attaches again, bringing it to the front).
    int attachCount = 0;
};

// A loading spinner drawn over the engine's view: a loop of images from the
// application bundle whose frame rate, size and image names come from a
// description file <Bundle>/<name>.txt. Spinners are registered once per
// process by the first create of their file name and never removed; show and
// hide attach and detach the view. Main thread only.
class CustomSpinner {
public:
    // description values (0 when the file does not give them)
    std::int32_t fps = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::string> imageFileNameList;
    SpinnerView animationView;

    // registry
    // The identifier of the spinner described by the file; the file is read
    // on the first create only. -1 when it cannot be read or is empty.
    static std::int32_t Create(const std::string& fileName);
    // Shows the spinner with its top-left corner at (x, y) screen pixels.
    static void Show(std::int32_t id, std::int32_t x, std::int32_t y);
    static void Hide(std::int32_t id);
    // The description's size in points; -1 (logged) for an unknown identifier.
    static std::int32_t GetWidth(std::int32_t id);
    static std::int32_t GetHeight(std::int32_t id);
    // Screen pixels per point: 2 for a dpi of 300 and above, 3 from 400, else 1.
    static float ScreenScale();

    // The registered spinner, or null.
    [[nodiscard]] static const CustomSpinner* Find(std::int32_t id);
    // Times a description file was read (tests).
    [[nodiscard]] static int get_FilesRead();
    // The identifier a file name is registered under.
    [[nodiscard]] static std::int32_t IdentifierOf(const std::string& fileName);
    // Forgets every spinner (tests).
    static void Reset();
};

}  // namespace platform
