/*
 * Splits a flag's text at commas and reads each item as one number or a range, both ends passing
 * through the same strict integer parse.
 */
#include "number_list.h"

#include <charconv>
#include <sstream>
#include <stdexcept>

namespace m_shougi_ai::bench {
namespace {

int parse_number(const std::string& text, const std::string& list) {
  int number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  // from_chars stops at the first character it can't use, so "4x" is refused by stop != end; a
  // value too large for int sets error.
  if (text.empty() || error != std::errc() || stop != end) {
    throw std::invalid_argument("bad number list \"" + list + "\"");
  }
  return number;
}

}  // namespace

std::vector<int> parse_number_list(const std::string& text) {
  std::vector<int> numbers;
  std::stringstream items(text);
  std::string item;
  while (std::getline(items, item, ',')) {
    // Searching from index 1 leaves a leading minus as a sign: "-3-2" splits at index 2 into -3
    // and 2.
    const std::size_t dash = item.find('-', 1);
    const int first = parse_number(item.substr(0, dash), text);
    const int last = dash == std::string::npos ? first : parse_number(item.substr(dash + 1), text);
    if (last < first) throw std::invalid_argument("descending range in \"" + text + "\"");
    for (int number = first; number <= last; ++number) numbers.push_back(number);
  }
  if (numbers.empty()) throw std::invalid_argument("empty number list");
  return numbers;
}

}  // namespace m_shougi_ai::bench
