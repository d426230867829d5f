#include "engine/render/PngCodec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

namespace engine {

namespace {

uint32_t Be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// A strip of rows and its part of the zlib stream; adler is the checksum of its filtered rows.
struct Strip {
    int firstRow = 0, rows = 0;
    size_t begin = 0, end = 0;
    size_t checkFrom = 0, checkTo = 0;  // the IDAT chunks starting there in the stream are checked with it
    uLong adler = 1;
    size_t rawBytes = 0;
    bool ok = false;
};

// The zlib stream as the IDAT chunks hold it, read where it lies in the file: at is where a chunk's data
// starts in the stream.
struct Piece {
    size_t at = 0;
    const uint8_t* data = nullptr;
    size_t size = 0;
};

// Whether a chunk's checksum (over its type and data, after the data) is right.
bool ChunkIntact(const uint8_t* type, size_t length) {
    return crc32(crc32(0, nullptr, 0), type, uInt(4 + length)) == Be32(type + 4 + length);
}

// The piece that holds offset at of the stream (which the pieces hold).
std::vector<Piece>::const_iterator PieceAt(const std::vector<Piece>& pieces, size_t at) {
    return std::upper_bound(pieces.begin(), pieces.end(), at,
                            [](size_t offset, const Piece& p) { return offset < p.at; }) -
           1;
}

// Copies bytes of the stream from offset at into out.
void CopyStream(const std::vector<Piece>& pieces, size_t at, uint8_t* out, size_t bytes) {
    for (auto piece = PieceAt(pieces, at); bytes > 0; ++piece) {
        const size_t from = at - piece->at, n = std::min(bytes, piece->size - from);
        std::memcpy(out, piece->data + from, n);
        out += n;
        at += n;
        bytes -= n;
    }
}

// Rows of filtered data inflated at a time: a strip is not held whole, only as many rows as fit in this.
constexpr size_t InflateBytes = size_t(128) << 10;

int Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
}

// Undoes a row's filter in place; prior is the row above, already undone (zeros above the first row).
bool Unfilter(uint8_t filter, uint8_t* row, const uint8_t* prior, size_t bytes, size_t bpp) {
    switch (filter) {
        case 0:
            return true;
        case 1:
            for (size_t i = bpp; i < bytes; ++i) row[i] = uint8_t(row[i] + row[i - bpp]);
            return true;
        case 2:
            for (size_t i = 0; i < bytes; ++i) row[i] = uint8_t(row[i] + prior[i]);
            return true;
        case 3:
            for (size_t i = 0; i < bpp; ++i) row[i] = uint8_t(row[i] + (prior[i] >> 1));
            for (size_t i = bpp; i < bytes; ++i) row[i] = uint8_t(row[i] + ((row[i - bpp] + prior[i]) >> 1));
            return true;
        case 4:
            for (size_t i = 0; i < bpp; ++i) row[i] = uint8_t(row[i] + prior[i]);
            for (size_t i = bpp; i < bytes; ++i)
                row[i] = uint8_t(row[i] + Paeth(row[i - bpp], prior[i], prior[i - bpp]));
            return true;
        default:
            return false;
    }
}

// Inflates one strip on its own (the stream was flushed in full where it starts, so nothing refers back
// past it) a few rows at a time and undoes its rows' filters into rgba. The first row of a later strip may
// not refer to the row above it, which another thread decodes.
void DecodeStrip(const std::vector<Piece>& pieces, bool last, size_t stride, size_t bpp, uint8_t* rgba,
                 size_t pitch, Strip& strip) {
    const size_t rowBytes = stride + 1, batch = std::max<size_t>(1, InflateBytes / rowBytes);
    strip.rawBytes = size_t(strip.rows) * rowBytes;
    // One byte more than the rows: a strip whose data would make more shows it.
    std::vector<uint8_t> raw(std::min(batch, size_t(strip.rows)) * rowBytes + 1);
    std::vector<uint8_t> above(stride, 0);  // the row above the batch's first, filters undone
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return;
    auto piece = PieceAt(pieces, strip.begin);
    size_t read = strip.begin;  // how far the stream was given to zlib
    uLong adler = adler32(0, nullptr, 0);
    int status = Z_OK;
    bool whole = true;
    for (int first = 0; first < strip.rows && whole;) {
        const int rows = int(std::min(batch, size_t(strip.rows - first)));
        const bool lastRows = first + rows == strip.rows;
        const size_t wanted = size_t(rows) * rowBytes, room = wanted + (lastRows ? 1 : 0);
        z.next_out = raw.data();
        z.avail_out = uInt(room);
        while (z.avail_out > 0) {
            if (z.avail_in == 0) {
                if (read >= strip.end) break;
                while (piece->at + piece->size <= read) ++piece;
                z.next_in = const_cast<Bytef*>(piece->data + (read - piece->at));
                z.avail_in = uInt(std::min(piece->at + piece->size, strip.end) - read);
                read += z.avail_in;
            }
            status = inflate(&z, Z_SYNC_FLUSH);
            if (status != Z_OK) break;
        }
        // The batch filled exactly; the strip's last rows used up its data and, in the last strip, the
        // stream's end.
        whole = room - z.avail_out == wanted &&
                (lastRows ? z.avail_in == 0 && read >= strip.end && status == (last ? Z_STREAM_END : Z_OK)
                          : status == Z_OK);
        if (!whole) break;
        adler = adler32(adler, raw.data(), uInt(wanted));
        for (int r = 0; r < rows; ++r) {
            uint8_t* row = &raw[size_t(r) * rowBytes];
            const uint8_t filter = row[0];
            if (first + r == 0 && strip.firstRow > 0 && filter > 1) {
                whole = false;
                break;
            }
            const uint8_t* prior = r == 0 ? above.data() : row - stride;
            if (!Unfilter(filter, row + 1, prior, stride, bpp)) {
                whole = false;
                break;
            }
            uint8_t* out = rgba + size_t(strip.firstRow + first + r) * pitch;
            if (bpp == 4) {
                std::memcpy(out, row + 1, stride);
            } else {
                for (size_t x = 0; x < stride / 3; ++x) {
                    out[x * 4] = row[1 + x * 3];
                    out[x * 4 + 1] = row[2 + x * 3];
                    out[x * 4 + 2] = row[3 + x * 3];
                    out[x * 4 + 3] = 255;
                }
            }
        }
        if (whole) std::memcpy(above.data(), &raw[size_t(rows - 1) * rowBytes + 1], stride);
        first += rows;
    }
    inflateEnd(&z);
    // The checksums of the chunks of the strip's part of the stream, on the strip's thread.
    for (auto p = std::lower_bound(pieces.begin(), pieces.end(), strip.checkFrom,
                                   [](const Piece&p, size_t offset) { return p.at < offset; });
         whole && p != pieces.end() && p->at < strip.checkTo; ++p)
        whole = ChunkIntact(p->data - 4, p->size);
    strip.adler = adler;
    strip.ok = whole;
}

}  // namespace

