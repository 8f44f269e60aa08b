// The game's record: the moves in order (data-role="moves", one child with
// data-move="<USI move>" each), the game as a USI position command and the
// current SFEN, each with a button that copies it.

export class RecordView {
  constructor(root) {
    this.moves = root.querySelector('[data-role="moves"]');
    this.noMoves = root.querySelector('[data-role="no-moves"]');
    this.usi = root.querySelector('[data-role="usi"]');
    this.sfen = root.querySelector('[data-role="sfen"]');
    this.sfenLink = root.querySelector('[data-role="sfen-link"]');
    for (const button of root.querySelectorAll('[data-copy]')) {
      const source = button.dataset.copy === 'usi' ? this.usi : this.sfen;
      button.addEventListener('click', () => copyText(source, button));
    }
  }

  /** moves: USI texts; firstMoveNumber: the move number of the first move. */
  render({ moves, firstMoveNumber, usiText, sfen }) {
    const items = moves.map((move, index) => {
      const item = document.createElement('li');
      item.dataset.move = move;
      item.value = firstMoveNumber + index;
      item.textContent = move;
      return item;
    });
    this.moves.replaceChildren(...items);
    this.noMoves.hidden = moves.length > 0;
    // The list scrolls inside itself, so the page does not jump to it.
    this.moves.scrollTop = this.moves.scrollHeight;
    this.usi.value = usiText;
    this.sfen.value = sfen;
    this.sfenLink.href = `?sfen=${encodeURIComponent(sfen)}`;
  }
}

/**
 * Copies the text of a textarea or output element. Where the clipboard is
 * not open to the page (an address other than localhost over plain http),
 * the text is selected instead for the person to copy.
 */
async function copyText(source, button) {
  let copied = true;
  try {
    await navigator.clipboard.writeText(source.value);
  } catch {
    copied = false;
    selectContents(source);
  }
  button.dataset.label ??= button.textContent;
  const label = button.dataset.label;
  button.textContent = copied ? 'Copied' : 'Selected: press Ctrl+C';
  setTimeout(() => {
    button.textContent = label;
  }, 1500);
}

function selectContents(element) {
  if (element instanceof HTMLTextAreaElement) {
    element.select();
    return;
  }
  const range = document.createRange();
  range.selectNodeContents(element);
  window.getSelection().removeAllRanges();
  window.getSelection().addRange(range);
}
