#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/AsciiCase.h"
#include "core/TypeNames.h"
#include "engine/AnimationClip.h"
#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Object.h"
#include "engine/Texture2D.h"

namespace game {

// Diagnostics text of memory and of the loaded assets of four kinds (2D
// textures, audio clips, meshes, animation clips): one line per object with
// its size and facts, repeated lines collapsed, and a total. Only textures have
// a size (estimated from their pixel format). Reads what is loaded; loads nothing.
class TextReport {
public:
    // The objects of a kind, their sizes (parallel) and the total of sizes of at least 1.
    template <class T>
    struct Collected {
        std::vector<T*> objects;
        std::vector<std::uint32_t> sizes;
        std::int64_t total = 0;
    };

    static constexpr int kDefaultThreshold = 1024;
    static constexpr std::size_t kPadColumn = 80;
    static constexpr const char* kRepeatSeparator = " x ";
    // In place of the facts of a mesh whose data cannot be read.
    static constexpr const char* kUnreadable = "?";

    // entry points: the lines are written to the debug log
    static void LogMemory();
    static void LogMemoryAndAssets();

    // The memory summary; a second line of heap and system memory in debug builds.
    [[nodiscard]] static std::vector<std::string> GetMemoryLines();
    // The report of every loaded T, sorted and collapsed, with its total line
    // last; none when nothing of T is loaded.
    template <class T>
    [[nodiscard]] static std::optional<std::vector<std::string>> ReportAssets(int threshold, const std::string& filter,
                                                                            const std::string& extra);

    template <class T>
    [[nodiscard]] static Collected<T> CollectSizes();
    // The same without the per-object sizes (sizes stays empty).
    template <class T>
    [[nodiscard]] static Collected<T> CollectTotal() {
        Collected<T> collected = CollectSizes<T>();
        collected.sizes.clear();
        return collected;
    }
    // The bytes of a 2D texture's top level by its format; 0 for anything else.
    template <class T>
    [[nodiscard]] static std::uint32_t GetTextureBytes(const T& object);
    template <class T>
    [[nodiscard]] static std::vector<std::string> FormatLines(const std::string& typeName,
                                                              const std::vector<T*>& objects,
                                                              const std::string& filter,
                                                              const std::vector<std::uint32_t>& sizes, int threshold,
                                                              const std::string& extra);
    template <class T>
    [[nodiscard]] static std::string DescribeObject(const T& object, std::uint32_t size, const std::string& typeName,
                                                    const std::string& extra);

    // text tools
    // Runs of equal lines become one counted line; with repeatsOnly, single
    // lines are dropped except the last run, which is always kept.
    [[nodiscard]] static std::vector<std::string> CollapseRepeats(const std::vector<std::string>& lines,
                                                                  bool repeatsOnly);
    [[nodiscard]] static std::string FormatRepeat(const std::string& line, int count);
    // 0 counts as a power of two.
    [[nodiscard]] static bool IsPowerOfTwo(std::uint32_t value) { return ((value - 1u) & value) == 0u; }
    // Bytes as megabytes truncated to two decimals ("4.00").
    [[nodiscard]] static std::string FormatMegabytes(std::int64_t bytes);
    [[nodiscard]] static std::string FormatName(engine::TextureFormat format);
    [[nodiscard]] static std::string FormatName(engine::WrapMode mode);

