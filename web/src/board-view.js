// The board on the page: 81 square buttons, each with data-square="<USI
// square>", that keep their elements for the whole visit; a render puts the
// pieces and marks on them. The person's side is drawn at the bottom.

import { BOARD_CELLS, FILE_LABELS, RANK_LABELS, squareName } from './squares.js';
import { GOTE, SENTE, sideName } from './sides.js';
import { isPromoted, pieceOfKind, sfenLetterOfCell } from './pieces.js';

/** A piece as drawn: a pentagon pointing at the opponent, with its kanji or letter. */
export function pieceElement(kind, side, bottomSide, pieceStyle) {
  const piece = pieceOfKind(kind);
  const element = document.createElement('span');
  element.className = 'piece';
  element.classList.toggle('promoted', isPromoted(kind));
  element.classList.toggle('upside-down', side !== bottomSide);
  element.classList.toggle('letters', pieceStyle === 'letters');
  // The glyph has an element of its own so that letters can stay upright
  // on a piece that points down.
  const glyph = document.createElement('span');
  glyph.className = 'glyph';
  // Letters follow SFEN: upper case for sente, lower case for gote.
  const letter = side === SENTE ? piece.letter : piece.letter.toLowerCase();
  glyph.textContent = pieceStyle === 'letters' ? letter : piece.kanji;
  element.append(glyph);
  return element;
}

export class BoardView {
  /** onClick(usiSquare) hears every click on a square. */
  constructor({ board, fileLabels, rankLabels }, onClick) {
    this.board = board;
    this.fileLabels = fileLabels;
    this.rankLabels = rankLabels;
    this.bottomSide = null;
    this.squares = [];
    for (let index = 0; index < BOARD_CELLS; index += 1) {
      const square = document.createElement('button');
      square.type = 'button';
      square.className = 'square';
      square.dataset.square = squareName(index);
      square.addEventListener('click', () => onClick(square.dataset.square));
      this.squares.push(square);
    }
  }

  /** Puts `bottomSide`'s home ranks at the bottom, reordering the squares when it changes. */
  orient(bottomSide) {
    if (bottomSide === this.bottomSide) return;
    this.bottomSide = bottomSide;
    const order = bottomSide === SENTE ? this.squares : [...this.squares].reverse();
    this.board.replaceChildren(...order);
    const files = bottomSide === SENTE ? FILE_LABELS : [...FILE_LABELS].reverse();
    const ranks = bottomSide === SENTE ? RANK_LABELS : [...RANK_LABELS].reverse();
    this.fileLabels.replaceChildren(...files.map((text) => labelElement(text)));
    this.rankLabels.replaceChildren(...ranks.map((text) => labelElement(text)));
  }

  /**
   * board: the 81 cells; marks: { selected, destinations (Set), lastMove
   * (USI squares), checkSquare }; pieceStyle: "kanji" or "letters".
   */
  render(board, marks, pieceStyle) {
    this.squares.forEach((square, index) => {
      const name = square.dataset.square;
      const cell = board[index];
      const kind = Math.abs(cell);
      const side = cell > 0 ? SENTE : GOTE;
      if (cell === 0) {
        square.replaceChildren();
        delete square.dataset.piece;
        square.setAttribute('aria-label', name);
      } else {
        square.replaceChildren(pieceElement(kind, side, this.bottomSide, pieceStyle));
        square.dataset.piece = sfenLetterOfCell(cell);
        square.setAttribute('aria-label', `${name}: ${sideName(side)} ${pieceOfKind(kind).name}`);
      }
      square.classList.toggle('selected', marks.selected === name);
      square.classList.toggle('destination', marks.destinations.has(name));
      square.classList.toggle('occupied', cell !== 0);
      square.classList.toggle('last-move', marks.lastMove.includes(name));
      square.classList.toggle('in-check', marks.checkSquare === name);
    });
  }
}

function labelElement(text) {
  const label = document.createElement('span');
  label.textContent = text;
  return label;
}
