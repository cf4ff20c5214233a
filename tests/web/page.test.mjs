// The web edition in a real browser, headless, opened from disk: the
// dialogue's table through the page, the keyboard, the picture measured in
// grid units, big pastes, the saved picture, and not a single request.
// ENCIRCLE_BROWSER: chromium or firefox (browser.mjs finds them);
// ENCIRCLE_PAGE: the page;
// ENCIRCLE_DIALOGUE_TABLE: the program that writes the table as JSON;
// ENCIRCLE_NATIVE: the native program, which reads a saved list.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import {after, before, describe, test} from 'node:test';
import {pathToFileURL} from 'node:url';

import {launch, paste as pastedInto} from './browser.mjs';
import {EAST, LIMIT, NORTH, pastableRows, stationLines, transcript} from './dialogue.mjs';
import {phoneView} from './in-page.mjs';

const browserName = process.env.ENCIRCLE_BROWSER ?? 'chromium';
const pageUrl = pathToFileURL(process.env.ENCIRCLE_PAGE).href;
const work = process.env.ENCIRCLE_WORK ?? fs.mkdtempSync('/tmp/encircle-web-');

// The accessibility checker, as a script to run in the page.
const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

let browser;
let page;
const requests = [];

async function openPage(using = browser) {
  page = await using.newPage();
  await page.setViewport({ width: 1000, height: 800 });
  await page.setRequestInterception(true);
  // A data: URL is no request: Firefox loads a font of its own so.
  page.on('request', (request) => {
    if (request.url() !== pageUrl && !request.url().startsWith('data:')) requests.push(request.url());
    if (request.isInterceptResolutionHandled()) return;
    if (request.url() === pageUrl)
      request.continue();
    else
      request.abort();
  });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(pageUrl);
  await page.waitForSelector('html[data-ready]', { timeout: 20000 });
  assert.deepEqual(errors, []);
}

// Runs body with the page in a colour scheme. Chromium is told to show
// it; Firefox, whose puppeteer cannot, is started a second time with its
// preference for the dark scheme, and body has a page of its.
let darkFirefox;

async function inScheme(scheme, body) {
  if (browserName === 'chromium') {
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
    try {
      return await body();
    } finally {
      await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'light' }]);
    }
  }
  if (scheme === 'light') return body();
  const light = page;
  darkFirefox ??= await launch('firefox', `${work}-dark`, { scheme: 'dark' });
  await openPage(darkFirefox);
  try {
    return await body();
  } finally {
    await page.close();
    page = light;
  }
}

const paste = (text) => pastedInto(page, text);

async function newList() {
  await page.click('#new-list');
}

// What the button hands over to be saved, its type and its text, with no
// download made: Firefox would take the focus from the page for one.
function savedBy(button) {
  return page.evaluate(async (id) => {
    let blob = null;
    const create = URL.createObjectURL;
    const click = HTMLAnchorElement.prototype.click;
    URL.createObjectURL = (b) => {
      blob = b;
      return create.call(URL, b);
    };
    HTMLAnchorElement.prototype.click = () => {};
    document.getElementById(id).click();
    URL.createObjectURL = create;
    HTMLAnchorElement.prototype.click = click;
    return { type: blob.type, text: await blob.text(), bytes: Array.from(new Uint8Array(await blob.arrayBuffer())) };
  }, button);
}

const screenText = () => page.$eval('#screen', (screen) => screen.textContent);
const outcomeText = () => page.$eval('#outcome', (outcome) => outcome.textContent);

// The picture as a saved file would hold it: what each element says, in
// grid units.
function measure() {
  return page.evaluate(() => {
    const svg = document.getElementById('picture');
    const number = (node, name) => Number(node.getAttribute(name));
    const circle = svg.querySelector('.circle');
    const center = svg.querySelector('.center');
    const bounds = svg.querySelector('.bounds');
    const [left, top, width, height] = svg.getAttribute('viewBox').split(' ').map(Number);
    return {
      circle: { east: number(circle, 'cx'), north: number(circle, 'cy'), radius: number(circle, 'r') },
      center: { east: number(center, 'cx'), north: number(center, 'cy') },
      bounds: bounds && {
        east: number(bounds, 'x'),
        north: number(bounds, 'y'),
        width: number(bounds, 'width'),
        height: number(bounds, 'height')
      },
      view: { left, top, width, height },
      flipped: svg.querySelector('.circle').parentNode.getAttribute('transform'),
      stations: [...svg.querySelectorAll('.station')].map((station) => ({
                                                            east: number(station, 'cx'),
                                                            north: number(station, 'cy'),
                                                            farthest: station.classList.contains('farthest'),
                                                            title: station.querySelector('title').textContent,
                                                          })),
      text: svg.textContent,
    };
  });
}

// The circle by the program's rules, for values from 0 to 65535: on each
// axis the midpoint of the extremes, rounded down, and the greatest
// distance from it.
function expectedCircle(stations) {
  if (stations.length === 0) return { north: 16000, east: 16000, radius: 0 };
  const norths = stations.map((s) => s[0]);
  const easts = stations.map((s) => s[1]);
  const north = Math.floor((Math.min(...norths) + Math.max(...norths)) / 2);
  const east = Math.floor((Math.min(...easts) + Math.max(...easts)) / 2);
  const radius = Math.max(...stations.map(([n, e]) => Math.hypot(n - north, e - east)));
  return { north, east, radius };
}

