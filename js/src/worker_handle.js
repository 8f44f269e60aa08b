// A started search worker, the same on both sides: a Web Worker in a
// browser, a worker_threads Worker in Node. Both run src/worker.js.

import { importNodeModule, isNode } from './platform.js';

/**
 * Starts a worker and resolves once it listens (rejects when it fails
 * before). `onMessage` hears its messages, `onFailure` an error that ends
 * it later.
 */
export async function startWorker(onMessage, onFailure) {
  let started = false;
  let markReady;
  let markFailed;
  const ready = new Promise((resolve, reject) => { markReady = resolve; markFailed = reject; });
  const events = {
    message: (message) => (message?.type === 'ready' ? markReady() : onMessage(message)),
    failure: (error) => (started ? onFailure(error) : markFailed(error)),
  };
  const handle = isNode ? await startNodeWorker(events) : startWebWorker(events);
  try {
    await ready;
  } catch (error) {
    handle.terminate();
    throw error;
  }
  started = true;
  handle.letGo();
  return handle;
}

function startWebWorker(events) {
  // Written out in full so that bundlers see the worker and bundle it too.
  const worker = new Worker(new URL('./worker.js', import.meta.url), { type: 'module' });
  worker.onmessage = (event) => events.message(event.data);
  worker.onerror = (event) => {
    event.preventDefault?.();
    events.failure(new Error(`the search worker failed: ${event.message ?? 'it could not start'}`));
  };
  return { post: (message) => worker.postMessage(message), terminate: () => worker.terminate(),
           keepAlive: () => {}, letGo: () => {} };
}

async function startNodeWorker(events) {
  const { Worker } = await importNodeModule('node:worker_threads');
  // The worker takes none of the program's Node options: they may say how
  // to read the program itself (--input-type, --eval), which a worker
  // started from a file refuses.
  const worker = new Worker(new URL('./worker.js', import.meta.url), { execArgv: [] });
  worker.on('message', events.message);
  worker.on('error', events.failure);
  worker.on('exit', (code) => events.failure(new Error(`the search worker stopped (exit code ${code})`)));
  // An idle worker does not keep Node running: a program may end without terminate().
  return {
    post: (message) => worker.postMessage(message),
    terminate: () => {
      worker.removeAllListeners('exit');
      worker.terminate();
    },
    keepAlive: () => worker.ref(),
    letGo: () => worker.unref(),
  };
}
