// SFEN read and written as the C++ tree reads and writes it.

import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { START_SFEN, load } from 'shougi-ai';
import { askOracle } from './support/oracle.js';
import { randomGamePositions, randomPlacement, seededRandom } from './support/random_positions.js';

const { Position } = await load();

function randomPositions() {
  const random = seededRandom(13);
  return [...randomGamePositions(Position, random, 12, 150),
          ...Array.from({ length: 150 }, () => randomPlacement(Position, random))];
}

test('random positions round trip through the C++ reader and writer', () => {
  const positions = randomPositions();
  const answers = askOracle(positions.map((position) => position.sfen()));
  positions.forEach((position, index) => {
    const answer = answers[index];
    assert.equal(answer.error, null, position.sfen());
    // The C++ reader sees the same arrays, and writes the same text back.
    assert.deepEqual([position.board, position.hand], [answer.board, answer.hand]);
    assert.equal(answer.sfen, position.sfen());
    assert.ok(Position.fromSfen(answer.sfen).equals(position));
  });
});

test('the start position', () => {
  const position = Position.startpos();
  assert.equal(position.sfen(), START_SFEN);
  assert.deepEqual(position.board.slice(0, 9), [-2, -3, -4, -5, -8, -5, -4, -3, -2]);
  assert.deepEqual([position.board[64], position.board[70]], [6, 7]);
  assert.deepEqual([position.sideToMove, position.moveNumber, position.hand], [1, 1, new Array(16).fill(0)]);
});

test('hands are written rook first, side 1 first, and read in any order', () => {
  const position = Position.fromSfen('4k4/9/9/9/9/9/9/9/4K4 b p3gnSb 12');
  assert.equal(position.sfen(), '4k4/9/9/9/9/9/9/9/4K4 b Sb3gnp 12');
  assert.deepEqual([position.hand[4], position.hand[9], position.hand[13], position.moveNumber], [1, 1, 3, 12]);
});

const BAD_TEXTS = [
  '',
  'lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL',
  'lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b -',
  `${START_SFEN} moves`,
  'lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1 b - 1',
  'lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL/9 b - 1',
  'lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNLL b - 1',
  'lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSN b - 1',
  'lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNX b - 1',
  'lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNS+GKGSNL b - 1',
  'lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSG+KGSNL b - 1',
  'lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL+ b - 1',
  'lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/++LNSGKGSNL b - 1',
  'lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/+1LNSGKGSN b - 1',
  'lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSN0 b - 1',
  START_SFEN.replace(' b ', ' x '),
  START_SFEN.replace(' b ', ' B '),
  START_SFEN.replace(' - ', ' 2 '),
  START_SFEN.replace(' - ', ' 0P '),
  START_SFEN.replace(' - ', ' 19p '),
  START_SFEN.replace(' - ', ' 99999999999p '),
  START_SFEN.replace(' b ', ` ${'w'.repeat(200)} `),  // the echo is cut short
  START_SFEN.replace(' - ', ' K '),
  START_SFEN.replace(' - ', ' PP '),
  START_SFEN.replace(' - ', ' P-'),
  START_SFEN.replace(' - ', ' -P '),
  START_SFEN.replace(' - 1', ' - 0'),
  START_SFEN.replace(' - 1', ' - -1'),
  START_SFEN.replace(' - 1', ' - 1.5'),
  START_SFEN.replace(' - 1', ' - 2147483648'),
  START_SFEN.replace(' - ', ' P '),
  START_SFEN.replace(' - ', ' 3b '),
  '4k4/9/9/9/4k4/9/9/9/4K4 b - 1',
  '4k4/9/9/9/9/9/9/9/4K1p2 w - 1',
  'P3k4/9/9/9/9/9/9/9/4K4 b - 1',
  '4k4/9/9/9/9/9/9/9/4K3l w - 1',
  '4k4/N8/9/9/9/9/9/9/4K4 b - 1',
  '4k4/9/9/9/9/9/9/8n/4K4 b - 1',
];

test("bad text is refused with the C++ reader's reason", () => {
  const answers = askOracle(BAD_TEXTS);
  BAD_TEXTS.forEach((text, index) => {
    assert.notEqual(answers[index].error, null, text);
    assert.throws(() => Position.fromSfen(text), { name: 'Error', message: answers[index].error }, text);
  });
  assert.throws(() => Position.fromSfen(null), TypeError);
});

test('edited text is read as the C++ reader reads it', () => {
  // Random edits of good SFEN: both readers accept the same texts, to the
  // same position, and refuse the others with the same message.
  const random = seededRandom(7);
  const originals = randomPositions().filter((_, index) => index % 5 === 0).map((p) => p.sfen());
  const alphabet = '0123456789/+- bwkrbgsnlpKRBGSNLPxX\t';
  const edited = [];
  for (const text of originals) {
    for (let copy = 0; copy < 6; ++copy) {
      const characters = Array.from(text);
      const edits = 1 + random.below(2);
      for (let edit = 0; edit < edits; ++edit) {
        const at = random.below(characters.length);
        const action = random.below(3);
        if (action === 0) characters[at] = random.choice(alphabet);
        else if (action === 1) characters.splice(at, 1);
        else characters.splice(at, 0, random.choice(alphabet));
      }
      edited.push(characters.join(''));
    }
  }
  const answers = askOracle(edited);
  let accepted = 0;
  edited.forEach((text, index) => {
    let position;
    try {
      position = Position.fromSfen(text);
    } catch (refused) {
      assert.equal(refused.message, answers[index].error, text);
      return;
    }
    accepted += 1;
    assert.equal(answers[index].error, null, text);
    assert.equal(position.sfen(), answers[index].sfen, text);
  });
  assert.ok(accepted > 0 && accepted < edited.length);
});

describe('arrays that SFEN could not state are refused', () => {
  const cases = [
    // [board change, hand change, side, move number, error, message]
    [{ 40: 9 }, {}, 1, 1, RangeError, /board\[40\] = 9 is no piece code/],
    [{ 40: -15 }, {}, 1, 1, RangeError, /is no piece code/],
    [{}, { 0: 1 }, 1, 1, RangeError, /hand\[0\] = 1/],
    [{}, { 9: -1 }, 1, 1, RangeError, /hand\[9\] = -1/],
    [{}, { 1: 1 }, 1, 1, Error, /19 pawns on the board and in hand/],
    [{ 40: 8 }, {}, 1, 1, Error, /side b has 2 kings/],
    [{ 54: 0, 0: 1 }, {}, 1, 1, Error, /an unpromoted pawn on 9a could never move/],
    [{}, {}, 3, 1, RangeError, /sideToMove must be 1 or 2/],
    [{}, {}, 1, 0, RangeError, /moveNumber must be a whole number from 1/],
    [{}, {}, 1, 1.5, RangeError, /moveNumber must be a whole number from 1/],
    [{ 3: 0.5 }, {}, 1, 1, TypeError, /board\[3\] must be an integer/],
  ];
  for (const [boardChange, handChange, side, moveNumber, error, message] of cases) {
    test(`${message}`, () => {
      const board = Position.startpos().board;
      const hand = new Array(16).fill(0);
      Object.assign(board, boardChange);
      Object.assign(hand, handChange);
      assert.throws(() => new Position(board, hand, side, moveNumber),
                    (thrown) => thrown instanceof error && message.test(thrown.message));
    });
  }
});
