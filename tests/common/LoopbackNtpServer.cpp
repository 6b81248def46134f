/*
 * The constructor binds two loopback sockets and starts a worker thread, which polls the first
 * socket, builds each reply from the request and the configured stamp, and alters it as the mode
 * asks. The stop flag, hold settings and request count are atomics because the test's thread and
 * the worker share them. The mode and stamps are set before the thread starts and then only read.
 * Destruction stops the worker before closing its sockets.
 */
#include "common/LoopbackNtpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <vector>

namespace {

int BindLoopback(std::uint16_t& port) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (fd < 0) throw std::runtime_error("no UDP socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one.
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot bind 127.0.0.1");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

void PutBigEndian32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

}  // namespace

LoopbackNtpServer::LoopbackNtpServer(Mode mode_, std::uint32_t seconds_, std::uint32_t fraction_)
    : mode(mode_), seconds(seconds_), fraction(fraction_) {
    socketFd = BindLoopback(port);
    std::uint16_t otherPort = 0;
    otherFd = BindLoopback(otherPort);
    // Started last, since Serve uses both descriptors.
    worker = std::thread([this] { Serve(); });
}

LoopbackNtpServer::~LoopbackNtpServer() {
    stopping = true;
    if (worker.joinable()) worker.join();
    ::close(socketFd);
    ::close(otherFd);
}

void LoopbackNtpServer::Serve() {
    std::vector<std::uint8_t> packet(512);
    while (!stopping) {
        pollfd waiting{socketFd, POLLIN, 0};
        // The 20 ms timeout lets an idle worker notice the stop flag, so the destructor's join
        // returns.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        sockaddr_in client{};
        socklen_t length = sizeof client;
        const ssize_t received = ::recvfrom(socketFd, packet.data(), packet.size(), 0,
                                            reinterpret_cast<sockaddr*>(&client), &length);
        // Errors (-1) and datagrams too short to hold the transmit stamp at bytes 40 to 47 are
        // dropped uncounted.
        if (received < 48) continue;
        ++requests;
        if (mode == Mode::Silent) continue;

        std::vector<std::uint8_t> reply(48, 0);
        reply[0] = static_cast<std::uint8_t>(mode == Mode::WrongMode ? 0x1D : 0x1C);  // version 3, mode 5 or 4
        if (mode == Mode::Unsynchronised) reply[0] |= 0xC0;                            // leap indicator 3
        reply[1] = mode == Mode::Kiss ? 0 : mode == Mode::StratumSixteen ? 16 : 2;     // stratum
        if (mode == Mode::Kiss) {
            const char code[] = {'R', 'A', 'T', 'E'};
            for (std::size_t i = 0; i < 4; ++i) reply[12 + i] = static_cast<std::uint8_t>(code[i]);
        }
        for (std::size_t i = 0; i < 8; ++i) reply[24 + i] = packet[40 + i];           // originate = their transmit
        // XOR with a nonzero value changes the byte whatever the client sent.
        if (mode == Mode::WrongOriginate) reply[31] ^= 0x5A;
        // Receive stamp: the transmit stamp, less the hold when the server owns up to it.
        const int hold = holdMs.load();
        const std::uint64_t transmit = (static_cast<std::uint64_t>(seconds) << 32) | fraction;
        // Milliseconds become 32.32 fixed point: 500 gives 0x80000000, half a second. Subtracting
        // from the joined 64-bit stamp borrows across the halves, so 100 s less 500 ms is 99 s and
        // 0x80000000.
        const std::uint64_t held = holdStamped ? (static_cast<std::uint64_t>(hold) << 32) / 1000 : 0;
        PutBigEndian32(reply, 32, static_cast<std::uint32_t>((transmit - held) >> 32));
        PutBigEndian32(reply, 36, static_cast<std::uint32_t>(transmit - held));
        PutBigEndian32(reply, 40, seconds);
        PutBigEndian32(reply, 44, fraction);
        if (hold > 0) std::this_thread::sleep_for(std::chrono::milliseconds(hold));
        // Cut only now, because the stamp writes above reach byte 47.
        if (mode == Mode::Short) reply.resize(47);
        const int from = mode == Mode::OtherSender ? otherFd : socketFd;
        (void)::sendto(from, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&client), length);
    }
}
