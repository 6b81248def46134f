/*
 * Asks one time server over UDP for the time and returns its transmit stamp as a UTC date.
 * BeforeQuery settles the host and port and empties the cancel eventfd. GetTime then runs
 * Exchange, which resolves the name, connects a socket, sends the packet from BuildRequest and
 * polls socket and eventfd together until an answer, a cancel or the deadline ends the wait. One
 * buffer holds first the request and then the reply, so the random stamp is kept apart in
 * sentStamp for the comparison. Failures come back as DateTime::MinValue with the cause in
 * failure.
 */
#include "services/SntpTimeSource.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>
#include <utility>

#include "debug/GameSettings.h"
#include "engine/Exceptions.h"
#include "services/TrustedClock.h"

namespace game {

namespace {

// Closes the socket on every path out of the exchange.
class SocketHandle {
public:
    // Takes over the descriptor, even a negative one, so the result of a failed socket call can be
    // wrapped first and tested afterwards.
    explicit SocketHandle(int fd_) : fd(fd_) {}
    ~SocketHandle() {
        if (fd >= 0) ::close(fd);
    }
    // A copy would close the same descriptor a second time, by when the number may belong to
    // another file.
    SocketHandle(const SocketHandle&) = delete;
    SocketHandle& operator=(const SocketHandle&) = delete;
    [[nodiscard]] int get() const { return fd; }

private:
    int fd;
};

// Ports and addresses are compared in network byte order on both sides, so nothing needs
// converting. The length checks keep the casts from reading fields the sender's address does not
// fill; a family other than IPv4 or IPv6 never matches.
bool SameEndpoint(const sockaddr_storage& a, const sockaddr* b, socklen_t bLength) {
    if (a.ss_family != b->sa_family) return false;
    if (a.ss_family == AF_INET && bLength >= sizeof(sockaddr_in)) {
        const auto& x = reinterpret_cast<const sockaddr_in&>(a);
        const auto& y = *reinterpret_cast<const sockaddr_in*>(b);
        return x.sin_port == y.sin_port && x.sin_addr.s_addr == y.sin_addr.s_addr;
    }
    if (a.ss_family == AF_INET6 && bLength >= sizeof(sockaddr_in6)) {
        const auto& x = reinterpret_cast<const sockaddr_in6&>(a);
        const auto& y = *reinterpret_cast<const sockaddr_in6*>(b);
        return x.sin6_port == y.sin6_port && std::memcmp(&x.sin6_addr, &y.sin6_addr, sizeof(in6_addr)) == 0;
    }
    return false;
}

// The caller guarantees eight bytes from offset on. Six zero bytes followed by 01 02 give 0x0102,
// that is 258.
std::uint64_t ReadBigEndian64(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i) value = (value << 8) | bytes[offset + i];
    return value;
}

}  // namespace

// The eventfd must be non-blocking: BeforeQuery reads it even when no Cancel is pending, and a
// blocking read would hang there.
SntpTimeSource::SntpTimeSource()
    : buffer(kPacketSize, 0),
      host(GetDefaultHost()),
      port(GetDefaultPort()),
      cancelFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

SntpTimeSource::SntpTimeSource(std::string host_, std::uint16_t port_)
    : buffer(kPacketSize, 0),
      host(std::move(host_)),
      port(port_),
      fixedHost(true),
      cancelFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

SntpTimeSource::~SntpTimeSource() {
    if (cancelFd >= 0) ::close(cancelFd);
}

std::string SntpTimeSource::GetDefaultHost() {
    // A non-empty redirectHost switches host and port together; while it is empty, redirectPort is
    // ignored.
    if (!redirectHost.empty()) return redirectHost;
    return GameSettings::GetNotFlag87() ? TrustedClock::kFirstSntpHost : TrustedClock::kSecondSntpHost;
}

std::uint16_t SntpTimeSource::GetDefaultPort() {
    return redirectHost.empty() ? kDefaultPort : redirectPort;
}

void SntpTimeSource::RedirectDefaultServers(std::string host, std::uint16_t port) {
    redirectHost = std::move(host);
    redirectPort = port;
}

