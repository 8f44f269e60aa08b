// Starts the page: loads the shougi-ai package (copied next to the page by
// the build), reads the position from the address, and hands both to the
// game. A package that fails to load is reported on the page itself.

import { GamePage } from './game-page.js';
import { startPositionFromAddress } from './start-position.js';

const PACKAGE_ENTRY = '../shougi-ai/src/index.js';

async function start() {
  const status = document.querySelector('[data-role="status"]');
  let ai;
  try {
    const { load } = await import(PACKAGE_ENTRY);
    ai = await load();
  } catch (error) {
    status.textContent = `The engine could not be loaded: ${error.message}`;
    return;
  }
  const { position, fromAddress, problem } = startPositionFromAddress(ai.Position, window.location.search);
  document.querySelector('[data-role="start-note"]').hidden = !fromAddress;
  // The Engine of the loaded library reuses its compiled module in the worker.
  const engine = new ai.Engine();
  new GamePage(document, { startPosition: position, engine, notice: problem });
}

start();
