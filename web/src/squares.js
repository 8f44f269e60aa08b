// Squares as the library lays them out: index = row * 9 + column, row 0 (rank
// "a") at the top, column 0 on file 9. USI names a square by file then rank:
// index 0 is "9a", index 80 is "1i".

export const BOARD_WIDTH = 9;
export const BOARD_CELLS = 81;

export const rowOf = (square) => Math.floor(square / BOARD_WIDTH);
export const columnOf = (square) => square % BOARD_WIDTH;

export function squareName(square) {
  return `${BOARD_WIDTH - columnOf(square)}${String.fromCharCode(97 + rowOf(square))}`;
}

/** The index of a USI square name, or -1 for text that names no square. */
export function squareIndex(name) {
  if (!/^[1-9][a-i]$/.test(name)) return -1;
  return (name.charCodeAt(1) - 97) * BOARD_WIDTH + (BOARD_WIDTH - Number(name[0]));
}

export const FILE_LABELS = ['9', '8', '7', '6', '5', '4', '3', '2', '1'];
export const RANK_LABELS = ['a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i'];
