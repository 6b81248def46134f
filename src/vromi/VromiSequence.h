#pragma once

#include <memory>

#include "engine/Exceptions.h"

namespace game {

// A lazily evaluated sequence: each MoveNext computes the next value. The first
// GetEnumerator hands out the sequence itself; later ones a fresh copy built from
// the creation arguments, so a sequence can be walked more than once. Reset is not
// supported (a walk is restarted through GetEnumerator).
template <typename T>
class VromiSequence : public std::enable_shared_from_this<VromiSequence<T>> {
public:
    virtual ~VromiSequence() = default;

    // iteration
    [[nodiscard]] virtual bool MoveNext() = 0;
    [[nodiscard]] const T& get_Current() const { return current; }
    [[noreturn]] void Reset() { throw engine::NotSupportedException("a sequence cannot be reset"); }
    // Ends the walk for good: MoveNext of a kind that honours it answers false
    // from then on.
    virtual void Dispose() { disposed = true; }
    [[nodiscard]] bool get_IsDisposed() const { return disposed; }

    [[nodiscard]] std::shared_ptr<VromiSequence<T>> GetEnumerator() {
        if (!handedOut) {
            handedOut = true;
            return this->shared_from_this();
        }
        auto copy = Restart();
        copy->handedOut = true;
        return copy;
    }

protected:
    // A new, unstarted sequence made from this one's creation arguments.
    [[nodiscard]] virtual std::shared_ptr<VromiSequence<T>> Restart() const = 0;

    T current{};

private:
    bool handedOut = false;
    bool disposed = false;
};

template <typename T>
using VromiSequencePtr = std::shared_ptr<VromiSequence<T>>;

}  // namespace game
