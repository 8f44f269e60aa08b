// The search worker behind Engine: a Web Worker in a browser, a
// worker_threads worker in Node. It instantiates the module it is sent and
// deepens each search one depth after another, reporting every completed
// depth, until the depth asked for, no legal move, or a time budget that
// the next depth would likely overrun. The engine ends a depth that runs
// past the budget by ending the worker: a WebAssembly call cannot be
// interrupted.

import { Library } from './library.js';
import { importNodeModule, isNode } from './platform.js';
import { positionClassFor } from './position.js';

// How many times longer than the depth before the next depth is expected
// to take: the last two depths' ratio, held within these bounds. A depth
// that then overruns the budget costs only time: the engine answers with
// the one before it.
const SMALLEST_GROWTH = 2;
const LARGEST_GROWTH = 6;

let Position = null;
let post = null;

function search({ id, sfen, maxDepth, timeMs }) {
  const position = Position.fromSfen(sfen);
  const started = performance.now();
  let previousSpent = 0;
  for (let depth = 1; depth <= maxDepth; ++depth) {
    const before = performance.now();
    const move = position.bestMove({ depth });
    const now = performance.now();
    post({ type: 'depth', id, depth, move, elapsedMs: now - started });
    if (move === null) break;
    const spent = now - before;
    const ratio = previousSpent > 0 ? spent / previousSpent : SMALLEST_GROWTH;
    const growth = Math.min(Math.max(ratio, SMALLEST_GROWTH), LARGEST_GROWTH);
    if (timeMs !== null && now - started + spent * growth > timeMs) break;
    previousSpent = spent;
  }
  post({ type: 'done', id });
}

function handle(message) {
  try {
    if (message.type === 'load') Position = positionClassFor(new Library(message.module));
    else if (message.type === 'search') search(message);
  } catch (error) {
    post({ type: 'error', id: message.id, message: String(error?.message ?? error) });
  }
}

if (isNode) {
  importNodeModule('node:worker_threads').then(({ parentPort }) => {
    post = (message) => parentPort.postMessage(message);
    parentPort.on('message', handle);
    post({ type: 'ready' });
  });
} else {
  post = (message) => self.postMessage(message);
  self.onmessage = (event) => handle(event.data);
  post({ type: 'ready' });
}
