// What the page must show of the dialogue, as the tests of every browser
// expect it: the program's texts, written here as the tests' own, and the
// screen that a run's input and output give.
export const NORTH = 'North coordinate (ENT to quit)';
export const EAST = 'East coordinate';
export const LIMIT = 'Over the limit of input stations; hit any key';

// --- What the page must show: the program's output with each entry
// echoed after the prompt or the message that took it. Only whole lines
// reach the program; where none is left, it waits, and the screen ends
// at that prompt.
export function transcript(input, output) {
  const lines = input.split('\n');
  lines.pop();  // after the last line feed: still in the entry line
  const shown = [];
  let waiting = false;
  for (const line of output.split('\n').slice(0, -1)) {
    if (waiting) break;
    shown.push(line + '\n');
    if (line === NORTH || line === EAST || line === LIMIT) {
      if (lines.length === 0)
        waiting = true;
      else
        shown.push(visible(lines.shift().replace(/\r$/, '')) + '\n');
    }
  }
  return shown.join('');
}

// The echo shows what shows as nothing or changes how text looks by its
// name.
export const visible = (text) => text.replace(
    /[\u0000-\u0009\u000B-\u001F\u007F\u200B-\u200F\u202A-\u202E\u2060-\u2069\uFEFF]/g,
    (c) => `<U+${c.codePointAt(0).toString(16).toUpperCase().padStart(4, '0')}>`);

// Bytes, one to a character, as UTF-8 text; null where they are not text.
export function asText(bytes) {
  try {
    return new TextDecoder('utf-8', { fatal: true, ignoreBOM: true })
        .decode(Uint8Array.from(bytes, (c) => c.charCodeAt(0)));
  } catch {
    return null;
  }
}

export function stationLines(stations) {
  return stations.map(([north, east]) => `${north}\n${east}\n`).join('');
}

// The rows of the dialogue's table that can be pasted, each with its input
// as text; and how many cannot: their bytes are no text, or they hold a
// carriage return alone, which ends a pasted line as it does not in a file
// (the stations files' table holds such rows).
export function pastableRows(rows) {
  const pastable = [];
  let notText = 0;
  for (const row of rows) {
    const input = asText(row.input);
    if (input === null)
      ++notText;
    else if (!/\r(?!\r*\n)/.test(input))
      pastable.push({ name: row.name, input, output: row.output });
  }
  return { pastable, notText, loneReturn: rows.length - notText - pastable.length };
}
