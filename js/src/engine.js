// Engine: the library's move choice in a worker, so that a search never
// blocks the caller. A search deepens one depth after another (each
// completed depth is reported to onDepth) up to the depth asked for, or
// for as long as a time budget allows; stop() ends it at once with the move
// of the deepest completed depth. A WebAssembly call cannot be interrupted,
// so a search cut short ends its worker, and the next search starts a
// fresh one. Depth 1 takes milliseconds and always completes.

import { parseSfen } from './sfen.js';
import { compileModule, compilePackagedModule } from './wasm_module.js';
import { startWorker } from './worker_handle.js';

const DEFAULT_DEPTH = 4;
const DEEPEST = 20;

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
  const maxDepth = depth ?? (timeMs === undefined ? DEFAULT_DEPTH : DEEPEST);
  return {
    sfen, maxDepth: Math.min(Math.max(maxDepth, 1), DEEPEST), timeMs: timeMs ?? null,
    onDepth, signal,
  };
}

export class Engine {
  #module;
  #worker = null;  // the worker for the next search, when one is up
  #search = null;  // the running search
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
    if (this.#search !== null) throw new Error('a search is running: await it or call stop() first');
    const search = { id: this.#nextId++, ...request, deepest: null, completed: 0, stopping: false };
    search.answer = new Promise((resolve, reject) => Object.assign(search, { resolve, reject }));
    search.answer.catch(() => {});  // the caller hears of a failure through the promise returned
    this.#search = search;
    // The budget counts from this call, the worker's start included.
    const started = Date.now();
    if (search.timeMs !== null) search.timer = setTimeout(() => this.#stopAfterDepth(search), search.timeMs);
    search.signal?.addEventListener('abort', () => this.#stopAfterDepth(search), { once: true });
    if (search.signal?.aborted) this.#stopAfterDepth(search);
    try {
      const worker = await this.#readyWorker();
      if (this.#search === search) {
        search.worker = worker;
        worker.keepAlive();
        const timeMs = search.timeMs === null ? null : Math.max(0, search.timeMs - (Date.now() - started));
        worker.post({ type: 'search', id: search.id, sfen: search.sfen, maxDepth: search.maxDepth, timeMs });
      }
    } catch (error) {
      this.#end(search, { error });
    }
    return search.answer;
  }

  /**
   * Ends the running search: its bestMove() answers with the move of the
   * deepest completed depth (depth 1, which takes milliseconds, is waited
   * for). Returns that answer; undefined when no search runs.
   */
  stop() {
    const search = this.#search;
    if (search === null) return Promise.resolve(undefined);
    this.#stopAfterDepth(search);
    return search.answer;
  }

  /** Ends the worker (a running search rejects); the engine takes no more searches. */
  terminate() {
    this.#terminated = true;
    if (this.#search !== null) this.#end(this.#search, { error: new Error('the engine was terminated') });
    this.#dropWorker();
  }

  async #readyWorker() {
    if (this.#worker === null) {
      const module = await this.#module;
      const worker = await startWorker((message) => this.#heard(worker, message),
                                       (error) => this.#failed(worker, error));
      if (this.#terminated) {
        worker.terminate();
        throw new Error('the engine was terminated');
      }
      worker.post({ type: 'load', module });
      this.#worker = worker;
    }
    return this.#worker;
  }

  #heard(worker, message) {
    const search = this.#search;
    if (search === null || search.worker !== worker || message.id !== search.id) return;
    if (message.type === 'depth') {
      search.completed = message.depth;
      search.deepest = message.move;
      try {
        search.onDepth?.({ depth: message.depth, move: message.move, elapsedMs: message.elapsedMs });
      } catch (error) {
        this.#end(search, { error, abandon: true });
        return;
      }
      if (search.stopping) this.#end(search, { abandon: true });
    } else if (message.type === 'done') {
      this.#end(search, {});
    } else if (message.type === 'error') {
      this.#end(search, { error: new Error(message.message) });
    }
  }

  #failed(worker, error) {
    if (worker !== this.#worker) return;
    this.#worker = null;
    if (this.#search?.worker === worker) this.#end(this.#search, { error });
  }

  #stopAfterDepth(search) {
    if (this.#search !== search) return;
    search.stopping = true;
    if (search.completed > 0) this.#end(search, { abandon: true });
  }

  // Settles the search. `abandon`: its worker may still be searching, and
  // is ended.
  #end(search, { error, abandon = false }) {
    if (this.#search !== search) return;
    this.#search = null;
    clearTimeout(search.timer);
    if (abandon && search.worker === this.#worker) this.#dropWorker();
    else search.worker?.letGo();
    if (error) search.reject(error);
    else search.resolve(search.deepest);
  }

  #dropWorker() {
    this.#worker?.terminate();
    this.#worker = null;
  }
}
