// The picture of the stations and their circle, an SVG drawn from what the
// module gives; joined to the page's script before it (web/page.cmake),
// whose elements it draws into. Its user units are grid units: x is the
// east value, y the north value under a flip, so that north is up. Marks
// and text are sized in CSS pixels of the picture as it is shown, so that
// they read the same on a phone as on a wide screen.

// Around the square plot, in CSS px: the north labels at the left, the
// scale bar above, the east labels below. Left and right add up to top
// and bottom, so the plot is square, as the grid is.
const MARGIN = {
  left: 50,
  right: 8,
  top: 28,
  bottom: 30
};
const INSET = 24;  // between the circle and the plot's edge: room for a number
const DOT = 4;  // a station's radius
const FONT = 13;  // the stations' numbers
const AXIS_FONT = 12;  // the axes' labels, and the scale bar's
const GLYPH = 0.68;  // the widest digit, in ems, with room to spare
// The least reach of the plot from its center, in grid units: stations a
// unit apart stay apart, and a single point is not a smudge.
const NEAREST = 2.5;

function element(name, attributes, parent) {
  const node = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, String(value));
  if (parent) parent.appendChild(node);
  return node;
}

// A round step for about `count` steps over `span`: 1, 2 or 5 times a
// power of ten.
function niceStep(span, count) {
  const raw = span / count;
  const power = 10 ** Math.floor(Math.log10(raw));
  const factor = [1, 2, 5, 10].find((f) => f * power >= raw);
  return Number((factor * power).toPrecision(1));
}

// The view for a picture `width` CSS px wide: the circle in the plot with
// an inset, and how many grid units a CSS px is. The rectangle lies
// inside the circle's square, so inside the plot too. The limits: the
// grid's greatest value, and the nautical miles of a grid unit.
function viewOf(center, radius, width, limits) {
  const plotPixels = width - MARGIN.left - MARGIN.right;
  const pixel = Math.max(radius, NEAREST) / (plotPixels / 2 - INSET);
  const left = center.east - (MARGIN.left + plotPixels / 2) * pixel;
  const top = -center.north - (MARGIN.top + plotPixels / 2) * pixel;
  const plot = { left: left + MARGIN.left * pixel, top: top + MARGIN.top * pixel, size: plotPixels * pixel };
  // Where a point of the grid is, in CSS px of the picture.
  const toPixels = (east, north) => ({ x: (east - left) / pixel, y: (-north - top) / pixel });
  return { left, top, size: width * pixel, pixel, plot, toPixels, limits };
}

// Station numbers, "1-3, 5" for the stations on one point.
function numbersText(numbers) {
  const runs = [];
  for (const number of numbers) {
    const last = runs.at(-1);
    if (last && last[1] === number - 1)
      last[1] = number;
    else
      runs.push([number, number]);
  }
  return runs.map(([first, last]) => (first === last ? `${first}` : `${first}-${last}`)).join(', ');
}

const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
const within = (a, b) => a.x >= b.x && a.y >= b.y && a.x + a.width <= b.x + b.width && a.y + a.height <= b.y + b.height;
const square = (x, y, half) => ({ x: x - half, y: y - half, width: 2 * half, height: 2 * half });

// Where each point's numbers go, in CSS px of the picture: the first place
// around its dot that stays in the plot and covers no dot, no mark and no
// number placed before, trying the side away from the center first, then
// farther out. Where none is free, the number is left out of the
// picture; it stays in the station's detail and in the table.
const PLACES = [[1, -1], [-1, -1], [1, 1], [-1, 1], [1, 0], [-1, 0], [0, -1], [0, 1]];

function placeFor(point, middle, free) {
  const { width, height } = point.size;
  const outward = [point.x - middle.x, point.y - middle.y];
  const away = ([dx, dy]) => dx * outward[0] + dy * outward[1];
  const places = [...PLACES].sort((a, b) => away(b) - away(a));
  for (const gap of [point.reach + 2, point.reach + 10]) {
    for (const [dx, dy] of places) {
      const x = point.x + (dx > 0 ? gap : dx < 0 ? -gap - width : -width / 2);
      const y = point.y + (dy > 0 ? gap : dy < 0 ? -gap - height : -height / 2);
      if (free({ x, y, width, height })) return { x, y, width, height };
    }
  }
  return null;
}

