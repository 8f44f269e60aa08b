// The page in Debian's Chromium, played as a person plays it: clicks on
// squares and hands, through the page's DOM contract. The engine's replies
// are checked against the package's own Position in Node at the same depth.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import {
  attributeOf, clickHand, clickSquare, countOf, destinationsOf, movesOf, pageDir, pieceOn, screenshotDir,
  setDepth, sfenOf, sfenQuery, startBrowser, statusOf, textOf, waitForState,
} from './browser.mjs';

const START_SFEN = 'lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1';
const GOTE_HOLDS_A_PAWN = 'lnsgkgsnl/1r5b1/pppp1pppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b p 1';

// A stuck test fails instead of holding up the run; after() still closes Chromium.
const LIMIT = { timeout: 60_000 };

let browser;
let Position;

before(async () => {
  const shougi = await import(pathToFileURL(join(pageDir, 'shougi-ai', 'src', 'index.js')).href);
  ({ Position } = await shougi.load());
  browser = await startBrowser();
});

after(async () => {
  await browser?.close();
});

/** The engine's reply in the page after `moves`, compared with the package's answer in Node. */
async function assertEngineReplied(page, startSfen, personMoves, depth) {
  await waitForState(page, 'human');
  const moves = await movesOf(page);
  assert.deepEqual(moves.slice(0, personMoves.length), personMoves);
  assert.equal(moves.length, personMoves.length + 1, `one reply in ${moves}`);
  const before = personMoves.reduce((position, move) => position.play(move), Position.fromSfen(startSfen));
  assert.equal(moves.at(-1), before.bestMove({ depth }), 'the engine answers as the package does');
  assert.equal(await sfenOf(page), before.play(moves.at(-1)).sfen());
}

describe('moves by clicking', () => {
  test('a board move shows its destinations, is played, and the engine replies', LIMIT, async () => {
    const page = await browser.openPage();
    assert.equal(await countOf(page, '[data-square]'), 81);
    assert.equal((await statusOf(page)).state, 'human');
    assert.equal(await sfenOf(page), START_SFEN);
    await setDepth(page, 3);

    await clickSquare(page, '2h');
    const rookMoves = Position.startpos().legalMoves().filter((move) => move.startsWith('2h'));
    assert.deepEqual(await destinationsOf(page), rookMoves.map((move) => move.slice(2, 4)).sort());
    await clickSquare(page, '7g');
    assert.deepEqual(await destinationsOf(page), ['7f'], 'a second piece replaces the first');
    await clickSquare(page, '7f');
    await assertEngineReplied(page, START_SFEN, ['7g7f'], 3);
    assert.equal(await pieceOn(page, '7f'), 'P');
    assert.equal(await pieceOn(page, '7g'), null);
    assert.ok(await countOf(page, '[data-square].last-move') >= 1, 'the last move is marked');
    await page.close();
  });

  // Each series of clicks names no legal move: nothing is played, the page
  // says why, and the next legal move is played as usual.
  const refusedClicks = [
    { name: 'a pawn two squares ahead', clicks: ['7g', '7e'] },
    { name: "the engine's piece", clicks: ['3c'] },
    { name: "the engine's piece as destination of a blocked rook", clicks: ['2h', '2c'] },
    { name: 'an empty square with nothing picked up', clicks: ['5e'] },
    { name: 'a square a blocked bishop cannot reach', clicks: ['8h', '4d'] },
    { name: "the engine's hand", clicks: [], hand: 'p' },
  ];
  for (const { name, clicks, hand } of refusedClicks) {
    test(`a click on ${name} is refused`, LIMIT, async () => {
      const page = await browser.openPage(hand ? sfenQuery(GOTE_HOLDS_A_PAWN) : '');
      const startSfen = await sfenOf(page);
      for (const name of clicks) await clickSquare(page, name);
      if (hand) await clickHand(page, hand);
      assert.deepEqual(await movesOf(page), []);
      assert.equal(await sfenOf(page), startSfen);
      assert.equal((await statusOf(page)).state, 'human');
      assert.notEqual((await textOf(page, '[data-role="message"]')).trim(), '');
      await clickSquare(page, '2g');
      await clickSquare(page, '2f');
      assert.equal((await movesOf(page))[0], '2g2f');
      await page.close();
    });
  }

  const drops = [
    {
      side: 'sente', letter: 'P', to: '5e', blockedFile: '4e',
      sfen: 'lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPP1PPPP/1B5R1/LNSGKGSNL b P 1',
    },
    {
      side: 'gote', letter: 'p', to: '5e', blockedFile: '4e',
      sfen: 'lnsgkgsnl/1r5b1/pppp1pppp/9/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL w p 2',
    },
  ];
  for (const { side, letter, to, blockedFile, sfen } of drops) {
    test(`a piece dropped from the hand (${side})`, LIMIT, async () => {
      const page = await browser.openPage(sfenQuery(sfen));
      await setDepth(page, 2);
      await clickHand(page, letter);
      const destinations = await destinationsOf(page);
      assert.ok(destinations.includes(to));
      assert.ok(!destinations.includes(blockedFile), 'no second pawn on a file');
      await clickSquare(page, to);
      await assertEngineReplied(page, sfen, [`P*${to}`], 2);
      assert.equal(await countOf(page, `[data-hand="${letter}"]`), 0, 'the hand is empty again');
      await page.close();
    });
  }
});

