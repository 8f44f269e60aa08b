// The arguments of a shougi-ai command: numeric options such as --depth 4
// or --depth=4, --help, and the remaining words (a position may contain "-",
// which is a word, not an option).
#pragma once

#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace m_shougi_ai {

struct CommandLine {
  std::map<std::string, int, std::less<>> numbers;
  std::vector<std::string> words;
  bool help = false;
  std::string error;  // empty when the arguments make sense

  int number_or(std::string_view option, int fallback) const;
  std::string joined_words() const;
};

// An option that takes a whole number from `minimum` to `maximum`.
struct NumberOption {
  std::string_view name;  // with its leading "--"
  int minimum = 1;
  int maximum = std::numeric_limits<int>::max();
};

// Only the options in `number_options` are accepted, each with its number.
CommandLine read_command_line(const std::vector<std::string>& arguments,
                              std::initializer_list<NumberOption> number_options);

// --help prints `help` and ends the command with status 0; an error is
// printed with `help` and ends it with status 2; otherwise nothing.
std::optional<int> help_or_usage_error(const CommandLine& line, std::string_view help,
                                       std::ostream& out, std::ostream& err);

}  // namespace m_shougi_ai
