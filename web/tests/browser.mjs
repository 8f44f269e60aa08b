// What the browser tests share: the built page served on 127.0.0.1, Debian's
// Chromium driven by playwright-core, and a record of every request and every
// console error of every page and its workers, which the tests check at the
// end.
//
// The requests are recorded where each is sure to be seen, workers' too:
// those for the page's own server by the server itself, where Chromium's
// Sec-Fetch-Dest header tells a worker's scripts from the page's; those for
// anywhere else by a route of each browser context, which records them and
// lets none go out. Playwright reports a dedicated worker's console messages
// among the page's, marked with the worker. An uncaught error in the search
// worker is no page error: it fails the search, and the page says so.

import { accessSync, constants } from 'node:fs';
import { delimiter, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { startServer } from '../serve.mjs';

export const repositoryRoot = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const pageDir = join(repositoryRoot, 'dist', 'web');
export const screenshotDir = join(repositoryRoot, 'build', 'web-test');

// Without the background-networking flags Chromium keeps trying to reach
// outside hosts, which a closed network refuses. Playwright adds --headless,
// --no-sandbox and the rest of its own.
const CHROMIUM_FLAGS = [
  '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

// How long a click, a choice or a wait may take before it fails, unless told.
const ACTION_TIMEOUT_MS = 10_000;

/** $CHROMIUM, else the chromium on PATH, else Debian's. */
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(delimiter).filter(Boolean)) {
    const candidate = join(dir, 'chromium');
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {
      // Not in this folder.
    }
  }
  return '/usr/bin/chromium';
}

export async function startBrowser() {
  /**
   * `{ url, from }` for every request. `from` is 'worker' for the scripts a
   * worker loads, its own and every module it imports (Sec-Fetch-Dest:
   * worker); 'page' for the server's other requests, though a fetch() of a
   * worker would be among them too; 'page or worker' for those to anywhere
   * else, which a route cannot tell apart.
   */
  const requests = [];
  /** Console errors and uncaught errors of the pages and their workers, as text. */
  const consoleErrors = [];

  const { server, url } = await startServer(pageDir);
  const origin = new URL(url).origin;
  // Heard as each request comes in, before it is answered or could be cut short.
  server.prependListener('request', (request) => {
    const from = request.headers['sec-fetch-dest'] === 'worker' ? 'worker' : 'page';
    requests.push({ url: new URL(request.url, url).href, from });
  });

  let browser;
  try {
    browser = await chromium.launch({ executablePath: chromiumPath(), args: CHROMIUM_FLAGS });
  } catch (error) {
    await new Promise((done) => server.close(done));
    throw error;
  }

  /**
   * A new page in a fresh browser context, once the page has set its status.
   * A `mobile` viewport is laid out as a phone lays it out (its meta viewport
   * counts). Closing the page closes its context.
   */
  async function openPage(query = '', { width = 1100, height = 900, mobile = false } = {}) {
    const context = await browser.newContext({
      viewport: { width, height }, screen: { width, height }, deviceScaleFactor: 1, isMobile: mobile,
    });
    context.setDefaultTimeout(ACTION_TIMEOUT_MS);
    await context.route((address) => address.origin !== origin, (route) => {
      requests.push({ url: route.request().url(), from: 'page or worker' });
      return route.abort('blockedbyclient');
    });
    const page = await context.newPage();
    page.once('close', () => { context.close().catch(() => {}); });
    const where = (from) => `(${from} of ${url}${query})`;
    page.on('console', (message) => {
      if (message.type() !== 'error') return;
      const source = message.location().url;
      consoleErrors.push(`${message.text()}${source ? ` ${source}` : ''} ${where(message.worker() ? 'worker' : 'page')}`);
    });
    page.on('pageerror', (error) => consoleErrors.push(`${error.stack ?? error.message} ${where('page or worker')}`));
    page.on('crash', () => consoleErrors.push(`the page crashed ${where('page')}`));

    await page.goto(url + query);
    await page.waitForFunction(() => document.querySelector('[data-role="status"][data-state]') !== null);
    return page;
  }

  async function close() {
    await browser.close();
    await new Promise((done) => server.close(done));
  }

  return {
    url,
    openPage,
    requests: () => [...requests],
    consoleErrors: () => [...consoleErrors],
    close,
  };
}

// Reading and driving the page through its DOM contract.

const squareSelector = (name) => `[data-square="${name}"]`;

export const clickSquare = (page, name) => page.click(squareSelector(name));

export const clickHand = (page, letter) => page.click(`[data-hand="${letter}"]`);

/** The attribute `name` of the element `selector`, or null when it has none. */
export const attributeOf = (page, selector, name) =>
  page.evaluate(({ selector, name }) => document.querySelector(selector).getAttribute(name), { selector, name });

export const pieceOn = (page, square) => attributeOf(page, squareSelector(square), 'data-piece');

export const textOf = (page, selector) =>
  page.evaluate((selector) => document.querySelector(selector).textContent, selector);

export const countOf = (page, selector) =>
  page.evaluate((selector) => document.querySelectorAll(selector).length, selector);

export const movesOf = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll('[data-role="moves"] > [data-move]')].map((item) => item.dataset.move));

export const sfenOf = (page) => textOf(page, '[data-role="sfen"]');

export async function statusOf(page) {
  return page.evaluate(() => {
    const status = document.querySelector('[data-role="status"]');
    return { state: status.dataset.state, winner: status.dataset.winner ?? null, text: status.textContent };
  });
}

/** Waits until the status element's data-state is `state`. */
export const waitForState = (page, state, timeout = 20_000) =>
  page.waitForFunction((state) => document.querySelector('[data-role="status"]').dataset.state === state,
    state, { timeout });

/** Squares marked as where the picked-up piece may go. */
export const destinationsOf = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll('[data-square].destination')].map((square) => square.dataset.square).sort());

export const setDepth = (page, depth) => page.selectOption('[data-role="depth"]', String(depth));

export const sfenQuery = (sfen) => `?sfen=${encodeURIComponent(sfen)}`;
