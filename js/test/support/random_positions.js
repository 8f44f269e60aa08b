// Random positions for the comparisons with the C++ tree: positions of
// random games (captures fill the hands, pieces promote) and random
// placements of pieces (checks, pieces about to promote, full hands).

const SET = new Map([[1, 18], [2, 4], [3, 4], [4, 4], [5, 4], [6, 2], [7, 2]]);
const KING = 8;

/** A small seeded generator (mulberry32), so that a failure can be replayed. */
export function seededRandom(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const below = (n) => Math.floor(next() * n);
  return {
    next, below,
    choice: (items) => items[below(items.length)],
    shuffle(items) {
      for (let i = items.length - 1; i > 0; --i) {
        const j = below(i + 1);
        [items[i], items[j]] = [items[j], items[i]];
      }
      return items;
    },
  };
}

/** Every tenth position of `games` random games of up to `longest` plies, and the last. */
export function randomGamePositions(Position, random, games, longest) {
  const found = [];
  for (let game = 0; game < games; ++game) {
    let position = Position.startpos();
    const plies = random.below(longest + 1);
    for (let ply = 0; ply < plies; ++ply) {
      const moves = position.legalMoves();
      if (moves.length === 0) break;
      position = position.play(random.choice(moves));
      if (ply % 10 === 9) found.push(position);
    }
    found.push(position);
  }
  return found;
}

const canPromote = (kind) => kind >= 1 && kind <= 7 && kind !== 5;
function couldNeverMoveFrom(kind, square, side) {
  const row = side === 2 ? 8 - Math.floor(square / 9) : Math.floor(square / 9);
  if (kind === 1 || kind === 2) return row === 0;
  if (kind === 3) return row <= 1;
  return false;
}

export function randomPlacement(Position, random) {
  const board = new Array(81).fill(0);
  const hand = new Array(16).fill(0);
  const empty = random.shuffle([...Array(81).keys()]);
  const pieceFor = (kind, side) => (side === 1 ? kind : -kind);
  for (const side of [1, 2]) {
    if (random.next() < 0.95) board[empty.pop()] = pieceFor(KING, side);
  }
  for (const [kind, count] of SET) {
    const placed = random.below(count + 1);
    for (let n = 0; n < placed; ++n) {
      const side = random.choice([1, 2]);
      if (random.next() < 0.3) {
        hand[(side - 1) * 8 + kind] += 1;
        continue;
      }
      const square = empty.pop();
      let promoted = canPromote(kind) && random.next() < 0.3;
      if (!promoted && couldNeverMoveFrom(kind, square, side)) promoted = true;
      board[square] = pieceFor(promoted ? kind + 10 : kind, side);
    }
  }
  return new Position(board, hand, random.choice([1, 2]), 1 + random.below(299));
}
