// A small driver of Debian's headless Chromium for the browser tests. It
// speaks the Chrome DevTools Protocol over --remote-debugging-pipe, so the
// tests need nothing from the npm registry: the machines that run them reach
// no registry. Chromium reads commands from its fd 3 and writes answers and
// events to its fd 4, each message JSON ended by a NUL byte.
//
//   const browser = await launchChromium();
//   const page = await browser.newPage({ width: 375, height: 812, mobile: true });
//   await page.goto(url); await page.click('[data-square="7g"]');
//   await page.waitFor(() => document.title !== '', { timeout: 5_000 });
//   page.requests, page.consoleErrors      // the page's and its workers'
//   await page.close(); await browser.close();

import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// Without the background-networking flags Chromium keeps trying to reach
// outside hosts, which a closed network refuses.
const CHROMIUM_FLAGS = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--hide-scrollbars', '--mute-audio',
];

const COMMAND_TIMEOUT_MS = 30_000;
const CLOSE_TIMEOUT_MS = 5_000;

// Every Chromium still running, so that an ending test process takes them
// down with it whatever way it ends.
const running = new Set();
let exitHandlersInstalled = false;

/** Starts Chromium with a new empty profile and resolves once it answers. */
export async function launchChromium({ executablePath = process.env.CHROMIUM ?? '/usr/bin/chromium' } = {}) {
  installExitHandlers();
  const profile = mkdtempSync(join(tmpdir(), 'chromium-test-'));
  // Its own process group: killing the group takes the renderers and the
  // zygote too, not only the browser process.
  const child = spawn(executablePath, [...CHROMIUM_FLAGS, `--user-data-dir=${profile}`, '--remote-debugging-pipe', 'about:blank'], {
    stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'],
    detached: true,
  });
  const chromium = new ChromiumProcess(child, profile);
  running.add(chromium);
  try {
    const connection = new Connection(child.stdio[3], child.stdio[4], () => chromium.stderrTail());
    await connection.send('Browser.getVersion');
    return new Browser(connection, chromium);
  } catch (error) {
    await chromium.kill();
    throw error;
  }
}

function installExitHandlers() {
  if (exitHandlersInstalled) return;
  exitHandlersInstalled = true;
  process.on('exit', () => { for (const chromium of running) chromium.killNow(); });
  for (const [signal, code] of [['SIGINT', 130], ['SIGTERM', 143], ['SIGHUP', 129]]) {
    process.once(signal, () => process.exit(code));
  }
}

/** The Chromium process group, its profile folder, and the end of what it wrote to stderr. */
class ChromiumProcess {
  #child;
  #profile;
  #stderr = '';
  exited;

