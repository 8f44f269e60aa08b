// shougi-ai: the shogi rules and move choice of the shougi_ai library as
// one WebAssembly module, for Node 18+, browsers and bundlers.
//
//   import { load } from 'shougi-ai';
//   const ai = await load();
//   const position = ai.Position.startpos().play('7g7f');
//   position.legalMoves().slice(0, 3);   // ['9a9b', '7a7b', '7a6b']
//
// ai.getBestMove and its four siblings are the C entry points with their
// own argument order; ai.Position is the game-side view; Engine searches in
// a worker without blocking the caller:
//
//   const engine = new ai.Engine();
//   await engine.bestMove(position, { timeMs: 1000, onDepth: console.log });

import { Engine } from './engine.js';
import { Library } from './library.js';
import { positionClassFor } from './position.js';
import { entryPointsOf } from './raw.js';
import { compileModule, compilePackagedModule } from './wasm_module.js';

export { Engine };
export { NO_MOVE_BEAT_BOUND } from './position.js';
export { START_SFEN } from './sfen.js';
export { VERSION } from './version.js';

let packagedLoad = null;

function libraryApi(module) {
  const library = new Library(module);
  return Object.freeze({
    ...entryPointsOf(library),
    Position: positionClassFor(library),
    /** Engine on this library's compiled module. */
    Engine: class extends Engine {
      constructor(options = {}) {
        super({ wasm: module, ...options });
      }
    },
    /** The compiled module, for another load() or an Engine. */
    module,
  });
}

/**
 * Compiles and instantiates the library. Without an argument the .wasm that
 * ships beside the package is used, compiled once however often load() is
 * called. `source` may instead be the module's bytes (ArrayBuffer,
 * Uint8Array), a WebAssembly.Module, a URL or a string (a URL; a file path
 * in Node), or a fetch() Response.
 */
export function load(source) {
  if (source !== undefined) return compileModule(source).then(libraryApi);
  if (packagedLoad === null) {
    packagedLoad = compilePackagedModule().then(libraryApi);
    packagedLoad.catch(() => { packagedLoad = null; });  // a failed load may be tried again
  }
  return packagedLoad;
}
