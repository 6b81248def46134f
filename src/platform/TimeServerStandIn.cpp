/*
 * Runs a small UDP time server on the loopback address, with one worker thread for the one server
 * the process may hold. Start binds the socket, fixes the clock's base and launches the worker,
 * which answers requests until an eventfd wakes it to leave. The public calls share one Process
 * object and hold its lock, while the worker never takes that lock and so can be joined under it.
 * The worker reads fields that are set before it starts, and the answer count is atomic because
 * both sides touch it. ParseUtc stands apart and turns a date text into the seconds that Start
 * expects.
 */
#include "platform/TimeServerStandIn.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

namespace {

// The NTP header without extensions. A longer request is accepted, but only its first 48 bytes
// matter and the reply is always 48 bytes.
constexpr std::size_t kPacketSize = 48;
constexpr std::size_t kOriginateOffset = 24;
constexpr std::size_t kReceiveOffset = 32;
constexpr std::size_t kTransmitOffset = 40;
// 1900-01-01 lies this many days before 1970-01-01.
constexpr std::int64_t kDaysFrom1900To1970 = 25567;
// The first count of seconds that no longer fits the 32-bit seconds field of a time stamp.
constexpr std::uint64_t kEraSeconds = 1ULL << 32;

struct Server {
    int socketFd = -1;
    int wakeFd = -1;
    std::uint16_t port = 0;
    std::uint64_t baseSeconds = 0;
    // Monotonic, so a change of the machine's wall clock does not move the served time.
    std::chrono::steady_clock::time_point started;
    std::atomic<int> answered{0};
    // Must be joined before the Server is destroyed, since destroying a joinable std::thread ends
    // the process.
    std::thread worker;
};

struct Process {
    std::mutex lock;
    std::unique_ptr<Server> server;
    ~Process() { StopLocked(); }
    // Apart from the destructor, callers hold the lock. The order matters: wake the worker, join
    // it, and only then close the descriptors, so that it never polls a closed or reused one. The
    // Server goes last because the worker holds a raw pointer to it.
    void StopLocked() {
        if (!server) return;
        if (server->wakeFd >= 0) (void)::eventfd_write(server->wakeFd, 1);
        if (server->worker.joinable()) server->worker.join();
        if (server->socketFd >= 0) ::close(server->socketFd);
        if (server->wakeFd >= 0) ::close(server->wakeFd);
        server.reset();
    }
};

Process& State() {
    static Process process;
    return process;
}

// Writes the highest byte first: 0x01020304 at offset 16 puts 1, 2, 3, 4 into bytes 16 to 19.
void PutBigEndian32(std::array<std::uint8_t, kPacketSize>& bytes, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// The server's clock now, as a 64-bit NTP time stamp.
std::uint64_t StampNow(const Server& server) {
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - server.started).count();
    // Whole seconds fill the upper half of the stamp and the rest becomes a binary fraction. With
    // a base of 100 and 1.5 s elapsed, seconds is 101 and fraction is 500,000,000 * 2^32 / 10^9 =
    // 0x80000000. The remainder is below 2^30, so the shift by 32 cannot overflow 64 bits.
    const std::uint64_t seconds = server.baseSeconds + static_cast<std::uint64_t>(elapsed / 1'000'000'000);
    const std::uint64_t fraction = (static_cast<std::uint64_t>(elapsed % 1'000'000'000) << 32) / 1'000'000'000;
    return (seconds << 32) | fraction;
}

// The worker's loop. It uses the Server without the lock, which holds because StopLocked joins
// this thread before freeing anything.
void Serve(Server* server) {
    std::array<std::uint8_t, 512> datagram{};
    for (;;) {
        pollfd waiting[2] = {{server->socketFd, POLLIN, 0}, {server->wakeFd, POLLIN, 0}};
        // Waits without a time-out, so the eventfd is what ends an idle server.
        const int ready = ::poll(waiting, 2, -1);
        if (ready < 0 && errno == EINTR) continue;
        // The wake-up is tested before the socket, so a stop wins over requests still queued.
        if (ready < 0 || (waiting[1].revents & POLLIN) != 0) return;
        sockaddr_in client{};
        socklen_t length = sizeof client;
        const ssize_t received = ::recvfrom(server->socketFd, datagram.data(), datagram.size(), 0,
                                            reinterpret_cast<sockaddr*>(&client), &length);
        // The signed comparison also catches the -1 of a failed receive, which would be a huge
        // number if compared as unsigned.
        if (received < static_cast<ssize_t>(kPacketSize)) continue;
        // The first byte packs two leap bits, three version bits and three mode bits: 0x23 is
        // version 4, mode 3 (client), and is answered with 0x24, version 4, mode 4 (server).
        const int version = (datagram[0] >> 3) & 7;
        const int mode = datagram[0] & 7;
        if (mode != 3 || version < 1 || version > 4) continue;

        std::array<std::uint8_t, kPacketSize> reply{};
        reply[0] = static_cast<std::uint8_t>((version << 3) | 4);  // no leap warning, the client's version, server
        reply[1] = 1;                                               // stratum 1: a reference clock of its own
        reply[2] = datagram[2];                                     // the client's poll interval
        reply[3] = static_cast<std::uint8_t>(-20);                  // precision: about a microsecond
        const char reference[] = {'L', 'O', 'C', 'L'};
        for (std::size_t i = 0; i < 4; ++i) reply[12 + i] = static_cast<std::uint8_t>(reference[i]);
        // The client matches the reply to its request by this echo, so the bytes are copied
        // untouched.
        for (std::size_t i = 0; i < 8; ++i) reply[kOriginateOffset + i] = datagram[kTransmitOffset + i];
        const std::uint64_t now = StampNow(*server);
        // Offset 16 is the reference stamp. One reading of the clock fills all three fields, so
        // the server reports no processing time between receiving and sending.
        for (const std::size_t offset : {std::size_t{16}, kReceiveOffset, kTransmitOffset}) {
            PutBigEndian32(reply, offset, static_cast<std::uint32_t>(now >> 32));
            PutBigEndian32(reply, offset + 4, static_cast<std::uint32_t>(now));
        }
        // Counted before the reply leaves, so a client holding it reads the count.
        ++server->answered;
        // A reply that could not be sent whole is taken off the count again.
        if (::sendto(server->socketFd, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&client), length) !=
            static_cast<ssize_t>(reply.size()))
            --server->answered;
    }
}

// Reads a field of fixed width. The end check refuses a field that from_chars leaves early, such
// as "1x", which would otherwise pass as 1.
bool ReadNumber(std::string_view text, std::size_t at, std::size_t digits, int& value) {
    if (at + digits > text.size()) return false;
    const char* first = text.data() + at;
    const auto [end, error] = std::from_chars(first, first + digits, value);
    return error == std::errc() && end == first + digits;
}

}  // namespace

std::optional<std::uint64_t> TimeServerStandIn::ParseUtc(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SSZ
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(text, 0, 4, year) || !ReadNumber(text, 5, 2, month) || !ReadNumber(text, 8, 2, day) ||
        !ReadNumber(text, 11, 2, hour) || !ReadNumber(text, 14, 2, minute) || !ReadNumber(text, 17, 2, second))
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // date.ok() knows month lengths and leap years, so 2023-02-29 is refused. A leap second
    // written as 60 is refused too.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    // 1970-01-01 gives 0 + 25567 days, which is 2,208,988,800 seconds. The sign is tested before
    // the cast to unsigned below.
    const std::int64_t days = std::chrono::sys_days(date).time_since_epoch().count() + kDaysFrom1900To1970;
    if (days < 0) return std::nullopt;
    const std::uint64_t seconds = static_cast<std::uint64_t>(days) * 86400 + hour * 3600 + minute * 60 + second;
    // The last moment accepted is 2036-02-07T06:28:15Z, one second before the 32-bit count wraps.
    if (seconds >= kEraSeconds) return std::nullopt;
    return seconds;
}

std::optional<std::uint16_t> TimeServerStandIn::Start(std::uint64_t ntpSeconds) {
    Process& process = State();
    std::lock_guard guard(process.lock);
    // The old server goes first, even if the new one then fails to start, in which case none is
    // running.
    process.StopLocked();
    auto server = std::make_unique<Server>();
    server->socketFd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    server->wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // The port stays 0, which asks the system for a free one; getsockname then overwrites the
    // address with the port actually given.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (server->socketFd < 0 || server->wakeFd < 0 ||
        ::bind(server->socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(server->socketFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (server->socketFd >= 0) ::close(server->socketFd);
        if (server->wakeFd >= 0) ::close(server->wakeFd);
        return std::nullopt;
    }
    server->port = ntohs(address.sin_port);
    server->baseSeconds = ntpSeconds;
    server->started = std::chrono::steady_clock::now();
    // The clock fields are set before this line because the thread reads them at once. Moving the
    // unique_ptr afterwards does not move the Server, so the thread's pointer stays valid.
    server->worker = std::thread(Serve, server.get());
    process.server = std::move(server);
    return process.server->port;
}

void TimeServerStandIn::Stop() {
    Process& process = State();
    std::lock_guard guard(process.lock);
    process.StopLocked();
}

bool TimeServerStandIn::get_IsRunning() {
    Process& process = State();
    std::lock_guard guard(process.lock);
    return process.server != nullptr;
}

std::uint16_t TimeServerStandIn::get_Port() {
    Process& process = State();
    std::lock_guard guard(process.lock);
    return process.server ? process.server->port : 0;
}

int TimeServerStandIn::get_Answered() {
    Process& process = State();
    std::lock_guard guard(process.lock);
    return process.server ? process.server->answered.load() : 0;
}

}  // namespace platform
