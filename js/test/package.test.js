// The package as it ships: the module's imports and exports, the version,
// the ways load() finds the .wasm, and the npm tarball installed into an
// empty folder or copied as files into another one.

import assert from 'node:assert/strict';
import { execFile as execFileCallback } from 'node:child_process';
import { cp, mkdir, mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { after, describe, test } from 'node:test';
import { promisify } from 'node:util';

import { VERSION, load } from 'shougi-ai';
import { requiredEnvironment } from './support/oracle.js';

const execFile = promisify(execFileCallback);
const packageRoot = new URL('../', import.meta.url);
const wasmUrl = new URL('shougi_ai.wasm', packageRoot);
const ENTRY_POINTS = ['calc_can_drop', 'check_king_safety', 'check_win_status', 'get_best_move',
                      'get_legal_moves'];

const scratch = await mkdtemp(join(tmpdir(), 'shougi-ai-package-test-'));
after(() => rm(scratch, { recursive: true, force: true }));

test('the module imports nothing and exports the entry points, its memory and __heap_base', async () => {
  const { module } = await load();
  assert.deepEqual(WebAssembly.Module.imports(module), []);
  const exports = WebAssembly.Module.exports(module).map(({ name, kind }) => `${kind} ${name}`).sort();
  assert.deepEqual(exports, [...ENTRY_POINTS.map((name) => `function ${name}`),
                             'global __heap_base', 'memory memory']);
});

test("the package's version is the library's", async () => {
  const cmake = await readFile(new URL('../CMakeLists.txt', packageRoot), 'utf8');
  const libraryVersion = cmake.match(/^project\(shougi_ai VERSION ([0-9.]+)/m)[1];
  const packageJson = JSON.parse(await readFile(new URL('package.json', packageRoot), 'utf8'));
  assert.deepEqual([packageJson.version, VERSION], [libraryVersion, libraryVersion]);
});

describe('load()', () => {
  const startMoves = (ai) => ai.Position.startpos().legalMoves().length;

  test('compiles the packaged .wasm once', async () => {
    const [first, second] = await Promise.all([load(), load()]);
    assert.equal(first, second);
    assert.equal(startMoves(first), 30);
  });

  test('takes bytes, a compiled module, a URL, a path or a response', async () => {
    const bytes = await readFile(wasmUrl);
    const sources = {
      'an ArrayBuffer': bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length),
      'a Uint8Array': new Uint8Array(bytes),
      'a WebAssembly.Module': await WebAssembly.compile(bytes),
      'a file: URL': wasmUrl,
      'a URL as text': wasmUrl.href,
      'a path': fileURLToPath(wasmUrl),
      'a Response': new Response(bytes, { headers: { 'content-type': 'application/wasm' } }),
      'a Response of another type': new Response(bytes, { headers: { 'content-type': 'text/plain' } }),
      'a promise of bytes': Promise.resolve(bytes),
    };
    for (const [name, source] of Object.entries(sources)) {
      const ai = await load(source);
      assert.equal(startMoves(ai), 30, name);
      assert.equal(await new ai.Engine().bestMove(ai.Position.startpos().play('7g7f'), { depth: 1 }),
                   ai.Position.startpos().play('7g7f').bestMove(1), `${name}: its Engine`);
    }
  });

  test('says what went wrong', async () => {
    await assert.rejects(load(42), TypeError);
    await assert.rejects(load(join(scratch, 'missing.wasm')), /ENOENT/);
    await assert.rejects(load(new Response('', { status: 404 })), /HTTP 404/);
    await assert.rejects(load(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0])), /lacks/);
  });
});

describe('the npm tarball', () => {
  const tarball = () => resolve(requiredEnvironment('SHOUGI_AI_NPM_TARBALL'));
  // A program of a user of the package: the rules, the library's move and
  // the worker, which must end on its own.
  const userProgram = (specifier) => `
    import { load } from ${JSON.stringify(specifier)};
    const ai = await load();
    const position = ai.Position.startpos().play('7g7f').play('3c3d');
    const engine = new ai.Engine();
    console.log(position.legalMoves().length, position.bestMove({ depth: 3 }),
                await engine.bestMove(position, { depth: 3 }));`;
  const expectedOutput = () => {
    const position = ai.Position.startpos().play('7g7f').play('3c3d');
    const move = position.bestMove({ depth: 3 });
    return `${position.legalMoves().length} ${move} ${move}`;
  };
  let ai;

  test('ships the sources, the types, the .wasm and the README, nothing else', async () => {
    ai = await load();
    const { stdout } = await execFile('tar', ['tzf', tarball()]);
    const files = stdout.trim().split('\n').sort();
    const sources = (await readdir(new URL('src', packageRoot))).map((name) => `src/${name}`);
    assert.deepEqual(files, ['README.md', 'index.d.ts', 'package.json', 'shougi_ai.wasm', ...sources]
      .map((file) => `package/${file}`).sort());
  });

  test('installed into an empty folder, is imported by its name', async () => {
    const project = join(scratch, 'installed');
    await mkdir(project);
    await writeFile(join(project, 'package.json'), '{ "name": "user", "private": true, "type": "module" }');
    await execFile('npm', ['install', '--offline', '--no-audit', '--no-fund', tarball()], { cwd: project });
    await writeFile(join(project, 'main.js'), userProgram('shougi-ai'));
    const { stdout } = await execFile(process.execPath, ['main.js'], { cwd: project, timeout: 60000 });
    assert.equal(stdout.trim(), expectedOutput());
  });

  test('copied as files into another folder, finds its .wasm and its worker there', async () => {
    const unpacked = join(scratch, 'unpacked');
    await mkdir(unpacked);
    await execFile('tar', ['xzf', tarball(), '-C', unpacked]);
    const copy = join(scratch, 'site', 'vendor', 'shougi-ai');
    await cp(join(unpacked, 'package'), copy, { recursive: true });
    await writeFile(join(scratch, 'site', 'main.mjs'),
                    userProgram(pathToFileURL(join(copy, 'src', 'index.js')).href));
    const { stdout } = await execFile(process.execPath, ['main.mjs'], { cwd: join(scratch, 'site'), timeout: 60000 });
    assert.equal(stdout.trim(), expectedOutput());
  });
});
