// The web edition in WebKit, the engine of every iPhone and iPad browser:
// WebKitGTK, driven through its WebDriver, on a display of the test's own
// (xvfb-run). The checks are those of page.test.mjs that matter on a phone:
// the dialogue's table and a typed session, pastes and stations files
// against the native program, the keys and Undo, the picture's geometry
// and labels, the phone's size, and the accessibility checker. What this
// driver cannot do (colour schemes, request interception, a heap) stays
// with Chromium and Firefox.
// ENCIRCLE_PAGE, ENCIRCLE_DIALOGUE_TABLE, ENCIRCLE_NATIVE: as page.test.mjs.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {pathToFileURL} from 'node:url';

import {EAST, NORTH, pastableRows, stationLines, transcript} from './dialogue.mjs';
import {pasteText, phoneView} from './in-page.mjs';
import {KEYS, launchWebKit} from './webkit.mjs';

const pageUrl = pathToFileURL(process.env.ENCIRCLE_PAGE).href;
const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

const nativeGiven = (bytes) => execFileSync('sh', ['-c', '"$0" 2>&1; true', process.env.ENCIRCLE_NATIVE], {
                                 input: Buffer.from(bytes)
                               }).toString();
const bytesOf = (text) => Array.from(Buffer.from(text, 'latin1'));

let browser;

const screenText = () => browser.run(() => document.getElementById('screen').textContent);
const outcomeText = () => browser.run(() => document.getElementById('outcome').textContent);
const newList = () => browser.run(() => document.getElementById('new-list').click());

const paste = (text) => browser.run(pasteText, text);

function openFile(bytes) {
  return browser.runAsync(
      (data) => new Promise((resolve) => {
        const files = new DataTransfer();
        files.items.add(new File([Uint8Array.from(data)], 'stations.txt'));
        const input = document.getElementById('stations-file');
        input.files = files.files;
        input.dispatchEvent(new Event('change'));
        const label = document.getElementById('entry-label');
        const check = () => (label.textContent.startsWith('The list is done') ? resolve() : setTimeout(check, 10));
        check();
      }),
      bytes);
}

// The page has set itself up.
const ready = () => browser.runAsync(() => new Promise((resolve) => {
                                       const check = () =>
                                           (document.documentElement.dataset.ready ? resolve() : setTimeout(check, 10));
                                       check();
                                     }));

