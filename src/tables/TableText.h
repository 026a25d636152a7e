#pragma once
#include <string_view>
#include <vector>

namespace Moru::TableText {

// The integers of a structured cell: pieces between separators, empty pieces skipped, a
// piece that is no number read as 0.
std::vector<int> ReadIntList(std::string_view text, char separator);
// The pieces between separators, empty pieces skipped.
std::vector<std::string_view> Split(std::string_view text, char separator);

} // namespace Moru::TableText
