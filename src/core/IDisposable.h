#pragma once

namespace game {

// Something that releases what it holds when disposed; disposing twice is harmless.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace game