describe('the page in WebKit', () => {
  before(async () => {
    browser = await launchWebKit();
    await browser.resize(1000, 800);
    await browser.goto(pageUrl);
    await browser.runAsync(() => new Promise((resolve) => {
                             const check = () =>
                                 (document.documentElement.dataset.ready ? resolve() : setTimeout(check, 10));
                             check();
                           }));
  });
  after(async () => {
    await browser?.close();
  });

  test('typed at the keyboard, the typical run ends at Enter alone with its result', async () => {
    const { enter } = KEYS;
    await browser.type('#entry', `100${enter}200${enter}300${enter}400${enter}${enter}`);
    const input = '100\n200\n300\n400\n\n';
    assert.equal(await screenText(), transcript(input, nativeGiven(bytesOf(input))));
    assert.equal(await outcomeText(), 'Result: North center = 200; E center = 300; radius = 19.569658 nautical miles.');
  });

  test('every row of the dialogue table, pasted, shows the console program\'s dialogue', async () => {
    const rows =
        JSON.parse(execFileSync(process.env.ENCIRCLE_DIALOGUE_TABLE, { maxBuffer: 1 << 26 }).toString('latin1'));
    const { pastable, notText } = pastableRows(rows);
    assert.ok(rows.length > 30 && notText <= 1, `${rows.length} rows, ${notText} of bytes that are no text`);
    for (const row of pastable) {
      await newList();
      await paste(row.input);
      assert.equal(await screenText(), transcript(row.input, row.output), row.name);
    }
  });

  for (const [name, text] of [
           ['no final empty line', '100\n200\n300\n400'], ['CR CR LF', '100\r\r\n200\r\r\n\r\r\n5000\n\n'],
           ['UTF-16 LE', '\xff\xfe1\x000\x00\r\x00\n\x00'],
           ['over the limit', stationLines(Array.from({ length: 51 }, () => [1, 2])) + 'rest\n']]) {
    test(`a stations file, ${name}: the screen holds what the program writes given it`, async () => {
      await newList();
      await openFile(bytesOf(text));
      assert.equal(await screenText(), nativeGiven(bytesOf(text)));
    });
  }

  test('after the result, Enter and a digit lose nothing: Undo brings the list back', async () => {
    const { enter, escape } = KEYS;
    await newList();
    await paste('100\n200\n300\n400\n\n');
    const ended = await screenText();
    await browser.type('#entry', `${enter}${enter}${enter}`);
    assert.equal(await screenText(), ended);
    await browser.type('#entry', '7');
    assert.equal(await screenText(), NORTH + '\n');
    await browser.click('#undo');
    assert.equal(await screenText(), ended);
    // Escape clears a value half typed, then starts a new list; Undo again.
    await newList();
    await paste('100\n200\n');
    const list = await screenText();
    await browser.type('#entry', `40${escape}`);
    assert.equal(await screenText(), list);
    await browser.type('#entry', escape);
    assert.equal(await screenText(), NORTH + '\n');
    await browser.click('#undo');
    assert.equal(await screenText(), `${NORTH}\n100\n${EAST}\n200\n${NORTH}\n`);
  });

  test('the picture: the circle in grid units, and numbers that cover nothing', async () => {
    await newList();
    await paste('1000\n1000\n3000\n1000\n2000\n4000\n\n');
    const drawn = await browser.run(() => {
      const circle = document.querySelector('#picture .circle');
      const boxes = [...document.querySelectorAll('#picture .number, #picture .station')].map((node) => {
        const box = node.getBoundingClientRect();
        return { number: node.classList.contains('number'), x: box.x, y: box.y, width: box.width, height: box.height };
      });
      return {
        circle: ['cx', 'cy', 'r'].map((name) => Number(circle.getAttribute(name))),
        numbers: [...document.querySelectorAll('#picture .number')].map((node) => node.textContent),
        boxes,
      };
    });
    assert.deepEqual(drawn.circle.slice(0, 2), [2500, 2000]);
    assert.ok(Math.abs(drawn.circle[2] - Math.sqrt(1500 * 1500 + 1000 * 1000)) < 1e-9);
    assert.deepEqual([...drawn.numbers].sort(), ['1', '2', '3']);
    const overlaps = (a, b) =>
        a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    for (const label of drawn.boxes.filter((box) => box.number))
      for (const other of drawn.boxes.filter((box) => box !== label))
        assert.ok(!overlaps(label, other), `a number covers ${JSON.stringify(other)}`);
  });

  // MiniBrowser's window is at least 447 px wide: the phone is a frame of
  // 360 by 740 px around the page, whose own width its layout follows.
  test('on a phone, after three stations, the circle, the suspect and the entry line are in view', async () => {
    const phone = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'encircle-webkit-')), 'phone.html');
    fs.writeFileSync(phone, `<!doctype html><title>phone</title>
<iframe id="phone" src="${pageUrl}" style="width: 360px; height: 740px; border: 0"></iframe>`);
    await browser.goto(pathToFileURL(phone).href);
    await browser.frame('#phone');
    try {
      await ready();
      await paste(stationLines([[100, 200], [300, 400], [3000, 300]]));
      const seen = await browser.run(phoneView);
      assert.equal(seen.width, 360);
      for (const box of seen.boxes)
        assert.ok(box.top >= 0 && box.bottom <= seen.height && box.right <= seen.width, JSON.stringify(box));
      assert.ok(seen.fits, 'the stations table fits the width');
    } finally {
      await browser.frame();
      await browser.goto(pageUrl);
      await ready();
      fs.rmSync(path.dirname(phone), { recursive: true });
    }
  });

  test('the accessibility checker finds nothing, with a list and its result', async () => {
    await newList();
    await paste('100\n200\n300\n400\n3000\n300\n\n');
    await browser.inject(axeSource);
    const result =
        await browser.runAsync(() => window.axe.run(document).then((found) => found.violations.map((v) => v.id)));
    assert.deepEqual(result, []);
  });
});
