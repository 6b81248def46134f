/*
 * Gathers the events and messages of one run on the main thread and hands them in batches to a
 * worker, which posts them or appends them to a file. StartReport publishes a shared Report,
 * recording fills its lists, and Submit queues SendPass, which swaps the lists out so that an
 * entry goes into one pass only. Mission sections collect frame statistics in Update and turn into
 * ordinary events in EndSection. The process-wide settings have a mutex of their own because
 * SendPass reads the build flag on the worker. EndReport belongs after the last Submit, since
 * entries not yet taken go with the report.
 */
#include "debug/RunReporter.h"

#include "debug/RunReportAssetRows.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "debug/PerformanceStats.h"
#include "debug/RunReportAssetRows.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/SystemInfo.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "services/EnumUtils.h"
#include "services/HttpRequest.h"
#include "services/WebException.h"
#include "core/CompositeFormat.h"
#include "storage/ConfigKeys.h"

namespace game {

namespace {

// The initializer does the work: the type is registered during static initialization, without a
// call from elsewhere.
const bool registered = [] {
    engine::TypeRegistry::Register<RunReporter, engine::MonoBehaviour>("RunReporter");
    return true;
}();

// Settings are read on the main thread and by the worker.
std::mutex settingsLock;
// No value leaves the choice to the configuration; an override of false is a different state from
// no override.
std::optional<bool> buildFlagOverride;
std::string reportFolder;
// An empty string still counts as an override: get_Endpoint returns it, and a report started then
// goes to its file even if the configuration names an endpoint.
std::optional<std::string> endpointOverride;

// True on the iOS player only; elsewhere a mission section yields just its frame-rate event.
bool OnDevice() { return engine::Application::get_platform() == engine::RuntimePlatform::IPhonePlayer; }

// A missing context becomes JSON null instead of a left-out key, so the events of a document all
// have the same keys.
nlohmann::json ContextJson(const RunReportContext& context) {
    return context.has_value() ? nlohmann::json(*context) : nlohmann::json(nullptr);
}

nlohmann::json NumberJson(const RunReportNumber& number) {
    return number.has_value() ? nlohmann::json(*number) : nlohmann::json(nullptr);
}

}  // namespace

// --- settings ---------------------------------------------------------------

bool RunReporter::get_BuildFlag() {
    std::lock_guard<std::mutex> guard(settingsLock);
    // value_or evaluates its argument in either case, so the configuration is read under the lock
    // even with an override. The mutex is not recursive: that getter must not call back into these
    // settings.
    return buildFlagOverride.value_or(ConfigKeys::get_BuildFlag());
}

void RunReporter::set_BuildFlagOverride(std::optional<bool> value) {
    std::lock_guard<std::mutex> guard(settingsLock);
    buildFlagOverride = value;
}

std::string RunReporter::get_Endpoint() {
    {
        std::lock_guard<std::mutex> guard(settingsLock);
        if (endpointOverride.has_value()) return *endpointOverride;
    }
    return ConfigKeys::GetValue(kEndpointEntry).value_or("");
}

void RunReporter::set_EndpointOverride(std::optional<std::string> value) {
    std::lock_guard<std::mutex> guard(settingsLock);
    endpointOverride = std::move(value);
}

void RunReporter::set_ReportFolder(std::string folder) {
    std::lock_guard<std::mutex> guard(settingsLock);
    reportFolder = std::move(folder);
}

std::string RunReporter::get_ReportFolder() {
    {
        std::lock_guard<std::mutex> guard(settingsLock);
        if (!reportFolder.empty()) return reportFolder;
    }
    return engine::Application::get_persistentDataPath() + "/" + kReportFolderName;
}

// --- report -----------------------------------------------------------------

void RunReporter::StartReport(const std::string& runName) {
    if (get_BuildFlag()) return;
    // A second start leaves the running report untouched; EndReport has to come first.
    if (report != nullptr) {
        engine::Debug::LogError(kAlreadyStartedError);
        return;
    }
    // Filled as a local and published at the end, so an exception on the way leaves report null
    // and active false.
    auto next = std::make_shared<Report>();
    runId = NewRunId();
    RunReportHeader& header = next->header;
    header.runName = runName;
    header.source = kSource;
    header.runId = runId;
    header.isEditor = engine::Application::get_isEditor();
    header.deviceName = engine::SystemInfo::get_deviceName();
    header.deviceType = EnumUtils::ToString(engine::SystemInfo::get_deviceType());
    header.platform = EnumUtils::ToString(engine::Application::get_platform());
    header.deviceModel = engine::SystemInfo::get_deviceModel();
    header.operatingSystem = engine::SystemInfo::get_operatingSystem();
    header.processorType = engine::SystemInfo::get_processorType();
    header.processorCount = engine::SystemInfo::get_processorCount();
    header.graphicsDeviceName = engine::SystemInfo::get_graphicsDeviceName();
    header.systemMemorySize = engine::SystemInfo::get_systemMemorySize();
    header.graphicsMemorySize = engine::SystemInfo::get_graphicsMemorySize();
    header.engineVersion = kEngineVersion;
    header.internetReachability = EnumUtils::ToString(engine::Application::get_internetReachability());
    header.startTime = DateTime::get_UtcNow().ToLocalTime();
    // The run id is hex digits only, so it cannot leave the folder.
    next->path = get_ReportFolder() + "/" + runId + ".json";
    // Fixed for the life of the report. A non-empty endpoint wins over the path: get_ReportPath
    // then names a file that SendPass does not write.
    next->endpoint = get_Endpoint();
    report = std::move(next);
    active = true;
}

// Does not submit: entries still in the lists and an open section are dropped without a trace, so
// EndSection and Submit or FinishReport come before it. WaitIdle blocks the caller for as long as
// the queued passes need. Without an active report it warns and still clears the state.
void RunReporter::EndReport() {
    if (!active) engine::Debug::LogWarning(kEndWithoutReportWarning);
    // Submitted passes finish before the state goes: their events reach the file,
    // and none is left to write for this report afterwards.
    sender.WaitIdle();
    section.reset();
    report.reset();
    active = false;
}

void RunReporter::Submit() {
    if (get_BuildFlag()) return;
    if (!active) {
        engine::Debug::LogError(kNotActiveError);
        return;
    }
    std::shared_ptr<Report> pending = report;
    // SendPass is static and gets only the Report and this atomic, so the worker touches no other
    // member of the reporter.
    std::atomic<double>* lastSend = &lastSendMilliseconds;
    sender.Queue([pending, lastSend] { SendPass(pending, *lastSend); });
}

void RunReporter::FinishReport() {
    if (!active) {
        engine::Debug::LogError(kNotActiveError);
        return;
    }
    // The rows have to be recorded before Submit, because a pass takes what the lists hold at the
    // moment it runs.
    RunReportAssetRows::AddAllAssetRows(*this);
    Submit();
}

std::string RunReporter::get_ReportPath() const { return report != nullptr ? report->path : std::string(); }

std::optional<RunReportHeader> RunReporter::get_Header() const {
    if (report == nullptr) return std::nullopt;
    // The events and messages in this copy are empty: recorded entries sit beside the header in
    // Report and join a header only in SendPass.
    return report->header;
}

std::vector<RunReportEvent> RunReporter::GetPendingEvents() const {
    if (report == nullptr) return {};
    // SendPass may swap the list out at the same time, so the copy is made under the lock.
    std::lock_guard<std::mutex> guard(report->eventsLock);
    return report->events;
}

std::vector<RunReportMessage> RunReporter::GetPendingMessages() const {
    if (report == nullptr) return {};
    std::lock_guard<std::mutex> guard(report->messagesLock);
    return report->messages;
}

// --- recording --------------------------------------------------------------

void RunReporter::RecordEvent(const std::string& name, std::array<RunReportContext, 5> contexts,
                              std::array<RunReportNumber, 5> numbers) {
    // Tested before active, so that with the build flag set a call stays silent instead of logging
    // kNotActiveError.
    if (get_BuildFlag()) return;
    if (!active) {
        engine::Debug::LogError(kNotActiveError);
        return;
    }
    // Numbers rise by one per event in recording order. StartReport does not reset the counter: if
    // one report ends with 41, the next one of this reporter begins with 42.
    RunReportEvent event{runId, nextSequence++, name, std::move(contexts), numbers};
    std::lock_guard<std::mutex> guard(report->eventsLock);
    report->events.push_back(std::move(event));
}

void RunReporter::RecordMessage(const std::string& text1, const std::string& text2) {
    if (get_BuildFlag()) return;
    if (!active) {
        engine::Debug::LogError(kNotActiveError);
        return;
    }
    std::lock_guard<std::mutex> guard(report->messagesLock);
    report->messages.push_back({runId, text1, text2});
}

void RunReporter::RecordTimedEvent(const std::string& context1, const std::string& context2, double milliseconds) {
    if (get_BuildFlag()) return;
    // With no reporter instance the measurement is dropped without a message. The short lists
    // leave contexts 3 to 5 and numbers 2 to 5 without a value.
    if (RunReporter* reporter = get_Instance())
        reporter->RecordEvent(kTimedEventName, {context1, context2}, {milliseconds});
}

void RunReporter::RecordDurationEvent(const std::string& context1, double milliseconds) {
    if (get_BuildFlag()) return;
    if (RunReporter* reporter = get_Instance()) reporter->RecordEvent(kDurationEventName, {context1}, {milliseconds});
}

// --- mission sections -------------------------------------------------------

void RunReporter::BeginSection(RunReportContext a, RunReportContext b, RunReportContext c) {
    // Replacing the object directly would lose the open section's figures; ending it records them
    // first.
    if (section != nullptr) EndSection();
    section = std::make_unique<MissionSection>();
    section->context1 = std::move(a);
    section->context2 = std::move(b);
    section->context3 = std::move(c);
}

void RunReporter::EndSection() {
    if (section == nullptr) {
        engine::Debug::LogWarning(kNoSectionWarning);
        return;
    }
    // A reference into the section, so the reset has to stay after the last use of it.
    const MissionSection& s = *section;
    const std::array<RunReportContext, 5> contexts{s.context1, s.context2, s.context3};
    const double duration = s.duration;
    // Number layout of the section events: average, extreme, duration. The extreme is the minimum
    // for the frame rate, where low is bad, and the maximum for the counters and memory.
    RecordEvent(kFpsEventName, contexts, {s.get_FpsAverage(), static_cast<double>(s.fpsMin), duration});
    // The same test is passed to Accumulate in Update, so both sides agree on when the counters
    // and memory matter.
    if (OnDevice()) {
        RecordEvent(kCounterAEventName, contexts, {s.get_CounterAAverage(), static_cast<double>(s.counterAMax), duration});
        RecordEvent(kCounterBEventName, contexts, {s.get_CounterBAverage(), static_cast<double>(s.counterBMax), duration});
        RecordEvent(kMemoryEventName, contexts, {s.get_MemoryAverage(), static_cast<double>(s.memoryMax), duration});
    }
    section.reset();
}

void RunReporter::Update() {
    if (section == nullptr) return;
    PerformanceStats* statistics = PerformanceStats::get_Instance();
    // Without a PerformanceStats instance the frame is still accumulated, with default statistics.
    const FrameStats stats = statistics != nullptr ? statistics->GetStats() : FrameStats{};
    section->Accumulate(stats, engine::Time::get_deltaTime(), OnDevice());
}

void RunReporter::OnDestroy() {
    // Blocks until the queued passes have run, while the reporter and its lastSendMilliseconds
    // still exist.
    sender.Stop();
    PersistentMonoSingleton<RunReporter>::OnDestroy();
}

// --- helpers ----------------------------------------------------------------

std::string RunReporter::NewRunId() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    // Draws one digit from 0 to 15, both included, for each of the 32 characters. If all come out
    // as zero, find_first_not_of returns npos and the draw is repeated.
    do {
        id.clear();
        for (int i = 0; i < 32; ++i) id += kDigits[digit(device)];
    } while (id.find_first_not_of('0') == std::string::npos);
    return id;
}

