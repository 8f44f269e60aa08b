// SFEN, the one-line text of a position, read and written exactly as the
// library's own command-line host reads and writes it (the same checks, the
// same messages):
//
//   lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1
//
// Besides the syntax, the reader refuses positions no game reaches: more
// pieces of a kind than the set holds (board and both hands together), a
// second king of one side, and pawns, lances or knights where they could
// never move.

import {
  BOARD_CELLS, BOARD_WIDTH, GOLD, HAND_SLOTS, KING, PAWN, PROMOTION_OFFSET, ROOK, SIDE_1,
  SIDE_2, couldNeverMoveFrom, handSlot, kindOfLetter, pieceFor, pieceLetter, pieceName,
  sideLetter, squareAt, squareName, unpromoted,
} from './pieces.js';
import { quoted } from './text.js';

export const START_SFEN = 'lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1';

const MAX_HAND_COUNT = 18;
const MAX_WHOLE_NUMBER = 2 ** 31 - 1;
// How many pieces of each unpromoted kind 1..8 the set holds.
const PIECES_IN_SET = [0, 18, 4, 4, 4, 4, 2, 2, 2];
const HAND_ORDER = 'RBGSNLP';
const FIELD_NAMES = ['board', 'side to move', 'hands field', 'move number'];
const WORD = /[^ \t\r\n]+/g;
const DIGITS = /^[0-9]+$/;