// Each point's numbers as the browser sets them, in CSS px from the text's
// origin: the box its glyphs take. A picture not laid out has no boxes,
// and is given a generous guess.
function measureNumbers(points, parent, pixel) {
  for (const point of points) {
    point.label = element('text', { class: 'number', 'font-size': FONT * pixel }, parent);
    point.label.textContent = point.text;
  }
  for (const point of points) {
    // A pixel and a half of room around the glyphs' box, as some browsers
    // paint past it.
    const box = point.label.getBBox();
    point.size = box.width > 0 ? {
      x: box.x / pixel - 1.5,
      y: box.y / pixel - 1.5,
      width: box.width / pixel + 3,
      height: box.height / pixel + 3
    } :
                                 { x: 0, y: -FONT, width: point.text.length * GLYPH * FONT, height: 1.3 * FONT };
  }
}

function placeNumbers(points, obstacles, plot, middle) {
  const placed = [];
  const free = (box) =>
      within(box, plot) && !obstacles.some((o) => overlaps(box, o)) && !placed.some((p) => overlaps(box, p.box));
  for (const point of points) {
    const box = placeFor(point, middle, free);
    if (box) placed.push({ point, box });
  }
  return placed;
}

// One axis's ticks and labels, a round step apart, about `spacing` CSS px:
// each value on the grid from `from` to `to` whose label fits.
function drawAxis(view, axes, { from, to, spacing, fits, tick, label }) {
  const { plot, pixel } = view;
  const step = Math.max(1, niceStep(plot.size, Math.max(2, Math.floor(plot.size / pixel / spacing))));
  for (let value = Math.ceil(Math.max(from, 0) / step) * step; value <= Math.min(to, view.limits.gridMax);
       value += step) {
    if (!fits(value)) continue;
    element('line', { class: 'tick', ...tick(value) }, axes);
    element('text', label(value), axes).textContent = String(value);
  }
}

// Ticks and labels of the grid values in the plot, and on the grid: each
// axis outside the plot, so that neither the circle nor the rectangle
// runs through a label.
function drawAxes(view, parent) {
  const { plot, pixel } = view;
  const axes = element('g', { class: 'axes' }, parent);
  const font = AXIS_FONT * pixel;
  const length = 4 * pixel;
  const bottom = plot.top + plot.size;
  drawAxis(view, axes, {
    from: plot.left,
    to: plot.left + plot.size,
    spacing: 60,
    fits: (value) => {
      const half = String(value).length * GLYPH * font / 2;
      return value - half >= plot.left - 20 * pixel && value + half <= view.left + view.size;
    },
    tick: (value) => ({ x1: value, y1: bottom, x2: value, y2: bottom + length }),
    label: (value) => (
        { class: 'label east', x: value, y: bottom + length + 1.3 * font, 'font-size': font, 'text-anchor': 'middle' }),
  });
  drawAxis(view, axes, {
    from: -bottom,
    to: -plot.top,
    spacing: 45,
    fits: (value) => -value <= bottom - 8 * pixel,
    tick: (value) => ({ x1: plot.left - length, y1: -value, x2: plot.left, y2: -value }),
    label: (value) => ({
      class: 'label north',
      x: plot.left - length - 2 * pixel,
      y: -value + font * 0.35,
      'font-size': font,
      'text-anchor': 'end'
    }),
  });
}

// A bar of a round number of nautical miles, about a fifth of the plot,
// above its right end.
function drawScaleBar(view, parent) {
  const { plot, pixel } = view;
  const gridUnitsPerMile = 1 / view.limits.milesPerGridUnit;
  const miles = niceStep(plot.size / gridUnitsPerMile, 5);
  const bar = miles * gridUnitsPerMile;
  const right = plot.left + plot.size;
  const y = plot.top - 9 * pixel;
  element(
      'path',
      { class: 'scale-bar', d: `M ${right - bar} ${y - 4 * pixel} V ${y} H ${right} V ${y - 4 * pixel}`, fill: 'none' },
      parent);
  element(
      'text', { class: 'label', x: right - bar - 4 * pixel, y, 'font-size': AXIS_FONT * pixel, 'text-anchor': 'end' },
      parent)
      .textContent = `${miles} nmi`;
}

// The words for a station, short (its title) and whole (its detail).
function stationWords(station, marks, circled) {
  const words = `Station ${station.number}: north ${station.north}, east ${station.east}` +
      (marks.far ? ', at the radius' : '') + (marks.suspect ? ', does not seem to belong' : '');
  if (!circled) return { words, more: words };
  return {
    words,
    more: `${words}; ${station.distanceMiles} nautical miles from the center; ` +
        `the radius without it: ${station.radiusWithoutMiles} nautical miles`,
  };
}

// The width the picture is drawn for, in CSS px; a picture not laid out
// (printing, a hidden page) is drawn for a common one.
function pictureWidth() {
  return parseFloat(getComputedStyle(picture).width) || 400;
}

