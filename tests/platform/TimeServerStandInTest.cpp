/*
 * Tests a small SNTP server on the loopback address with real UDP datagrams. ClientRequest builds
 * a 48-byte request, Exchange sends it and waits for the reply, and ReadBigEndian takes numbers
 * from the reply at fixed offsets. The last two tests go through DeviceProfile::StartTimeServer,
 * which takes the start time from the profile's JSON and writes the server's port back into it.
 * There is one server per process: Start replaces a running one, and the fixture stops it after
 * each test.
 */
#include "platform/TimeServerStandIn.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/LogCapture.h"
#include "platform/DeviceProfile.h"

using platform::DeviceProfile;
using platform::TimeServerStandIn;

namespace {

// 1 June 2027, 12:00 UTC, in seconds since 1900.
constexpr std::uint64_t kNoon = 4020840000ULL;

// Shifts in one byte at a time, highest first: bytes 1, 2 give 1 * 256 + 2 = 258. At most 8 bytes
// fit the result, and the range must lie inside the vector, so callers assert the reply's length
// first.
std::uint64_t ReadBigEndian(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value = (value << 8) | bytes[offset + i];
    return value;
}

// One datagram to 127.0.0.1:`port`, and the reply within `waitMs` (empty when none came).
std::vector<std::uint8_t> Exchange(std::uint16_t port, const std::vector<std::uint8_t>& request, int waitMs = 1000) {
    // A new socket for each exchange keeps a late reply to an earlier request from being taken for
    // this one's.
    const int fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    EXPECT_GE(fd, 0);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    server.sin_port = htons(port);
    (void)::sendto(fd, request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&server), sizeof server);
    // Larger than the 48 bytes expected, so an overlong reply shows in the size instead of being
    // cut to fit.
    std::vector<std::uint8_t> reply(512);
    pollfd waiting{fd, POLLIN, 0};
    ssize_t received = -1;
    if (::poll(&waiting, 1, waitMs) == 1) received = ::recv(fd, reply.data(), reply.size(), 0);
    ::close(fd);
    // A timeout leaves received at -1, which becomes an empty vector like a failed receive.
    reply.resize(received > 0 ? static_cast<std::size_t>(received) : 0);
    return reply;
}

// The first byte packs leap indicator (2 bits), version (3) and mode (3): 0x1B is 00 011 011,
// version 3 and mode 3, a client. Bytes 40 to 47 are the transmit stamp; its eight different
// values let a test recognise the echo at offset 24.
std::vector<std::uint8_t> ClientRequest(std::uint8_t first = 0x1B) {
    std::vector<std::uint8_t> request(48, 0);
    request[0] = first;
    const std::array<std::uint8_t, 8> stamp = {1, 2, 3, 4, 5, 6, 7, 8};
    for (std::size_t i = 0; i < 8; ++i) request[40 + i] = stamp[i];
    return request;
}

class StandInTest : public ::testing::Test {
protected:
    void TearDown() override { TimeServerStandIn::Stop(); }
};

}  // namespace

