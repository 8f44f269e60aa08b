// Moves: the legal move list against the C++ generator, playing moves,
// refused moves, the library's choice and the check questions.

import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { load } from 'shougi-ai';
import { answerCases, askOracle, askOracleAboutMoves } from './support/oracle.js';
import { randomGamePositions, randomPlacement, seededRandom } from './support/random_positions.js';

const ai = await load();
const { Position } = ai;

// Positions where the rules have corners: a pawn drop that would mate, a
// pinned piece, a side in check, pieces that must promote, no legal move.
const CORNER_SFENS = [
  'lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1',
  '3lkl3/9/4G4/9/9/9/9/9/4K4 b P 1',            // P*5b would mate: refused
  '4k4/9/9/9/9/9/4r4/4G4/4K4 b - 1',            // the gold is pinned
  '4k4/9/9/9/9/9/9/4r4/4K4 b - 1',              // side 1 in check
  '4k4/2P1S4/1L7/N8/9/9/9/9/4K4 b - 1',         // pawn, lance, knight and silver near the far ranks
  '4k4/9/9/9/9/9/9/9/4K4 b RBGSNLPrbgsnlp 40',  // every drop
  '4k4/4G4/4P4/9/9/9/9/9/4K4 w - 3',            // side 2 mated: no legal move
  '8k/9/9/9/9/9/9/9/P7K b 17P 9',               // pawns in hand, one column taken
];

function positionsToCompare() {
  const random = seededRandom(29);
  return [...CORNER_SFENS.map((text) => Position.fromSfen(text)),
          ...randomGamePositions(Position, random, 10, 160),
          ...Array.from({ length: 60 }, () => randomPlacement(Position, random))];
}

const after = (...moves) => moves.reduce((position, move) => position.play(move), Position.startpos());

test('legal moves and their positions are those of the C++ generator', () => {
  const positions = positionsToCompare();
  const answers = askOracle(positions.map((position) => position.sfen()));
  positions.forEach((position, index) => {
    const moves = position.legalMoves();
    assert.deepEqual(moves, answers[index].moves, position.sfen());
    assert.deepEqual(moves.map((move) => position.play(move).sfen()), answers[index].after, position.sfen());
  });
});

test('the start position has 30 moves and 900 after two plies', () => {
  const start = Position.startpos();
  const moves = start.legalMoves();
  assert.equal(moves.length, 30);
  assert.deepEqual([...moves.slice(0, 3), moves.at(-1)], ['9g9f', '8g8f', '7g7f', '1i1h']);
  assert.equal(moves.reduce((sum, move) => sum + start.play(move).legalMoves().length, 0), 900);
});

test('a game plays on, with captures into the hand and a drop', () => {
  const position = after('7g7f', '3c3d', '8h2b+', '3a2b', 'B*4e');
  assert.equal(position.sfen(), 'lnsgkg1nl/1r5s1/pppppp1pp/6p2/5B3/2P6/PP1PPPPPP/7R1/LNSGKGSNL w b 6');
  assert.deepEqual([position.hand[6], position.hand[14]], [0, 1]);
});