std::vector<uint8_t> PngCodec::Encode(int width, int height, const uint8_t* rgba) {
    std::vector<uint8_t> out;
    if (width <= 0 || height <= 0 || !rgba) return out;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return out;
    // Compressed output stays below raw size plus the headers of a PNG.
    out.resize(size_t(width) * height * 4 + size_t(height) * 8 + 4096);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), int(out.size()));
    bool ok = rw && IMG_SavePNG_RW(s, rw, 0) == 0;
    size_t used = ok ? size_t(SDL_RWtell(rw)) : 0;
    if (rw) SDL_RWclose(rw);
    SDL_FreeSurface(s);
    out.resize(used);
    return out;
}

bool PngCodec::ReadSize(const uint8_t* data, size_t size, int& width, int& height) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!data || size < 24 || size > size_t(INT32_MAX)) return false;
    if (std::memcmp(data, signature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    auto be32 = [&](size_t at) {
        return uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 |
               data[at + 3];
    };
    uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > uint32_t(MaxSide) || h > uint32_t(MaxSide)) return false;
    width = int(w);
    height = int(h);
    return true;
}

bool PngCodec::Decode(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& rgba) {
    int w = 0, h = 0;
    if (!ReadSize(data, size, w, h)) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (!rw) return false;
    SDL_Surface* decoded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!decoded) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(decoded);
    if (!s) return false;
    width = s->w;
    height = s->h;
    rgba.resize(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[size_t(y) * width * 4],
                    static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch, size_t(width) * 4);
    SDL_FreeSurface(s);
    return true;
}

bool PngCodec::IsStriped(const uint8_t* data, size_t size) {
    int width = 0, height = 0;
    if (!ReadSize(data, size, width, height)) return false;
    for (size_t at = 8; at + 12 <= size;) {
        const uint32_t length = Be32(data + at);
        if (std::memcmp(data + at + 4, StripChunk, 4) == 0) return true;
        if (std::memcmp(data + at + 4, "IDAT", 4) == 0 || length > size - at - 12) return false;
        at += 12 + size_t(length);
    }
    return false;
}

