// Small text helpers shared by the notation readers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace m_shougi_ai {

// Pieces between separators, empty pieces kept ("a//b" has three).
std::vector<std::string_view> split(std::string_view text, char separator);

// Words separated by runs of spaces, tabs or line ends.
std::vector<std::string_view> split_words(std::string_view text);

// `text` in double quotes for a message about it, cut short (ending in
// "...") when long: a refusal names what it refuses without echoing a huge
// input whole.
std::string quoted(std::string_view text);

// A whole number of decimal digits only, that fits in an int.
bool parse_whole_number(std::string_view digits, int& number);

}  // namespace m_shougi_ai
