// What the browser tests share: the built page served on 127.0.0.1, Debian's
// Chromium driven by playwright-core, and a record of every request and every
// console error of every page, which the tests check at the end.

import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { startServer } from '../serve.mjs';

export const repositoryRoot = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const pageDir = join(repositoryRoot, 'dist', 'web');
export const screenshotDir = join(repositoryRoot, 'build', 'web-test');

// Without the background-networking flags Chromium keeps trying to reach
// outside hosts, which a closed network refuses.
const CHROMIUM_FLAGS = [
  '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

export async function startBrowser() {
  const { server, url } = await startServer(pageDir);
  // playwright-core starts the browser with a new empty --user-data-dir of its own.
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: CHROMIUM_FLAGS,
  });
  const requests = [];
  const consoleErrors = [];

  /** A new page in a fresh context, its requests and console errors recorded. */
  async function openPage(query = '', viewport = { width: 1100, height: 900 }) {
    const context = await browser.newContext({ viewport });
    context.on('request', (request) => requests.push(request.url()));
    const page = await context.newPage();
    page.on('console', (message) => {
      if (message.type() === 'error') consoleErrors.push(`${message.text()} (${page.url()})`);
    });
    page.on('pageerror', (error) => consoleErrors.push(`${error.message} (${page.url()})`));
    await page.goto(url + query);
    await page.locator('[data-role="status"][data-state]').waitFor();
    return page;
  }

  async function close() {
    await browser.close();
    await new Promise((done) => server.close(done));
  }

  return { url, openPage, requests, consoleErrors, close };
}

// Reading and driving the page through its DOM contract.

export const square = (page, name) => page.locator(`[data-square="${name}"]`);

export const clickSquare = (page, name) => square(page, name).click();

export const clickHand = (page, letter) => page.locator(`[data-hand="${letter}"]`).click();

export const movesOf = (page) =>
  page.locator('[data-role="moves"] > [data-move]').evaluateAll((items) => items.map((item) => item.dataset.move));

export const sfenOf = (page) => page.locator('[data-role="sfen"]').textContent();

export async function statusOf(page) {
  return page.locator('[data-role="status"]').evaluate((status) => ({
    state: status.dataset.state,
    winner: status.dataset.winner ?? null,
    text: status.textContent,
  }));
}

/** Waits until the status element's data-state is `state`. */
export const waitForState = (page, state, timeout = 20_000) =>
  page.locator(`[data-role="status"][data-state="${state}"]`).waitFor({ timeout });

/** Squares marked as where the picked-up piece may go. */
export const destinationsOf = (page) =>
  page.locator('[data-square].destination').evaluateAll((squares) => squares.map((s) => s.dataset.square).sort());

export const setDepth = (page, depth) => page.locator('[data-role="depth"]').selectOption(String(depth));

export const sfenQuery = (sfen) => `?sfen=${encodeURIComponent(sfen)}`;
