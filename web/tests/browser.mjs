// What the browser tests share: the built page served on 127.0.0.1, Debian's
// Chromium driven by our own small driver (chromium.mjs), and a record of
// every request and every console error of every page and its workers,
// which the tests check at the end.

import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../serve.mjs';
import { launchChromium } from './chromium.mjs';

export const repositoryRoot = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const pageDir = join(repositoryRoot, 'dist', 'web');
export const screenshotDir = join(repositoryRoot, 'build', 'web-test');

export async function startBrowser() {
  const { server, url } = await startServer(pageDir);
  let chromium;
  try {
    chromium = await launchChromium();
  } catch (error) {
    await new Promise((done) => server.close(done));
    throw error;
  }
  const pages = [];

  /** A new page in a fresh browser context, once the page has set its status. */
  async function openPage(query = '', viewport = { width: 1100, height: 900 }) {
    const page = await chromium.newPage(viewport);
    pages.push(page);
    await page.goto(url + query);
    await page.waitFor(() => document.querySelector('[data-role="status"][data-state]') !== null);
    return page;
  }

  async function close() {
    await chromium.close();
    await new Promise((done) => server.close(done));
  }

  return {
    url,
    openPage,
    requests: () => pages.flatMap((page) => page.requests),
    consoleErrors: () => pages.flatMap((page) => page.consoleErrors),
    close,
  };
}

// Reading and driving the page through its DOM contract.

const squareSelector = (name) => `[data-square="${name}"]`;

export const clickSquare = (page, name) => page.click(squareSelector(name));

export const clickHand = (page, letter) => page.click(`[data-hand="${letter}"]`);

/** The attribute `name` of the element `selector`, or null when it has none. */
export const attributeOf = (page, selector, name) =>
  page.evaluate((selector, name) => document.querySelector(selector).getAttribute(name), selector, name);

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
  page.waitFor((state) => document.querySelector('[data-role="status"]').dataset.state === state,
    { args: [state], timeout });

/** Squares marked as where the picked-up piece may go. */
export const destinationsOf = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll('[data-square].destination')].map((square) => square.dataset.square).sort());

export const setDepth = (page, depth) => page.select('[data-role="depth"]', String(depth));

export const sfenQuery = (sfen) => `?sfen=${encodeURIComponent(sfen)}`;
