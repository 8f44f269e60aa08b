// What differs between Node and a browser: how a file: URL is read and how
// a worker starts. Node's own modules are imported under a name that
// bundlers do not follow, so that a bundle for the browser needs none.

export const isNode = typeof globalThis.process?.versions?.node === 'string';

/** Imports one of Node's built-in modules ('node:fs/promises', ...). */
export function importNodeModule(name) {
  return import(/* webpackIgnore: true */ /* @vite-ignore */ name);
}

/** The bytes of a file: URL, read from disk (Node only). */
export async function readFileUrl(url) {
  const { readFile } = await importNodeModule('node:fs/promises');
  return readFile(url);
}

/**
 * A URL for a string that names the .wasm: an absolute URL as it is; in
 * Node anything else is a file path; in a browser a URL relative to the
 * page (or the worker's script).
 */
export async function urlOf(text) {
  if (/^[a-z][a-z0-9+.-]+:/i.test(text)) return new URL(text);
  if (isNode) {
    const { pathToFileURL } = await importNodeModule('node:url');
    return pathToFileURL(text);
  }
  return new URL(text, globalThis.location?.href);
}
