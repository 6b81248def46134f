#pragma once

#include "core/IDisposable.h"
#include "engine/MonoBehaviour.h"

namespace game {

// A component that is also a disposable: its clean-up runs once, on the main
// thread, whichever thread disposes it. The base clean-up destroys the game
// object (at the end of the frame while playing) unless the application is
// quitting; a clean-up not asked for by a Dispose call destroys nothing.
// There is no finalizer to ask for one: C++ objects are not collected, and
// the engine destroys components explicitly.
class DisposableComponent : public engine::MonoBehaviour, public IDisposable {
public:
    void Dispose() override { Dispose(true); }
    // Hands OnDispose (disposing) to the main thread, once.
    void Dispose(bool disposing);
    [[nodiscard]] bool get_Disposed() const { return disposed; }

protected:
    // Derived classes extend it and call the base.
    virtual void OnDispose(bool disposing);

private:
    bool disposed = false;
};

}  // namespace game
