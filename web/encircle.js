// The page around the program: a screen that shows what the program writes,
// with each entry echoed in place as a terminal echoes it, an entry line,
// and a picture of the stations and their circle. The module is the whole
// program; the page runs it once for each line entered, over every line
// typed so far, and then draws what the module gives: where the dialogue
// is, the stations, their rectangle, the circle, the stations on it and
// the one that does not seem to belong. It computes none of it. The
// picture's drawing is in web/picture.js, joined before this at build.

const SVG = 'http://www.w3.org/2000/svg';

const screen = document.getElementById('screen');
// A browser in a locked-down mode may have no WebAssembly: the page says
// so, in place of an empty screen, and goes no further.
if (typeof WebAssembly !== 'object') {
  screen.textContent = 'This page needs WebAssembly, which this browser has turned off.';
  throw new Error('no WebAssembly');
}
const module = await WebAssembly.compile(Uint8Array.from(atob('@ENCIRCLE_MODULE@'), (c) => c.charCodeAt(0)));

// Characters that show as nothing or change how the text around them looks
// (the control characters, the bidirectional controls, the zero-width
// ones, U+FEFF) are echoed as their names: what is shown is what was typed.
const HIDDEN = /[\u0000-\u0009\u000B-\u001F\u007F\u200B-\u200F\u202A-\u202E\u2060-\u2069\uFEFF]/g;
const visible = (text) =>
    text.replace(HIDDEN, (c) => `<U+${c.codePointAt(0).toString(16).toUpperCase().padStart(4, '0')}>`);

const entry = document.getElementById('entry');
const entryLabel = document.getElementById('entry-label');
const outcome = document.getElementById('outcome');
const picture = document.getElementById('picture');
const caption = document.getElementById('picture-caption');
const detail = document.getElementById('station-detail');
const suspectNote = document.getElementById('suspect-note');
const savePictureButton = document.getElementById('save-picture');
const newListButton = document.getElementById('new-list');
const undoButton = document.getElementById('undo');
const stationTotal = document.getElementById('station-total');
const stationRows = document.getElementById('station-rows');
const announcer = document.getElementById('announcer');

// Everything entered so far, as the program reads it, and whether the
// input ends there, as a file's does (a stations file opened), or goes on
// at the keyboard.
let typed = new Uint8Array(0);
let inputEnds = false;
let state = 'north';
const done = () => state === 'result' || state === 'ended' || state === 'refused';

// The module, instantiated once: each run starts the program afresh, which
// sets up everything it keeps. A read is given the next line typed, as a
// terminal gives it; the first read that finds no line left is where the
// program waits for the user, and nothing it does after that counts.
// The next line feed is found once per line, not once per read: a long
// line is read in many blocks, and scanning its rest for each one would cost
// the square of its length. Each run has a state of its own.
let run = null;
// The next piece of the current line, at most size bytes: up to its line
// feed, which the piece holds; null where no line is left.
function nextPiece(size) {
  if (run.waiting || run.position >= typed.length) return null;
  if (run.lineFeed < run.position) {
    run.lineFeed = typed.indexOf(10, run.position);
    if (run.lineFeed < 0) run.lineFeed = typed.length;
  }
  const end = Math.min(run.lineFeed + 1, typed.length, run.position + size);
  const piece = typed.subarray(run.position, end);
  run.position = end;
  if (piece[piece.length - 1] === 10) run.lineEnds.push(end);
  return piece;
}

// A piece as a terminal echoes it: a line's end as a line feed alone.
function echo(piece) {
  const last = piece.length > 0 && piece[piece.length - 1] === 10;
  const cut = last ? (piece.length > 1 && piece[piece.length - 2] === 13 ? 2 : 1) : 0;
  run.shown.push(visible(run.echoed.decode(piece.subarray(0, piece.length - cut), { stream: !last })));
  if (last) run.shown.push('\n');
}

const instance = new WebAssembly.Instance(module, {
  page: {
    read(pointer, size) {
      const piece = nextPiece(size);
      if (piece === null) {
        run.waiting = !inputEnds;
        return 0;
      }
      new Uint8Array(instance.exports.memory.buffer, pointer, piece.length).set(piece);
      // A file's lines are not echoed: the screen holds what the program
      // writes, as when it is given the file.
      if (!inputEnds) echo(piece);
      return piece.length;
    },
    write(fd, pointer, size) {
      if (!run.waiting && (fd === 1 || fd === 2))
        run.shown.push(
            run.output.decode(new Uint8Array(instance.exports.memory.buffer, pointer, size), { stream: true }));
    },
  },
});
const exports = instance.exports;

