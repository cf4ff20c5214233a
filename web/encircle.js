// The page around the program: a screen that shows what the program writes,
// with each entry echoed in place as a terminal echoes it, an entry line,
// and a picture of the stations and their circle. The module is the whole
// program; the page runs it once for each line entered, over every line
// typed so far, and then draws what the module gives: where the dialogue
// is, the stations, their rectangle, the circle, the stations on it and
// the one that does not seem to belong. It computes none of it.

const SVG = 'http://www.w3.org/2000/svg';
// The dialogue's states, as the module numbers them (src/main_web.cpp).
const STATES = [null, 'north', 'east', 'key', 'result', 'ended'];

const screen = document.getElementById('screen');
// A browser in a locked-down mode may have no WebAssembly: the page says
// so, in place of an empty screen, and goes no further.
if (typeof WebAssembly !== 'object') {
  screen.textContent = 'This page needs WebAssembly, which this browser has turned off.';
  throw new Error('no WebAssembly');
}
const module = await WebAssembly.compile(Uint8Array.from(atob('@ENCIRCLE_MODULE@'), (c) => c.charCodeAt(0)));

// Characters that change how the text around them looks (the
// bidirectional controls, the zero-width ones, U+FEFF) are echoed as their
// names: what is shown is what was typed.
const HIDDEN = /[\u200B-\u200F\u202A-\u202E\u2060-\u2069\uFEFF]/g;
const visible = (text) => text.replace(HIDDEN, (c) => `<U+${c.codePointAt(0).toString(16).toUpperCase()}>`);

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

// Everything typed so far, as the program reads it.
let typed = new Uint8Array(0);
let state = 'north';

// The module, instantiated once: each run starts the program afresh, which
// sets up everything it keeps. A read is given the next line typed, as a
// terminal gives it; the first read that finds no line left is where the
// program waits for the user, and nothing it does after that counts.
// The next line feed is found once per line, not once per read: a long
// line is read in many blocks, and scanning its rest for each one would cost
// the square of its length.
const run = { position: 0, lineFeed: -1, waiting: false, echo: false, shown: [], output: null, echoed: null };
const instance = new WebAssembly.Instance(module, {
  page: {
    read(pointer, size) {
      if (run.waiting || run.position >= typed.length) {
        run.waiting = true;
        return 0;
      }
      if (run.lineFeed < run.position) {
        run.lineFeed = typed.indexOf(10, run.position);
        if (run.lineFeed < 0) run.lineFeed = typed.length;
      }
      const end = Math.min(run.lineFeed + 1, typed.length, run.position + size);
      const line = typed.subarray(run.position, end);
      new Uint8Array(instance.exports.memory.buffer, pointer, line.length).set(line);
      run.position = end;
      if (run.echo) {
        const last = line.length > 1 && line[line.length - 1] === 10 && line[line.length - 2] === 13;
        run.shown.push(visible(run.echoed.decode(last ? line.subarray(0, line.length - 2) : line, { stream: !last })));
        if (last) run.shown.push('\n');
      }
      return line.length;
    },
    write(fd, pointer, size) {
      if (run.echo && !run.waiting && (fd === 1 || fd === 2))
        run.shown.push(run.output.decode(new Uint8Array(instance.exports.memory.buffer, pointer, size), { stream: true }));
    },
  },
});
const exports = instance.exports;

function runModule() {
  Object.assign(run, { position: 0, lineFeed: -1, waiting: false, echo: true, shown: [], output: new TextDecoder(),
    // A U+FEFF that begins a line is the user's, and is shown.
    echoed: new TextDecoder('utf-8', { ignoreBOM: true }) });
  exports.run();
  return run.shown.join('');
}

// A text the module wrote into its memory, ended by a NUL.
function textAt(pointer) {
  const bytes = new Uint8Array(exports.memory.buffer, pointer);
  return new TextDecoder().decode(bytes.subarray(0, bytes.indexOf(0)));
}

