// The picture decoder and palette programming on any file: the decoder must
// stay inside its 64,001-byte destination and end, the DAC must hold 6-bit
// values only.
#include <cstdlib>
#include <vector>

#include "pc/dos_files.h"
#include "pc/video.h"
#include "support.h"
#include "video/picture.h"
#include "video/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InPlayFolder here;
    fuzz::writeFile("fuzzed.pcx", data, size);
    pc::DosFile* file = pc::dosOpen("fuzzed.pcx", "rb");
    if (!file) fuzz::fail("the picture file did not open");
    // Exactly the buffer's size, so a byte written past it is caught.
    std::vector<uint8_t> destination(imageBufferBytes);
    decodePicture(file, destination.data());
    programPalette(file);
    pc::dosClose(file);
    for (uint8_t component : pc::video.dac.rgb)
        if (component > 63) fuzz::fail("a DAC component above 63");
    return 0;
}
