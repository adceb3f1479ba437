/*
 * Settles the drawing path from text passed in, reading neither the environment nor a file itself.
 * The environment's values may decide outright; otherwise a remembered text can be searched for a
 * key, or rebuilt with a new answer. Both go through one line parser, so a malformed line is
 * skipped in a search and dropped in a rebuild.
 */
#include "host/sdl/gl_choice.h"

#include <algorithm>
#include <cstring>

namespace desktop {

namespace {

bool set(const char* value) { return value && *value; }

bool named(const char* value, const char* name) { return value && std::strcmp(value, name) == 0; }

constexpr size_t rememberedServers = 8;

// The lines of the file, each "A KEY" with A the answer.
template <class Each>
void forEachLine(std::string_view text, Each each) {
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without a line break still counts, and empties the text so the loop ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.size() >= 2 && line[1] == ' ' && std::strchr("cg?", line[0])) each(line[0], line.substr(2));
    }
}

} // namespace

std::optional<bool> softwareByEnvironment(const char* alwaysSoftware, const char* videoDriver, const char* display,
                                          const char* waylandDisplay) {
    if (set(alwaysSoftware) && !named(alwaysSoftware, "0") && !named(alwaysSoftware, "false")) return true;
    if (named(videoDriver, "offscreen") || named(videoDriver, "dummy")) return true;
    if (!set(display) && !set(waylandDisplay)) return true;
    return std::nullopt;
}

std::string displaySocketPath(const char* videoDriver, const char* display, const char* waylandDisplay,
                              const char* runtimeDir) {
    // With both displays set, X is taken unless the driver is named as wayland.
    const bool wayland = named(videoDriver, "wayland") || (!set(display) && set(waylandDisplay));
    if (wayland) {
        if (!set(waylandDisplay)) return {};
        if (waylandDisplay[0] == '/') return waylandDisplay;
        return set(runtimeDir) ? std::string(runtimeDir) + "/" + waylandDisplay : std::string();
    }
    if (!set(display)) return {};
    std::string_view d = display;
    // Four of the five characters go, so the colon stays for the next test: "unix:0.1" becomes
    // ":0.1", then number "0" and a path ending in X0.
    if (d.starts_with("unix:")) d.remove_prefix(4);
    if (!d.starts_with(':')) return {};  // a server elsewhere, over the network
    d.remove_prefix(1);
    const std::string_view number = d.substr(0, d.find('.'));
    if (number.empty() || !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    return "/tmp/.X11-unix/X" + std::string(number);
}

char rememberedAnswer(std::string_view remembered, std::string_view key) {
    char found = 0;
    forEachLine(remembered, [&](char answer, std::string_view lineKey) {
        if (!found && lineKey == key) found = answer;
    });
    return found;
}

std::string withAnswer(std::string_view remembered, std::string_view key, char answer) {
    std::string line = std::string(1, answer) + " " + std::string(key);
    std::replace(line.begin(), line.end(), '\n', ' ');
    // Taken after the replacement, so it compares equal to the key as an earlier call stored it.
    const std::string_view ownKey = std::string_view(line).substr(2);
    std::string text = line + "\n";
    size_t kept = 1;
    forEachLine(remembered, [&](char other, std::string_view otherKey) {
        // The new line is already counted in `kept`, so of eight other servers the last listed,
        // the one answered longest ago, falls out.
        if (otherKey == ownKey || kept == rememberedServers) return;
        text += std::string(1, other) + " " + std::string(otherKey) + "\n";
        ++kept;
    });
    return text;
}

} // namespace desktop
