// Where Alt+S puts the screen picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/sdl/pictures_folder.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a home folder of its own under the temporary directory, with the process id in
// its name so that runs side by side do not share it.
class PicturesFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        home = fs::temp_directory_path() / ("glance-pictures-" + std::to_string(getpid()));
        fs::create_directories(home / ".config");
    }
    void TearDown() override { fs::remove_all(home); }
    // Opening the stream truncates the file, so each call replaces the settings, and the temporary
    // closes it before the next line reads them.
    void writeUserDirs(const std::string& text) { std::ofstream(home / ".config" / "user-dirs.dirs") << text; }
    fs::path home;
};

TEST_F(PicturesFolderTest, TheXdgSettingFirstThenPicturesAtHome) {
    const std::string h = home.string();
    EXPECT_EQ(desktop::picturesFolder("/srv/shots", nullptr, h.c_str()), fs::path("/srv/shots"));
    EXPECT_EQ(desktop::picturesFolder(nullptr, nullptr, h.c_str()), home / "Pictures");
    writeUserDirs("# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                  "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(desktop::picturesFolder(nullptr, nullptr, h.c_str()), fs::path(h + "/Bilder"));
    // A relative path is passed over, and the search goes on to the file, not straight to
    // Pictures.
    EXPECT_EQ(desktop::picturesFolder("relative/is/ignored", nullptr, h.c_str()), fs::path(h + "/Bilder"));
    // A pictures folder set to the home folder itself means none is set.
    writeUserDirs("XDG_PICTURES_DIR=\"$HOME/\"\n");
    EXPECT_EQ(desktop::picturesFolder(nullptr, nullptr, h.c_str()), home / "Pictures");
    // XDG_CONFIG_HOME names where user-dirs.dirs lies.
    fs::create_directories(home / "elsewhere");
    std::ofstream(home / "elsewhere" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"/media/photos\"\n";
    // The file under .config is still there, so this answer can only come from the folder named.
    EXPECT_EQ(desktop::picturesFolder(nullptr, (home / "elsewhere").c_str(), h.c_str()), fs::path("/media/photos"));
    // With no home folder to build on, the current directory is used.
    EXPECT_EQ(desktop::picturesFolder(nullptr, nullptr, nullptr), fs::path("."));
}

TEST_F(PicturesFolderTest, ANewNameEachTime) {
    // Asking creates no file, so the test writes each one itself; the suffix starts at 2 and
    // counts up.
    EXPECT_EQ(desktop::freshPictureName(home, "20240102-030405"), home / "glance-20240102-030405.png");
    std::ofstream(home / "glance-20240102-030405.png") << "x";
    EXPECT_EQ(desktop::freshPictureName(home, "20240102-030405"), home / "glance-20240102-030405-2.png");
    std::ofstream(home / "glance-20240102-030405-2.png") << "x";
    EXPECT_EQ(desktop::freshPictureName(home, "20240102-030405"), home / "glance-20240102-030405-3.png");
}

} // namespace
