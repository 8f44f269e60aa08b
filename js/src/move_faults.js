// Why a move cannot be played, in the words of the library's command-line
// host ("the pawn on 7g cannot move to 7e"). Legality itself is the
// library's answer; these reasons only name the rule that says no.

import {
  BOARD_WIDTH, GOLD, KING, PAWN, belongsTo, canPromote, columnHoldsOwnPawn, columnOf,
  couldNeverMoveFrom, handSlot, isInPromotionZone, movePromotes, opponentOf, pieceFor,
  pieceName, rowOf, sideLetter, squareName,
} from './pieces.js';
import { formatUsiMove } from './usi.js';

/** The squares strictly between two squares on a line; none off a line. */
function squaresBetween(origin, target) {
  const rowStep = rowOf(target) - rowOf(origin);
  const columnStep = columnOf(target) - columnOf(origin);
  const distance = Math.max(Math.abs(rowStep), Math.abs(columnStep));
  if (rowStep && columnStep && Math.abs(rowStep) !== Math.abs(columnStep)) return [];
  const step = Math.trunc(rowStep / distance) * BOARD_WIDTH + Math.trunc(columnStep / distance);
  const squares = [];
  for (let n = 1; n < distance; ++n) squares.push(origin + step * n);
  return squares;
}

class MoveFaults {
  constructor(library, board, hand, side) {
    Object.assign(this, { library, board, hand, side });
  }

  of(move) {
    return move.fromSquare === null ? this.dropFault(move) : this.boardMoveFault(move);
  }

  get sideName() {
    return sideLetter(this.side);
  }

  pieceOn(square) {
    return `the ${pieceName(Math.abs(this.board[square]))} on ${squareName(square)}`;
  }

  dropFault(move) {
    const { library, board, side } = this;
    const { toSquare: target, dropKind: kind } = move;
    if (this.hand[handSlot(side, kind)] <= 0) return `${this.sideName} has no ${pieceName(kind)} in hand`;
    library.setPosition(board);
    if (library.calcCanDrop(target, side, kind)) return '';
    if (board[target] !== 0) return `${squareName(target)} is occupied`;
    if (couldNeverMoveFrom(kind, target, side)) {
      return `a ${pieceName(kind)} dropped on ${squareName(target)} could never move`;
    }
    if (kind === PAWN && columnHoldsOwnPawn(board, columnOf(target), side)) {
      return `${this.sideName} already has an unpromoted pawn on file ${squareName(target)[0]}`;
    }
    const after = Int32Array.from(board);
    after[target] = pieceFor(kind, side);
    library.setPosition(after);
    if (library.checkKingSafety(side)) return this.kingFault();
    return 'a pawn drop may not give checkmate';
  }

  boardMoveFault(move) {
    const { library, board, side } = this;
    const { fromSquare: origin, toSquare: target } = move;
    const piece = board[origin];
    if (piece === 0) return `${squareName(origin)} is empty`;
    if (!belongsTo(piece, side)) {
      return `${this.pieceOn(origin)} is not ${this.sideName}'s, and ${this.sideName} is to move`;
    }
    library.setPosition(board);
    if (!library.getLegalMoves(origin, target, side)) {
      if (belongsTo(board[target], side)) {
        return `${squareName(target)} holds a piece of ${this.sideName}, the side to move`;
      }
      if (!this.couldReach(origin, target)) {
        return `${this.pieceOn(origin)} cannot move to ${squareName(target)}`;
      }
      return this.kingFault();
    }
    return this.promotionFault(move, Math.abs(piece));
  }

  promotionFault(move, kind) {
    const { side } = this;
    const promotes = movePromotes(kind, move.toSquare, side);
    if (move.promotes === promotes) return '';
    if (move.promotes && !canPromote(kind)) return `${this.pieceOn(move.fromSquare)} cannot promote`;
    if (move.promotes && !isInPromotionZone(move.fromSquare, side)) {
      return 'promotion needs a move into, inside or out of the three far ranks';
    }
    const intended = formatUsiMove({ ...move, promotes });
    if (move.promotes) {
      return 'this library promotes a piece only when it ends in the three far ranks; ' +
             `the move is ${intended}`;
    }
    return `${this.pieceOn(move.fromSquare)} promotes on ${squareName(move.toSquare)}: ` +
           'this library promotes every piece that ends in the three far ranks; ' +
           `the move is ${intended}`;
  }

  kingFault() {
    // Also for a side without a king, which the library counts as attacked.
    return `it leaves ${this.sideName}'s king in check`;
  }

  // Whether the piece's movement reaches `target`, king safety aside: the
  // library is asked on a board where every other piece of the opponent is
  // replaced by one of the mover's golds, which blocks the same lines and
  // attacks nothing of the mover's.
  couldReach(origin, target) {
    const { side } = this;
    const probe = Int32Array.from(this.board, (cell, square) =>
      (belongsTo(cell, opponentOf(side)) && square !== target ? pieceFor(GOLD, side) : cell));
    if (!probe.includes(pieceFor(KING, side))) {
      // The library allows no move to a side without a king: lend it one,
      // off the move's path.
      const path = squaresBetween(origin, target);
      const spot = probe.findIndex((cell, square) =>
        cell === 0 && square !== target && !path.includes(square));
      probe[spot] = pieceFor(KING, side);
    }
    this.library.setPosition(probe);
    return Boolean(this.library.getLegalMoves(origin, target, side));
  }
}

/**
 * The reason `side` cannot play `move`, or '' when it can. Promotion is the
 * library's: a piece that can promote promotes exactly when it ends in the
 * mover's zone.
 */
export function moveFault(library, board, hand, side, move) {
  return new MoveFaults(library, board, hand, side).of(move);
}
