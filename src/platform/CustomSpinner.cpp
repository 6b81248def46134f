/*
 * Keeps a process-wide registry of spinners, keyed by a hash of the description file's name, and
 * models their views as plain state. Create parses the file, resolves its images, works out the
 * loop time and registers the result; Show, Hide and the size getters then find it by identifier.
 * Unknown identifiers are tolerated: Show and Hide ignore them. The registry has no lock, so calls
 * must stay on one thread.
 */
#include "platform/CustomSpinner.h"

#include <map>

#include "engine/Debug.h"
#include "engine/Screen.h"
#include "platform/CustomSpinnerLoader.h"
#include "platform/MainBundle.h"

namespace platform {

namespace {

// filesRead counts attempts, so it can exceed the number of registered spinners.
struct Registry {
    std::map<std::int32_t, CustomSpinner> spinners;
    int filesRead = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Map entries do not move when others are added, so the pointer holds until Reset.
CustomSpinner* Lookup(std::int32_t id) {
    auto found = TheRegistry().spinners.find(id);
    return found == TheRegistry().spinners.end() ? nullptr : &found->second;
}

// An image of the bundle by name, as given or as a PNG.
std::optional<std::string> LoadImage(const std::string& name) {
    // The name as given wins, so "spin.png" is found directly, while "spin" falls through to the
    // PNG lookup.
    if (auto path = MainBundle::PathForResource(name, "")) return path;
    return MainBundle::PathForResource(name, "png");
}

}  // namespace

std::int32_t CustomSpinner::IdentifierOf(const std::string& fileName) {
    // FNV-1a over the name's bytes, as a signed 32-bit value; -1 stays free for "no spinner".
    std::uint32_t hash = 2166136261u;
    for (const char c : fileName) {
        // Without the cast, bytes above 127 would be sign-extended where char is signed, and the
        // same name would get another identifier there.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    const auto id = static_cast<std::int32_t>(hash);
    // A hash that lands on -1 is moved to -2, since Create returns -1 for failure.
    return id == -1 ? -2 : id;
}

std::int32_t CustomSpinner::Create(const std::string& fileName) {
    const std::int32_t id = IdentifierOf(fileName);
    if (Lookup(id) != nullptr) return id;
    // Counted before parsing, so failures count too. A failed file is not registered, and the next
    // Create for it reads again.
    ++TheRegistry().filesRead;
    std::optional<CustomSpinner> parsed = CustomSpinnerLoader::ParseFile(fileName);
    if (!parsed) return -1;
    CustomSpinner spinner = std::move(*parsed);
    for (const std::string& name : spinner.imageFileNameList) {
        if (std::optional<std::string> image = LoadImage(name)) spinner.animationView.frames.push_back(*image);
        else engine::Debug::LogWarning(std::string(CustomSpinnerLoader::kLogName) + ": image \"" + name +
                                       "\" is not in the bundle; the frame is skipped.");
    }
    // Counts the images found, not the names listed: ten names with two missing give 8, and that
    // drives the pace below.
    const auto frameCount = static_cast<std::int32_t>(spinner.animationView.frames.size());
    if (spinner.fps < 1) {
        engine::Debug::Log(std::string(CustomSpinnerLoader::kLogName) + ": The FPS for \"" + fileName +
                           "\" has been set to \"" + std::to_string(spinner.fps) +
                           "\" which can't be done.  Defaulting to \"" + std::to_string(frameCount) + "\" FPS!");
        // Eight frames then run at 8 fps, a loop of one second. With no frames the rate becomes 0,
        // which the check before the division catches.
        spinner.fps = frameCount;
    }
    // Whole seconds, truncated: 12 frames at 24 fps give 0, which leaves the view's default pace.
    spinner.animationView.animationDuration = spinner.fps > 0 ? static_cast<double>(frameCount / spinner.fps) : 0.0;
    spinner.animationView.width = static_cast<float>(spinner.width);
    spinner.animationView.height = static_cast<float>(spinner.height);
    // The spinner is moved into the map here, so the local one must not be used afterwards.
    TheRegistry().spinners.emplace(id, std::move(spinner));
    return id;
}

void CustomSpinner::Show(std::int32_t id, std::int32_t x, std::int32_t y) {
    CustomSpinner* spinner = Lookup(id);
    if (spinner == nullptr) return;
    SpinnerView& view = spinner->animationView;
    view.attached = true;
    // Rises even when the view is already attached, since showing again brings it to the front.
    ++view.attachCount;
    const float scale = ScreenScale();
    // Pixels become points: x = 300 on a 326 dpi screen has scale 2 and lands at 150.
    view.x = scale > 0.0f ? static_cast<float>(x) / scale : static_cast<float>(x);
    view.y = scale > 0.0f ? static_cast<float>(y) / scale : static_cast<float>(y);
    view.width = static_cast<float>(spinner->width);
    view.height = static_cast<float>(spinner->height);
    view.animating = true;
}

// Position, size and attach count are kept, and the spinner stays registered for the next Show.
void CustomSpinner::Hide(std::int32_t id) {
    CustomSpinner* spinner = Lookup(id);
    if (spinner == nullptr) return;
    spinner->animationView.animating = false;
    spinner->animationView.attached = false;
}

std::int32_t CustomSpinner::GetWidth(std::int32_t id) {
    const CustomSpinner* spinner = Lookup(id);
    if (spinner == nullptr) {
        engine::Debug::Log("Custom Spinner doesn't exist so can't return Width!");
        // Differs from 0, which a known spinner returns when its file gives no width.
        return -1;
    }
    return spinner->width;
}

std::int32_t CustomSpinner::GetHeight(std::int32_t id) {
    const CustomSpinner* spinner = Lookup(id);
    if (spinner == nullptr) {
        engine::Debug::Log("Custom Spinner doesn't exist so can't return Height!");
        return -1;
    }
    return spinner->height;
}

float CustomSpinner::ScreenScale() {
    const float dpi = engine::Screen::get_dpi();
    // The higher limit is tested first, as 400 and above would also pass the 300 test. A dpi of 0
    // ends at scale 1.
    if (dpi >= 400.0f) return 3.0f;
    if (dpi >= 300.0f) return 2.0f;
    return 1.0f;
}

const CustomSpinner* CustomSpinner::Find(std::int32_t id) { return Lookup(id); }

int CustomSpinner::get_FilesRead() { return TheRegistry().filesRead; }

// Destroys the registered spinners, so pointers obtained from Find before this must not be used
// again.
void CustomSpinner::Reset() { TheRegistry() = Registry{}; }

}  // namespace platform
