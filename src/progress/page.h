#pragma once
#include <string>
#include <string_view>

// What every page of the report shares: its head and style sheet, and the
// way text stands in its markup.
namespace progress {

// Text made safe to stand in a page's markup, in an element or an attribute.
std::string escapeHtml(std::string_view text);

// From the doctype to the page's heading, `title` (markup) in both the
// document's title and its heading; `extraStyle` is added to the shared
// style sheet. pageEnd closes what pageStart opened.
std::string pageStart(const std::string& title, std::string_view extraStyle = {});
std::string pageEnd();

// "3 lines of anna's history could not be read and are left out." (nothing
// for none)
std::string skippedNote(int skipped, const std::string& whose);

} // namespace progress
