#include "cli/command_line.h"

#include <algorithm>

#include "notation/text_fields.h"

namespace m_shougi_ai {

int CommandLine::number_or(std::string_view option, int fallback) const {
  const auto found = numbers.find(option);
  return found == numbers.end() ? fallback : found->second;
}

std::string CommandLine::joined_words() const { return join_words(words); }

CommandLine read_command_line(const std::vector<std::string>& arguments,
                              std::initializer_list<std::string_view> number_options,
                              int minimum) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      line.help = true;
    } else if (argument.size() > 2 && argument.starts_with("--")) {
      if (std::find(number_options.begin(), number_options.end(), argument) ==
          number_options.end()) {
        line.error = "unknown option " + argument;
        return line;
      }
      int number = 0;
      if (i + 1 >= arguments.size() || !parse_whole_number(arguments[i + 1], number) ||
          number < minimum) {
        line.error = argument + " needs a whole number from " + std::to_string(minimum);
        return line;
      }
      line.numbers[argument] = number;
      ++i;
    } else {
      line.words.push_back(argument);
    }
  }
  return line;
}

std::optional<int> help_or_usage_error(const CommandLine& line, std::string_view help,
                                       std::ostream& out, std::ostream& err) {
  if (line.help) {
    out << help;
    return 0;
  }
  if (!line.error.empty()) {
    err << line.error << "\n\n" << help;
    return 2;
  }
  return std::nullopt;
}

}  // namespace m_shougi_ai
