#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {

class WWW;

// Sound data: sample frames, channels and frequency. Nothing is played; the
// clip is what the game reads back. Only WAV files (RIFF, integer PCM of 8, 16,
// 24 or 32 bits) are decoded; any other file gives a clip that is never ready
// to play and logs an error naming it. A clip made from an unfinished web
// request becomes ready (or fails) once the request is done, as its state is
// asked for on the main thread. Clips are assets: whoever creates one owns it.
// Registered "engine.AudioClip".
class AudioClip : public Object {
public:
    // Decodes the bytes of a file at once.
    [[nodiscard]] static std::shared_ptr<AudioClip> FromFileBytes(std::string name,
                                                                  const std::vector<std::uint8_t>& data);
    // Decodes the request's bytes once it is done; a failed request gives a clip
    // that never becomes ready.
    [[nodiscard]] static std::shared_ptr<AudioClip> FromRequest(std::string name, std::shared_ptr<WWW> request);
    // A clip that never becomes ready; logs the reason as an error naming it.
    [[nodiscard]] static std::shared_ptr<AudioClip> FromFailure(std::string name, const std::string& reason);

    // state
    [[nodiscard]] bool get_isReadyToPlay() const;
    // True once the clip can never become ready (not a readable file, failed download).
    [[nodiscard]] bool get_hasFailed() const;

    // layout; all 0 until ready
    // Seconds: samples / frequency.
    [[nodiscard]] float get_length() const;
    // Sample frames (one per channel at a time).
    [[nodiscard]] int get_samples() const;
    [[nodiscard]] int get_channels() const;
    [[nodiscard]] int get_frequency() const;

    // The object and its sample data.
    [[nodiscard]] std::int64_t GetRuntimeMemorySize() const override;

private:
    AudioClip() = default;
    static const bool registered;

    // Takes a finished request's bytes over.
    void Resolve() const;
    void Decode(const std::vector<std::uint8_t>& data) const;

    mutable std::shared_ptr<WWW> pending;
    mutable bool ready = false;
    mutable bool failed = false;
    mutable int samples = 0;
    mutable int channels = 0;
    mutable int frequency = 0;
    mutable std::int64_t dataBytes = 0;
};

}  // namespace engine
