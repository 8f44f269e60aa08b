// Types of the shougi-ai package (src/index.js).

/** 81 cells, square = row * 9 + column, row 0 (rank a) at the top. */
export type Board = Int32Array | ArrayLike<number>;
/** 16 slots; slot (side - 1) * 8 + kind counts that side's pieces of kind 1..7. */
export type Hand = Int32Array | ArrayLike<number>;
/** 1 (moves toward rank a, "b" in SFEN) or 2 ("w"). */
export type Side = 1 | 2;

/** What load() accepts instead of the .wasm that ships with the package. */
export type WasmSource =
  | ArrayBuffer
  | ArrayBufferView
  | WebAssembly.Module
  | URL
  | string
  | Response
  | PromiseLike<ArrayBuffer | ArrayBufferView | WebAssembly.Module | URL | string | Response>;

export interface SearchDepth {
  /** 1..20; 4 when not given. */
  depth?: number;
}

/** An immutable game position; play() returns a new one. */
export declare class Position {
  /**
   * board: 81 cells, hand: 16 slots (all 0 when not given), sideToMove 1 or 2,
   * moveNumber from 1. Throws RangeError or TypeError for arrays that are not
   * the library's, an Error for anything SFEN could not state.
   */
  constructor(board: Board, hand?: Hand, sideToMove?: Side, moveNumber?: number);
  static startpos(): Position;
  /** Throws an Error that says why when the text states no position. */
  static fromSfen(text: string): Position;
  sfen(): string;
  /** A copy of the 81 cells. */
  readonly board: number[];
  /** A copy of the 16 hand slots. */
  readonly hand: number[];
  readonly sideToMove: Side;
  readonly moveNumber: number;
  /** Every legal move as USI text, in the library's generation order. */
  legalMoves(): string[];
  /** The position after the move; throws an Error that says why for an illegal or malformed move. */
  play(usi: string): Position;
  /** The library's move as USI text, or null when the side to move has no legal move. */
  bestMove(options?: SearchDepth | number): string | null;
  inCheck(): boolean;
  isCheckmate(): boolean;
  equals(other: unknown): boolean;
  toString(): string;
  toJSON(): string;
}

/** A loaded library: the five C entry points and its Position class. */
export interface ShougiAi {
  /**
   * The move code: from * 10000 + to * 100 for a board move, -(10000 + to * 100 + kind)
   * for a drop, 0 without a legal move, -9900 when no move beat the initial bound,
   * 615200 at move number 1 when 2g2f is legal.
   */
  getBestMove(board: Board, hand: Hand, player: number, moveNumber: number, depth: number): number;
  /** 1 when moving player's piece from `from` to `to` is a legal board move, else 0. */
  getLegalMoves(board: Board, from: number, to: number, player: number): number;
  /** 1 when player's king is attacked or absent, else 0. */
  checkKingSafety(board: Board, player: number): number;
  /** 1 when player may drop a piece of kind (1..7) on `to`, else 0. */
  calcCanDrop(board: Board, to: number, player: number, kind: number): number;
  /** 0 while player is not checkmated, else the winner (1 or 2). */
  checkWinStatus(board: Board, player: number, hand: Hand): number;
  readonly Position: typeof Position;
  /** Engine on this library's compiled module. */
  readonly Engine: typeof Engine;
  /** The compiled module. */
  readonly module: WebAssembly.Module;
}

/** A completed depth of an Engine search. */
export interface DepthReport {
  depth: number;
  /** The move this depth chose (USI text), null when there is no legal move. */
  move: string | null;
  /** Milliseconds since the worker began the search. */
  elapsedMs: number;
}

export interface SearchOptions {
  /** Deepen up to this depth (1..20): 4 by default, 20 when timeMs is given. */
  depth?: number;
  /** Start no depth that would likely end after this budget, and stop at it. */
  timeMs?: number;
  /** Hears every completed depth. */
  onDepth?: (report: DepthReport) => void;
  /** Stops the search like stop() when it aborts. */
  signal?: AbortSignal;
}

export interface EngineOptions {
  /** The module to search with; the packaged .wasm when not given. */
  wasm?: WasmSource;
}

/**
 * The library's move choice in a worker (a Web Worker in a browser,
 * worker_threads in Node), deepening one depth after another.
 */
export declare class Engine {
  constructor(options?: EngineOptions);
  /**
   * The move to play as USI text, or null when the side to move has no legal
   * move. One search at a time: a second call while one runs rejects.
   */
  bestMove(position: Position | string, options?: SearchOptions): Promise<string | null>;
  /**
   * Ends the running search at once: the engine takes a new search straight
   * away, and the stopped search reports no more depths. Answers the move of
   * its deepest completed depth (depth 1 is always waited for, in the
   * stopped search's own worker); undefined when no search runs.
   */
  stop(): Promise<string | null | undefined>;
  /**
   * Ends every worker; a running search, and a stopped one still waiting
   * for depth 1, reject; no further search is taken.
   */
  terminate(): void;
}

/** Compiles (once, for the packaged .wasm) and instantiates the library. */
export declare function load(source?: WasmSource): Promise<ShougiAi>;

export declare const START_SFEN: string;
/** The move code get_best_move answers when no legal move scored above its initial bound. */
export declare const NO_MOVE_BEAT_BOUND: -9900;
/** The package's version, which is the library's. */
export declare const VERSION: string;
