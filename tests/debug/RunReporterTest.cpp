/*
 * Drives the run reporter through its life cycle of start, record, submit and end, and checks what
 * leaves it, which is one JSON document per send pass, either a line in a report file or the body
 * of a POST. Sending happens apart from the calls that record, so the tests read files, bodies and
 * logs only after ending the report or shutting down, both of which wait for submitted passes. The
 * reporter is a shared instance and its overrides are static, so the fixture sets them up and puts
 * them back around each test. Mission sections, asset rows and run ids are also tested without
 * sending anything.
 */
#include "debug/RunReporter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/EngineFixture.h"
#include "common/LoopbackHttpServer.h"
#include "common/LogCapture.h"
#include "debug/MissionSection.h"
#include "debug/PerformanceStats.h"
#include "debug/RunReportAssetRows.h"
#include "engine/Application.h"
#include "engine/Mesh.h"
#include "engine/SystemInfo.h"
#include "engine/TextAsset.h"
#include "engine/Texture2D.h"
#include "engine/TypeRegistry.h"
#include "platform/FrameProfiler.h"

using engine::LogType;
using engine::RuntimePlatform;
using game::MissionSection;
using game::RunReporter;
using game::RunReportEvent;

namespace {

// Puts the static state that these tests touch (build flag, endpoint, platform, profiler counters)
// into a known condition. None of it belongs to the fixture object, so whatever a test leaves
// behind would reach the next one unless it is reset here.
class RunReporterTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // With the flag false the reporter records and sends. Without this override the flag reads
        // true and every recording call is dropped, so the tests that expect events would find
        // none.
        RunReporter::set_BuildFlagOverride(false);  // a development build
        platform::FrameProfiler::Reset();
    }
    void TearDown() override {
        // The base is torn down first, so anything it shuts down still sees the overrides of this
        // test. The statics are restored only afterwards.
        EngineFixture::TearDown();
        RunReporter::set_BuildFlagOverride(std::nullopt);
        RunReporter::set_EndpointOverride(std::nullopt);
        // One test switches to Linux, while the header test expects the phone platform without
        // setting it.
        engine::Application::set_platform(RuntimePlatform::IPhonePlayer);
        platform::FrameProfiler::Reset();
    }

    static RunReporter& Reporter() { return *RunReporter::get_Instance(); }

    // Every JSON document the send passes wrote, in order.
    static std::vector<nlohmann::json> ReadDocuments(const std::string& path) {
        // A file that does not exist leaves the stream failed, so the loop never runs and the
        // result is empty. Tests therefore notice a missing report through their size checks.
        std::ifstream file(path);
        std::vector<nlohmann::json> documents;
        // This relies on each document taking up exactly one line. A document spread over several
        // lines, or a blank line, would make the parser throw.
        for (std::string line; std::getline(file, line);) documents.push_back(nlohmann::json::parse(line));
        return documents;
    }

    // Flattens the passes into one list, keeping document order and then event order. Tests use it
    // where the split of events between passes depends on timing.
    static std::vector<nlohmann::json> AllEvents(const std::vector<nlohmann::json>& documents) {
        std::vector<nlohmann::json> events;
        // Indexing a const document requires the key to exist, so every document has to carry an
        // events array, even when it is empty.
        for (const nlohmann::json& document : documents)
            for (const nlohmann::json& event : document["events"]) events.push_back(event);
        return events;
    }
};

}  // namespace

