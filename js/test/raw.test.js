// The five entry points through the .wasm, with the C names' order of
// arguments: the shared answer table, and arguments refused before a call.

import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { load } from 'shougi-ai';
import { entryPointsOf } from '../src/raw.js';
import { NULL_BOARD, NULL_HAND, answerCases } from './support/oracle.js';

const ai = await load();
const START_BOARD = ai.Position.startpos().board;
const EMPTY_HAND = new Array(16).fill(0);

function call(entryPoints, { entryPoint, args: a, nullArrays, board, hand }) {
  const givenBoard = nullArrays & NULL_BOARD ? null : board;
  const givenHand = nullArrays & NULL_HAND ? null : hand;
  switch (entryPoint) {
    case 'get_best_move': return entryPoints.getBestMove(givenBoard, givenHand, a[0], a[1], a[2]);
    case 'get_legal_moves': return entryPoints.getLegalMoves(givenBoard, a[0], a[1], a[2]);
    case 'check_king_safety': return entryPoints.checkKingSafety(givenBoard, a[0]);
    case 'calc_can_drop': return entryPoints.calcCanDrop(givenBoard, a[0], a[1], a[2]);
    case 'check_win_status': return entryPoints.checkWinStatus(givenBoard, a[0], givenHand);
    default: throw new Error(`no entry point ${entryPoint}`);
  }
}

describe('the shared answer table', () => {
  const cases = answerCases();

  test('reaches every entry point', () => {
    assert.deepEqual(new Set(cases.map((c) => c.entryPoint)), new Set([
      'get_best_move', 'get_legal_moves', 'check_king_safety', 'calc_can_drop', 'check_win_status']));
  });

  test('every case gets the tabled answer, from arrays and from Int32Arrays', () => {
    for (const c of cases) {
      const name = `${c.entryPoint}(${c.positionName}, ${c.args})`;
      if (c.nullArrays) {
        // JavaScript has no null array to pass: null is refused before the call.
        assert.throws(() => call(ai, c), TypeError, name);
        continue;
      }
      const [board, hand] = [[...c.board], [...c.hand]];
      assert.equal(call(ai, c), c.expected, name);
      assert.deepEqual([c.board, c.hand], [board, hand], `${name} changed its arrays`);
      const typed = { ...c, board: Int32Array.from(c.board), hand: Int32Array.from(c.hand) };
      assert.equal(call(ai, typed), c.expected, `${name} from Int32Arrays`);
    }
  });
});

describe('arguments', () => {
  const refusingLibrary = new Proxy({}, {
    get: () => () => assert.fail('the library was called'),
  });
  const checked = entryPointsOf(refusingLibrary);
  const cases = [
    // [call, error, message]
    [(f) => f.getBestMove(START_BOARD.slice(0, 80), EMPTY_HAND, 1, 2, 1), RangeError, /board must have 81/],
    [(f) => f.getBestMove(START_BOARD, [...EMPTY_HAND, 0], 1, 2, 1), RangeError, /hand must have 16/],
    [(f) => f.getLegalMoves([...START_BOARD, 0], 61, 52, 1), RangeError, /board must have 81/],
    [(f) => f.checkKingSafety([], 1), RangeError, /board must have 81/],
    [(f) => f.checkKingSafety(new Int32Array(82), 1), RangeError, /board must have 81/],
    [(f) => f.calcCanDrop(START_BOARD.slice(1), 40, 1, 5), RangeError, /board must have 81/],
    [(f) => f.checkWinStatus(START_BOARD, 1, EMPTY_HAND.slice(0, 15)), RangeError, /hand must have 16/],
    [(f) => f.checkWinStatus(START_BOARD.slice(0, 3), 1, EMPTY_HAND), RangeError, /board must have 81/],
    [(f) => f.getLegalMoves(START_BOARD, 61, 52, 2 ** 31), RangeError, /player 2147483648 does not fit/],
    [(f) => f.getBestMove(START_BOARD, EMPTY_HAND, 1, 2, -(2 ** 31) - 1), RangeError, /depth/],
    [(f) => f.checkKingSafety([...START_BOARD.slice(0, 80), 2 ** 40], 1), RangeError, /board\[80\]/],
    [(f) => f.checkKingSafety(Float64Array.from(START_BOARD, (cell, i) => (i === 3 ? 0.5 : cell)), 1),
      TypeError, /board\[3\] must be an integer, not 0.5/],
    [(f) => f.getBestMove(START_BOARD, [...EMPTY_HAND.slice(0, 15), -(2 ** 31) - 1], 1, 2, 1),
      RangeError, /hand\[15\]/],
    [(f) => f.calcCanDrop(START_BOARD, 40.5, 1, 5), TypeError, /to must be an integer/],
    [(f) => f.calcCanDrop(START_BOARD, 40, 1, '5'), TypeError, /kind must be an integer/],
    [(f) => f.getLegalMoves(START_BOARD, 61, 52, NaN), TypeError, /player must be an integer/],
    [(f) => f.getBestMove(START_BOARD, EMPTY_HAND, 1, 2n, 1), TypeError, /moveNumber/],
    [(f) => f.checkKingSafety([...START_BOARD.slice(0, 80), '1'], 1), TypeError, /board\[80\] must be an integer/],
    [(f) => f.checkKingSafety([...START_BOARD.slice(0, 80), null], 1), TypeError, /board\[80\]/],
    [(f) => f.checkKingSafety('x'.repeat(81), 1), TypeError, /board must be an array/],
    [(f) => f.checkKingSafety({ length: 81 }, 1), TypeError, /board\[0\] must be an integer, not undefined/],
    [(f) => f.getBestMove(START_BOARD, null, 1, 2, 1), TypeError, /hand must be an array/],
    [(f) => f.getBestMove(START_BOARD, undefined, 1, 2, 1), TypeError, /hand must be an array/],
  ];

  test('a wrong length, a value outside 32 bits or no integer is refused before any call', () => {
    for (const [bad, error, message] of cases) {
      assert.throws(() => bad(checked), (thrown) => thrown instanceof error && message.test(thrown.message),
                    `${bad}`);
      assert.throws(() => bad(ai), error, `${bad} through the library`);
    }
  });

  test('any array-like of integers is taken', () => {
    assert.equal(ai.getLegalMoves(Float64Array.from(START_BOARD), 61, 52, 1), 1);
    assert.equal(ai.checkWinStatus({ length: 81, ...START_BOARD }, 1, Uint8Array.from(EMPTY_HAND)), 0);
  });

  test('values at the ends of the 32-bit range reach the library', () => {
    // A cell of INT32_MIN is no piece: the library answers without a fault.
    const board = [...START_BOARD];
    board[40] = -(2 ** 31);
    assert.ok([0, 1].includes(ai.checkKingSafety(board, 1)));
    assert.equal(ai.getLegalMoves(START_BOARD, 61, 52, 2 ** 31 - 1), 0);
    assert.equal(ai.getBestMove(START_BOARD, EMPTY_HAND, 1, 2, -(2 ** 31)), 564700);  // searched at depth 1
  });
});
