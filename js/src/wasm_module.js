// Finding and compiling the WebAssembly module. The package ships
// shougi_ai.wasm beside its src/ folder; `new URL(..., import.meta.url)`
// finds it in Node, from a static file server and in the bundlers that
// understand that form (they copy the file). Bytes, a compiled module, a
// URL, a path (Node) or a fetch() Response may be given instead.

import { isNode, readFileUrl, urlOf } from './platform.js';

export const PACKAGED_WASM_URL = new URL('../shougi_ai.wasm', import.meta.url);

async function compileResponse(response, where) {
  if (!response.ok) {
    throw new Error(`cannot load the shougi-ai module from ${where}: HTTP ${response.status}`);
  }
  // Streaming compilation insists on the right MIME type, which not every
  // static file server sends: otherwise the bytes are compiled whole.
  const type = response.headers.get('content-type') ?? '';
  if (typeof WebAssembly.compileStreaming === 'function' && type.startsWith('application/wasm')) {
    return WebAssembly.compileStreaming(response);
  }
  return WebAssembly.compile(await response.arrayBuffer());
}

async function compileFromUrl(url) {
  if (url.protocol === 'file:' && isNode) return WebAssembly.compile(await readFileUrl(url));
  return compileResponse(await fetch(url), url.href);
}

/**
 * The compiled module of `source`: undefined for the packaged file, a
 * WebAssembly.Module, bytes (ArrayBuffer or a typed array), a URL or a
 * string (a URL; a file path in Node), or a Response (or a promise of one).
 */
export async function compileModule(source = PACKAGED_WASM_URL) {
  const given = await source;
  if (given instanceof WebAssembly.Module) return given;
  if (given instanceof ArrayBuffer || ArrayBuffer.isView(given)) return WebAssembly.compile(given);
  if (given instanceof URL) return compileFromUrl(given);
  if (typeof given === 'string') return compileFromUrl(await urlOf(given));
  if (typeof Response !== 'undefined' && given instanceof Response) {
    return compileResponse(given, given.url || 'a response');
  }
  throw new TypeError('load() takes bytes, a WebAssembly.Module, a URL, a path or a Response, ' +
                      `not ${given === null ? 'null' : typeof given}`);
}

let packagedModule = null;

/** The packaged .wasm, compiled once for every load() and Engine that asks for it. */
export function compilePackagedModule() {
  if (packagedModule === null) {
    packagedModule = compileModule();
    packagedModule.catch(() => { packagedModule = null; });  // a failed load may be tried again
  }
  return packagedModule;
}
