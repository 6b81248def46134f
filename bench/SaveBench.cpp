// Save and load of a 64 KiB profile payload through the save store, beside the
// same bytes through zlib, libcrypto and the file system alone: the ratio is
// the overhead of our layers (header record, digest record, checks).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/ProjectPaths.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "platform/KeychainWrapper.h"
#include "storage/EncryptedSaveStore.h"
#include "storage/SecureStorage.h"
#include "SideBySide.h"
#include "common/ReferenceSaveCodec.h"

namespace {

namespace fs = std::filesystem;
using game::EncryptedSaveStore;
using game::SecureStorage;
using Bytes = std::vector<std::uint8_t>;

const EncryptedSaveStore::Key kKey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// Keyed text like a profile's: field names, numbers and Base64 strings.
std::string ProfilePayload() {
    std::mt19937 random(7);
    static constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (int i = 0; text.size() < 64 * 1024; ++i) {
        text += "item" + std::to_string(i) + "=(count=" + std::to_string(random() % 1000) + ",name=";
        for (int k = 0; k < 12; ++k) text += kBase64[random() % 64];
        text += "==),";
    }
    text.resize(64 * 1024);
    return text;
}

struct SaveFolder {
    fs::path data = fs::temp_directory_path() / ("marksman-savebench-" + std::to_string(::getpid()));
    SaveFolder() {
        engine::Debug::SetConsoleEnabled(false);
        fs::create_directories(data);
        engine::Application::Configure({data.string(), ShippedAssetsDir(), "bench", "bench", "bench"});
        platform::KeychainWrapper::sharedInstance().Reload();
        fs::create_directories(engine::Application::get_persistentDataPath());
    }
    ~SaveFolder() {
        EncryptedSaveStore::Reset();
        std::error_code error;
        fs::remove_all(data, error);
    }
};

// ---- the libraries alone

Bytes Header(const std::string& payload, const std::string& deviceId) {
    Bytes out = {0x00, 0xfe, 0xca, 0xef, 0xbe, 0xad, 0xde, 0x00, 6, 0, 0, 0};
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(payload.size() >> (8 * i)));
    out.insert(out.end(), payload.begin(), payload.end());
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(deviceId.size() >> (8 * i)));
    out.insert(out.end(), deviceId.begin(), deviceId.end());
    return out;
}

void RawSave(const std::string& path, const std::string& payload, const std::string& deviceId) {
    const std::string text = ReferenceBase64(ReferenceAes(ReferenceGzip(Header(payload, deviceId), true), kKey, true));
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
    ::fsync(fd);
    ::close(fd);
    std::rename(temporary.c_str(), path.c_str());
    // The same durability as the store's: the folder entry flushed too.
    const int folder = ::open(fs::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    ::fsync(folder);
    ::close(folder);
}

std::string RawLoad(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Bytes header = ReferenceGzip(ReferenceAes(ReferenceFromBase64(text), kKey, false), false);
    const std::size_t count = header[12] | header[13] << 8 | header[14] << 16 | static_cast<std::size_t>(header[15]) << 24;
    return std::string(header.begin() + 16, header.begin() + 16 + static_cast<std::ptrdiff_t>(count));
}

// ---- benchmarks

void BM_SaveThroughStore(benchmark::State& state) {
    SaveFolder folder;
    const std::string payload = ProfilePayload();
    const std::string path = EncryptedSaveStore::GetPathForKey("bench");
    for (auto _ : state) {
        // A fresh store each time: one file written, no backup of a previous payload.
        EncryptedSaveStore::Reset();
        EncryptedSaveStore::SetKey(kKey);
        benchmark::DoNotOptimize(EncryptedSaveStore::Save(path, payload));
        SecureStorage::WaitForFolderFlush();
    }
}
BENCHMARK(BM_SaveThroughStore)->Unit(benchmark::kMicrosecond);

void BM_SaveThroughLibraries(benchmark::State& state) {
    SaveFolder folder;
    const std::string payload = ProfilePayload();
    const std::string path = EncryptedSaveStore::GetPathForKey("bench");
    const std::string deviceId = EncryptedSaveStore::GetDeviceId();
    for (auto _ : state) RawSave(path, payload, deviceId);
}
BENCHMARK(BM_SaveThroughLibraries)->Unit(benchmark::kMicrosecond);

// The decode half of a load: text to payload.
void BM_DecodeThroughStore(benchmark::State& state) {
    SaveFolder folder;
    EncryptedSaveStore::SetKey(kKey);
    const std::string path = EncryptedSaveStore::GetPathForKey("bench");
    (void)EncryptedSaveStore::Save(path, ProfilePayload());
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) benchmark::DoNotOptimize(EncryptedSaveStore::Parse(text));
}
BENCHMARK(BM_DecodeThroughStore)->Unit(benchmark::kMicrosecond);

