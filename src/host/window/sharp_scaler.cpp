#include "host/window/sharp_scaler.h"

#include <algorithm>
#include <cstring>

namespace window {

namespace {

// Both pixels in 8-bit channels, `weight` of 256 of `b`, rounded; two
// channels a multiply, each in 16 bits of its own (255 * 256 + 128 fits).
uint32_t blend(uint32_t a, uint32_t b, uint32_t weight) {
    const uint32_t keep = 256 - weight;
    const uint32_t redBlue = ((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight + 0x800080) >> 8 & 0xFF00FF;
    const uint32_t alphaGreen = (((a >> 8) & 0xFF00FF) * keep + ((b >> 8) & 0xFF00FF) * weight + 0x800080) & 0xFF00FF00;
    return alphaGreen | redBlue;
}

// Eight channels at a time (two pixels), each widened to 16 bits, in the
// compiler's vector types (GCC and Clang).
using Channels = uint8_t __attribute__((vector_size(8)));
using Wide = uint16_t __attribute__((vector_size(16)));

void blendRows(const uint32_t* a, const uint32_t* b, uint32_t weight, uint32_t* out, int width) {
    const auto* from = reinterpret_cast<const uint8_t*>(a);
    const auto* with = reinterpret_cast<const uint8_t*>(b);
    auto* to = reinterpret_cast<uint8_t*>(out);
    const auto keep = static_cast<uint16_t>(256 - weight), take = static_cast<uint16_t>(weight);
    const int bytes = width * 4;
    int k = 0;
    for (; k + 8 <= bytes; k += 8) {
        Channels x, y;
        std::memcpy(&x, from + k, 8);
        std::memcpy(&y, with + k, 8);
        const Wide sum = __builtin_convertvector(x, Wide) * keep + __builtin_convertvector(y, Wide) * take + 128;
        const Channels mixed = __builtin_convertvector(sum >> 8, Channels);
        std::memcpy(to + k, &mixed, 8);
    }
    for (; k < bytes; ++k) to[k] = static_cast<uint8_t>((from[k] * keep + with[k] * take + 128) >> 8);
}

} // namespace

std::vector<SharpScaler::Tap> SharpScaler::taps(int sourceLength, int targetLength) {
    std::vector<Tap> result(static_cast<size_t>(std::max(targetLength, 0)));
    if (sourceLength <= 0 || targetLength <= 0) return result;
    // The whole factor prescaledSize enlarges by.
    const int64_t factor = std::max(1, (targetLength + sourceLength - 1) / sourceLength);
    const int64_t enlarged = sourceLength * factor, n = targetLength;
    for (int64_t i = 0; i < n; ++i) {
        // Where the centre of output pixel i falls in the enlarged picture,
        // counted from the centre of its first pixel: ((2i + 1) * enlarged / n
        // - 1) / 2, as a whole part and a remainder of 2n. Never below 0,
        // since enlarged >= n.
        const int64_t twice = (2 * i + 1) * enlarged - n;
        int64_t at = twice / (2 * n), rest = twice % (2 * n);
        if (at >= enlarged - 1) at = enlarged - 1, rest = 0;  // the last pixel has none after it
        const int index = static_cast<int>(at / factor), next = static_cast<int>((at + 1) / factor);
        const auto weight = static_cast<uint32_t>((rest * 256 + n) / (2 * n));
        Tap& tap = result[static_cast<size_t>(i)];
        if (next == index || weight == 0)
            tap = {index, 0};
        else if (weight == 256)
            tap = {next, 0};
        else
            tap = {index, weight};
    }
    return result;
}

void SharpScaler::scale(const uint32_t* source, Size sourceSize, uint32_t* target, Size targetSize, int targetPitch) {
    if (sourceSize.w <= 0 || sourceSize.h <= 0 || targetSize.w <= 0 || targetSize.h <= 0) return;
    if (!(sourceSize == sourceSize_) || !(targetSize == targetSize_)) {
        across_ = taps(sourceSize.w, targetSize.w);
        down_ = taps(sourceSize.h, targetSize.h);
        rowsAcross_.resize(static_cast<size_t>(sourceSize.h) * targetSize.w);
        rowOf_.resize(static_cast<size_t>(sourceSize.h));
        sourceSize_ = sourceSize;
        targetSize_ = targetSize;
    }
    const size_t width = static_cast<size_t>(targetSize.w);
    // A row like the one above it (blank lines, bands of colour) is scaled
    // across once and shared.
    for (int y = 0; y < sourceSize.h; ++y) {
        const uint32_t* from = source + static_cast<size_t>(y) * sourceSize.w;
        if (y > 0 && std::memcmp(from, from - sourceSize.w, static_cast<size_t>(sourceSize.w) * 4) == 0) {
            rowOf_[y] = rowOf_[y - 1];
            continue;
        }
        rowOf_[y] = y;
        uint32_t* to = &rowsAcross_[y * width];
        for (const Tap& tap : across_)
            *to++ = tap.weight ? blend(from[tap.index], from[tap.index + 1], tap.weight) : from[tap.index];
    }
    auto* out = reinterpret_cast<uint8_t*>(target);
    for (const Tap& tap : down_) {
        const uint32_t* row = &rowsAcross_[rowOf_[tap.index] * width];
        auto* to = reinterpret_cast<uint32_t*>(out);
        if (tap.weight && rowOf_[tap.index + 1] != rowOf_[tap.index])
            blendRows(row, &rowsAcross_[rowOf_[tap.index + 1] * width], tap.weight, to, targetSize.w);
        else
            std::memcpy(to, row, width * 4);
        out += targetPitch;
    }
}

} // namespace window
