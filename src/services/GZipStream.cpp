#include "services/GZipStream.h"

#include <zlib.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Exceptions.h"

namespace game {

namespace {

constexpr std::size_t kChunk = 16384;
constexpr int kGZipWindow = 15 + 16;  // the largest window, GZip framing only

std::string ZlibMessage(const z_stream& stream, int code) {
    if (stream.msg != nullptr) return stream.msg;
    return "zlib error " + std::to_string(code);
}

}  // namespace

struct GZipStream::Zlib {
    z_stream stream{};
    bool compressing = false;
    bool anyData = false;  // decompressing: a member header was seen
    std::vector<std::uint8_t> in;
    std::vector<std::uint8_t> out;
};

GZipStream::GZipStream(std::istream& source, bool leaveOpen)
    : zlib(std::make_unique<Zlib>()), source(&source), leaveOpen(leaveOpen) {
    zlib->in.resize(kChunk);
    const int code = inflateInit2(&zlib->stream, kGZipWindow);
    if (code != Z_OK) throw engine::InvalidOperationException("GZip: " + ZlibMessage(zlib->stream, code));
    zlib->stream.next_in = zlib->in.data();
    zlib->stream.avail_in = 0;
}

GZipStream::GZipStream(std::ostream& target, int level, bool leaveOpen)
    : zlib(std::make_unique<Zlib>()), target(&target), leaveOpen(leaveOpen) {
    if (level < 0 || level > 9) throw engine::ArgumentOutOfRangeException("GZip: level " + std::to_string(level));
    zlib->compressing = true;
    zlib->out.resize(kChunk);
    const int code = deflateInit2(&zlib->stream, level, Z_DEFLATED, kGZipWindow, 8, Z_DEFAULT_STRATEGY);
    if (code != Z_OK) throw engine::InvalidOperationException("GZip: " + ZlibMessage(zlib->stream, code));
}

GZipStream::~GZipStream() {
    try {
        Close();
    } catch (...) {
        // Destruction cannot report; Close reports to a caller that asks.
    }
}

std::size_t GZipStream::Read(std::uint8_t* buffer, std::size_t count) {
    if (closed) throw engine::InvalidOperationException("GZip: the stream is closed");
    if (source == nullptr) throw engine::NotSupportedException("GZip: the stream compresses; it cannot be read");
    if (finished || count == 0) return 0;
    z_stream& stream = zlib->stream;
    // Keeps what is left of the input at the front and reads more behind it.
    const auto fill = [&] {
        if (stream.avail_in > 0 && stream.next_in != zlib->in.data())
            std::memmove(zlib->in.data(), stream.next_in, stream.avail_in);
        stream.next_in = zlib->in.data();
        source->read(reinterpret_cast<char*>(zlib->in.data() + stream.avail_in),
                     static_cast<std::streamsize>(zlib->in.size() - stream.avail_in));
        if (source->bad()) throw engine::IOException("GZip: the compressed data could not be read");
        stream.avail_in += static_cast<uInt>(source->gcount());
    };

    stream.next_out = buffer;
    stream.avail_out = static_cast<uInt>(count);
    while (stream.avail_out == count) {
        if (!memberOpen) {
            // Between members: the end of the data, or the next member's signature.
            if (stream.avail_in < 2) fill();
            if (stream.avail_in == 0) {
                if (!zlib->anyData) throw engine::FormatException("GZip: no compressed data");
                finished = true;
                return 0;
            }
            if (stream.avail_in < 2 || stream.next_in[0] != 0x1F || stream.next_in[1] != 0x8B)
                throw engine::FormatException(zlib->anyData ? "GZip: unexpected bytes after the compressed data"
                                                            : "GZip: not GZip data (no signature)");
            if (zlib->anyData) inflateReset(&stream);
            zlib->anyData = true;
            memberOpen = true;
        }
        if (stream.avail_in == 0) {
            fill();
            if (stream.avail_in == 0) throw engine::FormatException("GZip: the compressed data ends before its trailer");
        }
        const uInt inputBefore = stream.avail_in;
        const uInt outputBefore = stream.avail_out;
        const int code = inflate(&stream, Z_NO_FLUSH);
        if (code == Z_STREAM_END) {
            memberOpen = false;
            continue;
        }
        if (code == Z_DATA_ERROR) throw engine::FormatException("GZip: corrupt data: " + ZlibMessage(stream, code));
        if (code != Z_OK && code != Z_BUF_ERROR)
            throw engine::InvalidOperationException("GZip: " + ZlibMessage(stream, code));
        if (code == Z_BUF_ERROR && stream.avail_in > 0 && inputBefore == stream.avail_in &&
            outputBefore == stream.avail_out)
            throw engine::FormatException("GZip: the decompressor made no progress");
    }
    return count - stream.avail_out;
}

void GZipStream::Drain(int flush) {
    z_stream& stream = zlib->stream;
    int code = Z_OK;
    do {
        stream.next_out = zlib->out.data();
        stream.avail_out = static_cast<uInt>(zlib->out.size());
        code = deflate(&stream, flush);
        if (code == Z_STREAM_ERROR) throw engine::InvalidOperationException("GZip: " + ZlibMessage(stream, code));
        const std::size_t produced = zlib->out.size() - stream.avail_out;
        if (produced > 0) {
            target->write(reinterpret_cast<const char*>(zlib->out.data()), static_cast<std::streamsize>(produced));
            if (target->fail()) throw engine::IOException("GZip: the compressed data could not be written");
        }
    } while (stream.avail_out == 0 || (flush == Z_FINISH && code != Z_STREAM_END));
}

void GZipStream::Write(std::span<const std::uint8_t> bytes) {
    if (closed) throw engine::InvalidOperationException("GZip: the stream is closed");
    if (target == nullptr) throw engine::NotSupportedException("GZip: the stream decompresses; it cannot be written");
    if (bytes.empty()) return;
    zlib->stream.next_in = const_cast<Bytef*>(bytes.data());
    zlib->stream.avail_in = static_cast<uInt>(bytes.size());
    Drain(Z_NO_FLUSH);
}

void GZipStream::Flush() {
    if (closed || target == nullptr) return;
    Drain(Z_SYNC_FLUSH);
    target->flush();
    if (target->fail()) throw engine::IOException("GZip: the compressed data could not be written");
}

void GZipStream::Close() {
    if (closed) return;
    closed = true;
    if (zlib->compressing) {
        struct End {
            z_stream& stream;
            ~End() { deflateEnd(&stream); }
        } end{zlib->stream};
        Drain(Z_FINISH);
        target->flush();
        const bool failed = target->fail();
        CloseTarget();
        if (failed) throw engine::IOException("GZip: the compressed data could not be written");
    } else {
        inflateEnd(&zlib->stream);
        CloseTarget();
    }
}

void GZipStream::CloseTarget() {
    if (leaveOpen) return;
    if (target != nullptr) {
        if (auto* file = dynamic_cast<std::ofstream*>(target)) file->close();
        else if (auto* both = dynamic_cast<std::fstream*>(target)) both->close();
    }
    if (source != nullptr) {
        if (auto* file = dynamic_cast<std::ifstream*>(source)) file->close();
        else if (auto* both = dynamic_cast<std::fstream*>(source)) both->close();
    }
}

}  // namespace game
