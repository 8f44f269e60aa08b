// Times the WebAssembly build (js/shougi_ai.wasm, in this Node) against the
// native shared library side by side on the benchmark positions, and checks
// that both choose the same move. The native calls run in best_move_timer,
// a program of the build tree that stays up for the whole run; the two
// sides' calls alternate (wasm first in even rounds, native first in odd
// ones), so that a change in the machine's load falls on both alike. Both
// measure CPU time: the native call its thread's, the wasm call this Node
// process's (its other threads are idle once a warm-up pass has had the
// module's hot code optimised).
//
//   node bench/wasm_vs_native.mjs --timer=PATH [--depths=5-7] [--positions=1,3-5]
//        [--positions-file=PATH] [--repeat=N] [--library=PATH]
//
// --timer      best_move_timer of a native build tree (scripts/bench-wasm passes it)
// --library    the shared library it loads (default: its own tree's)
// --repeat     calls of each side per position; the median counts (default 3)
//
// Prints a table a depth and each depth's geometric mean of wasm/native;
// a move that differs is reported, and the exit status is then 1.

import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

import { load } from '../js/src/index.js';

const SEARCHED_MOVE_NUMBER = 2;  // at move number 1 the opening move may come unsearched
const WARM_UP_DEPTH = 4;

function numberList(text) {
  return text.split(',').flatMap((part) => {
    const match = /^(\d+)(?:-(\d+))?$/.exec(part);
    if (!match) throw new Error(`not a list of numbers: ${text}`);
    const [first, last] = [Number(match[1]), Number(match[2] ?? match[1])];
    if (last < first) throw new Error(`not an ascending range: ${part}`);
    return Array.from({ length: last - first + 1 }, (_, index) => first + index);
  });
}

function parseOptions(args) {
  const options = {
    depths: [5, 6, 7], positions: [], repeat: 3, timer: null, library: null,
    positionsFile: fileURLToPath(new URL('positions.txt', import.meta.url)),
  };
  for (const argument of args) {
    const [flag, value = ''] = argument.split(/=(.*)/s);
    if (flag === '--depths') options.depths = numberList(value);
    else if (flag === '--positions') options.positions = numberList(value);
    else if (flag === '--positions-file') options.positionsFile = value;
    else if (flag === '--repeat') options.repeat = numberList(value)[0];
    else if (flag === '--timer') options.timer = value;
    else if (flag === '--library') options.library = value;
    else throw new Error(`unknown argument ${argument}`);
  }
  if (!options.timer) throw new Error('--timer=PATH (best_move_timer of a native build) is needed');
  return options;
}

/** "name | sfen" lines; '#' starts a comment line. */
function readPositions(path, Position) {
  return readFileSync(path, 'utf8').split('\n')
    .filter((line) => line.trim() !== '' && !line.startsWith('#'))
    .map((line, index) => {
      const [name, sfen] = line.split('|').map((field) => field.trim());
      const position = Position.fromSfen(sfen);
      return { number: index + 1, name, board: Int32Array.from(position.board),
               hand: Int32Array.from(position.hand), side: position.sideToMove };
    });
}

/** The native side: one request a line to best_move_timer, one answer a line back. */
function startNativeTimer(timer, library) {
  const child = spawn(timer, library ? [`--library=${library}`] : [], { stdio: ['pipe', 'pipe', 'inherit'] });
  const waiting = [];
  createInterface({ input: child.stdout }).on('line', (line) => {
    const [code, seconds] = line.split(' ').map(Number);
    waiting.shift().resolve({ code, seconds });
  });
  child.on('exit', (status) => {
    for (const call of waiting.splice(0)) call.reject(new Error(`best_move_timer ended (${status})`));
  });
  return {
    call(position, depth) {
      return new Promise((resolve, reject) => {
        waiting.push({ resolve, reject });
        child.stdin.write(`${depth} ${SEARCHED_MOVE_NUMBER} ${position.side} ${position.board.join(' ')} ` +
                          `${position.hand.join(' ')}\n`);
      });
    },
    end: () => child.stdin.end(),
  };
}

