// Piece codes, sides, squares and hand slots as the library lays them out.
//
// A board is 81 cells, square = row * 9 + column with row 0 at the top; a
// positive cell is a piece of side 1, a negative one a piece of side 2, and
// the absolute value is the kind. Notation names square (row, column) by
// file 9 - column and rank letter 'a' + row, so square 61 is "2g".

export const BOARD_CELLS = 81;
export const HAND_SLOTS = 16;
export const BOARD_WIDTH = 9;

export const SIDE_1 = 1;
export const SIDE_2 = 2;

export const PAWN = 1;
export const LANCE = 2;
export const KNIGHT = 3;
export const GOLD = 5;
export const ROOK = 7;
export const KING = 8;
export const PROMOTION_OFFSET = 10;
export const HAND_KINDS = [1, 2, 3, 4, 5, 6, 7];

const PIECE_KINDS = new Set([1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 16, 17]);

// Upper-case letters of kinds 1..8 in order.
const LETTERS = 'PLNSGBRK';

const KIND_NAMES = new Map([
  [1, 'pawn'], [2, 'lance'], [3, 'knight'], [4, 'silver'], [5, 'gold'], [6, 'bishop'],
  [7, 'rook'], [8, 'king'], [11, 'promoted pawn'], [12, 'promoted lance'],
  [13, 'promoted knight'], [14, 'promoted silver'], [16, 'horse'], [17, 'dragon'],
]);

export const isPieceKind = (kind) => PIECE_KINDS.has(kind);
export const rowOf = (square) => Math.floor(square / BOARD_WIDTH);
export const columnOf = (square) => square % BOARD_WIDTH;
export const squareAt = (row, column) => row * BOARD_WIDTH + column;
export const opponentOf = (side) => (side === SIDE_1 ? SIDE_2 : SIDE_1);

/** Rows counted from the opponent's home edge: 0 is the far edge. */
export const relativeRow = (square, side) => (side === SIDE_2 ? 8 - rowOf(square) : rowOf(square));

export const handSlot = (side, kind) => (side - 1) * 8 + kind;
export const belongsTo = (cell, side) => (side === SIDE_1 ? cell > 0 : cell < 0);
export const pieceFor = (kind, side) => (side === SIDE_1 ? kind : -kind);

/** The kind a piece returns to when captured. */
export const unpromoted = (kind) => (kind > KING ? kind - PROMOTION_OFFSET : kind);

export const sideLetter = (side) => (side === SIDE_1 ? 'b' : 'w');

export function squareName(square) {
  return String.fromCharCode(57 - columnOf(square), 97 + rowOf(square));
}

/** The square of a file character '1'..'9' and a rank character 'a'..'i', else null. */
export function squareNamed(file, rank) {
  if (!(file >= '1' && file <= '9' && file.length === 1 && rank >= 'a' && rank <= 'i' &&
        rank.length === 1)) {
    return null;
  }
  return squareAt(rank.charCodeAt(0) - 97, 57 - file.charCodeAt(0));
}

/** The upper-case letter of an unpromoted kind 1..8. */
export const pieceLetter = (kind) => LETTERS[kind - PAWN];

/** The kind of an upper-case letter P L N S G B R K, else null. */
export function kindOfLetter(upperCaseLetter) {
  const index = upperCaseLetter.length === 1 ? LETTERS.indexOf(upperCaseLetter) : -1;
  return index < 0 ? null : PAWN + index;
}

export const pieceName = (kind) => KIND_NAMES.get(kind) ?? 'piece';

// The few rules that notation needs besides what the library answers: the
// promotion zone, which pieces promote, and where a piece could never move.

export const isInPromotionZone = (square, side) => relativeRow(square, side) <= 2;
export const canPromote = (kind) => kind >= PAWN && kind <= ROOK && kind !== GOLD;

/** The library promotes a piece that can promote whenever it ends in the zone. */
export const movePromotes = (kind, toSquare, side) =>
  canPromote(kind) && isInPromotionZone(toSquare, side);

export function couldNeverMoveFrom(kind, square, side) {
  const row = relativeRow(square, side);
  if (kind === PAWN || kind === LANCE) return row === 0;
  if (kind === KNIGHT) return row <= 1;
  return false;
}

export function columnHoldsOwnPawn(board, column, side) {
  const ownPawn = pieceFor(PAWN, side);
  for (let row = 0; row < BOARD_WIDTH; ++row) {
    if (board[squareAt(row, column)] === ownPawn) return true;
  }
  return false;
}
