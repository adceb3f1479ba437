#include "support/soak_script.h"

#include <cctype>
#include <vector>

namespace scenario {

namespace {

// splitmix64: the same numbers on every machine and library.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T>
    const T& pick(const std::vector<T>& from) {
        return from[static_cast<size_t>(below(static_cast<int>(from.size())))];
    }

private:
    uint64_t state_;
};

// Keys of every kind but "7" and pad 7, the main menu's quit.
const std::vector<std::string> letterKeys = [] {
    std::vector<std::string> keys;
    for (char c = 'a'; c <= 'z'; ++c) keys.emplace_back(1, c);
    for (char c = 'A'; c <= 'Z'; c += 3) keys.emplace_back(1, c);
    return keys;
}();
const std::vector<std::string> digitKeys = {"0", "1", "2", "3", "4", "5", "6", "8", "9",
                                            "pad0", "pad1", "pad2", "pad3", "pad4", "pad5", "pad6", "pad8", "pad9"};
const std::vector<std::string> otherKeys = {
    "space", "enter", "esc",  "backspace", "tab", "left", "right", "up",  "down", "pgup", "pgdn", "home",
    "end",   "ins",   "del",  "f1",        "f5",  "f10",  "f12",   ",",   ".",    "/",    ";",    "-",
    "=",     "[",     "]",    "!",         "(",   ")",    "0x3B00", "0x1000", "0x2C00", "0x4400", "0x0E08", "0x0F09",
};
const std::vector<std::string> arrowKeys = {"left", "right", "up", "down"};

// Keys whose KeyCode has no character (the keypad's too: NumLock may be off).
bool isExtended(const std::string& name) {
    static const std::vector<std::string> named = {"left", "right", "up",  "down", "pgup", "pgdn",
                                                   "home", "end",   "ins", "del"};
    if (name.rfind("pad", 0) == 0 || (name.size() >= 2 && name[0] == 'f' && std::isdigit(static_cast<unsigned char>(name[1]))))
        return true;
    if (name.size() == 6 && name.rfind("0x", 0) == 0) return name.substr(4) == "00";
    for (const auto& n : named)
        if (n == name) return true;
    return false;
}

// Where the screens take their answers, in mouse units (x 0..639; y 0..199
// on the 320x200 screens, 0..479 on the 640x480 ones).
struct Area {
    int x0, x1, y0, y1;
};

enum Screen { span, character, word, imaging, guide, setup, summary, menuOnly, screenCount };

// The main menu's bands of entries 1 to 6 (strict bounds) and their keys.
const Area menuBands[6] = {{1, 637, 6, 33},   {1, 637, 36, 58},   {1, 637, 61, 83},
                           {1, 637, 86, 113}, {1, 637, 116, 143}, {1, 637, 146, 170}};
const char* const entryKeys[screenCount] = {"1", "2", "3", "4", "5", "6", "pgdn", nullptr};

class Writer {
public:
    explicit Writer(uint64_t seed) : random_(seed) {}

    int lines() const { return lines_; }
    std::string take() { return std::move(out_); }
    Random& random() { return random_; }

    void line(const std::string& text) {
        out_ += text;
        out_ += '\n';
        ++lines_;
    }

    void key(const std::string& name) {
        line("key " + name);
        // Enter on the Setup screen's colour field starts an adjustment that
        // reads only keys: one that is not an arrow ends it.
        if (name == "enter") line("key q");
        // A key without a character, read as DOS reads it (0, then its scan
        // code), may leave the scan code waiting when the screen ends. Then
        // the main menu finds a character waiting, reads the BIOS buffer for
        // it and waits there for a new key, taking no mouse line. "5" opens
        // the guide, whose DOS read takes the scan code, and "8" comes back;
        // anywhere else they are two more ordinary keys.
        if (isExtended(name)) {
            line("key 5");
            line("key 8");
        }
    }

    // Every position the mouse is moved to stays out of the quit band
    // (0 < x < 206, 172 < y < 195), so no release there can quit; its edges
    // are fair.
    void move(int x, int y) {
        if (0 < x && x < 206 && 172 < y && y < 195) y = random_.chance(50) ? 172 : 195;
        line("mouse " + std::to_string(x) + " " + std::to_string(y));
    }
    void moveInto(const Area& a) { move(random_.between(a.x0, a.x1), random_.between(a.y0, a.y1)); }

    void click(const Area& a, bool right = false) {
        int x = random_.between(a.x0, a.x1), y = random_.between(a.y0, a.y1);
        if (0 < x && x < 206 && 172 < y && y < 195) y = random_.chance(50) ? 172 : 195;
        line("click " + std::to_string(x) + " " + std::to_string(y) + (right ? " right" : ""));
    }

    // Between a press and its release only moves and waits: a screen waiting
    // for the release reads no key.
    void drag(const Area& a, const char* button) {
        moveInto(a);
        line(std::string("down ") + button);
        for (int i = random_.between(1, 5); i > 0; --i) {
            moveInto(a);
            if (random_.chance(20)) line("wait " + std::to_string(random_.between(0, 3)));
        }
        line(std::string("up ") + button);
    }