describe('illegal and malformed moves are refused with the reason', () => {
  const cases = [
    // [position, move, reason]
    [after(), '7g7e', 'illegal move "7g7e": the pawn on 7g cannot move to 7e'],
    [after(), '5e5d', 'illegal move "5e5d": 5e is empty'],
    [after(), '3c3d', "the pawn on 3c is not b's, and b is to move"],
    [after(), '8h7g', '7g holds a piece of b, the side to move'],
    [after(), '7g7f+', 'promotion needs a move into, inside or out of the three far ranks'],
    [after(), 'P*5e', 'b has no pawn in hand'],
    [after('7g7f', '3c3d'), '8h2b', 'the bishop on 8h promotes on 2b: this library promotes every ' +
                                    'piece that ends in the three far ranks; the move is 8h2b+'],
    [Position.fromSfen('4k4/9/6B2/9/9/9/9/9/4K4 b - 1'), '3c4d+',
     'this library promotes a piece only when it ends in the three far ranks; the move is 3c4d'],
    [after('7g7f', '3c3d', '8h2b+'), '2b2a+', "the horse on 2b is not w's"],
    [after('7g7f', '3c3d', '8h2b+', '3a2b'), 'B*2b', '2b is occupied'],
    [after('7g7f', '3c3d', '8h2b+', '3a2b'), '6i5h+', 'the gold on 6i cannot promote'],
    [Position.fromSfen('4k4/9/9/9/9/9/4r4/4G4/4K4 b - 1'), '5h4h', "it leaves b's king in check"],
    [Position.fromSfen('4k4/9/9/9/9/9/9/9/4K4 b P 1'), 'P*4a', 'a pawn dropped on 4a could never move'],
    [Position.fromSfen('4k4/9/9/9/9/9/9/9/4K4 b N 1'), 'N*5b', 'a knight dropped on 5b could never move'],
    [Position.fromSfen('4k4/9/9/9/9/9/4P4/9/4K4 b P 1'), 'P*5e', 'b already has an unpromoted pawn on file 5'],
    [Position.fromSfen('3lkl3/9/4G4/9/9/9/9/9/4K4 b P 1'), 'P*5b', 'a pawn drop may not give checkmate'],
    [Position.fromSfen('4k4/9/9/9/9/9/9/4r4/4K4 b G 1'), 'G*1a', "it leaves b's king in check"],
    // No king counts as attacked.
    [Position.fromSfen('4k4/9/9/9/9/9/9/9/4G4 b - 1'), '5i5h', "it leaves b's king in check"],
    [Position.fromSfen('4k4/9/9/9/9/9/9/9/4G4 b - 1'), '5i5g', 'the gold on 5i cannot move to 5g'],
    [after(), '7g7', 'invalid move "7g7": expected a board move like 7g7f or 8h2b+'],
    [after(), '7g7f7', 'expected a board move'],
    [after(), '7g7f=', 'expected a board move'],
    [after(), '0g7f', '"0g" is no square (files 1-9, ranks a-i)'],
    [after(), '7g7j', '"7j" is no square'],
    [after(), '7g7g', 'the piece does not move'],
    [after(), 'K*5e', "'K' is not one of the letters R B G S N L P that drops use"],
    [after(), 'p*5e', "'p' is not one of the letters"],
    [after(), 'P*5e+', 'a drop is written like P*5e'],
    [after(), '', 'expected a board move'],
  ];
  for (const [position, move, reason] of cases) {
    test(`${move || '(empty)'}: ${reason}`, () => {
      assert.throws(() => position.play(move), (error) => error.message.includes(reason));
      assert.ok(!position.legalMoves().includes(move));
    });
  }
  test('a move that is no text', () => assert.throws(() => after().play(76), TypeError));
});

test("refused moves have the C++ host's reasons", () => {
  // Move texts of every kind on random positions, against the C++ host,
  // which reads them as a GUI sends them: there the player chooses whether
  // to promote, here the library's rule decides. Apart from that choice the
  // same texts are refused for the same reasons.
  const random = seededRandom(41);
  const squares = [...'123456789'].flatMap((file) => [...'abcdefghi'].map((rank) => file + rank));
  positionsToCompare().filter((_, index) => index % 3 === 0).forEach((position) => {
    const texts = new Set(position.legalMoves());
    for (let n = 0; n < 60; ++n) {
      texts.add(random.choice(squares) + random.choice(squares) + random.choice(['', '', '+']));
      texts.add(`${random.choice('PLNSGBRKp')}*${random.choice(squares)}`);
      texts.add(Array.from({ length: random.below(6) }, () => random.choice('123456789abcdefghijP*+')).join(''));
    }
    const sorted = [...texts].sort();
    askOracleAboutMoves(position.sfen(), sorted).forEach((cppReason, index) => {
      const text = sorted[index];
      let reason = null;
      try {
        position.play(text);
      } catch (refused) {
        reason = refused.message;
      }
      if (reason === null) {
        assert.equal(cppReason, null, text);
      } else if (cppReason !== null && !cppReason.includes('must promote')) {
        assert.equal(reason, cppReason, text);
      } else {
        // Promotion, where the library's rule and a player's choice part.
        assert.match(reason, /the move is|cannot promote/, text);
      }
    });
  });
});

