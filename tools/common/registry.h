#pragma once
#include <string>
#include <vector>

#include "common/canvas.h"

// Pictures register themselves, so each lives in its own file under pictures/
// and no shared list needs editing:
//
//     static void drawNatureBackground(art::Canvas& canvas) { ... }
//     static art::PictureRegistration registration{"bknat.pcx", drawNatureBackground};
//
// The draw function gets a canvas filled with index 0 and paints every pixel
// it wants; the picture is written with the house palette.
namespace art {

using DrawPicture = void (*)(Canvas&);

struct Picture {
    std::string fileName;  // the DOS name the program opens, e.g. "menunat.pcx"
    DrawPicture draw;
};

struct PictureRegistration {
    PictureRegistration(const char* fileName, DrawPicture draw);
};

// Every registered picture, sorted by file name.
std::vector<Picture> registeredPictures();

} // namespace art
