// The main of every test executable. Before any test runs, HOME and the XDG folders point into a
// fresh, empty temporary folder, so that nothing a test does reaches the user's own home (the game's
// default data folder is under it). A test must write only into its own temporary folders: one after
// which anything has appeared in that home fails, naming what it left, and the home is emptied for
// the next test. Whatever appears there after the last test (a write at the process's end included)
// makes the executable exit 1. The folder is removed at exit.
//
// No test reaches a host outside this machine: every HTTP request that is not to the loopback address
// goes through a proxy on a loopback port that refuses connections, so it fails at once whatever the
// network, instead of waiting on a resolver or a real server (the game's default content server among them).

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Application.h"
#include "services/SntpTimeSource.h"

namespace fs = std::filesystem;

namespace {

std::string& GuardedHome() {
    static std::string home;
    return home;
}

// The process that made the home: a death test's child leaves it to its parent.
pid_t& HomeOwner() {
    static pid_t owner = 0;
    return owner;
}

// Every path under the home, relative to it, in order; empty when nothing is there.
std::vector<std::string> Leftovers(const std::string& home) {
    std::vector<std::string> found;
    std::error_code error;
    for (fs::recursive_directory_iterator it(home, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error))
        found.push_back(fs::relative(it->path(), home, error).string());
    std::sort(found.begin(), found.end());
    return found;
}

std::string Listed(const std::vector<std::string>& paths) {
    std::string text;
    for (const std::string& path : paths) text += "\n  $HOME/" + path;
    return text;
}

void EmptyHome(const std::string& home) {
    std::error_code error;
    for (fs::directory_iterator it(home, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        fs::remove_all(it->path(), ignored);
    }
}

// Fails the test that just ended when it left anything in the home, and empties it.
class HomeGuard : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo&) override {
        const std::vector<std::string> left = Leftovers(GuardedHome());
        if (left.empty()) return;
        ADD_FAILURE() << "the test wrote outside its own temporary folders, into the home:" << Listed(left);
        EmptyHome(GuardedHome());
    }
};

// At the process's end, after the exit handlers the tests registered (the game's last analytics
// submission among them): anything in the home fails the run; the home goes.
void CheckHomeAtExit() {
    if (::getpid() != HomeOwner()) return;
    const std::string& home = GuardedHome();
    const std::vector<std::string> left = Leftovers(home);
    std::error_code ignored;
    fs::remove_all(home, ignored);
    if (left.empty()) return;
    std::fprintf(stderr, "the tests wrote outside their own temporary folders, into the home:%s\n",
                 Listed(left).c_str());
    std::fflush(stderr);
    ::_exit(1);
}

void MakeGuardedHome() {
    std::string pattern = (fs::temp_directory_path() / "marksman-test-home-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("cannot create the tests' temporary home");
        std::exit(2);
    }
    GuardedHome() = pattern;
    HomeOwner() = ::getpid();
    ::setenv("HOME", pattern.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (pattern + "/.local/share").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (pattern + "/.config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (pattern + "/.cache").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (pattern + "/.local/state").c_str(), 1);
    // Registered before anything the tests start registers, so it runs after all of it.
    std::atexit(CheckHomeAtExit);
}

// A socket of the given type bound to a loopback port the system picks, kept open for the process's
// life so that no other program takes the port; exits the tests when none can be had.
int HeldLoopbackSocket(int type, sockaddr_in& address, const char* purpose) {
    const int holder = ::socket(AF_INET, type, 0);
    address = sockaddr_in{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (holder < 0 || ::bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::fprintf(stderr, "cannot reserve a loopback port for the tests' %s: %s\n", purpose, std::strerror(errno));
        std::exit(2);
    }
    return holder;
}

// Points the HTTP proxy variables at a loopback port bound but never listened on, so connections to it
// are refused.
void RefuseOutsideHosts() {
    sockaddr_in address{};
    (void)HeldLoopbackSocket(SOCK_STREAM, address, "refusing proxy");
    const std::string proxy = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        ::setenv(name, proxy.c_str(), 1);
    for (const char* name : {"no_proxy", "NO_PROXY"}) ::setenv(name, "127.0.0.1,localhost", 1);
}

// Points the default time servers at a loopback UDP port held by a socket connected elsewhere, so a
// query there is refused at once ("port unreachable") instead of reaching out to the public servers.
void RefuseOutsideTimeServers() {
    sockaddr_in address{};
    const int holder = HeldLoopbackSocket(SOCK_DGRAM, address, "refusing time server");
    sockaddr_in peer = address;
    peer.sin_port = htons(9);
    if (::connect(holder, reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0) {
        std::perror("cannot reserve a loopback port for the tests' refusing time server");
        std::exit(2);
    }
    game::SntpTimeSource::RedirectDefaultServers("127.0.0.1", ntohs(address.sin_port));
}

// A death test's child runs this executable again, in its parent's home.
bool IsDeathTestChild(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]).starts_with("--gtest_internal_run_death_test")) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const bool child = IsDeathTestChild(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    RefuseOutsideTimeServers();
    if (child) return RUN_ALL_TESTS();
    MakeGuardedHome();
    RefuseOutsideHosts();
    // The application's default folders are taken from the environment just set.
    engine::Application::Reset();
    // Listeners hear a test's end in the reverse order of their adding: the guard, added after gtest's
    // printer, fails the test before the printer reports it.
    ::testing::UnitTest::GetInstance()->listeners().Append(new HomeGuard);
    return RUN_ALL_TESTS();
}
