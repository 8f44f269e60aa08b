// Engine: the library's move choice in a worker, so that a search never
// blocks the caller. A search deepens one depth after another (each
// completed depth is reported to onDepth) up to the depth asked for, or
// for as long as a time budget allows; stop() ends it at once with the move
// of the deepest completed depth. A WebAssembly call cannot be interrupted,
// so a search cut short ends its worker, and the next search starts a
// fresh one. Depth 1 takes milliseconds and always completes: a search
// stopped before it gives up the engine at once, and its own worker
// answers depth 1 and then ends.

import { parseSfen } from './sfen.js';
import { compileModule, compilePackagedModule } from './wasm_module.js';
import { startWorker } from './worker_handle.js';

const DEFAULT_DEPTH = 4;
const DEEPEST = 20;

function isAbortSignal(signal) {
  return typeof signal?.aborted === 'boolean' && typeof signal.addEventListener === 'function';
}

function searchRequest(position, options) {
  const sfen = typeof position === 'string' ? position : position?.sfen?.();
  if (typeof sfen !== 'string') {
    throw new TypeError('bestMove() takes a Position or SFEN text as its first argument');
  }
  parseSfen(sfen);  // bad text is refused here, with its reason
  const { depth, timeMs, onDepth, signal } = options;
  if (depth !== undefined && !Number.isInteger(depth)) {
    throw new TypeError(`depth must be an integer, not ${String(depth)}`);
  }
  if (timeMs !== undefined && !(typeof timeMs === 'number' && timeMs >= 0 && timeMs < Infinity)) {
    throw new TypeError(`timeMs must be a number of milliseconds from 0, not ${String(timeMs)}`);
  }
  if (onDepth !== undefined && typeof onDepth !== 'function') {
    throw new TypeError('onDepth must be a function');
  }
  if (signal !== undefined && !isAbortSignal(signal)) {
    throw new TypeError('signal must be an AbortSignal');
  }
  const maxDepth = depth ?? (timeMs === undefined ? DEFAULT_DEPTH : DEEPEST);
  return {
    sfen, maxDepth: Math.min(Math.max(maxDepth, 1), DEEPEST), timeMs: timeMs ?? null,
    onDepth, signal,
  };
}

function newSearch(id, request) {
  const search = {
    id, ...request,
    worker: null,      // the worker it runs in, once one is up
    completed: 0,      // the deepest completed depth
    deepest: null,     // that depth's move
    stopping: false,   // answer as soon as a depth has completed
    stoppedByCaller: false,  // by stop() or the signal: no depth is reported any more
  };
  search.answer = new Promise((resolve, reject) => Object.assign(search, { resolve, reject }));
  search.answer.catch(() => {});  // the caller hears of a failure through the promise returned
  return search;
}

export class Engine {
  #module;
  #idleWorker = null;     // a started worker that waits for the next search
  #running = null;        // the search that stop() ends; bestMove() refuses a second one
  #searches = new Set();  // every search not yet settled: the running one and stopped ones
                          // whose worker still owes depth 1
  #nextId = 1;
  #terminated = false;

  /**
   * options.wasm: what load() accepts (bytes, a WebAssembly.Module, a URL, ...);
   * the packaged .wasm when not given.
   */
  constructor(options = {}) {
    this.#module = options.wasm === undefined ? compilePackagedModule()
                                              : compileModule(options.wasm);
    this.#module.catch(() => {});  // reported by the first search
  }

