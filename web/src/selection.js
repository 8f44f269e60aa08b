// What a person's click means, given the position and its legal moves: pick
// up a piece (on the board or in the hand), put it down with a legal move, or
// a refusal that says why. Nothing here touches the page.
//
// A picked-up piece is { square: "7g" } on the board or { drop: "P" } from the
// hand; null when nothing is picked up.

import { squareIndex } from './squares.js';
import { GOTE, SENTE, ownsCell, sideLabel } from './sides.js';
import { kindOfLetter, pieceOfKind } from './pieces.js';

/** The legal moves that start with the picked-up piece. */
export function movesOfSelection(selection, legalMoves) {
  if (!selection) return [];
  const prefix = selection.square ?? `${selection.drop}*`;
  return legalMoves.filter((move) => move.startsWith(prefix));
}

/** The squares the picked-up piece may go to. */
export function destinationsOfSelection(selection, legalMoves) {
  return new Set(movesOfSelection(selection, legalMoves).map((move) => move.slice(2, 4)));
}

const handPieceName = (letter) => pieceOfKind(kindOfLetter(letter)).name;

function refusalToGo(selection, square) {
  return selection.square
    ? `The piece on ${selection.square} cannot go to ${square}.`
    : `The ${handPieceName(selection.drop)} in your hand cannot be dropped on ${square}.`;
}

/**
 * A click on a board square. Answers one of
 *   { play: "7g7f" }                   a legal move, to be played;
 *   { select: {...} | null }           the new picked-up piece;
 *   { refuse: "why", select }          no move, a word of why, and what
 *                                      stays picked up.
 */
export function clickSquare({ selection, square, board, side, legalMoves }) {
  const move = movesOfSelection(selection, legalMoves).find((text) => text.slice(2, 4) === square);
  if (move) return { play: move };

  const cell = board[squareIndex(square)];
  if (ownsCell(cell, side)) {
    if (selection?.square === square) return { select: null };
    const picked = { square };
    if (movesOfSelection(picked, legalMoves).length === 0) {
      return { refuse: `The piece on ${square} has no legal move.`, select: null };
    }
    return { select: picked };
  }
  // The piece stays picked up: the next click may well be the square meant.
  if (selection) return { refuse: refusalToGo(selection, square), select: selection };
  if (cell !== 0) {
    return { refuse: `The piece on ${square} is not yours: you play ${sideLabel(side)}.`, select: null };
  }
  return { refuse: 'Pick one of your pieces (on the board or in your hand) first, then where it goes.', select: null };
}

/** A click on a kind of piece in a hand; `letter` is its SFEN letter (case tells the side). */
export function clickHand({ selection, letter, side, legalMoves }) {
  const handSide = letter === letter.toUpperCase() ? SENTE : GOTE;
  if (handSide !== side) {
    return { refuse: `That hand is not yours: you play ${sideLabel(side)}.`, select: null };
  }
  const drop = letter.toUpperCase();
  if (selection?.drop === drop) return { select: null };
  const picked = { drop };
  if (movesOfSelection(picked, legalMoves).length === 0) {
    return { refuse: `The ${handPieceName(drop)} in your hand cannot be dropped anywhere now.`, select: null };
  }
  return { select: picked };
}