TEST(TimeServerStandInParse, TakesAUtcTimeOfItsOneFormAndRefusesTheRest) {
    // The first second of 1900 is a valid 0, so refusal has to be an empty optional. The upper
    // limit is 2^32 - 1, the most a 32-bit seconds field holds. The leap day is 272.5 days after
    // kNoon: 4020840000 + 23544000 = 4044384000.
    const struct {
        const char* text;
        std::optional<std::uint64_t> seconds;
    } cases[] = {
        {"2027-06-01T12:00:00Z", kNoon},
        {"1900-01-01T00:00:00Z", 0},
        {"2036-02-07T06:28:15Z", 4294967295ULL},  // the era's last second
        {"2036-02-07T06:28:16Z", std::nullopt},   // past the era
        {"1899-12-31T23:59:59Z", std::nullopt},
        {"2027-02-29T00:00:00Z", std::nullopt},   // no such day
        {"2028-02-29T00:00:00Z", 4044384000ULL},  // a leap day
        {"2027-06-01T24:00:00Z", std::nullopt},
        {"2027-06-01 12:00:00Z", std::nullopt},
        {"2027-06-01T12:00:00", std::nullopt},
        {"2027-6-01T12:00:00Z", std::nullopt},
        {"2027-06-01T12:00:0xZ", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& test : cases) EXPECT_EQ(TimeServerStandIn::ParseUtc(test.text), test.seconds) << test.text;
}

TEST_F(StandInTest, AnswersAClientRequestAsASynchronisedServerAtItsTime) {
    const std::optional<std::uint16_t> port = TimeServerStandIn::Start(kNoon);
    ASSERT_TRUE(port.has_value());
    EXPECT_TRUE(TimeServerStandIn::get_IsRunning());
    EXPECT_EQ(TimeServerStandIn::get_Port(), *port);
    const std::vector<std::uint8_t> reply = Exchange(*port, ClientRequest(0x23));  // version 4, mode 3
    ASSERT_EQ(reply.size(), 48U);
    EXPECT_EQ(reply[0] & 7, 4) << "server mode";
    EXPECT_EQ((reply[0] >> 3) & 7, 4) << "the client's version";
    EXPECT_EQ(reply[0] >> 6, 0) << "no leap warning: synchronised";
    EXPECT_EQ(reply[1], 1) << "stratum";
    EXPECT_EQ(ReadBigEndian(reply, 24, 8), 0x0102030405060708ULL) << "the request's transmit stamp echoed";
    // A stamp is four bytes of whole seconds and four of fraction; reading only the first four
    // gives a number to compare with kNoon.
    const std::uint64_t transmit = ReadBigEndian(reply, 40, 4);
    EXPECT_GE(transmit, kNoon);
    EXPECT_LE(transmit, kNoon + 5) << "the clock runs on from its start, no faster";
    EXPECT_EQ(ReadBigEndian(reply, 32, 8), ReadBigEndian(reply, 40, 8)) << "received and sent at once";
    EXPECT_EQ(TimeServerStandIn::get_Answered(), 1);
}

TEST_F(StandInTest, LeavesWhatIsNoClientRequestUnanswered) {
    const std::optional<std::uint16_t> port = TimeServerStandIn::Start(kNoon);
    ASSERT_TRUE(port.has_value());
    // One byte short of a full request. The other two have full length but the wrong first byte:
    // 0x1C is mode 4, and 0x03 is mode 3 with version 0. Each costs the full 200 ms, as silence
    // shows only by waiting.
    std::vector<std::uint8_t> shortRequest = ClientRequest();
    shortRequest.resize(47);
    for (const std::vector<std::uint8_t>& request :
         {shortRequest, ClientRequest(0x1C) /* a server's reply */, ClientRequest(0x03) /* version 0 */})
        EXPECT_TRUE(Exchange(*port, request, 200).empty());
    EXPECT_EQ(TimeServerStandIn::get_Answered(), 0);
    // Still serving.
    EXPECT_EQ(Exchange(*port, ClientRequest()).size(), 48U);
}

TEST_F(StandInTest, ARestartTakesTheNewTimeAndAStopEndsTheAnswers) {
    ASSERT_TRUE(TimeServerStandIn::Start(kNoon).has_value());
    // Started over the running server, one day later. A clock kept from the first start would
    // answer near kNoon and miss the bound below by almost 86400 seconds.
    const std::optional<std::uint16_t> port = TimeServerStandIn::Start(kNoon + 86400);
    ASSERT_TRUE(port.has_value());
    const std::vector<std::uint8_t> reply = Exchange(*port, ClientRequest());
    ASSERT_EQ(reply.size(), 48U);
    EXPECT_GE(ReadBigEndian(reply, 40, 4), kNoon + 86400);
    TimeServerStandIn::Stop();
    EXPECT_FALSE(TimeServerStandIn::get_IsRunning());
    EXPECT_EQ(TimeServerStandIn::get_Port(), 0);
    // Sent to the port remembered from the start, since get_Port is already 0.
    EXPECT_TRUE(Exchange(*port, ClientRequest(), 200).empty());
}

TEST_F(StandInTest, AProfilesStandInBecomesItsTimeServerAndOneWithoutStopsIt) {
    LogCapture log;
    // Port 9 is there to be overwritten: the call changes this JSON in place, and the exchange
    // below uses the port it finds there.
    nlohmann::json services = {{"timeServer", {{"standIn", "2027-06-01T12:00:00Z"}, {"host", "127.0.0.1"}, {"port", 9}}}};
    DeviceProfile::StartTimeServer(services, "phone.json");
    ASSERT_TRUE(TimeServerStandIn::get_IsRunning());
    EXPECT_EQ(services["timeServer"]["host"], "127.0.0.1");
    EXPECT_EQ(services["timeServer"]["port"], TimeServerStandIn::get_Port());
    const std::vector<std::uint8_t> reply = Exchange(services["timeServer"]["port"].get<std::uint16_t>(), ClientRequest());
    ASSERT_EQ(reply.size(), 48U);
    EXPECT_GE(ReadBigEndian(reply, 40, 4), kNoon);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();

    // No standIn here, so the server from the first profile is stopped and the named port 9 is
    // left alone.
    nlohmann::json silent = {{"timeServer", {{"host", "127.0.0.1"}, {"port", 9}}}};
    DeviceProfile::StartTimeServer(silent, "silent.json");
    EXPECT_FALSE(TimeServerStandIn::get_IsRunning());
    EXPECT_EQ(silent["timeServer"]["port"], 9);
}

TEST_F(StandInTest, AStandInOfAnotherFormIsNamedInAWarningAndTheNamedServerStays) {
    // The second value is the right number of seconds, but only text in the UTC form is taken, so
    // a number is refused too.
    for (const nlohmann::json& value : {nlohmann::json("1 June 2027"), nlohmann::json(4020840000ULL)}) {
        LogCapture log;
        // Running beforehand, so the check below proves that a refused value also stops the server
        // in place.
        ASSERT_TRUE(TimeServerStandIn::Start(kNoon).has_value());
        nlohmann::json services = {{"timeServer", {{"standIn", value}, {"host", "127.0.0.1"}, {"port", 9}}}};
        DeviceProfile::StartTimeServer(services, "phone.json");
        EXPECT_FALSE(TimeServerStandIn::get_IsRunning()) << value;
        EXPECT_EQ(services["timeServer"]["port"], 9) << value;
        ASSERT_EQ(log.Count(engine::LogType::Warning), 1) << log.Dump();
        EXPECT_NE(log.Dump().find("phone.json"), std::string::npos) << log.Dump();
        EXPECT_NE(log.Dump().find("standIn"), std::string::npos) << log.Dump();
    }
}
