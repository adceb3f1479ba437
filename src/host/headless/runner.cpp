#include "host/headless/runner.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <sstream>
#include <string_view>
#include <vector>

#include "host/common/replace_file.h"
#include "host/common/screen_image.h"
#include "host/common/virtual_clock.h"
#include "host/headless/key_names.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "pc/keys.h"
#include "pc/machine.h"
#include "pc/mouse.h"
#include "pc/video.h"
#include "shell/program.h"

namespace headless {

namespace {

using common::nanosecondsPerMillisecond;
using common::startOfTick;
using common::tickAt;

constexpr int64_t idleLimitNs = 60'000 * nanosecondsPerMillisecond;

// One thing the script asks for; a script line gives one or more.
struct Action {
    enum Kind { key, move, press, release, wait, numlock, shot, dump, tones, failAlloc } kind;
    int a = 0;
    int b = 0;
    std::string file;
};

Action makeAction(Action::Kind kind, int a = 0, int b = 0, std::string file = {}) {
    return Action{kind, a, b, std::move(file)};
}

struct ToneChange {
    int64_t tick;
    int64_t millisecond;
    uint16_t divisor;
};

// Raised from inside a poll to stop the program where it stands.
struct RunnerStop {
    int status;
};

struct Runner {
    std::FILE* script = nullptr;
    std::string scriptName;
    int lineNumber = 0;
    bool scriptEnded = false;
    std::deque<Action> queue;
    int64_t now = 0;  // virtual nanoseconds
    int64_t idleSince = -1;
    int64_t carriedOutAt = 0;  // when the pending line was carried out
    int pendingLine = 0;
    std::vector<ToneChange> toneLog;
    bool keepTones = true;  // false once the script is known to ask for none
    // The action carried out last and what tells that it is done.
    bool pending = false;
    Action::Kind pendingKind = Action::wait;
    uint32_t keysTakenWhenDone = 0;
    uint32_t mouseReadsAtAction = 0;
};

Runner runner;

[[noreturn]] void scriptError(const std::string& line, const std::string& why) {
    std::fprintf(stderr, "glance-headless: %s:%d: %s: %s\n", runner.scriptName.c_str(), runner.lineNumber,
                 why.c_str(), line.c_str());
    throw RunnerStop{2};
}

bool parseInt(std::string_view text, int& value, int base = 10) {
    if (text.empty()) return false;
    std::string s(text);
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, base);
    if (errno != 0 || end != s.c_str() + s.size() || v < INT32_MIN || v > INT32_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

int buttonBit(const std::string& line, const std::string& name) {
    if (name == "left") return 1;
    if (name == "right") return 2;
    scriptError(line, "expected left or right");
}

// Turns one script line into actions; false for a blank line or a comment.
bool parseLine(const std::string& raw) {
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto w = words(line);
    if (w.empty() || w[0][0] == '#') return false;
    // A comment may follow a command's arguments (`key #` presses #); `type`
    // takes the rest of its line as it stands.
    if (w[0] != "type")
        for (size_t i = w[0] == "key" ? 2 : 1; i < w.size(); ++i)
            if (w[i][0] == '#') {
                w.resize(i);
                break;
            }
    const std::string& command = w[0];
    auto needArgs = [&](size_t n) {
        if (w.size() != n + 1) scriptError(line, "wrong number of arguments");
    };
    auto number = [&](size_t i) {
        int v = 0;
        if (!parseInt(w[i], v)) scriptError(line, "not a number: " + w[i]);
        return v;
    };
    if (command == "key") {
        needArgs(1);
        int code = 0;
        if (w[1].size() == 6 && w[1].rfind("0x", 0) == 0) {
            if (!parseInt(w[1].substr(2), code, 16)) scriptError(line, "bad KeyCode");
        } else {
            code = keyCodeForName(w[1], pc::keyboard.numLock);
        }
        if (code == 0) scriptError(line, "unknown key");
        // A named key is looked up again when it is pressed: the keypad's
        // follows NumLock as it is then.
        const bool named = w[1].rfind("0x", 0) != 0;
        runner.queue.push_back(makeAction(Action::key, code, 0, named ? w[1] : std::string{}));
    } else if (command == "type") {
        const auto start = line.find_first_not_of(" \t", line.find("type") + 4);
        if (start == std::string::npos) scriptError(line, "nothing to type");
        for (char c : line.substr(start)) {
            const uint16_t code = pc::keyCodeForChar(c);
            if (code == 0) scriptError(line, "no key types this character");
            runner.queue.push_back(makeAction(Action::key, code));
        }
    } else if (command == "mouse") {
        needArgs(2);
        // Checked left to right, so a bad line names its first bad operand.
        const int x = number(1);
        const int y = number(2);
        runner.queue.push_back(makeAction(Action::move, x, y));
    } else if (command == "down" || command == "up") {
        needArgs(1);
        runner.queue.push_back(makeAction(command == "down" ? Action::press : Action::release, buttonBit(line, w[1])));
    } else if (command == "click") {
        if (w.size() != 3 && w.size() != 4) scriptError(line, "wrong number of arguments");
        const int x = number(1);
        const int y = number(2);
        const int bit = w.size() == 4 ? buttonBit(line, w[3]) : 1;
        runner.queue.push_back(makeAction(Action::move, x, y));
        runner.queue.push_back(makeAction(Action::press, bit));
        runner.queue.push_back(makeAction(Action::release, bit));
    } else if (command == "wait") {
        needArgs(1);
        const int ticks = number(1);
        if (ticks < 0) scriptError(line, "negative wait");
        runner.queue.push_back(makeAction(Action::wait, ticks));
    } else if (command == "numlock") {
        needArgs(1);
        if (w[1] != "on" && w[1] != "off") scriptError(line, "expected on or off");
        runner.queue.push_back(makeAction(Action::numlock, w[1] == "on"));
    } else if (command == "shot" || command == "dump" || command == "tones") {
        needArgs(1);
        const auto kind = command == "shot" ? Action::shot : command == "dump" ? Action::dump : Action::tones;
        runner.queue.push_back(makeAction(kind, 0, 0, w[1]));
    } else if (command == "fail-alloc") {
        needArgs(1);
        const int n = number(1);
        if (n < 1) scriptError(line, "expected a count from 1");
        runner.queue.push_back(makeAction(Action::failAlloc, n));
    } else {
        scriptError(line, "unknown command");
    }
    return true;
}

// Fills the queue from the script; blocks on standard input until a line comes.
bool nextAction(Action& action) {
    while (runner.queue.empty()) {
        if (runner.scriptEnded || !runner.script) return false;
        std::string line;
        int c;
        while ((c = std::fgetc(runner.script)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
        if (c == EOF && line.empty()) {
            runner.scriptEnded = true;
            return false;
        }
        ++runner.lineNumber;
        parseLine(line);
    }
    action = runner.queue.front();
    runner.queue.pop_front();
    return true;
}

bool pendingDone() {
    if (!runner.pending) return true;
    switch (runner.pendingKind) {
        case Action::key: return pc::keyboard.keysTaken >= runner.keysTakenWhenDone;
        case Action::move:
        case Action::press:
        case Action::release: return pc::mouse.reads > runner.mouseReadsAtAction;
        default: return true;
    }
}

void reportWritten(const std::string& file, bool ok, const std::string& why) {
    if (!ok) {
        std::fprintf(stderr, "glance-headless: could not write %s: %s\n", file.c_str(), why.c_str());
        throw RunnerStop{2};
    }
    std::printf("ok %s\n", file.c_str());
    std::fflush(stdout);
}

bool writeDump(const std::string& file, std::string* why) {
    std::vector<uint8_t> bytes;
    const auto& video = pc::video;
    bytes.push_back(video.mode);
    bytes.insert(bytes.end(), video.dac.rgb.begin(), video.dac.rgb.end());
    if (video.mode == pc::modeLinear) {
        bytes.insert(bytes.end(), video.linear.begin(), video.linear.begin() + pc::linearWidth * pc::linearHeight);
    } else if (video.mode == pc::modePlanar) {
        for (int y = 0; y < pc::planarHeight; ++y)
            for (int x = 0; x < pc::planarWidth; ++x) bytes.push_back(pc::planarPixel(x, y));
    } else {
        bytes.insert(bytes.end(), video.text.begin(), video.text.end());
    }
    return common::replaceFile(file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, why);
}

bool writeTones(const std::string& file, std::string* why) {
    std::string text;
    char line[64];
    for (const auto& t : runner.toneLog) {
        std::snprintf(line, sizeof line, "%" PRId64 " %" PRId64 " %u\n", t.tick, t.millisecond,
                      static_cast<unsigned>(t.divisor));
        text += line;
    }
    return common::replaceFile(file, text, why);
}

void carryOut(const Action& action) {
    runner.pending = true;
    runner.pendingKind = action.kind;
    switch (action.kind) {
        case Action::key: {
            const int code = action.file.empty() ? action.a : keyCodeForName(action.file, pc::keyboard.numLock);
            int waiting = pc::keyboard.count();
            if (!pc::pushKey(static_cast<uint16_t>(code))) --waiting;  // dropped, as the BIOS drops it
            runner.keysTakenWhenDone = pc::keyboard.keysTaken + static_cast<uint32_t>(waiting + 1);
            break;
        }
        case Action::move: pc::moveMouse(action.a, action.b); break;
        case Action::press: pc::setMouseButtons(pc::mouse.buttons | action.a); break;
        case Action::release: pc::setMouseButtons(pc::mouse.buttons & ~action.a); break;
        case Action::wait:
            // Never back: `wait 0` at a tick's start leaves the clock where it is.
            runner.now = std::max(runner.now, startOfTick(tickAt(runner.now) + action.a));
            break;
        case Action::numlock: pc::keyboard.numLock = action.a != 0; break;
        case Action::shot: {
            std::string why;
            reportWritten(action.file, common::writePng(action.file, common::renderScreen(), &why), why);
            break;
        }
        case Action::dump: {
            std::string why;
            reportWritten(action.file, writeDump(action.file, &why), why);
            break;
        }
        case Action::tones: {
            std::string why;
            reportWritten(action.file, writeTones(action.file, &why), why);
            break;
        }
        case Action::failAlloc: pc::failAllocation(action.a); break;
    }
    runner.mouseReadsAtAction = pc::mouse.reads;
}

// Whether the script has a `tones` line: the speaker's changes are kept for
// it, and not at all otherwise, so a long run stays flat in memory. A script
// that cannot be read ahead (standard input) may still ask, so it keeps them.
bool asksForTones(std::FILE* script) {
    const long start = script ? std::ftell(script) : -1;
    if (start < 0 || std::fseek(script, start, SEEK_SET) != 0) return true;
    bool asks = false;
    std::string line;
    for (int c = 0; !asks && c != EOF;) {
        line.clear();
        while ((c = std::fgetc(script)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
        const auto w = words(line);
        asks = !w.empty() && w[0] == "tones";
    }
    std::clearerr(script);
    if (std::fseek(script, start, SEEK_SET) != 0) return true;
    return asks;
}

} // namespace

int runScript(std::FILE* script, const std::string& scriptName) {
    runner = Runner{};
    runner.script = script;
    runner.scriptName = scriptName;
    runner.keepTones = asksForTones(script);
    pc::resetMachine();
    try {
        // Leading fail-alloc and numlock lines need no poll: they take effect
        // before the program starts, so the start-up allocation can fail too.
        Action action;
        while (nextAction(action)) {
            if (action.kind != Action::failAlloc && action.kind != Action::numlock) {
                runner.queue.push_front(action);
                break;
            }
            carryOut(action);
            runner.pending = false;
        }
        return runProgram();
    } catch (const RunnerStop& stop) {
        return stop.status;
    }
}

size_t toneChangesKept() { return runner.toneLog.size(); }

} // namespace headless

namespace pc::host {

using headless::runner;

void poll(Poll) {
    if (headless::pendingDone()) {
        runner.pending = false;
        headless::Action action;
        if (headless::nextAction(action)) {
            runner.idleSince = -1;
            runner.carriedOutAt = runner.now;
            runner.pendingLine = runner.lineNumber;
            headless::carryOut(action);
            return;
        }
    }
    runner.now += headless::nanosecondsPerMillisecond;
    // A key or mouse line the program never takes would stall the script for good.
    if (runner.pending && runner.now - runner.carriedOutAt >= headless::idleLimitNs) {
        std::fprintf(stderr, "glance-headless: %s:%d: the program did not take this line in 60 seconds\n",
                     runner.scriptName.c_str(), runner.pendingLine);
        throw headless::RunnerStop{3};
    }
    if (runner.scriptEnded && runner.queue.empty() && !runner.pending) {
        if (runner.idleSince < 0) runner.idleSince = runner.now;
        if (runner.now - runner.idleSince >= headless::idleLimitNs) {
            std::fprintf(stderr, "glance-headless: the script ended and the program waited 60 seconds more\n");
            throw headless::RunnerStop{3};
        }
    }
}

uint32_t ticks() { return static_cast<uint32_t>(headless::tickAt(runner.now)); }

LocalDateTime localDateTime() { return common::dateTimeAt(runner.now); }

void speakerChanged(uint16_t divisor) {
    if (!runner.keepTones) return;
    runner.toneLog.push_back({headless::tickAt(runner.now), runner.now / headless::nanosecondsPerMillisecond, divisor});
}

} // namespace pc::host
