/*
 * Cuts text into words or pieces and reads and quotes them for the notation readers. split and
 * split_words return views into the caller's text, which must outlive them.
 */
#include "notation/text_fields.h"

#include <charconv>

namespace m_shougi_ai {

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    // Without a further separator, npos serves as the length and substr cuts it to the rest. Empty
    // text therefore gives one empty piece.
    pieces.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

std::vector<std::string_view> split_words(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  std::vector<std::string_view> words;
  std::size_t start = text.find_first_not_of(kBlanks);
  while (start != std::string_view::npos) {
    const std::size_t end = text.find_first_of(kBlanks, start);
    words.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    // Starting the search at text.size() finds nothing, which ends the loop after the last word.
    start = text.find_first_not_of(kBlanks, end == std::string_view::npos ? text.size() : end);
  }
  return words;
}

bool parse_whole_number(std::string_view digits, int& number) {
  // from_chars alone would accept a leading '-' and stop quietly at a letter.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return false;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Catches numbers too large for an int; number then keeps its old value.
  if (error != std::errc() || end != digits.data() + digits.size()) return false;
  number = value;
  return true;
}

std::string quoted(std::string_view text) {
  constexpr std::size_t kLongestEcho = 60;
  std::string echo(1, '"');
  echo.append(text.substr(0, kLongestEcho));
  if (text.size() > kLongestEcho) echo.append("...");
  echo.push_back('"');
  return echo;
}

}  // namespace m_shougi_ai
