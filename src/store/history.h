#pragma once
#include <cstdint>

// The history of runs, history.csv beside setup.dat: a line for each run
// that recorded an answer, appended when the run ends. The history is an
// addition beside the score table; it never changes what setup.dat holds,
// and a history that cannot be written leaves play as it is.

// The run under way has just recorded its result so far into the score
// table at (reader, slot): `answers` judged, `right` of them right, their
// answer times `ticks` in all.
void noteRecordedAnswer(int16_t slot, int answers, int right, int32_t ticks);

// How many answers have been recorded into the score table so far: a host
// that keeps setup.dat as play goes (the browser page) saves when it changes.
uint32_t recordedAnswerCount();

// For a host that can be stopped without a word (a browser tab crashed or
// discarded): the run under way is kept as its history line, as it stands,
// in a file of its own (history.run), rewritten each time it is called.
// The line goes to history.csv, and the file away, when the run ends; a
// later start that finds the file left behind appends its line
// (recoverPendingRun), unless history.csv already ends with it.
void keepPendingRun();
void recoverPendingRun();

// No run pending, no answer counted, nothing kept (the store's reset).
void resetRunHistory();

// The run has ended: when it recorded an answer, its line is appended,
// whole and flushed; otherwise nothing happens. The main menu's dispatch
// calls it when an entry returns, and the quit path (a quit request, the
// display lost) before its save.
void appendRunHistory();