describe('the end of a game', () => {
  const endings = [
    {
      name: 'the person mates in one with a drop',
      sfen: '8k/9/8P/9/9/9/9/9/4K4 b G 1', clicks: [['hand', 'G'], '1b'], winner: '1', checkmate: true,
    },
    {
      name: 'the engine is left without a legal move, not in check',
      sfen: '8k/9/8G/9/9/9/9/9/4K4 b R 1', clicks: [['hand', 'R'], '2e'], winner: '1', checkmate: false,
    },
    {
      name: 'the person is mated at the start',
      sfen: '8k/8G/8P/9/9/9/9/9/4K4 w - 2', clicks: [], winner: '1', checkmate: true,
    },
    {
      name: 'the person has no legal move at the start',
      sfen: '8k/9/8G/9/7R1/9/9/9/4K4 w - 2', clicks: [], winner: '1', checkmate: false,
    },
    {
      name: 'the person has no king, so no legal move, and is told why',
      sfen: '8k/9/8P/9/9/9/9/9/9 b G 1', clicks: [], winner: '2', checkmate: false, why: /no king/,
    },
  ];
  for (const { name, sfen, clicks, winner, checkmate, why } of endings) {
    test(name, LIMIT, async () => {
      const page = await browser.openPage(sfenQuery(sfen));
      for (const click of clicks) {
        if (Array.isArray(click)) await clickHand(page, click[1]);
        else await clickSquare(page, click);
      }
      await waitForState(page, 'over', 5_000);
      const status = await statusOf(page);
      assert.equal(status.winner, winner);
      assert.match(status.text, checkmate ? /checkmate/i : /no legal move/i);
      if (why) assert.match(status.text, why);
      const movesBefore = await movesOf(page);
      await clickSquare(page, '5i');
      assert.deepEqual(await movesOf(page), movesBefore, 'no move after the end');
      await page.close();
    });
  }
});

describe('the start position from the address', () => {
  test('a bad ?sfen= is explained and the game starts from the usual position', LIMIT, async () => {
    const page = await browser.openPage(sfenQuery('lnsgkgsnl/1r5b1/ppppppppp b - 1'));
    assert.equal(await sfenOf(page), START_SFEN);
    assert.equal((await statusOf(page)).state, 'human');
    assert.match(await textOf(page, '[data-role="message"]'), /could not be read: .+/);
    await page.close();
  });

  test('an unencoded + of a promoted piece in the address is read as it is meant', LIMIT, async () => {
    const sfen = 'lnsgkgsnl/1r5+B1/pppppp1pp/6p2/9/2P6/PP1PPPPPP/7R1/LNSGKGSNL w B 4';
    const page = await browser.openPage(`?sfen=${sfen.replaceAll(' ', '%20')}`);
    assert.equal(await sfenOf(page), sfen);
    assert.equal((await statusOf(page)).state, 'human', 'the person plays the side to move');
    assert.equal(await page.evaluate(() => document.querySelector('[data-role="side"]').value), '2');
    await page.close();
  });
});

describe('sides and take back', () => {
  test('as gote the person watches the engine open, then takes a move back', LIMIT, async () => {
    const page = await browser.openPage();
    await setDepth(page, 2);
    await page.selectOption('[data-role="side"]', '2');
    await waitForState(page, 'human');
    const [opening] = await movesOf(page);
    assert.equal(opening, Position.startpos().bestMove({ depth: 2 }));
    const firstSquare = await attributeOf(page, '[data-role="board"] > [data-square]', 'data-square');
    assert.equal(firstSquare, '1i', "gote's side is drawn at the bottom");

    await clickSquare(page, '3c');
    await clickSquare(page, '3d');
    await waitForState(page, 'human');
    assert.equal((await movesOf(page)).length, 3);
    await page.click('[data-role="take-back"]');
    assert.deepEqual(await movesOf(page), [opening], "the person's move and the reply are taken back");
    assert.equal((await statusOf(page)).state, 'human');
    assert.ok(await page.evaluate(() => document.querySelector('[data-role="take-back"]').disabled),
      "the engine's opening is not the person's to take back");
    await page.close();
  });
});

