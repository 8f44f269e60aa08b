// The page's controller: one game between the person and the engine, the
// person's clicks, the engine's turns, and every redraw. Its state is what
// the status element tells tests and scripts: data-state "human" while the
// person is to move, "engine" while the engine searches, "over" with
// data-winner once the side to move has no legal move.

import { Game } from './game.js';
import { EnginePlayer } from './engine-player.js';
import { BoardView } from './board-view.js';
import { HandsView } from './hands-view.js';
import { RecordView } from './record-view.js';
import { PIECE_TABLE } from './pieces.js';
import { clickHand, clickSquare, destinationsOfSelection } from './selection.js';
import { squareName } from './squares.js';
import { GOTE, SENTE, sideLabel } from './sides.js';

const DEFAULT_DEPTH = 6;
const MAX_DEPTH = 20;

export class GamePage {
  /** root: the document; startPosition: where every new game starts; engine: the package's Engine. */
  constructor(root, { startPosition, engine, notice }) {
    this.root = root;
    this.startPosition = startPosition;
    this.player = new EnginePlayer(engine);
    this.element = (role) => root.querySelector(`[data-role="${role}"]`);
    this.selection = null;
    this.message = notice ?? '';
    this.thinking = null;
    this.lastSearch = null;
    this.pieceStyle = readStoredPieceStyle();

    this.boardView = new BoardView(
      { board: this.element('board'), fileLabels: this.element('file-labels'), rankLabels: this.element('rank-labels') },
      (square) => this.onSquareClick(square),
    );
    this.handsView = new HandsView(
      { top: this.element('hand-top'), bottom: this.element('hand-bottom') },
      (letter) => this.onHandClick(letter),
    );
    this.recordView = new RecordView(root);
    this.fillLegend();
    this.wireControls();

    this.element('side').value = String(startPosition.sideToMove);
    this.newGame({ keepMessage: true });
  }

  get state() {
    if (this.game.result()) return 'over';
    return this.game.sideToMove === this.game.personSide ? 'human' : 'engine';
  }

  wireControls() {
    this.element('new-game').addEventListener('click', () => this.newGame());
    this.element('take-back').addEventListener('click', () => this.takeBack());
    this.element('move-now').addEventListener('click', () => this.moveNow());
    this.element('side').addEventListener('change', () => this.changeSide());
    const depth = this.element('depth');
    depth.addEventListener('change', () => this.changeDepth());
    depth.addEventListener('input', () => this.changeDepth());
    const style = this.element('piece-style');
    style.value = this.pieceStyle;
    style.addEventListener('change', () => {
      this.pieceStyle = style.value === 'letters' ? 'letters' : 'kanji';
      storePieceStyle(this.pieceStyle);
      this.render();
    });
    this.root.addEventListener('keydown', (event) => {
      if (event.key === 'Escape' && this.selection) {
        this.selection = null;
        this.render();
      }
    });
  }

  chosenSide() {
    return Number(this.element('side').value) === GOTE ? GOTE : SENTE;
  }

  depth() {
    const value = Math.trunc(Number(this.element('depth').value));
    return Number.isFinite(value) && value >= 1 ? Math.min(value, MAX_DEPTH) : DEFAULT_DEPTH;
  }

  // The person's actions.

  newGame({ keepMessage = false } = {}) {
    this.player.cancel();
    this.game = new Game(this.startPosition, this.chosenSide());
    this.selection = null;
    this.lastSearch = null;
    this.thinking = null;
    if (!keepMessage) this.message = '';
    this.continueGame();
  }

  takeBack() {
    if (this.game.takeBackLength() === 0) {
      this.say('There is no move of yours to take back.');
      return;
    }
    const searching = this.state === 'engine';
    this.player.cancel();
    this.thinking = null;
    this.game.takeBack();
    this.selection = null;
    this.say(searching ? 'Search stopped; your move is taken back.' : 'Taken back: your move again.');
  }

