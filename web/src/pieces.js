// Piece kinds as the library codes them (the magnitude of a board cell), with
// the letters of SFEN and USI, the kanji of a shogi set and English names.
// The legend on the page is drawn from this one table.

const KINDS = [
  { kind: 1, letter: 'P', kanji: '歩', name: 'pawn' },
  { kind: 2, letter: 'L', kanji: '香', name: 'lance' },
  { kind: 3, letter: 'N', kanji: '桂', name: 'knight' },
  { kind: 4, letter: 'S', kanji: '銀', name: 'silver' },
  { kind: 5, letter: 'G', kanji: '金', name: 'gold' },
  { kind: 6, letter: 'B', kanji: '角', name: 'bishop' },
  { kind: 7, letter: 'R', kanji: '飛', name: 'rook' },
  { kind: 8, letter: 'K', kanji: '玉', name: 'king' },
  { kind: 11, letter: '+P', kanji: 'と', name: 'promoted pawn' },
  { kind: 12, letter: '+L', kanji: '杏', name: 'promoted lance' },
  { kind: 13, letter: '+N', kanji: '圭', name: 'promoted knight' },
  { kind: 14, letter: '+S', kanji: '全', name: 'promoted silver' },
  { kind: 16, letter: '+B', kanji: '馬', name: 'horse (promoted bishop)' },
  { kind: 17, letter: '+R', kanji: '龍', name: 'dragon (promoted rook)' },
];

const BY_KIND = new Map(KINDS.map((piece) => [piece.kind, piece]));

export const PIECE_TABLE = KINDS;

/** Kinds that can be in a hand, in the order SFEN writes them. */
export const HAND_KINDS = [7, 6, 5, 4, 3, 2, 1];

/** The piece of a kind 1–8, 11–14, 16, 17, or undefined. */
export const pieceOfKind = (kind) => BY_KIND.get(kind);

export const isPromoted = (kind) => kind > 10;

/** The SFEN text of a board cell: "P", "+r"…; "" for an empty cell. */
export function sfenLetterOfCell(cell) {
  const piece = pieceOfKind(Math.abs(cell));
  if (!piece) return '';
  return cell > 0 ? piece.letter : piece.letter.toLowerCase();
}

/** The hand slot of a side's kind: slots 1–7 for side 1, 9–15 for side 2. */
export const handSlot = (side, kind) => (side - 1) * 8 + kind;

/** The kind of an upper-case letter P L N S G B R K, or 0. */
export const kindOfLetter = (letter) => (letter.length === 1 ? 'PLNSGBRK'.indexOf(letter) + 1 : 0);
