// The two hands: the pieces each side has captured, one button per kind held,
// with data-hand="<SFEN letter>" (upper case for side 1, lower case for
// side 2) and the count. The side drawn at the bottom of the board has its
// hand below it.

import { HAND_KINDS, handSlot, pieceOfKind } from './pieces.js';
import { SENTE, opponentOf, sideLabel } from './sides.js';
import { pieceElement } from './board-view.js';

export class HandsView {
  /** onClick(letter) hears every click on a piece in either hand. */
  constructor({ top, bottom }, onClick) {
    this.top = top;
    this.bottom = bottom;
    for (const area of [top, bottom]) {
      area.querySelector('.hand-pieces').addEventListener('click', (event) => {
        const button = event.target.closest('[data-hand]');
        if (button) onClick(button.dataset.hand);
      });
    }
  }

  /**
   * hand: the 16 slots; view: { personSide, bottomSide, selectedDrop (an
   * upper-case letter or null), pieceStyle }.
   */
  render(hand, view) {
    this.renderHand(this.top, hand, opponentOf(view.bottomSide), view);
    this.renderHand(this.bottom, hand, view.bottomSide, view);
  }

  renderHand(area, hand, side, { personSide, bottomSide, selectedDrop, pieceStyle }) {
    const owner = side === personSide ? 'you' : 'engine';
    area.querySelector('.hand-label').textContent = `${sideLabel(side)} (${owner}) in hand:`;
    area.dataset.side = String(side);
    const buttons = [];
    for (const kind of HAND_KINDS) {
      const count = hand[handSlot(side, kind)];
      if (count <= 0) continue;
      const upper = pieceOfKind(kind).letter;
      const letter = side === SENTE ? upper : upper.toLowerCase();
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'hand-piece';
      button.dataset.hand = letter;
      button.dataset.count = String(count);
      button.setAttribute('aria-label', `${pieceOfKind(kind).name} in hand, ${count}`);
      button.classList.toggle('selected', side === personSide && selectedDrop === upper);
      button.append(pieceElement(kind, side, bottomSide, pieceStyle));
      if (count > 1) {
        const countElement = document.createElement('span');
        countElement.className = 'count';
        countElement.textContent = `×${count}`;
        button.append(countElement);
      }
      buttons.push(button);
    }
    const pieces = area.querySelector('.hand-pieces');
    if (buttons.length === 0) {
      const none = document.createElement('span');
      none.className = 'hand-empty';
      none.textContent = 'none';
      buttons.push(none);
    }
    pieces.replaceChildren(...buttons);
  }
}