TEST(MissionSectionAverages, DivideByTheFramesAccumulated) {
    struct Case {
        const char* name;
        std::vector<int> fps;
        double average;
        int minimum;
    };
    // The uneven case adds 59 + 60 + 60 + 17 = 196 and divides by 4 frames to get 49. With no
    // frames the average has to be 0 instead of a division by zero, and the minimum keeps its
    // starting value, the largest int, so that any first frame replaces it.
    const Case cases[] = {
        {"three frames", {30, 40, 50}, 40.0, 30},
        {"one frame", {60}, 60.0, 60},
        {"no frame", {}, 0.0, std::numeric_limits<int>::max()},
        {"uneven", {59, 60, 60, 17}, 49.0, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionSection section;
        for (int fps : c.fps) {
            game::FrameStats stats;
            stats.fps = fps;
            // Each call adds one sample and its frame time. Passing false leaves the counters and
            // memory out, which the next test covers.
            section.Accumulate(stats, 0.02f, false);
        }
        EXPECT_EQ(section.samples, static_cast<int>(c.fps.size()));
        EXPECT_DOUBLE_EQ(section.get_FpsAverage(), c.average);
        EXPECT_EQ(section.fpsMin, c.minimum);
        // A tolerance is needed because adding 0.02f repeatedly can round differently from a
        // single multiplication.
        EXPECT_NEAR(section.duration, 0.02f * c.fps.size(), 1e-6);
    }
}

TEST(MissionSectionAverages, CountersAndMemoryAccumulateOnlyOnTheDevice) {
    for (const bool onDevice : {true, false}) {
        SCOPED_TRACE(onDevice);
        MissionSection section;
        game::FrameStats stats;
        stats.fps = 60;
        // The two frames average to (4 + 8) / 2 = 6 for A, (10 + 2) / 2 = 6 for B and (100 + 140)
        // / 2 = 120 for memory. B falls from 10 to 2, so its maximum must come from the first
        // frame and not the last.
        for (const auto& [a, b, memory] : {std::tuple{4, 10, 100.0f}, std::tuple{8, 2, 140.0f}}) {
            stats.profilerCounterA = a;
            stats.profilerCounterB = b;
            stats.memoryMb = memory;
            section.Accumulate(stats, 0.1f, onDevice);
        }
        if (onDevice) {
            EXPECT_DOUBLE_EQ(section.get_CounterAAverage(), 6.0);
            EXPECT_EQ(section.counterAMax, 8);
            EXPECT_DOUBLE_EQ(section.get_CounterBAverage(), 6.0);
            EXPECT_EQ(section.counterBMax, 10);
            EXPECT_DOUBLE_EQ(section.get_MemoryAverage(), 120.0);
            EXPECT_EQ(section.memoryMax, 140.0f);
        } else {
            // Off the device nothing is accumulated, so the averages are 0 and the maxima still
            // hold their starting values. The memory maximum starts at the lowest int written as a
            // float.
            EXPECT_DOUBLE_EQ(section.get_CounterAAverage(), 0.0);
            EXPECT_EQ(section.counterAMax, std::numeric_limits<int>::min());
            EXPECT_EQ(section.memoryMax, -2147483648.0f);
        }
    }
}

TEST_F(RunReporterTest, WithTheBuildFlagSetNothingIsReportedButSectionsStillRun) {
    // Clearing the override set by the fixture lets the real flag through, which the next line
    // requires to be true.
    RunReporter::set_BuildFlagOverride(std::nullopt);  // the shipped configuration
    ASSERT_TRUE(RunReporter::get_BuildFlag());
    LogCapture log;
    RunReporter& reporter = Reporter();
    reporter.StartReport("shipped");
    reporter.RecordEvent("event", {"a"}, {1.0});
    reporter.RecordMessage("one", "two");
    RunReporter::RecordTimedEvent("GameDatabase", "LoadAllTables", 12.0);
    reporter.Submit();
    EXPECT_FALSE(reporter.get_Active());
    EXPECT_FALSE(reporter.get_Header().has_value());
    // In a development build, recording without a started report logs an error. With the flag set
    // the same calls must return without a word.
    EXPECT_EQ(log.Messages().size(), 0u) << log.Dump();

    reporter.BeginSection("mission", "location", "weapon");
    // Sections do not depend on a report being active: three steps give three samples even though
    // the start above was ignored.
    Step(3);
    ASSERT_NE(reporter.get_Section(), nullptr);
    EXPECT_EQ(reporter.get_Section()->samples, 3);
    reporter.EndSection();
    EXPECT_EQ(reporter.get_Section(), nullptr);
    EXPECT_EQ(log.Messages().size(), 0u) << "the end events vanish without a message: " << log.Dump();

    // Ending and finishing are not silenced by the flag. Since no report was ever started, one
    // gives a warning and the other an error.
    reporter.EndReport();
    EXPECT_TRUE(log.Contains(LogType::Warning, RunReporter::kEndWithoutReportWarning));
    reporter.FinishReport();
    EXPECT_TRUE(log.Contains(LogType::Error, RunReporter::kNotActiveError));
    // Not even the folder may be created, so the reporter must not touch the disk before it has a
    // report to write.
    EXPECT_FALSE(std::filesystem::exists(RunReporter::get_ReportFolder()));
}

TEST_F(RunReporterTest, RecordingWithoutAReportIsAnErrorAndStartingTwiceIsToo) {
    LogCapture log;
    RunReporter& reporter = Reporter();
    reporter.RecordEvent("early");
    reporter.RecordMessage("early", "");
    reporter.Submit();
    // One error for each of the three calls above. None of them may start a report implicitly.
    EXPECT_EQ(log.Count(LogType::Error), 3) << log.Dump();

    reporter.StartReport("first");
    const std::string runId = reporter.get_RunId();
    // The second start is refused and leaves the running report untouched, so both the name and
    // the run id must still be those of the first.
    reporter.StartReport("second");
    EXPECT_TRUE(log.Contains(LogType::Error, RunReporter::kAlreadyStartedError));
    EXPECT_EQ(reporter.get_Header()->runName, "first");
    EXPECT_EQ(reporter.get_RunId(), runId);
    reporter.EndReport();
}

TEST_F(RunReporterTest, HeaderDescribesTheDeviceAndTheRun) {
    engine::SystemInfoSettings settings;
    settings.deviceName = "Lab Phone";
    settings.deviceModel = "iPhone6,1";
    settings.processorCount = 4;
    engine::SystemInfo::Configure(settings);
    RunReporter& reporter = Reporter();
    reporter.StartReport("nightly");
    // Takes a copy, because the header is gone once the report ends. It must also be read after
    // the start, since dereferencing an empty header is undefined.
    const game::RunReportHeader header = *reporter.get_Header();
    // Resetting before the checks keeps the made-up device from reaching other tests even if a
    // check fails. The copied header already holds the values.
    engine::SystemInfo::Reset();

    EXPECT_EQ(header.runName, "nightly");
    EXPECT_EQ(header.runId, reporter.get_RunId());
    EXPECT_EQ(header.source, RunReporter::kSource);
    EXPECT_EQ(header.deviceName, "Lab Phone");
    EXPECT_EQ(header.deviceModel, "iPhone6,1");
    EXPECT_EQ(header.processorCount, 4);
    EXPECT_EQ(header.platform, "IPhonePlayer");
    EXPECT_EQ(header.deviceType, "Handheld");
    EXPECT_EQ(header.internetReachability, "ReachableViaLocalAreaNetwork");
    EXPECT_FALSE(header.isEditor);
    EXPECT_GT(header.startTime.get_Year(), 2000);
    reporter.EndReport();
    EXPECT_FALSE(reporter.get_Header().has_value());
}

TEST_F(RunReporterTest, SubmittedReportIsWrittenAsJsonWithEventsInSequence) {
    RunReporter& reporter = Reporter();
    reporter.StartReport("json");
    // The timed and duration recorders are static, yet their events must land in the report
    // started on the shared instance, in call order with the others.
    RunReporter::RecordTimedEvent("GameDatabase", "LoadAllTables", 84.5);
    RunReporter::RecordDurationEvent("LevelLoad", 1200.0);
    // Absent values in the middle of a list keep their position: "c" must stay in the third
    // context and 2.5 in the second number, with null in the gaps.
    reporter.RecordEvent("custom", {"a", std::nullopt, "c"}, {std::nullopt, 2.5});
    reporter.RecordMessage("hello", "world");
    const std::string path = reporter.get_ReportPath();
    reporter.Submit();
    reporter.EndReport();

    // Safe to read now because the report has ended, and one submit has to give exactly one
    // document.
    const std::vector<nlohmann::json> documents = ReadDocuments(path);
    ASSERT_EQ(documents.size(), 1u);
    const nlohmann::json& document = documents[0];
    EXPECT_EQ(document["runName"], "json");
    EXPECT_EQ(document["source"], RunReporter::kSource);
    const nlohmann::json& events = document["events"];
    // Three events, not four: the message travels in an array of its own, checked at the end.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["name"], RunReporter::kTimedEventName);
    EXPECT_EQ(events[0]["context1"], "GameDatabase");
    EXPECT_EQ(events[0]["context2"], "LoadAllTables");
    // Slots that the caller did not fill are written as null, so a reader finds the key in each
    // event.
    EXPECT_TRUE(events[0]["context3"].is_null());
    EXPECT_EQ(events[0]["number1"], 84.5);
    EXPECT_TRUE(events[0]["number2"].is_null());
    EXPECT_EQ(events[1]["name"], RunReporter::kDurationEventName);
    EXPECT_EQ(events[1]["number1"], 1200.0);
    EXPECT_TRUE(events[2]["context2"].is_null());
    EXPECT_EQ(events[2]["context3"], "c");
    EXPECT_EQ(events[2]["number2"], 2.5);
    // Only the step of one between neighbours is checked, so the test does not depend on the
    // number at which a run starts counting.
    for (std::size_t i = 1; i < events.size(); ++i)
        EXPECT_EQ(events[i]["sequence"].get<int>(), events[i - 1]["sequence"].get<int>() + 1);
    ASSERT_EQ(document["messages"].size(), 1u);
    EXPECT_EQ(document["messages"][0]["text2"], "world");
    // Messages repeat the run id of their document, so they can still be matched to the run when
    // taken out of it.
    EXPECT_EQ(document["messages"][0]["runId"], document["runId"]);
}

TEST_F(RunReporterTest, WithAnEndpointEachPassIsOneJsonPostAndNoFileIsWritten) {
    LoopbackHttpServer server;
    // The handler may run on a thread of the server, so it and the test body share the list of
    // bodies under this lock.
    std::mutex bodiesLock;
    std::vector<nlohmann::json> bodies;
    server.Route("/reports", [&](const httplib::Request& request, int) {
        std::lock_guard<std::mutex> guard(bodiesLock);
        bodies.push_back(nlohmann::json::parse(request.body));
        LoopbackHttpServer::Reply accepted;
        // A 201 has to count as success just as a 200 would. The check for warnings at the end of
        // the test depends on it.
        accepted.status = 201;
        return accepted;
    });
    server.Start();
    RunReporter::set_EndpointOverride(server.Url("/reports"));
    LogCapture log;
    RunReporter& reporter = Reporter();
    reporter.StartReport("posted");
    reporter.RecordEvent("custom", {"a"}, {3.0});
    reporter.RecordMessage("hello", "world");
    const std::string path = reporter.get_ReportPath();
    const std::string runId = reporter.get_RunId();
    reporter.Submit();
    reporter.RecordEvent("later");
    reporter.Submit();
    reporter.EndReport();

    // Two submits give two requests, even if the first pass already took the later event and left
    // the second with nothing to carry.
    ASSERT_EQ(server.RequestCount("/reports"), 2);
    EXPECT_EQ(server.LastMethod("/reports"), RunReporter::kRequestMethod);
    const httplib::Headers headers = server.LastHeaders("/reports");
    // Asserting the count first protects the lookup below, which would otherwise dereference the
    // end iterator when the header is missing.
    ASSERT_EQ(headers.count("Content-Type"), 1u);
    EXPECT_EQ(headers.find("Content-Type")->second, RunReporter::kContentType);
    ASSERT_EQ(headers.count(RunReporter::kRunIdHeader), 1u);
    EXPECT_EQ(headers.find(RunReporter::kRunIdHeader)->second, runId);
    EXPECT_EQ(headers.find(RunReporter::kSourceHeader)->second, RunReporter::kSource);
    std::lock_guard<std::mutex> guard(bodiesLock);
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[1]["runName"], "posted");
    // Each event and message goes out once, in one of the two passes.
    const std::vector<nlohmann::json> events = AllEvents(bodies);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "custom");
    EXPECT_EQ(events[0]["number1"], 3.0);
    EXPECT_EQ(events[1]["name"], "later");
    // Which pass carries the message depends on when the first one runs, so only the sum over both
    // is fixed.
    EXPECT_EQ(bodies[0]["messages"].size() + bodies[1]["messages"].size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(log.Contains(LogType::Warning, "Run report")) << log.Dump();
}

