#include "common/registry.h"

#include <algorithm>

namespace art {
namespace {

// A function-local list, so registrations from other files' static
// initialisers find it constructed whatever their order.
std::vector<Picture>& pictureList() {
    static std::vector<Picture> list;
    return list;
}

} // namespace

PictureRegistration::PictureRegistration(const char* fileName, DrawPicture draw) {
    pictureList().push_back({fileName, draw});
}

std::vector<Picture> registeredPictures() {
    std::vector<Picture> pictures = pictureList();
    std::sort(pictures.begin(), pictures.end(),
              [](const Picture& a, const Picture& b) { return a.fileName < b.fileName; });
    return pictures;
}

} // namespace art
