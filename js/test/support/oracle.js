// What the tests compare against, built by the C++ tree and named by
// scripts/test-js in the environment: SHOUGI_AI_ANSWER_TABLE, the shared
// answer table as text (tests/bindings/answer_table_dump.c), and
// SHOUGI_AI_POSITION_ORACLE, a program that reads SFEN and prints what the
// project's reader, writer and move generator make of it
// (tests/bindings/position_oracle.cpp).

import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';

export function requiredEnvironment(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: run these tests through scripts/test-js`);
  return value;
}

export const NULL_BOARD = 1;
export const NULL_HAND = 2;

/**
 * The cases of the answer table: { entryPoint, args, nullArrays, expected,
 * board, hand, positionName }.
 */
export function answerCases() {
  const text = readFileSync(requiredEnvironment('SHOUGI_AI_ANSWER_TABLE'), 'utf8');
  return text.split('\n').filter((line) => line !== '').map((line) => {
    const fields = line.split(' ');
    const numbers = fields.slice(1, 103).map(Number);
    return {
      entryPoint: fields[0], args: numbers.slice(0, 3), nullArrays: numbers[3],
      expected: numbers[4], board: numbers.slice(5, 86), hand: numbers.slice(86, 102),
      positionName: fields.slice(103).join(' '),
    };
  });
}

/** The oracle's answer to each input line, as label -> lines after the label. */
function oracleBlocks(lines) {
  const output = execFileSync(requiredEnvironment('SHOUGI_AI_POSITION_ORACLE'), {
    input: lines.map((line) => `${line}\n`).join(''), encoding: 'utf8', maxBuffer: 1 << 28,
  });
  const blocks = [];
  let block = new Map();
  for (const line of output.split('\n')) {
    if (line === '') continue;
    const space = line.indexOf(' ');
    const label = space < 0 ? line : line.slice(0, space);
    if (label === 'end') {
      blocks.push(block);
      block = new Map();
    } else {
      if (!block.has(label)) block.set(label, []);
      block.get(label).push(space < 0 ? '' : line.slice(space + 1));
    }
  }
  if (blocks.length !== lines.length) throw new Error('the oracle answered a different number of lines');
  return blocks;
}

const words = (text) => (text === '' ? [] : text.split(' '));

/**
 * What the C++ reader, writer and generator make of each text: { error }
 * or { error: null, sfen, board, hand, moves, after }.
 */
export function askOracle(sfens) {
  return oracleBlocks(sfens).map((block) => {
    if (block.has('error')) return { error: block.get('error')[0] };
    return {
      error: null,
      sfen: block.get('sfen')[0],
      board: words(block.get('board')[0]).map(Number),
      hand: words(block.get('hand')[0]).map(Number),
      moves: words(block.get('moves')[0]),
      after: block.get('after') ?? [],
    };
  });
}

/**
 * null for each move text the C++ host accepts as a GUI's move in the
 * position, else its reason.
 */
export function askOracleAboutMoves(sfen, moves) {
  return oracleBlocks(moves.map((move) => `${sfen} | ${move}`))
    .map((block) => (block.has('refused') ? block.get('refused')[0] : null));
}