TEST_F(RunReporterTest, ARefusedOrFailedRequestIsLoggedAsWarnings) {
    LoopbackHttpServer server;
    LoopbackHttpServer::Reply refused;
    refused.status = 503;
    server.Route("/reports", refused);
    server.Start();
    // The flag tells whether a server replied at all, which decides if a status warning is
    // expected besides the general one.
    struct Case {
        const char* name;
        std::string endpoint;
        bool answered;
    };
    const Case cases[] = {
        {"the server refuses", server.Url("/reports"), true},
        {"nobody listens", "http://127.0.0.1:1/reports", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunReporter::set_EndpointOverride(c.endpoint);
        LogCapture log;
        RunReporter& reporter = Reporter();
        reporter.StartReport("refused");
        reporter.RecordEvent("lost");
        reporter.Submit();
        // Ending waits for the pass, so the warnings are in the log before it is searched.
        reporter.EndReport();
        // Only a server that replied can produce the status warning. The general failure warning
        // below must appear in both cases.
        EXPECT_EQ(log.Contains(LogType::Warning, "Run report: the server answered 503"), c.answered) << log.Dump();
        EXPECT_TRUE(log.Contains(LogType::Warning, "Run report: the request failed: ")) << log.Dump();
    }
    // Only the first case reaches this server, and it does so once, so a refused request is not
    // tried again.
    EXPECT_EQ(server.RequestCount("/reports"), 1);
}

TEST_F(RunReporterTest, EndingTheReportWaitsForSubmittedPassesAndWritesNothingAfterwards) {
    // Split into two halves of 1000 with a submit after each, so the second half is being recorded
    // while the first pass may be running.
    constexpr int kEvents = 2000;
    RunReporter& reporter = Reporter();
    reporter.StartReport("race");
    const std::string path = reporter.get_ReportPath();
    for (int i = 0; i < kEvents / 2; ++i) reporter.RecordEvent("first", {std::to_string(i)});
    reporter.Submit();
    for (int i = kEvents / 2; i < kEvents; ++i) reporter.RecordEvent("second", {std::to_string(i)});
    reporter.Submit();
    reporter.EndReport();  // at once: the passes may not have started yet

    const std::vector<nlohmann::json> events = AllEvents(ReadDocuments(path));
    ASSERT_EQ(static_cast<int>(events.size()), kEvents);
    // The set drops repeated numbers. With 2000 events read and 2000 distinct sequences, no event
    // was lost and none was sent twice.
    std::set<int> sequences;
    for (const nlohmann::json& event : events) sequences.insert(event["sequence"].get<int>());
    EXPECT_EQ(static_cast<int>(sequences.size()), kEvents) << "each event is sent once";

    // The size is taken after the end and compared again once several frames have passed, which
    // would reveal a pass that was still writing.
    const auto size = std::filesystem::file_size(path);
    LogCapture log;
    reporter.RecordEvent("late");
    reporter.Submit();
    Step(5);
    // One error from the late event and one from the late submit, because no report is active any
    // more.
    EXPECT_EQ(log.Count(LogType::Error), 2);
    EXPECT_EQ(std::filesystem::file_size(path), size);
}

TEST_F(RunReporterTest, EveryPassAppendsADocumentAndEachRunHasItsOwnFile) {
    RunReporter& reporter = Reporter();
    reporter.StartReport("passes");
    const std::string path = reporter.get_ReportPath();
    reporter.RecordEvent("one");
    reporter.Submit();
    reporter.EndReport();
    reporter.StartReport("passes again");
    const std::string secondPath = reporter.get_ReportPath();
    // The same reporter instance is used for both runs, so the path has to change with each start.
    // Otherwise the second run would append to the first file.
    EXPECT_NE(secondPath, path);
    reporter.RecordEvent("two");
    reporter.RecordEvent("three");
    reporter.Submit();
    reporter.RecordEvent("four");
    reporter.Submit();
    reporter.EndReport();

    EXPECT_EQ(AllEvents(ReadDocuments(path)).size(), 1u);
    const std::vector<nlohmann::json> documents = ReadDocuments(secondPath);
    // Each submit writes its own document, even when the first pass has already taken everything
    // that was pending.
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[0]["runName"], "passes again");
    // A pass takes what is pending when it runs, so "four" may ride with the first.
    std::vector<std::string> names;
    for (const nlohmann::json& event : AllEvents(documents)) names.push_back(event["name"]);
    // However the events are divided between the two documents, reading them in order must give
    // the order of recording.
    EXPECT_EQ(names, (std::vector<std::string>{"two", "three", "four"}));
    EXPECT_GE(reporter.get_LastSendMilliseconds(), 0.0);
}

