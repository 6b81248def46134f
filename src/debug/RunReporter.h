#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/PersistentMonoSingleton.h"
#include "debug/MissionSection.h"
#include "debug/RunReportEvent.h"
#include "debug/RunReportHeader.h"
#include "debug/RunReportMessage.h"
#include "debug/RunReportSender.h"

namespace game {

// The development performance report of one run: a header on the device, timed
// events, free messages and per-mission frame statistics. Starting, recording
// and submitting do nothing while the build flag is set (the shipped
// configuration); mission sections are kept regardless and their end events are
// then dropped by the same test.
//
// A send pass runs on the reporter's worker thread: it takes the events and
// messages recorded so far and sends them, with the header, as one JSON
// document in one HTTP request (kRequestMethod, kContentType and the two
// headers below) to the endpoint of the kEndpointEntry configuration entry.
// Without an endpoint (none ships) the document is appended instead, as one
// line, to the run's report file in the report folder, so a development run
// still keeps its report. A failed request is logged as warnings, the HTTP
// status first when the server answered. Ending the report waits for the
// passes already submitted, so nothing is sent for the report once it has
// ended. Recording runs on the main thread; each list has its own lock against
// the worker.
class RunReporter : public PersistentMonoSingleton<RunReporter> {
public:
    // fixed texts
    static constexpr const char* kSource = "marksman-client";
    static constexpr const char* kEngineVersion = "engine-layer-1";
    static constexpr const char* kTimedEventName = "Timed";
    static constexpr const char* kDurationEventName = "Duration";
    static constexpr const char* kFpsEventName = "MissionFps";
    static constexpr const char* kCounterAEventName = "MissionCounterA";
    static constexpr const char* kCounterBEventName = "MissionCounterB";
    static constexpr const char* kMemoryEventName = "MissionMemory";
    static constexpr const char* kAlreadyStartedError = "Run report: a report is already started.";
    static constexpr const char* kNotActiveError = "Run report: no report is active.";
    static constexpr const char* kEndWithoutReportWarning = "Run report: ending a report that is not active.";
    static constexpr const char* kNoSectionWarning = "Run report: no mission section is open.";
    static constexpr const char* kSendFailedWarning = "Run report: the report could not be written: ";
    static constexpr const char* kResponseWarningFormat = "Run report: the server answered {0} {1}.";
    static constexpr const char* kRequestFailedWarningFormat = "Run report: the request failed: {0} ({1})";
    // The request of a send pass.
    static constexpr const char* kEndpointEntry = "RunReport.Url";
    static constexpr const char* kRequestMethod = "POST";
    static constexpr const char* kContentType = "application/json";
    static constexpr const char* kSourceHeader = "X-Report-Source";
    static constexpr const char* kRunIdHeader = "X-Report-Run";
    static constexpr int kRequestTimeoutMs = 15000;
    // Below Application::get_persistentDataPath() unless set_ReportFolder gave another folder.
    static constexpr const char* kReportFolderName = "RunReports";

    // settings (process-wide)
    // The build flag as this reporter reads it: ConfigKeys::get_BuildFlag()
    // unless overridden (development runs and tests clear it).
    [[nodiscard]] static bool get_BuildFlag();
    static void set_BuildFlagOverride(std::optional<bool> value);
    // The endpoint a report started now sends to: the override when set, else
    // the kEndpointEntry configuration entry; empty for none (the report file).
    [[nodiscard]] static std::string get_Endpoint();
    static void set_EndpointOverride(std::optional<std::string> value);
    // Where report files go; empty (the default) for the data folder's kReportFolderName.
    static void set_ReportFolder(std::string folder);
    [[nodiscard]] static std::string get_ReportFolder();

    // report
    void StartReport(const std::string& runName);
    void EndReport();
    // Queues a send pass.
    void Submit();
    // Adds the asset rows and submits.
    void FinishReport();
    [[nodiscard]] bool get_Active() const { return active; }
    [[nodiscard]] const std::string& get_RunId() const { return runId; }
    // The file the send passes of the active report append to; empty when none is active.
    [[nodiscard]] std::string get_ReportPath() const;
    // A copy of the header of the active report (none when inactive).
    [[nodiscard]] std::optional<RunReportHeader> get_Header() const;
    // Events and messages recorded and not yet taken by a send pass.
    [[nodiscard]] std::vector<RunReportEvent> GetPendingEvents() const;
    [[nodiscard]] std::vector<RunReportMessage> GetPendingMessages() const;
    // Milliseconds the last send pass took to write; -1 before the first.
    [[nodiscard]] double get_LastSendMilliseconds() const { return lastSendMilliseconds.load(); }

    // recording
    void RecordEvent(const std::string& name, std::array<RunReportContext, 5> contexts = {},
                     std::array<RunReportNumber, 5> numbers = {});
    void RecordMessage(const std::string& text1, const std::string& text2);
    // One event of kTimedEventName: the two contexts and the milliseconds as its
    // first number. Reaches the reporter only when the build flag is clear, so the
    // shipped game creates nothing for it; the game-data loader reports its load time.
    static void RecordTimedEvent(const std::string& context1, const std::string& context2, double milliseconds);
    // One event of kDurationEventName: the context and the milliseconds (the mission flow).
    static void RecordDurationEvent(const std::string& context1, double milliseconds);

    // mission sections
    // Ends an open section first, then opens one with the three contexts.
    void BeginSection(RunReportContext a, RunReportContext b, RunReportContext c);
    // Records the section's frame-rate event (and on the device its counter and
    // memory events), then closes it.
    void EndSection();
    [[nodiscard]] const MissionSection* get_Section() const { return section.get(); }

    // A new random identifier as 32 lower-case hex digits, never all zeros.
    [[nodiscard]] static std::string NewRunId();
    // The JSON document of a send pass.
    [[nodiscard]] static std::string ToJson(const RunReportHeader& header);

    // engine messages
    void Update() override;
    // Waits for the submitted passes and stops the worker.
    void OnDestroy() override;

private:
    // The state a send pass reads: shared with the worker, so that dropping the
    // report on the main thread never frees what a pass still holds.
    struct Report {
        RunReportHeader header;
        std::string path;
        // Taken when the report starts; empty: the passes append to `path`.
        std::string endpoint;
        mutable std::mutex eventsLock;
        std::vector<RunReportEvent> events;
        mutable std::mutex messagesLock;
        std::vector<RunReportMessage> messages;
    };

    static void SendPass(const std::shared_ptr<Report>& report, std::atomic<double>& lastSendMilliseconds);

    std::shared_ptr<Report> report;
    std::string runId;
    bool active = false;
    int nextSequence = 0;
    std::unique_ptr<MissionSection> section;
    std::atomic<double> lastSendMilliseconds{-1.0};
    // Declared last: destroyed first, so its thread ends before the state above goes.
    RunReportSender sender;
};

}  // namespace game
