#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "common/ClosedUdpPort.h"
#include "common/LoopbackNtpServer.h"
#include "common/WaitUntil.h"
#include "services/SntpTimeSource.h"
#include "services/TrustedClock.h"
#include "engine/Exceptions.h"
#include "storage/DateTime.h"

namespace {

using game::DateTime;
using game::SntpTimeSource;
using Mode = LoopbackNtpServer::Mode;

// NTP stamps count seconds from the start of 1900, so both the helper below and the millisecond
// conversion are measured from this date.
const DateTime kNtpEpoch = DateTime::FromCivil(1900, 1, 1, 0, 0, 0);

// Drops any part of a second and keeps 32 bits, which is enough for the dates used here:
// 2026-12-19 08:00:00 gives 4,006,656,000, below the limit of 4,294,967,296.
std::uint32_t NtpSeconds(const DateTime& date) {
    return static_cast<std::uint32_t>((date - kNtpEpoch).ticks / DateTime::kTicksPerSecond);
}

// Writes the transmit stamp in network byte order, seconds into bytes 40 to 43 and the fraction
// into 44 to 47. The indexing is unchecked, so the buffer must already hold 48 bytes. Seconds of 1
// become 0, 0, 0, 1.
void PutStamp(std::vector<std::uint8_t>& buffer, std::uint32_t seconds, std::uint32_t fraction) {
    for (int i = 0; i < 4; ++i) {
        buffer[40 + i] = static_cast<std::uint8_t>(seconds >> (24 - 8 * i));
        buffer[44 + i] = static_cast<std::uint8_t>(fraction >> (24 - 8 * i));
    }
}

// Each row has its own server and source, so the request count of exactly one also shows that a
// bad reply does not lead to a second request.
TEST(SntpTimeSource, AcceptsOnlyAnEchoingReplyFromASynchronisedServer) {
    const DateTime serverTime = DateTime::FromCivil(2026, 12, 19, 8, 0, 0, game::DateTimeKind::Utc);
    const struct {
        const char* name;
        Mode mode;
        std::uint32_t seconds;
        bool answered;
        bool refused;  // the server answered without a time: no need to wait out the time-out
    } cases[] = {
        {"good reply", Mode::Good, NtpSeconds(serverTime), true, false},
        {"reply from another port", Mode::OtherSender, NtpSeconds(serverTime), false, false},
        {"reply echoing another stamp", Mode::WrongOriginate, NtpSeconds(serverTime), false, false},
        {"short reply", Mode::Short, NtpSeconds(serverTime), false, false},
        {"no reply", Mode::Silent, NtpSeconds(serverTime), false, false},
        {"broadcast mode", Mode::WrongMode, NtpSeconds(serverTime), false, true},
        {"leap indicator 3", Mode::Unsynchronised, NtpSeconds(serverTime), false, true},
        {"stratum 0 rate-limit refusal", Mode::Kiss, NtpSeconds(serverTime), false, true},
        {"stratum 16", Mode::StratumSixteen, NtpSeconds(serverTime), false, true},
        {"zero transmit stamp", Mode::Good, 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fraction 0x80000000 is half of 2^32, so the server's time lies half a second after
        // serverTime. The zero row needs a zero fraction too, or its stamp would not be wholly
        // zero.
        LoopbackNtpServer server(c.mode, c.seconds, c.seconds == 0 ? 0 : 0x80000000u);
        SntpTimeSource source("127.0.0.1", server.get_Port());
        // A refusal must end the query early. With 5000 ms allowed and less than 2500 ms accepted
        // below, waiting out the time-out cannot pass for an early end.
        source.set_TimeoutMs(c.refused ? 5000 : 300);
        const auto start = std::chrono::steady_clock::now();
        const DateTime answer = source.GetTime();
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(server.get_Requests(), 1);
        EXPECT_EQ(answer.get_Kind(), game::DateTimeKind::Utc);
        // A tick is 100 ns, so 50 * 10,000 ticks lets the answer stray by 50 ms from the
        // half-second stamp.
        if (c.answered)
            EXPECT_NEAR(static_cast<double>((answer - serverTime.AddSeconds(0.5)).ticks), 0.0, 50 * 10'000.0);
        else
            EXPECT_EQ(answer.get_Ticks(), 0);
        if (c.refused) {
            EXPECT_LT(took, std::chrono::milliseconds(2500));
        }
    }
}

// Both rows expect the bare transmit stamp although the server holds for 400 ms. Adding half of
// that round trip would shift the answer by about 200 ms, well outside the 80 ms tolerance.
TEST(SntpTimeSource, AnswerIsTheTransmitStampWithNoDelayAdded) {
    const DateTime serverTime = DateTime::FromCivil(2026, 12, 19, 8, 0, 0, game::DateTimeKind::Utc);
    const struct {
        const char* name;
        bool stamped;
        double expectedMs;  // after the transmit stamp
    } cases[] = {
        {"400 ms on the way", false, 0.0},
        {"400 ms in the server", true, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackNtpServer server(Mode::Good, NtpSeconds(serverTime));
        server.set_Hold(400, c.stamped);
        SntpTimeSource source("127.0.0.1", server.get_Port());
        // Must stay well above the 400 ms hold, or the query would time out before the reply.
        source.set_TimeoutMs(3000);
        const DateTime answer = source.GetTime();
        // Stops the test here, because the difference below means nothing when a failed query has
        // returned zero ticks.
        ASSERT_NE(answer.get_Ticks(), 0);
        EXPECT_NEAR(static_cast<double>((answer - serverTime).ticks) / 10'000.0, c.expectedMs, 80.0);
    }
}

// Nothing listens on the port, so the query has to end on the refusal, long before its 5000 ms run
// out. The failure text must hold the server as host:port and the word "refused".
TEST(SntpTimeSource, AClosedPortEndsTheQueryAtOnceAndTheFailureNamesTheServer) {
    const std::uint16_t port = ClosedUdpPort();
    SntpTimeSource source("127.0.0.1", port);
    source.set_TimeoutMs(5000);
    const auto start = std::chrono::steady_clock::now();
    const DateTime answer = source.GetTime();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
    EXPECT_EQ(answer.get_Ticks(), 0);
    const std::string failure = source.DescribeFailure();
    EXPECT_NE(failure.find("127.0.0.1:" + std::to_string(port)), std::string::npos) << failure;
    EXPECT_NE(failure.find("refused"), std::string::npos) << failure;
}

TEST(SntpTimeSource, CancelEndsAWaitAtOnceUntilTheNextQuery) {
    const DateTime serverTime = DateTime::FromCivil(2026, 12, 19, 8, 0, 0, game::DateTimeKind::Utc);
    LoopbackNtpServer silent(Mode::Silent, NtpSeconds(serverTime));
    SntpTimeSource source("127.0.0.1", silent.get_Port());
    source.set_TimeoutMs(5000);
    const auto start = std::chrono::steady_clock::now();
    // Waits until the server has seen the request, so that the cancel lands during the wait for a
    // reply and not before the query. The outcome of the wait is dropped: the cancel follows
    // either way.
    std::thread canceller([&] {
        (void)WaitUntil([&] { return silent.get_Requests() > 0; });
        source.Cancel();
    });
    const DateTime answer = source.GetTime();
    // The thread uses the locals by reference and must be joined before they go; destroying a
    // joinable std::thread would end the process.
    canceller.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
    EXPECT_EQ(answer.get_Ticks(), 0);
    EXPECT_NE(source.DescribeFailure().find("cancelled"), std::string::npos) << source.DescribeFailure();

    // A cancel made before a query still ends it; the next BeforeQuery clears it.
    LoopbackNtpServer good(Mode::Good, NtpSeconds(serverTime));
    SntpTimeSource early("127.0.0.1", good.get_Port());
    early.Cancel();
    EXPECT_EQ(early.GetTime().get_Ticks(), 0);
    early.BeforeQuery();
    EXPECT_NE(early.GetTime().get_Ticks(), 0) << early.DescribeFailure();
    // A successful query leaves no failure text, even when the query before it was cancelled.
    EXPECT_TRUE(early.DescribeFailure().empty()) << early.DescribeFailure();
}

TEST(SntpTimeSource, RequestIsAVersionThreeClientPacketWithAFreshStamp) {
    SntpTimeSource source("127.0.0.1", 1);
    source.BuildRequest();
    // Copied, because the source goes on using its own buffer and the second BuildRequest would
    // change a reference.
    const std::vector<std::uint8_t> first = source.get_Buffer();
    source.BuildRequest();
    const std::vector<std::uint8_t> second = source.get_Buffer();
    ASSERT_EQ(first.size(), 48u);
    // 0x1B is binary 00 011 011: leap indicator 0, version 3, mode 3 for a client.
    EXPECT_EQ(first[0], 0x1B);
    for (int i = 1; i < 40; ++i) EXPECT_EQ(first[i], 0) << i;
    // Replies are matched by the stamp they echo, so two requests in a row must differ in bytes 40
    // to 47; otherwise a late answer to the first could pass for an answer to the second.
    EXPECT_NE(std::vector<std::uint8_t>(first.begin() + 40, first.end()),
              std::vector<std::uint8_t>(second.begin() + 40, second.end()));
}

TEST(SntpTimeSource, ReadsTransmitStampsToTheMillisecond) {
    // The fraction counts 1/2^32 seconds: 1073741824 is a quarter, hence 250 ms. The result is
    // cut, not rounded, so the largest fraction gives 999 and does not carry into the next second.
    const struct {
        std::uint32_t seconds;
        std::uint32_t fraction;
        std::uint64_t ms;
    } cases[] = {
        {0, 0, 0},
        {1, 2147483648u, 1500},
        {4294967295u, 4294967295u, 4294967295ull * 1000 + 999},
        {3'000'000'000u, 1073741824u, 3'000'000'000ull * 1000 + 250},
    };
    SntpTimeSource source("127.0.0.1", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        source.get_Buffer().assign(48, 0);
        PutStamp(source.get_Buffer(), c.seconds, c.fraction);
        EXPECT_EQ(source.ReadTimestampMs(SntpTimeSource::kTransmitOffset), c.ms);
    }
    EXPECT_EQ(SntpTimeSource::NtpMillisToDateTime(1500), kNtpEpoch.AddSeconds(1.5));
}

TEST(SntpTimeSource, ReplyValidityNeedsAFullServerPacket) {
    // The low three bits of the first byte are the mode, and only 4, a server, is valid: 0x1C is
    // version 3 and 0x24 version 4, both mode 4, while 0x1B is mode 3 and 0x1D mode 5. The 47-byte
    // row must stay last, since the check after the loop looks at the buffer it leaves.
    const struct {
        std::size_t size;
        std::uint8_t first;
        bool valid;
    } cases[] = {{48, 0x1C, true}, {60, 0x24, true}, {48, 0x1B, false}, {48, 0x1D, false}, {47, 0x1C, false}};
    SntpTimeSource source("127.0.0.1", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // The non-zero filler makes it visible when the packet has been replaced by zeros.
        source.get_Buffer().assign(c.size, 7);
        source.get_Buffer()[0] = c.first;
        EXPECT_EQ(source.IsValidReply(), c.valid);
    }
    // The short buffer was replaced by a zeroed packet.
    EXPECT_EQ(source.get_Buffer(), std::vector<std::uint8_t>(48, 0));
    // The transmit stamp takes bytes 40 to 47, so 44 bytes hold its seconds but not its fraction,
    // and the read must throw.
    source.get_Buffer().resize(44);
    EXPECT_THROW((void)source.ReadTimestampMs(SntpTimeSource::kTransmitOffset), engine::ArgumentOutOfRangeException);
}

// Sources made without a fixed host follow the redirect at each query; lifting it
// brings back the servers the game settings choose, on port 123.
TEST(SntpTimeSource, RedirectedDefaultServersAreAskedUntilTheRedirectIsLifted) {
    // Noted before the redirect changes. At the end, a held host equal to the plain default means
    // there was probably no redirect, so an empty name is passed to leave none.
    const std::string heldHost = SntpTimeSource::GetDefaultHost();
    const std::uint16_t heldPort = SntpTimeSource::GetDefaultPort();
    const DateTime serverTime = DateTime::FromCivil(2027, 3, 1, 9, 30, 0, game::DateTimeKind::Utc);
    LoopbackNtpServer server(Mode::Good, NtpSeconds(serverTime), 0);
    SntpTimeSource::RedirectDefaultServers("127.0.0.1", server.get_Port());
    SntpTimeSource source;
    EXPECT_EQ(source.get_Host(), "127.0.0.1");
    EXPECT_EQ(source.get_Port(), server.get_Port());
    source.BeforeQuery();
    EXPECT_NEAR(static_cast<double>((source.GetTime() - serverTime).ticks), 0.0, 50 * 10'000.0);
    EXPECT_EQ(server.get_Requests(), 1);

    // Made while the redirect is in force, yet it must keep its own port both then and after the
    // lifting.
    SntpTimeSource fixed("127.0.0.1", 1);
    // An empty host lifts the redirect; the source takes up the change at its next BeforeQuery.
    SntpTimeSource::RedirectDefaultServers("", 0);
    source.BeforeQuery();
    fixed.BeforeQuery();
    EXPECT_TRUE(source.get_Host() == game::TrustedClock::kFirstSntpHost ||
                source.get_Host() == game::TrustedClock::kSecondSntpHost)
        << source.get_Host();
    EXPECT_EQ(source.get_Port(), SntpTimeSource::kDefaultPort);
    EXPECT_EQ(fixed.get_Port(), 1) << "a fixed server ignores the redirect";
    // the process's own redirect, if it had one, comes back
    SntpTimeSource::RedirectDefaultServers(heldHost == SntpTimeSource::GetDefaultHost() ? "" : heldHost, heldPort);
}

// The return value tells whether the name was taken; a refused empty name leaves the former host
// in place.
TEST(SntpTimeSource, SetHostIgnoresAnEmptyName) {
    SntpTimeSource source("127.0.0.1", 1);
    EXPECT_FALSE(source.SetHost(""));
    EXPECT_EQ(source.get_Host(), "127.0.0.1");
    EXPECT_TRUE(source.SetHost("localhost"));
    EXPECT_EQ(source.get_Host(), "localhost");
}

}  // namespace