TEST_F(RunReporterTest, ShuttingDownFinishesTheSubmittedPass) {
    RunReporter& reporter = Reporter();
    reporter.StartReport("shutdown");
    const std::string path = reporter.get_ReportPath();
    for (int i = 0; i < 1000; ++i) reporter.RecordEvent("row");
    // The report is finished but not ended, so nothing here waits for the pass. The shutdown that
    // follows has to do so, or rows would be missing from the file.
    reporter.FinishReport();
    ShutDown();
    // The finished report also carries the asset rows of what is loaded.
    std::size_t rows = 0;
    // Counting by name leaves out the asset rows, whose number depends on what happens to be
    // loaded.
    for (const nlohmann::json& event : AllEvents(ReadDocuments(path))) rows += event["name"] == "row" ? 1 : 0;
    EXPECT_EQ(rows, 1000u);
}

TEST_F(RunReporterTest, AssetRowsListEveryLoadedAssetOfATypeFromFiveHundredTwelveBytesWithItsKindsDetail) {
    using game::RunReportAssetRows;
    RunReporter& reporter = Reporter();
    reporter.StartReport("assets");
    // Both sides are powers of two, so the detail is plain. The next texture has a side of 100 and
    // must get the extra remark.
    engine::Texture2D square(256, 128);
    square.set_name("square");
    engine::Texture2D odd(100, 128);
    odd.set_name("odd");
    engine::Texture2D unnamed(64, 64);
    // A text asset of exactly the limit gets a row; a smaller one does not.
    std::size_t length = 0;
    while (engine::TextAsset("edge", std::string(length, 'x')).GetRuntimeMemorySize() < 512) ++length;
    // The loop above stops at the shortest text whose asset reaches 512 bytes, which puts this one
    // on the inclusive edge. The assets stay in local variables because only loaded ones are
    // listed.
    engine::TextAsset edge("edge", std::string(length, 'x'));
    engine::TextAsset tiny("tiny", "x");
    ASSERT_LT(tiny.GetRuntimeMemorySize(), 512);

    // Each call covers a single asset type, and the given text comes back as the first context of
    // its rows.
    RunReportAssetRows::AddAssetRows<engine::Texture2D>(reporter, "12:00");
    RunReportAssetRows::AddAssetRows<engine::TextAsset>(reporter, "12:00");
    // Keyed by the third context, the asset name. A later row with the same name would replace an
    // earlier one, so the names used here are distinct.
    std::map<std::string, game::RunReportEvent> rows;
    for (const game::RunReportEvent& event : reporter.GetPendingEvents())
        if (event.name == RunReportAssetRows::kEventName) rows[*event.contexts[2]] = event;
    ASSERT_EQ(rows.count("square"), 1u);
    const game::RunReportEvent& row = rows["square"];
    EXPECT_EQ(row.contexts[0], "12:00");
    EXPECT_EQ(row.contexts[1], engine::TypeRegistry::Get<engine::Texture2D>().get_Name());
    EXPECT_EQ(row.contexts[3], "256 x 128, RGBA32");
    EXPECT_FALSE(row.contexts[4].has_value());
    EXPECT_EQ(row.numbers[0], static_cast<double>(square.GetRuntimeMemorySize()));
    EXPECT_EQ(rows["odd"].contexts[3], std::string("100 x 128, RGBA32") + RunReportAssetRows::kNotPowerOfTwo);
    EXPECT_EQ(rows.count(RunReportAssetRows::kUnnamed), 1u);
    ASSERT_EQ(rows.count("edge"), 1u) << "exactly 512 bytes";
    EXPECT_EQ(rows["edge"].contexts[3], "") << "text assets have no detail";
    EXPECT_EQ(rows.count("tiny"), 0u);
    reporter.EndReport();
}