    void bothButtons(const Area& a) {
        moveInto(a);
        const bool leftFirst = random_.chance(50);
        line(leftFirst ? "down left" : "down right");
        line(leftFirst ? "down right" : "down left");
        if (random_.chance(50)) moveInto(a);
        const bool leftUp = random_.chance(50);
        line(leftUp ? "up left" : "up right");
        if (random_.chance(50)) moveInto(a);
        line(leftUp ? "up right" : "up left");
    }

    void wait() {
        // Mostly short; now and then long enough for a Mind Imaging paragraph
        // to run out of time at the slowest pace.
        const int ticks = random_.chance(90) ? random_.between(0, 20) : random_.between(20, 700);
        line("wait " + std::to_string(ticks));
    }

    void anyKey() {
        const int kind = random_.below(10);
        key(random_.pick(kind < 4 ? letterKeys : kind < 7 ? digitKeys : otherKeys));
    }

    // One event of any kind, anywhere.
    void anyEvent() {
        const Area everywhere{0, 639, 0, 479};
        const Area screen320{0, 639, 0, 199};
        const Area& a = random_.chance(70) ? screen320 : everywhere;
        const int roll = random_.below(100);
        if (roll < 45) anyKey();
        else if (roll < 65) click(a);
        else if (roll < 70) click(a, true);
        else if (roll < 77) drag(a, "left");
        else if (roll < 80) drag(a, "right");
        else if (roll < 83) bothButtons(a);
        else if (roll < 95) wait();
        else if (roll < 99) moveInto(a);
        else line(random_.chance(70) ? "numlock on" : "numlock off");
    }

    // An event of the kind the screen answers, in the places it looks at.
    void screenEvent(Screen screen) {
        Random& r = random_;
        switch (screen) {
            case span:
                if (r.chance(45)) return key(r.chance(15) ? "space" : r.pick(letterKeys));
                return click({120, 520, 88, 110});
            case character:
                if (r.chance(45)) return key(r.pick(r.chance(50) ? digitKeys : letterKeys));
                return click({0, 639, 20, 199});
            case word:
                if (r.chance(45)) return key(r.pick(digitKeys));
                return click({130, 639, 138, 172});
            case imaging: {
                const int roll = r.below(100);
                if (roll < 15) return key("enter");
                if (roll < 30) return key(std::string(1, static_cast<char>("123456abcdef"[r.below(12)])));
                if (roll < 38) return key(std::string(1, static_cast<char>('a' + r.below(3))));
                if (roll < 48) return wait();
                if (roll < 70) return click({180, 639, 0, 199});
                if (roll < 85) return click({0, 190, 36, 154});
                return click({100, 550, 100, 199});
            }
            case guide:
                if (r.chance(50)) return key(r.chance(70) ? "space" : std::string(1, static_cast<char>("1234568"[r.below(7)])));
                if (r.chance(50)) return click({0, 639, 0, 479}, true);
                return click({0, 639, 0, 199});
            case setup: {
                const int roll = r.below(100);
                if (roll < 25) return key(r.pick(arrowKeys));
                if (roll < 40) return key(r.pick(digitKeys));
                if (roll < 45) return key(r.chance(50) ? "backspace" : "enter");
                if (roll < 80) return click({0, 639, 28, 195});
                if (roll < 88) return click({206, 551, 184, 187});  // the colour strip
                return drag({0, 639, 28, 195}, "left");
            }
            case summary:
            case menuOnly:
            case screenCount: return anyEvent();
        }
    }

    // From any screen towards the main menu, without "7": the right button
    // ends an exercise's wait, a Mind Imaging reading or choice, the Setup
    // screen and the Score summary; "a" answers Mind Imaging's last question;
    // Esc ends an exercise; "8" leaves the guide menu; keys turn pages.
    void towardsMenu() {
        const Area centre{300, 340, 90, 110};
        click(centre, true);
        click(centre, true);
        key("a");
        click(centre, true);
        click(centre, true);
        key("esc");
        key("8");
    }

private:
    Random random_;
    std::string out_;
    int lines_ = 0;
};

} // namespace

std::string soakScript(uint64_t seed, int events) {
    Writer w(seed);
    w.line("wait 50");
    w.line("mouse 0 0");
    const int start = w.lines();
    Random& r = w.random();
    while (w.lines() - start < events) {
        const auto screen = static_cast<Screen>(r.below(screenCount));
        if (screen != menuOnly) {
            // Into the screen by its key or by a click on its menu band.
            if (screen != summary && r.chance(30))
                w.click(menuBands[screen]);
            else
                w.key(entryKeys[screen]);
        }
        for (int n = r.between(10, 300); n > 0; --n) {
            if (r.chance(75))
                w.screenEvent(screen);
            else
                w.anyEvent();
        }
        w.towardsMenu();
    }
    // The end: back to the main menu from wherever the events left it, and quit.
    for (int i = 0; i < 80; ++i) {
        w.towardsMenu();
        w.key("7");
    }
    return w.take();
}

} // namespace scenario
