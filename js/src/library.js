// One instance of the WebAssembly module and the two arrays every call
// reads. The library allocates nothing: the board and the hand are written
// into the memory past __heap_base, which nothing of the module's uses, and
// the entry points are called with their addresses. The methods here trust
// their arguments; raw.js and position.js check them first.

import { BOARD_CELLS, HAND_SLOTS } from './pieces.js';

const BYTES_PER_CELL = 4;
const PAGE_BYTES = 65536;
const ENTRY_POINTS = ['get_best_move', 'get_legal_moves', 'check_king_safety', 'calc_can_drop',
                      'check_win_status'];

export class Library {
  #module;
  #exports;
  #board;  // Int32Array views of the two arrays in the module's memory
  #hand;
  #boardAddress;
  #handAddress;

  constructor(module) {
    this.#module = module;
    this.#instantiate();
  }

  get module() {
    return this.#module;
  }

  /** Writes the position that the calls below read. */
  setPosition(board, hand) {
    this.#board.set(board);
    if (hand !== undefined) this.#hand.set(hand);
  }

  getBestMove(player, moveNumber, depth) {
    return this.#call('get_best_move', this.#boardAddress, this.#handAddress, player, moveNumber,
                      depth);
  }

  getLegalMoves(from, to, player) {
    return this.#call('get_legal_moves', this.#boardAddress, from, to, player);
  }

  checkKingSafety(player) {
    return this.#call('check_king_safety', this.#boardAddress, player);
  }

  calcCanDrop(to, player, kind) {
    return this.#call('calc_can_drop', this.#boardAddress, to, player, kind);
  }

  checkWinStatus(player) {
    return this.#call('check_win_status', this.#boardAddress, player, this.#handAddress);
  }

  #instantiate() {
    const exports = new WebAssembly.Instance(this.#module, {}).exports;
    const missing = [...ENTRY_POINTS, 'memory', '__heap_base'].filter((name) => !(name in exports));
    if (missing.length > 0) {
      throw new Error(`the WebAssembly module is not shougi_ai.wasm: it lacks ${missing.join(', ')}`);
    }
    const heapBase = exports.__heap_base.value;
    this.#boardAddress = Math.ceil(heapBase / 16) * 16;
    this.#handAddress = this.#boardAddress + BOARD_CELLS * BYTES_PER_CELL;
    const end = this.#handAddress + HAND_SLOTS * BYTES_PER_CELL;
    const { memory } = exports;
    if (end > memory.buffer.byteLength) {
      memory.grow(Math.ceil((end - memory.buffer.byteLength) / PAGE_BYTES));
    }
    this.#board = new Int32Array(memory.buffer, this.#boardAddress, BOARD_CELLS);
    this.#hand = new Int32Array(memory.buffer, this.#handAddress, HAND_SLOTS);
    this.#exports = exports;
  }

  // A trap (which the library's contract leaves no room for) would leave
  // the module's stack pointer wherever the failed call had taken it: the
  // next call starts on a fresh instance.
  #call(name, ...args) {
    try {
      return this.#exports[name](...args);
    } catch (error) {
      if (error instanceof WebAssembly.RuntimeError) this.#instantiate();
      throw error;
    }
  }
}
