/*
 * Parses arguments against declared flags, options and operand limits, and gives programs shared
 * help and exit handling. Declarations must come before Parse, which sorts arguments into given_,
 * values_ and operands_; Has, Value and Number then read those. Names are stored and looked up
 * with their leading dashes. Problems are thrown as UsageError, which Run turns into a message and
 * an exit code when the parsing happens inside its body.
 */
#include "core/CommandLine.h"

#include <exception>
#include <limits>

namespace game {

CommandLine& CommandLine::Flag(std::string name) {
    flags_.insert(std::move(name));
    return *this;
}

CommandLine& CommandLine::Option(std::string name) {
    options_.insert(std::move(name));
    return *this;
}

CommandLine& CommandLine::Operands(std::size_t min, std::size_t max) {
    minOperands_ = min;
    maxOperands_ = max;
    return *this;
}

// Results add to what earlier calls stored, and the operand limits are checked against the running
// total.
void CommandLine::Parse(const std::vector<std::string>& arguments, std::size_t first) {
    bool onlyOperands = false;
    for (std::size_t i = first; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Tests for a lone dash and for an empty argument come before argument[0] is compared, so
        // both count as operands.
        if (onlyOperands || argument == "-" || argument.empty() || argument[0] != '-') {
            operands_.push_back(argument);
            continue;
        }
        if (argument == "--") {
            onlyOperands = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            // Both spellings are recorded as "--help", so that is the name to ask Has for.
            given_.insert("--help");
            continue;
        }
        std::string name = argument;
        std::optional<std::string> value;
        // Only arguments with two dashes are split, and at the first equals sign: "--set=a=b"
        // gives the name "--set" and the value "a=b". A short "-o=x" is looked up whole.
        if (const auto eq = argument.find('='); argument.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = argument.substr(0, eq);
            value = argument.substr(eq + 1);
        }
        if (name == "--help") throw UsageError("--help takes no value");
        if (flags_.count(name) != 0) {
            if (value) throw UsageError(name + " takes no value");
            given_.insert(name);
        } else if (options_.count(name) != 0) {
            if (!value) {
                if (i + 1 >= arguments.size()) throw UsageError(name + " expects a value");
                // The next argument is taken whatever it looks like, so "--shift -5" gives the
                // value "-5". Advancing i keeps it from being read again as an argument.
                value = arguments[++i];
            }
            if (value->empty()) throw UsageError(name + " expects a non-empty value");
            given_.insert(name);
            values_[name] = *value;
        } else {
            throw UsageError("unknown argument '" + argument + "'");
        }
    }
    if (operands_.size() > maxOperands_) {
        // When no operands are allowed, a stray word is reported as unknown; otherwise the first
        // one beyond the limit is named.
        if (maxOperands_ == 0) throw UsageError("unknown argument '" + operands_.front() + "'");
        throw UsageError("unexpected argument '" + operands_[maxOperands_] + "'");
    }
    if (operands_.size() < minOperands_) throw UsageError("missing arguments");
}

bool CommandLine::Has(const std::string& name) const { return given_.count(name) != 0; }

std::optional<std::string> CommandLine::Value(const std::string& name) const {
    const auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string CommandLine::ValueOr(const std::string& name, const std::string& fallback) const {
    return Value(name).value_or(fallback);
}

// Accepts an optional minus, then decimal digits or hexadecimal ones after "0x": "-0x10" gives
// -16. The output is written only on success.
bool CommandLine::ParseWhole(std::string_view text, long long& value) {
    bool negative = false;
    std::string_view digits = text;
    if (!digits.empty() && digits[0] == '-') {
        negative = true;
        digits.remove_prefix(1);
    }
    int base = 10;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    }
    // Refuses a second sign, as in "--5" or "0x-5", as well as a bare minus.
    if (digits.empty() || digits[0] == '-' || digits[0] == '+') return false;
    unsigned long long magnitude = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, error] = std::from_chars(digits.data(), end, magnitude, base);
    // The whole text must be consumed, so "12abc" fails although its first digits parse.
    if (error != std::errc() || ptr != end) return false;
    constexpr auto kMax = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    // The negative range reaches one further than the positive one, so 9223372036854775808 is
    // accepted only after a minus.
    if (magnitude > kMax + (negative ? 1u : 0u)) return false;
    // Negating while still unsigned keeps the lowest value from overflowing a signed negation.
    value = negative ? static_cast<long long>(0ull - magnitude) : static_cast<long long>(magnitude);
    return true;
}

// A plain scan that knows nothing of declared options, so it also works before Parse and on
// arguments Parse would refuse.
bool CommandLine::AsksForHelp(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--") return false;
        if (argument == "--help" || argument == "-h") return true;
    }
    return false;
}

std::vector<std::string> CommandLine::CommandFirst(const std::vector<std::string>& arguments) {
    std::size_t at = 0;
    bool onlyOperands = false;
    CommandLine before;  // declares nothing: only --help may stand before the command
    for (; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        if (argument == "--") {
            onlyOperands = true;
            ++at;
            break;
        }
        if (argument.empty() || argument == "-" || argument[0] != '-') break;
        // With nothing declared, Parse throws for any option other than help. A help argument
        // passes but is not copied into the result.
        before.Parse({argument});
    }
    if (at >= arguments.size()) throw UsageError("no command");
    // For example, "-- run --x" becomes "run -- --x".
    std::vector<std::string> ordered{arguments[at]};
    if (onlyOperands) ordered.emplace_back("--");
    ordered.insert(ordered.end(), arguments.begin() + static_cast<std::ptrdiff_t>(at) + 1, arguments.end());
    return ordered;
}

int CommandLine::Run(const std::string& program, const std::string& usage, const std::vector<std::string>& arguments,
                     std::ostream& out, std::ostream& err, const std::function<int()>& body) {
    // Checked before the body runs, so help is printed even if other arguments are invalid.
    if (AsksForHelp(arguments)) {
        out << usage;
        return 0;
    }
    try {
        return body();
    } catch (const UsageError& error) {
        err << program << ": " << error.what() << "\n\n" << usage;
        return 2;
    } catch (const std::exception& error) {
        err << program << ": " << error.what() << "\n";
        return 1;
    }
}

}  // namespace game
