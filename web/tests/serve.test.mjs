// The static server: files under its folder with the types a browser needs,
// and nothing outside the folder, however the path is spelled.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startServer } from '../serve.mjs';

let folder;
let server;
let port;

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'serve-test-'));
  mkdirSync(join(folder, 'site', 'lib'), { recursive: true });
  writeFileSync(join(folder, 'secret.txt'), 'outside');
  writeFileSync(join(folder, 'site', 'index.html'), '<p>page</p>');
  writeFileSync(join(folder, 'site', 'lib', 'engine.wasm'), Buffer.from([0, 97, 115, 109]));
  writeFileSync(join(folder, 'site', 'lib', 'index.js'), 'export {};');
  ({ server } = await startServer(join(folder, 'site')));
  port = server.address().port;
});

after(async () => {
  await new Promise((done) => server.close(done));
  rmSync(folder, { recursive: true, force: true });
});

/** The answer to a raw request path, sent as it is written (no client-side clean-up). */
function get(path, method = 'GET') {
  return new Promise((resolve, reject) => {
    const outgoing = request({ host: '127.0.0.1', port, path, method }, (response) => {
      let body = '';
      response.on('data', (chunk) => { body += chunk; });
      response.on('end', () => resolve({ status: response.statusCode, type: response.headers['content-type'], body, headers: response.headers }));
    });
    outgoing.on('error', reject);
    outgoing.end();
  });
}

test('files are served with the type a browser needs, folders by their index.html', async () => {
  const cases = [
    ['/', 200, 'text/html; charset=utf-8'],
    ['/index.html', 200, 'text/html; charset=utf-8'],
    ['/lib/engine.wasm', 200, 'application/wasm'],
    ['/lib/index.js?v=1', 200, 'text/javascript; charset=utf-8'],
    ['/lib/', 404, 'text/plain; charset=utf-8'],
    ['/missing.js', 404, 'text/plain; charset=utf-8'],
  ];
  for (const [path, status, type] of cases) {
    const answer = await get(path);
    assert.deepEqual([answer.status, answer.type], [status, type], path);
  }
  const page = await get('/');
  assert.equal(page.body, '<p>page</p>');
  assert.equal(page.headers['cross-origin-opener-policy'], undefined, 'no isolation headers are needed');
});

test('nothing outside the folder is served', async () => {
  for (const path of ['/../secret.txt', '/%2e%2e/secret.txt', '/lib/..%2f..%2fsecret.txt', '/%2e%2e%5csecret.txt', '/%00', '/%E0%A4%A']) {
    const answer = await get(path);
    assert.equal(answer.status, 404, path);
    assert.ok(!answer.body.includes('outside'), path);
  }
});

test('only GET and HEAD are answered', async () => {
  assert.equal((await get('/', 'POST')).status, 405);
  const head = await get('/', 'HEAD');
  assert.deepEqual([head.status, head.body], [200, '']);
});
