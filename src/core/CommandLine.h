#pragma once

#include <charconv>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A command line a program cannot act on: the program prints it with its usage and exits 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The command-line conventions every program of the game shares:
//   --name            a flag (no value; "--name=x" is refused)
//   --name VALUE      an option, also written --name=VALUE; a value may not be empty
//   --help, -h        asks for the usage, wherever it stands ("--help=x" is refused)
//   --                every argument after it is an operand
// Anything else that starts with '-' (but a lone "-") is refused; other arguments are operands.
class CommandLine {
public:
    CommandLine& Flag(std::string name);
    CommandLine& Option(std::string name);
    // Operands allowed: at least `min`, at most `max`.
    CommandLine& Operands(std::size_t min, std::size_t max);

    // Reads `arguments` from `first` on. Throws UsageError for an undeclared option, a missing or
    // empty value, a value given to a flag, or a number of operands out of range.
    void Parse(const std::vector<std::string>& arguments, std::size_t first = 0);

    [[nodiscard]] bool Has(const std::string& name) const;
    // The value of an option given (the last, when given more than once).
    [[nodiscard]] std::optional<std::string> Value(const std::string& name) const;
    [[nodiscard]] std::string ValueOr(const std::string& name, const std::string& fallback) const;
    // An option's value as a whole number in [min, max] (decimal, or hexadecimal after "0x").
    template <class T>
    [[nodiscard]] std::optional<T> Number(const std::string& name, T min, T max) const;
    [[nodiscard]] const std::vector<std::string>& get_Operands() const { return operands_; }

    // Whether the arguments ask for the usage: "--help" or "-h" before any "--".
    [[nodiscard]] static bool AsksForHelp(const std::vector<std::string>& arguments);

    // For a program whose first operand names a command ("tool <command> ..."): the arguments with
    // the command first. A "--" before the command is moved after it, so that what follows still
    // reads as operands only. Throws UsageError when no command is given, or for an option (other
    // than --help) before it.
    [[nodiscard]] static std::vector<std::string> CommandFirst(const std::vector<std::string>& arguments);

    // Runs a program's body under the shared exit conventions: the usage on `out` and 0 when the
    // arguments ask for help; "<program>: <problem>", a blank line and the usage on `err` and 2 for a
    // UsageError; "<program>: <what>" on `err` and 1 for any other exception; else the body's code.
    static int Run(const std::string& program, const std::string& usage, const std::vector<std::string>& arguments,
                   std::ostream& out, std::ostream& err, const std::function<int()>& body);

private:
    [[nodiscard]] static bool ParseWhole(std::string_view text, long long& value);

    std::set<std::string> flags_;
    std::set<std::string> options_;
    std::set<std::string> given_;
    std::map<std::string, std::string> values_;
    std::vector<std::string> operands_;
    std::size_t minOperands_ = 0;
    std::size_t maxOperands_ = 0;
};

template <class T>
std::optional<T> CommandLine::Number(const std::string& name, T min, T max) const {
    const std::optional<std::string> text = Value(name);
    if (!text) return std::nullopt;
    long long value = 0;
    if (!ParseWhole(*text, value) || value < static_cast<long long>(min) || value > static_cast<long long>(max))
        throw UsageError(name + " expects a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                         ", got '" + *text + "'");
    return static_cast<T>(value);
}

}  // namespace game