// fixedHost stays as it was, so a source made by the default constructor keeps this name only
// until its next BeforeQuery.
bool SntpTimeSource::SetHost(const std::string& newHost) {
    if (newHost.empty()) return false;
    host = newHost;
    return true;
}

void SntpTimeSource::BuildRequest() {
    // The previous reply may have left the buffer longer than a packet, so its size is reset along
    // with its bytes.
    buffer.assign(kPacketSize, 0);
    // 0x1B is 00 011 011 in bits: leap indicator 0, version 3, mode 3.
    buffer[0] = 0x1B;
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    sentStamp = generator();
    if (sentStamp == 0) sentStamp = 1;  // an all-zero stamp would match an empty originate field
    // The highest byte goes first (shift 56, down to 0), the order in which ReadBigEndian64 puts
    // the echoed stamp together again.
    for (std::size_t i = 0; i < 8; ++i)
        buffer[kTransmitOffset + i] = static_cast<std::uint8_t>(sentStamp >> (56 - 8 * i));
}

bool SntpTimeSource::IsValidReply() {
    if (buffer.size() < kPacketSize) {
        buffer.assign(kPacketSize, 0);
        return false;
    }
    // The first byte packs three fields: 0x1C (00 011 100) gives leap indicator 0 and mode 4 and
    // passes, while 0xDC (11 011 100) gives leap indicator 3 and fails.
    const int leapIndicator = buffer[0] >> 6;
    const int mode = buffer[0] & 7;
    const int stratum = buffer[1];
    return mode == 4 && leapIndicator != 3 && stratum >= 1 && stratum <= 15 &&
           ReadBigEndian64(buffer, kTransmitOffset) != 0;
}

std::uint64_t SntpTimeSource::ReadTimestampMs(int offset) const {
    // The sign is tested before the cast: -1 would turn into the largest size_t, wrap to 7 when 8
    // is added, and pass. In a 48-byte buffer offset 40 is the last one allowed.
    if (offset < 0 || static_cast<std::size_t>(offset) + 8 > buffer.size())
        throw engine::ArgumentOutOfRangeException("The time stamp at " + std::to_string(offset) +
                                                   " lies past the end of the packet");
    std::uint64_t seconds = 0;
    std::uint64_t fraction = 0;
    for (int i = 0; i < 4; ++i) seconds = (seconds << 8) | buffer[offset + i];
    for (int i = 4; i < 8; ++i) fraction = (fraction << 8) | buffer[offset + i];
    // The fraction counts units of 1/2^32 second. Multiplying before the shift keeps the
    // milliseconds: 0x80000000 gives 500. The product fits easily, as the fraction is below 2^32.
    return seconds * 1000 + ((fraction * 1000) >> 32);
}