std::string RunReporter::ToJson(const RunReportHeader& header) {
    // An explicit array: a default json value is null, so a pass without events would otherwise
    // write null instead of [].
    nlohmann::json events = nlohmann::json::array();
    for (const RunReportEvent& event : header.events) {
        nlohmann::json item = {{"runId", event.runId}, {"sequence", event.sequence}, {"name", event.name}};
        // Keys count from 1: contexts[0] becomes context1 and contexts[4] becomes context5.
        for (std::size_t i = 0; i < event.contexts.size(); ++i)
            item["context" + std::to_string(i + 1)] = ContextJson(event.contexts[i]);
        // A NaN or infinite number is written as null by dump, just like a missing one.
        for (std::size_t i = 0; i < event.numbers.size(); ++i)
            item["number" + std::to_string(i + 1)] = NumberJson(event.numbers[i]);
        events.push_back(std::move(item));
    }
    nlohmann::json messages = nlohmann::json::array();
    for (const RunReportMessage& message : header.messages)
        messages.push_back({{"runId", message.runId}, {"text1", message.text1}, {"text2", message.text2}});
    // Dumped without indentation, and line breaks inside texts are escaped, so the document is a
    // single line; the report file relies on this to hold one document per line.
    const nlohmann::json document = {
        {"runName", header.runName},
        {"runId", header.runId},
        {"startTime", header.startTime.ToString()},
        {"isEditor", header.isEditor},
        {"deviceName", header.deviceName},
        {"deviceType", header.deviceType},
        {"platform", header.platform},
        {"deviceModel", header.deviceModel},
        {"operatingSystem", header.operatingSystem},
        {"processorType", header.processorType},
        {"processorCount", header.processorCount},
        {"graphicsDeviceName", header.graphicsDeviceName},
        {"systemMemorySize", header.systemMemorySize},
        {"graphicsMemorySize", header.graphicsMemorySize},
        {"internetReachability", header.internetReachability},
        {"engineVersion", header.engineVersion},
        {"source", header.source},
        {"events", std::move(events)},
        {"messages", std::move(messages)},
    };
    // Invalid UTF-8 in a device-given text is replaced rather than failing the pass.
    return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Runs on the worker. Posting and appending exclude each other, and a failed request does not fall
// back to the file or put its entries back in the lists. Failures are logged here because an
// exception that left the thread function would end the program.
void RunReporter::SendPass(const std::shared_ptr<Report>& report, std::atomic<double>& lastSendMilliseconds) {
    // Asked again because the flag may have been set since Submit; the entries then stay in their
    // lists.
    if (get_BuildFlag()) return;
    // Copied without a lock: the header is not written again after StartReport has published it.
    RunReportHeader sending = report->header;
    {
        std::lock_guard<std::mutex> guard(report->eventsLock);
        // The copy's list is empty, so the swap both takes the events and clears the report's
        // list. The lock is held only for this exchange, not while the JSON is built or sent, so
        // recording hardly waits.
        sending.events.swap(report->events);
    }
    {
        std::lock_guard<std::mutex> guard(report->messagesLock);
        sending.messages.swap(report->messages);
    }
    const auto started = std::chrono::steady_clock::now();
    if (!report->endpoint.empty()) {
        try {
            HttpRequest::PreparedRequest request;
            request.url = report->endpoint;
            request.method = kRequestMethod;
            request.contentType = kContentType;
            request.timeoutMs = kRequestTimeoutMs;
            request.headers.emplace_back(kSourceHeader, sending.source);
            request.headers.emplace_back(kRunIdHeader, sending.runId);
            request.body = ToJson(sending);
            (void)HttpRequest::SendText(request);
        } catch (const std::exception& failure) {
            // Only an answer from the server carries a status. An answer of 500 logs this warning
            // and then the general one below; a failure without a status logs just the general
            // one.
            if (const auto* web = dynamic_cast<const WebException*>(&failure); web != nullptr && web->get_HttpStatus()) {
                const FormatArg answer[] = {FormatArg(*web->get_HttpStatus()), FormatArg(web->get_StatusDescription())};
                engine::Debug::LogWarning(CompositeFormat::Format(kResponseWarningFormat, answer));
            }
            // C++ failures carry no stack trace: their kind names where they come from.
            const auto* described = dynamic_cast<const engine::Exception*>(&failure);
            const FormatArg details[] = {FormatArg(std::string(failure.what())),
                                         FormatArg(described != nullptr ? described->Kind() : "std::exception")};
            engine::Debug::LogWarning(CompositeFormat::Format(kRequestFailedWarningFormat, details));
        }
        // Stored after a failed request too, so the time covers building the document and the
        // attempt, whatever its outcome.
        lastSendMilliseconds.store(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        return;
    }
    try {
        const std::string document = ToJson(sending);
        const std::filesystem::path path(report->path);
        std::filesystem::create_directories(path.parent_path());
        // Append mode lets each pass of a report add its line after the earlier ones; binary mode
        // keeps the line end a single byte on every platform.
        std::ofstream file(path, std::ios::out | std::ios::app | std::ios::binary);
        if (!file) throw engine::IOException("cannot open '" + report->path + "'");
        file << document << '\n';
        // Small writes stay in the stream's buffer, so an error such as a full disk may show only
        // after this flush; the test below depends on it.
        file.flush();
        if (!file) throw engine::IOException("cannot write '" + report->path + "'");
    } catch (const std::exception& failure) {
        engine::Debug::LogWarning(std::string(kSendFailedWarning) + failure.what());
    }
    lastSendMilliseconds.store(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
}

}  // namespace game