bool PngCodec::DecodeInStrips(const uint8_t* data, size_t size, uint8_t* rgba, size_t pitch, int threads) {
    int width = 0, height = 0;
    if (!rgba || !ReadSize(data, size, width, height) || pitch < size_t(width) * 4) return false;
    size_t bpp = 0;
    std::vector<Strip> strips;
    std::vector<Piece> pieces;
    size_t streamBytes = 0;
    bool ended = false, inIdat = false;
    for (size_t at = 8; at + 12 <= size && !ended;) {
        const uint32_t length = Be32(data + at);
        if (length > size - at - 12) return false;
        const uint8_t* type = data + at + 4;
        const uint8_t* body = data + at + 8;
        // As any PNG reader would: a chunk's type is four letters, an unknown one that the picture cannot
        // be read without (an upper-case first letter) refuses it, the pixel data is one run of IDAT
        // chunks, and every chunk's checksum holds (the IDAT chunks' are checked beside their strips).
        const bool idat = std::memcmp(type, "IDAT", 4) == 0;
        if (!std::all_of(type, type + 4,
                         [](uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }))
            return false;
        if ((type[0] & 0x20) == 0 && !idat && std::memcmp(type, "IHDR", 4) != 0 &&
            std::memcmp(type, "PLTE", 4) != 0 && std::memcmp(type, "IEND", 4) != 0)
            return false;
        if (idat && streamBytes > 0 && !inIdat) return false;
        if ((!idat || length == 0) && !ChunkIntact(type, length)) return false;
        inIdat = idat;
        if (std::memcmp(type, "IHDR", 4) == 0) {
            // 8 bits a channel, RGB or RGBA, the one compression and filter method, not interlaced.
            if (at != 8 || length != 13 || body[8] != 8 || (body[9] != 2 && body[9] != 6) || body[10] != 0 ||
                body[11] != 0 || body[12] != 0)
                return false;
            bpp = body[9] == 6 ? 4 : 3;
        } else if (std::memcmp(type, StripChunk, 4) == 0) {
            const uint32_t count = length >= 4 ? Be32(body) : 0;
            if (!strips.empty() || streamBytes > 0 || count < 1 || count > uint32_t(MaxStrips) ||
                length != 4 + 8 * count)
                return false;
            for (uint32_t i = 0; i < count; ++i) {
                Strip strip;
                const uint32_t firstRow = Be32(body + 4 + 8 * i), begin = Be32(body + 8 + 8 * i);
                if (firstRow >= uint32_t(height)) return false;
                strip.firstRow = int(firstRow);
                strip.begin = begin;
                strips.push_back(strip);
            }
        } else if (idat) {
            if (length > 0) pieces.push_back({streamBytes, body, length});
            streamBytes += length;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            if (length != 0) return false;
            ended = true;
        }
        at += 12 + size_t(length);
    }
    // The zlib header (deflate, no preset dictionary) and its closing checksum around the strips.
    if (!ended || bpp == 0 || strips.empty() || streamBytes < 6) return false;
    uint8_t header[2], checksum[4];
    CopyStream(pieces, 0, header, 2);
    if ((header[0] & 0x0f) != 8 || (header[0] * 256 + header[1]) % 31 != 0 || (header[1] & 0x20) != 0)
        return false;
    const size_t checksumAt = streamBytes - 4;
    CopyStream(pieces, checksumAt, checksum, 4);
    if (strips[0].firstRow != 0 || strips[0].begin != 2) return false;
    for (size_t i = 0; i < strips.size(); ++i) {
        const bool last = i + 1 == strips.size();
        strips[i].rows = (last ? height : strips[i + 1].firstRow) - strips[i].firstRow;
        strips[i].end = last ? checksumAt : strips[i + 1].begin;
        strips[i].checkFrom = i == 0 ? 0 : strips[i].begin;
        strips[i].checkTo = last ? streamBytes : strips[i + 1].begin;
        if (strips[i].rows <= 0 || strips[i].end <= strips[i].begin) return false;
    }

    const size_t stride = size_t(width) * bpp;
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < strips.size(); i = next++)
            DecodeStrip(pieces, i + 1 == strips.size(), stride, bpp, rgba, pitch, strips[i]);
    };
    std::vector<std::thread> helpers;
    const size_t helperCount = std::min(strips.size(), size_t(std::max(threads, 1))) - 1;
    for (size_t i = 0; i < helperCount; ++i) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // the threads there are do the rest
        }
    }
    work();
    for (std::thread& helper : helpers) helper.join();

    uLong adler = strips[0].adler;
    for (size_t i = 0; i < strips.size(); ++i) {
        if (!strips[i].ok) return false;
        if (i > 0) adler = adler32_combine(adler, strips[i].adler, z_off_t(strips[i].rawBytes));
    }
    return adler == Be32(checksum);
}

}  // namespace engine