  constructor(child, profile) {
    this.#child = child;
    this.#profile = profile;
    child.stderr.on('data', (chunk) => { this.#stderr = (this.#stderr + chunk).slice(-4000); });
    // A browser that cannot be started at all reports an error and no exit.
    this.exited = new Promise((resolve) => {
      child.once('exit', resolve);
      child.once('error', (error) => {
        this.#stderr += `\n${error.message}`;
        if (child.pid === undefined) resolve();
      });
    });
  }

  stderrTail() {
    return this.#stderr.trim();
  }

  /** Waits up to `ms` for the browser process to end on its own. */
  async waitForExit(ms) {
    let timer;
    await Promise.race([this.exited, new Promise((resolve) => { timer = setTimeout(resolve, ms); })]);
    clearTimeout(timer);
  }

  /** Kills the whole group and waits until the browser process is reaped. */
  async kill() {
    this.killNow();
    await this.exited;
    this.#removeProfile();
  }

  /** Kills the whole group at once: safe in an exit handler. */
  killNow() {
    if (this.#child.pid !== undefined) {
      try {
        process.kill(-this.#child.pid, 'SIGKILL');
      } catch {
        // The group is already gone.
      }
    }
    running.delete(this);
    this.#removeProfile();
  }

  #removeProfile() {
    rmSync(this.#profile, { recursive: true, force: true, maxRetries: 3 });
  }
}

/** Commands and their answers, and events, over the two pipes. */
class Connection {
  #out;
  #nextId = 1;
  #pending = new Map();
  #listeners = new Set();
  #unread = [];
  #closed = null;
  #diagnostics;

  constructor(out, input, diagnostics) {
    this.#out = out;
    this.#diagnostics = diagnostics;
    input.on('data', (chunk) => this.#read(chunk));
    input.on('close', () => this.#fail('Chromium closed its DevTools pipe'));
    out.on('error', () => this.#fail('Chromium stopped reading its DevTools pipe'));
  }

  /** Sends a command (to a page or worker when `sessionId` is given) and resolves with its result. */
  send(method, params = {}, sessionId = undefined, timeoutMs = COMMAND_TIMEOUT_MS) {
    if (this.#closed) return Promise.reject(new Error(`${method}: ${this.#closed}`));
    const id = this.#nextId++;
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.#pending.delete(id);
        reject(new Error(`${method}: no answer from Chromium within ${timeoutMs} ms`));
      }, timeoutMs);
      this.#pending.set(id, { method, resolve, reject, timer });
      this.#out.write(`${JSON.stringify({ id, method, params, sessionId })}\0`);
    });
  }

  /** Calls `listener({ method, params, sessionId })` for every event; returns how to stop. */
  listen(listener) {
    this.#listeners.add(listener);
    return () => this.#listeners.delete(listener);
  }

  /** Resolves with the params of the next event `method` of `sessionId`. */
  nextEvent(method, sessionId, timeoutMs = COMMAND_TIMEOUT_MS) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        stop();
        reject(new Error(`no ${method} within ${timeoutMs} ms`));
      }, timeoutMs);
      const stop = this.listen((event) => {
        if (event.method !== method || event.sessionId !== sessionId) return;
        clearTimeout(timer);
        stop();
        resolve(event.params);
      });
    });
  }

  #read(chunk) {
    let start = 0;
    for (let end = chunk.indexOf(0); end !== -1; end = chunk.indexOf(0, start)) {
      this.#unread.push(chunk.subarray(start, end));
      const message = JSON.parse(Buffer.concat(this.#unread).toString('utf8'));
      this.#unread = [];
      start = end + 1;
      this.#dispatch(message);
    }
    if (start < chunk.length) this.#unread.push(chunk.subarray(start));
  }

  #dispatch(message) {
    if (message.id === undefined) {
      for (const listener of [...this.#listeners]) listener(message);
      return;
    }
    const pending = this.#pending.get(message.id);
    if (!pending) return;
    this.#pending.delete(message.id);
    clearTimeout(pending.timer);
    if (message.error) pending.reject(new Error(`${pending.method}: ${message.error.message}`));
    else pending.resolve(message.result);
  }

  #fail(reason) {
    if (this.#closed) return;
    const stderr = this.#diagnostics();
    this.#closed = stderr ? `${reason}; its last words:\n${stderr}` : reason;
    for (const { method, reject, timer } of this.#pending.values()) {
      clearTimeout(timer);
      reject(new Error(`${method}: ${this.#closed}`));
    }
    this.#pending.clear();
  }
}

class Browser {
  #connection;
  #process;

  constructor(connection, chromiumProcess) {
    this.#connection = connection;
    this.#process = chromiumProcess;
  }

  /** A new tab in a browser context of its own (no cookies or storage shared). */
  async newPage({ width = 1100, height = 900, mobile = false } = {}) {
    const connection = this.#connection;
    const { browserContextId } = await connection.send('Target.createBrowserContext');
    const { targetId } = await connection.send('Target.createTarget', { url: 'about:blank', browserContextId });
    const { sessionId } = await connection.send('Target.attachToTarget', { targetId, flatten: true });
    return Page.open(connection, { browserContextId, targetId, sessionId }, { width, height, mobile });
  }

  /** Closes Chromium, kills what is left of it, and removes its profile. */
  async close() {
    await this.#connection.send('Browser.close', {}, undefined, CLOSE_TIMEOUT_MS).catch(() => {});
    await this.#process.waitForExit(CLOSE_TIMEOUT_MS);
    await this.#process.kill();
  }
}

class Page {
  /** Every request of the page and of its workers: `{ url, from: 'page' | 'worker' }`. */
  requests = [];
  /** Console errors and uncaught exceptions of the page and of its workers, as text. */
  consoleErrors = [];
  #connection;
  #ids;
  #url = 'about:blank';
  #stopListening = [];

  constructor(connection, ids) {
    this.#connection = connection;
    this.#ids = ids;
    this.#listen((event) => {
      if (event.method === 'Target.attachedToTarget' && event.sessionId === ids.sessionId) {
        const { sessionId, targetInfo } = event.params;
        // A worker may end before it is watched: then there is nothing to record.
        this.#watch(sessionId, targetInfo.type).catch(() => {});
      }
    });
  }

  static async open(connection, ids, { width, height, mobile }) {
    const page = new Page(connection, ids);
    const { sessionId } = ids;
    await page.#watch(sessionId, 'page');
    await connection.send('Page.enable', {}, sessionId);
    await connection.send('Emulation.setDeviceMetricsOverride',
      { width, height, deviceScaleFactor: 1, mobile, screenWidth: width, screenHeight: height }, sessionId);
    // Workers wait for us before their first line, so that none of their
    // requests is missed: #watch() lets them go once it listens.
    await connection.send('Target.setAutoAttach',
      { autoAttach: true, waitForDebuggerOnStart: true, flatten: true }, sessionId);
    return page;
  }

  /** Records the requests and errors of a session, then lets it run if it waits. */
  async #watch(sessionId, from) {
    this.#listen((event) => {
      if (event.sessionId === sessionId) this.#record(event, from);
    });
    const send = (method) => this.#connection.send(method, {}, sessionId);
    try {
      await Promise.all([send('Runtime.enable'), send('Network.enable'), send('Log.enable')]);
      if (from === 'page') await send('Inspector.enable');
    } finally {
      // Whatever failed above, a waiting worker must not wait for ever.
      if (from !== 'page') await send('Runtime.runIfWaitingForDebugger');
    }
  }

  #listen(listener) {
    this.#stopListening.push(this.#connection.listen(listener));
  }

  #record({ method, params }, from) {
    const where = `(${from} of ${this.#url})`;
    if (method === 'Network.requestWillBeSent') {
      this.requests.push({ url: params.request.url, from });
    } else if (method === 'Runtime.consoleAPICalled' && params.type === 'error') {
      const text = params.args.map((arg) => arg.value ?? arg.description ?? arg.type).join(' ');
      this.consoleErrors.push(`${text} ${where}`);
    } else if (method === 'Runtime.exceptionThrown') {
      const { exception, text } = params.exceptionDetails;
      this.consoleErrors.push(`${exception?.description ?? text} ${where}`);
    } else if (method === 'Log.entryAdded' && params.entry.level === 'error') {
      this.consoleErrors.push(`${params.entry.text} ${params.entry.url ?? ''} ${where}`);
    } else if (method === 'Inspector.targetCrashed') {
      this.consoleErrors.push(`the ${from} crashed ${where}`);
    }
  }

  #send(method, params, timeoutMs) {
    return this.#connection.send(method, params, this.#ids.sessionId, timeoutMs);
  }

  /** Opens `url` and resolves once its load event has fired. */
  async goto(url) {
    this.#url = url;
    const loaded = this.#connection.nextEvent('Page.loadEventFired', this.#ids.sessionId);
    const { errorText } = await this.#send('Page.navigate', { url });
    if (errorText) {
      loaded.catch(() => {});
      throw new Error(`cannot open ${url}: ${errorText}`);
    }
    await loaded;
  }

  /** Runs `fn(...args)` in the page (args and result as JSON) and resolves with its result. */
  async evaluate(fn, ...args) {
    return this.#evaluateExpression(`(${fn})(...${JSON.stringify(args)})`, COMMAND_TIMEOUT_MS);
  }

  async #evaluateExpression(expression, timeoutMs) {
    const { result, exceptionDetails } = await this.#send('Runtime.evaluate',
      { expression, awaitPromise: true, returnByValue: true, userGesture: true }, timeoutMs);
    if (exceptionDetails) {
      throw new Error(`in the page: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    }
    return result.value;
  }

  /**
   * Resolves with the first truthy value of `predicate(...args)`, run in the
   * page every 20 ms; rejects after `timeout` ms.
   */
  async waitFor(predicate, { args = [], timeout = 10_000 } = {}) {
    const outcome = await this.#evaluateExpression(`new Promise((resolve, reject) => {
      const deadline = performance.now() + ${timeout};
      const poll = () => {
        try {
          const value = (${predicate})(...${JSON.stringify(args)});
          if (value) resolve({ value });
          else if (performance.now() > deadline) resolve({ timedOut: true });
          else setTimeout(poll, 20);
        } catch (error) {
          reject(error);
        }
      };
      poll();
    })`, timeout + COMMAND_TIMEOUT_MS);
    if (outcome.timedOut) throw new Error(`waited ${timeout} ms in vain for ${predicate} (${args.join(', ')})`);
    return outcome.value;
  }

  /**
   * Clicks the element as a person does: moves the mouse to its centre,
   * presses and releases. Waits until it is there, enabled, visible and not
   * covered by another element, scrolled into view.
   */
  async click(selector, { timeout = 10_000 } = {}) {
    const centre = await this.waitFor((selector) => {
      const element = document.querySelector(selector);
      if (!element || element.disabled) return null;
      element.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      const box = element.getBoundingClientRect();
      if (box.width === 0 || box.height === 0) return null;
      const x = box.left + box.width / 2;
      const y = box.top + box.height / 2;
      const hit = document.elementFromPoint(x, y);
      return hit && element.contains(hit) ? { x, y } : null;
    }, { args: [selector], timeout }).catch(() => {
      throw new Error(`cannot click ${selector}: not there, disabled, hidden or covered for ${timeout} ms`);
    });
    const mouse = { ...centre, button: 'left', clickCount: 1 };
    await this.#send('Input.dispatchMouseEvent', { type: 'mouseMoved', ...centre });
    await this.#send('Input.dispatchMouseEvent', { type: 'mousePressed', ...mouse });
    await this.#send('Input.dispatchMouseEvent', { type: 'mouseReleased', ...mouse });
  }

  /** Chooses the option `value` of a <select>, as a person's choice does (input and change events). */
  async select(selector, value) {
    await this.evaluate((selector, value) => {
      const select = document.querySelector(selector);
      if (!select) throw new Error(`no ${selector}`);
      if (select.disabled || select.getClientRects().length === 0) throw new Error(`${selector} is disabled or hidden`);
      if (![...select.options].some((option) => option.value === value)) throw new Error(`${selector} has no option ${value}`);
      select.value = value;
      select.dispatchEvent(new Event('input', { bubbles: true }));
      select.dispatchEvent(new Event('change', { bubbles: true }));
    }, selector, value);
  }

  /** Saves a PNG of the whole page, beyond the viewport too. */
  async screenshot(path) {
    const { cssContentSize } = await this.#send('Page.getLayoutMetrics');
    const clip = { x: 0, y: 0, width: Math.ceil(cssContentSize.width), height: Math.ceil(cssContentSize.height), scale: 1 };
    const { data } = await this.#send('Page.captureScreenshot', { format: 'png', captureBeyondViewport: true, clip });
    writeFileSync(path, Buffer.from(data, 'base64'));
  }

  /** Closes the tab and its browser context. */
  async close() {
    for (const stop of this.#stopListening) stop();
    await this.#connection.send('Target.closeTarget', { targetId: this.#ids.targetId });
    await this.#connection.send('Target.disposeBrowserContext', { browserContextId: this.#ids.browserContextId });
  }
}