void BM_DecodeThroughLibraries(benchmark::State& state) {
    SaveFolder folder;
    const std::string path = EncryptedSaveStore::GetPathForKey("bench");
    RawSave(path, ProfilePayload(), std::string(32, 'A'));
    for (auto _ : state) benchmark::DoNotOptimize(RawLoad(path));
}
BENCHMARK(BM_DecodeThroughLibraries)->Unit(benchmark::kMicrosecond);

// A whole load: it also takes the time-stamped copy and rewrites backup B,
// so it does a save's work besides the read.
void BM_LoadThroughStore(benchmark::State& state) {
    SaveFolder folder;
    EncryptedSaveStore::SetKey(kKey);
    const std::string path = EncryptedSaveStore::GetPathForKey("bench");
    (void)EncryptedSaveStore::Save(path, ProfilePayload());
    for (auto _ : state) benchmark::DoNotOptimize(EncryptedSaveStore::Load(path));
}
BENCHMARK(BM_LoadThroughStore)->Unit(benchmark::kMicrosecond);

void BM_LoadThroughLibraries(benchmark::State& state) {
    SaveFolder folder;
    const std::string path = EncryptedSaveStore::GetPathForKey("bench");
    RawSave(path, ProfilePayload(), std::string(32, 'A'));
    for (auto _ : state) benchmark::DoNotOptimize(RawLoad(path));
}
BENCHMARK(BM_LoadThroughLibraries)->Unit(benchmark::kMicrosecond);

// Every save after the first, side by side with the bare save of the same
// payload, both flushing the file and its folder: the store also keeps the previous payload as backup A and records
// the digests. The payload changes each turn, as a profile's does.
void SaveAfterFirstSideBySide(benchmark::State& state) {
    std::string payload = ProfilePayload();
    EncryptedSaveStore::SetKey(kKey);
    const std::string path = EncryptedSaveStore::GetPathForKey("bench");
    const std::string barePath = EncryptedSaveStore::GetPathForKey("bare");
    const std::string deviceId = EncryptedSaveStore::GetDeviceId();
    (void)EncryptedSaveStore::Save(path, payload);
    int turn = 0;
    bench::SideBySide(
        state,
        [&] {
            payload[0] = static_cast<char>('a' + turn++ % 26);
            benchmark::DoNotOptimize(EncryptedSaveStore::Save(path, payload));
            // The folder flush ends after Save returns; it is part of our cost.
            SecureStorage::WaitForFolderFlush();
        },
        [&] { RawSave(barePath, payload, deviceId); });
}

void BM_SaveAfterFirstSideBySide(benchmark::State& state) {
    SaveFolder folder;
    SaveAfterFirstSideBySide(state);
}
BENCHMARK(BM_SaveAfterFirstSideBySide)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same with a keychain key set, as the shipped device profile has one: the
// digest records then go to the sealed keychain file on every save.
void BM_SaveAfterFirstWithKeychainKeySideBySide(benchmark::State& state) {
    SaveFolder folder;
    platform::KeychainWrapper& keychain = platform::KeychainWrapper::sharedInstance();
    keychain.SetKey(std::array<std::uint8_t, 16>{0x3c, 0x1f, 0x55, 0x07, 0x9a, 0xe2, 0x41, 0x6b, 0x10, 0xd8, 0x73,
                                                 0x2e, 0xb5, 0x64, 0x0f, 0xc9});
    SaveAfterFirstSideBySide(state);
    keychain.SetKey(std::nullopt);
}
BENCHMARK(BM_SaveAfterFirstWithKeychainKeySideBySide)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A whole load (with its time-stamped copy and backup B) side by side with
// reading and decoding the main file alone.
void BM_LoadSideBySide(benchmark::State& state) {
    SaveFolder folder;
    EncryptedSaveStore::SetKey(kKey);
    const std::string path = EncryptedSaveStore::GetPathForKey("bench");
    const std::string barePath = EncryptedSaveStore::GetPathForKey("bare");
    (void)EncryptedSaveStore::Save(path, ProfilePayload());
    RawSave(barePath, ProfilePayload(), EncryptedSaveStore::GetDeviceId());
    bench::SideBySide(
        state, [&] { benchmark::DoNotOptimize(EncryptedSaveStore::Load(path)); },
        [&] { benchmark::DoNotOptimize(RawLoad(barePath)); });
}
BENCHMARK(BM_LoadSideBySide)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
