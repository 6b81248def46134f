/*
 * Stands in for full-screen copies by preparing the destination, making it the active render
 * texture and, while recording, storing the call's arguments. The short Blit forwards to the full
 * one, so both follow the same path into a single mutex-guarded recorder.
 */
#include "engine/Graphics.h"

#include <mutex>

namespace engine {

namespace {

struct Recorder {
    std::mutex lock;
    bool recording = false;
    std::vector<Graphics::BlitCall> calls;
};

Recorder& TheRecorder() {
    static Recorder recorder;
    return recorder;
}

}  // namespace

void Graphics::Blit(Texture* source, RenderTexture* destination) {
    Blit(source, destination, nullptr, -1);
}

void Graphics::Blit(Texture* source, RenderTexture* destination, Material* material, int pass) {
    // Creation and activation happen whether or not recording is on, and before the lock is taken.
    // A null destination skips creation but is still made active.
    if (destination != nullptr && !destination->IsCreated()) (void)destination->Create();
    RenderTexture::set_active(destination);
    Recorder& recorder = TheRecorder();
    std::lock_guard guard(recorder.lock);
    if (recorder.recording) recorder.calls.push_back({source, destination, material, pass});
}

void Graphics::SetRecording(bool recording) {
    Recorder& recorder = TheRecorder();
    std::lock_guard guard(recorder.lock);
    recorder.recording = recording;
}

std::vector<Graphics::BlitCall> Graphics::GetRecorded() {
    Recorder& recorder = TheRecorder();
    std::lock_guard guard(recorder.lock);
    return recorder.calls;
}

// Clears only the recorder; the active render texture set by earlier blits stays.
void Graphics::Reset() {
    Recorder& recorder = TheRecorder();
    std::lock_guard guard(recorder.lock);
    recorder.recording = false;
    recorder.calls.clear();
}

}  // namespace engine