function runModule() {
  run = {
    position: 0,
    lineFeed: -1,
    lineEnds: [],
    waiting: false,
    shown: [],
    output: new TextDecoder(),
    // A U+FEFF that begins a line is the user's, and is shown.
    echoed: new TextDecoder('utf-8', { ignoreBOM: true })
  };
  exports.run(inputEnds ? 1 : 0);
  return run.shown.join('');
}

// A text the module wrote into its memory, ended by a NUL.
function textAt(pointer) {
  const bytes = new Uint8Array(exports.memory.buffer, pointer);
  return new TextDecoder().decode(bytes.subarray(0, bytes.indexOf(0)));
}

// The line before the screen's last line feed: the prompt, the message or
// the result.
function lastLine(text) {
  const end = text.lastIndexOf('\n');
  return end < 0 ? '' : text.slice(text.lastIndexOf('\n', end - 1) + 1, end);
}

// The screen shows the run's text. An entry most often adds to what is
// shown: then only the new part is added, and a long line shown before is
// not laid out again.
let shownText = '';

function show(text) {
  if (text.length > shownText.length && text.startsWith(shownText))
    screen.append(text.slice(shownText.length));
  else
    screen.textContent = text;
  shownText = text;
  screen.scrollTop = screen.scrollHeight;
}

// What the entry line is for, and what the run came to.
function showState(last) {
  // Waiting, the label is the program's own prompt, or its message.
  entryLabel.textContent = done() ? 'The list is done: type a value to start a new list' : last;
  const count = exports.stationCount();
  const outcomes = {
    result: `Result: ${last}`,
    // Over the limit, the list holds as many stations as the program keeps.
    ended: `Over the limit: station ${count + 1} was refused, and no circle was computed. ` +
        `Undo brings back the ${count} stations.`,
    key: `Over the limit of ${count} stations: press any key to end the run.`,
    refused: 'The input was refused, and no circle was computed.',
  };
  if (state === 'north' && count === exports.stationLimit())
    outcome.textContent =
        `The list is full: ${count} stations. Enter alone ends it; a ${count + 1}st station is refused.`;
  else
    outcome.textContent = outcomes[state] ?? '';
}

// A screen reader hears each new prompt, and the result once: the words
// change with every entry, so that two prompts alike are both announced.
// The suspect's words are heard after the station that brings them, once,
// and again with the result.
let heardSuspect = '';

function announce(last) {
  let words = outcome.textContent;
  const suspect = suspectWords();
  if (state === 'north' || state === 'east') {
    words = `Station ${exports.stationCount() + 1}: ${last}`;
    if (suspect !== heardSuspect && suspect !== '') words += ' ' + suspect;
  } else if (state === 'key') {
    words = last;
  } else if (state === 'result' && suspect !== '') {
    words += ' ' + suspect;
  }
  heardSuspect = suspect;
  if (announcer.textContent !== words) announcer.textContent = words;
}

function update() {
  const before = state;
  const text = runModule();
  show(text);
  // Where the dialogue is, by the module's own name for it.
  state = textAt(exports.dialogueState());
  const last = lastLine(text);
  showState(last);
  draw();
  announce(last);
  keepRefusedList(before);
  // A station completed in a new list ends what Undo could bring back.
  if (undoable !== null && exports.stationCount() > undoable.stations) forgetUndo();
  entry.focus();
}

function encode(text) {
  return new TextEncoder().encode(text);
}

function append(text) {
  const bytes = encode(text);
  const joined = new Uint8Array(typed.length + bytes.length);
  joined.set(typed);
  joined.set(bytes, typed.length);
  typed = joined;
}

// What Undo brings back, as it was: the list before New list, Escape or a
// file, until a station of the new list is completed (stations: how many
// the list on screen may hold before it is forgotten); or, once a 51st
// station was refused, the stations before it, at the prompt that ends
// their list.
let undoable = null;

function keepForUndo(stations) {
  undoable = { typed, inputEnds, value: entry.value, stations };
  undoButton.hidden = false;
}

function forgetUndo() {
  undoable = null;
  undoButton.hidden = true;
}

function startOver(bytes, ends) {
  typed = bytes;
  inputEnds = ends;
  entry.value = '';
  detail.textContent = '';
  update();
}

// A list with no station keeps what Undo holds already.
function newList() {
  if ((typed.length > 0 || entry.value !== '') && (undoable === null || exports.stationCount() > 0)) keepForUndo(0);
  startOver(new Uint8Array(0), false);
}

