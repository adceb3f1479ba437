/*
 * Decides which names a pupil may have, tidies typed ones and tells whether two names mean the
 * same pupil. Names are read as UTF-8 one character at a time through takeCharacter, which both
 * the check and the comparison use. Letters and case come from the C library's C.UTF-8 locale,
 * with built-in tables where that locale cannot be had.
 */
#include "progress/pupil_name.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <iterator>
#include <optional>

namespace progress {

namespace {

// One character of UTF-8, taken off the front; nothing for a byte that does
// not begin a well-formed character (an overlong form, a surrogate, past
// U+10FFFF).
std::optional<char32_t> takeCharacter(std::string_view& text) {
    // `text` must not be empty, as the first byte is read unchecked. It is shortened only on
    // success.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned first = byte(0);
    size_t length = first < 0x80 ? 1 : first >= 0xC2 && first <= 0xDF ? 2 : first >= 0xE0 && first <= 0xEF ? 3
                                   : first >= 0xF0 && first <= 0xF4    ? 4
                                                                       : 0;
    if (length == 0 || text.size() < length) return std::nullopt;
    // Masks off the length bits of the first byte; the following bytes add six bits each. C3 A9
    // gives 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t c = length == 1 ? first : first & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return std::nullopt;
        c = c << 6 | (byte(k) & 0x3F);
    }
    // The smallest value that needs each length, indexed by it: E0 80 80 decodes to 0, below
    // 0x800, and is refused as overlong.
    constexpr char32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < lowest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    text.remove_prefix(length);
    return c;
}

struct Range {
    char32_t from, to;
};

// Marks that join a letter (accents, vowel signs, viramas): the combining
// blocks, and the signs of the scripts of South and South-East Asia, Hebrew
// and Arabic, which the C library does not count as letters.
constexpr Range markRanges[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F},
    {0x0670, 0x0670}, {0x06D6, 0x06ED}, {0x0900, 0x0903}, {0x093A, 0x094F}, {0x0951, 0x0957},
    {0x0962, 0x0963}, {0x0981, 0x0D63}, {0x0E31, 0x0E3A}, {0x0E47, 0x0E4E}, {0x0EB1, 0x0ECE},
    {0x0F18, 0x0FBC}, {0x102B, 0x103E}, {0x1056, 0x109D}, {0x17B4, 0x17D3}, {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0x302A, 0x302F}, {0x3099, 0x309A}, {0xFE20, 0xFE2F},
};
// Punctuation inside those spans: dandas, the Sinhala and Thai stops.
constexpr char32_t notMarks[] = {0x0964, 0x0965, 0x0970, 0x0DF4, 0x0E4F, 0x0E5A, 0x0E5B};

bool inRanges(char32_t c, const Range* from, const Range* to) {
    return std::any_of(from, to, [c](const Range& r) { return c >= r.from && c <= r.to; });
}

bool isMark(char32_t c) {
    return inRanges(c, std::begin(markRanges), std::end(markRanges)) &&
           std::find(std::begin(notMarks), std::end(notMarks), c) == std::end(notMarks);
}

// Where the C library has no Unicode classes: every character outside the
// blocks of punctuation, symbols, spaces, controls and private use.
constexpr Range notLetterRanges[] = {
    {0x0080, 0x00BF}, {0x00D7, 0x00D7}, {0x00F7, 0x00F7}, {0x2000, 0x2BFF}, {0x2E00, 0x2E7F},
    {0x3000, 0x3029}, {0x3030, 0x303F}, {0xE000, 0xF8FF}, {0xFE00, 0xFE1F}, {0xFE30, 0xFE4F},
    {0xFF00, 0xFF0F}, {0xFF1A, 0xFF20}, {0xFFF0, 0xFFFF}, {0x1F000, 0x1FFFF}, {0xE0000, 0x10FFFF},
};