function wasmCall(ai, position, depth) {
  const before = process.cpuUsage();
  const code = ai.getBestMove(position.board, position.hand, position.side, SEARCHED_MOVE_NUMBER, depth);
  const spent = process.cpuUsage(before);
  return { code, seconds: (spent.user + spent.system) / 1e6 };
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const CLOCK_RESOLUTION = 1e-6;  // keeps a call too quick to measure from dividing by zero

async function measure(ai, native, position, depth, rounds) {
  const calls = { wasm: [], native: [] };
  for (let round = 0; round < rounds; ++round) {
    const order = round % 2 === 0 ? ['wasm', 'native'] : ['native', 'wasm'];
    for (const side of order) {
      calls[side].push(side === 'wasm' ? wasmCall(ai, position, depth) : await native.call(position, depth));
    }
  }
  const codes = new Set([...calls.wasm, ...calls.native].map((call) => call.code));
  const seconds = (side) => Math.max(median(calls[side].map((call) => call.seconds)), CLOCK_RESOLUTION);
  return { wasm: seconds('wasm'), native: seconds('native'), code: calls.native[0].code,
           wasmCode: calls.wasm[0].code, agree: codes.size === 1 };
}

const column = (value, width) => String(value).padStart(width);

async function run(options) {
  const ai = await load();
  const all = readPositions(options.positionsFile, ai.Position);
  const chosen = options.positions.length === 0 ? all : options.positions.map((number) => {
    if (number < 1 || number > all.length) throw new Error(`no position ${number} in ${options.positionsFile}`);
    return all[number - 1];
  });
  const native = startNativeTimer(options.timer, options.library);
  console.log(`wasm:   ${fileURLToPath(new URL('../js/shougi_ai.wasm', import.meta.url))} (Node ${process.version})`);
  console.log(`native: ${options.library ?? 'the library of best_move_timer\'s build tree'}`);
  console.log(`positions: ${options.positionsFile} (${chosen.length} of ${all.length})`);

  for (const position of chosen) {  // the warm-up pass: untimed
    wasmCall(ai, position, WARM_UP_DEPTH);
    await native.call(position, WARM_UP_DEPTH);
  }
  let mismatches = 0;
  for (const depth of options.depths) {
    console.log(`\ndepth ${depth}: get_best_move, CPU time per call, median of ${options.repeat} call(s) each`);
    console.log(`${column('pos', 4)} ${column('native ms', 12)} ${column('wasm ms', 12)} ` +
                `${column('wasm/native', 12)} ${column('move', 8)}  same  name`);
    const ratios = [];
    for (const position of chosen) {
      const row = await measure(ai, native, position, depth, options.repeat);
      const ratio = row.wasm / row.native;
      ratios.push({ ratio, name: position.name });
      console.log(`${column(position.number, 4)} ${column((row.native * 1e3).toFixed(3), 12)} ` +
                  `${column((row.wasm * 1e3).toFixed(3), 12)} ${column(ratio.toFixed(3), 12)} ` +
                  `${column(row.code, 8)}  ${row.agree ? ' yes' : '  NO'}  ${position.name}`);
      if (!row.agree) {
        mismatches += 1;
        console.log(`MOVE MISMATCH at depth ${depth} on position ${position.number} (${position.name}): ` +
                    `native ${row.code}, wasm ${row.wasmCode}`);
      }
    }
    const geometricMean = Math.exp(ratios.reduce((sum, { ratio }) => sum + Math.log(ratio), 0) / ratios.length);
    const slowest = ratios.reduce((worst, entry) => (entry.ratio > worst.ratio ? entry : worst));
    console.log(`depth ${depth} ratio wasm/native: geometric mean ${geometricMean.toFixed(3)}, ` +
                `largest ${slowest.ratio.toFixed(3)} (${slowest.name})`);
  }
  native.end();
  if (mismatches > 0) {
    console.log(`\nFAILED: ${mismatches} row(s) with different moves (see MOVE MISMATCH above)`);
    return 1;
  }
  console.log('\nAll moves agree.');
  return 0;
}

try {
  process.exitCode = await run(parseOptions(process.argv.slice(2)));
} catch (error) {
  console.error(`wasm_vs_native: ${error.message}`);
  process.exitCode = 2;
}
