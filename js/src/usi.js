// USI move text, read and written as the library's command-line host does:
// a board move is the origin and destination squares with '+' when the
// piece promotes ("7g7f", "8h2b+"); a drop is an upper-case piece letter,
// '*' and the square ("P*5e").

import { KING, kindOfLetter, pieceLetter, squareName, squareNamed } from './pieces.js';
import { quoted } from './text.js';

/**
 * A move as text states it: { fromSquare, toSquare, dropKind, promotes },
 * fromSquare null and dropKind 1..7 for a drop, dropKind 0 for a board move.
 */
export const boardMove = (fromSquare, toSquare, promotes) =>
  ({ fromSquare, toSquare, dropKind: 0, promotes });
export const dropMove = (toSquare, dropKind) =>
  ({ fromSquare: null, toSquare, dropKind, promotes: false });

const moveError = (text, what) => new Error(`invalid move ${quoted(text)}: ${what}`);

// Texts are read by characters (code points), not by UTF-16 units, as the
// Python package reads them.
function readSquare(text, characters, at) {
  const square = squareNamed(characters[at], characters[at + 1]);
  if (square === null) {
    const named = characters.slice(at, at + 2).join('');
    throw moveError(text, `"${named}" is no square (files 1-9, ranks a-i)`);
  }
  return square;
}

function readDrop(text, characters) {
  if (characters.length !== 4) throw moveError(text, 'a drop is written like P*5e');
  const kind = kindOfLetter(characters[0]);
  if (kind === null || kind === KING) {
    throw moveError(text,
                    `'${characters[0]}' is not one of the letters R B G S N L P that drops use`);
  }
  return dropMove(readSquare(text, characters, 2), kind);
}

function readBoardMove(text, characters) {
  const promotes = characters.length === 5 && characters[4] === '+';
  if (characters.length !== 4 && !promotes) {
    throw moveError(text, 'expected a board move like 7g7f or 8h2b+, or a drop like P*5e');
  }
  const fromSquare = readSquare(text, characters, 0);
  const toSquare = readSquare(text, characters, 2);
  if (fromSquare === toSquare) throw moveError(text, 'the piece does not move');
  return boardMove(fromSquare, toSquare, promotes);
}

/** The move the text states; whether it can be played is the position's business. */
export function parseUsiMove(text) {
  if (typeof text !== 'string') {
    throw new TypeError(`a move must be a string, not ${text === null ? 'null' : typeof text}`);
  }
  const characters = Array.from(text);
  if (characters.length >= 2 && characters[1] === '*') return readDrop(text, characters);
  return readBoardMove(text, characters);
}

export function formatUsiMove(move) {
  if (move.fromSquare === null) return `${pieceLetter(move.dropKind)}*${squareName(move.toSquare)}`;
  return squareName(move.fromSquare) + squareName(move.toSquare) + (move.promotes ? '+' : '');
}
