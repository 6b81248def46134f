/*
 * Builds plain-text diagnostics of memory and loaded assets and writes them to the debug log line
 * by line. LogMemoryAndAssets drives the whole report: it prints the memory lines, then calls the
 * ReportAssets template once per asset kind. That template measures the objects, formats them with
 * the helpers here, sorts the lines, passes them to CollapseRepeats and ends with TotalLine. The
 * methods are static and keep no state between calls.
 */
#include "services/TextReport.h"

#include <charconv>
#include <cstdio>

#include "core/DebugLog.h"
#include "engine/Debug.h"
#include "engine/Profiler.h"
#include "engine/SystemInfo.h"
#include "services/TextLocale.h"

namespace game {

namespace {

constexpr const char* kMemoryHeading = "Memory:";
constexpr const char* kUnnamed = "<unnamed>";
// The extra text that selects the short object line.
constexpr const char* kShortExtra = "short";

std::string Fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// The shortest text that reads back as the same double.
std::string Shortest(double value) {
    char buffer[64];
    // to_chars writes no terminating zero, so the string is built from the range up to result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void WriteLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) engine::Debug::Log(line);
}

}  // namespace

void TextReport::LogMemory() { WriteLines(GetMemoryLines()); }

void TextReport::LogMemoryAndAssets() {
    LogMemory();
    // An empty optional means that no object of the kind was found; the heading then ends in "none
    // loaded" on the same line.
    const auto write = [](const std::string& heading, const std::optional<std::vector<std::string>>& lines) {
        engine::Debug::Log(heading + (lines ? "" : " none loaded"));
        if (lines) WriteLines(*lines);
    };
    write(Heading(TypeNames::FullNameOf<engine::Texture2D>()), ReportAssets<engine::Texture2D>(kDefaultThreshold, "", ""));
    write(Heading(TypeNames::FullNameOf<engine::AudioClip>()), ReportAssets<engine::AudioClip>(kDefaultThreshold, "", ""));
    write(Heading(TypeNames::FullNameOf<engine::Mesh>()), ReportAssets<engine::Mesh>(kDefaultThreshold, "", ""));
    write(Heading(TypeNames::FullNameOf<engine::AnimationClip>()),
          ReportAssets<engine::AnimationClip>(kDefaultThreshold, "", ""));
}

std::vector<std::string> TextReport::GetMemoryLines() {
    std::vector<std::string> lines;
    lines.push_back(std::string(kMemoryHeading) + " reserved " + Fixed(0.0, 1) + " MB, used " + Fixed(0.0, 1) +
                    " MB, free " + Fixed(0.0, 1) + " MB");
    if (DebugLog::get_IsDebugBuild()) {
        // Bytes to megabytes: 3145728 bytes become 3, which Shortest prints without decimals.
        const double heap = static_cast<double>(engine::Profiler::GetMonoUsedSize()) / 1048576.0;
        lines.push_back("Heap used " + Shortest(heap) + " MB, system memory " +
                        std::to_string(engine::SystemInfo::get_systemMemorySize()) + " MB");
    }
    return lines;
}

// Only neighbouring lines are compared, which is why ReportAssets sorts first. For a, b, b, c the
// result is a, 2 x b, c; with repeatsOnly a is dropped and c stays as the last run.
std::vector<std::string> TextReport::CollapseRepeats(const std::vector<std::string>& lines, bool repeatsOnly) {
    std::vector<std::string> collapsed;
    const std::string* previous = nullptr;
    int run = 1;
    for (const std::string& line : lines) {
        if (previous != nullptr && line == *previous) {
            ++run;
            continue;
        }
        if (previous != nullptr && (!repeatsOnly || run >= 2)) collapsed.push_back(FormatRepeat(*previous, run));
        previous = &line;
        run = 1;
    }
    // The loop writes a run only when the next one begins, so the last run is written here; empty
    // input leaves previous null and gives no lines.
    if (previous != nullptr) collapsed.push_back(FormatRepeat(*previous, run));
    return collapsed;
}

std::string TextReport::FormatRepeat(const std::string& line, int count) {
    if (count < 2) return line;
    return std::to_string(count) + kRepeatSeparator + line;
}

std::string TextReport::FormatMegabytes(std::int64_t bytes) {
    const auto megabytes = static_cast<float>(static_cast<double>(bytes) * (1.0 / 1048576.0));
    // The cast drops the third decimal instead of rounding: 1999999 bytes are about 1.907 MB,
    // which gives 190 and then 1.90.
    const int hundredths = static_cast<int>(megabytes * 100.0f);
    return Fixed(static_cast<double>(hundredths) / 100.0, 2);
}

std::string TextReport::FormatName(engine::TextureFormat format) { return engine::NameOf(format); }

std::string TextReport::FormatName(engine::WrapMode mode) { return engine::NameOf(mode); }

std::uint32_t TextReport::BytesOf(const engine::Texture2D& texture) {
    // For example, 1024 by 1024 pixels give 4194304 bytes in RGBA32, 524288 in PVRTC_RGBA4 and
    // 262144 in PVRTC_RGBA2.
    const std::uint32_t pixels =
        static_cast<std::uint32_t>(texture.get_width()) * static_cast<std::uint32_t>(texture.get_height());
    switch (texture.get_format()) {
        case engine::TextureFormat::Alpha8: return pixels;
        case engine::TextureFormat::ARGB4444:
        case engine::TextureFormat::RGB565: return pixels * 2u;
        case engine::TextureFormat::RGB24: return pixels * 3u;
        case engine::TextureFormat::RGBA32:
        case engine::TextureFormat::ARGB32:
        case engine::TextureFormat::BGRA32: return pixels * 4u;
        case engine::TextureFormat::PVRTC_RGB2:
        case engine::TextureFormat::PVRTC_RGBA2: return pixels / 4u;
        case engine::TextureFormat::PVRTC_RGB4:
        case engine::TextureFormat::PVRTC_RGBA4: return pixels / 2u;
    }
    // Zero stands for an unknown size: FormatLines then describes the object in full instead of
    // counting it as a small one.
    return 0;
}

// The text carries nothing of the single object, so the lines of small objects are equal and
// collapse into one counted line.
std::string TextReport::SmallObjectLine(int threshold) {
    return "  [objects of " + std::to_string(threshold) + " bytes or less]";
}

std::string TextReport::FilteredLine(const std::string& filter) { return "  [not matching '" + filter + "']"; }

std::string TextReport::SizeText(std::uint32_t size) { return TextLocale::FormatLong(static_cast<std::int64_t>(size)); }

std::string TextReport::Seconds(float seconds) { return Fixed(seconds, 2) + " s"; }

std::string TextReport::YesNo(bool value) { return value ? "yes" : "no"; }

std::string TextReport::Heading(const std::string& typeName) { return "Loaded " + typeName + ":"; }

std::string TextReport::TotalLine(const std::string& typeName, std::int64_t total) {
    return "Total " + typeName + ": " + FormatMegabytes(total) + " MB";
}

std::string TextReport::Begin(const engine::Object& object, std::uint32_t size, const std::string& extra) {
    const std::string name = object.get_name().empty() ? std::string(kUnnamed) : object.get_name();
    if (extra == kShortExtra) return name + " " + SizeText(size);
    return "  " + name + ": " + SizeText(size) + " bytes";
}

// Aligns the type and owner notes in one column; a line that already reaches kPadColumn is left as
// it is.
void TextReport::Pad(std::string& line) {
    if (line.size() < kPadColumn) line.append(kPadColumn - line.size(), ' ');
}

}  // namespace game
