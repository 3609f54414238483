// The page's own arithmetic, imported as the page's modules are: each against a slower
// computation of its own.
import assert from "node:assert/strict";
import { test } from "node:test";

import { fractionSum, fractionValue, rollCount, scoreBins, targetOf } from "../../web/page/tallies.js";

/// A small generator of the same numbers on every run.
function numbers(seed) {
  let state = seed;
  return (below) => {
    state = (state * 1103515245 + 12345) % 2147483648;
    return state % below;
  };
}

test("sums of fractions are exact and in lowest terms", () => {
  const next = numbers(7);
  for (let round = 0; round < 500; ++round) {
    const [a, b, c, d] = [next(2000) - 1000, next(999) + 1, next(2000) - 1000, next(999) + 1];
    const first = b === 1 ? `${a}` : `${a}/${b}`;
    const second = `${c}/${d}`;
    const [numerator, denominator = "1"] = fractionSum(first, second).split("/").map(BigInt);
    // The same sum over the product of the denominators: equal as a cross product.
    assert.equal(numerator * BigInt(b * d), BigInt(a * d + c * b) * denominator, `${first} + ${second}`);
    assert.ok(denominator > 0n);
    // In lowest terms: no divisor from 2 up to the denominator divides both.
    for (let k = 2n; k <= denominator; ++k) {
      assert.ok(numerator % k !== 0n || denominator % k !== 0n, `${first} + ${second} not reduced by ${k}`);
    }
  }
  assert.equal(fractionSum("1/3", "2/3"), "1");
  assert.equal(fractionSum("1/4", "-1/4"), "0");
  // Beyond a double's 53 bits, still exact.
  assert.equal(fractionSum("9007199254740993/10", "1/10"), "4503599627370497/5");
  assert.equal(fractionValue("26/475"), 26 / 475);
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

test("a target is a condition as written, or a lone number for the score", () => {
  const cases = [
    ["공 142 이상", "STR", { condition: "공 142 이상" }],
    ["600", "LUK+0.1DEX", { condition: "LUK+0.1DEX 600 이상" }],
    ["1,200", "LUK", { condition: "LUK 1200 이상" }],
    ["-5.5", "착감", { condition: "착감 -5.5 이상" }],
    ["600 이상", "LUK", { condition: "600 이상" }],
  ];
  for (const [typed, expression, expected] of cases) {
    assert.deepEqual(targetOf(typed, expression), expected, typed);
  }
  assert.match(targetOf("", "LUK").problem, /목표를 쓰세요/);
  assert.match(targetOf("600", "").problem, /주 능력치를 고르거나/);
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
