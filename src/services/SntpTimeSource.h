#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/ITrustedTimeSource.h"

namespace game {

// One SNTP exchange per GetTime: a client request over UDP to the time server
// and the server's time back as UTC. A reply is the server's answer only when it
// comes from the address and port that were asked and echoes, as its originate
// time stamp, the random transmit stamp of the request; anything else arriving
// meanwhile is dropped and the wait goes on until the time-out. An answer that
// refuses (see IsValidReply) ends the exchange without a time.
//
// The answer is the server's transmit stamp as it stands, with no delay
// correction: the originate stamp only matches the reply to the request.
//
// The socket is connected to the server, so a closed port (the host answers
// "port unreachable") ends the exchange at once instead of at the time-out.
class SntpTimeSource : public ITrustedTimeSource {
public:
    static constexpr std::uint16_t kDefaultPort = 123;
    static constexpr int kDefaultTimeoutMs = 5000;
    static constexpr std::size_t kPacketSize = 48;
    static constexpr int kOriginateOffset = 24;
    static constexpr int kTransmitOffset = 40;

    // construction: the default server (chosen anew for every query from the
    // game settings) on port 123, or a fixed host and port
    SntpTimeSource();
    SntpTimeSource(std::string host, std::uint16_t port);
    ~SntpTimeSource() override;
    SntpTimeSource(const SntpTimeSource&) = delete;
    SntpTimeSource& operator=(const SntpTimeSource&) = delete;

    // ITrustedTimeSource. BeforeQuery (main thread) picks the default server
    // anew, so a changed setting takes effect at the next query, and clears a
    // Cancel; GetTime reads no game state and may run on any one thread at a
    // time. The failure names the server ("time.apple.com:123") and the cause.
    void BeforeQuery() override;
    [[nodiscard]] DateTime GetTime() override;
    void Cancel() override;
    [[nodiscard]] std::string DescribeFailure() const override { return failure; }

    // server
    // The first time server while GameSettings asks for it, else the second;
    // while the default servers are redirected, the redirect's host and port.
    [[nodiscard]] static std::string GetDefaultHost();
    [[nodiscard]] static std::uint16_t GetDefaultPort();
    // Replaces the default servers with one host and port for every source
    // made without a fixed host (an empty host lifts it), for a process that
    // must not ask outside hosts. Set it before any query starts.
    static void RedirectDefaultServers(std::string host, std::uint16_t port);
    // An empty name leaves the host unchanged.
    bool SetHost(const std::string& host);
    [[nodiscard]] const std::string& get_Host() const { return host; }
    [[nodiscard]] std::uint16_t get_Port() const { return port; }
    void set_TimeoutMs(int milliseconds) { timeoutMs = milliseconds; }

    // packet steps over the buffer
    // A client request (version 3, mode 3) with a fresh random transmit stamp.
    void BuildRequest();
    // False for a reply shorter than a packet (the buffer is then replaced by a
    // zeroed packet), one whose mode is not 4 (server), one whose leap indicator
    // is 3 (the server's clock is not synchronised), one whose stratum is not 1
    // to 15 (0 is a refusal, such as a rate limit) and one whose transmit stamp
    // is zero (the server gave no time).
    [[nodiscard]] bool IsValidReply();
    // Milliseconds of the 64-bit NTP time stamp at `offset`; ArgumentOutOfRange
    // past the end of the buffer.
    [[nodiscard]] std::uint64_t ReadTimestampMs(int offset) const;
    // 1900-01-01 00:00 plus `ms` milliseconds.
    [[nodiscard]] static DateTime NtpMillisToDateTime(std::uint64_t ms);
    [[nodiscard]] std::vector<std::uint8_t>& get_Buffer() { return buffer; }

private:
    [[nodiscard]] DateTime Exchange();
    [[nodiscard]] DateTime Fail(std::string cause);
    [[nodiscard]] std::string Server() const;

    std::vector<std::uint8_t> buffer;
    std::string host;
    std::uint16_t port = kDefaultPort;
    int timeoutMs = kDefaultTimeoutMs;
    bool fixedHost = false;
    static inline std::string redirectHost;
    static inline std::uint16_t redirectPort = kDefaultPort;
    std::uint64_t sentStamp = 0;
    std::string failure;
    // Readable while a Cancel holds (an eventfd; -1 when none could be made).
    int cancelFd = -1;
};

}  // namespace game
