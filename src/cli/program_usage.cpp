/*
 * Holds the fixed help text that main prints on request or after an unknown command; a command
 * added to main must be added here by hand.
 */
#include "cli/commands.h"

namespace m_shougi_ai {

std::string program_usage() {
  // The raw string prints as typed, including the spaces that align the descriptions.
  return R"(usage: shougi-ai [usi]                   USI engine on stdin/stdout
       shougi-ai bestmove [--depth N] [--move-number N] POSITION
                                          the library's move for a position
       shougi-ai play [--depth N] [--plies N]
                                          a self-play game from the start
       shougi-ai COMMAND --help           more about a command

POSITION: startpos [moves ...] | sfen <board> <side> <hands> <number> [moves ...]
Example:  shougi-ai bestmove startpos moves 7g7f 3c3d
)";
}

}  // namespace m_shougi_ai