const nauticalMiles = (gridUnits) => textAt(exports.nauticalMilesText(gridUnits));

function lastLine(text) {
  const lines = text.split('\n');
  return lines.length > 1 ? lines[lines.length - 2] : '';
}

function update() {
  // The benchmark reads the last update's figures; no more are kept.
  performance.clearMeasures();
  const started = performance.now();
  const text = runModule();
  performance.measure('encircle-program', { start: started });
  screen.textContent = text;
  screen.scrollTop = screen.scrollHeight;
  state = STATES[exports.dialogueState()];
  const last = lastLine(text);
  entry.disabled = state === 'result' || state === 'ended';
  // Waiting, the label is the program's own prompt, or its message.
  entryLabel.textContent = entry.disabled ? 'The list is done' : last;
  if (state === 'result') outcome.textContent = 'Result: ' + last;
  else if (state === 'ended') outcome.textContent = 'Over the limit: a 51st station was refused, and no circle was computed.';
  else if (state === 'key') outcome.textContent = 'Over the limit of 50 stations: press any key to end the run.';
  else outcome.textContent = '';
  draw();
  // For the benchmark: how long the run and the drawing took.
  performance.measure('encircle-update', { start: started });
  // Once the run has ended, the focus goes to what starts again, never to
  // the page's body.
  if (!entry.disabled) entry.focus();
  else if (document.activeElement === entry || document.activeElement === document.body) newListButton.focus();
}

function encode(text) {
  return new TextEncoder().encode(text);
}

function append(text) {
  forgetUndo();
  const bytes = encode(text);
  const joined = new Uint8Array(typed.length + bytes.length);
  joined.set(typed);
  joined.set(bytes, typed.length);
  typed = joined;
}

// New list, and Escape in the entry line, can be undone until the next
// entry: the list typed so far and the entry line come back as they were.
let undoable = null;

function forgetUndo() {
  undoable = null;
  undoButton.hidden = true;
}

function newList() {
  if (typed.length > 0 || entry.value !== '') {
    undoable = { typed, value: entry.value };
    undoButton.hidden = false;
  }
  typed = new Uint8Array(0);
  entry.value = '';
  detail.textContent = '';
  update();
}

function undo() {
  if (undoable === null) return;
  ({ typed } = undoable);
  entry.value = undoable.value;
  forgetUndo();
  detail.textContent = '';
  update();
  if (entry.disabled) newListButton.focus();
}

// --- The picture, in grid units: x is the east value, y the north value
// under a flip, so that north is up.

function element(name, attributes, parent) {
  const node = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, String(value));
  if (parent) parent.appendChild(node);
  return node;
}

// A round step for about `count` ticks over `span`: 1, 2 or 5 times a power of ten.
function niceStep(span, count) {
  const raw = span / count;
  const power = 10 ** Math.floor(Math.log10(raw));
  for (const factor of [1, 2, 5, 10]) if (factor * power >= raw) return factor * power;
  return 10 * power;
}

// What the module gives of the stations and their circle.
function measured() {
  const count = exports.stationCount();
  const stations = [];
  for (let i = 0; i < count; ++i) {
    stations.push({
      north: exports.stationNorth(i), east: exports.stationEast(i), atRadius: exports.isAtRadius(i) === 1,
      distance: exports.distance(i), radiusWithout: exports.radiusWithout(i),
    });
  }
  return {
    stations, north: exports.northCenter(), east: exports.eastCenter(), radius: exports.radius(),
    bounds: { northMin: exports.northMin(), northMax: exports.northMax(), eastMin: exports.eastMin(), eastMax: exports.eastMax() },
    suspect: exports.suspect(),
  };
}

