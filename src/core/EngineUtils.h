#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Matrix4x4.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace game {

// Questions the game asks of the host and the engine: the host class and screen
// density, named children under an object, box gizmos, and short texts from the
// clock and the device. Main thread only; the two caches are unguarded.
class EngineUtils {
public:
    // The operating-system texts of the two desktop hosts (classes 2 and 3),
    // matched as prefixes, ignoring case.
    static constexpr std::string_view kMacHostPrefix = "Mac OS";
    static constexpr std::string_view kWindowsHostPrefix = "Windows";
    // Density used on the desktop hosts whatever the engine reports.
    static constexpr int kDesktopDpi = 190;
    // Between the parts of the date, time and device stamps.
    static constexpr std::string_view kStampSeparator = "-";
    // Before a month, day, hour or minute below 10.
    static constexpr std::string_view kStampFill = "0";

    // host
    // 1 any other host or device, 2 and 3 the desktop hosts, 4-12 the early iOS
    // devices (first iPad to iPhone 4S). Computed once.
    [[nodiscard]] static int get_PlatformClass();
    // The desktop density on classes 2 and 3, else the engine's Screen.dpi
    // truncated. A reported density below 1 is asked again on every call (0 marks
    // "not computed") and answers 0.
    [[nodiscard]] static int get_Dpi();
    // Dpi × inches + 0.5, truncated toward zero.
    [[nodiscard]] static int InchesToPixels(float inches);
    // Forgets the cached class and density (after the device changed, and in tests).
    static void ResetCache();

    // children
    // Depth first, last child first, each child's subtree searched before its
    // previous sibling. `exact`: ordinal equality; otherwise the lower-cased child
    // name must contain the lower-cased name. `depth` 0 searches the whole
    // subtree, 1 the direct children only, d the first d levels. A missing root
    // gives nullptr; the root itself is never a match.
    [[nodiscard]] static engine::GameObject* FindChildRecursive(const engine::Ref<engine::GameObject>& root,
                                                                std::string_view name, bool exact, int depth);
    [[nodiscard]] static engine::GameObject* FindChild(const engine::Ref<engine::GameObject>& root,
                                                       std::string_view name) {
        return FindChildRecursive(root, name, true, 0);
    }
    [[nodiscard]] static engine::GameObject* FindChild(const engine::Ref<engine::GameObject>& root,
                                                       std::string_view name, bool exact) {
        return FindChildRecursive(root, name, exact, 0);
    }
    // Every object below root in pre-order, first child first; empty without
    // children, no list at all for a missing root.
    [[nodiscard]] static std::optional<std::vector<engine::GameObject*>> GetAllChildren(
        const engine::Ref<engine::GameObject>& root);

    // gizmos (from OnDrawGizmos)
    // A solid unit cube in the matrix's space, then its twelve edges, black when
    // `blackEdges`, else in `color`.
    static void DrawBoxGizmo(bool blackEdges, const engine::Ref<engine::Transform>& transform,
                             const engine::Color& color);
    static void DrawBoxGizmo(bool blackEdges, const engine::Matrix4x4& matrix, const engine::Color& color);

    // stamps
    // Local date "yyyy-MM-dd" and time "HH-mm" (separator and fill as above).
    [[nodiscard]] static std::string GetDateStamp();
    [[nodiscard]] static std::string GetTimeStamp();
    // "<app>-<device name>-<UTC − 7 h as M/d/yyyy h:mm:ss AM>", made file-name safe.
    [[nodiscard]] static std::string GetDeviceStamp();
    // Each character but ASCII letters, digits, '-', '.' and '_' becomes '_' (one
    // per character, so a multi-byte UTF-8 character gives one '_').
    [[nodiscard]] static std::string MakeSafeFileName(std::string_view text);

    EngineUtils() = delete;
};

}  // namespace game
