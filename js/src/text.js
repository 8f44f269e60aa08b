// Text shared by the readers' messages.

const LONGEST_ECHO = 60;

/**
 * Echoes text in a message, cut after 60 characters as the C++ host cuts it,
 * so that a huge bad word does not flood the message.
 */
export function quoted(text) {
  const characters = Array.from(text);
  const cut = characters.slice(0, LONGEST_ECHO).join('');
  return `"${cut}${characters.length > LONGEST_ECHO ? '...' : ''}"`;
}