TEST(RunReportAssetRows, DetailsDescribeClipsAndMeshes) {
    engine::Mesh mesh;
    mesh.set_vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    // Six indices make 6 / 3 = 2 triangles, which is the count expected in the text.
    mesh.set_triangles({0, 1, 2, 2, 1, 3});
    EXPECT_EQ(game::RunReportAssetRows::Detail(mesh), "4 vertices, 2 triangles, no normals, no tangents");
    mesh.RecalculateNormals();
    EXPECT_EQ(game::RunReportAssetRows::Detail(mesh), "4 vertices, 2 triangles, normals, no tangents");
    // Passing true gives up the readable copy of the mesh data. The vertex count is still known,
    // but triangles, normals and tangents can no longer be inspected, so each shows the
    // placeholder.
    mesh.UploadMeshData(true);
    const std::string notReadable = game::RunReportAssetRows::kNotReadable;
    EXPECT_EQ(game::RunReportAssetRows::Detail(mesh),
              "4 vertices, " + notReadable + ", " + notReadable + ", " + notReadable);
    // Zero passes as a power of two here, so a side of 0 gets no remark.
    for (const int side : {0, 1, 2, 64, 256}) EXPECT_TRUE(game::RunReportAssetRows::IsPowerOfTwo(side)) << side;
    for (const int side : {3, 100, 255}) EXPECT_FALSE(game::RunReportAssetRows::IsPowerOfTwo(side)) << side;
}

