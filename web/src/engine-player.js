// The engine's side of the game: one search at a time in the package's Engine
// (a Web Worker, so the page keeps answering), reporting each completed depth.
// A search that is cancelled (take back, new game, a new depth) is stopped in
// the worker and its answer is dropped.

export class EnginePlayer {
  constructor(engine) {
    this.engine = engine;
    this.searchNumber = 0;
    this.searching = false;
    // The Engine takes a new search only once a stopped one has answered
    // (it waits for depth 1 at least), so the next search waits for this.
    this.stopped = Promise.resolve();
  }

  /**
   * The engine's move in `position` searched `depth` plies deep: USI text,
   * null when it has no legal move, or undefined when the search was
   * cancelled before it answered. onDepth({ depth, move, elapsedMs }) hears
   * each completed depth.
   */
  async think(position, depth, onDepth) {
    const number = ++this.searchNumber;
    const isCurrent = () => number === this.searchNumber;
    await this.stopped;
    if (!isCurrent()) return undefined;
    this.searching = true;
    try {
      const move = await this.engine.bestMove(position, {
        depth,
        onDepth: (report) => {
          if (isCurrent()) onDepth(report);
        },
      });
      return isCurrent() ? move : undefined;
    } catch (error) {
      if (!isCurrent()) return undefined;
      throw error;
    } finally {
      if (isCurrent()) this.searching = false;
    }
  }

  /** Stops the search under way, if any; its answer will be dropped. */
  cancel() {
    this.searchNumber += 1;
    if (this.searching) {
      this.searching = false;
      this.stopped = this.engine.stop().then(() => {}, () => {});
    }
  }
}
