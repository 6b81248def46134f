#pragma once

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The save file's layers done with zlib and OpenSSL directly, apart from the
// store: a reference to check the store against and to time it beside. `ok`,
// when given, says whether the library call finished the whole input.

// GZip framing at the default level, or its unpacking (up to 1 MiB of output).
inline std::vector<std::uint8_t> ReferenceGzip(const std::vector<std::uint8_t>& data, bool compress,
                                               bool* ok = nullptr) {
    z_stream stream{};
    std::vector<std::uint8_t> out(compress ? data.size() + 1024 : 1 << 20);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    int result = Z_OK;
    if (compress) {
        deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
        result = deflate(&stream, Z_FINISH);
        deflateEnd(&stream);
    } else {
        inflateInit2(&stream, 31);
        result = inflate(&stream, Z_FINISH);
        inflateEnd(&stream);
    }
    if (ok != nullptr) *ok = result == Z_STREAM_END;
    out.resize(stream.total_out);
    return out;
}

// AES-128-CBC with the key as its own initialisation vector, PKCS#7 padded.
inline std::vector<std::uint8_t> ReferenceAes(const std::vector<std::uint8_t>& data,
                                              const std::array<std::uint8_t, 16>& key, bool encrypt,
                                              bool* ok = nullptr) {
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(context, EVP_aes_128_cbc(), nullptr, key.data(), key.data(), encrypt ? 1 : 0);
    std::vector<std::uint8_t> out(data.size() + 16);
    int n = 0;
    int last = 0;
    const bool done = EVP_CipherUpdate(context, out.data(), &n, data.data(), static_cast<int>(data.size())) == 1 &&
                      EVP_CipherFinal_ex(context, out.data() + n, &last) == 1;
    EVP_CIPHER_CTX_free(context);
    if (ok != nullptr) *ok = done;
    out.resize(static_cast<std::size_t>(n + last));
    return out;
}

// Base64 text of the bytes.
inline std::string ReferenceBase64(const std::vector<std::uint8_t>& data) {
    std::string text(4 * ((data.size() + 2) / 3), '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data.data(), static_cast<int>(data.size()));
    return text;
}

// The bytes of Base64 text whose length is a multiple of four.
inline std::vector<std::uint8_t> ReferenceFromBase64(const std::string& text) {
    std::vector<std::uint8_t> decoded(text.size());
    const int n = EVP_DecodeBlock(decoded.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    const auto padding = text.size() < 2 ? 0 : std::count(text.end() - 2, text.end(), '=');
    decoded.resize(static_cast<std::size_t>(n) - static_cast<std::size_t>(padding));
    return decoded;
}
