/*
 * Turns port writes into the divisor that sounds, with the access mode set at 0x43 deciding how
 * bytes at 0x42 form it.
 */
#include "pc/speaker.h"

namespace pc {

Speaker speaker;

void Speaker::out(uint16_t port, uint8_t value) {
    switch (port) {
        case 0x43:
            // Only channel 2's commands concern the speaker; a latch command
            // (access mode 0) changes nothing we model.
            if ((value >> 6) == 2 && ((value >> 4) & 3) != 0) {
                // 0xB6 selects channel 2 with access mode 3.
                accessMode = (value >> 4) & 3;
                lowNext = true;
            }
            break;
        case 0x42:
            if (accessMode == 1) {
                divisor = value;
            } else if (accessMode == 2) {
                divisor = static_cast<uint16_t>(value << 8);
            } else if (lowNext) {
                pendingLow = value;
                lowNext = false;
            } else {
                // The old divisor stays until the high byte arrives: 0xA9 then 0x04 gives 0x04A9,
                // or 1193, about 1000 Hz.
                divisor = static_cast<uint16_t>(pendingLow | (value << 8));
                lowNext = true;
            }
            break;
        case 0x61: port61 = value; break;
        default: break;
    }
}

uint8_t Speaker::in(uint16_t port) const { return port == 0x61 ? port61 : 0xFF; }

uint16_t Speaker::sounding() const {
    // Silent unless gate and data bits are both set.
    if ((port61 & 3) != 3) return 0;
    return divisor;
}

} // namespace pc
