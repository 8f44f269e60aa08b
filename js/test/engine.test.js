// Engine under worker_threads: searches to a depth and within a time
// budget, reports each completed depth, stops at once, and never blocks the
// caller. Times are only bounded generously: the machine may be busy.

import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { after, describe, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';

import { Engine, load } from 'shougi-ai';

const ai = await load();
const { Position } = ai;

const MIDDLE_GAME = Position.fromSfen(
  'l3s1sn1/4gkgb1/3p1pppl/pBp1p3p/P5P2/4P4/3P+nP1PP/3S1G1RL/LN1GK1SN1 b R3p 41');
const ENDGAME = Position.fromSfen(
  '6s2/4+Rg3/l2p1pnp1/p2bpkP1G/P8/1N2PS1PP/2+b2P2L/3R5/L2GKGSN1 b SNL3P4p 81');
const CHECKMATED = Position.fromSfen('4k4/4G4/4P4/9/9/9/9/9/4K4 w - 3');
// Longer than any test waits: a search to depth 20 here only ends when stopped.
const ENDLESS = { depth: 20 };

const engine = new ai.Engine();
after(() => engine.terminate());

/** Runs a search on `searcher`, collecting its depth reports; `whenReported` hears each. */
async function searchWithReports(searcher, position, options, whenReported = () => {}) {
  const reports = [];
  const move = await searcher.bestMove(position, {
    ...options, onDepth: (report) => { reports.push(report); whenReported(report); },
  });
  return { move, reports };
}

function assertDeepening(reports) {
  assert.ok(reports.length > 0, 'no depth was reported');
  reports.forEach((report, index) => assert.equal(report.depth, index + 1));
  for (let index = 1; index < reports.length; ++index) {
    assert.ok(reports[index].elapsedMs >= reports[index - 1].elapsedMs);
  }
}

describe('a search to a depth', () => {
  test("answers the library's move at that depth, reporting every depth up to it", async () => {
    for (const position of [MIDDLE_GAME, ENDGAME, Position.startpos().play('7g7f')]) {
      const { move, reports } = await searchWithReports(engine, position, { depth: 4 });
      assert.equal(move, position.bestMove({ depth: 4 }), position.sfen());
      assertDeepening(reports);
      assert.deepEqual(reports.map((report) => report.move),
                       [1, 2, 3, 4].map((depth) => position.bestMove({ depth })));
    }
  });

  test('takes SFEN text, and answers null without a legal move', async () => {
    assert.equal(await engine.bestMove(MIDDLE_GAME.sfen(), { depth: 2 }), MIDDLE_GAME.bestMove(2));
    const { move, reports } = await searchWithReports(engine, CHECKMATED, { depth: 5 });
    assert.equal(move, null);
    assert.deepEqual(reports.map((report) => [report.depth, report.move]), [[1, null]]);
  });
});

test('a search with a time budget deepens while the budget allows and answers its deepest depth',
     async () => {
  for (const [position, timeMs] of [[MIDDLE_GAME, 400], [ENDGAME, 30]]) {
    const started = Date.now();
    const { move, reports } = await searchWithReports(engine, position, { timeMs });
    assertDeepening(reports);
    assert.equal(move, reports.at(-1).move);
    assert.equal(move, position.bestMove({ depth: reports.length }));
    assert.ok(Date.now() - started < timeMs + 10000, 'the budget was not kept, by far');
  }
});

describe('stop', () => {
  test('answers at once with the deepest completed depth, and the engine searches on', async () => {
    const stopped = [];
    const { move, reports } = await searchWithReports(engine, MIDDLE_GAME, ENDLESS, (report) => {
      if (report.depth === 3) stopped.push(engine.stop());
    });
    assert.equal(reports.at(-1).depth, 3);
    assert.equal(move, MIDDLE_GAME.bestMove({ depth: 3 }));
    assert.equal(await stopped[0], move);
    assert.equal(await engine.bestMove(ENDGAME, { depth: 2 }), ENDGAME.bestMove(2));
  });

  test('right after the start waits for depth 1', async () => {
    const searching = engine.bestMove(MIDDLE_GAME, ENDLESS);
    const stopped = engine.stop();
    assert.equal(await searching, MIDDLE_GAME.bestMove({ depth: 1 }));
    assert.equal(await stopped, await searching);
    assert.equal(await engine.stop(), undefined);  // nothing runs
  });

  test('an AbortSignal stops the search too', async () => {
    const controller = new AbortController();
    const searching = engine.bestMove(MIDDLE_GAME, { ...ENDLESS, signal: controller.signal });
    await sleep(50);
    controller.abort();
    assert.ok(MIDDLE_GAME.legalMoves().includes(await searching));
  });
});

// The moments at which a search is stopped or ended, each on an engine of
// its own: `warm` when its worker is up and idle before the search, and the
// number of depths the search has reported at that moment.
const MOMENTS = [
  ['while its worker starts', { warm: false, depths: 0 }],
  ['before depth 1', { warm: true, depths: 0 }],
  ['during a later depth', { warm: true, depths: 2 }],
];

async function engineOfItsOwn(warm) {
  const own = new Engine();
  if (warm) await own.bestMove(MIDDLE_GAME, { depth: 1 });
  return own;
}

/**
 * Starts an endless search of the middle game on `searcher`, with an
 * AbortSignal of its own, and returns once it has reported `depths` depths
 * (at once for 0).
 */
async function searchUnderWay(searcher, depths) {
  const controller = new AbortController();
  const reports = [];
  let reached;
  const reachedDepths = new Promise((resolve) => { reached = resolve; });
  const answer = searcher.bestMove(MIDDLE_GAME, {
    ...ENDLESS,
    signal: controller.signal,
    onDepth: (report) => {
      reports.push(report);
      if (reports.length === depths) reached();
    },
  });
  if (depths > 0) await Promise.race([reachedDepths, answer]);
  return { answer, reports, controller };
}

// Each returns the promise stop() gave, when it was stop().
const STOPPERS = [
  ['stop()', (searcher) => searcher.stop()],
  ['its AbortSignal', (searcher, controller) => { controller.abort(); }],
];

function endgameReports(upTo) {
  return Array.from({ length: upTo }, (_, index) => [index + 1, ENDGAME.bestMove({ depth: index + 1 })]);
}

describe('stopped at any moment', () => {
  for (const [moment, { warm, depths }] of MOMENTS) {
    for (const [stopper, stopWith] of STOPPERS) {
      test(`by ${stopper} ${moment}, a search answers its deepest depth (1 at least) and reports no more; ` +
           'a new search starts right after it and hears nothing of it', async () => {
        const own = await engineOfItsOwn(warm);
        try {
          const stopping = await searchUnderWay(own, depths);
          const stopped = stopWith(own, stopping.controller);  // not awaited
          const next = await searchWithReports(own, ENDGAME, { depth: 3 });
          assert.equal(next.move, ENDGAME.bestMove({ depth: 3 }));
          assert.deepEqual(next.reports.map(({ depth, move }) => [depth, move]), endgameReports(3));
          const move = await stopping.answer;
          assert.equal(move, MIDDLE_GAME.bestMove({ depth: Math.max(depths, 1) }));
          if (stopped !== undefined) assert.equal(await stopped, move);
          assert.equal(stopping.reports.length, depths);
        } finally {
          own.terminate();
        }
      });
    }

    test(`stop() twice ${moment}: the first answers the search's move, the second finds no search`,
         async () => {
      const own = await engineOfItsOwn(warm);
      try {
        const stopping = await searchUnderWay(own, depths);
        const first = own.stop();
        const second = own.stop();
        assert.equal(await second, undefined);
        assert.equal(await first, MIDDLE_GAME.bestMove({ depth: Math.max(depths, 1) }));
        assert.equal(await stopping.answer, await first);
      } finally {
        own.terminate();
      }
    });
  }
});

test('the caller goes on while the worker searches', async () => {
  let ticks = 0;
  const ticker = setInterval(() => { ticks += 1; }, 5);
  const searching = engine.bestMove(ENDGAME, ENDLESS);
  // Were the search on this thread, these timers would not fire before it ended.
  await sleep(200);
  clearInterval(ticker);
  assert.ok(ticks > 5, `the timer fired ${ticks} times in 200 ms`);
  engine.stop();
  assert.ok(ENDGAME.legalMoves().includes(await searching));
});

describe('refused searches', () => {
  test('bad arguments reject with the reason', async () => {
    await assert.rejects(engine.bestMove('lnsgkgsnl/1r5b1 b - 1'), { message: 'invalid board: 2 ranks instead of 9' });
    await assert.rejects(engine.bestMove({}), TypeError);
    await assert.rejects(engine.bestMove(MIDDLE_GAME, { depth: 2.5 }), TypeError);
    await assert.rejects(engine.bestMove(MIDDLE_GAME, { timeMs: -1 }), TypeError);
    await assert.rejects(engine.bestMove(MIDDLE_GAME, { onDepth: 'log' }), TypeError);
    await assert.rejects(engine.bestMove(MIDDLE_GAME, { signal: {} }), TypeError);
    assert.equal(await engine.bestMove(MIDDLE_GAME, { depth: 1 }), MIDDLE_GAME.bestMove(1));
  });

  test('one search at a time', async () => {
    const searching = engine.bestMove(MIDDLE_GAME, ENDLESS);
    await assert.rejects(engine.bestMove(MIDDLE_GAME, { depth: 1 }), /a search is running/);
    engine.stop();
    await searching;
  });

  test('a worker that cannot load its module fails the search, with the reason', async () => {
    const emptyModule = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0]);
    const broken = new Engine({ wasm: emptyModule });
    await assert.rejects(broken.bestMove(MIDDLE_GAME, { depth: 1 }), /the search worker failed: .*lacks/);
    // Stopped while its worker starts, and followed at once by another.
    const answers = [broken.bestMove(MIDDLE_GAME, ENDLESS), broken.stop(),
                     broken.bestMove(MIDDLE_GAME, { depth: 1 })];
    await Promise.all(answers.map((answer) => assert.rejects(answer, /the search worker failed: .*lacks/)));
    broken.terminate();
  });

  test('an error in onDepth ends the search with that error', async () => {
    const failing = () => { throw new Error('the caller failed'); };
    await assert.rejects(engine.bestMove(MIDDLE_GAME, { ...ENDLESS, onDepth: failing }), /the caller failed/);
    assert.equal(await engine.bestMove(MIDDLE_GAME, { depth: 1 }), MIDDLE_GAME.bestMove(1));
  });
});

