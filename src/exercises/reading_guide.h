#pragma once

// A page of the pager: 25 rows of at most 75 characters (a longer line runs
// on into the next row).
constexpr int guidePageRows = 25;
constexpr int guideRowChars = 75;

// The Reading guide's text pager: pages the file named in dataFileName on the
// 640x480 screen, 25 rows at a time, and comes back in mode 13h with the
// picture in pictureName shown again, the mouse reset and its cursor shown.
// The file is read-only while it is paged and left writable.
void showGuideText();
