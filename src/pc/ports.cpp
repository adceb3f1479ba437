/*
 * Sends timer and speaker ports to speaker and the rest to the video registers.
 */
#include "pc/ports.h"

#include "pc/host.h"
#include "pc/speaker.h"
#include "pc/video.h"

namespace pc {

void outByte(uint16_t port, uint8_t value) {
    if (port == 0x42 || port == 0x43 || port == 0x61) {
        const uint16_t before = speaker.sounding();
        speaker.out(port, value);
        const uint16_t after = speaker.sounding();
        // The host hears of a write just when the tone differs, so a repeated divisor or half of a
        // two-byte load makes no call.
        if (after != before) host::speakerChanged(after);
        return;
    }
    videoOut(port, value);
}

void outWord(uint16_t port, uint16_t value) {
    outByte(port, static_cast<uint8_t>(value & 0xFF));
    outByte(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}

uint8_t inByte(uint16_t port) {
    if (port == 0x61 || port == 0x42) return speaker.in(port);
    return videoIn(port);
}

} // namespace pc
