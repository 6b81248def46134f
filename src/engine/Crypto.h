#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine::Crypto {

// AES-128-CBC with PKCS#7 padding. None when the data does not decrypt under the key and IV;
// engine::InvalidOperationException when the cipher cannot be set up.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> Aes128Cbc(bool encrypt, std::span<const std::uint8_t, 16> key,
                                                                 std::span<const std::uint8_t, 16> iv,
                                                                 std::span<const std::uint8_t> data);

// An MD5 digest over data given in parts; engine::InvalidOperationException when libcrypto fails.
class Md5 {
public:
    static constexpr std::size_t kSize = 16;

    Md5();
    ~Md5();
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    void Update(const void* data, std::size_t size);
    // The digest of everything given (kSize bytes); the object is spent afterwards.
    [[nodiscard]] std::vector<std::uint8_t> Final();

    [[nodiscard]] static std::vector<std::uint8_t> Of(std::span<const std::uint8_t> data);

private:
    struct Context;
    Context* context;
};

}  // namespace engine::Crypto