TEST_F(RunReporterTest, UnwritableReportFolderIsAWarningNotAFailure) {
    const std::string blocker = engine::Application::get_persistentDataPath() + "/blocked";
    // A regular file takes the place of the folder, so creating the folder or a file below it must
    // fail. The temporary stream closes at the end of the statement.
    std::ofstream(blocker) << "a file where the folder should be";
    RunReporter::set_ReportFolder(blocker);
    LogCapture log;
    RunReporter& reporter = Reporter();
    reporter.StartReport("unwritable");
    reporter.RecordEvent("lost");
    reporter.Submit();
    // The failure happens in the pass, so its warning is certain to be logged only after this
    // wait.
    reporter.EndReport();
    RunReporter::set_ReportFolder("");
    EXPECT_TRUE(log.Contains(LogType::Warning, RunReporter::kSendFailedWarning)) << log.Dump();
}

TEST_F(RunReporterTest, MissionSectionEndsWithItsEventsAndTheDeviceOnlyOnesOnTheDevice) {
    struct Case {
        RuntimePlatform platform;
        std::vector<std::string> names;
    };
    // The names are listed in the order the events must be queued. The frame rate comes first on
    // both platforms, and the device adds three more behind it.
    const Case cases[] = {
        {RuntimePlatform::IPhonePlayer,
         {RunReporter::kFpsEventName, RunReporter::kCounterAEventName, RunReporter::kCounterBEventName,
          RunReporter::kMemoryEventName}},
        {RuntimePlatform::LinuxPlayer, {RunReporter::kFpsEventName}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        engine::Application::set_platform(c.platform);
        RunReporter& reporter = Reporter();
        // Switched off again at the end of each round, so both platforms start from the same
        // state.
        game::PerformanceStats::get_Instance()->SetProfiling(true);
        platform::FrameProfiler::SetCounters(7, 3);
        StepSeconds(1.0f);  // the statistics have a full window of samples
        reporter.StartReport("sections");
        reporter.BeginSection("m1", "forest", "rifle");
        // Sixty frames that add up to one second give the expected rate of 60 and the duration of
        // 1.0 checked below.
        Step(60);
        reporter.EndSection();
        const std::vector<RunReportEvent> events = reporter.GetPendingEvents();
        ASSERT_EQ(events.size(), c.names.size());
        for (std::size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].name, c.names[i]);
            EXPECT_EQ(events[i].contexts[0], "m1");
            EXPECT_EQ(events[i].contexts[2], "rifle");
            EXPECT_NEAR(*events[i].numbers[2], 1.0, 1e-3) << "the section's duration";
        }
        EXPECT_NEAR(*events[0].numbers[0], 60.0, 1.5) << "average rate";
        EXPECT_NEAR(*events[0].numbers[1], 60.0, 1.5) << "lowest rate";
        // Without the device events the vector holds one element, so the higher indices may be
        // read only behind this check. The counters stay at 7 and 3 throughout, so an average or
        // an extreme gives the same number.
        if (c.names.size() > 1) {
            EXPECT_DOUBLE_EQ(*events[1].numbers[0], 7.0);
            EXPECT_DOUBLE_EQ(*events[2].numbers[1], 3.0);
            EXPECT_GT(*events[3].numbers[0], 1.0) << "megabytes of the process";
        }
        game::PerformanceStats::get_Instance()->SetProfiling(false);
        reporter.EndReport();
    }
}