bool isLetterOrDigit(char32_t c) {
    // Made once, at the first call, and kept until the program ends. It is null where the system
    // lacks the locale, and the table below decides instead.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (unicode) return iswalnum_l(static_cast<wint_t>(c), unicode) != 0;
    return !inRanges(c, std::begin(notLetterRanges), std::end(notLetterRanges));
}

bool isAsciiLetterOrDigit(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

std::string pupilNameProblem(std::string_view name, bool madeBefore) {
    if (name.empty()) return "a pupil's name cannot be empty";
    size_t characters = 0;
    bool letterOrDigit = false, afterLetter = false;
    for (std::string_view rest = name; !rest.empty();) {
        const std::optional<char32_t> c = takeCharacter(rest);
        if (!c) return "a pupil's name must be UTF-8 text";
        ++characters;
        const bool letter = *c < 0x80 ? isAsciiLetterOrDigit(*c) : isLetterOrDigit(*c);
        // A mark counts only after a letter, a digit or another mark, so an accent cannot open a
        // name or follow a space.
        const bool mark = *c >= 0x80 && !letter && afterLetter && isMark(*c);
        if (!letter && !mark && *c != ' ' && *c != '-' && *c != '.') {
            // Control characters are not repeated in the message, where they could upset the
            // terminal.
            if (*c < 0x20 || *c == 0x7F) return "a pupil's name holds letters, digits, spaces, '-' and '.' only";
            const std::string shown = *c < 0x80 ? "'" + std::string(1, static_cast<char>(*c)) + "'" : "that sign";
            return "a pupil's name holds letters, digits, spaces, '-' and '.' only, not " + shown;
        }
        letterOrDigit = letterOrDigit || letter;
        afterLetter = letter || mark;
    }
    // Counts code points, not bytes or visible letters: an e followed by a combining accent is
    // two.
    if (characters > longestPupilName) return "a pupil's name is at most 40 characters long";
    if (!letterOrDigit) return "a pupil's name needs a letter or a digit";
    if (name.front() == '.') return "a pupil's name cannot begin with '.'";
    if (name.front() == ' ' || name.back() == ' ') return "a pupil's name cannot begin or end with a space";
    // With madeBefore set a final '.' is let through; the other rules hold all the same.
    if (name.back() == '.' && !madeBefore) return "a pupil's name cannot end with '.'";
    return "";
}

std::string tidyPupilName(std::string_view typed) {
    std::string name;
    for (const char c : typed) {
        // Drops leading spaces and all but the first of a run, so at most one is left at the end
        // for the line after the loop: "  Anna  B " becomes "Anna B".
        if (c == ' ' && (name.empty() || name.back() == ' ')) continue;
        name += c;
    }
    if (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

namespace {

// Where the C library has no Unicode case: the capitals of Latin-1, Latin
// Extended-A, Greek and Cyrillic.
char32_t smallLetterWithoutLocale(char32_t c) {
    // The two exceptions are no capitals: 0xD7 is the multiplication sign and 0x3A2 is unassigned.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (c == 0x178) return 0xFF;
    // In these blocks a small letter directly follows its capital, which is even in some stretches
    // and odd in others: U+010C becomes U+010D, U+017D becomes U+017E.
    const bool evenCapitals = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((evenCapitals && c % 2 == 0) || (oddCapitals && c % 2 == 1)) return c + 1;
    return c;
}

char32_t smallLetter(char32_t c) {
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    return unicode ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), unicode)) : smallLetterWithoutLocale(c);
}

} // namespace

// Compares character by character without regard to case. Malformed UTF-8 matches nothing, not
// even itself, and an accented letter differs from the same letter with a separate accent.
bool samePupil(std::string_view a, std::string_view b) {
    while (!a.empty() && !b.empty()) {
        const std::optional<char32_t> x = takeCharacter(a), y = takeCharacter(b);
        if (!x || !y) return false;
        if (smallLetter(*x) != smallLetter(*y)) return false;
    }
    // True only if both ran out together, so a name does not match a longer one that begins with
    // it.
    return a.empty() && b.empty();
}

} // namespace progress
