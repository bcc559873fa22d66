/*
 * Turns a GIF's bytes into a Mask by walking its blocks in file order with one shared read
 * position, at. Reads go through need, so truncated input throws instead of running past the end.
 * Extension blocks are skipped, except that a graphics control block met before the image can set
 * the transparent index. The first image is LZW-decoded to colour indices, compared with that
 * index and returned; whatever follows it is not read.
 */
#include "support/gif.h"

#include <stdexcept>
#include <string>

Mask decodeMask(std::span<const std::uint8_t> gif) {
    std::size_t at = 0;
    auto need = [&](std::size_t n) {
        if (at + n > gif.size()) throw std::runtime_error("GIF ends early");
    };
    auto u8 = [&] {
        need(1);
        return int(gif[at++]);
    };
    auto u16 = [&] {
        const int lo = u8();
        return lo | (u8() << 8);
    };
    // Joins length-prefixed chunks into one run of bytes; a zero length ends them and leaves at on
    // the next block.
    auto subBlocks = [&] {
        std::vector<std::uint8_t> data;
        for (int n = u8(); n != 0; n = u8()) {
            need(std::size_t(n));
            data.insert(data.end(), gif.begin() + std::ptrdiff_t(at), gif.begin() + std::ptrdiff_t(at + n));
            at += std::size_t(n);
        }
        return data;
    };
    need(6);
    if (std::string(gif.begin(), gif.begin() + 6) != "GIF89a") throw std::runtime_error("not a GIF89a");
    at = 6;
    Mask mask;
    mask.width = u16();
    mask.height = u16();
    const int screenFlags = u8();
    at += 2;
    // The low three bits n mean 2^(n+1) colours of three bytes: n = 1 skips 3 << 2 = 12 bytes.
    if (screenFlags & 0x80) at += std::size_t(3) << ((screenFlags & 7) + 1);
    // No pixel value equals -1, so without a transparent colour the whole mask comes out opaque.
    int transparent = -1;
    for (;;) {
        const int block = u8();
        if (block == 0x21) {
            const int label = u8();
            const auto data = subBlocks();
            if (label == 0xF9 && data.size() == 4 && (data[0] & 1)) {
                transparent = data[3];
                mask.transparent = true;
            }
            continue;
        }
        if (block != 0x2C) throw std::runtime_error("no image in the GIF");
        const int left = u16(), top = u16(), w = u16(), h = u16(), flags = u8();
        if (left != 0 || top != 0 || w != mask.width || h != mask.height || (flags & 0xC0))
            throw std::runtime_error("GIF image is not one plain full frame");
        const int minCode = u8();
        const auto data = subBlocks();

        // LZW with variable-width codes, least significant bit first.
        const int clear = 1 << minCode, end = clear + 1;
        std::vector<std::vector<std::uint8_t>> table;
        auto reset = [&] {
            // The slots of clear and end stay empty, so the first learned entry gets code end + 1.
            table.assign(std::size_t(end + 1), {});
            for (int i = 0; i < clear; ++i) table[std::size_t(i)] = {std::uint8_t(i)};
        };
        reset();
        std::vector<std::uint8_t> pixels;
        int width = minCode + 1, previous = -1;
        std::size_t bit = 0;
        while (bit + std::size_t(width) <= data.size() * 8) {
            int code = 0;
            for (int i = 0; i < width; ++i, ++bit) code |= ((data[bit / 8] >> (bit % 8)) & 1) << i;
            if (code == clear) {
                reset();
                width = minCode + 1;
                previous = -1;
                continue;
            }
            if (code == end) break;
            std::vector<std::uint8_t> entry;
            if (code < int(table.size())) {
                entry = table[std::size_t(code)];
                if (previous >= 0) {
                    auto grown = table[std::size_t(previous)];
                    grown.push_back(entry[0]);
                    table.push_back(std::move(grown));
                }
            } else {
                if (previous < 0) throw std::runtime_error("bad LZW code");
                // The code names the entry about to be made: the previous string plus its own
                // first pixel. With minCode 2, codes 1 and 6 after a clear give 1, then 1 1.
                entry = table[std::size_t(previous)];
                entry.push_back(entry[0]);
                table.push_back(entry);
            }
            pixels.insert(pixels.end(), entry.begin(), entry.end());
            previous = code;
            // With minCode 2, codes take 3 bits until entry 7 brings the table to 8, then 4; GIF
            // codes stop at 12 bits.
            if (int(table.size()) == (1 << width) && width < 12) ++width;
        }
        if (pixels.size() < std::size_t(w) * h) throw std::runtime_error("GIF image data ends early");
        mask.opaque.resize(std::size_t(w) * h);
        for (std::size_t i = 0; i < mask.opaque.size(); ++i) mask.opaque[i] = pixels[i] != transparent;
        return mask;
    }
}
