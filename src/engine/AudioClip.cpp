/*
 * Reads the layout of WAV data into a clip; the samples themselves are not kept, just their byte
 * count. A clip starts out decoded, failed or waiting for a web request. The state and layout
 * getters call Resolve first, which takes over a finished request once, so the fields it fills are
 * mutable. Failures are logged when they are found, not when the state is read.
 */
#include "engine/AudioClip.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "engine/WWW.h"

namespace engine {

namespace {

// Assembles the little-endian value byte by byte, so neither the host's byte order nor alignment
// matters: 44 AC 00 00 in hex gives 44100.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Compares exactly four bytes, so p needs four readable ones, and the format tag must keep its
// trailing space.
bool TagIs(const std::uint8_t* p, std::string_view tag) {
    return std::memcmp(p, tag.data(), 4) == 0;
}

struct WaveLayout {
    int channels = 0;
    int frequency = 0;
    // Bytes of one sample frame across its channels: 4 for 16-bit stereo.
    int blockAlign = 0;
    std::int64_t dataBytes = 0;
};

// The layout of a RIFF WAVE file of integer PCM, or the reason it is not one.
std::optional<WaveLayout> ReadWave(const std::vector<std::uint8_t>& data, std::string& reason) {
    if (data.size() < 12 || !TagIs(data.data(), "RIFF") || !TagIs(data.data() + 8, "WAVE")) {
        reason = "not a RIFF WAVE file";
        return std::nullopt;
    }
    WaveLayout layout;
    bool haveFormat = false;
    std::size_t at = 12;
    // Each turn needs a full 8-byte chunk header, which also keeps the subtraction for the
    // available bytes from going below zero. A shorter tail is ignored.
    while (at + 8 <= data.size()) {
        const std::uint8_t* chunk = data.data() + at;
        // Widened to 64 bits so that adding the header and padding to a size near the 32-bit limit
        // does not wrap.
        const std::uint64_t size = ReadU32(chunk + 4);
        const std::uint64_t available = data.size() - at - 8;
        if (TagIs(chunk, "fmt ")) {
            // The fields read below take up the first 16 bytes of the chunk's body; a longer
            // format chunk is accepted and its remainder skipped.
            if (size < 16 || size > available) {
                reason = "a truncated format chunk";
                return std::nullopt;
            }
            const int format = ReadU16(chunk + 8);
            layout.channels = ReadU16(chunk + 10);
            layout.frequency = static_cast<int>(ReadU32(chunk + 12));
            layout.blockAlign = ReadU16(chunk + 20);
            const int bits = ReadU16(chunk + 22);
            if (format != 1) {
                reason = "not integer PCM (format " + std::to_string(format) + ")";
                return std::nullopt;
            }
            // Two channels of 16 bits must state a block of 4. Passing this check also guarantees
            // a block of at least 1, which Decode divides by, and refuses frequencies that turn
            // negative as an int.
            if (layout.channels < 1 || layout.frequency < 1 || (bits != 8 && bits != 16 && bits != 24 && bits != 32) ||
                layout.blockAlign != layout.channels * bits / 8) {
                reason = "an inconsistent format chunk";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (TagIs(chunk, "data")) {
            // The format has to come first, because the walk ends at the first data chunk and the
            // layout must be complete by then.
            if (!haveFormat) {
                reason = "sample data before the format chunk";
                return std::nullopt;
            }
            if (size > available) {
                reason = "truncated sample data";
                return std::nullopt;
            }
            layout.dataBytes = static_cast<std::int64_t>(size);
            return layout;
        }
        // Chunks are padded to an even size.
        at += 8 + size + (size & 1);
    }
    reason = haveFormat ? "no sample data" : "no format chunk";
    return std::nullopt;
}

}  // namespace

const bool AudioClip::registered = [] {
    TypeRegistry::Register<AudioClip, Object>("engine.AudioClip");
    return true;
}();

std::shared_ptr<AudioClip> AudioClip::FromFileBytes(std::string name, const std::vector<std::uint8_t>& data) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->set_name(std::move(name));
    clip->Decode(data);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromRequest(std::string name, std::shared_ptr<WWW> request) {
    if (request == nullptr) return FromFailure(std::move(name), "no request to read");
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->set_name(std::move(name));
    clip->pending = std::move(request);
    // A request that is already done gives a ready or failed clip straight away.
    clip->Resolve();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFailure(std::string name, const std::string& reason) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->set_name(std::move(name));
    clip->failed = true;
    Debug::LogError("Audio clip '" + clip->get_name() + "' cannot be read: " + reason);
    return clip;
}

void AudioClip::Resolve() const {
    if (pending == nullptr || !pending->get_isDone()) return;
    // The request is moved out before its result is looked at, so later calls return early and a
    // failure is logged once. The local pointer keeps it alive while its bytes are decoded.
    const std::shared_ptr<WWW> request = std::move(pending);
    pending = nullptr;
    if (!request->get_error().empty()) {
        failed = true;
        Debug::LogError("Audio clip '" + get_name() + "' cannot be read: " + request->get_error());
        return;
    }
    Decode(request->get_bytes());
}

void AudioClip::Decode(const std::vector<std::uint8_t>& data) const {
    std::string reason;
    const std::optional<WaveLayout> layout = ReadWave(data, reason);
    if (!layout) {
        // The layout fields are left untouched here, so a failed clip keeps reporting zeros.
        failed = true;
        Debug::LogError("Audio clip '" + get_name() + "' cannot be decoded: " + reason);
        return;
    }
    channels = layout->channels;
    frequency = layout->frequency;
    // Counts whole frames and drops a partial last one: 176400 bytes in blocks of 4 are 44100
    // frames, one second at 44100 Hz.
    samples = static_cast<int>(layout->dataBytes / layout->blockAlign);
    dataBytes = layout->dataBytes;
    ready = true;
}

bool AudioClip::get_isReadyToPlay() const {
    Resolve();
    return ready;
}

bool AudioClip::get_hasFailed() const {
    Resolve();
    return failed;
}

float AudioClip::get_length() const {
    Resolve();
    // The frequency is 0 until a decode succeeds, so the test avoids a division by zero.
    return frequency > 0 ? static_cast<float>(samples) / static_cast<float>(frequency) : 0.0f;
}

int AudioClip::get_samples() const {
    Resolve();
    return samples;
}

int AudioClip::get_channels() const {
    Resolve();
    return channels;
}

int AudioClip::get_frequency() const {
    Resolve();
    return frequency;
}

std::int64_t AudioClip::GetRuntimeMemorySize() const {
    // Does not call Resolve, so a finished request adds nothing here until another getter has
    // taken it over.
    return Object::GetRuntimeMemorySize() + dataBytes;
}

}  // namespace engine