const isLetter = (c) => (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
const isDigit = (c) => c >= '0' && c <= '9' && c.length === 1;
const isUpperCase = (c) => c >= 'A' && c <= 'Z';
const rankName = (row) => `rank ${String.fromCharCode(97 + row)}`;

/** A number of decimal digits only that fits in a 32-bit int, else null. */
function wholeNumber(digits) {
  if (!DIGITS.test(digits)) return null;
  const value = Number(digits);
  return value <= MAX_WHOLE_NUMBER ? value : null;
}

function readRank(text, row, board) {
  let column = 0;
  let promoted = false;
  for (const c of text) {
    const kind = isLetter(c) ? kindOfLetter(c.toUpperCase()) : null;
    if (c === '+') {
      if (promoted) throw new Error(`invalid board: '++' in ${rankName(row)}`);
      promoted = true;
    } else if (c >= '1' && c <= '9' && c.length === 1) {
      if (promoted) throw new Error(`invalid board: '+' before a digit in ${rankName(row)}`);
      column += Number(c);
    } else if (kind !== null) {
      if (promoted && (kind === GOLD || kind === KING)) {
        throw new Error(`invalid board: '+${c}' in ${rankName(row)}: ` +
                        'golds and kings do not promote');
      }
      const code = promoted ? kind + PROMOTION_OFFSET : kind;
      // Squares past the ninth are only counted, for the error below.
      if (column < BOARD_WIDTH) {
        board[squareAt(row, column)] = pieceFor(code, isUpperCase(c) ? SIDE_1 : SIDE_2);
      }
      column += 1;
      promoted = false;
    } else {
      throw new Error(`invalid board: unknown piece letter '${c}' in ${rankName(row)}`);
    }
  }
  if (promoted) throw new Error(`invalid board: '+' at the end of ${rankName(row)}`);
  if (column !== BOARD_WIDTH) {
    throw new Error(`invalid board: ${rankName(row)} has ${column} squares`);
  }
}

function readBoard(text) {
  const ranks = text.split('/');
  if (ranks.length !== BOARD_WIDTH) {
    throw new Error(`invalid board: ${ranks.length} ranks instead of 9`);
  }
  const board = new Array(BOARD_CELLS).fill(0);
  ranks.forEach((rank, row) => readRank(rank, row, board));
  return board;
}

function readSide(text) {
  if (text === 'b') return SIDE_1;
  if (text === 'w') return SIDE_2;
  throw new Error(`invalid side to move ${quoted(text)}: expected b or w`);
}

function readHands(text) {
  const hand = new Array(HAND_SLOTS).fill(0);
  if (text === '-') return hand;
  const handError = (what) => new Error(`invalid hands ${quoted(text)}: ${what}`);

  const characters = Array.from(text);
  const listed = new Set();
  let at = 0;
  while (at < characters.length) {
    let count = 1;
    let end = at;
    while (end < characters.length && isDigit(characters[end])) ++end;
    if (end > at) {
      if (end === characters.length) throw handError('a count without a piece letter');
      const digits = characters.slice(at, end).join('');
      const number = wholeNumber(digits);
      if (number === null || number < 1 || number > MAX_HAND_COUNT) {
        throw handError(`count ${quoted(digits)} is outside 1..18`);
      }
      count = number;
      at = end;
    }
    const letter = characters[at];
    at += 1;
    const kind = isLetter(letter) ? kindOfLetter(letter.toUpperCase()) : null;
    if (kind === null || kind === KING) {
      throw handError(`'${letter}' is no piece that can be in hand`);
    }
    const slot = handSlot(isUpperCase(letter) ? SIDE_1 : SIDE_2, kind);
    if (listed.has(slot)) throw handError(`'${letter}' is listed twice`);
    listed.add(slot);
    hand[slot] = count;
  }
  return hand;
}

function readMoveNumber(text) {
  const number = wholeNumber(text);
  if (number === null || number < 1) {
    throw new Error(`invalid move number ${quoted(text)}: expected a whole number from 1`);
  }
  return number;
}

/** Refuses a second king of a side and more pieces of a kind than the set holds. */
export function checkPieceCounts(board, hand) {
  const total = new Array(KING + 1).fill(0);
  const kings = { [SIDE_1]: 0, [SIDE_2]: 0 };
  for (const cell of board) {
    if (cell === 0) continue;
    total[unpromoted(Math.abs(cell))] += 1;
    if (Math.abs(cell) === KING) kings[cell > 0 ? SIDE_1 : SIDE_2] += 1;
  }
  for (let kind = PAWN; kind <= ROOK; ++kind) {
    total[kind] += hand[handSlot(SIDE_1, kind)] + hand[handSlot(SIDE_2, kind)];
  }
  for (const side of [SIDE_1, SIDE_2]) {
    if (kings[side] > 1) {
      throw new Error(`invalid position: side ${sideLetter(side)} has ${kings[side]} kings`);
    }
  }
  for (let kind = PAWN; kind < KING; ++kind) {
    if (total[kind] > PIECES_IN_SET[kind]) {
      throw new Error(`invalid position: ${total[kind]} ${pieceName(kind)}s on the board ` +
                      `and in hand, at most ${PIECES_IN_SET[kind]} exist`);
    }
  }
}

/** Refuses pawns and lances on the far rank and knights on the far two. */
export function checkPiecesCanMove(board) {
  board.forEach((cell, square) => {
    const side = cell > 0 ? SIDE_1 : SIDE_2;
    if (couldNeverMoveFrom(Math.abs(cell), square, side)) {
      throw new Error(`invalid position: an unpromoted ${pieceName(Math.abs(cell))} on ` +
                      `${squareName(square)} could never move`);
    }
  });
}

/**
 * The position SFEN text states, as { board, hand, sideToMove, moveNumber };
 * an Error with the reason when it states none.
 */
export function parseSfen(text) {
  if (typeof text !== 'string') {
    throw new TypeError(`SFEN must be a string, not ${text === null ? 'null' : typeof text}`);
  }
  const fields = text.match(WORD) ?? [];
  if (fields.length < 4) throw new Error(`invalid SFEN: the ${FIELD_NAMES[fields.length]} is missing`);
  if (fields.length > 4) {
    throw new Error(`invalid SFEN: unexpected ${quoted(fields[4])} after the move number`);
  }
  const board = readBoard(fields[0]);
  const sideToMove = readSide(fields[1]);
  const hand = readHands(fields[2]);
  const moveNumber = readMoveNumber(fields[3]);
  checkPieceCounts(board, hand);
  checkPiecesCanMove(board);
  return { board, hand, sideToMove, moveNumber };
}

function handText(hand, side) {
  let text = '';
  for (const upper of HAND_ORDER) {
    const count = hand[handSlot(side, kindOfLetter(upper))];
    if (count > 0) {
      text += (count > 1 ? String(count) : '') + (side === SIDE_1 ? upper : upper.toLowerCase());
    }
  }
  return text;
}

/** SFEN of a position; hands in the order R B G S N L P, side 1's before side 2's. */
export function formatSfen(board, hand, sideToMove, moveNumber) {
  const ranks = [];
  for (let row = 0; row < BOARD_WIDTH; ++row) {
    let rank = '';
    let emptyRun = 0;
    for (let column = 0; column < BOARD_WIDTH; ++column) {
      const cell = board[squareAt(row, column)];
      if (cell === 0) {
        emptyRun += 1;
        continue;
      }
      if (emptyRun) rank += String(emptyRun);
      emptyRun = 0;
      let kind = Math.abs(cell);
      if (kind > KING) {
        rank += '+';
        kind -= PROMOTION_OFFSET;
      }
      const letter = pieceLetter(kind);
      rank += cell > 0 ? letter : letter.toLowerCase();
    }
    if (emptyRun) rank += String(emptyRun);
    ranks.push(rank);
  }
  const hands = handText(hand, SIDE_1) + handText(hand, SIDE_2);
  return `${ranks.join('/')} ${sideLetter(sideToMove)} ${hands || '-'} ${moveNumber}`;
}