    TextReport() = delete;

private:
    [[nodiscard]] static std::uint32_t BytesOf(const engine::Texture2D& texture);
    [[nodiscard]] static std::string SmallObjectLine(int threshold);
    [[nodiscard]] static std::string FilteredLine(const std::string& filter);
    [[nodiscard]] static std::string SizeText(std::uint32_t size);
    [[nodiscard]] static std::string Seconds(float seconds);
    [[nodiscard]] static std::string YesNo(bool value);
    [[nodiscard]] static std::string Heading(const std::string& typeName);
    [[nodiscard]] static std::string TotalLine(const std::string& typeName, std::int64_t total);
    [[nodiscard]] static std::string Begin(const engine::Object& object, std::uint32_t size, const std::string& extra);
    static void Pad(std::string& line);
};

// ---------------------------------------------------------------------------
// Template definitions.

template <class T>
TextReport::Collected<T> TextReport::CollectSizes() {
    Collected<T> collected;
    collected.objects = engine::Object::FindObjectsOfTypeAll<T>();
    for (T* object : collected.objects) {
        const std::uint32_t size = GetTextureBytes<T>(*object);
        collected.sizes.push_back(size);
        if (size >= 1) collected.total += size;
    }
    return collected;
}

template <class T>
std::uint32_t TextReport::GetTextureBytes(const T& object) {
    if constexpr (std::is_same_v<T, engine::Texture2D>) return BytesOf(object);
    else return 0;
}

template <class T>
std::optional<std::vector<std::string>> TextReport::ReportAssets(int threshold, const std::string& filter,
                                                                 const std::string& extra) {
    const std::string typeName = TypeNames::FullNameOf<T>();
    const Collected<T> collected = CollectSizes<T>();
    if (collected.objects.empty()) return std::nullopt;
    std::vector<std::string> lines = FormatLines<T>(typeName, collected.objects, filter, collected.sizes, threshold, extra);
    std::sort(lines.begin(), lines.end());
    lines = CollapseRepeats(lines, false);
    lines.push_back(TotalLine(typeName, collected.total));
    return lines;
}

template <class T>
std::vector<std::string> TextReport::FormatLines(const std::string& typeName, const std::vector<T*>& objects,
                                                 const std::string& filter, const std::vector<std::uint32_t>& sizes,
                                                 int threshold, const std::string& extra) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::uint32_t size = i < sizes.size() ? sizes[i] : 0;
        if (size != 0 && static_cast<std::int64_t>(size) <= threshold) {
            lines.push_back(SmallObjectLine(threshold));
            continue;
        }
        std::string line = DescribeObject<T>(*objects[i], size, typeName, extra);
        if (!filter.empty() && !ContainsIgnoringCase(line, filter)) line = FilteredLine(filter);
        lines.push_back(std::move(line));
    }
    return lines;
}

template <class T>
std::string TextReport::DescribeObject(const T& object, std::uint32_t size, const std::string& typeName,
                                       const std::string& extra) {
    (void)typeName;
    std::string line = Begin(object, size, extra);
    if constexpr (std::is_same_v<T, engine::AnimationClip>) {
        line += ", " + Seconds(object.get_length()) + ", " + FormatName(object.get_wrapMode());
    } else if constexpr (std::is_same_v<T, engine::Mesh>) {
        line += ", " + std::to_string(object.get_vertexCount()) + " vertices, ";
        if (object.get_isReadable())
            line += std::to_string(object.get_triangles().size()) + " indices, normals " +
                    YesNo(!object.get_normals().empty()) + ", tangents " + YesNo(!object.get_tangents().empty());
        else
            line += std::string(kUnreadable) + " indices, normals " + kUnreadable + ", tangents " + kUnreadable;
    } else if constexpr (std::is_same_v<T, engine::AudioClip>) {
        line += ", " + Seconds(object.get_length()) + ", " + std::to_string(object.get_samples()) + " samples";
    } else if constexpr (std::is_same_v<T, engine::Texture2D>) {
        line += ", " + FormatName(object.get_format()) + " " + std::to_string(object.get_width()) + "x" +
                std::to_string(object.get_height()) + ", power of two " +
                YesNo(IsPowerOfTwo(static_cast<std::uint32_t>(object.get_width()))) + "/" +
                YesNo(IsPowerOfTwo(static_cast<std::uint32_t>(object.get_height())));
    }
    if (typeid(object) != typeid(T)) {
        Pad(line);
        line += " type " + object.GetTypeName();
    }
    if (const auto* component = dynamic_cast<const engine::Component*>(&object)) {
        Pad(line);
        const engine::GameObject* owner = component->get_gameObject();
        line += " on ";
        if (owner != nullptr && !owner->get_activeInHierarchy()) line += "(inactive) ";
        line += "'" + (owner != nullptr ? owner->get_name() : std::string()) + "'";
    }
    return line;
}

}  // namespace game
