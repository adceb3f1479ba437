// The speaker as a pure unit: timer channel 2's divisor and the gate of port
// 0x61 in, the tone that sounds out; and the port writes that tell the host.
#include <gtest/gtest.h>

#include <vector>

#include "host/null/null_host.h"
#include "pc/ports.h"
#include "pc/speaker.h"

namespace {

// Channel 2, low then high byte, mode 3 (square wave): what playTone sends.
pc::Speaker loaded(uint16_t divisor) {
    pc::Speaker s;
    s.out(0x43, 0xB6);
    s.out(0x42, static_cast<uint8_t>(divisor & 0xFF));
    s.out(0x42, static_cast<uint8_t>(divisor >> 8));
    return s;
}

TEST(Speaker, SoundsOnlyWithTheGateAndTheDataBitBothSet) {
    struct Case {
        uint8_t port61;
        bool sounds;
    };
    const Case cases[] = {{0x00, false}, {0x01, false}, {0x02, false}, {0x03, true},
                          {0xFC, false}, {0xFD, false}, {0xFE, false}, {0xFF, true}};
    for (const Case& c : cases) {
        pc::Speaker s = loaded(0x04A9);
        s.out(0x61, c.port61);
        EXPECT_EQ(s.sounding(), c.sounds ? 0x04A9 : 0) << "port 0x61 = " << int(c.port61);
        EXPECT_EQ(s.in(0x61), c.port61);
    }
}

TEST(Speaker, TheDivisorIsTheCountWrittenToChannelTwoAfterItsCommand) {
    pc::Speaker s = loaded(0x1234);
    s.out(0x61, 3);
    EXPECT_EQ(s.sounding(), 0x1234);

    s.out(0x42, 0x78);  // half a count: the old one still sounds
    EXPECT_EQ(s.sounding(), 0x1234);
    s.out(0x42, 0x56);
    EXPECT_EQ(s.sounding(), 0x5678);

    s.out(0x43, 0xB6);  // a command starts the low-then-high pair again
    s.out(0x42, 0x9A);
    s.out(0x43, 0xB6);
    s.out(0x42, 0x11);
    s.out(0x42, 0x22);
    EXPECT_EQ(s.sounding(), 0x2211);

    s.out(0x42, 0x33);  // channel 0's command between the bytes leaves channel 2 alone
    s.out(0x43, 0x36);
    s.out(0x42, 0x44);
    EXPECT_EQ(s.sounding(), 0x4433);

    s.out(0x42, 0x55);  // nor does a latch of channel 2: no change of access mode
    s.out(0x43, 0x80);
    s.out(0x42, 0x66);
    EXPECT_EQ(s.sounding(), 0x6655);
    s.out(0x43, 0x90);  // a channel 0 command after low-byte-only changes nothing either
    s.out(0x43, 0x36);
    s.out(0x42, 0x21);
    EXPECT_EQ(s.sounding(), 0x0021);

    s.out(0x42, 0xC6);  // low byte only
    EXPECT_EQ(s.sounding(), 0x00C6);
    s.out(0x43, 0xA0);  // high byte only
    s.out(0x42, 0x02);
    EXPECT_EQ(s.sounding(), 0x0200);
}

TEST(Speaker, ACountOfZeroIsSilenceAndOtherPortsAreNotTheSpeakers) {
    pc::Speaker s = loaded(0);
    s.out(0x61, 3);
    EXPECT_EQ(s.sounding(), 0);
    s.out(0x40, 0x12);  // channel 0's data
    s.out(0x42, 0x34);
    s.out(0x42, 0x00);
    EXPECT_EQ(s.sounding(), 0x0034);
    EXPECT_EQ(s.in(0x43), 0xFF);
}

// The host hears of a change of what sounds, once, and of nothing else.
TEST(Speaker, PortWritesTellTheHostOnlyWhatChangesTheTone) {
    pc::outByte(0x43, 0xB6);
    pc::outByte(0x42, 0xC6);
    pc::outByte(0x42, 0x00);
    EXPECT_TRUE(nullhost::tones().empty());
    pc::outByte(0x61, pc::inByte(0x61) | 1);
    EXPECT_TRUE(nullhost::tones().empty());
    pc::outByte(0x61, pc::inByte(0x61) | 3);
    pc::outByte(0x61, 3);
    pc::outByte(0x43, 0xB6);  // a new pitch while the gate is open
    pc::outByte(0x42, 0xE7);
    pc::outByte(0x42, 0x00);
    pc::outByte(0x61, 0);
    std::vector<uint16_t> divisors;
    for (const pc::ToneChange& t : nullhost::tones()) divisors.push_back(t.divisor);
    EXPECT_EQ(divisors, (std::vector<uint16_t>{0x00C6, 0x00E7, 0}));
}

} // namespace
