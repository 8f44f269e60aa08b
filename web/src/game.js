// One game: the position it started from, the moves played and the position
// after each, and who plays which side. It knows the rules only through the
// package's Position; the page and the engine player read it and push moves.

import { SENTE, opponentOf } from './sides.js';

const KING = 8;

export class Game {
  /** start: a Position; personSide: 1 or 2, the side the person plays. */
  constructor(start, personSide) {
    this.positions = [start];
    this.moves = [];
    this.personSide = personSide;
    this.legalMovesCache = new Map();
  }

  get start() {
    return this.positions[0];
  }

  get position() {
    return this.positions[this.positions.length - 1];
  }

  get engineSide() {
    return opponentOf(this.personSide);
  }

  get sideToMove() {
    return this.position.sideToMove;
  }

  /** The legal moves of the side to move, as USI text, asked once per position. */
  legalMoves() {
    const position = this.position;
    let moves = this.legalMovesCache.get(position);
    if (!moves) {
      moves = position.legalMoves();
      this.legalMovesCache.set(position, moves);
    }
    return moves;
  }

  /** Plays a legal move (USI text); Position.play throws for any other. */
  play(move) {
    this.positions.push(this.position.play(move));
    this.moves.push(move);
  }

  /**
   * How the game ended, or null while it goes on. A side with no legal move
   * has lost: checkmated when its king is attacked, otherwise simply out of
   * moves. The library counts a missing king as attacked, so a side without
   * a king (a position typed in by hand) never has a legal move.
   */
  result() {
    if (this.legalMoves().length > 0) return null;
    const loser = this.sideToMove;
    const hasKing = this.position.board.includes(loser === SENTE ? KING : -KING);
    return {
      winner: opponentOf(loser),
      loser,
      checkmate: hasKing && this.position.inCheck(),
      noKing: !hasKing,
    };
  }

  /**
   * How many moves a take back removes: back to the latest earlier position
   * where the person was to move, so that the engine does not answer again
   * at once. 0 when there is no such position.
   */
  takeBackLength() {
    for (let index = this.positions.length - 2; index >= 0; index -= 1) {
      if (this.positions[index].sideToMove === this.personSide) {
        return this.positions.length - 1 - index;
      }
    }
    return 0;
  }

  takeBack() {
    const count = this.takeBackLength();
    this.positions.length -= count;
    this.moves.length -= count;
    return count;
  }

  /** The game as a USI position command, which a USI engine or GUI reads back. */
  usiText() {
    const start = this.start.sfen();
    const origin = start === START_SFEN ? 'startpos' : `sfen ${start}`;
    return this.moves.length === 0
      ? `position ${origin}`
      : `position ${origin} moves ${this.moves.join(' ')}`;
  }
}

export const START_SFEN = 'lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1';
