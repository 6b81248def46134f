#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "core/CompositeFormat.h"
#include "core/FormatArg.h"
#include "engine/Exceptions.h"

namespace game {

// The failure of a conditional assertion; it may carry the failure that caused it.
class AssertionException : public engine::SystemException {
public:
    AssertionException() : engine::SystemException("Assertion failed") {}
    explicit AssertionException(const std::string& message) : engine::SystemException(message) {}
    AssertionException(const std::string& message, std::exception_ptr inner_)
        : engine::SystemException(message), inner(std::move(inner_)) {}
    [[nodiscard]] const char* Kind() const noexcept override { return "AssertionException"; }
    [[nodiscard]] const std::exception_ptr& get_InnerException() const { return inner; }

private:
    std::exception_ptr inner;
};

// The conditional assertions: four checks, each plain or with a composite
// format text, that raise AssertionException ("Assertion failed: <message>")
// when they fail. They exist only in builds that define ASSERTION_ENABLED;
// elsewhere every check is empty and Enabled is false. Call them through
// GAME_ASSERTION so that, where they are off, the arguments are not evaluated
// either. BasicAssertion<true> is the checking form whatever the build.
template <bool Checking>
class BasicAssertion {
public:
    static constexpr const char* kPrefix = "Assertion failed: ";

    [[nodiscard]] static constexpr bool get_Enabled() { return Checking; }

    static void IsTrue(bool condition) { Check(condition, "the condition is false"); }
    template <class... A>
    static void IsTrue(bool condition, std::string_view format, A&&... args) {
        if (!condition) Fail(format, std::forward<A>(args)...);
    }
    static void IsFalse(bool condition) { Check(!condition, "the condition is true"); }
    template <class... A>
    static void IsFalse(bool condition, std::string_view format, A&&... args) {
        if (condition) Fail(format, std::forward<A>(args)...);
    }
    static void IsNull(const void* value) { Check(value == nullptr, "the value is not null"); }
    template <class... A>
    static void IsNull(const void* value, std::string_view format, A&&... args) {
        if (value != nullptr) Fail(format, std::forward<A>(args)...);
    }
    static void IsNotNull(const void* value) { Check(value != nullptr, "the value is null"); }
    template <class... A>
    static void IsNotNull(const void* value, std::string_view format, A&&... args) {
        if (value == nullptr) Fail(format, std::forward<A>(args)...);
    }

    BasicAssertion() = delete;

private:
    static void Check(bool passed, const char* what) {
        if constexpr (Checking) {
            if (!passed) throw AssertionException(std::string(kPrefix) + what);
        } else {
            (void)passed;
            (void)what;
        }
    }
    template <class... A>
    static void Fail(std::string_view format, A&&... args) {
        if constexpr (Checking) {
            const FormatArgs list{FormatArg(std::forward<A>(args))...};
            throw AssertionException(std::string(kPrefix) + CompositeFormat::Format(format, list));
        } else {
            (void)format;
            ((void)args, ...);
        }
    }
};

#ifdef ASSERTION_ENABLED
using Assertion = BasicAssertion<true>;
#else
using Assertion = BasicAssertion<false>;
#endif

}  // namespace game

// GAME_ASSERTION(IsTrue(count > 0, "count {0}", count)): the call, only where assertions are on.
#define GAME_ASSERTION(call)                                                   \
    do {                                                                       \
        if constexpr (::game::Assertion::get_Enabled()) ::game::Assertion::call; \
    } while (false)
