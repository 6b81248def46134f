/*
 * Wraps OpenSSL's EVP interface for one-shot AES-128-CBC and for incremental MD5. Aes128Cbc
 * handles both directions in a single call and reports set-up failure by exception but a failed
 * transform as an empty optional. An Md5 object starts its digest on construction, takes data
 * through Update and yields the hash from Final, the sequence that Of performs for a single
 * buffer.
 */
#include "engine/Crypto.h"

#include <memory>

#include <openssl/evp.h>

#include "engine/Exceptions.h"

namespace engine::Crypto {

namespace {

struct CipherDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

}  // namespace

std::optional<std::vector<std::uint8_t>> Aes128Cbc(bool encrypt, std::span<const std::uint8_t, 16> key,
                                                   std::span<const std::uint8_t, 16> iv,
                                                   std::span<const std::uint8_t> data) {
    const std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter> context(EVP_CIPHER_CTX_new());
    if (!context ||
        EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        throw InvalidOperationException("aes: cipher set-up failed");
    // Padding adds 1 to 16 bytes, so one extra block is enough: 20 bytes encrypt to 32 within a
    // buffer of 36.
    std::vector<std::uint8_t> out(data.size() + 16);
    int written = 0;
    int last = 0;
    // The final call writes after the bytes already produced; when decrypting, it also checks the
    // padding.
    if (EVP_CipherUpdate(context.get(), out.data(), &written, data.data(), static_cast<int>(data.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out.data() + written, &last) != 1)
        return std::nullopt;
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

struct Md5::Context {
    EVP_MD_CTX* digest = nullptr;
};

Md5::Md5() : context(new Context{EVP_MD_CTX_new()}) {
    if (context->digest == nullptr || EVP_DigestInit_ex(context->digest, EVP_md5(), nullptr) != 1) {
        // The destructor does not run when a constructor throws, so both allocations are released
        // here.
        EVP_MD_CTX_free(context->digest);
        delete context;
        throw InvalidOperationException("MD5 is not available");
    }
}

Md5::~Md5() {
    EVP_MD_CTX_free(context->digest);
    delete context;
}

void Md5::Update(const void* data, std::size_t size) {
    // Keeps the possibly null pointer of an empty span away from the library.
    if (size == 0) return;
    if (EVP_DigestUpdate(context->digest, data, size) != 1) throw InvalidOperationException("MD5 update failed");
}

std::vector<std::uint8_t> Md5::Final() {
    // Sized for the largest digest EVP supports, then cut to the length reported.
    std::vector<std::uint8_t> hash(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context->digest, hash.data(), &length) != 1)
        throw InvalidOperationException("MD5 final failed");
    hash.resize(length);
    return hash;
}

std::vector<std::uint8_t> Md5::Of(std::span<const std::uint8_t> data) {
    Md5 digest;
    digest.Update(data.data(), data.size());
    return digest.Final();
}

}  // namespace engine::Crypto
