/*
 * Builds a tree of exception classes on std::runtime_error, so a handler can catch one failure
 * kind or a whole branch of them: catching IOException also catches FileNotFoundException. Each
 * class carries only its message and its kind name, which is virtual, so a handler should catch by
 * reference to keep the real kind.
 */
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// The failure kinds the game throws and catches. Each names what went wrong;
// the message says which object, record or file and why.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    // The short kind name used in log lines ("InvalidOperationException").
    [[nodiscard]] virtual const char* Kind() const noexcept { return "Exception"; }
};

// Stamps out one kind. Kind() returns the class name itself through #Name, so the two cannot drift
// apart when a class is renamed.
#define ENGINE_DECLARE_EXCEPTION(Name, Base)                                         \
    class Name : public Base {                                                       \
    public:                                                                          \
        explicit Name(const std::string& message) : Base(message) {}                \
        [[nodiscard]] const char* Kind() const noexcept override { return #Name; }   \
    };

// A base has to be declared above the kinds derived from it, as ArithmeticException is above
// OverflowException, because a class can only derive from a complete type.
ENGINE_DECLARE_EXCEPTION(SystemException, Exception)
ENGINE_DECLARE_EXCEPTION(InvalidOperationException, SystemException)
ENGINE_DECLARE_EXCEPTION(ArgumentException, SystemException)
ENGINE_DECLARE_EXCEPTION(ArgumentNullException, ArgumentException)
ENGINE_DECLARE_EXCEPTION(ArgumentOutOfRangeException, ArgumentException)
ENGINE_DECLARE_EXCEPTION(InvalidCastException, SystemException)
ENGINE_DECLARE_EXCEPTION(KeyNotFoundException, SystemException)
ENGINE_DECLARE_EXCEPTION(FormatException, SystemException)
ENGINE_DECLARE_EXCEPTION(IOException, SystemException)
ENGINE_DECLARE_EXCEPTION(FileNotFoundException, IOException)
ENGINE_DECLARE_EXCEPTION(NullReferenceException, SystemException)
ENGINE_DECLARE_EXCEPTION(IndexOutOfRangeException, SystemException)
ENGINE_DECLARE_EXCEPTION(NotSupportedException, SystemException)
ENGINE_DECLARE_EXCEPTION(NotImplementedException, SystemException)
ENGINE_DECLARE_EXCEPTION(MissingReferenceException, SystemException)
ENGINE_DECLARE_EXCEPTION(ArithmeticException, SystemException)
ENGINE_DECLARE_EXCEPTION(OverflowException, ArithmeticException)

#undef ENGINE_DECLARE_EXCEPTION

}  // namespace engine
