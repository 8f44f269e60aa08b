// Small text helpers shared by the notation readers.
#pragma once

#include <cstddef>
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

// ASCII letters only: other characters come back as they are.
constexpr bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr char upper_case(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char lower_case(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// words[first, last) with one space between them; the range is cut to the words there are.
template <class Words>
std::string join_words(const Words& words, std::size_t first = 0,
                       std::size_t last = static_cast<std::size_t>(-1)) {
  std::string text;
  for (std::size_t i = first; i < last && i < words.size(); ++i) {
    if (!text.empty()) text += ' ';
    text += words[i];
  }
  return text;
}

// A whole number of decimal digits only, that fits in an int.
bool parse_whole_number(std::string_view digits, int& number);

}  // namespace m_shougi_ai