function draw() {
  const { stations, north, east, radius, bounds, suspect: judged } = measured();
  picture.replaceChildren();
  savePictureButton.disabled = stations.length === 0;
  if (stations.length === 0) {
    // Nothing to draw yet: no axes around a point that no one typed.
    picture.setAttribute('viewBox', '0 0 100 100');
    element('text', { class: 'note', x: 50, y: 50, 'font-size': 5, 'text-anchor': 'middle' }, picture).textContent =
      'Type the first station to see it here';
    caption.textContent = 'No stations yet: the picture shows them as they are typed.';
    picture.setAttribute('aria-label', caption.textContent);
    suspectNote.textContent = '';
    return;
  }
  // Over the limit no circle was computed: the stations stored, and no more.
  const circled = state !== 'key' && state !== 'ended';
  const suspect = circled ? judged : -1;

  // The view: the circle and a margin, square, whatever the values.
  const half = Math.max(radius, 20) * 1.18 + 4;
  const left = east - half;
  const top = -(north + half);
  const size = 2 * half;
  const unit = size / 100;  // a hundredth of the view, for marks and text
  picture.setAttribute('viewBox', `${left} ${top} ${size} ${size}`);
  picture.setAttribute('data-units', 'grid');
  element('rect', { class: 'frame', x: left, y: top, width: size, height: size, 'vector-effect': 'non-scaling-stroke' }, picture);

  // Ticks in grid units along the bottom and the left edge.
  const step = niceStep(size, 5);
  const ticks = element('g', { class: 'axes' }, picture);
  // Labels keep clear of the edges and of the corner the two axes share.
  for (let value = Math.ceil(left / step) * step; value <= left + size; value += step) {
    if (value < left + 10 * unit || value > left + size - 5 * unit) continue;
    element('line', { class: 'tick', x1: value, y1: top + size, x2: value, y2: top + size - 2 * unit, 'vector-effect': 'non-scaling-stroke' }, ticks);
    element('text', { class: 'label', x: value, y: top + size - 3 * unit, 'font-size': 3 * unit, 'text-anchor': 'middle' }, ticks).textContent = String(value);
  }
  for (let value = Math.ceil((north - half) / step) * step; value <= north + half; value += step) {
    if (value < north - half + 6 * unit || value > north + half - 3 * unit) continue;
    element('line', { class: 'tick', x1: left, y1: -value, x2: left + 2 * unit, y2: -value, 'vector-effect': 'non-scaling-stroke' }, ticks);
    element('text', { class: 'label', x: left + 3 * unit, y: -value + unit, 'font-size': 3 * unit }, ticks).textContent = String(value);
  }

  const flipped = element('g', { class: 'grid', transform: 'scale(1 -1)' }, picture);
  const labels = element('g', { class: 'numbers' }, picture);
  element('rect', {
    class: 'bounds', x: bounds.eastMin, y: bounds.northMin, width: bounds.eastMax - bounds.eastMin,
    height: bounds.northMax - bounds.northMin, 'vector-effect': 'non-scaling-stroke',
  }, flipped);
  const farthest = stations.map((s) => circled && s.atRadius);
  if (circled) {
    element('circle', { class: 'circle', cx: east, cy: north, r: radius, 'vector-effect': 'non-scaling-stroke' }, flipped);
    const first = farthest.indexOf(true);
    if (first >= 0 && radius > 0)
      element('line', { class: 'radius-line', x1: east, y1: north, x2: stations[first].east, y2: stations[first].north, 'vector-effect': 'non-scaling-stroke' }, flipped);
    element('path', {
      class: 'center-cross', d: `M ${east - 2.5 * unit} ${north} H ${east + 2.5 * unit} M ${east} ${north - 2.5 * unit} V ${north + 2.5 * unit}`,
      'vector-effect': 'non-scaling-stroke',
    }, flipped);
    element('circle', { class: 'center', cx: east, cy: north, r: 0.6 * unit }, flipped)
      .appendChild(element('title', {})).textContent = `Center: north ${north}, east ${east}`;
  }

  stations.forEach((station, i) => {
    const number = i + 1;
    const words = `Station ${number}: north ${station.north}, east ${station.east}` + (farthest[i] ? ', at the radius' : '') +
      (i === suspect ? ', does not seem to belong' : '');
    const more = circled ? `${words}; ${nauticalMiles(station.distance)} nautical miles from the center; ` +
      `the radius without it: ${nauticalMiles(station.radiusWithout)} nautical miles` : words;
    if (farthest[i]) element('circle', { class: 'farthest-ring', cx: station.east, cy: station.north, r: 2.2 * unit, 'vector-effect': 'non-scaling-stroke' }, flipped);
    if (i === suspect) {
      element('path', {
        class: 'suspect-mark', d: `M ${station.east - 2.6 * unit} ${station.north - 2.6 * unit} L ${station.east + 2.6 * unit} ${station.north + 2.6 * unit} ` +
          `M ${station.east - 2.6 * unit} ${station.north + 2.6 * unit} L ${station.east + 2.6 * unit} ${station.north - 2.6 * unit}`,
        'vector-effect': 'non-scaling-stroke',
      }, flipped);
    }
    const kinds = ['station', farthest[i] ? 'farthest' : '', i === suspect ? 'suspect' : ''].filter(Boolean).join(' ');
    const dot = element('circle', {
      class: kinds, cx: station.east, cy: station.north, r: 1.2 * unit,
      tabindex: 0, role: 'img', 'aria-label': more, 'data-number': number,
    }, flipped);
    element('title', {}, dot).textContent = words;
    const show = () => { detail.textContent = more; };
    dot.addEventListener('focus', show);
    dot.addEventListener('mouseenter', show);
    dot.addEventListener('click', show);
    element('text', { class: 'number', x: station.east + 1.6 * unit, y: -station.north - 1.6 * unit, 'font-size': 3.2 * unit }, labels).textContent = String(number);
  });

  // A scale bar of a round number of nautical miles, about a fifth of the view.
  const gridUnitsPerMile = 1 / exports.nauticalMiles(1);
  const miles = niceStep(size / gridUnitsPerMile, 5);
  const bar = miles * gridUnitsPerMile;
  const barRight = left + size - 4 * unit;
  const barY = top + 6 * unit;
  element('path', { class: 'scale-bar', d: `M ${barRight - bar} ${barY - unit} V ${barY} H ${barRight} V ${barY - unit}`, fill: 'none', 'vector-effect': 'non-scaling-stroke' }, picture);
  element('text', { class: 'label', x: barRight - bar / 2, y: barY - 1.5 * unit, 'font-size': 3 * unit, 'text-anchor': 'middle' }, picture).textContent = `${miles} nmi`;

  if (!circled) {
    caption.textContent = `${stations.length} stations stored; over the limit, no circle was computed. North is up, east is right.`;
  } else {
    const at = farthest.map((far, i) => (far ? i + 1 : 0)).filter(Boolean);
    caption.textContent = `${stations.length} station${stations.length === 1 ? '' : 's'}; center north ${north}, east ${east}; ` +
      `radius ${nauticalMiles(radius)} nautical miles (${radius.toFixed(2)} grid units); ` +
      `at the radius: station${at.length === 1 ? '' : 's'} ${at.join(', ')}. North is up, east is right.`;
  }
  picture.setAttribute('aria-label', caption.textContent);
  if (suspect >= 0) {
    const s = stations[suspect];
    suspectNote.textContent = `Station ${suspect + 1} (north ${s.north}, east ${s.east}) does not seem to belong: ` +
      `without it the radius is ${nauticalMiles(s.radiusWithout)} nautical miles. A value typed wrong?`;
  } else {
    suspectNote.textContent = '';
  }
}

