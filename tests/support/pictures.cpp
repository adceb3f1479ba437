/*
 * Runs the program's own decoder over a picture file and hands back its pixels.
 */
#include "support/pictures.h"

#include <gtest/gtest.h>

#include "pc/dos_files.h"
#include "video/picture.h"

namespace support {

std::vector<uint8_t> decodedPicture(const std::filesystem::path& file) {
    std::vector<uint8_t> picture(64001);  // the decoder writes one byte past the picture
    pc::DosFile* in = pc::dosOpen(file.c_str(), "rb");
    if (!in) {
        ADD_FAILURE() << "cannot open " << file;
        // The buffer was zeroed when made, so the caller gets 64000 zeros.
        picture.resize(64000);
        return picture;
    }
    decodePicture(in, picture.data());
    pc::dosClose(in);
    picture.resize(64000);
    return picture;
}

} // namespace support