  changeSide() {
    this.player.cancel();
    this.thinking = null;
    this.game.personSide = this.chosenSide();
    this.selection = null;
    this.message = `You now play ${sideLabel(this.game.personSide)} from this position.`;
    this.continueGame();
  }

  changeDepth() {
    if (this.state !== 'engine') {
      this.renderThinking();
      return;
    }
    if (this.thinking?.depth === this.depth()) return;
    // A person who lowers the depth of a long search wants an answer sooner.
    this.player.cancel();
    this.message = `Depth ${this.depth()}: the engine starts its search again.`;
    this.continueGame();
  }

  /** Plays the best move of the deepest search finished so far, if any. */
  moveNow() {
    const best = this.state === 'engine' ? this.thinking?.best : null;
    if (!best) return;
    const { reached, started } = this.thinking;
    this.player.cancel();
    this.thinking = null;
    this.lastSearch = { depth: reached, move: best, seconds: (performance.now() - started) / 1000 };
    this.message = '';
    this.game.play(best);
    this.continueGame();
  }

  onSquareClick(square) {
    if (!this.acceptsClicks()) return;
    const { board } = this.game.position;
    this.answerClick(clickSquare({
      selection: this.selection, square, board, side: this.game.personSide, legalMoves: this.game.legalMoves(),
    }));
  }

  onHandClick(letter) {
    if (!this.acceptsClicks()) return;
    this.answerClick(clickHand({
      selection: this.selection, letter, side: this.game.personSide, legalMoves: this.game.legalMoves(),
    }));
  }

  /** Whether the person may move now; otherwise says why not. */
  acceptsClicks() {
    const state = this.state;
    if (state === 'engine') {
      this.say('The engine is thinking. Wait for its move, or take back yours.');
      return false;
    }
    if (state === 'over') {
      this.say('The game is over. Start a new game, or take back.');
      return false;
    }
    return true;
  }

  answerClick(answer) {
    if (answer.play) {
      this.selection = null;
      this.message = '';
      this.game.play(answer.play);
      this.continueGame();
      return;
    }
    this.selection = answer.select;
    this.say(answer.refuse ?? '');
  }

  say(message) {
    this.message = message;
    this.render();
  }

  // The engine's turn.

  /** Redraws, then lets the engine move when it is its turn. */
  continueGame() {
    this.render();
    if (this.state === 'engine') this.engineTurn();
  }

  async engineTurn() {
    const position = this.game.position;
    const depth = this.depth();
    const started = performance.now();
    this.thinking = { depth, reached: 0, best: null, started };
    const ticker = setInterval(() => this.renderThinking(), 200);
    this.render();
    let move;
    try {
      move = await this.player.think(position, depth, (report) => {
        this.thinking.reached = report.depth;
        this.thinking.best = report.move ?? this.thinking.best;
        this.renderThinking();
      });
    } catch (error) {
      clearInterval(ticker);
      this.thinking = null;
      this.say(`The engine failed: ${error.message}. Take back or start a new game.`);
      return;
    } finally {
      clearInterval(ticker);
    }
    if (move === undefined) return; // cancelled: whoever cancelled has redrawn
    this.lastSearch = { depth, move, seconds: (performance.now() - started) / 1000 };
    this.thinking = null;
    if (move === null) {
      // Not met in play: the engine is asked only when it has a legal move.
      this.say('The engine answered no move. Take back or start a new game.');
      return;
    }
    this.game.play(move);
    this.continueGame();
  }

  // Drawing.

  render() {
    const { game } = this;
    const position = game.position;
    const bottomSide = game.personSide;
    const state = this.state;
    const destinations = state === 'human' ? destinationsOfSelection(this.selection, game.legalMoves()) : new Set();
    this.boardView.orient(bottomSide);
    this.boardView.render(position.board, {
      selected: this.selection?.square ?? null,
      destinations,
      lastMove: squaresOfMove(game.moves.at(-1)),
      checkSquare: position.inCheck() ? kingSquare(position.board, position.sideToMove) : null,
    }, this.pieceStyle);
    this.handsView.render(position.hand, {
      personSide: game.personSide, bottomSide, selectedDrop: this.selection?.drop ?? null, pieceStyle: this.pieceStyle,
    });
    this.recordView.render({
      moves: game.moves,
      firstMoveNumber: game.start.moveNumber,
      usiText: game.usiText(),
      sfen: position.sfen(),
    });
    this.renderStatus(state);
    this.renderThinking();
    const message = this.element('message');
    message.textContent = this.message;
    message.hidden = this.message === '';
    this.element('take-back').disabled = game.takeBackLength() === 0;
  }