// A copy of the picture that stands on its own: its style inside it, the
// page's background behind it, and what it shows in its title.
function savePicture() {
  const copy = picture.cloneNode(true);
  copy.setAttribute('xmlns', SVG);
  copy.setAttribute('width', '800');
  copy.setAttribute('height', '800');
  const [left, top, width, height] = picture.getAttribute('viewBox').split(' ');
  const background = document.createElementNS(SVG, 'rect');
  Object.entries({ class: 'background', x: left, y: top, width, height, fill: getComputedStyle(document.body).backgroundColor })
    .forEach(([key, value]) => background.setAttribute(key, value));
  copy.insertBefore(background, copy.firstChild);

  const style = document.createElementNS(SVG, 'style');
  style.textContent = `text { font-family: sans-serif; } .frame, .tick, .bounds { fill: none; stroke: #777; }
.label, .note { fill: #555; } .bounds { stroke-dasharray: 6 4; } .circle { fill: none; stroke: #0b5cad; stroke-width: 2; }
.radius-line { stroke: #0b5cad; stroke-dasharray: 2 3; } .center-cross { stroke: #000; stroke-width: 2; }
.center, .station, .number { fill: #000; } .station.farthest { fill: #a3162a; }
.farthest-ring { fill: none; stroke: #a3162a; stroke-width: 2; } .scale-bar { stroke: #000; stroke-width: 2; }
.station.suspect { fill: #a04b00; } .suspect-mark { fill: none; stroke: #a04b00; stroke-width: 2.5; }`;
  copy.insertBefore(style, copy.firstChild);
  // The title comes first, as an SVG viewer looks for it.
  const title = document.createElementNS(SVG, 'title');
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

entry.addEventListener('keydown', (event) => {
  // Once the run has ended, no key in the entry line changes anything (a
  // disabled field still gets keys in some browsers); an entry being
  // composed is not the user's yet.
  if (entry.disabled || event.isComposing) {
    if (entry.disabled) event.preventDefault();
    return;
  }
  if (event.key === 'Escape') {
    event.preventDefault();
    newList();
  } else if (state === 'key' && !event.ctrlKey && !event.metaKey && !event.altKey && (event.key === 'Enter' || event.key.length === 1)) {
    // The key after the limit ends the run; Enter is a line end.
    event.preventDefault();
    append(event.key === 'Enter' ? '\n' : event.key);
    entry.value = '';
    update();
  } else if (event.key === 'Enter') {
    event.preventDefault();
    append(entry.value + '\n');
    entry.value = '';
    update();
  }
});

// Pasted or dropped lines are entries, each as if typed and ended with
// Enter; what follows the last line end stays in the entry line. A drop
// would otherwise put the lines' text into the one line, and lose the rest.
function enterLines(event, text) {
  if (entry.disabled || !text.includes('\n')) return;
  event.preventDefault();
  const whole = entry.value.slice(0, entry.selectionStart) + text + entry.value.slice(entry.selectionEnd);
  const end = whole.lastIndexOf('\n') + 1;
  append(whole.slice(0, end));
  entry.value = whole.slice(end);
  update();
}
entry.addEventListener('paste', (event) => enterLines(event, event.clipboardData.getData('text/plain')));
entry.addEventListener('drop', (event) => enterLines(event, event.dataTransfer.getData('text/plain')));
document.getElementById('entry-form').addEventListener('submit', (event) => event.preventDefault());
// A stations file, opened or dropped: its lines are entered as a paste
// enters them. A UTF-8 mark that begins the file is no part of its first
// line; a last line without its line end still counts.
async function openStationsFile(file) {
  if (entry.disabled) newList();
  let text = (await file.text()).replace(/^\uFEFF/, '');
  if (text !== '' && !text.endsWith('\n')) text += '\n';
  append(text);
  update();
}

// The lines typed so far, as a file that the program, given it, turns into
// the same dialogue: LF line ends.
function saveList() {
  const text = new TextDecoder().decode(typed).replaceAll('\r\n', '\n');
  download(new Blob([text], { type: 'text/plain' }), 'stations.txt');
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
// Leaving the page with a list typed asks first.
window.addEventListener('beforeunload', (event) => {
  if (typed.length === 0) return;
  event.preventDefault();
  event.returnValue = '';
});
newListButton.addEventListener('click', newList);
undoButton.addEventListener('click', undo);
savePictureButton.addEventListener('click', savePicture);

update();
performance.mark('encircle-first-prompt');
document.documentElement.dataset.ready = 'true';
