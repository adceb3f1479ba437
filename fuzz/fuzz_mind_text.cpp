// The Mind Imaging text reads on any file: the first byte chooses the
// imagingMode (its low bit: the short records or the long text) and the
// paragraph of the index (the rest of it); the other bytes are the file.
#include "exercises/imaging_material.h"
#include "store/settings.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const fuzz::InPlayFolder here;
    settings.imagingMode = static_cast<int16_t>(data[0] & 1);
    const int paragraph = (data[0] >> 1) % paragraphCount;
    fuzz::writeFile(settings.imagingMode == 0 ? "mindish.txt" : "mindi.txt", data + 1, size - 1);
    settings.textColour = 35;
    if (!openImagingText()) fuzz::fail("the text did not open");
    showParagraph(paragraph);
    releaseImagingMaterial();
    return 0;
}
