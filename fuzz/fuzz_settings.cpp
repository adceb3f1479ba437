// setup.dat as start-up reads it: any content opens, reads and formats back
// without a fault, and the reader always indexes a row of the score table;
// content the reading would not take whole is kept aside as it was.
#include <cstdio>
#include <string>

#include "input/sound.h"
#include "store/settings.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InPlayFolder here;
    fuzz::writeFile("setup.dat", data, size);
    // What a reading that finds nothing leaves: the state of a fresh start.
    settings = Settings{};
    soundOff = 0;
    for (auto& row : scoreTable)
        for (auto& cell : row) cell = {};
    if (!openSettingsFile()) fuzz::fail("setup.dat did not open");
    readSettingsGroup1();
    readSettingsGroup2();
    readScoreTable();
    if (settings.reader < 0 || settings.reader >= readerCount) fuzz::fail("reader outside 0..2");
    const std::string text = formatSettingsFile();
    if (text.empty()) fuzz::fail("empty setup.dat text");
    const std::string content(reinterpret_cast<const char*>(data), size);
    std::FILE* aside = std::fopen("setup-unreadable.dat", "rb");
    if (!aside && !isSettingsFile(content)) fuzz::fail("an unreadable setup.dat was not kept aside");
    if (aside) {
        std::string kept;
        for (int c; (c = std::fgetc(aside)) != EOF;) kept += static_cast<char>(c);
        std::fclose(aside);
        if (kept != content) fuzz::fail("the copy kept aside differs from the file");
        std::remove("setup-unreadable.dat");
    }
    return 0;
}