// Over the limit, once it is reached: the lines before the refused station,
// two a station.
const overLimit = (dialogue) => dialogue === 'key' || dialogue === 'ended';

function keepRefusedList(before) {
  if (!overLimit(state) || overLimit(before)) return;
  const end = run.lineEnds[2 * exports.stationCount() - 1];
  undoable = { typed: typed.slice(0, end), inputEnds: false, value: '', stations: Infinity };
  undoButton.hidden = false;
}

function undo() {
  if (undoable === null) return;
  const kept = undoable;
  forgetUndo();
  startOver(kept.typed, kept.inputEnds);
  entry.value = kept.value;
}

// --- The picture, drawn by web/picture.js from what the module gives of
// the stations and their circle.
function measured() {
  const count = exports.stationCount();
  const stations = [];
  for (let i = 0; i < count; ++i) {
    stations.push({
      number: i + 1,
      north: exports.stationNorth(i),
      east: exports.stationEast(i),
      atRadius: exports.isAtRadius(i) === 1,
      // In nautical miles, as the result line writes them.
      distanceMiles: textAt(exports.distanceText(i)),
      radiusWithoutMiles: textAt(exports.radiusWithoutText(i)),
    });
  }
  return {
    stations,
    center: { north: exports.northCenter(), east: exports.eastCenter() },
    radius: exports.radius(),
    radiusText: { miles: textAt(exports.radiusText()), gridUnits: textAt(exports.radiusGridUnitsText()) },
    circled: exports.hasCircle() === 1,
    bounds: {
      northMin: exports.northMin(),
      northMax: exports.northMax(),
      eastMin: exports.eastMin(),
      eastMax: exports.eastMax()
    },
    suspect: exports.suspect(),
    limits: { gridMax: exports.gridMax(), milesPerGridUnit: exports.nauticalMilesPerGridUnit() },
  };
}

function drawInvitation() {
  picture.setAttribute('viewBox', '0 0 100 100');
  element('text', { class: 'note', x: 50, y: 50, 'font-size': 5, 'text-anchor': 'middle' }, picture).textContent =
      'Type the first station to see it here';
  caption.textContent = 'No stations yet: the picture shows them as they are typed.';
  picture.setAttribute('aria-label', caption.textContent);
  suspectNote.textContent = '';
  listStations([], false, -1);
}

let drawnWidth = 0;

function draw() {
  const { stations, center, radius, radiusText, bounds, suspect: judged, circled, limits } = measured();
  picture.replaceChildren();
  savePictureButton.disabled = stations.length === 0;
  drawnWidth = pictureWidth();
  if (stations.length === 0) {
    drawInvitation();
    return;
  }
  // Over the limit no circle is reported: the stations stored, and no more.
  const suspect = circled ? judged : -1;
  const far = stations.map((s) => circled && s.atRadius);
  const view = viewOf(center, radius, drawnWidth, limits);
  const grid = drawFrame(view);
  const { eastMin, eastMax, northMin, northMax } = bounds;
  const rectangle = { class: 'bounds', x: eastMin, y: northMin, width: eastMax - eastMin, height: northMax - northMin };
  element('rect', rectangle, grid);
  const obstacles = circled ? [drawCircle(view, { center, radius, stations, far }, grid)] : [];
  // Stations on one point share a label.
  const points = new Map();
  stations.forEach((station, i) => {
    const reach = drawStation(view, station, { far: far[i], suspect: i === suspect }, circled, grid);
    const at = view.toPixels(station.east, station.north);
    obstacles.push(square(at.x, at.y, reach));
    const key = `${station.north} ${station.east}`;
    if (!points.has(key)) points.set(key, {...at, reach: 0, numbers: [] });
    const point = points.get(key);
    point.numbers.push(station.number);
    point.reach = Math.max(point.reach, reach);
  });
  drawNumbers(view, [...points.values()], obstacles, center);
  describePicture(stations, far, suspect, circled, radiusText, center);
  listStations(stations, circled, suspect, far);
}

