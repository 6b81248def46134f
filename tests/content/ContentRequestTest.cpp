#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentRequest.h"
#include "storage/FileLocations.h"

using game::ContentRequest;
using game::ContentRequestKind;
using game::ContentRequestStatus;

TEST(ContentRequest, CompressedDownloadsAreTheLocalPathsWithTheBundleExtension) {
    const std::string extension = game::FileLocations::get_BundleExtension();
    std::string upper = extension;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const struct {
        std::string path;
        bool compressed;
    } cases[] = {
        {"cache/Bundle/rifle_v003" + extension, true},
        {"cache/Bundle/rifle_v003" + upper, true},
        {"cache/Bundle/rifle_v003", false},
        {"cache/Text/intro.txt", false},
        {"cache/Bundle" + extension + "/rifle", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const ContentRequest request("key", "http://server/x", ContentRequestKind::Download, c.path, 1, 0);
        EXPECT_EQ(request.IsCompressedDownload(), c.compressed);
    }
}

TEST(ContentRequest, EventsAreRaisedOnceAndTheTextNamesKeyStatusAndError) {
    ContentRequest request("texts/intro", "http://server/x", ContentRequestKind::Download, "cache/x", 10, 2);
    std::vector<std::string> seen;
    request.add_Started([&seen](ContentRequest& r) { seen.push_back("started " + r.get_Key()); });
    request.add_Completed([&seen](ContentRequest&) { seen.push_back("completed"); });
    request.add_Completed({});
    request.RaiseStarted();
    request.RaiseStarted();
    request.RaiseCompleted();
    request.RaiseCompleted();
    EXPECT_EQ(seen, (std::vector<std::string>{"started texts/intro", "completed"}));

    EXPECT_EQ(request.ToString(), "ContentRequest 'texts/intro' Download Ok");
    request.Cancel();
    request.set_Status(ContentRequestStatus::Cancelled);
    request.set_ErrorText("connection reset");
    EXPECT_EQ(request.ToString(), "ContentRequest 'texts/intro' Download Cancelled cancelled | connection reset");
    EXPECT_EQ(request.get_Retries(), 2);
    EXPECT_FLOAT_EQ(request.get_Progress(), 0.0f);
}

TEST(ContentRequest, ARemovedListenerIsNotCalledAndTheOthersStillAre) {
    ContentRequest request("bundles/rifle", "http://server/x", ContentRequestKind::Download, "cache/x", 10, 0);
    std::vector<std::string> seen;
    const int firstStarted = request.add_Started([&seen](ContentRequest&) { seen.push_back("started 1"); });
    request.add_Started([&seen](ContentRequest&) { seen.push_back("started 2"); });
    request.add_Completed([&seen](ContentRequest&) { seen.push_back("completed 1"); });
    const int secondCompleted = request.add_Completed([&seen](ContentRequest&) { seen.push_back("completed 2"); });
    EXPECT_EQ(request.add_Completed({}), 0) << "an empty callback is not added";
    EXPECT_NE(firstStarted, secondCompleted);

    request.remove_Started(firstStarted);
    request.remove_Completed(secondCompleted);
    request.remove_Completed(firstStarted);  // a token of the other event
    request.remove_Started(12345);
    request.RaiseStarted();
    request.RaiseCompleted();
    EXPECT_EQ(seen, (std::vector<std::string>{"started 2", "completed 1"}));
}
