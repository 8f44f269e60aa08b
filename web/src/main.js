// Starts the page: loads the shougi-ai package (copied next to the page by
// the build), reads the position from the address, and hands both to the
// game. A package that fails to load is reported on the page itself.

import { GamePage } from './game-page.js';
import { startPositionFromAddress } from './start-position.js';

const PACKAGE_ENTRY = '../shougi-ai/src/index.js';

async function start() {
  const status = document.querySelector('[data-role="status"]');
  let shougi;
  let ai;
  try {
    shougi = await import(PACKAGE_ENTRY);
    ai = await shougi.load();
  } catch (error) {
    status.textContent = `The engine could not be loaded: ${error.message}`;
    return;
  }
  const { position, problem } = startPositionFromAddress(ai.Position, window.location.search);
  const engine = new shougi.Engine();
  // The worker ends with the page; stopping it first frees it at once.
  window.addEventListener('pagehide', () => engine.terminate?.());
  new GamePage(document, { startPosition: position, engine, notice: problem });
}

start();