  renderStatus(state) {
    const { game } = this;
    const status = this.element('status');
    status.dataset.state = state;
    const last = game.moves.at(-1);
    const engineMovedLast = last !== undefined && game.positions.at(-2).sideToMove === game.engineSide;
    const answered = engineMovedLast ? `The engine played ${last}. ` : '';
    const check = game.position.inCheck() ? ' Check!' : '';
    if (state === 'over') {
      const result = game.result();
      status.dataset.winner = String(result.winner);
      status.textContent = answered + endOfGameText(result, game);
      return;
    }
    delete status.dataset.winner;
    status.textContent = state === 'engine'
      ? `The engine (${sideLabel(game.engineSide)}) is thinking…${check}`
      : `${answered}Your move (${sideLabel(game.personSide)}).${check}`;
  }

  renderThinking() {
    const line = this.element('thinking');
    if (this.thinking) {
      const { depth, reached, best, started } = this.thinking;
      const seconds = ((performance.now() - started) / 1000).toFixed(1);
      const found = best ? `, best so far ${best}` : '';
      line.textContent = `Engine thinking: depth ${reached} of ${depth} reached${found} (${seconds} s)`;
      line.dataset.depth = String(reached);
    } else if (this.lastSearch) {
      const { depth, move, seconds } = this.lastSearch;
      line.textContent = `Engine: ${move ?? 'no move'} after a depth ${depth} search (${seconds.toFixed(1)} s)`;
      line.dataset.depth = String(depth);
    } else {
      line.textContent = `Engine: searches ${this.depth()} plies deep.`;
      delete line.dataset.depth;
    }
    this.element('move-now').disabled = !this.thinking?.best;
  }

  fillLegend() {
    const rows = PIECE_TABLE.map(({ kanji, letter, name }) => {
      const row = document.createElement('tr');
      for (const text of [kanji, letter, name]) {
        const cell = document.createElement('td');
        cell.textContent = text;
        row.append(cell);
      }
      return row;
    });
    this.element('legend').replaceChildren(...rows);
  }
}

function endOfGameText(result, game) {
  const personLost = result.loser === game.personSide;
  const loser = personLost ? `you (${sideLabel(game.personSide)})` : `the engine (${sideLabel(game.engineSide)})`;
  const verdict = personLost ? 'The engine wins.' : 'You win.';
  if (result.checkmate) return `Checkmate: ${loser} cannot escape. ${verdict}`;
  if (result.noKing) {
    return `No legal move for ${loser}: with no king on the board, no move is legal (a missing king counts as one in check). ${verdict}`;
  }
  return `No legal move for ${loser}. ${verdict}`;
}

/** The squares a USI move touches: origin and destination, or the drop's square. */
function squaresOfMove(move) {
  if (!move) return [];
  return move[1] === '*' ? [move.slice(2, 4)] : [move.slice(0, 2), move.slice(2, 4)];
}

function kingSquare(board, side) {
  const index = board.indexOf(side === SENTE ? 8 : -8);
  return index < 0 ? null : squareName(index);
}

const PIECE_STYLE_KEY = 'shougi-ai.piece-style';

function readStoredPieceStyle() {
  try {
    return localStorage.getItem(PIECE_STYLE_KEY) === 'letters' ? 'letters' : 'kanji';
  } catch {
    return 'kanji';
  }
}

function storePieceStyle(style) {
  try {
    localStorage.setItem(PIECE_STYLE_KEY, style);
  } catch {
    // Storage may be closed to the page; the choice then lasts for this visit.
  }
}