test('playing returns a new position and leaves the old one', () => {
  const start = Position.startpos();
  const played = start.play('7g7f');
  assert.ok(start.equals(Position.startpos()) && !played.equals(start));
  start.board[0] = 0;
  start.hand[1] = 5;
  assert.ok(start.equals(Position.startpos()));
  assert.deepEqual([played.sideToMove, played.moveNumber], [2, 2]);
  assert.ok(played instanceof Position);
});

const squareText = (square) => `${9 - (square % 9)}${'abcdefghi'[Math.floor(square / 9)]}`;

/** A move code of the table in USI text: the one legal move that it names. */
function codeAsText(position, code) {
  const names = code > 0
    ? position.legalMoves().filter((move) => move[1] !== '*' &&
        move.slice(0, 4) === squareText(Math.floor(code / 10000)) + squareText(Math.floor(code / 100) % 100))
    : position.legalMoves().filter((move) => move ===
        `${'PLNSGBR'[((-code - 10000) % 100) - 1]}*${squareText(Math.floor((-code - 10000) / 100))}`);
  assert.equal(names.length, 1);
  return names[0];
}

test('bestMove names the tabled move', () => {
  const cases = answerCases().filter((c) => c.entryPoint === 'get_best_move' && [1, 2].includes(c.args[0]) &&
                                            !c.nullArrays);
  assert.ok(cases.length > 0);
  for (const { args: [player, moveNumber, depth], board, hand, expected, positionName } of cases) {
    const position = new Position(board, hand, player, moveNumber);
    const answer = position.bestMove({ depth });
    assert.equal(answer, expected === 0 ? null : codeAsText(position, expected), positionName);
    assert.equal(position.bestMove(depth), answer, `${positionName}, depth as a number`);
  }
});

test('bestMove when the library answers -9900 is the first legal move', () => {
  const position = Position.fromSfen('9/9/9/2k6/9/9/7g1/2P3g2/8K b - 5');
  assert.equal(ai.getBestMove(position.board, position.hand, 1, 5, 3), -9900);
  assert.equal(position.bestMove({ depth: 3 }), '7h7g');
  assert.equal(position.legalMoves()[0], '7h7g');
});

test('bestMove defaults, and a depth that is no integer', () => {
  assert.equal(Position.startpos().bestMove(), '2g2f');  // the opening move at move number 1
  assert.ok(after('7g7f').legalMoves().includes(after('7g7f').bestMove()));
  assert.throws(() => after('7g7f').bestMove({ depth: 2.5 }), TypeError);
});

test('a depth-20 search fits the module\'s stack', () => {
  // Two lone kings: a search of depth 20 ends in milliseconds but goes 20
  // plies deep, which needs more than 768 KiB of stack.
  assert.equal(Position.fromSfen('k8/9/9/9/9/9/9/9/8K b - 2').bestMove({ depth: 20 }), '1i2h');
});

describe('check and checkmate', () => {
  const cases = [
    // [sfen, in check, checkmated]
    ['lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1', false, false],
    ['4k4/9/9/9/9/9/9/4r4/4K4 b - 1', true, false],
    ['4k4/4G4/4P4/9/9/9/9/9/4K4 w - 3', true, true],
    ['4k4/4G4/4P4/9/9/9/9/9/4K4 b - 3', false, false],
    ['9/9/9/9/9/9/9/9/4K4 w - 1', true, true],  // no king counts as attacked; no move then mates
  ];
  for (const [sfen, inCheck, checkmated] of cases) {
    test(sfen, () => {
      const position = Position.fromSfen(sfen);
      assert.deepEqual([position.inCheck(), position.isCheckmate()], [inCheck, checkmated]);
    });
  }
});
