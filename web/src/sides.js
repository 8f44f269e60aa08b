// The two sides as the library numbers them. Side 1 (sente, "b" in SFEN,
// upper-case letters) moves first and toward rank a.

export const SENTE = 1;
export const GOTE = 2;

export const opponentOf = (side) => (side === SENTE ? GOTE : SENTE);

export const sideMark = (side) => (side === SENTE ? '☗' : '☖');
export const sideName = (side) => (side === SENTE ? 'Sente' : 'Gote');
/** "☗ Sente" */
export const sideLabel = (side) => `${sideMark(side)} ${sideName(side)}`;

/** Whether a board cell holds a piece of the side (side 1 positive, side 2 negative). */
export const ownsCell = (cell, side) => (side === SENTE ? cell > 0 : cell < 0);
