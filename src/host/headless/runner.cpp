#include "host/headless/runner.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <deque>
#include <sstream>
#include <string_view>
#include <variant>
#include <vector>

#include "files/replace_file.h"
#include "host/common/screen_image.h"
#include "host/common/virtual_clock.h"
#include "host/headless/key_names.h"
#include "pc/host.h"
#include "pc/host_input.h"
#include "pc/keys.h"
#include "pc/speaker.h"
#include "pc/ticks.h"
#include "pc/video.h"
#include "shell/program.h"

namespace headless {

namespace {

using common::nanosecondsPerMillisecond;
using pc::startOfTick;
using pc::tickAt;

constexpr int64_t idleLimitNs = 60'000 * nanosecondsPerMillisecond;

// What the script asks for, one typed entry each; a script line gives one
// or more.
struct PressKey {
    uint16_t code;
    std::string name;  // a named key is looked up again when it is pressed
};
struct MoveMouse {
    int x, y;
};
struct ChangeButton {
    int bit;  // 1 left, 2 right
    bool down;
};
struct Wait {
    int ticks;
};
struct SetNumLock {
    bool on;
};
struct Record {
    enum class What { shot, dump, tones } what;
    std::string file;
};
struct FailAllocation {
    int nth;
};
using Action = std::variant<PressKey, MoveMouse, ChangeButton, Wait, SetNumLock, Record, FailAllocation>;

// What tells that the action carried out last is done.
enum class Awaiting { nothing, keysTaken, mouseRead };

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
    std::vector<pc::ToneChange> toneLog;  // in virtual nanoseconds
    bool keepTones = true;  // false once the script is known to ask for none
    // The action carried out last and what tells that it is done.
    bool pending = false;
    Awaiting awaiting = Awaiting::nothing;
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

// A script line split into words, with what each command needs to read it.
struct ScriptLine {
    const std::string& text;
    std::vector<std::string> words;

