#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The device's own time server: an NTP server on the loopback address (a free
// UDP port) that answers every client request (version 1 to 4, mode 3) as a
// synchronised stratum-1 server would, with a clock that stands at a fixed
// moment when the server starts and runs on from there with the machine's
// monotonic clock. Its reply echoes the request's transmit stamp as its
// originate stamp and carries equal receive and transmit stamps. One server
// per process, served on a thread of its own; anything but a client request
// gets no answer.
class TimeServerStandIn {
public:
    // Seconds since 1900-01-01 00:00 UTC (the NTP era 0) of "YYYY-MM-DDTHH:MM:SSZ";
    // nothing for text of another form, an impossible date or one outside the era.
    [[nodiscard]] static std::optional<std::uint64_t> ParseUtc(std::string_view text);

    // Starts the server with its clock at `ntpSeconds` (a running one is stopped
    // first); its port, or nothing when no loopback socket could be had.
    static std::optional<std::uint16_t> Start(std::uint64_t ntpSeconds);
    // Stops the server; nothing when none runs.
    static void Stop();
    [[nodiscard]] static bool get_IsRunning();
    // 127.0.0.1
    [[nodiscard]] static const char* get_Host() { return "127.0.0.1"; }
    // The running server's port, else 0.
    [[nodiscard]] static std::uint16_t get_Port();
    // The client requests answered since the server started.
    [[nodiscard]] static int get_Answered();

    TimeServerStandIn() = delete;
};

}  // namespace platform
