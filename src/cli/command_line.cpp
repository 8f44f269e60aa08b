/*
 * Sorts argument strings into numbers, plain words, a help flag and an error text, then lets a
 * command turn the last two into an exit status. read_command_line stops at the first bad option,
 * so what follows it is unread and the numbers may be incomplete. A command therefore passes the
 * result through help_or_usage_error before it relies on number_or.
 */
#include "cli/command_line.h"

#include <algorithm>

#include "notation/text_fields.h"

namespace m_shougi_ai {
namespace {

// A maximum left at its default counts as no upper limit: {"--plies"} gives "from 1", while a
// maximum of 20 gives "from 1 to 20".
std::string range_text(const NumberOption& option) {
  std::string text = "from " + std::to_string(option.minimum);
  if (option.maximum < std::numeric_limits<int>::max()) {
    text += " to " + std::to_string(option.maximum);
  }
  return text;
}

}  // namespace

int CommandLine::number_or(std::string_view option, int fallback) const {
  const auto found = numbers.find(option);
  return found == numbers.end() ? fallback : found->second;
}

std::string CommandLine::joined_words() const { return join_words(words); }

CommandLine read_command_line(const std::vector<std::string>& arguments,
                              std::initializer_list<NumberOption> number_options) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      line.help = true;
      continue;
    }
    // A bare "--" and anything with a single dash, such as "-" or "-5", is kept as a word.
    if (argument.size() <= 2 || !argument.starts_with("--")) {
      line.words.push_back(argument);
      continue;
    }
    // --name=value or --name value
    const std::size_t equals = argument.find('=');
    // Without "=", equals is npos and substr takes the whole argument.
    const std::string name = argument.substr(0, equals);
    const auto option = std::find_if(number_options.begin(), number_options.end(),
                                     [&](const NumberOption& known) { return known.name == name; });
    if (option == number_options.end()) {
      line.error = "unknown option " + name;
      return line;
    }
    std::optional<std::string_view> value;
    if (equals != std::string::npos) {
      value = std::string_view(argument).substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // The next argument is consumed even if it starts with "--", so it is not read again as an
      // option.
      value = arguments[++i];
    }
    int number = 0;
    if (!value || !parse_whole_number(*value, number) || number < option->minimum ||
        number > option->maximum) {
      line.error = name + " needs a whole number " + range_text(*option);
      return line;
    }
    // A repeated option overwrites the earlier one: "--depth 2 --depth 5" leaves 5.
    line.numbers[name] = number;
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
