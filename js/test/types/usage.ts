// Uses every part of the package's declarations (index.d.ts) as a program
// would; tsc checks it and runs nothing. The lines marked @ts-expect-error
// must stay errors.
import { Engine, NO_MOVE_BEAT_BOUND, START_SFEN, VERSION, load } from 'shougi-ai';
import type { DepthReport, Position, ShougiAi } from 'shougi-ai';

async function useTheLibrary(): Promise<void> {
  const ai: ShougiAi = await load();
  await load(new Uint8Array(0));
  await load(new URL('file:///shougi_ai.wasm'));
  await load('shougi_ai.wasm');
  await load(fetch('/shougi_ai.wasm'));
  await load(ai.module);

  const board: number[] = ai.Position.startpos().board;
  const hand = new Int32Array(16);
  const code: number = ai.getBestMove(board, hand, 1, 2, 4);
  const answers: number[] = [ai.getLegalMoves(board, 61, 52, 1), ai.checkKingSafety(board, 1),
                             ai.calcCanDrop(board, 40, 1, 1), ai.checkWinStatus(board, 1, hand)];
  // @ts-expect-error: the hand comes after the player
  ai.checkWinStatus(board, hand, 1);

  const start: Position = ai.Position.fromSfen(START_SFEN);
  const played: Position = start.play('7g7f');
  const side: 1 | 2 = played.sideToMove;
  const moves: string[] = played.legalMoves();
  const best: string | null = played.bestMove({ depth: 3 }) ?? played.bestMove(3);
  const flags: boolean[] = [played.inCheck(), played.isCheckmate(), played.equals(start)];
  const text: string = `${played.sfen()} ${played.moveNumber} ${played.hand.length}`;
  const made = new ai.Position(board, hand, 2, 10);
  // @ts-expect-error: positions are immutable
  made.sideToMove = 1;

  const engine = new ai.Engine();
  const other = new Engine({ wasm: ai.module });
  const controller = new AbortController();
  const reports: DepthReport[] = [];
  const chosen: string | null = await engine.bestMove(played, {
    timeMs: 500, onDepth: (report) => reports.push(report), signal: controller.signal,
  });
  const fromText: string | null = await other.bestMove(START_SFEN, { depth: 2 });
  const stopped: string | null | undefined = await engine.stop();
  engine.terminate();
  other.terminate();
  console.log(code, answers, side, moves, best, flags, text, chosen, fromText, stopped,
              NO_MOVE_BEAT_BOUND, VERSION);
}

useTheLibrary();
