/*
 * Drives the speaker through the timer and port 0x61; soundTone adds the check of soundOff.
 */
#include "input/sound.h"

#include "pc/ports.h"

int16_t soundOff;

void playTone(uint16_t divisor) {
    if (divisor == 0) {
        pc::outByte(0x61, 0);
        return;
    }
    pc::outByte(0x43, 0xB6);
    // Low byte first, then high: 396 is 0x018C, so 0x8C goes out before 0x01.
    pc::outByte(0x42, static_cast<uint8_t>(divisor & 0xFF));
    pc::outByte(0x42, static_cast<uint8_t>(divisor >> 8));
    pc::outByte(0x61, pc::inByte(0x61) | 3);
}

void soundTone(uint16_t divisor) {
    if (soundOff == 0) playTone(divisor);
}