    [[noreturn]] void fail(const std::string& why) const { scriptError(text, why); }
    int number(size_t i) const {
        int v = 0;
        if (!parseInt(words[i], v)) fail("not a number: " + words[i]);
        return v;
    }
    int buttonBit(size_t i) const {
        if (words[i] == "left") return 1;
        if (words[i] == "right") return 2;
        fail("expected left or right");
    }
    void push(Action action) const { runner.queue.push_back(std::move(action)); }
};

void parseKey(const ScriptLine& l) {
    const std::string& name = l.words[1];
    int code = 0;
    if (name.size() == 6 && name.rfind("0x", 0) == 0) {
        if (!parseInt(name.substr(2), code, 16)) l.fail("bad KeyCode");
    } else {
        code = keyCodeForName(name, pc::numLockOn());
    }
    if (code == 0) l.fail("unknown key");
    // A named key is looked up again when it is pressed: the keypad's
    // follows NumLock as it is then.
    const bool named = name.rfind("0x", 0) != 0;
    l.push(PressKey{static_cast<uint16_t>(code), named ? name : std::string{}});
}

void parseType(const ScriptLine& l) {
    const std::string& line = l.text;
    const auto start = line.find_first_not_of(" \t", line.find("type") + 4);
    if (start == std::string::npos) l.fail("nothing to type");
    for (char c : line.substr(start)) {
        const uint16_t code = pc::keyCodeForChar(c);
        if (code == 0) l.fail("no key types this character");
        l.push(PressKey{code, {}});
    }
}

void parseMouse(const ScriptLine& l) {
    // Checked left to right, so a bad line names its first bad operand.
    const int x = l.number(1);
    const int y = l.number(2);
    l.push(MoveMouse{x, y});
}

void parseDown(const ScriptLine& l) { l.push(ChangeButton{l.buttonBit(1), true}); }

void parseUp(const ScriptLine& l) { l.push(ChangeButton{l.buttonBit(1), false}); }

void parseClick(const ScriptLine& l) {
    const int x = l.number(1);
    const int y = l.number(2);
    const int bit = l.words.size() == 4 ? l.buttonBit(3) : 1;
    l.push(MoveMouse{x, y});
    l.push(ChangeButton{bit, true});
    l.push(ChangeButton{bit, false});
}

void parseWait(const ScriptLine& l) {
    const int ticks = l.number(1);
    if (ticks < 0) l.fail("negative wait");
    l.push(Wait{ticks});
}

void parseNumLock(const ScriptLine& l) {
    if (l.words[1] != "on" && l.words[1] != "off") l.fail("expected on or off");
    l.push(SetNumLock{l.words[1] == "on"});
}

void parseShot(const ScriptLine& l) { l.push(Record{Record::What::shot, l.words[1]}); }

void parseDump(const ScriptLine& l) { l.push(Record{Record::What::dump, l.words[1]}); }

void parseTones(const ScriptLine& l) { l.push(Record{Record::What::tones, l.words[1]}); }

void parseFailAlloc(const ScriptLine& l) {
    const int n = l.number(1);
    if (n < 1) l.fail("expected a count from 1");
    l.push(FailAllocation{n});
}

// The script's commands. A comment may follow a command's arguments, from
// the word `commentFrom` on (`key #` presses #); `type` takes the rest of its
// line as it stands, comment and all.
struct Command {
    std::string_view name;
    size_t fewestArguments, mostArguments;
    size_t commentFrom;  // 0: the command reads no comment
    void (*parse)(const ScriptLine&);
};
constexpr Command commands[] = {
    {"key", 1, 1, 2, parseKey},
    {"type", 0, SIZE_MAX, 0, parseType},
    {"mouse", 2, 2, 1, parseMouse},
    {"down", 1, 1, 1, parseDown},
    {"up", 1, 1, 1, parseUp},
    {"click", 2, 3, 1, parseClick},
    {"wait", 1, 1, 1, parseWait},
    {"numlock", 1, 1, 1, parseNumLock},
    {"shot", 1, 1, 1, parseShot},
    {"dump", 1, 1, 1, parseDump},
    {"tones", 1, 1, 1, parseTones},
    {"fail-alloc", 1, 1, 1, parseFailAlloc},
};

// Turns one script line into actions; false for a blank line or a comment.
bool parseLine(const std::string& raw) {
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ScriptLine l{line, words(line)};
    auto& w = l.words;
    if (w.empty() || w[0][0] == '#') return false;
    const auto command = std::find_if(std::begin(commands), std::end(commands),
                                      [&](const Command& c) { return c.name == w[0]; });
    const size_t commentFrom = command == std::end(commands) ? 1 : command->commentFrom;
    if (commentFrom > 0)
        for (size_t i = commentFrom; i < w.size(); ++i)
            if (w[i][0] == '#') {
                w.resize(i);
                break;
            }
    if (command == std::end(commands)) l.fail("unknown command");
    const size_t arguments = w.size() - 1;
    if (arguments < command->fewestArguments || arguments > command->mostArguments)
        l.fail("wrong number of arguments");
    command->parse(l);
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
    switch (runner.awaiting) {
        case Awaiting::keysTaken: return pc::keysTaken() >= runner.keysTakenWhenDone;
        case Awaiting::mouseRead: return pc::mouseReads() > runner.mouseReadsAtAction;
        case Awaiting::nothing: break;
    }
    return true;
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
    return files::replaceFile(file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, files::recordFile, why);
}

bool writeTones(const std::string& file, std::string* why) {
    std::string text;
    char line[64];
    // Each line: the virtual tick, the virtual millisecond, the divisor.
    for (const auto& t : runner.toneLog) {
        std::snprintf(line, sizeof line, "%" PRId64 " %" PRId64 " %u\n", tickAt(t.timeNs),
                      t.timeNs / nanosecondsPerMillisecond, static_cast<unsigned>(t.divisor));
        text += line;
    }
    return files::replaceFile(file, text, files::recordFile, why);
}

template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;  // clang 14 deduces no aggregate's arguments

void carryOut(const Action& action) {
    runner.pending = true;
    runner.awaiting = Awaiting::nothing;
    std::visit(Overloaded{
                   [](const PressKey& k) {
                       const int code = k.name.empty() ? k.code : keyCodeForName(k.name, pc::numLockOn());
                       int waiting = pc::keysWaiting();
                       if (!pc::pushKey(static_cast<uint16_t>(code))) --waiting;  // dropped, as the BIOS drops it
                       runner.keysTakenWhenDone = pc::keysTaken() + static_cast<uint32_t>(waiting + 1);
                       runner.awaiting = Awaiting::keysTaken;
                   },
                   [](const MoveMouse& m) {
                       pc::moveMouse(m.x, m.y);
                       runner.awaiting = Awaiting::mouseRead;
                   },
                   [](const ChangeButton& b) {
                       pc::setMouseButtons(b.down ? pc::mouseButtons() | b.bit : pc::mouseButtons() & ~b.bit);
                       runner.awaiting = Awaiting::mouseRead;
                   },
                   [](const Wait& w) {
                       // Never back: `wait 0` at a tick's start leaves the clock where it is.
                       runner.now = std::max(runner.now, startOfTick(tickAt(runner.now) + w.ticks));
                   },
                   [](const SetNumLock& n) { pc::setNumLock(n.on); },
                   [](const Record& r) {
                       std::string why;
                       bool written = false;
                       switch (r.what) {
                           case Record::What::shot:
                               written = common::writePng(r.file, common::renderScreen(), &why);
                               break;
                           case Record::What::dump: written = writeDump(r.file, &why); break;
                           case Record::What::tones: written = writeTones(r.file, &why); break;
                       }
                       reportWritten(r.file, written, why);
                   },
                   [](const FailAllocation& f) { pc::failAllocation(f.nth); },
               },
               action);
    runner.mouseReadsAtAction = pc::mouseReads();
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

int runScript(std::FILE* script, const std::string& scriptName, const std::string& pupil) {
    runner = Runner{};
    runner.script = script;
    runner.scriptName = scriptName;
    runner.keepTones = asksForTones(script);
    // A run in a process that ran one before starts as a new process would.
    resetProgram();
    playForPupil(pupil);
    try {
        // Leading fail-alloc and numlock lines need no poll: they take effect
        // before the program starts, so the start-up allocation can fail too.
        Action action;
        while (nextAction(action)) {
            if (!std::holds_alternative<FailAllocation>(action) && !std::holds_alternative<SetNumLock>(action)) {
                runner.queue.push_front(action);
                break;
            }
            carryOut(action);
            runner.pending = false;
        }
        const int status = runProgram();
        return status == 0 && !everyFileSaved() ? statusNotSaved : status;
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
    runner.toneLog.push_back({runner.now, divisor});
}

void tellReader(const char* message) { std::fprintf(stderr, "glance-headless: %s\n", message); }

} // namespace pc::host
