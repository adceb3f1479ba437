"""History lines as the trainer writes them, for the progress benchmarks."""
import random

NAMES = ["Recognition Span, 1 letter", "Recognition Span, 2 letters", "Recognition Span, 3 letters",
         "Character Recognition, digits, horizontal left", "Character Recognition, letters, horizontal left",
         "Character Recognition, digits, horizontal right", "Character Recognition, letters, horizontal right",
         "Character Recognition, digits, vertical", "Character Recognition, letters, vertical",
         "Word Recognition, easy words", "Word Recognition, hard words",
         "Synonym Recognition, easy words", "Synonym Recognition, hard words", "Mind Imaging"]

COLUMNS = ("ended,reader,slot,label,answers,right,percent_score,average_time,mean_answer_ms,rounds,"
           "span_letters,span_width,char_kind,char_layout,word_mode,imaging_mode,imaging_pace")


def header(pupil_column=False):
    return COLUMNS + (",pupil" if pupil_column else "") + "\r\n"


def run_line(ended, reader, slot, answers, right, pupil=None):
    """A run's line; its average and mean answer time are drawn here."""
    label = '"%s"' % NAMES[slot] if "," in NAMES[slot] else NAMES[slot]
    return "%s,%d,%d,%s,%d,%d,%.2f,%.2f,%d,10,,,,,,,%s\r\n" % (
        ended, reader, slot, label, answers, right, 100.0 * right / answers,
        random.randint(0, 300) / 100, random.randint(150, 4000), "" if pupil is None else "," + pupil)
