/*
 * Turns the runner's arguments into a RunnerOptions and refuses values it could not act on.
 * ParseArguments declares the accepted options on a CommandLine, parses, then copies each value
 * out with its range and default. CheckOptions works on the finished struct and tests what one
 * value alone cannot show: options that exclude each other, and a launch URL the game could not
 * use. Because these are separate calls, a caller can look at `help` before any combination is
 * refused. Refusals raised here are thrown as UsageError.
 */
#include "main/RunnerOptions.h"

#include <algorithm>
#include <array>
#include <limits>

#include "analytics/ActionPayload.h"
#include "core/AsciiCase.h"

namespace runner {

namespace {

// The same names are written out in the error message below and in UsageText, so a new level has
// to be added in all three places.
constexpr std::array<const char*, 5> kLogLevels = {"debug", "info", "warning", "error", "off"};

// A --log-level in any letter case, as the lower-case name the runner acts on.
std::string LogLevel(const std::string& given) {
    // Empty stands for no override and must skip the lookup, which has no empty entry and would
    // refuse it.
    if (given.empty()) return given;
    std::string level = game::ToLowerAscii(given);
    // Only whole names match: "WARNING" becomes "warning" and passes, while "warn" is refused. The
    // message quotes the text as typed, not the lower-cased copy.
    if (std::find(kLogLevels.begin(), kLogLevels.end(), level) == kLogLevels.end())
        throw UsageError("--log-level expects debug, info, warning, error or off, got '" + given + "'");
    return level;
}

// Whether `url` reads as a URL: a scheme (a letter, then letters, digits, '+', '-' or '.'), a colon
// and more, with no space or control character anywhere.
bool IsUrl(const std::string& url) {
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const std::size_t colon = url.find(':');
    // Refuses ":x", "abc", "http:" and "1a:b" in turn. An empty string has no colon, so it is
    // refused before url[0] is read.
    if (colon == 0 || colon == std::string::npos || colon + 1 == url.size() || !letter(url[0])) return false;
    // Starts at 1 because the first character has already passed the stricter letter test.
    for (std::size_t i = 1; i < colon; ++i)
        if (!letter(url[i]) && !(url[i] >= '0' && url[i] <= '9') && url[i] != '+' && url[i] != '-' && url[i] != '.')
            return false;
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would count
    // as control characters, so a URL with UTF-8 text would be refused.
    return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

// A launch URL the game could not act on: one that is not a URL, or an action URL without a kind the game knows.
void CheckLaunchUrl(const std::string& url) {
    if (url.empty()) return;
    if (!IsUrl(url))
        throw UsageError("--open-url expects a URL such as " + std::string(game::ActionPayload::kPrefix) +
                         "kind=Store, got '" + url + "'");
    // A URL without the action prefix is accepted on its form alone; the tests below apply only to
    // action URLs.
    if (!url.starts_with(game::ActionPayload::kPrefix)) return;
    const game::ActionPayload payload(url);
    // Validity is tested before the kind, so an unreadable action gets its own message rather than
    // the one about a missing kind.
    if (!payload.get_IsValid())
        throw UsageError("--open-url '" + url + "': its action cannot be read");
    if (payload.get_Kind() == game::ActionPayload::ActionKind::None)
        throw UsageError("--open-url '" + url +
                         "' names no action kind: give kind=StoreItem, Offer, Location, Screen, Store or Event");
}

}  // namespace

RunnerOptions ParseArguments(const std::vector<std::string>& args) {
    game::CommandLine line;
    // An option has to be declared before Parse and also read below; doing only one of the two
    // leaves it refused or ignored.
    line.Flag("--autoplay").Flag("--realtime");
    for (const char* option : {"--frames", "--seed", "--data-dir", "--assets", "--device", "--input", "--log-level",
                               "--open-url", "--notification-id", "--debug-mission"})
        line.Option(option);
    line.Parse(args);

    RunnerOptions options;
    options.help = line.Has("--help");
    options.autoplay = line.Has("--autoplay");
    options.realtime = line.Has("--realtime");
    // Left optional so that `--frames 0`, which is in range, stays distinct from no `--frames` at
    // all.
    options.frames = line.Number<std::int64_t>("--frames", 0, std::numeric_limits<std::int64_t>::max());
    // The fallback of 1 repeats the default in RunnerOptions and the one quoted in UsageText; keep
    // the three equal.
    options.seed = line.Number<std::uint32_t>("--seed", 0, std::numeric_limits<std::uint32_t>::max()).value_or(1);
    options.dataDir = line.ValueOr("--data-dir", "");
    options.assetsDir = line.ValueOr("--assets", "");
    options.devicePath = line.ValueOr("--device", "");
    options.inputPath = line.ValueOr("--input", "");
    options.logLevel = LogLevel(line.ValueOr("--log-level", ""));
    options.openUrl = line.ValueOr("--open-url", "");
    // The whole int32 range is accepted, zero and negatives included, so no number could mean "not
    // given"; the empty optional does.
    options.notificationId = line.Number<std::int32_t>("--notification-id", std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<std::int32_t>::max());
    options.debugMission = line.ValueOr("--debug-mission", "");
    return options;
}

// Stops at the first conflict, so a command line with several is reported one at a time. An empty
// string counts as not given. `--input` together with `--debug-mission` is allowed.
void CheckOptions(const RunnerOptions& options) {
    if (options.autoplay && !options.inputPath.empty())
        throw UsageError("--autoplay and --input cannot be used together: the touches come from one of them");
    if (options.autoplay && !options.debugMission.empty())
        throw UsageError("--autoplay and --debug-mission cannot be used together: the mission comes from one of them");
    CheckLaunchUrl(options.openUrl);
}

// The text is fixed apart from the program name. Nothing ties it to ParseArguments, so a changed
// option or default must be edited here by hand.
std::string UsageText(const std::string& program) {
    return "Usage: " + program + " [options]\n"
           "Runs the game headless at a fixed step of 1/60 s and prints what a player would see.\n"
           "\n"
           "  --frames N        stop after N frames (default: run until the game quits)\n"
           "  --seed N          seed of the random generator (default 1)\n"
           "  --autoplay        let the automatic player play a mission (not with --input)\n"
           "  --input FILE      replay the touches of an input script\n"
           "  --realtime        pace the frames to the wall clock\n"
           "  --data-dir DIR    folder for saves, preferences, caches and logs\n"
           "                    (default: $XDG_DATA_HOME/marksman or ~/.local/share/marksman)\n"
           "  --assets DIR      the game's assets folder (default: the shipped assets)\n"
           "  --device FILE     device profile JSON (default: <assets>/Devices/default.json)\n"
           "  --log-level LEVEL threshold of the console and the log file:\n"
           "                    debug, info, warning, error or off (any letter case)\n"
           "  --open-url URL    launch to open URL (sent to the game as an opened URL)\n"
           "  --notification-id N  launch from the remote notification whose message id is N\n"
           "  --debug-mission ID  once in the menu, start mission ID from the debug mission picker\n"
           "                    (not with --autoplay; give --frames to end the run)\n"
           "  --help, -h        show this text\n"
           "\n"
           "Exit status: 0 on success, 1 when the game fails, 2 for a bad command line or setup.\n";
}

}  // namespace runner
