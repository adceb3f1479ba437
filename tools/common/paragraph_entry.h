#pragma once
// The rule of the Mind Imaging paragraph index, shared by the tool that
// writes it and the tool that checks the texts against it.

namespace paragraphs {

// A "mindi.txt" paragraph's place: its byte offset, its weight (its length
// plus its display lines) and its display lines of 37 characters.
struct Entry {
    long offset, weight, lines;
};

// A length that is a multiple of 37 gets an empty last line.
inline Entry entryOf(long offset, long length) {
    const long lines = length / 37 + 1;
    return {offset, length + lines, lines};
}

} // namespace paragraphs