describe(`the page in ${browserName}`, () => {
  before(async () => {
    browser = await launch(browserName, work);
    await openPage();
  });
  after(async () => {
    await browser?.close();
    await darkFirefox?.close();
  });

  test('the focus is in the entry line on load, at the first prompt', async () => {
    assert.equal(await page.evaluate(() => document.activeElement.id), 'entry');
    assert.equal(await screenText(), NORTH + '\n');
    assert.match(await page.$eval('#picture', (svg) => svg.textContent), /first station/);
  });

  test('typed at the keyboard, the typical run ends at Enter alone with its result', async () => {
    for (const value of ['100', '200', '300', '400', '']) {
      await page.keyboard.type(value);
      await page.keyboard.press('Enter');
    }
    assert.equal(
        await screenText(),
        transcript(
            '100\n200\n300\n400\n\n',
            `${NORTH}\n${EAST}\n${NORTH}\n${EAST}\n${
                NORTH}\nNorth center = 200; E center = 300; radius = 19.569658 nautical miles.\n`));
    assert.equal(await outcomeText(), 'Result: North center = 200; E center = 300; radius = 19.569658 nautical miles.');
    assert.equal(
        await page.$eval('#entry-label', (label) => label.textContent),
        'The list is done: type a value to start a new list');
  });

  test('a screen reader hears each new prompt, and the result once', async () => {
    await newList();
    assert.equal(await page.$eval('#announcer', (p) => p.getAttribute('aria-live')), 'polite');
    await page.evaluate(() => {
      window.heard = [];
      new MutationObserver(() => window.heard.push(document.getElementById('announcer').textContent))
          .observe(document.getElementById('announcer'), { childList: true, characterData: true, subtree: true });
    });
    for (const value of ['100', '200', '300', '400', '5000', '300', '']) {
      await page.keyboard.type(value);
      await page.keyboard.press('Enter');
    }
    // Enter after the end is not heard again.
    await page.keyboard.press('Enter');
    await page.keyboard.press('Enter');
    assert.deepEqual(await page.evaluate(() => window.heard), [
      `Station 1: ${EAST}`,
      `Station 2: ${NORTH}`,
      `Station 2: ${EAST}`,
      `Station 3: ${NORTH}`,
      `Station 3: ${EAST}`,
      `Station 4: ${NORTH} Station 3 (north 5000, east 300) does not seem to belong: ` +
          'without it the radius is 19.569658 nautical miles. A value typed wrong?',
      'Result: North center = 2550; E center = 300; radius = 339.309314 nautical miles. ' +
          'Station 3 (north 5000, east 300) does not seem to belong: ' +
          'without it the radius is 19.569658 nautical miles. ' +
          'A value typed wrong?',
    ]);
  });

  test('New list and the Escape key start again, with the focus in the entry line', async () => {
    await newList();
    assert.equal(await screenText(), NORTH + '\n');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'entry');
    await page.keyboard.type('7');
    await page.keyboard.press('Enter');
    assert.equal(await screenText(), `${NORTH}\n7\n${EAST}\n`);
    await page.keyboard.press('Escape');
    assert.equal(await screenText(), NORTH + '\n');
    assert.equal(await page.$eval('#entry', (entry) => entry.value), '');
  });

  // What Undo brings back must be the list as it was: its screen.
  async function undoneTo(screen, why) {
    assert.equal(await page.$eval('#undo', (undo) => undo.hidden), false, `${why}: Undo is there`);
    await page.click('#undo');
    assert.equal(await screenText(), screen, why);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'entry', why);
  }

  // After the result, no key the user presses anyway loses the list: each
  // sequence ends with Undo, and the list is back.
  const afterTheResult = [
    [
      'Enter again and again',
      async () => {
        for (let i = 0; i < 5; ++i) await page.keyboard.press('Enter');
      }
    ],
    [
      'Enter held down',
      async () => {
        await page.keyboard.down('Enter');
        for (let i = 0; i < 20; ++i) await page.keyboard.down('Enter', { autoRepeat: true });
        await page.keyboard.up('Enter');
      }
    ],
    [
      'digits typed, then Enter',
      async () => {
        await page.keyboard.type('7');
        assert.equal(await screenText(), NORTH + '\n', 'the digit starts a new list');
        assert.equal(await page.$eval('#entry', (entry) => entry.value), '7');
        await page.keyboard.press('Enter');
      }
    ],
    [
      'Escape, then Enter twice',
      async () => {
        await page.keyboard.press('Escape');
        await page.keyboard.press('Enter');
        await page.keyboard.press('Enter');
      }
    ],
    [
      'a mix: 5, Escape, Escape, Enter, 6, Enter, Escape, Enter',
      async () => {
        for (const key of ['5', 'Escape', 'Escape', 'Enter', '6', 'Enter', 'Escape', 'Enter'])
          await page.keyboard.press(key);
      }
    ],
  ];
  for (const [name, keys] of afterTheResult) {
    test(`after the result, ${name}: Undo brings the list back`, async () => {
      await newList();
      await paste('100\n200\n300\n400\n\n');
      const ended = await screenText();
      assert.equal(await page.evaluate(() => document.activeElement.id), 'entry');
      await keys();
      // The list is still on screen, or Undo brings it back.
      if (await page.$eval('#undo', (undo) => undo.hidden))
        assert.equal(await screenText(), ended, name);
      else
        await undoneTo(ended, name);
      assert.match(await outcomeText(), /^Result: North center = 200; E center = 300;/);
    });
  }

  test('after the result, Enter alone changes nothing, and says what to do', async () => {
    await newList();
    await paste('100\n200\n\n');
    const ended = await screenText();
    await page.keyboard.press('Enter');
    assert.equal(await screenText(), ended);
    assert.equal(
        await page.$eval('#entry-label', (label) => label.textContent),
        'The list is done: type a value to start a new list');
    // A paste after the result starts a new list with its lines.
    await paste('7\n8\n');
    assert.equal(await screenText(), `${NORTH}\n7\n${EAST}\n8\n${NORTH}\n`);
    await page.keyboard.press('Enter');
    assert.match(await outcomeText(), /^Result: North center = 7; E center = 8;/);
  });

  test('Escape clears a value half typed first; Undo brings back the whole list', async () => {
    await newList();
    await paste('100\n200\n300\n');
    const list = await screenText();
    await page.keyboard.type('40');
    await page.keyboard.press('Escape');
    assert.equal(await screenText(), list, 'the first Escape clears the value alone');
    assert.equal(await page.$eval('#entry', (entry) => entry.value), '');
    await page.keyboard.press('Escape');
    assert.equal(await screenText(), NORTH + '\n');
    // New list, a value half typed, and Escape: still the whole list.
    await page.keyboard.type('12');
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');
    await newList();
    await undoneTo(list, 'New list, a half value, Escape');
    // A station completed in a new list ends what Undo holds; an empty
    // list ended by Enter does not.
    await page.keyboard.press('Escape');
    await page.keyboard.press('Enter');
    await undoneTo(list, 'an empty list ended by Enter');
    await page.keyboard.press('Escape');
    await page.keyboard.type('9');
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#undo', (undo) => undo.hidden), false, 'a north entry alone keeps Undo');
    await page.keyboard.type('9');
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#undo', (undo) => undo.hidden), true, 'a station completed forgets it');
  });

  test('Escape elsewhere than in the entry line loses nothing; New list and Escape can be undone', async () => {
    await newList();
    await paste('100\n200\n300\n');
    await page.keyboard.type('40');
    const typed = await screenText();
    assert.equal(await page.$eval('#undo', (undo) => undo.hidden), true);
    // Escape to close the Help, and on a button.
    await page.click('.help summary');
    await page.keyboard.press('Escape');
    await page.focus('#save-picture');
    await page.keyboard.press('Escape');
    assert.equal(await screenText(), typed);
    assert.equal(await page.$eval('#entry', (entry) => entry.value), '40');
    // New list, then Undo: the list, the line being typed and the picture
    // as they were.
    const picture = await page.$eval('#picture', (svg) => svg.innerHTML);
    await newList();
    assert.equal(await screenText(), NORTH + '\n');
    await undoneTo(typed, 'New list');
    assert.equal(await page.$eval('#entry', (entry) => entry.value), '40');
    assert.equal(await page.$eval('#picture', (svg) => svg.innerHTML), picture);
    assert.equal(await page.$eval('#undo', (undo) => undo.hidden), true);
  });

  // What the native program writes, its errors in their place, given bytes.
  const nativeGiven = (bytes) => execFileSync('sh', ['-c', '"$0" 2>&1; true', process.env.ENCIRCLE_NATIVE], {
                                   input: Buffer.from(bytes)
                                 }).toString();
  const bytesOf = (text) => Array.from(Buffer.from(text, 'latin1'));

  // A file given to the page as the chooser gives it (a chooser of the
  // browser's own would take the focus from the page for good in Firefox).
  async function openFile(bytes) {
    await page.evaluate((data) => {
      const files = new DataTransfer();
      files.items.add(new File([Uint8Array.from(data)], 'stations.txt', { type: 'text/plain' }));
      const input = document.getElementById('stations-file');
      input.files = files.files;
      input.dispatchEvent(new Event('change'));
    }, bytes);
    // A file's run always ends.
    await page.waitForFunction(() => document.getElementById('entry-label').textContent.startsWith('The list is done'));
  }

  const files = [
    ['no final empty line', '100\n200\n300\n400'],
    ['a station half entered at its end', '100\n200\n300\n'],
    ['lines ended by CR alone', '100\r200\r\r'],
    ['CR CR LF', '100\r\r\n200\r\r\n\r\r\n5000\n\n'],
    ['a UTF-8 mark and CR LF', '\xef\xbb\xbf100\r\n200\r\n300\r\n400\r\n\r\n'],
    ['two UTF-8 marks', '\xef\xbb\xbf\xef\xbb\xbf100\n200\n\n'],
    ['UTF-16 LE', '\xff\xfe1\x000\x00\r\x00\n\x00'],
    ['UTF-16 BE', '\xfe\xff\x001\x000\x00\r\x00\n'],
    ['NUL bytes', '1\x0000\n2\x00\n\n'],
    ['over the limit', stationLines(Array.from({ length: 51 }, (_, i) => [100 + i, 200 + i])) + 'rest\n'],
  ];
  for (const [name, text] of files) {
    test(`a stations file, ${name}: the screen holds what the program writes given it`, async () => {
      await newList();
      await openFile(bytesOf(text));
      assert.equal(await screenText(), nativeGiven(bytesOf(text)));
      assert.deepEqual((await savedBy('save-list')).bytes, bytesOf(text), 'Save the list gives the file back');
    });
  }

  // Opened at each of the three prompts, the file is a run of its own, and
  // the list on screen waits for Undo.
  for (const [prompt, before] of [
           ['the north prompt', '100\n200\n'], ['the east prompt', '100\n'],
           ['the key after the limit', stationLines(Array.from({ length: 51 }, () => [1, 2]))]]) {
    test(`a stations file opened at ${prompt} runs alone; Undo brings the list back`, async () => {
      await newList();
      await paste(before);
      const screen = await screenText();
      await openFile(bytesOf('300\n400\n\n'));
      assert.equal(await screenText(), nativeGiven(bytesOf('300\n400\n\n')));
      await undoneTo(screen, `opened at ${prompt}`);
    });
  }

  test('a stations file dropped on the page is opened as one chosen', async () => {
    await newList();
    await page.evaluate(() => {
      const data = new DataTransfer();
      data.items.add(new File(['100\n200\n3000\n300\n300\n400'], 'dropped.txt', { type: 'text/plain' }));
      const event = new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true });
      Object.defineProperty(event, 'dataTransfer', { value: data });
      document.getElementById('picture').dispatchEvent(event);
    });
    await page.waitForFunction(() => document.querySelectorAll('#picture .station').length === 3);
    assert.equal(await screenText(), nativeGiven(bytesOf('100\n200\n3000\n300\n300\n400')));
  });

  // The bytes entered, saved unchanged, give the page's result again.
  for (const [name, pasted] of [
           ['typed with CR LF and LF', '100\r\n200\n300\n400\n\n'], ['CR CR LF', '100\r\r\n200\r\r\n\r\r\n5000\n\n'],
           ['two marks first', '\ufeff\ufeff100\n200\n\n']]) {
    test(`the list saved, ${name}, is the bytes entered, which the program turns into the same result`, async () => {
      await newList();
      await paste(pasted);
      const saved = (await savedBy('save-list')).bytes;
      assert.deepEqual(saved, Array.from(Buffer.from(pasted)));
      assert.equal('Result: ' + nativeGiven(saved).split('\n').at(-2), await outcomeText());
    });
  }

  test('a paste of lines ended by CR alone is entered line by line', async () => {
    await newList();
    await paste('100\r200\r300\r400\r\r');
    assert.equal(
        await screenText(), transcript('100\n200\n300\n400\n\n', nativeGiven(bytesOf('100\n200\n300\n400\n\n'))));
  });

  test('leaving the page asks first while anything typed could be lost', async () => {
    const asks = () => page.evaluate(() => {
      const event = new Event('beforeunload', { cancelable: true });
      window.dispatchEvent(event);
      return event.defaultPrevented;
    });
    const used = page;
    await openPage();
    try {
      assert.equal(await asks(), false, 'nothing typed');
      await page.keyboard.type('5');
      assert.equal(await asks(), true, 'a value in the entry line');
      await page.keyboard.press('Escape');
      assert.equal(await asks(), false, 'the value cleared');
      await paste('100\n');
      assert.equal(await asks(), true, 'a list');
      await newList();
      assert.equal(await asks(), true, 'a list that Undo holds');
    } finally {
      await page.close();
      page = used;
    }
  });

  test('a drop of four lines on the entry line enters them all, as a paste does', async () => {
    await newList();
    await page.evaluate(() => {
      const entry = document.getElementById('entry');
      const data = new DataTransfer();
      data.setData('text/plain', '100\n200\n300\n400\n');
      const event = new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true });
      Object.defineProperty(event, 'dataTransfer', { value: data });
      entry.dispatchEvent(event);
    });
    assert.equal(await screenText(), `${NORTH}\n100\n${EAST}\n200\n${NORTH}\n300\n${EAST}\n400\n${NORTH}\n`);
  });

  test('the limit: full after the 50th, the 51st refused, and Undo brings the 50 back to end them', async () => {
    await newList();
    const stations = Array.from({ length: 51 }, (_, i) => [100 + i, 200 + i]);
    await paste(stationLines(stations.slice(0, 50)));
    const full = await screenText();
    assert.equal(await outcomeText(), 'The list is full: 50 stations. Enter alone ends it; a 51st station is refused.');
    await paste(stationLines(stations.slice(50)));
    assert.ok((await screenText()).endsWith(`${EAST}\n250\n${LIMIT}\n`));
    assert.equal(await outcomeText(), 'Over the limit of 50 stations: press any key to end the run.');
    await page.keyboard.press('x');
    assert.equal(
        await outcomeText(),
        'Over the limit: station 51 was refused, and no circle was computed. Undo brings back the 50 stations.');
    assert.ok((await screenText()).endsWith(`${LIMIT}\nx`));
    await undoneTo(full, 'the refused list');
    await page.keyboard.press('Enter');
    assert.match(await outcomeText(), /^Result: North center = 124; E center = 224;/);
  });

  test('every row of the dialogue table, pasted, shows the console program\'s dialogue', async () => {
    const rows =
        JSON.parse(execFileSync(process.env.ENCIRCLE_DIALOGUE_TABLE, { maxBuffer: 1 << 26 }).toString('latin1'));
    const { pastable, notText, loneReturn } = pastableRows(rows);
    assert.ok(rows.length > 30 && notText <= 1, `${rows.length} rows, ${notText} of bytes that are no text`);
    for (const row of pastable) {
      await newList();
      await paste(row.input);
      assert.equal(await screenText(), transcript(row.input, row.output), row.name);
    }
    assert.equal(pastable.length + notText + loneReturn, rows.length);
  });

  test('the echo shows the characters that show as nothing or change how text looks, and drops none', async () => {
    await newList();
    await paste('\u202E100\r\n\uFEFF200\r\n3\u200B00\n1\b00\n\u00007\r\r\n');
    assert.equal(
        await screenText(),
        `${NORTH}\n<U+202E>100\n${EAST}\n<U+FEFF>200\n${NORTH}\n3<U+200B>00\n${EAST}\n` +
            `1<U+0008>00\n${NORTH}\n<U+0000>7<U+000D>\n${EAST}\n`);
  });

  test('without WebAssembly the page says that it needs it', async () => {
    const bare = await browser.newPage();
    await bare.evaluateOnNewDocument(() => {
      delete globalThis.WebAssembly;
    });
    await bare.goto(pageUrl);
    await bare.waitForFunction(() => document.getElementById('screen').textContent !== '');
    assert.match(await bare.$eval('#screen', (screen) => screen.textContent), /needs WebAssembly/);
    await bare.close();
  });

  test('both LF and CR LF line ends in a paste', async () => {
    await newList();
    await paste('100\r\n200\r\n300\n400\r\n\r\n');
    assert.equal(await outcomeText(), 'Result: North center = 200; E center = 300; radius = 19.569658 nautical miles.');
  });

  test('the caption\'s numbers are the module\'s, in the result line\'s form', async () => {
    await newList();
    await paste('100\n200\n300\n400\n\n');
    assert.equal(
        await page.$eval('#picture-caption', (c) => c.textContent),
        '2 stations; center north 200, east 300; radius 19.569658 nautical miles (141.421356 grid units); ' +
            'at the radius: stations 1, 2. North is up, east is right.');
  });

  const pictures = [
    ['one station: radius 0', [[100, 200]]],
    ['many stations on one point', [[500, 700], [500, 700], [500, 700]]],
    ['the typical two', [[100, 200], [300, 400]]],
    ['three, two of them at the radius', [[1000, 1000], [3000, 1000], [2000, 4000]]],
    ['the corners of the grid', [[0, 0], [65535, 65535], [0, 65535]]],
    ['an outlier typed for 300', [[100, 200], [300, 400], [3000, 300], [200, 250]]],
    ['one far station', [[40000, 100]]],
  ];
  for (const [name, stations] of pictures) {
    test(`the picture: ${name}`, async () => {
      await newList();
      await paste(stationLines(stations));
      const drawn = await measure();
      const expected = expectedCircle(stations);
      assert.equal(drawn.flipped, 'scale(1 -1)');
      for (const [got, want] of [
               [drawn.circle.north, expected.north], [drawn.circle.east, expected.east],
               [drawn.circle.radius, expected.radius], [drawn.center.north, expected.north],
               [drawn.center.east, expected.east]])
        assert.ok(Math.abs(got - want) <= 1e-9, `${got} for ${want}`);
      assert.equal(drawn.stations.length, stations.length);
      stations.forEach(([north, east], i) => {
        assert.equal(drawn.stations[i].north, north);
        assert.equal(drawn.stations[i].east, east);
        assert.match(drawn.stations[i].title, new RegExp(`^Station ${i + 1}: north ${north}, east ${east}`));
        const far = Math.abs(Math.hypot(north - expected.north, east - expected.east) - expected.radius) < 1e-9;
        assert.equal(drawn.stations[i].farthest, far, `station ${i + 1}`);
      });
      assert.ok(drawn.stations.some((station) => station.farthest));
      // The whole circle inside the view: y is the north value flipped.
      const { left, top, width, height } = drawn.view;
      assert.equal(width, height);
      assert.ok(left < expected.east - expected.radius && expected.east + expected.radius < left + width);
      assert.ok(top < -(expected.north + expected.radius) && -(expected.north - expected.radius) < top + height);
      const norths = stations.map((s) => s[0]);
      const easts = stations.map((s) => s[1]);
      assert.deepEqual(drawn.bounds, {
        east: Math.min(...easts),
        north: Math.min(...norths),
        width: Math.max(...easts) - Math.min(...easts),
        height: Math.max(...norths) - Math.min(...norths)
      });
    });
  }

  test('the picture of the empty list invites the first station, and draws no point that no one typed', async () => {
    await newList();
    const invitation = await page.$eval('#picture', (svg) => svg.textContent);
    assert.match(invitation, /first station/);
    await page.keyboard.press('Enter');
    assert.equal(
        await outcomeText(), 'Result: North center = 16000; E center = 16000; radius = 0.000000 nautical miles.');
    assert.equal(
        await page.$$eval('#picture .center, #picture .circle, #picture .station, #picture .tick', (n) => n.length), 0);
    assert.equal(await page.$eval('#picture', (svg) => svg.textContent), invitation);
    assert.equal(await page.$eval('#save-picture', (button) => button.disabled), true);
  });

  test('over the limit the picture shows the 50 stations stored and no circle', async () => {
    await newList();
    await paste(stationLines(Array.from({ length: 51 }, (_, i) => [100 + i, 200 + i])));
    for (const step of ['at the message', 'after the key']) {
      assert.equal(await page.$$eval('#picture .station', (dots) => dots.length), 50, step);
      assert.equal(
          await page.$$eval(
              '#picture .circle, #picture .center, #picture .farthest-ring, #picture .radius-line', (n) => n.length),
          0, step);
      assert.match(await page.$eval('#picture-caption', (c) => c.textContent), /no circle was computed/, step);
      await page.keyboard.press('x');
    }
  });

  test('the table of stations is one Tab stop; its arrow keys ring each station in the picture', async () => {
    await newList();
    await paste('100\n200\n300\n400\n3000\n300\n');
    await page.click('details.stations summary');
    await page.focus('#station-table');
    const rows = await page.$$eval(
        '#station-rows tr',
        (trs) =>
            trs.map((tr) => [tr.tabIndex, [...tr.cells].map((c) => c.querySelector('input')?.value ?? c.textContent)]));
    assert.deepEqual(rows.map(([tabIndex]) => tabIndex), [-1, -1, -1]);
    assert.deepEqual(rows[2][1].slice(0, 3), ['3', '3000', '300']);
    assert.match(rows[2][1].slice(3).join('|'), /^\d+\.\d{6}\|19\.569658\|does not seem to belong\|Remove$/);
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    const chosen = await page.evaluate(() => {
      const ring = document.querySelector('#picture .chosen');
      return {
        row: document.activeElement.dataset.number,
        detail: document.getElementById('station-detail').textContent,
        at: [ring.getAttribute('cx'), ring.getAttribute('cy')].map(Number),
        width: parseFloat(getComputedStyle(ring).strokeWidth),
        effect: getComputedStyle(ring).vectorEffect,
      };
    });
    await page.click('details.stations summary');
    assert.equal(chosen.row, '2');
    assert.match(chosen.detail, /^Station 2: north 300, east 400; [0-9.]+ nautical miles from the center;/);
    assert.deepEqual(chosen.at, [400, 300]);
    // Its ring is as wide in CSS px at any zoom.
    assert.ok(chosen.width >= 2);
    assert.equal(chosen.effect, 'non-scaling-stroke');
  });

  // A station changed or removed in the table, or from the suspect's words:
  // a new run over the corrected entries, as if they had been typed; Undo
  // takes it back, and the list saved holds the corrected entries.
  test('a station can be changed and removed, and the change undone', async () => {
    await newList();
    await paste('100\n200\n300\n400\n3000\n300\n\n');
    const before = await screenText();
    await page.click('details.stations summary');
    // The suspect's words offer the change: its north field, focused.
    await page.click('#suspect-note button');
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'North of station 3');
    await page.evaluate(() => {
      document.activeElement.select();
    });
    await page.keyboard.type('300');
    await page.keyboard.press('Enter');
    const corrected = '100\n200\n300\n400\n300\n300\n\n';
    assert.equal(await screenText(), transcript(corrected, nativeGiven(bytesOf(corrected))));
    assert.equal(await outcomeText(), 'Result: ' + nativeGiven(bytesOf(corrected)).split('\n').at(-2));
    assert.equal(await page.$eval('#suspect-note', (p) => p.textContent), '');
    assert.deepEqual((await savedBy('save-list')).bytes, bytesOf(corrected));
    // Removed: the second station, by its button.
    await page.$eval('#station-rows tr[data-number="2"] button', (button) => button.click());
    const removed = '100\n200\n300\n300\n\n';
    assert.equal(await screenText(), transcript(removed, nativeGiven(bytesOf(removed))));
    // Undo takes back the removal, then the change... one step: the last.
    await undoneTo(transcript(corrected, nativeGiven(bytesOf(corrected))), 'the removal');
    // An east field, by the keyboard: the table's row, then the arrows.
    await page.focus('#station-table');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'East of station 1');
    await page.keyboard.type('20');
    await page.keyboard.press('Enter');
    const shorter = '100\n20\n300\n400\n300\n300\n\n';
    assert.equal(await screenText(), transcript(shorter, nativeGiven(bytesOf(shorter))));
    await page.click('details.stations summary');
    assert.notEqual(before, await screenText());
  });

  // The station that does not belong, as the module judges it: the page
  // draws what the module says, marked or not. The rule's cases are the
  // core's own table.
  const suspects = [
    [
      'the typical mistake: 3000 for 300', [[100, 200], [300, 400], [3000, 300]], 3,
      'Station 3 (north 3000, east 300) does not seem to belong: without it the radius is 19.569658 nautical miles.'
    ],
    ['the README\'s two stations', [[100, 200], [300, 400]], 0, ''],
  ];
  for (const [name, stations, number, words] of suspects) {
    test(`the suspect, ${name}`, async () => {
      await newList();
      await paste(stationLines(stations));
      const marked =
          await page.$$eval('#picture .station.suspect', (dots) => dots.map((dot) => Number(dot.dataset.number)));
      assert.deepEqual(marked, number ? [number] : []);
      const note = await page.$eval('#suspect-note', (p) => p.querySelector('.words')?.textContent ?? '');
      assert.equal(note.startsWith(words), true, note);
      if (!number) assert.equal(note, '');
      // The ring of the stations at the radius is not the suspect's mark.
      const ringed =
          await page.$$eval('#picture .station.farthest', (dots) => dots.map((dot) => Number(dot.dataset.number)));
      if (number === 3) assert.deepEqual(ringed, [1]);
    });
  }

  // Pointing at a station, by mouse or by touch, tells what the table tells of it.
  const pointings = [
    [
      'hovering over', (selector) => page.hover(selector), '100\n200\n300\n400\n', 2,
      'Station 2: north 300, east 400, at the radius; ' +
          '19.569658 nautical miles from the center; the radius without it: 0.000000 nautical miles'
    ],
    [
      'tapping', (selector) => page.click(selector), '100\n200\n300\n400\n3000\n300\n', 3,
      'Station 3: north 3000, east 300, does not seem to belong; ' +
          '200.648649 nautical miles from the center; the radius without it: 19.569658 nautical miles'
    ],
  ];
  for (const [how, point, lines, number, detail] of pointings) {
    test(`${how} a station tells its number, its values and its distances`, async () => {
      await newList();
      await paste(lines);
      await point(`#picture .station[data-number="${number}"]`);
      assert.equal(await page.$eval('#station-detail', (p) => p.textContent), detail);
    });
  }

  test('Save picture gives an SVG in grid units that stands on its own, painted as the page paints it', async () => {
    await newList();
    await paste('1000\n1000\n3000\n1000\n2000\n4000\n\n');
    const saved = await savedBy('save-picture');
    assert.equal(saved.type, 'image/svg+xml');
    assert.match(saved.text, /^<\?xml/);
    for (const kind of ['circle', 'center', 'bounds', 'station'])
      assert.match(saved.text, new RegExp(`class="${kind}[" ]`));
    assert.match(saved.text, /<circle class="circle" cx="2500" cy="2000" r="1802\.77563773199\d*"/);
    assert.match(saved.text, /<title>Station 1: north 1000, east 1000, at the radius<\/title>/);
    assert.match(saved.text, /<title>Station 3: north 2000, east 4000<\/title>/);
    // Its lines are as wide as the page draws them, in grid units, with no
    // effect that only some viewers know.
    assert.doesNotMatch(saved.text, /vector-effect/);
    const lineShown = await page.evaluate(() => {
      const circle = document.querySelector('#picture .circle');
      const units = Number(document.getElementById('picture').getAttribute('viewBox').split(' ')[2]);
      return parseFloat(getComputedStyle(circle).strokeWidth) * units /
          document.getElementById('picture').getBoundingClientRect().width;
    });
    const width = Number(saved.text.match(/<circle class="circle" [^>]*stroke-width="([^"]*)"/)[1]);
    assert.ok(Math.abs(width - lineShown) < lineShown * 0.01, `${width} grid units, as ${lineShown} are shown`);
    // Opaque, in the scheme it was drawn in, and saying what it shows.
    assert.match(saved.text, /<rect class="background" [^>]*fill="rgb\(255, 255, 255\)"/);
    assert.match(
        saved.text,
        new RegExp(
            '<svg[^>]*><title>Result: North center = 2000; E center = 2500; ' +
            'radius = 249\\.465169 nautical miles\\.</title>'));
    for (const [, id] of saved.text.matchAll(/url\(#([^)]*)\)|href="#([^"]*)"/g))
      assert.match(saved.text, new RegExp(`id="${id}"`));
    // Each mark's paint is the page's own, not a copy of its style: no
    // style sheet, and the circle and the farthest stations as shown.
    assert.doesNotMatch(saved.text, /<style|var\(--/);
    const shown =
        await page.evaluate(() => Object.fromEntries(['.circle', '.station.farthest', '.bounds'].map((kind) => {
          const style = getComputedStyle(document.querySelector(`#picture ${kind}`));
          return [kind, { fill: style.fill, stroke: style.stroke }];
        })));
    const paint = (kind) => {
      const tag = saved.text.match(new RegExp(`<[a-z]+ class="${kind}"[^>]*>`))[0];
      return { fill: tag.match(/ fill="([^"]*)"/)[1], stroke: tag.match(/ stroke="([^"]*)"/)[1] };
    };
    assert.deepEqual(paint('circle'), shown['.circle']);
    assert.deepEqual(paint('station farthest'), shown['.station.farthest']);
    assert.deepEqual(paint('bounds'), shown['.bounds']);
    assert.notEqual(shown['.circle'].stroke, shown['.bounds'].stroke);
  });

  test(
      'a picture saved in the dark scheme has the dark paper behind it',
      () => inScheme('dark', async () => {
        await newList();
        await paste('1000\n1000\n3000\n1000\n2000\n4000\n\n');
        const saved = await savedBy('save-picture');
        assert.match(saved.text, /<rect class="background" [^>]*fill="rgb\(21, 21, 21\)"/);
        const stroke = await page.$eval('#picture .circle', (circle) => getComputedStyle(circle).stroke);
        assert.equal(stroke, 'rgb(127, 182, 240)');
        assert.match(saved.text, new RegExp(`<circle class="circle" [^>]*stroke="${stroke.replace(/[()]/g, '\\$&')}"`));
      }));

  // The picture as a user reads it, in CSS px: each station number's box,
  // each dot's, the plot's frame, the axis labels, and the text sizes.
  function readPicture() {
    return page.evaluate(() => {
      const svg = document.getElementById('picture');
      const box = (node) => {
        const { x, y, width, height } = node.getBoundingClientRect();
        return { x, y, width, height };
      };
      const scale = svg.getScreenCTM().a;
      return {
        numbers: [...svg.querySelectorAll('.number')].map((n) => ({ text: n.textContent, box: box(n) })),
        dots: [...svg.querySelectorAll('.station')].map((d) => ({ number: Number(d.dataset.number), box: box(d) })),
        frame: box(svg.querySelector('.frame')),
        circle: svg.querySelector('.circle') && box(svg.querySelector('.circle')),
        bounds: box(svg.querySelector('.bounds')),
        labels: [...svg.querySelectorAll('.label')].map((l) => ({ text: l.textContent, box: box(l) })),
        ticks: [...svg.querySelectorAll('.axes .label')].map((l) => Number(l.textContent)),
        axes: ['east', 'north'].map((axis) => svg.querySelectorAll(`.axes .label.${axis}`).length),
        smallest:
            Math.min(...[...svg.querySelectorAll('text')].map((t) => Number(t.getAttribute('font-size')) * scale)),
      };
    });
  }
  const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  const inside = (a, b, slack = 0.5) => a.x >= b.x - slack && a.y >= b.y - slack &&
      a.x + a.width <= b.x + b.width + slack && a.y + a.height <= b.y + b.height + slack;

  const onACircle = Array.from(
      { length: 50 },
      (_, i) =>
          [Math.round(30000 + 5000 * Math.sin(i * Math.PI / 25)),
           Math.round(30000 + 5000 * Math.cos(i * Math.PI / 25))]);
  const random = Array.from({ length: 50 }, (_, i) => [(i * 7919) % 4001, (i * 104729) % 3989]);
  const readings = [
    ['the typical mistake', [[100, 200], [300, 400], [3000, 300]]],
    ['an outlier among close stations', [[100, 200], [300, 400], [3000, 300], [200, 250], [150, 380]]],
    ['50 stations on a circle', onACircle],
    ['50 stations spread about', random],
    ['three stations on one point', [[500, 700], [500, 700], [500, 700]]],
    ['a tight cluster', [[500, 500], [502, 501], [499, 503], [501, 498]]],
    ['the corners of the grid', [[0, 0], [65535, 65535], [0, 65535]]],
    ['one station', [[0, 65535]]],
  ];
  for (const width of [1100, 360]) {
    for (const [name, stations] of readings) {
      test(`at ${width} px, the picture reads clearly: ${name}`, async () => {
        await page.setViewport({ width, height: 800 });
        await newList();
        await paste(stationLines(stations));
        const shown = await readPicture();
        await page.setViewport({ width: 1000, height: 800 });
        for (const [i, a] of shown.numbers.entries()) {
          for (const b of shown.numbers.slice(i + 1)) assert.ok(!overlap(a.box, b.box), `${a.text} on ${b.text}`);
          for (const dot of shown.dots) assert.ok(!overlap(a.box, dot.box), `${a.text} on the dot of ${dot.number}`);
          assert.ok(inside(a.box, shown.frame), `${a.text} outside the plot`);
        }
        // Each number at most once; all of them, where there is room. Fifty
        // stations on a phone's picture leave some out, which the table and
        // each station's detail still give.
        const labelled = shown.numbers.flatMap((n) => n.text.split(', ')).flatMap((run) => {
          const [first, last = first] = run.split('-').map(Number);
          return Array.from({ length: last - first + 1 }, (_, k) => first + k);
        });
        assert.equal(new Set(labelled).size, labelled.length);
        assert.ok(labelled.every((number) => number >= 1 && number <= stations.length));
        const crowded = width === 360 && stations.length === 50;
        assert.ok(labelled.length >= (crowded ? 0.6 : 1) * stations.length, `${labelled.length} numbers shown`);
        // The circle and the rectangle in the plot, the axis labels out of it.
        // (Firefox gives a circle of radius 0, or a rectangle around one
        // point, no box.)
        if (shown.circle.width > 0) assert.ok(inside(shown.circle, shown.frame, 2));
        if (shown.bounds.width + shown.bounds.height > 0) assert.ok(inside(shown.bounds, shown.frame, 2));
        for (const label of shown.labels) assert.ok(!overlap(label.box, shown.frame), `${label.text} in the plot`);
        assert.ok(shown.axes.every((count) => count >= 2), `${shown.axes} labels on the east and north axes`);
        for (const tick of shown.ticks) assert.ok(Number.isInteger(tick) && tick >= 0 && tick <= 65535, `tick ${tick}`);
        // (The browser's transform is in single precision.)
        assert.ok(shown.smallest >= 12 - 1e-4, `text of ${shown.smallest} px`);
        // Stations apart stay apart, and the circle shows past the dots.
        if (name === 'a tight cluster') {
          for (const [i, a] of shown.dots.entries())
            for (const b of shown.dots.slice(i + 1)) assert.ok(!overlap(a.box, b.box), `${a.number} on ${b.number}`);
          assert.ok(shown.circle.width > 4 * shown.dots[0].box.width);
        }
        if (name === 'three stations on one point') assert.deepEqual(shown.numbers.map((n) => n.text), ['1-3']);
      });
    }
  }

  test(
      'on a phone, with the entry line focused after three stations, the circle and the suspect are in view',
      async () => {
        await page.setViewport({ width: 360, height: 740 });
        await newList();
        await paste(stationLines([[100, 200], [300, 400], [3000, 300]]));
        await page.focus('#entry');
        const seen = await page.evaluate(phoneView);
        await page.setViewport({ width: 1000, height: 800 });
        for (const box of seen.boxes) {
          assert.ok(box.top >= 0 && box.bottom <= seen.height, `${box.top} to ${box.bottom} of ${seen.height}`);
          assert.ok(box.left >= 0 && box.right <= seen.width);
        }
        assert.ok(seen.fits, 'the stations table fits the width');
      });

  // The contrast of two colours as WCAG measures it.
  function contrast(a, b) {
    const luminance = (colour) => {
      const [r, g, b] = colour.match(/[\d.]+/g).slice(0, 3).map((c) => {
        const v = Number(c) / 255;
        return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
      });
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (light + 0.05) / (dark + 0.05);
  }

  const schemes = ['light', 'dark'];
  for (const scheme of schemes) {
    test(`the entry line's border stands out from what surrounds it, ${scheme}`, async () => {
      const colours = await inScheme(scheme, () => page.evaluate(() => {
        const entry = getComputedStyle(document.getElementById('entry'));
        return {
          border: entry.borderTopColor,
          inside: entry.backgroundColor,
          around: getComputedStyle(document.getElementById('entry-form')).backgroundColor,
          paper: getComputedStyle(document.body).backgroundColor,
        };
      }));
      assert.equal(colours.paper, scheme === 'dark' ? 'rgb(21, 21, 21)' : 'rgb(255, 255, 255)');
      assert.ok(contrast(colours.border, colours.inside) >= 3, `${colours.border} on ${colours.inside}`);
      assert.ok(contrast(colours.border, colours.around) >= 3, `${colours.border} on ${colours.around}`);
    });
  }

  test('a paste of 1 MiB on one line is taken whole, and the page goes on', async () => {
    await newList();
    const line = '7' +
        ' '.repeat(1 << 20);
    const started = Date.now();
    await paste(
        line + '\n' +
        '8\n\n');
    assert.equal(await outcomeText(), 'Result: North center = 7; E center = 8; radius = 0.000000 nautical miles.');
    assert.ok((await screenText()).includes(line + '\n' + EAST), 'the long line is echoed whole');
    assert.ok(Date.now() - started < 20000);
    await newList();
    assert.equal(await screenText(), NORTH + '\n');
  });

  test('a paste of 10,000 lines is taken in order, and the page goes on', async () => {
    await newList();
    const lines = Array.from({ length: 10000 }, (_, i) => String(i % 997)).join('\n') + '\n';
    await paste(lines);
    assert.match(await outcomeText(), /^Over the limit/);
    await newList();
    await page.keyboard.type('5');
    await page.keyboard.press('Enter');
    assert.equal(await screenText(), `${NORTH}\n5\n${EAST}\n`);
  });

  // Each scheme, a wide screen and a narrow one, the first prompt, a
  // result with its suspect and the table open, and over the limit.
  const audits = [
    ['at the first prompt', ''],
    ['after a result', stationLines([[100, 200], [300, 400], [3000, 300]]) + '\n'],
    ['over the limit', stationLines(Array.from({ length: 51 }, (_, i) => [100 + i, 200 + 3 * i]))],
  ];
  for (const scheme of schemes) {
    for (const width of [1100, 320]) {
      test(
          `the accessibility checker finds nothing, ${scheme}, at ${width} px`,
          () => inScheme(scheme, async () => {
            await page.setViewport({ width, height: 800 });
            const found = [];
            for (const [when, lines] of audits) {
              await newList();
              if (lines !== '') await paste(lines);
              await page.$eval('details.stations', (details) => {
                details.open = true;
              });
              if (!(await page.evaluate(() => typeof axe === 'object'))) await page.evaluate(axeSource);
              const violations = await page.evaluate(
                  async () =>
                      (await axe.run(document, { resultTypes: ['violations'] }))
                          .violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
              found.push(...violations.map((v) => `${when}: ${v}`));
              await page.$eval('details.stations', (details) => {
                details.open = false;
              });
            }
            await page.setViewport({ width: 1000, height: 800 });
            assert.deepEqual(found, []);
          }));
    }
  }

  test('opened from disk, the page makes no request of its own', async () => {
    assert.deepEqual(requests, []);
  });

  test('the page has no cookies and no storage, and allows no outside source', async () => {
    const facts =
        await page.evaluate(() => ({
                              cookie: document.cookie,
                              policy: document.querySelector('meta[http-equiv="Content-Security-Policy"]').content,
                              scripts: [...document.scripts].map((script) => script.src),
                              links: document.querySelectorAll('link, iframe, img, object').length,
                            }));
    assert.equal(facts.cookie, '');
    assert.match(facts.policy, /default-src 'none'/);
    assert.match(facts.policy, /connect-src 'none'/);
    assert.match(facts.policy, /script-src 'sha256-[^']+' 'wasm-unsafe-eval';/);
    assert.doesNotMatch(facts.policy, /unsafe-inline|https?:|\*/);
    assert.deepEqual(facts.scripts, ['']);
    assert.equal(facts.links, 0);
  });

  test('readable at 320 pixels wide: nothing runs off the side', async () => {
    await page.setViewport({ width: 320, height: 640 });
    const widths = await page.evaluate(() => ({ page: document.documentElement.scrollWidth, view: window.innerWidth }));
    assert.ok(widths.page <= widths.view, `${widths.page} > ${widths.view}`);
    await page.setViewport({ width: 1000, height: 800 });
  });
});
