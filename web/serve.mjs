// A small static file server for the built page, on 127.0.0.1 only.
//
//   node web/serve.mjs <folder> [port]     serves the folder and prints its URL
//
// The browser tests start it with startServer(). It serves files under the
// folder and nothing else, with the types a browser needs (application/wasm
// for the engine, text/javascript for modules) and no special headers: the
// page needs no cross-origin isolation.

import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const CONTENT_TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ts': 'text/plain; charset=utf-8',
  '.md': 'text/plain; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
};

const HOST = '127.0.0.1';

/** The file a request path names under root, or null for one that leaves it or is malformed. */
function fileOfRequest(root, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  const file = resolve(join(root, path));
  return file === root || file.startsWith(root + sep) ? file : null;
}

async function existingFile(file) {
  const found = await stat(file).catch(() => null);
  if (found?.isDirectory()) return existingFile(join(file, 'index.html'));
  return found?.isFile() ? { file, size: found.size } : null;
}

function answer(response, status, text) {
  response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8' });
  response.end(`${text}\n`);
}

/**
 * Serves `folder` on 127.0.0.1:`port` (0: any free port). Resolves to
 * { server, url }; onRequest(method, path, status) hears every request.
 */
export function startServer(folder, { port = 0, onRequest = () => {} } = {}) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    response.on('finish', () => onRequest(request.method, request.url, response.statusCode));
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      answer(response, 405, 'only GET and HEAD');
      return;
    }
    const file = fileOfRequest(root, request.url);
    const found = file && (await existingFile(file));
    if (!found) {
      answer(response, 404, 'not found');
      return;
    }
    response.writeHead(200, {
      'Content-Type': CONTENT_TYPES[extname(found.file)] ?? 'application/octet-stream',
      'Content-Length': found.size,
      'Cache-Control': 'no-cache',
    });
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    createReadStream(found.file).on('error', () => response.destroy()).pipe(response);
  });
  return new Promise((resolvePromise, reject) => {
    server.once('error', reject);
    server.listen(port, HOST, () => {
      resolvePromise({ server, url: `http://${HOST}:${server.address().port}/` });
    });
  });
}

async function main() {
  const [folder, portText = '8080'] = process.argv.slice(2);
  const port = Number(portText);
  if (!folder || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node web/serve.mjs <folder> [port]');
    process.exit(2);
  }
  const found = await stat(folder).catch(() => null);
  if (!found?.isDirectory()) {
    console.error(`web/serve.mjs: ${folder} is not a folder`);
    process.exit(1);
  }
  try {
    const { url } = await startServer(folder, { port });
    console.log(`Serving ${resolve(folder)} at ${url}  (Ctrl+C stops)`);
  } catch (error) {
    console.error(`web/serve.mjs: cannot listen on ${HOST}:${port}: ${error.message}`);
    process.exit(1);
  }
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main();
}