// The plot's frame, its axes and the scale bar; the group of what is drawn
// in grid units with north up.
function drawFrame(view) {
  const { plot } = view;
  picture.setAttribute('viewBox', `${view.left} ${view.top} ${view.size} ${view.size}`);
  element('rect', { class: 'frame', x: plot.left, y: plot.top, width: plot.size, height: plot.size }, picture);
  drawAxes(view, picture);
  drawScaleBar(view, picture);
  return element('g', { class: 'grid', transform: 'scale(1 -1)' }, picture);
}

// The circle, the radius drawn to the first station on it, and the
// center; where numbers must not go.
function drawCircle(view, { center, radius, stations, far }, parent) {
  const { east, north } = center;
  element('circle', { class: 'circle', cx: east, cy: north, r: radius }, parent);
  const first = far.indexOf(true);
  if (first >= 0 && radius > 0) {
    const { east: x2, north: y2 } = stations[first];
    element('line', { class: 'radius-line', x1: east, y1: north, x2, y2 }, parent);
  }
  const arm = 8 * view.pixel;
  const cross = `M ${east - arm} ${north} H ${east + arm} M ${east} ${north - arm} V ${north + arm}`;
  element('path', { class: 'center-cross', d: cross }, parent);
  const dot = element('circle', { class: 'center', cx: east, cy: north, r: 1.5 * view.pixel }, parent);
  element('title', {}, dot).textContent = `Center: north ${north}, east ${east}`;
  const at = view.toPixels(east, north);
  return square(at.x, at.y, 9);
}

// A station's dot and its marks, with its words on hover and on a tap;
// how far its marks reach from it, in CSS px.
function drawStation(view, station, marks, circled, parent) {
  const { east, north } = station;
  if (marks.far) element('circle', { class: 'farthest-ring', cx: east, cy: north, r: 7 * view.pixel }, parent);
  if (marks.suspect) {
    const arm = 7 * view.pixel;
    const cross = `M ${east - arm} ${north - arm} L ${east + arm} ${north + arm} ` +
        `M ${east - arm} ${north + arm} L ${east + arm} ${north - arm}`;
    element('path', { class: 'suspect-mark', d: cross }, parent);
  }
  const kinds = ['station', marks.far ? 'farthest' : '', marks.suspect ? 'suspect' : ''].filter(Boolean).join(' ');
  const attributes = { class: kinds, cx: east, cy: north, r: DOT * view.pixel, 'data-number': station.number };
  const dot = element('circle', attributes, parent);
  const { words, more } = stationWords(station, marks, circled);
  element('title', {}, dot).textContent = words;
  dot.dataset.detail = more;
  const tell = () => choose(station.number);
  dot.addEventListener('mouseenter', tell);
  // A tap tells it where it can be read: the details come into view.
  dot.addEventListener('click', () => {
    tell();
    detail.scrollIntoView({ block: 'nearest' });
  });
  return marks.far || marks.suspect ? 8 : DOT + 1;
}

// The station chosen in the picture or in the table: its detail told, and
// a ring around its dot, as wide in CSS px at any zoom.
function choose(number) {
  picture.querySelector('.chosen')?.remove();
  const dot = picture.querySelector(`.station[data-number="${number}"]`);
  if (dot === null) return;
  detail.textContent = dot.dataset.detail;
  // 11 CSS px, as the dot is DOT.
  const r = (Number(dot.getAttribute('r')) * 11) / DOT;
  const ring = { class: 'chosen', cx: dot.getAttribute('cx'), cy: dot.getAttribute('cy'), r };
  element('circle', ring, dot.parentNode);
}

// The stations' numbers, one label for each point, where there is room.
function drawNumbers(view, points, obstacles, center) {
  const numbers = element('g', { class: 'numbers' }, picture);
  const labels = points.map((point) => ({...point, text: numbersText(point.numbers) }));
  measureNumbers(labels, numbers, view.pixel);
  const plot = {
    x: MARGIN.left,
    y: MARGIN.top,
    width: view.plot.size / view.pixel,
    height: view.plot.size / view.pixel
  };
  for (const { point, box } of placeNumbers(labels, obstacles, plot, view.toPixels(center.east, center.north))) {
    point.label.setAttribute('x', view.left + (box.x - point.size.x) * view.pixel);
    point.label.setAttribute('y', view.top + (box.y - point.size.y) * view.pixel);
  }
  for (const label of labels)
    if (!label.label.hasAttribute('x')) label.label.remove();
}
