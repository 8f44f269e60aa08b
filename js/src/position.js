// Position: an immutable game position (board, hands, side to move, move
// number) whose rules questions and move choice go to the library. Each
// loaded library has its own Position class (ai.Position); all of them
// share this code.

import {
  BOARD_CELLS, HAND_KINDS, HAND_SLOTS, PROMOTION_OFFSET, SIDE_1, SIDE_2, belongsTo, columnOf,
  handSlot, isPieceKind, movePromotes, opponentOf, pieceFor, rowOf, unpromoted,
} from './pieces.js';
import { moveFault } from './move_faults.js';
import { int32Cells } from './raw.js';
import { START_SFEN, checkPieceCounts, checkPiecesCanMove, formatSfen, parseSfen } from './sfen.js';
import { boardMove, dropMove, formatUsiMove, parseUsiMove } from './usi.js';
import { quoted } from './text.js';

/** The code get_best_move answers when legal moves exist but none scored above its initial bound. */
export const NO_MOVE_BEAT_BOUND = -9900;

const INT32_MAX = 2 ** 31 - 1;
const DEFAULT_DEPTH = 4;
const LIBRARY = Symbol('library');
const TRUSTED = Symbol('trusted');

// Squares on the lines through each square and its knight jumps, ascending:
// every square any piece could move to from it. Asking the library only
// about these keeps legalMoves() quick without restating piece movement.
const DESTINATIONS = Array.from({ length: BOARD_CELLS }, (_, square) => {
  const found = [];
  for (let target = 0; target < BOARD_CELLS; ++target) {
    const rowStep = Math.abs(rowOf(target) - rowOf(square));
    const columnStep = Math.abs(columnOf(target) - columnOf(square));
    const onLine = rowStep === 0 || columnStep === 0 || rowStep === columnStep;
    const knightJump = rowStep === 2 && columnStep === 1;
    if (target !== square && (onLine || knightJump)) found.push(target);
  }
  return found;
});

function validated(board, hand, sideToMove, moveNumber) {
  const cells = Int32Array.from(int32Cells(board, BOARD_CELLS, 'board'));
  const counts = Int32Array.from(int32Cells(hand, HAND_SLOTS, 'hand'));
  if (sideToMove !== SIDE_1 && sideToMove !== SIDE_2) {
    throw new RangeError(`sideToMove must be 1 or 2, not ${String(sideToMove)}`);
  }
  if (!Number.isInteger(moveNumber) || moveNumber < 1 || moveNumber > INT32_MAX) {
    throw new RangeError(`moveNumber must be a whole number from 1, not ${String(moveNumber)}`);
  }
  cells.forEach((cell, square) => {
    if (cell !== 0 && !isPieceKind(Math.abs(cell))) {
      throw new RangeError(`board[${square}] = ${cell} is no piece code`);
    }
  });
  counts.forEach((count, slot) => {
    if (count < 0 || (count > 0 && slot % 8 === 0)) {
      throw new RangeError(`hand[${slot}] = ${count}: counts are 0 or more, slots 0 and 8 stay 0`);
    }
  });
  checkPieceCounts(cells, counts);
  checkPiecesCanMove(cells);
  return [cells, counts];
}

function depthOf(options) {
  const depth = typeof options === 'number' ? options : (options?.depth ?? DEFAULT_DEPTH);
  if (!Number.isInteger(depth)) throw new TypeError(`depth must be an integer, not ${String(depth)}`);
  // The library clamps the depth to 1..20; only the 32-bit range is kept here.
  return Math.max(-INT32_MAX, Math.min(depth, INT32_MAX));
}

/**
 * A position as a game host holds it. Values are immutable: play() returns
 * a new position. Every Position is one that SFEN can state, so
 * Position.fromSfen(p.sfen()) equals p.
 */
export class Position {
  #board;
  #hand;
  #sideToMove;
  #moveNumber;

