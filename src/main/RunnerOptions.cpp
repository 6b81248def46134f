#include "main/RunnerOptions.h"

#include <charconv>
#include <limits>

namespace runner {

namespace {

template <class T>
T ParseNumber(const std::string& flag, const std::string& text, T min, T max) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end || value < min || value > max)
        throw UsageError(flag + " expects a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max) + ", got '" + text + "'");
    return value;
}

}  // namespace

RunnerOptions ParseArguments(const std::vector<std::string>& args) {
    RunnerOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::string value;
        bool inlineValue = false;
        if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
            inlineValue = true;
        }
        auto next = [&]() -> std::string {
            if (inlineValue) return value;
            if (i + 1 >= args.size()) throw UsageError(flag + " expects a value");
            return args[++i];
        };
        auto text = [&]() -> std::string {
            std::string result = next();
            if (result.empty()) throw UsageError(flag + " expects a non-empty value");
            return result;
        };
        auto noValue = [&] {
            if (inlineValue) throw UsageError(flag + " takes no value");
        };

        if (flag == "--help" || flag == "-h") {
            noValue();
            options.help = true;
        } else if (flag == "--autoplay") {
            noValue();
            options.autoplay = true;
        } else if (flag == "--realtime") {
            noValue();
            options.realtime = true;
        } else if (flag == "--frames") {
            options.frames = ParseNumber<std::int64_t>(flag, next(), 0, std::numeric_limits<std::int64_t>::max());
        } else if (flag == "--seed") {
            options.seed = ParseNumber<std::uint32_t>(flag, next(), 0, std::numeric_limits<std::uint32_t>::max());
        } else if (flag == "--data-dir") {
            options.dataDir = text();
        } else if (flag == "--assets") {
            options.assetsDir = text();
        } else if (flag == "--device") {
            options.devicePath = text();
        } else if (flag == "--input") {
            options.inputPath = text();
        } else if (flag == "--log-level") {
            options.logLevel = text();
        } else if (flag == "--open-url") {
            options.openUrl = text();
        } else if (flag == "--notification-id") {
            options.notificationId = ParseNumber<std::int32_t>(flag, next(), std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max());
        } else {
            throw UsageError("unknown argument '" + args[i] + "'");
        }
    }
    return options;
}

std::string UsageText(const std::string& program) {
    return "Usage: " + program + " [options]\n"
           "Runs the game headless at a fixed step of 1/60 s and prints what a player would see.\n"
           "\n"
           "  --frames N        stop after N frames (default: run until the game quits)\n"
           "  --seed N          seed of the random generator (default 1)\n"
           "  --autoplay        let the automatic player aim and shoot\n"
           "  --input FILE      replay the touches of an input script\n"
           "  --realtime        pace the frames to the wall clock\n"
           "  --data-dir DIR    folder for saves, preferences, caches and logs\n"
           "                    (default: $XDG_DATA_HOME/marksman or ~/.local/share/marksman)\n"
           "  --assets DIR      the game's assets folder (default: the shipped assets)\n"
           "  --device FILE     device profile JSON (default: <assets>/Devices/default.json)\n"
           "  --log-level LEVEL console log threshold: debug, info, warning, error or off\n"
           "  --open-url URL    launch to open URL (sent to the game as an opened URL)\n"
           "  --notification-id N  launch from the remote notification whose message id is N\n"
           "  --help            show this text\n"
           "\n"
           "Exit status: 0 on success, 1 when the game fails, 2 for a bad command line or setup.\n";
}

}  // namespace runner
