/*
 * Writes frame statistics as tab-separated rows to a text file while logging is enabled. Switching
 * it on opens a new log, and Update then runs two timers: one adds a row to a text buffer, the
 * other moves the buffer to the file. Stopping or destroying the component writes the remaining
 * rows before the file is closed. Failures to create the folder, open the file or write to it are
 * thrown as IOException.
 */
#include "debug/PerformanceLog.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "debug/PerformanceStats.h"
#include "engine/Application.h"
#include "engine/Exceptions.h"
#include "engine/NumberFormat.h"
#include "engine/SystemInfo.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "storage/ConfigKeys.h"
#include "storage/DateTime.h"

namespace game {

namespace {

const bool registered = [] {
    engine::TypeRegistry::Register<PerformanceLog, engine::MonoBehaviour>("PerformanceLog");
    return true;
}();

DateTime LocalNow() { return DateTime::get_UtcNow().ToLocalTime(); }

// HH:mm:ss.fff
std::string TimeOfDayText(const DateTime& now) {
    // A tick is 100 ns, so 10,000 make a millisecond. A remainder of 1,234,567 ticks gives 123;
    // the division cuts off, so the result stays within three digits.
    const int millis = static_cast<int>((now.get_Ticks() % DateTime::kTicksPerSecond) / 10'000);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", now.get_Hour(), now.get_Minute(), now.get_Second(),
                  millis);
    return text;
}

// yyyyMMdd_HHmmss
std::string FileDateText(const DateTime& now) {
    char text[24];
    std::snprintf(text, sizeof text, "%04d%02d%02d_%02d%02d%02d", now.get_Year(), now.get_Month(), now.get_Day(),
                  now.get_Hour(), now.get_Minute(), now.get_Second());
    return text;
}

std::string Number(float value) { return engine::FormatNumber(value, "G"); }

std::string Upper(std::string text) {
    // toupper is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void PerformanceLog::set_Enabled(bool value) {
    if (value == enabled) return;
    enabled = value;
    if (value) StartLog();
    else StopLog();
}

void PerformanceLog::Update() {
    if (!enabled) return;
    const float delta = engine::Time::get_deltaTime();
    sampleTimer += delta;
    // Sampling comes before flushing, so when both are due in the same frame the new row is part
    // of that write.
    if (sampleTimer >= kSampleSeconds) {
        Sample();
        sampleTimer = 0.0f;
    }
    flushTimer += delta;
    if (flushTimer >= kFlushSeconds) {
        Flush();
        flushTimer = 0.0f;
    }
}

void PerformanceLog::OnDestroy() {
    StopLog();
    PersistentMonoSingleton<PerformanceLog>::OnDestroy();
}

void PerformanceLog::Sample() {
    PerformanceStats* statistics = PerformanceStats::get_Instance();
    // Without a statistics component the row is still written, with an empty label and -1 for the
    // figures, so the number of columns stays the same.
    const FrameStats stats = statistics != nullptr ? statistics->GetStats() : FrameStats{};
    const std::string label = statistics != nullptr ? statistics->get_Label() : std::string();
    builder += TimeOfDayText(LocalNow());
    for (const std::string& value :
         {label, std::to_string(stats.fps), Number(stats.memoryMb), Number(stats.memoryPeakMb), Number(stats.heapMb),
          Number(stats.heapPeakMb), Number(stats.heapUsedMb), std::to_string(stats.profilerCounterA),
          std::to_string(stats.profilerCounterAPeak), std::to_string(stats.profilerCounterB)}) {
        builder += '\t';
        builder += value;
    }
    builder += '\n';
}

void PerformanceLog::Flush() {
    if (writer != nullptr) {
        *writer << builder;
        writer->flush();
        // A stream reports errors through its state and does not throw by default, so the state is
        // checked after the flush has pushed the data out.
        if (!*writer) throw engine::IOException("Could not write the performance log '" + path + "'.");
    }
    // Reached without an open file too, in which case the collected text is dropped.
    builder.clear();
}

void PerformanceLog::StartLog() {
    StopLog();
    const std::string logPath = BuildLogPath();
    // Appending matters when two logs start within the same second and get the same name: the
    // second continues the file instead of emptying it. Binary mode keeps the line breaks as
    // written on every platform.
    auto file = std::make_unique<std::ofstream>(logPath, std::ios::out | std::ios::app | std::ios::binary);
    if (!*file) throw engine::IOException("Could not open the performance log '" + logPath + "'.");
    // The members change only after the file has opened. The header waits in the buffer and
    // reaches the file with the first flush.
    writer = std::move(file);
    path = logPath;
    builder += kHeader;
}

void PerformanceLog::StopLog() {
    if (writer == nullptr) return;
    // The file is closed even when the last write fails; the failure still reaches the caller.
    try {
        Flush();
    } catch (...) {
        CloseWriter();
        throw;
    }
    CloseWriter();
}

void PerformanceLog::CloseWriter() {
    // Destroying the stream closes the file. The timers restart so that the next log begins with
    // full intervals.
    writer.reset();
    sampleTimer = 0.0f;
    flushTimer = 0.0f;
}

std::string PerformanceLog::BuildLogPath() {
    std::string model = engine::SystemInfo::get_deviceModel();
    // A model such as "tab8,3" becomes "tab8_3" in the file name.
    for (char& c : model)
        if (c == ',') c = '_';
    return GetLogFolder() + "/" + Upper(ConfigKeys::get_AppName()) + "_" +
           SafeFileNamePart(engine::SystemInfo::get_deviceName()) + "_" + model + "_" + ConfigKeys::get_AppVersion() +
           "_" + FileDateText(LocalNow()) + ".txt";
}

std::string PerformanceLog::GetLogFolder() {
    const std::string folder = engine::Application::get_persistentDataPath() + "/" + kFolderName;
    std::error_code error;
    // A folder that already exists is not an error. This overload reports failures through the
    // code, so they can be thrown as the engine's exception.
    std::filesystem::create_directories(folder, error);
    if (error) throw engine::IOException("Could not create the performance log folder '" + folder + "': " +
                                         error.message());
    return folder;
}

// Drops separators and control characters, then runs of two or more dots, then spaces and dots at
// both ends. "../My..Pad v1.2. " becomes "MyPad v1.2".
std::string PerformanceLog::SafeFileNamePart(std::string_view text) {
    std::string kept;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Done before the dots are looked at, because removing a character can join them: "a./.b"
        // turns into "a..b" and ends as "ab". The unsigned byte keeps UTF-8 characters, which
        // would be negative as signed chars and fall below 0x20.
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f) continue;
        kept += c;
    }
    std::string result;
    for (std::size_t i = 0; i < kept.size();) {
        if (kept[i] != '.') {
            result += kept[i++];
            continue;
        }
        std::size_t end = i;
        while (end < kept.size() && kept[end] == '.') ++end;
        if (end - i == 1) result += '.';
        i = end;
    }
    const std::size_t first = result.find_first_not_of(" .");
    // Nothing usable is left, as for "..." or a name of spaces.
    if (first == std::string::npos) return kFallbackDeviceName;
    const std::size_t last = result.find_last_not_of(" .");
    return result.substr(first, last - first + 1);
}

}  // namespace game
