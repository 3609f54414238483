// The page's own arithmetic, imported as the page's modules are: each against a slower
// computation of its own.
import assert from "node:assert/strict";
import { test } from "node:test";

import { fractionValue, rollCount, scoreBins } from "../../web/page/tallies.js";

/// A small generator of the same numbers on every run.
function numbers(seed) {
  let state = seed;
  return (below) => {
    state = (state * 1103515245 + 12345) % 2147483648;
    return state % below;
  };
}

test("a fraction is drawn as its value", () => {
  assert.equal(fractionValue("26/475"), 26 / 475);
  assert.equal(fractionValue("13"), 13);
});

test("a roll count is a number as players write it, within the page's limit", () => {
  for (const [typed, count] of [["100", 100], ["100번", 100], ["1,000", 1000], [" 1,000 번 ", 1000], ["10,000", 10000], ["+7", 7]]) {
    assert.deepEqual(rollCount(typed, 10000), { value: count }, typed);
  }
  for (const typed of ["", "0", "-5", "백", "10,001", "1,00", "1.5", "100회"]) {
    const read = rollCount(typed, 10000);
    assert.equal(read.value, undefined, typed);
    assert.match(read.problem, /10,000/, typed);
  }
});

test("the scores' histogram holds every score once, in bins of one width", () => {
  const next = numbers(11);
  for (let round = 0; round < 200; ++round) {
    const scores = Array.from({ length: 1 + next(300) }, () => next(1 + next(500)));
    const bins = scoreBins(scores);
    assert.ok(bins.length >= 1 && bins.length <= 10);
    // Each label is the bin's range, "start ~ end" (the end in the next bin), or one score.
    const ranges = bins.map((bin) => bin.label.split(" ~ ").map(Number));
    const starts = ranges.map(([start]) => start);
    const width = ranges[0].length === 2 ? ranges[0][1] - ranges[0][0] : 1;
    for (const [i, [start, end]] of ranges.entries()) {
      if (end !== undefined) assert.equal(end - start, width);
      if (i > 0) assert.equal(start, starts[i - 1] + width);
    }
    assert.equal(starts[0], Math.min(...scores));
    // Each score counted in the one bin whose range holds it (the last bin takes the rest).
    for (const [i, bin] of bins.entries()) {
      const inBin = scores.filter((score) => score >= starts[i] &&
        (i === bins.length - 1 || score < starts[i] + width)).length;
      assert.equal(bin.value, inBin / scores.length, `bin ${i} of ${scores.length} scores`);
    }
    assert.ok(bins[bins.length - 1].value > 0, "an empty last bin is left out");
    // The last bin's label holds the top score.
    const top = Math.max(...scores);
    assert.ok(top >= starts.at(-1) && top < starts.at(-1) + width, `${bins.at(-1).label} holds ${top}`);
  }
  // Scores with decimals: the last label still holds the top one.
  const decimals = scoreBins([0.1, 3.25, 10.05]);
  assert.equal(decimals.at(-1).label, "8.1 ~ 10.1");
  // A long session: more scores than a call takes arguments.
  const many = Array.from({ length: 500000 }, (_, i) => i % 1000);
  const bins = scoreBins(many);
  assert.equal(bins.length, 10);
  assert.equal(bins[0].label, "0 ~ 100");
  assert.ok(Math.abs(bins.reduce((sum, bin) => sum + bin.value, 0) - 1) < 1e-9);
});