TEST_F(RunReporterTest, BeginningASectionWhileOneIsOpenReportsTheOpenOne) {
    RunReporter& reporter = Reporter();
    reporter.StartReport("sections");
    reporter.BeginSection("first", std::nullopt, std::nullopt);
    Step(2);
    // Beginning again closes the open section first, which queues its end events under its own
    // context. The new section then starts with no samples.
    reporter.BeginSection("second", std::nullopt, std::nullopt);
    const std::vector<RunReportEvent> events = reporter.GetPendingEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].contexts[0], "first");
    ASSERT_NE(reporter.get_Section(), nullptr);
    EXPECT_EQ(reporter.get_Section()->context1, "second");
    EXPECT_EQ(reporter.get_Section()->samples, 0);

    LogCapture log;
    // The first call closes the second section, so the repeated call finds none open and must warn
    // instead of reporting again.
    reporter.EndSection();
    reporter.EndSection();
    EXPECT_TRUE(log.Contains(LogType::Warning, RunReporter::kNoSectionWarning));
    reporter.EndReport();
}

TEST(RunReporterIds, AreThirtyTwoHexDigitsAndDiffer) {
    // A repeated id would collapse in the set, so 100 remaining entries mean that 100 ids were all
    // different.
    std::set<std::string> ids;
    for (int i = 0; i < 100; ++i) {
        const std::string id = RunReporter::NewRunId();
        ASSERT_EQ(id.size(), 32u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 100u);
}