  /**
   * board: 81 cells, hand: 16 slots, sideToMove 1 or 2, moveNumber from 1.
   * A RangeError or TypeError for arrays that are not the library's, an
   * Error for anything SFEN could not state.
   */
  constructor(board, hand = new Array(HAND_SLOTS).fill(0), sideToMove = SIDE_1, moveNumber = 1) {
    if (board === TRUSTED) {
      [this.#board, this.#hand, this.#sideToMove, this.#moveNumber] = hand;
      return;
    }
    [this.#board, this.#hand] = validated(board, hand, sideToMove, moveNumber);
    this.#sideToMove = sideToMove;
    this.#moveNumber = moveNumber;
  }

  static startpos() {
    return this.fromSfen(START_SFEN);
  }

  /** An Error with the reason ("invalid board: rank c has 10 squares") when the text states no position. */
  static fromSfen(text) {
    const { board, hand, sideToMove, moveNumber } = parseSfen(text);
    return new this(board, hand, sideToMove, moveNumber);
  }

  sfen() {
    return formatSfen(this.#board, this.#hand, this.#sideToMove, this.#moveNumber);
  }

  /** 81 cells, square = row * 9 + column, row 0 (rank a) at the top; a copy. */
  get board() {
    return Array.from(this.#board);
  }

  /** 16 slots; slot (side - 1) * 8 + kind counts that side's pieces of kind 1..7; a copy. */
  get hand() {
    return Array.from(this.#hand);
  }

  /** 1 (b, moves toward rank a) or 2 (w). */
  get sideToMove() {
    return this.#sideToMove;
  }

  get moveNumber() {
    return this.#moveNumber;
  }

  /**
   * Every legal move as USI text, in the library's generation order: board
   * moves by origin square then destination square (square = row * 9 +
   * column), then drops by kind (pawn first) then square. A piece that ends
   * in the mover's promotion zone always promotes.
   */
  legalMoves() {
    return this.#moves().map(formatUsiMove);
  }

  /**
   * The position after the move; the other side is to move and the move
   * number goes up by one. An Error with the reason for malformed text or an
   * illegal move. Promotion follows the library: a piece that can promote
   * promotes exactly when it ends in the mover's promotion zone, so "8h2b+"
   * is the move and "8h2b" is refused.
   */
  play(usi) {
    const move = parseUsiMove(usi);
    const fault = moveFault(this.#library(), this.#board, this.#hand, this.#sideToMove, move);
    if (fault) throw new Error(`illegal move ${quoted(usi)}: ${fault}`);
    return this.#after(move);
  }

  /**
   * The library's choice as USI text ({ depth } or a number, 4 when not
   * given), or null when the side to move has no legal move. At move number
   * 1 the library answers 2g2f without a search whenever that move is
   * legal. Should the library answer -9900 (legal moves exist, none scored
   * above its search's initial bound) the first legal move in generation
   * order is returned, as the shougi-ai program plays it. The library
   * clamps the depth to 1..20.
   */
  bestMove(options = {}) {
    const depth = depthOf(options);
    const library = this.#library();
    library.setPosition(this.#board, this.#hand);
    const code = library.getBestMove(this.#sideToMove, this.#moveNumber, depth);
    if (code === 0) return null;
    if (code === NO_MOVE_BEAT_BOUND) return this.legalMoves()[0];
    return formatUsiMove(this.#moveOfCode(code));
  }

  /**
   * True when the side to move's king is attacked, or when it has no king
   * at all (the library counts an absent king as attacked).
   */
  inCheck() {
    const library = this.#library();
    library.setPosition(this.#board);
    return library.checkKingSafety(this.#sideToMove) !== 0;
  }

  /** True when the side to move is in check and has no legal move. */
  isCheckmate() {
    const library = this.#library();
    library.setPosition(this.#board, this.#hand);
    return library.checkWinStatus(this.#sideToMove) !== 0;
  }

  /** Whether `other` is a Position with the same board, hands, side to move and move number. */
  equals(other) {
    return other instanceof Position && this.sfen() === other.sfen();
  }

  toString() {
    return this.sfen();
  }

  toJSON() {
    return this.sfen();
  }

  #library() {
    return this.constructor[LIBRARY];
  }

  #moves() {
    const library = this.#library();
    const board = this.#board;
    const side = this.#sideToMove;
    const moves = [];
    library.setPosition(board);
    for (let origin = 0; origin < BOARD_CELLS; ++origin) {
      const piece = board[origin];
      if (!belongsTo(piece, side)) continue;
      for (const target of DESTINATIONS[origin]) {
        if (!belongsTo(board[target], side) && library.getLegalMoves(origin, target, side)) {
          moves.push(boardMove(origin, target, movePromotes(Math.abs(piece), target, side)));
        }
      }
    }
    for (const kind of HAND_KINDS) {
      if (this.#hand[handSlot(side, kind)] <= 0) continue;
      for (let target = 0; target < BOARD_CELLS; ++target) {
        if (board[target] === 0 && library.calcCanDrop(target, side, kind)) {
          moves.push(dropMove(target, kind));
        }
      }
    }
    return moves;
  }

  #moveOfCode(code) {
    if (code > 0) {
      const origin = Math.floor(code / 10000);
      const target = Math.floor(code / 100) % 100;
      return boardMove(origin, target,
                       movePromotes(Math.abs(this.#board[origin]), target, this.#sideToMove));
    }
    const magnitude = -code - 10000;
    return dropMove(Math.floor(magnitude / 100), magnitude % 100);
  }

  #after(move) {
    const side = this.#sideToMove;
    const board = Int32Array.from(this.#board);
    const hand = Int32Array.from(this.#hand);
    if (move.fromSquare === null) {
      board[move.toSquare] = pieceFor(move.dropKind, side);
      hand[handSlot(side, move.dropKind)] -= 1;
    } else {
      const captured = unpromoted(Math.abs(board[move.toSquare]));
      if (HAND_KINDS.includes(captured)) hand[handSlot(side, captured)] += 1;  // a captured king goes nowhere
      const kind = Math.abs(board[move.fromSquare]);
      board[move.fromSquare] = 0;
      board[move.toSquare] = pieceFor(move.promotes ? kind + PROMOTION_OFFSET : kind, side);
    }
    if (this.#moveNumber >= INT32_MAX) throw new Error(`the move number cannot go past ${INT32_MAX}`);
    // A legal move keeps the position one that SFEN can state: no check is needed.
    return new this.constructor(TRUSTED, [board, hand, opponentOf(side), this.#moveNumber + 1]);
  }
}

/** The Position class of one loaded library. */
export function positionClassFor(library) {
  const SharedPosition = Position;
  return class Position extends SharedPosition {
    static [LIBRARY] = library;
  };
}