  /**
   * The move to play as USI text, or null when the side to move has no
   * legal move. position: a Position or SFEN text. options: depth (deepen
   * up to it; 4 by default, 20 with timeMs), timeMs (start no depth that
   * would likely end after it, and stop at it), onDepth({ depth, move,
   * elapsedMs }) for each completed depth, signal (an AbortSignal that stops
   * the search like stop()).
   */
  async bestMove(position, options = {}) {
    const request = searchRequest(position, options);
    if (this.#terminated) throw new Error('the engine was terminated');
    if (this.#running !== null) throw new Error('a search is running: await it or call stop() first');
    const search = newSearch(this.#nextId++, request);
    this.#running = search;
    this.#searches.add(search);
    // The budget counts from this call, the worker's start included.
    const started = Date.now();
    this.#watchForStops(search);
    try {
      this.#begin(search, await this.#takeWorker(), started);
    } catch (error) {
      this.#end(search, { error });
    }
    return search.answer;
  }

  /**
   * Ends the running search: its bestMove() answers with the move of the
   * deepest completed depth, and the engine takes a new search at once.
   * Before depth 1 has completed, the stopped search's own worker answers
   * it (in milliseconds) and is then ended; its onDepth hears no more.
   * Returns the stopped search's answer; undefined when no search runs.
   */
  stop() {
    const search = this.#running;
    if (search === null) return Promise.resolve(undefined);
    this.#stopByCaller(search);
    return search.answer;
  }

  /**
   * Ends every worker: a running search, and a stopped one still waiting
   * for depth 1, reject; the engine takes no more searches.
   */
  terminate() {
    this.#terminated = true;
    const error = new Error('the engine was terminated');
    for (const search of [...this.#searches]) this.#end(search, { error, abandon: true });
    this.#idleWorker?.terminate();
    this.#idleWorker = null;
  }

  #watchForStops(search) {
    if (search.timeMs !== null) {
      search.timer = setTimeout(() => this.#stopAfterDepth(search), search.timeMs);
    }
    const { signal } = search;
    if (signal === undefined) return;
    search.onAbort = () => this.#stopByCaller(search);
    signal.addEventListener('abort', search.onAbort, { once: true });
    if (signal.aborted) this.#stopByCaller(search);
  }

  // The idle worker is taken before the first await, so that no two
  // searches can share it.
  async #takeWorker() {
    const idle = this.#idleWorker;
    this.#idleWorker = null;
    if (idle !== null) return idle;
    const module = await this.#module;
    const worker = await startWorker((message) => this.#heard(worker, message),
                                     (error) => this.#failed(worker, error));
    worker.post({ type: 'load', module });
    return worker;
  }

  #begin(search, worker, started) {
    if (!this.#searches.has(search)) {  // terminated while its worker started
      this.#release(worker);
      return;
    }
    search.worker = worker;
    worker.keepAlive();
    const timeMs = search.timeMs === null ? null : Math.max(0, search.timeMs - (Date.now() - started));
    worker.post({ type: 'search', id: search.id, sfen: search.sfen, maxDepth: search.maxDepth, timeMs });
  }

  #searchOn(worker) {
    for (const search of this.#searches) {
      if (search.worker === worker) return search;
    }
    return undefined;
  }

  #heard(worker, message) {
    if (message.type === 'error' && message.id === undefined) {
      this.#failed(worker, new Error(`the search worker failed: ${message.message}`));  // its module did not load
      return;
    }
    // A worker only speaks to the search it runs: a stopped search's worker
    // never reaches the next search.
    const search = this.#searchOn(worker);
    if (search === undefined || message.id !== search.id) return;
    if (message.type === 'depth') this.#depthCompleted(search, message);
    else if (message.type === 'done') this.#end(search, {});
    else if (message.type === 'error') this.#end(search, { error: new Error(message.message) });
  }

  #depthCompleted(search, { depth, move, elapsedMs }) {
    search.completed = depth;
    search.deepest = move;
    if (!search.stoppedByCaller) {
      try {
        search.onDepth?.({ depth, move, elapsedMs });
      } catch (error) {
        this.#end(search, { error, abandon: true });
        return;
      }
    }
    if (search.stopping) this.#end(search, { abandon: true });
  }

  #failed(worker, error) {
    if (this.#idleWorker === worker) this.#idleWorker = null;
    const search = this.#searchOn(worker);
    if (search === undefined) worker.terminate();
    else this.#end(search, { error, abandon: true });
  }

  // The caller has moved on: the engine is free for a new search now, even
  // when this one still waits for its depth 1.
  #stopByCaller(search) {
    if (this.#running === search) this.#running = null;
    search.stoppedByCaller = true;
    this.#stopAfterDepth(search);
  }

  #stopAfterDepth(search) {
    if (!this.#searches.has(search)) return;
    search.stopping = true;
    if (search.completed > 0) this.#end(search, { abandon: true });
  }

  // Settles the search. `abandon`: its worker may still be searching, or
  // has failed, and is ended.
  #end(search, { error, abandon = false }) {
    if (!this.#searches.delete(search)) return;
    if (this.#running === search) this.#running = null;
    clearTimeout(search.timer);
    search.signal?.removeEventListener('abort', search.onAbort);
    if (search.worker !== null) {
      if (abandon) search.worker.terminate();
      else this.#release(search.worker);
    }
    if (error) search.reject(error);
    else search.resolve(search.deepest);
  }

  // Keeps an idle worker for the next search; one is enough.
  #release(worker) {
    if (this.#terminated || this.#idleWorker !== null) {
      worker.terminate();
      return;
    }
    worker.letGo();
    this.#idleWorker = worker;
  }
}
