#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The line the machine is known by outside its screen: a window host shows
// it as its window's title, the page as its document's title. The program
// sets it; a host only reads it.
namespace pc {

void setCaption(std::string_view text);
const std::string& caption();  // "Glance" until the program sets one
// Counts the changes, so a host looks at the text only when it changed.
uint32_t captionChanges();

} // namespace pc