// The caption, the words beside the picture, and the picture's name.
function describePicture(stations, far, suspect, circled, radiusText, center) {
  if (!circled) {
    caption.textContent = `${stations.length} stations stored; over the limit, no circle was computed. ` +
        'North is up, east is right.';
  } else {
    const at = stations.filter((_, i) => far[i]).map((s) => s.number);
    caption.textContent = `${stations.length} station${stations.length === 1 ? '' : 's'}; ` +
        `center north ${center.north}, east ${center.east}; radius ${radiusText.miles} nautical miles ` +
        `(${radiusText.gridUnits} grid units); at the radius: station${at.length === 1 ? '' : 's'} ${at.join(', ')}. ` +
        'North is up, east is right.';
  }
  picture.setAttribute('aria-label', caption.textContent);
  if (suspect >= 0) {
    const s = stations[suspect];
    const words = document.createElement('span');
    words.className = 'words';
    words.textContent = `Station ${s.number} (north ${s.north}, east ${s.east}) does not seem to belong: ` +
        `without it the radius is ${s.radiusWithoutMiles} nautical miles. A value typed wrong?`;
    const change = document.createElement('button');
    change.type = 'button';
    change.textContent = `Change station ${s.number}`;
    change.addEventListener('click', () => fieldOf(s.number, 'north')?.focus());
    const remove = removeButton(suspect);
    remove.tabIndex = 0;
    remove.textContent = `Remove station ${s.number}`;
    suspectNote.replaceChildren(words, ' ', change, ' ', remove);
  } else {
    suspectNote.replaceChildren();
  }
}

// The words that name the suspect, without its controls.
const suspectWords = () => suspectNote.querySelector('.words')?.textContent ?? '';

// The stations as a table, for whoever reads the page by other means than
// the picture, and for anyone who wants every figure at once.
function listStations(stations, circled, suspect, far = []) {
  stationTotal.textContent = String(stations.length);
  stationRows.replaceChildren();
  for (const [i, s] of stations.entries()) {
    const row = stationRows.insertRow();
    row.tabIndex = -1;
    row.dataset.number = String(s.number);
    row.insertCell().textContent = String(s.number);
    for (const axis of ['north', 'east']) row.insertCell().append(valueField(i, axis, s[axis]));
    const marks = [far[i] ? 'at the radius' : '', i === suspect ? 'does not seem to belong' : ''];
    for (const value
             of [circled ? s.distanceMiles : '', circled ? s.radiusWithoutMiles : '', marks.filter(Boolean).join('; ')])
      row.insertCell().textContent = String(value);
    row.insertCell().append(removeButton(i));
  }
}

// --- Changing a station: its north or east line, or both, in the bytes
// entered, and a new run over them, as if the corrected values had been
// typed. Undo takes the change back.

// Line i of the run on screen: where it starts, where its text ends (before
// a LF, or a CR LF), and where it ends.
function lineAt(i) {
  const start = i === 0 ? 0 : run.lineEnds[i - 1];
  const end = run.lineEnds[i] ?? typed.length;
  let text = end;
  if (text > start && typed[text - 1] === 10) {
    --text;
    if (text > start && typed[text - 1] === 13) --text;
  }
  return { start, text, end };
}

function joined(...parts) {
  const bytes = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
  let at = 0;
  for (const part of parts) {
    bytes.set(part, at);
    at += part.length;
  }
  return bytes;
}

function changeEntries(bytes) {
  keepForUndo(Infinity);
  const kept = undoable;
  typed = bytes;
  detail.textContent = '';
  update();
  // A station completed after the change ends what Undo holds, as after New list.
  if (undoable === kept) kept.stations = exports.stationCount();
}

// A station's value changed: its line holds the new text, its line end stays.
function changeValue(index, axis, text) {
  const line = lineAt(2 * index + (axis === 'east' ? 1 : 0));
  changeEntries(joined(typed.subarray(0, line.start), encode(text), typed.subarray(line.text)));
}

function removeStation(index) {
  const north = lineAt(2 * index);
  const east = lineAt(2 * index + 1);
  changeEntries(joined(typed.subarray(0, north.start), typed.subarray(east.end)));
}

const fieldOf = (number, axis) => {
  stationRows.closest('details').open = true;
  return stationRows.querySelector(`tr[data-number="${number}"] input[data-axis="${axis}"]`);
};

// A field of the table: Enter applies what it holds, Escape puts the value
// back.
function valueField(index, axis, value) {
  const field = document.createElement('input');
  field.type = 'text';
  field.inputMode = 'numeric';
  field.value = String(value);
  field.tabIndex = -1;
  field.dataset.axis = axis;
  field.setAttribute('aria-label', `${axis === 'north' ? 'North' : 'East'} of station ${index + 1}`);
  field.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      if (field.value !== String(value)) changeValue(index, axis, field.value);
    } else if (event.key === 'Escape') {
      event.preventDefault();
      event.stopPropagation();
      field.value = String(value);
      field.closest('tr').focus();
    }
  });
  return field;
}