describe('a deep search', () => {
  test('the page answers during the search, and take back and new game stop it', LIMIT, async () => {
    const page = await browser.openPage();
    await setDepth(page, 12);
    await clickSquare(page, '7g');
    await clickSquare(page, '7f');
    await waitForState(page, 'engine');

    // The main thread is free: a click is answered, and timers keep their pace.
    const answered = await page.evaluate(async () => {
      const started = performance.now();
      const message = document.querySelector('[data-role="message"]');
      const seen = new Promise((resolve) => {
        new MutationObserver(() => resolve(performance.now() - started))
          .observe(message, { childList: true, characterData: true, subtree: true });
      });
      document.querySelector('[data-square="5g"]').click();
      const clickAnswer = await seen;
      let longestGap = 0;
      let last = performance.now();
      await new Promise((resolve) => {
        const timer = setInterval(() => {
          const now = performance.now();
          longestGap = Math.max(longestGap, now - last);
          last = now;
        }, 20);
        setTimeout(() => { clearInterval(timer); resolve(); }, 1000);
      });
      return { clickAnswer, longestGap, state: document.querySelector('[data-role="status"]').dataset.state };
    });
    assert.equal(answered.state, 'engine', 'the search was still going on');
    assert.ok(answered.clickAnswer < 200, `a click answered after ${answered.clickAnswer} ms`);
    assert.ok(answered.longestGap < 250, `timers stalled for ${answered.longestGap} ms`);
    assert.deepEqual(await movesOf(page), ['7g7f']);

    await page.click('[data-role="take-back"]');
    assert.equal((await statusOf(page)).state, 'human');
    assert.deepEqual(await movesOf(page), []);

    await clickSquare(page, '2g');
    await clickSquare(page, '2f');
    await waitForState(page, 'engine');
    await page.click('[data-role="new-game"]');
    assert.equal((await statusOf(page)).state, 'human');
    assert.deepEqual(await movesOf(page), []);

    // A stopped search leaves no move behind, and the engine still answers the next one.
    await setDepth(page, 2);
    await clickSquare(page, '7g');
    await clickSquare(page, '7f');
    await assertEngineReplied(page, START_SFEN, ['7g7f'], 2);
    await page.close();
  });

  test('move now plays the move of the deepest depth completed', LIMIT, async () => {
    const page = await browser.openPage();
    await setDepth(page, 12);
    await clickSquare(page, '7g');
    await clickSquare(page, '7f');
    await page.waitForFunction(() => Number(document.querySelector('[data-role="thinking"]').dataset.depth) >= 3);
    await page.click('[data-role="move-now"]');
    await waitForState(page, 'human');
    const reached = Number(await attributeOf(page, '[data-role="thinking"]', 'data-depth'));
    assert.ok(reached >= 3 && reached < 12, `stopped at depth ${reached}`);
    await assertEngineReplied(page, START_SFEN, ['7g7f'], reached);
    await page.close();
  });

  test('a lower depth chosen during a search starts it again at that depth', LIMIT, async () => {
    const page = await browser.openPage();
    await setDepth(page, 12);
    await clickSquare(page, '7g');
    await clickSquare(page, '7f');
    await waitForState(page, 'engine');
    await setDepth(page, 2);
    await assertEngineReplied(page, START_SFEN, ['7g7f'], 2);
    await page.close();
  });
});

describe('the page as a person sees it', () => {
  test('fits a phone, and screenshots are saved for a look', LIMIT, async () => {
    mkdirSync(screenshotDir, { recursive: true });
    const sfen = 'lnsgk2nl/1r4gs1/p1pppp1pp/1p4p2/7P1/2P6/PP1PPPP1P/1SG4R1/LN2KGSNL b Bb 13';
    for (const { name, viewport } of [
      { name: 'phone-375', viewport: { width: 375, height: 812, mobile: true } },
      { name: 'desktop', viewport: { width: 1200, height: 900 } },
    ]) {
      const page = await browser.openPage(sfenQuery(sfen), viewport);
      await setDepth(page, 2);
      await clickSquare(page, '2e');
      await clickSquare(page, '2d');
      await waitForState(page, 'human');
      await clickSquare(page, '2h');
      const width = await page.evaluate(() => document.documentElement.scrollWidth);
      assert.ok(width <= viewport.width, `${name}: the page is ${width} px wide`);
      const right = await page.evaluate(() => document.querySelector('[data-square="1a"]').getBoundingClientRect().right);
      assert.ok(right <= viewport.width, `${name}: the board fits`);
      await page.screenshot({ path: join(screenshotDir, `${name}.png`), fullPage: true });
      await page.close();
    }
  });
});

describe('what the pages did', () => {
  test('no console error and no request outside the page\'s own server', () => {
    const requests = browser.requests();
    assert.deepEqual(browser.consoleErrors(), []);
    assert.ok(requests.some(({ url }) => url.endsWith('.wasm')), 'requests were recorded, the .wasm among them');
    assert.ok(requests.some(({ from }) => from === 'worker'), "the search worker's requests were recorded");
    assert.deepEqual(requests.filter(({ url }) => !url.startsWith(browser.url)), []);
  });
});