DateTime SntpTimeSource::NtpMillisToDateTime(std::uint64_t ms) {
    static const DateTime epoch = DateTime::FromCivil(1900, 1, 1, 0, 0, 0);
    // A millisecond is 10,000 ticks, so 1,500 ms add 15,000,000.
    return epoch.Add(TimeSpan{static_cast<std::int64_t>(ms) * 10'000});
}

void SntpTimeSource::BeforeQuery() {
    if (!fixedHost) {
        host = GetDefaultHost();
        port = GetDefaultPort();
    }
    eventfd_t pending = 0;
    // One read sets the counter back to zero however many Cancels added to it, so an earlier
    // Cancel does not end the coming query.
    if (cancelFd >= 0) (void)::eventfd_read(cancelFd, &pending);
}

void SntpTimeSource::Cancel() {
    // Exchange polls the eventfd without reading it, so a Cancel that arrives before the poll is
    // still noticed there.
    if (cancelFd >= 0) (void)::eventfd_write(cancelFd, 1);
}

DateTime SntpTimeSource::GetTime() {
    failure.clear();
    DateTime result = DateTime::MinValue();
    try {
        result = Exchange();
    } catch (const std::exception& error) {
        result = Fail(error.what());
    } catch (...) {
        result = Fail("the exchange failed");
    }
    return DateTime(result.get_Ticks(), DateTimeKind::Utc);
}

std::string SntpTimeSource::Server() const {
    // An IPv6 address has colons of its own, so brackets set the port apart: ::1 with port 123
    // becomes [::1]:123.
    return (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

DateTime SntpTimeSource::Fail(std::string cause) {
    failure = "the time server " + Server() + " gave no time: " + std::move(cause);
    return DateTime::MinValue();
}

DateTime SntpTimeSource::Exchange() {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_protocol = IPPROTO_UDP;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (const int code = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); code != 0 || found == nullptr) {
        if (found != nullptr) ::freeaddrinfo(found);
        return Fail(std::string("the name does not resolve (") + ::gai_strerror(code) + ")");
    }
    // The address is copied out so that the resolver's list can be freed here, ahead of the many
    // returns below.
    sockaddr_storage server{};
    const socklen_t serverLength = found->ai_addrlen;
    std::memcpy(&server, found->ai_addr, found->ai_addrlen);
    const int family = found->ai_family;
    ::freeaddrinfo(found);

    SocketHandle socket(::socket(family, SOCK_DGRAM, IPPROTO_UDP));
    if (socket.get() < 0) return Fail(std::string("no socket (") + std::strerror(errno) + ")");
    // Whole seconds and the rest in microseconds: 2500 ms becomes 2 s and 500,000 us.
    timeval timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    ::setsockopt(socket.get(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    // Connected, the socket hears the host's "port unreachable" as an error.
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&server), serverLength) != 0)
        return Fail(std::strerror(errno));

    BuildRequest();
    if (::send(socket.get(), buffer.data(), buffer.size(), 0) != static_cast<ssize_t>(buffer.size()))
        return Fail(std::string("the request was not sent (") + std::strerror(errno) + ")");

    // The deadline counts from the sent request, so name lookup is not part of it. A steady clock
    // keeps changes of the system time from stretching or cutting the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::vector<std::uint8_t> datagram(512);
    for (;;) {
        // Worked out anew on each round, so a stream of foreign datagrams cannot prolong the wait.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return Fail("no answer within " + std::to_string(timeoutMs) + " ms");
        pollfd waiting[2] = {{socket.get(), POLLIN, 0}, {cancelFd, POLLIN, 0}};
        const int ready = ::poll(waiting, cancelFd >= 0 ? 2 : 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return Fail(std::strerror(errno));
        if (ready == 0) return Fail("no answer within " + std::to_string(timeoutMs) + " ms");
        // Tested before the socket is read, so a Cancel wins over a reply that arrived with it.
        if (cancelFd >= 0 && (waiting[1].revents & POLLIN) != 0) return Fail("the query was cancelled");

        sockaddr_storage sender{};
        socklen_t senderLength = sizeof sender;
        const ssize_t received = ::recvfrom(socket.get(), datagram.data(), datagram.size(), 0,
                                            reinterpret_cast<sockaddr*>(&sender), &senderLength);
        if (received < 0) {
            // A readable socket can still turn out to have nothing to deliver; the wait then goes
            // on. Other errors, such as a refused connection, end the query.
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            return Fail(std::strerror(errno));
        }
        // A datagram from anyone but the server asked is somebody else's (or forged).
        if (!SameEndpoint(server, reinterpret_cast<const sockaddr*>(&sender), senderLength)) continue;
        buffer.assign(datagram.begin(), datagram.begin() + received);
        if (buffer.size() < kPacketSize) {
            (void)IsValidReply();  // too short to tell whose it is
            continue;
        }
        // A reply that does not echo our stamp answers some other request.
        if (ReadBigEndian64(buffer, kOriginateOffset) != sentStamp) continue;
        // The server answered us but gave no usable time: the query failed.
        if (!IsValidReply()) return Fail("the server answered without a usable time");
        // The server's transmit stamp, as it stands.
        return NtpMillisToDateTime(ReadTimestampMs(kTransmitOffset));
    }
}

}  // namespace game
