// The web edition's module in node, judged against the native program: for
// random lists, the radius without each station is the radius the native
// program prints for the list without it, and the suspect is the station
// those radii name by the rule the page states (in a list of three or more,
// the one whose removal shrinks the radius most, to less than half, with
// no other's removal shrinking it as much).
// ENCIRCLE_MODULE: the module; ENCIRCLE_NATIVE: the native program.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import {test} from 'node:test';

import {withLines} from './module-input.mjs';

const module = new WebAssembly.Module(fs.readFileSync(process.env.ENCIRCLE_MODULE));

// Runs the module over the lines (text, or bytes) as the page gives them;
// where ends is 1, their end is the end of the input.
function runModule(input, ends = 0) {
  const instance = withLines(module, input);
  instance.exports.run(ends);
  return instance.exports;
}

function textAt(exports, pointer) {
  const bytes = new Uint8Array(exports.memory.buffer, pointer);
  return new TextDecoder().decode(bytes.subarray(0, bytes.indexOf(0)));
}

const lines = (stations) => stations.map(([north, east]) => `${north}\n${east}\n`).join('') + '\n';

function nativeRadius(stations) {
  const output = execFileSync(process.env.ENCIRCLE_NATIVE, { input: lines(stations) }).toString();
  return output.match(/radius = ([0-9.]+) nautical miles\.\n$/)[1];
}

// A small generator of its own, so that every run tries the same lists.
let seed = 20261225;
function random(below) {
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return Math.floor(seed / 65536) % below;
}

// Half the lists lie anywhere on the grid, where values wrap; half near its
// corner, where a digit too many still fits 16 bits.
function randomList() {
  const count = 3 + random(20);
  const reach = random(2) === 0 ? 60000 : 4000;
  const north = random(reach);
  const east = random(reach);
  const spread = 1 + random(2000);
  const stations =
      Array.from({ length: count }, () => [(north + random(spread)) % 65536, (east + random(spread)) % 65536]);
  // Half the lists have one value typed wrong: a digit too many.
  if (random(2) === 0) {
    const wrong = random(count);
    stations[wrong] = [(stations[wrong][0] * 10) % 65536, stations[wrong][1]];
  }
  return stations;
}

test('the radius without each station, and the suspect, are the native program\'s', () => {
  let suspects = 0;
  for (let list = 0; list < 60; ++list) {
    const stations = randomList();
    const exports = runModule(lines(stations));
    assert.equal(exports.stationCount(), stations.length);
    const whole = Number(nativeRadius(stations));
    const without = stations.map((_, i) => {
      const native = nativeRadius(stations.filter((__, j) => j !== i));
      assert.equal(textAt(exports, exports.radiusWithoutText(i)), native, `list ${list}, station ${i + 1}`);
      return Number(native);
    });
    const least = Math.min(...without);
    const shrinking = without.filter((radius) => radius === least).length;
    const candidate = without.indexOf(least);
    // One of its values more than three times the others' greatest.
    const others = stations.filter((_, j) => j !== candidate);
    const tooLarge = [0, 1].some((axis) => stations[candidate][axis] > 3 * Math.max(...others.map((s) => s[axis])));
    const expected = stations.length >= 3 && shrinking === 1 && least < whole / 2 && tooLarge ? candidate : -1;
    assert.equal(exports.suspect(), expected, `list ${list}: ${JSON.stringify(stations)}`);
    if (expected >= 0) ++suspects;
  }
  assert.ok(suspects >= 10, `only ${suspects} lists had a suspect`);
});

test('fewer than three stations give no suspect', () => {
  for (const stations of [[], [[100, 200]], [[100, 200], [3000, 300]]])
    assert.equal(runModule(lines(stations)).suspect(), -1);
});

test('where the dialogue waits, as the module tells it by name', () => {
  const states = (input, ends = 0) => {
    const exports = runModule(input, ends);
    return textAt(exports, exports.dialogueState());
  };
  assert.equal(states(''), 'north');
  assert.equal(states('100\n'), 'east');
  assert.equal(states('100\n200\n'), 'north');
  assert.equal(states('100\n200\n\n'), 'result');
  const fifty = Array.from({ length: 51 }, (_, i) => `${i}\n${i}\n`).join('');
  assert.equal(states(fifty), 'key');
  assert.equal(states(fifty + 'x'), 'ended');
  // Where the input ends with the lines, as a file's does, nothing waits.
  assert.equal(states('100\n', 1), 'result');
  assert.equal(states(fifty, 1), 'ended');
  assert.equal(states(Uint8Array.from([0xff, 0xfe, 0x31, 0, 0x0a, 0]), 1), 'refused');
});
