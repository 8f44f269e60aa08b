// The position a game starts from: the page's address may name one with
// ?sfen=<url-encoded SFEN>; anything that does not read as a position is
// explained and the game starts from the usual opening position instead.

/**
 * The ways to read the sfen parameter, most likely first. A form or
 * encodeURIComponent turns '+' into %2B, which URLSearchParams reads right;
 * a hand-typed address may leave the '+' of a promoted piece as it is, which
 * URLSearchParams would read as a space.
 */
function sfenReadings(search) {
  const params = new URLSearchParams(search);
  if (!params.has('sfen')) return [];
  const readings = [params.get('sfen')];
  const raw = /[?&]sfen=([^&]*)/.exec(search)?.[1];
  if (raw !== undefined && raw.includes('+')) {
    try {
      readings.push(decodeURIComponent(raw));
    } catch {
      // A malformed escape: the first reading's error is the one to show.
    }
  }
  return readings;
}

/**
 * { position, fromAddress, problem }: the position named by `search` (a URL's
 * query, "?sfen=..."), or the start position with `problem` saying why the
 * address could not be used.
 */
export function startPositionFromAddress(Position, search) {
  const readings = sfenReadings(search);
  if (readings.length === 0) return { position: Position.startpos(), fromAddress: false, problem: null };

  let firstError = null;
  for (const text of readings) {
    try {
      return { position: Position.fromSfen(text.trim()), fromAddress: true, problem: null };
    } catch (error) {
      firstError ??= error;
    }
  }
  const shown = readings[0].length > 120 ? `${readings[0].slice(0, 120)}…` : readings[0];
  return {
    position: Position.startpos(),
    fromAddress: false,
    problem: `The position in the address (sfen=${shown === '' ? 'empty' : `"${shown}"`}) could not be read: ${firstError.message}. The game starts from the usual opening position instead.`,
  };
}