function removeButton(index) {
  const button = document.createElement('button');
  button.type = 'button';
  button.tabIndex = -1;
  button.textContent = 'Remove';
  button.setAttribute('aria-label', `Remove station ${index + 1}`);
  button.addEventListener('click', () => removeStation(index));
  return button;
}

// The table is one Tab stop; the arrow keys, Home and End move along its
// rows, and the station of the row under the focus or the pointer is
// chosen in the picture.
const stationTable = document.getElementById('station-table');
// A field reached by the arrows has its text chosen, so that a value typed
// replaces it and the next arrow goes on.
function reach(control) {
  control.focus();
  if (control.localName === 'input') control.select();
}

// In a row, the right and left arrows go along its controls: its fields (at
// the end or the start of their text) and its Remove button.
stationTable.addEventListener('keydown', (event) => {
  const rows = [...stationRows.rows];
  const row = document.activeElement.closest?.('tr');
  if (row && row !== document.activeElement && (event.key === 'ArrowLeft' || event.key === 'ArrowRight')) {
    const controls = [row, ...row.querySelectorAll('input, button')];
    const here = document.activeElement;
    const inText = here.localName === 'input';
    if (inText && event.key === 'ArrowLeft' && here.selectionStart > 0) return;
    if (inText && event.key === 'ArrowRight' && here.selectionEnd < here.value.length) return;
    event.preventDefault();
    const at = controls.indexOf(here) + (event.key === 'ArrowRight' ? 1 : -1);
    reach(controls[Math.max(0, Math.min(at, controls.length - 1))]);
    return;
  }
  const at = rows.indexOf(document.activeElement);
  if (event.key === 'ArrowRight' && at >= 0) {
    event.preventDefault();
    reach(rows[at].querySelector('input'));
    return;
  }
  const moves = { ArrowDown: at + 1, ArrowUp: Math.max(at - 1, 0), Home: 0, End: rows.length - 1 };
  if (!(event.key in moves) || rows.length === 0 || (at < 0 && row)) return;
  event.preventDefault();
  rows[Math.min(moves[event.key], rows.length - 1)].focus();
});
for (const kind of ['focusin', 'mouseover']) {
  stationRows.addEventListener(kind, (event) => {
    const row = event.target.closest('tr');
    if (row) choose(row.dataset.number);
  });
}

// The picture is drawn for the width it is shown at: drawn again when that
// changes, as on turning a phone.
new ResizeObserver(() => {
  if (Math.abs(pictureWidth() - drawnWidth) > 0.5) draw();
}).observe(picture);

// The saved picture stands on its own: each element's paint as the page's
// style gives it, in the scheme it was drawn in, the page's background
// behind it, and what it shows in its title.
// A line that the page draws as wide in CSS px at any size
// (vector-effect: non-scaling-stroke) gets that width in the picture's own
// units, which every viewer draws alike.
const PAINT = ['fill', 'stroke', 'font-family'];

function savePicture() {
  const copy = picture.cloneNode(true);
  const copied = copy.querySelectorAll('*');
  const unit = Number(picture.getAttribute('viewBox').split(' ')[2]) / drawnWidth;
  picture.querySelectorAll('*').forEach((node, i) => {
    if (node.localName === 'title') return;
    const style = getComputedStyle(node);
    for (const property of PAINT) copied[i].setAttribute(property, style.getPropertyValue(property));
    const scale = style.getPropertyValue('vector-effect') === 'non-scaling-stroke' ? unit : 1;
    const inUnits = (length) => String(parseFloat(length) * scale);
    copied[i].setAttribute('stroke-width', inUnits(style.strokeWidth));
    const dashes = style.strokeDasharray;
    if (dashes !== 'none') copied[i].setAttribute('stroke-dasharray', dashes.split(/[ ,]+/).map(inUnits).join(' '));
  });
  copy.setAttribute('xmlns', SVG);
  const width = Math.round(drawnWidth);
  copy.setAttribute('width', String(width));
  copy.setAttribute('height', String(width));
  copy.removeAttribute('aria-labelledby');
  const [left, top, size] = picture.getAttribute('viewBox').split(' ');
  const background = element('rect', {
    class: 'background',
    x: left,
    y: top,
    width: size,
    height: size,
    fill: getComputedStyle(document.body).backgroundColor
  });
  copy.insertBefore(background, copy.firstChild);
  // The title comes first, as an SVG viewer looks for it.
  const title = element('title', {});
  title.textContent = outcome.textContent || caption.textContent;
  copy.insertBefore(title, copy.firstChild);
  const text = '<?xml version="1.0" encoding="UTF-8"?>\n' + new XMLSerializer().serializeToString(copy) + '\n';
  download(new Blob([text], { type: 'image/svg+xml' }), 'encircle.svg');
}

