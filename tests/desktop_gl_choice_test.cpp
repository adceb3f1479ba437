// The desktop's GL choice: what the environment tells at once, the display
// server's socket an answer is kept by, and the cache file's lines.
#include <gtest/gtest.h>

#include "host/sdl/gl_choice.h"

namespace {

using desktop::displaySocketPath;
using desktop::rememberedAnswer;
using desktop::softwareByEnvironment;
using desktop::withAnswer;

TEST(GlChoice, TheEnvironmentTellsSoftwareOrAsks) {
    EXPECT_EQ(softwareByEnvironment(nullptr, nullptr, ":0", nullptr), std::nullopt);
    EXPECT_EQ(softwareByEnvironment(nullptr, nullptr, nullptr, "wayland-0"), std::nullopt);
    EXPECT_EQ(softwareByEnvironment("0", nullptr, ":0", nullptr), std::nullopt);
    EXPECT_EQ(softwareByEnvironment("1", nullptr, ":0", nullptr), true);
    EXPECT_EQ(softwareByEnvironment("true", nullptr, ":0", nullptr), true);
    EXPECT_EQ(softwareByEnvironment(nullptr, "offscreen", ":0", nullptr), true);
    EXPECT_EQ(softwareByEnvironment(nullptr, "dummy", nullptr, nullptr), true);
    EXPECT_EQ(softwareByEnvironment(nullptr, nullptr, nullptr, nullptr), true);  // no display at all
    EXPECT_EQ(softwareByEnvironment(nullptr, nullptr, "", ""), true);
}

TEST(GlChoice, TheSocketOfTheServerSdlWillUse) {
    struct Case {
        const char *videoDriver, *display, *wayland, *runtime, *socket;
    };
    constexpr Case cases[] = {
        {nullptr, ":0", nullptr, nullptr, "/tmp/.X11-unix/X0"},
        {nullptr, ":12.0", "wayland-0", "/run/user/1000", "/tmp/.X11-unix/X12"},  // X comes first
        {"x11", "unix:3", nullptr, nullptr, "/tmp/.X11-unix/X3"},
        {nullptr, "localhost:10.0", nullptr, nullptr, ""},  // over the network
        {nullptr, ":x", nullptr, nullptr, ""},
        {nullptr, ":", nullptr, nullptr, ""},
        {nullptr, nullptr, "wayland-0", "/run/user/1000", "/run/user/1000/wayland-0"},
        {"wayland", ":0", "wayland-1", "/run/user/1000", "/run/user/1000/wayland-1"},
        {"wayland", ":0", "/tmp/compositor", nullptr, "/tmp/compositor"},
        {nullptr, nullptr, "wayland-0", nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(displaySocketPath(c.videoDriver, c.display, c.wayland, c.runtime), c.socket)
            << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-");
}

TEST(GlChoice, AnswersAreKeptByServerNewestFirst) {
    EXPECT_EQ(rememberedAnswer("", "host /tmp/.X11-unix/X0 1:2:3.4"), 0);
    std::string file = withAnswer("", "a", 'c');
    EXPECT_EQ(file, "c a\n");
    file = withAnswer(file, "b", 'g');
    EXPECT_EQ(file, "g b\nc a\n");
    EXPECT_EQ(rememberedAnswer(file, "a"), 'c');
    EXPECT_EQ(rememberedAnswer(file, "b"), 'g');
    EXPECT_EQ(rememberedAnswer(file, "c"), 0);
    // A server asked again moves to the front with its new answer.
    file = withAnswer(file, "a", '?');
    EXPECT_EQ(file, "? a\ng b\n");
    // Eight servers at most; a line that is not an answer is dropped.
    file = "x garbage\n" + file;
    for (char k = 'c'; k <= 'j'; ++k) file = withAnswer(file, std::string(1, k), 'g');
    EXPECT_EQ(file, "g j\ng i\ng h\ng g\ng f\ng e\ng d\ng c\n");
    // A key's line break cannot start a line of its own.
    EXPECT_EQ(withAnswer("", "one\nc two", 'g'), "g one c two\n");
    EXPECT_EQ(rememberedAnswer(withAnswer("", "one\nc two", 'g'), "two"), 0);
}

} // namespace