describe('terminate', () => {
  for (const [moment, { warm, depths }] of MOMENTS) {
    test(`${moment} rejects the search and every later one, and reports no more`, async () => {
      const ending = await engineOfItsOwn(warm);
      const searching = await searchUnderWay(ending, depths);
      ending.terminate();
      await assert.rejects(searching.answer, /terminated/);
      await assert.rejects(ending.bestMove(MIDDLE_GAME, { depth: 1 }), /terminated/);
      assert.equal(searching.reports.length, depths);
    });
  }

  test('rejects a stopped search still owed depth 1 and the search after it', async () => {
    const ending = await engineOfItsOwn(true);
    const answers = [ending.bestMove(MIDDLE_GAME, ENDLESS), ending.stop(), ending.bestMove(ENDGAME, ENDLESS)];
    ending.terminate();
    await Promise.all(answers.map((answer) => assert.rejects(answer, /terminated/)));
  });
});

// A worker left running keeps Node running: each of these programs would
// then never end (a search to depth 20 here takes far longer than the
// timeout).
describe('Node ends a program once its searches are over', () => {
  const index = fileURLToPath(new URL('../src/index.js', import.meta.url));
  const programs = [
    ['that never terminates its engine', 'console.log(await engine.bestMove(sfen, { depth: 2 }));',
     MIDDLE_GAME.bestMove(2)],
    ['that terminates its engine during a search',
     `await engine.bestMove(sfen, { depth: 20, onDepth: ({ depth }) => depth === 2 && engine.terminate() })
        .catch((error) => console.log(error.message));`,
     'the engine was terminated'],
    ['that stops a search before depth 1 and searches again at once',
     `const stopped = engine.bestMove(sfen, { depth: 20 });
      engine.stop();
      console.log(await engine.bestMove(sfen, { depth: 2 }), await stopped);`,
     `${MIDDLE_GAME.bestMove(2)} ${MIDDLE_GAME.bestMove(1)}`],
  ];
  for (const [name, body, expected] of programs) {
    test(name, async () => {
      const program = `import { Engine } from ${JSON.stringify(index)};
        const engine = new Engine();
        const sfen = '${MIDDLE_GAME.sfen()}';
        ${body}`;
      const output = await new Promise((resolve, reject) => {
        execFile(process.execPath, ['--input-type=module', '-e', program], { timeout: 30000 },
                 (error, stdout) => (error ? reject(error) : resolve(stdout)));
      });
      assert.equal(output.trim(), expected);
    });
  }
});
