/*
 * Builds, as plain strings, the markup the report's pages have in common. A page is pageStart,
 * then the caller's content, then pageEnd: pageStart leaves the body and main elements open, and
 * pageEnd closes them. The style sheet is written into the page itself, so a page needs no other
 * file for its looks. Titles and names are inserted as they are given, so plain text has to go
 * through escapeHtml before it reaches the other functions.
 */
#include "progress/page.h"

namespace progress {

namespace {

// Colours are named once on :root and used through var(). The classes percent and time on an
// enclosing element choose the colour of the runs drawn inside it. The print rules drop the
// navigation and let the runs table overflow, because paper cannot be scrolled.
constexpr const char* style = R"(
:root{color-scheme:light;--ink:#1b1b1b;--soft:#5b6270;--line:#d5d9e0;--percent:#1f5fa8;--time:#b35300;--best:#1d7a3a}
*{box-sizing:border-box}
body{margin:0;font:16px/1.45 system-ui,-apple-system,"Segoe UI",Roboto,"Noto Sans","DejaVu Sans",sans-serif;color:var(--ink);background:#fff}
main{max-width:46rem;margin:0 auto;padding:1rem}
h1{font-size:1.6rem;margin:.2rem 0}
h2{font-size:1.3rem;margin:2rem 0 .5rem;padding-bottom:.2rem;border-bottom:2px solid var(--ink)}
h3{font-size:1.1rem;margin:0 0 .2rem}
p{margin:.3rem 0}
.note{color:#8a1c1c}
nav ul{padding-left:1.2rem;margin:.3rem 0}
.variant{border:1px solid var(--line);border-radius:8px;padding:.8rem;margin:1rem 0}
figure,.figures,tr,h3,.span{break-inside:avoid}
h2,h3,.span,figcaption{break-after:avoid}
.span,.legend,figcaption span{color:var(--soft);font-size:.9rem}
table{border-collapse:collapse}
.figures{margin:.5rem 0}
.figures th,.figures td{text-align:left;padding:.15rem 1.2rem .15rem 0;vertical-align:top}
.figures td{font-variant-numeric:tabular-nums;white-space:nowrap}
.figures tbody th{font-weight:normal;color:var(--soft)}
.figures small{display:block;color:var(--soft);font-size:.8rem}
.latest-value td{font-weight:700}
figure{margin:.6rem 0}
figcaption{font-weight:600;font-size:.95rem}
svg.chart{display:block;width:100%;height:auto;max-width:40rem;font-size:12px}
.plot{fill:#fafbfc;stroke:var(--line)}
.grid{stroke:var(--line);stroke-width:1}
.tick{stroke:var(--soft)}
.value-label{text-anchor:end;fill:var(--soft)}
.time-label{text-anchor:middle;fill:var(--soft)}
polyline{fill:none;stroke-linejoin:round}
.percent .runs{stroke:var(--percent);stroke-opacity:.35;stroke-width:1.5}
.time .runs{stroke:var(--time);stroke-opacity:.35;stroke-width:1.5}
.average{stroke:var(--ink);stroke-width:2.5}
.percent circle.run{fill:var(--percent)}
.time circle.run{fill:var(--time)}
.best-ring{fill:none;stroke:var(--best);stroke-width:2.5}
.latest-label{text-anchor:end;font-weight:700;fill:var(--ink);paint-order:stroke;stroke:#fff;stroke-width:3px;stroke-linejoin:round}
.group-best{fill:none;stroke:var(--best);stroke-width:4;stroke-linecap:round}
.latest-run{fill:var(--ink)}
.percent circle.group{fill:var(--percent)}
.time circle.group{fill:var(--time)}
.earlier{color:var(--soft);font-size:.9rem}
.class-table{overflow-x:auto;margin:.8rem 0}
table.class{font-size:.85rem}
table.class th,table.class td{padding:.3rem .5rem;border-bottom:1px solid var(--line);text-align:left;vertical-align:top}
table.class td{font-variant-numeric:tabular-nums;min-width:7.5rem}
table.class small{display:block;color:var(--soft)}
.cell-latest{font-weight:700;white-space:nowrap}
svg.spark{display:block;width:60px;height:16px;margin:.15rem 0}
svg.spark polyline{fill:none;stroke:var(--percent);stroke-width:1.5}
svg.spark circle{fill:var(--percent)}
.key-group-best{color:var(--best);font-weight:700}
.key-run{color:var(--percent)}.key-average{color:var(--ink)}.key-best{color:var(--best);font-weight:700}
.runs-table{overflow-x:auto;margin-top:.5rem}
table.runs{font-size:.9rem;min-width:100%}
table.runs th,table.runs td{padding:.2rem .45rem;border-bottom:1px solid var(--line);text-align:right;white-space:nowrap}
table.runs th:nth-child(2),table.runs td:nth-child(2),table.runs th:last-child,table.runs td:last-child{text-align:left}
table.runs td{font-variant-numeric:tabular-nums}
@media (max-width:30rem){main{padding:.6rem}.variant{padding:.6rem}svg.chart{font-size:15px}}
@media print{body{font-size:11pt}main{max-width:none;padding:0}nav{display:none}.variant{border:none;padding:0}
.runs-table{overflow:visible}svg.chart{max-width:14cm}}
)";

} // namespace

std::string escapeHtml(std::string_view text) {
    std::string out;
    // Going byte by byte is right for UTF-8, since the bytes of a longer character are all 0x80 or
    // above and cannot equal one of these four signs. Text must pass through only once, or the
    // ampersands of the first pass are escaped again. The single quote is left as it is, so an
    // attribute holding the result needs double quotes.
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string pageStart(const std::string& title, std::string_view extraStyle) {
    std::string s = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>";
    s += title;
    s += "</title><style>";
    s += style;
    // Added after the shared rules, so that at equal specificity a page's own rule wins over the
    // shared one.
    s += extraStyle;
    s += "</style></head><body><main><h1>";
    s += title;
    s += "</h1>";
    return s;
}

std::string pageEnd() { return "</main></body></html>\n"; }

std::string skippedNote(int skipped, const std::string& whose) {
    // Nothing for zero, so a caller can append the result without checking the count first.
    if (skipped <= 0) return "";
    // Noun and verb change together: 1 gives "1 line of ... could not be read and is left out.", 3
    // gives "3 lines of ... could not be read and are left out."
    return "<p class=\"note\">" + std::to_string(skipped) +
           (skipped == 1 ? " line of " + whose + " could not be read and is" : " lines of " + whose + " could not be read and are") +
           " left out.</p>";
}

} // namespace progress