// Hands a file made in the page to the browser, as a download.
function download(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

// --- The keyboard, and pastes.

// A key that types a character, not one that works the page.
const typesCharacter = (event) => event.key.length === 1 && !event.ctrlKey && !event.metaKey && !event.altKey;

entry.addEventListener('keydown', (event) => {
  // An entry being composed is not the user's yet.
  if (event.isComposing) return;
  // Escape clears a value half typed first; with nothing typed, it starts a
  // new list, which Undo brings back.
  if (event.key === 'Escape') {
    event.preventDefault();
    if (entry.value !== '')
      entry.value = '';
    else
      newList();
    return;
  }
  // Once the run has ended, Enter changes nothing, and a character typed
  // starts a new list with it; the list that ended waits for Undo.
  if (done()) {
    if (event.key === 'Enter')
      event.preventDefault();
    else if (typesCharacter(event))
      newList();
    return;
  }
  // The key after the limit ends the run, Enter as a line end; elsewhere
  // Enter ends the entry.
  let entered = null;
  if (state === 'key' && (event.key === 'Enter' || typesCharacter(event)))
    entered = event.key === 'Enter' ? '\n' : event.key;
  else if (event.key === 'Enter')
    entered = entry.value + '\n';
  if (entered === null) return;
  event.preventDefault();
  append(entered);
  entry.value = '';
  update();
});

// Pasted or dropped lines are entries, each as if typed and ended with
// Enter; what follows the last line end stays in the entry line. A drop
// would otherwise put the lines' text into the one line, and lose the rest.
// A carriage return alone (old Mac text) ends a line as Enter does. After
// the result, the lines start a new list.
function enterLines(event, pasted) {
  const text = pasted.replace(/\r(?!\r*\n)/g, '\n');
  if (!text.includes('\n')) {
    if (done() && text !== '') newList();
    return;
  }
  event.preventDefault();
  if (done()) newList();
  const whole = entry.value.slice(0, entry.selectionStart) + text + entry.value.slice(entry.selectionEnd);
  const end = whole.lastIndexOf('\n') + 1;
  append(whole.slice(0, end));
  entry.value = whole.slice(end);
  update();
}
entry.addEventListener('paste', (event) => enterLines(event, event.clipboardData.getData('text/plain')));
entry.addEventListener('drop', (event) => enterLines(event, event.dataTransfer.getData('text/plain')));
document.getElementById('entry-form').addEventListener('submit', (event) => event.preventDefault());
// A stations file, opened or dropped, is a run of its own: the program is
// given the file's bytes as they are, and the end of the file is the end of
// its input, as when it reads the file itself. The list on screen goes to
// Undo.
async function openStationsFile(file) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  if (typed.length > 0 || entry.value !== '') keepForUndo(Infinity);
  startOver(bytes, true);
}

// The bytes entered, unchanged: the program, given them, writes the
// dialogue that the page showed.
function saveList() {
  download(new Blob([typed], { type: 'text/plain' }), 'stations.txt');
}

const fileInput = document.getElementById('stations-file');
document.getElementById('open-file').addEventListener('click', () => fileInput.click());
fileInput.addEventListener('change', () => {
  if (fileInput.files.length > 0) openStationsFile(fileInput.files[0]);
  fileInput.value = '';
});
document.getElementById('save-list').addEventListener('click', saveList);
document.addEventListener('dragover', (event) => {
  if (event.dataTransfer.types.includes('Files')) event.preventDefault();
});
document.addEventListener('drop', (event) => {
  if (event.dataTransfer.files.length === 0) return;
  event.preventDefault();
  openStationsFile(event.dataTransfer.files[0]);
});
// Leaving the page asks first while anything typed could be lost: a list,
// a list that Undo holds, or a value in the entry line.
window.addEventListener('beforeunload', (event) => {
  if (typed.length === 0 && undoable === null && entry.value === '') return;
  event.preventDefault();
  event.returnValue = '';
});
newListButton.addEventListener('click', newList);
undoButton.addEventListener('click', undo);
savePictureButton.addEventListener('click', savePicture);

update();
document.documentElement.dataset.ready = 'true';
