// The five entry points as the C library declares them: the same argument
// order, a board of 81 cells and a hand of 16 slots (an Int32Array or any
// array of integers), a number back.
//
// Arguments are checked before the library is called: an array of the
// wrong length or a value outside the signed 32-bit range throws a
// RangeError, anything that is no array or no integer a TypeError.
// Everything else (a player other than 1 or 2, a square outside 0..80, ...)
// goes to the library, which answers 0.

import { BOARD_CELLS, HAND_SLOTS } from './pieces.js';

const INT32_MIN = -(2 ** 31);
const INT32_MAX = 2 ** 31 - 1;

function describe(value) {
  if (value === null) return 'null';
  if (typeof value === 'number') return String(value);
  if (typeof value === 'string') return `the string ${JSON.stringify(value.slice(0, 20))}`;
  if (typeof value === 'object') return value.constructor?.name ?? 'an object';
  return typeof value;
}

/** `value` when it is an integer that fits in a signed 32-bit int. */
export function checkedInt(value, name) {
  if (!Number.isInteger(value)) throw new TypeError(`${name} must be an integer, not ${describe(value)}`);
  if (value < INT32_MIN || value > INT32_MAX) {
    throw new RangeError(`${name} ${value} does not fit in a signed 32-bit integer`);
  }
  return value;
}

/** The cells of `values`, which must be `length` signed 32-bit integers, as an Int32Array. */
export function int32Cells(values, length, name) {
  const isArrayLike = typeof values === 'object' && values !== null &&
                      Number.isInteger(values.length);
  if (!isArrayLike) {
    throw new TypeError(`${name} must be an array of ${length} integers, not ${describe(values)}`);
  }
  if (values.length !== length) {
    throw new RangeError(`${name} must have ${length} elements, not ${values.length}`);
  }
  if (values instanceof Int32Array) return values;
  const cells = new Int32Array(length);
  for (let index = 0; index < length; ++index) {
    cells[index] = checkedInt(values[index], `${name}[${index}]`);
  }
  return cells;
}

/** The five entry points of one loaded library, each checking its arguments. */
export function entryPointsOf(library) {
  const board81 = (board) => int32Cells(board, BOARD_CELLS, 'board');
  const hand16 = (hand) => int32Cells(hand, HAND_SLOTS, 'hand');
  return {
    /**
     * The move code the library chooses for `player`: from * 10000 + to * 100
     * for a board move (a piece that ends in the mover's promotion zone
     * promotes), -(10000 + to * 100 + kind) for a drop, 0 when the side has
     * no legal move, -9900 when none scored above the search's initial
     * bound. At move number 1 the opening move 615200 is answered when it
     * is legal. Depth is clamped to 1..20.
     */
    getBestMove(board, hand, player, moveNumber, depth) {
      const cells = board81(board);
      const counts = hand16(hand);
      const args = [checkedInt(player, 'player'), checkedInt(moveNumber, 'moveNumber'),
                    checkedInt(depth, 'depth')];
      library.setPosition(cells, counts);
      return library.getBestMove(...args);
    },
    /** 1 when moving `player`'s piece on `from` to `to` is a legal board move, else 0. */
    getLegalMoves(board, from, to, player) {
      const cells = board81(board);
      const args = [checkedInt(from, 'from'), checkedInt(to, 'to'), checkedInt(player, 'player')];
      library.setPosition(cells);
      return library.getLegalMoves(...args);
    },
    /** 1 when `player`'s king is attacked or absent from the board, 0 when it is safe. */
    checkKingSafety(board, player) {
      const cells = board81(board);
      const checkedPlayer = checkedInt(player, 'player');
      library.setPosition(cells);
      return library.checkKingSafety(checkedPlayer);
    },
    /**
     * 1 when `player` may drop a piece of `kind` (1..7) on `to`, else 0.
     * Whether the piece is in hand is the caller's concern.
     */
    calcCanDrop(board, to, player, kind) {
      const cells = board81(board);
      const args = [checkedInt(to, 'to'), checkedInt(player, 'player'), checkedInt(kind, 'kind')];
      library.setPosition(cells);
      return library.calcCanDrop(...args);
    },
    /**
     * 0 while `player` is not checkmated; otherwise the winner (2 when side 1
     * is mated, 1 when side 2 is). The hand comes after the player.
     */
    checkWinStatus(board, player, hand) {
      const cells = board81(board);
      const checkedPlayer = checkedInt(player, 'player');
      const counts = hand16(hand);
      library.setPosition(cells, counts);
      return library.checkWinStatus(checkedPlayer);
    },
  };
}
