// Builds the page into a folder: node web/build.mjs <outdir>
//
// The page's own files are copied as they are (plain ES modules, nothing to
// bundle), and the shougi-ai package from js/ is copied into
// <outdir>/shougi-ai/ as npm would ship it: package.json, README and the
// paths its "files" field names, the .wasm among them. The .wasm comes from
// the package's build (scripts/build-js); without it the page cannot play,
// so the build stops and says so.

import { cpSync, existsSync, mkdirSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const webDir = dirname(fileURLToPath(import.meta.url));
const packageDir = resolve(webDir, '..', 'js');
const PAGE_FILES = ['index.html', 'style.css', 'favicon.svg', 'src'];

function fail(message) {
  console.error(`web/build.mjs: ${message}`);
  process.exit(1);
}

/** The package's files, as npm packs them: package.json, "files", and README and LICENSE when present. */
function shippedPackageFiles() {
  const manifestPath = join(packageDir, 'package.json');
  if (!existsSync(manifestPath)) fail(`no package at ${packageDir} (js/package.json is missing)`);
  const manifest = JSON.parse(readFileSync(manifestPath, 'utf8'));
  if (!Array.isArray(manifest.files)) fail('js/package.json has no "files" list to copy');
  for (const entry of manifest.files) {
    if (/[*?[\]{}!]/.test(entry)) fail(`"files" entry ${entry} is a pattern; name files or folders`);
  }
  const missing = manifest.files.filter((entry) => !existsSync(join(packageDir, entry)));
  if (missing.length > 0) fail(`the package lacks ${missing.join(', ')}: build it first with scripts/build-js`);
  const optional = ['README.md', 'LICENSE'].filter((entry) => existsSync(join(packageDir, entry)));
  return [...new Set(['package.json', ...optional, ...manifest.files])];
}

function containsWasm(dir) {
  return readdirSync(dir, { recursive: true }).some((entry) => String(entry).endsWith('.wasm'));
}

function main() {
  const outArgument = process.argv[2];
  if (!outArgument || process.argv.length > 3) fail('usage: node web/build.mjs <outdir>');
  const outDir = resolve(outArgument);
  if (!relative(outDir, webDir).startsWith('..')) fail(`${outDir} holds the page's sources; choose another folder`);

  const packageFiles = shippedPackageFiles();
  rmSync(outDir, { recursive: true, force: true });
  mkdirSync(outDir, { recursive: true });
  for (const entry of PAGE_FILES) {
    cpSync(join(webDir, entry), join(outDir, entry), { recursive: true });
  }
  const packageOut = join(outDir, 'shougi-ai');
  for (const entry of packageFiles) {
    cpSync(join(packageDir, entry), join(packageOut, entry), { recursive: true });
  }
  if (!containsWasm(packageOut)) fail('the package ships no .wasm file: build it first with scripts/build-js');
  console.log(`page built in ${relative(process.cwd(), outDir) || '.'}`);
}

main();
