/*
 * Walks the words of a `go` once, filling a GoRequest and gathering a complaint for what it could
 * not use as given. Time fields share one path through a pointer into the request, while depth and
 * nodes are told apart after their number is read. Reading continues after a complaint, so the
 * caller gets a usable request in any case.
 */
#include "cli/go_request.h"

#include <algorithm>

#include "move_choice/best_move.h"
#include "notation/text_fields.h"

namespace m_shougi_ai {
namespace {

// Null means the word is no time field. The pointer refers into `request`, so it is valid only as
// long as that object.
std::optional<Milliseconds>* time_field_named(GoRequest& request, std::string_view word) {
  if (word == "btime") return &request.black_time;
  if (word == "wtime") return &request.white_time;
  if (word == "binc") return &request.black_increment;
  if (word == "winc") return &request.white_increment;
  if (word == "byoyomi") return &request.byoyomi;
  if (word == "movetime") return &request.move_time;
  return nullptr;
}

}  // namespace

bool GoRequest::has_clock() const {
  return black_time || white_time || black_increment || white_increment || byoyomi;
}

ParsedGo parse_go(const std::vector<std::string_view>& words) {
  ParsedGo parsed;
  GoRequest& request = parsed.request;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    if (word == "infinite") {
      request.infinite = true;
    } else if (word == "ponder") {
      request.ponder = true;
    } else if (word == "mate") {
      // Its argument is a time limit or "infinite"; the answer comes at once.
      request.mate = true;
      // The argument is skipped unread, so "mate infinite" does not set request.infinite.
      if (i + 1 < words.size()) ++i;
    } else if (std::optional<Milliseconds>* field = time_field_named(request, word);
               field != nullptr || word == "depth" || word == "nodes") {
      int number = 0;
      // On failure the index stays on the keyword, so the next word is read as a parameter itself:
      // "depth infinite" complains about depth and then sets infinite.
      if (i + 1 >= words.size() || !parse_whole_number(words[i + 1], number)) {
        parsed.complaints.push_back("go " + std::string(word) + " needs a whole number");
        continue;
      }
      ++i;
      if (field != nullptr) {
        *field = Milliseconds(number);
      } else if (word == "nodes") {
        parsed.complaints.push_back("go nodes is not supported: searching without a node limit");
      } else if (number < 1) {
        // The depth stays as it was, so if none was given before, plan_search picks its default.
        parsed.complaints.push_back("go depth must be at least 1");
      } else {
        // A depth that is too large is lowered, not dropped: with a maximum of 20, "depth 25"
        // complains and searches 20.
        if (number > kMaxSearchDepth) {
          parsed.complaints.push_back("go depth " + std::to_string(number) + " is searched " +
                                      std::to_string(kMaxSearchDepth) +
                                      " plies deep, the deepest search");
        }
        request.depth = std::min(number, kMaxSearchDepth);
      }
    } else {
      parsed.complaints.push_back("unknown go parameter " + quoted(word));
    }
  }
  return parsed;
}

}  // namespace m_shougi_ai
