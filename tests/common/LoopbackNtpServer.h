#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

// A small NTP responder on 127.0.0.1 (ephemeral port) for one test. Each
// request is answered as `mode` says; it stops when destroyed.
class LoopbackNtpServer {
public:
    enum class Mode {
        Good,            // a server reply echoing the request's transmit stamp
        WrongOriginate,  // a server reply echoing some other stamp
        OtherSender,     // a good reply, but sent from another port
        WrongMode,       // mode 5 (broadcast) instead of 4
        Short,           // 47 bytes
        Silent,          // no reply at all
        Unsynchronised,  // leap indicator 3: the server has no time of its own
        Kiss,            // stratum 0, reference "RATE": a rate-limit refusal
        StratumSixteen,  // stratum 16: unsynchronised
    };

    // The reply's transmit stamp: whole seconds since 1900 and the fraction.
    LoopbackNtpServer(Mode mode, std::uint32_t seconds, std::uint32_t fraction = 0);
    ~LoopbackNtpServer();
    LoopbackNtpServer(const LoopbackNtpServer&) = delete;
    LoopbackNtpServer& operator=(const LoopbackNtpServer&) = delete;

    // Holds each reply `milliseconds` before sending it. With `stamped` the
    // receive stamp says so (the server took that long); without, receive and
    // transmit stamps are equal and the hold looks like network delay. Call
    // before the first request.
    void set_Hold(int milliseconds, bool stamped) {
        holdMs = milliseconds;
        holdStamped = stamped;
    }

    [[nodiscard]] std::uint16_t get_Port() const { return port; }
    [[nodiscard]] int get_Requests() const { return requests.load(); }

private:
    void Serve();

    Mode mode;
    std::uint32_t seconds;
    std::uint32_t fraction;
    std::atomic<int> holdMs{0};
    std::atomic<bool> holdStamped{false};
    int socketFd = -1;
    int otherFd = -1;
    std::uint16_t port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> requests{0};
    std::thread worker;
};
