// The web page end to end in headless Chromium, opened from disk: it answers exactly as the native
// flame-odds does, its rolls are well formed, and a player's clicks roll, ask and rate, at a
// desktop's width and at a phone's; a shared address opens its answer; axe-core finds no serious
// or critical violation in any state. Any console error, page error or network request fails the
// test. Screenshots of each state are written beside the page, under screenshots/.
// The installable site, served from 127.0.0.1, has a manifest with its icons and keeps answering
// after the browser goes offline and reloads. Each scenario opens its own pages with nothing kept
// from another, and reports on its own: a failure names its scenario, and the rest still run.
//   node tests/web/page_test.mjs --page build-web/flame.html --site build-web/site \
//     --odds build-dev/flame-odds [--chromium /usr/bin/chromium]

import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { after, test } from "node:test";
import puppeteer from "puppeteer-core";
import { nativeOdds as native, option, pastedScreen, serveSite } from "./support.mjs";

const pagePath = path.resolve(option("page"));
const sitePath = path.resolve(option("site"));
const nativeOdds = path.resolve(option("odds"));
const chromium = option("chromium", "/usr/bin/chromium");

/// Starts the system's Chromium headless, as root needs it, with nothing of its own on the network.
export async function launchChromium(executablePath) {
  const profile = mkdtempSync(path.join(tmpdir(), "flame-chromium-"));
  const browser = await puppeteer.launch({
    executablePath,
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync"],
  });
  return { browser, cleanUp: () => rmSync(profile, { recursive: true, force: true }) };
}

const queries = [
  ["200", "무기", "영환불", "--json"],
  ["150", "방어구", "강환불", "최대HP2000이상", "--json"],
  ["160", "무기", "강환불", "STR+0.5*DEX>=30", "공격력<=46", "--uses", "25", "--json"],
  ["200", "무기", "--compare", "공격력142이상", "--json"],
  ["200", "무기", "영환불", "--roll", "STR : +79", "DEX : +24", "착용 레벨 감소 : -25",
   "보스 몬스터 공격 시 데미지 : +12%", "--score", "STR+0.1DEX", "--json"],
  ["150", "방어구", "영환불", "--score", "STR+4올스탯", "--json"],
  ["200", "무기", "영환불", "공격력142이상"],
  ["200", "무기", "영환불", "--roll", "STR : +44", "이동속도 : +5", "DEX : +44", "INT : +44"],
  ["150", "무기", "강환불", "힘>=1"],
  ["151", "무기", "강환불"],
  ["--version"],
];

/// The native program's text and JSON answers, as the page's must be.
const { text: nativeText, json: nativeJson } = native(nativeOdds);

/// The exact sum of fractions "n/d", independently of the page's own.
function sumOfFractions(fractions) {
  const gcd = (a, b) => (b === 0n ? a : gcd(b, a % b));
  let [numerator, denominator] = [0n, 1n];
  for (const fraction of fractions) {
    const [n, d = "1"] = fraction.split("/");
    [numerator, denominator] = [numerator * BigInt(d) + BigInt(n) * denominator, denominator * BigInt(d)];
    const divisor = gcd(numerator, denominator);
    [numerator, denominator] = [numerator / divisor, denominator / divisor];
  }
  return denominator === 1n ? String(numerator) : `${numerator}/${denominator}`;
}

const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");
const screenshots = path.join(path.dirname(pagePath), "screenshots");
mkdirSync(screenshots, { recursive: true });

/// axe-core on the page as it stands: no serious or critical violation, and a screenshot.
async function checkState(page, name) {
  if (!(await page.evaluate(() => "axe" in globalThis))) await page.evaluate(axeSource);
  const found = await page.evaluate(async () => {
    const results = await globalThis.axe.run(document, { resultTypes: ["violations"] });
    return results.violations.filter((violation) => ["serious", "critical"].includes(violation.impact))
      .map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target).join(", ")}`);
  });
  assert.deepEqual(found, [], `accessibility of ${name}`);
  const width = page.viewport().width;
  await page.screenshot({ path: path.join(screenshots, `${name}-${width}.png`), fullPage: true });
}

/// At a phone's width nothing needs sideways scrolling, and chart text shows at 11 px or more.
async function checkPhoneLayout(page, name) {
  const layout = await page.evaluate(() => ({
    scroll: document.documentElement.scrollWidth,
    width: window.innerWidth,
    smallest: Math.min(Infinity, ...[...document.querySelectorAll(".chart svg")].flatMap((svg) => {
      const scale = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
      return [...svg.querySelectorAll("text")].map((text) => parseFloat(getComputedStyle(text).fontSize) * scale);
    })),
  }));
  assert.ok(layout.scroll <= layout.width, `${name}: the page is ${layout.scroll} px wide at ${layout.width} px`);
  assert.ok(layout.smallest >= 11, `${name}: chart text at ${layout.smallest} px`);
}

/// The width and height that a PNG file's header gives.
function pngSize(file) {
  const bytes = readFileSync(file);
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

/// The page opened afresh in a tab of `width` (a phone's with touch at 390), with nothing kept
/// from an earlier visit, and its problems (console errors, page errors, network requests) kept in
/// `problems` for the scenario to check.
async function openPage(width, problems, address = pageUrl) {
  const page = await browser.newPage();
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(`console error: ${message.text()}`);
  });
  page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    // The page itself is all it may load: its core is inside it.
    const url = request.url();
    if (url.split("#")[0] === pageUrl || url === "about:blank") {
      request.continue();
    } else {
      problems.push(`network request: ${request.url()}`);
      request.abort();
    }
  });
  await page.setViewport(width === 390 ? { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true }
                                       : { width, height: 900 });
  // The player asked for less motion: what scrolls into view gets there at once.
  await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "reduce" }]);
  // Each page starts with nothing kept. The page keeps its setting and character once its core
  // has loaded, after the load event: the storage is cleared only after that; the journal is
  // taken away once the page that holds it open has gone.
  await page.goto(pageUrl);
  await page.evaluate(() => flame.ready);
  await page.waitForSelector("body[data-ready='true']");
  await page.evaluate(() => {
    localStorage.clear();
    indexedDB.deleteDatabase("flame");
  });
  await page.goto("about:blank");
  await page.goto(address);
  await page.evaluate(() => flame.ready);
  await page.waitForSelector("body[data-ready='true']");
  return page;
}

/// Waits until the page says it has rolled `count` ("1,111번") in all: rolls are listed a slice at
/// a time.
async function rolledInAll(page, count, waiting = {}) {
  await page.waitForFunction((text) => document.querySelector("#roll-total").textContent === `${text} 돌렸습니다.`,
                             waiting, count);
}

/// Waits until the page has been drawn twice: what a tap does as the page is next drawn (its
/// answer brought into view) is done.
function drawn(page) {
  return page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

/// Whether the top of `selector` stands within the window once the page is drawn (scrolling is
/// instant: the pages ask for reduced motion).
async function inView(page, selector) {
  await drawn(page);
  return page.$eval(selector, (shown) => {
    const top = shown.getBoundingClientRect().top;
    return top > -1 && top < window.innerHeight;  // within a pixel's fraction of the top
  });
}

/// The line of a rated roll's text that says whether to stop: "멈추세요: 점수 …".
function verdictLine(text) {
  return text.split("\n").find((line) => /^(멈추세요|계속하세요): /.test(line));
}

/// Waits until `done()` holds, up to a few seconds (a file the browser saves).
async function waitFor(done) {
  for (let waited = 0; !done(); waited += 50) {
    assert.ok(waited < 10_000, `waited 10 s for ${done}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

/// Chooses a setting as a player does.
async function choose(page, level, kind, flameKind) {
  await page.select("#level", level);
  await page.select("#kind", kind);
  await page.select("#flame", flameKind);
}

const pageUrl = pathToFileURL(pagePath).href;
const { browser, cleanUp } = await launchChromium(chromium);
after(async () => {
  await browser.close();
  cleanUp();
});

/// A scenario: its steps in pages of its own, failing with its name when a step fails or the page
/// reports a problem; the scenarios after it still run.
function scenario(name, steps) {
  test(name, async () => {
    const problems = [];
    const pages = [];
    const open = async (width, address) => {
      const opened = await openPage(width, problems, address);
      pages.push(opened);
      return opened;
    };
    try {
      await steps(open, problems);
      assert.deepEqual(problems, [], "problems the page reported");
    } catch (error) {
      // What the page reported before the step failed often says why it did.
      if (problems.length > 0) error.message += `\nthe page reported: ${problems.join("; ")}`;
      throw error;
    } finally {
      for (const opened of pages) await opened.close();
    }
  });
}

scenario("the same answers as the native program, byte for byte", async (open) => {
  const page = await open(1280);
  await checkState(page, "opened");
  // The same answers as the native program, byte for byte, and the same exit statuses.
  for (const args of queries) {
    const native = spawnSync(nativeOdds, args, { encoding: "utf8", env: { ...process.env, LC_ALL: "C.UTF-8" } });
    const web = await page.evaluate((given) => flame.odds(given), args);
    assert.equal(web.status, native.status, `status of ${args.join(" ")}`);
    assert.equal(web.out, native.stdout, `standard output of ${args.join(" ")}`);
    assert.equal(web.err, native.stderr, `standard error of ${args.join(" ")}`);
  }
  const notAnArray = await page.evaluate(() => flame.odds("200 무기 영환불"));
  assert.equal(notAnArray.status, 2);

});

scenario("the page's form of an answer: the JSON answer, the words of its figures, the text", async (open) => {
  const page = await open(1280);
  const pageOnly = new Set(["setting_words", "question_words", "text", "blocks"]);
  const wordsKey = (key) => key === "words" || key === "one_in" || key.endsWith("_words")
    || key === "rule_rows" || key === "rule_rows_left_out";
  // The page's form without what it adds: the JSON answer, key for key.
  const withoutWords = (value, top = false) => {
    if (Array.isArray(value)) return value.map((item) => withoutWords(item));
    if (value === null || typeof value !== "object") return value;
    return Object.fromEntries(Object.entries(value)
      .filter(([key]) => !wordsKey(key) && !(top && pageOnly.has(key)))
      .map(([key, item]) => [key, withoutWords(item)]));
  };
  const words = (text) => text.split(/\s+/).filter((word) => word !== "");
  const questions = [...queries.filter((args) => args.includes("--json")).map((args) => args.filter((arg) => arg !== "--json")),
    ["200", "무기", "영환불", "--main", "LUK", "--uses", "30", "--price", "3000만"],
    ["200", "무기", "--compare", "--main", "LUK", "--budget", "5억", "--price", "강환불=1000만", "--price", "영환불=3000만"],
    ["200", "무기", "영환불", "공격력"]];
  for (const args of questions) {
    const reply = await page.evaluate((given) => flame.answer(given), args);
    assert.ok("value" in reply, `${args.join(" ")}: ${reply.problem}`);
    const answer = reply.value;
    // The JSON holds the setting's stat table beside an answer to another question; the page's
    // form holds the answer alone, and of a score's distribution the ranges it shows.
    const native = nativeJson(args);
    if (native.question !== "stat_table") {
      delete native.report_lines;
      delete native.stats;
    }
    if (native.question === "score" && native.score.distribution !== undefined) {
      assert.ok(native.score.groups.ranges.length > 0, args.join(" "));
      delete native.score.distribution;
    }
    assert.deepEqual(withoutWords(answer, true), native, `the JSON answer in the page's form of ${args.join(" ")}`);
    const text = nativeText(args);
    assert.equal(answer.text, text, `the text of ${args.join(" ")}`);
    // The blocks hold the text's words, each once and in order.
    const blockWords = answer.blocks.flatMap((block) => block.paragraph !== undefined ? words(block.paragraph)
      : block.table.flatMap((row) => row.flatMap((cell) => words(cell))));
    const textWords = words(text.replace(/#+/g, ""));
    assert.deepEqual(blockWords, textWords, `the blocks of ${args.join(" ")}`);
    assert.ok(answer.setting_words.startsWith(`레벨 ${args[0]} · ${args[1]}`), answer.setting_words);
  }
  // Each figure's words are the text's: a chance, its uses, a cost, a score's run.
  const priced = (await page.evaluate(() => flame.answer(["200", "무기", "영환불", "공격력142이상", "--price", "3000만"]))).value;
  const pricedText = nativeText(["200", "무기", "영환불", "공격력142이상", "--price", "3000만"]);
  for (const figure of [priced.chance.words, priced.expected_rolls.words, priced.rolls_for_chance_words["90%"],
                        priced.cost.price_words, priced.cost.expected.words, priced.cost.for_chance_words["99%"]]) {
    assert.ok(pricedText.includes(figure), `${figure} in ${pricedText}`);
  }
  const run = (await page.evaluate(() => flame.answer(["200", "무기", "영환불", "--main", "LUK", "--uses", "30"]))).value;
  const runText = nativeText(["200", "무기", "영환불", "--main", "LUK", "--uses", "30"]);
  for (const figure of [run.score.stopping.expected_final_words, run.score.stopping.expected_uses_words,
                        ...run.score.stopping.rule_rows.flat()]) {
    assert.ok(runText.includes(figure), `${figure} in ${runText}`);
  }
  assert.equal(run.question_words, `점수 ${run.score.expression} · 30번을 규칙대로 쓰면`);
  // The rule's rows are its rows alone: the table heads them once.
  assert.notEqual(run.score.stopping.rule_rows[0][0], "남은 횟수");
  assert.match(run.score.stopping.rule_rows[0][0], /^\d+(~\d+)?번$/);
});

scenario("rolls as the console program prints them", async (open) => {
  const page = await open(1280);
  // Rolls as the console program prints them: three to six lines, each ending in a line feed, in
  // the kind's report order.
  const order = JSON.parse(spawnSync(nativeOdds, ["200", "무기", "영환불", "--json"], { encoding: "utf8" })
    .stdout).stats.map((stat) => stat.stat);
  const rolls = await page.evaluate(() => Array.from({ length: 300 }, () => flame.roll(200, "무기", "영환불")));
  for (const lines of rolls) {
    assert.ok(lines.length >= 3 && lines.length <= 6, JSON.stringify(lines));
    let previous = -1;
    for (const line of lines) {
      const match = /^(.+) : ([+-])(\d+)(%?)\n$/.exec(line);
      assert.ok(match, `report line ${JSON.stringify(line)}`);
      const index = order.indexOf(match[1]);
      assert.ok(index > previous, `order of ${JSON.stringify(lines)}`);
      previous = index;
    }
  }
  const refused = await page.evaluate(() => {
    try {
      flame.roll(170, "무기", "영환불");
      return "no error";
    } catch (error) {
      return error.name;
    }
  });
  assert.equal(refused, "RangeError");

});

scenario("a player's rolls and questions at a desktop's width", async (open) => {
  const page = await open(1280);
  // A player's clicks: settings, a roll and ten more, a condition, two flames compared, a rating.
  await page.select("#level", "150");
  await page.select("#kind", "방어구");
  await page.select("#flame", "강환불");
  await page.waitForFunction(() => document.querySelector("#stat-table").textContent.includes("이동속도"));
  // The page's stat table shows the same figures as the program's.
  const pageTable = await page.$$eval("#stat-table tr", (rows) => rows.slice(1).map((row) =>
    [...row.children].map((cell) => cell.textContent)));
  const nativeTable = spawnSync(nativeOdds, ["150", "방어구", "강환불"], {
    encoding: "utf8", env: { ...process.env, LC_ALL: "C.UTF-8" },
  }).stdout.split("\n").slice(3).filter((line) => line !== "")
    .map((line) => line.split(/ {2,}/));
  assert.deepEqual(pageTable, nativeTable);
  // Each chance and mean holds its exact fraction, the program's own.
  const pageFractions = await page.$$eval("#stat-table tr", (rows) => rows.slice(1).map((row) =>
    [row.children[1].title, row.children[2].title]));
  const nativeStats = JSON.parse(spawnSync(nativeOdds, ["150", "방어구", "강환불", "--json"],
                                           { encoding: "utf8" }).stdout).stats;
  assert.deepEqual(pageFractions, nativeStats.map((stat) => [stat.chance.fraction, stat.mean.fraction]));
  await page.click("#roll-once");
  await rolledInAll(page, "1번");
  await page.$eval("#roll-count", (input) => { input.value = "10"; });
  await page.click("#roll-many");
  await rolledInAll(page, "11번");
  assert.equal(await page.$$eval("#rolls li", (items) => items.length), 11);
  const newest = await page.$eval("#rolls li pre", (pre) => pre.textContent);
  assert.match(newest, /^(.+ : [+-]\d+%?\n?){3,6}$/);
  // Counts as players write them; the rest is refused beside the field in words, and rolls nothing.
  for (const [typed, inAll] of [["100번", "111번"], ["1,000", "1,111번"]]) {
    await page.$eval("#roll-count", (input, text) => { input.value = text; }, typed);
    await page.focus("#roll-count");
    await page.keyboard.press("Enter");
    await rolledInAll(page, inAll);
    assert.equal(await page.$eval("#roll-count-problem", (line) => line.textContent), "", typed);
  }
  for (const typed of ["0", "-5", "백", "", "10,001"]) {
    await page.$eval("#roll-count", (input, text) => { input.value = text; }, typed);
    await page.click("#roll-many");
    const problem = await page.$eval("#roll-count-problem", (line) => line.textContent);
    assert.match(problem, /10,000/, typed);
    assert.equal(await page.$eval("#roll-count", (input) => input.getAttribute("aria-invalid")), "true");
    assert.equal(await page.$eval("#roll-total", (line) => line.textContent), "1,111번 돌렸습니다.", typed);
  }
  // A thousand rolls in one tap: each numbered in full in its caption, the newest first and in
  // view, the thousand newest kept, and summed up.
  const captions = await page.$$eval("#rolls li .roll-caption", (items) => items.map((item) => item.textContent));
  assert.equal(captions.length, 1000);
  assert.equal(captions[0], "1,111번째 · 레벨 150 · 방어구 · 강환불");
  assert.equal(captions[999], "112번째 · 레벨 150 · 방어구 · 강환불");
  assert.equal(await page.$eval("#roll-summary h3", (title) => title.textContent), "보이는 결과 1,000번의 요약");
  // A good count after a refused one rolls, and the problem beside the field is gone.
  await page.$eval("#roll-count", (input) => { input.value = "백"; });
  await page.click("#roll-many");
  assert.notEqual(await page.$eval("#roll-count-problem", (line) => line.textContent), "");
  await page.$eval("#roll-count", (input) => { input.value = "1"; });
  await page.click("#roll-many");
  await rolledInAll(page, "1,112번");
  assert.equal(await page.$eval("#roll-count-problem", (line) => line.textContent), "");
  assert.equal(await page.$eval("#roll-count", (input) => input.getAttribute("aria-invalid")), "false");

  await page.select("#terms select.stat", "최대 HP");
  await page.$eval("#bound", (input) => { input.value = "2000"; });
  await page.click("#ask-button");
  const answer = await page.$eval("#answer pre", (pre) => pre.textContent);
  assert.equal(answer, nativeText(["150", "방어구", "강환불", "최대 HP 2000 이상"]));
  assert.equal(await page.$eval("#answer .question", (line) => line.textContent),
               "레벨 150 · 방어구 · 강환불 — 최대 HP 2000 이상");
  assert.equal(await page.$eval("#answer .headline", (line) => line.textContent), "10.53%한 번에 이룰 확률");
  assert.equal(await page.$$eval("#answer-chart svg path", (paths) => paths.length), 1);
  await checkState(page, "asked");

  // An answer follows its setting: another level asks the same question again, each answer shown
  // (the stat table and this one) with one call into the core.
  const callsBefore = await page.evaluate(() => ({ ...flame.calls }));
  await page.select("#level", "200");
  const callsAfter = await page.evaluate(() => ({ ...flame.calls }));
  assert.equal(callsAfter.answer - callsBefore.answer, 2, JSON.stringify({ callsBefore, callsAfter }));
  assert.equal(await page.$eval("#answer .question", (line) => line.textContent),
               "레벨 200 · 방어구 · 강환불 — 최대 HP 2000 이상");
  assert.equal(await page.$eval("#answer pre", (pre) => pre.textContent),
               nativeText(["200", "방어구", "강환불", "최대 HP 2000 이상"]));
  await page.select("#level", "150");

  // Enter in a field asks, as the button does.
  await page.click("#compare");
  await page.focus("#bound");
  await page.keyboard.press("Enter");
  assert.match(await page.$eval("#answer", (pre) => pre.textContent), /강환불과 영환불 비교/);
  await page.click("#compare");

  // A condition typed as players write it, several at once: the builder gives way to it.
  await page.type("#condition-text", "STR 30 이상, 덱스 20이상 또는 올스탯>=5");
  assert.equal(await page.$eval("#bound", (input) => input.disabled), true);
  await page.keyboard.press("Enter");
  const typed = ["150", "방어구", "강환불", "STR 30 이상, 덱스 20이상 또는 올스탯>=5"];
  assert.equal(await page.$eval("#answer pre", (pre) => pre.textContent), nativeText(typed));
  assert.equal(await page.$eval("#answer .question", (line) => line.textContent),
               "레벨 150 · 방어구 · 강환불 — (STR 30 이상 그리고 덱스 20이상) 또는 올스탯>=5");
  // One that no roll meets shows its reasons in the answer, not only in its text.
  await page.$eval("#condition-text", (input) => { input.value = ""; });
  await page.type("#condition-text", "STR 300 이상 그리고 공 142 이상");
  await page.keyboard.press("Enter");
  const never = nativeJson(["150", "방어구", "강환불", "STR 300 이상 그리고 공 142 이상"]);
  assert.ok(never.reasons.length >= 2);
  assert.deepEqual(await page.$$eval("#answer .reasons li", (items) => items.map((item) => item.textContent)),
                   never.reasons);
  assert.equal(await page.$eval("#answer .headline", (line) => line.textContent), "0%한 번에 이룰 확률");
  await checkState(page, "never");
  // Both flames: each flame's reasons under its name.
  await page.click("#compare");
  await page.click("#ask-button");
  const neverEither = nativeJson(["150", "방어구", "--compare", "STR 300 이상 그리고 공 142 이상"]);
  assert.deepEqual(await page.$$eval("#answer .reasons", (lists) => lists.map((list) =>
    [...list.children].map((item) => item.textContent))), neverEither.compare.map((entry) => entry.reasons));
  assert.equal(await page.$eval("#answer .headline", (line) => line.textContent), "0%어느 불꽃으로도 이룰 수 없습니다");
  await page.click("#compare");
  await page.$eval("#condition-text", (input) => { input.value = ""; input.dispatchEvent(new Event("input")); });
  assert.equal(await page.$eval("#bound", (input) => input.disabled), false);

  // An error speaks to the page's user: the problem, without the program's name or its help.
  await page.$eval("#bound", (input) => { input.value = "abc"; });
  await page.click("#ask-button");
  const error = await page.$eval("#answer", (pre) => pre.textContent);
  assert.match(error, /값 "abc"가 올바른 수가 아닙니다/);
  assert.ok(!error.includes("flame-odds") && !error.includes("--help"), error);

});

scenario("a pasted screen rated, by its lines and by a score", async (open) => {
  const page = await open(1280);
  await choose(page, "150", "방어구", "강환불");
  await page.click("#roll-once");
  await rolledInAll(page, "1번");
  const newestAgain = await page.$eval("#rolls li pre", (pre) => pre.textContent);
  // A pasted screen of another setting is rated in its own setting, which the page takes.
  const screen = pastedScreen;
  await page.$eval("#paste", (area, text) => { area.value = text; }, screen);
  await page.click("#paste-button");
  // At a glance without a score: line by line, then all lines at once in plain words, and how to
  // get one number for the roll; no headline claims a rank. Then the whole text.
  assert.equal(await page.$$eval("#rating .headline", (lines) => lines.length), 0);
  // A line's stat and value never part: the blanks around its colon do not break.
  assert.match(await page.$eval("#rating .figures", (list) => list.textContent), /STR\u00a0:\u00a0\+79상위 7\.90%/);
  const hints = await page.$$eval("#rating p.hint", (lines) => lines.map((line) => line.textContent));
  assert.equal(hints[0], "모든 줄이 한 번에 이만큼 좋거나 더 좋을 확률 (약 26,727번에 1번): 0.00374%");
  assert.match(hints[1], /주 능력치를 고르면/);
  const pasted = await page.$eval("#rating pre", (pre) => pre.textContent);
  const nativePasted = spawnSync(nativeOdds, ["--roll", "-"], {
    input: screen, encoding: "utf8", env: { ...process.env, LC_ALL: "C.UTF-8" },
  }).stdout;
  assert.equal(pasted, nativePasted);
  assert.match(pasted, /붙여 넣은 결과 2개 중 마지막 결과/);
  // Its address holds the setting and the rated roll's lines, not the whole screen.
  assert.deepEqual(await page.evaluate(() => new URLSearchParams(location.hash.slice(1)).getAll("a")),
                   ["200", "무기", "영환불", "--roll", "STR : +79", "DEX : +24", "착용 레벨 감소 : -25",
                    "보스 몬스터 공격 시 데미지 : +12%"]);
  assert.equal(await page.$eval("#level", (select) => select.value), "200");
  assert.equal(await page.$eval("#kind", (select) => select.value), "무기");
  assert.equal(await page.$eval("#flame", (select) => select.value), "영환불");
  // A roll typed on one line as it reads off the game's window is the same roll.
  const typed = "STR 79 DEX 24 착감 -25 보공 12%";
  await page.$eval("#paste", (area, text) => { area.value = text; }, typed);
  await page.click("#paste-button");
  await page.waitForFunction(() => document.querySelector("#rating pre")?.textContent.includes("STR : +79"));
  assert.equal(await page.$eval("#rating pre", (pre) => pre.textContent),
               spawnSync(nativeOdds, ["200", "무기", "영환불", "--roll", typed], {
                 encoding: "utf8", env: { ...process.env, LC_ALL: "C.UTF-8" } }).stdout);
  await page.$eval("#paste", (area, text) => { area.value = text; }, screen);
  await page.click("#paste-button");
  // The rated roll stands in the line form; another kind keeps a line whose stat it cannot
  // roll, flagged in words, and the rating follows the setting, saying why it cannot be.
  await page.select("#kind", "방어구");
  const kept = await page.$$eval("#lines select.stat", (selects) => selects.map((select) => [
    select.value, select.classList.contains("flagged"), select.selectedOptions[0].textContent]));
  assert.deepEqual(kept.find(([stat]) => stat === "보스 몬스터 공격 시 데미지"),
                   ["보스 몬스터 공격 시 데미지", true, "보스 몬스터 공격 시 데미지 (이 설정에는 없음)"]);
  assert.deepEqual(kept.find(([stat]) => stat === "STR"), ["STR", false, "STR"]);
  assert.match(await page.$eval("#rating", (rating) => rating.textContent), /보스 몬스터 공격 시 데미지/);
  await page.select("#kind", "무기");
  assert.equal(await page.$eval("#rating .question", (line) => line.textContent),
               "레벨 200 · 무기 · 영환불 — 결과 STR : +79, DEX : +24, 착용 레벨 감소 : -25, 보스 몬스터 공격 시 데미지 : +12%"
                 .replaceAll(" : ", "\u00a0:\u00a0"));

  // With a main and a sub stat chosen, the same paste is headed by its ready score's rank, as
  // exact as the native program's, then the chance of a better score.
  await page.select("#main-stat", "STR");
  await page.select("#sub-stat", "DEX");
  await page.$eval("#price-eternal", (input) => { input.value = "3000만"; });
  // On a weapon the ready score counts 보공 and 데미지 too, at a typical character's rates.
  assert.equal(await page.$eval("#character-hint", (hint) => hint.textContent),
               "점수 식: STR+0.25DEX+4.1공격력+10올스탯+18.64보공+18.64데미지\n레벨 200 보통 캐릭터 STR 환산: " +
               "공격력=4.1, 보공·데미지 1%=18.64, 올스탯 1%=10, DEX=0.25 (주스탯 20,000, 부스탯 2,000, " +
               "공격력 5,000, 보공+데미지 1,000%; 올스탯은 보통 10; 소수 둘째 자리로 반올림: 보공·데미지 18.636364…)");
  await page.click("#paste-button");
  const ranked = JSON.parse(spawnSync(nativeOdds, ["--roll", "-", "--main", "STR", "--sub", "DEX",
                                                   "--price", "3000만", "--json"], {
    input: screen, encoding: "utf8", env: { ...process.env, LC_ALL: "C.UTF-8" },
  }).stdout).score;
  const rank = await page.evaluate((fraction) => flame.readable("percent", fraction), ranked.at_least.fraction);
  assert.equal(await page.$eval("#rating .headline", (line) => line.textContent),
               `상위 ${rank}점수 ${ranked.value}: 한 번의 재설정이 이 점수 이상일 확률`);
  const better = await page.evaluate((fraction) => flame.readable("percent", fraction), ranked.better.chance.fraction);
  const rated = await page.$eval("#rating", (answer) => answer.textContent);
  assert.ok(rated.includes(`다음에 더 높은 점수가 나올 확률${better}`), rated);
  // With the flame's price, what a better score costs.
  const cost = await page.evaluate((fraction) => flame.readable("money", fraction), ranked.better.cost.expected.fraction);
  assert.ok(rated.includes(`더 높은 점수까지 평균 비용${cost}`), rated);
  assert.equal(await page.$eval("#rating pre", (pre) => pre.textContent), spawnSync(nativeOdds,
    ["--roll", "-", "--main", "STR", "--sub", "DEX", "--price", "3000만"], { input: screen,
      encoding: "utf8", env: { ...process.env, LC_ALL: "C.UTF-8" } }).stdout);
  await checkState(page, "rated-by-score");
  // A price typed in the other flame's field is answered with a hint, not with silence.
  await page.$eval("#price-eternal", (input) => { input.value = ""; });
  await page.$eval("#price-strong", (input) => { input.value = "1000만"; });
  await page.click("#paste-button");
  assert.match(await page.$eval("#rating .price-hint", (hint) => hint.textContent),
               /^가격이 강환불 칸에만 있습니다: 이 결과는 영환불이니 영환불 가격을 쓰면/);
  await page.$eval("#price-strong", (input) => { input.value = ""; });
  await page.$eval("#price-eternal", (input) => { input.value = "3000만"; });
  // The player's own character and a rate given outright: the same answer as the native
  // program's with them.
  const own = ["--character", "주스탯 31,000 공 4,321 보공 280 데미지 75", "--rate", "올스탯 1% = 12"];
  await page.$eval("#character-totals", (input) => {
    input.value = "주스탯 31,000 공 4,321 보공 280 데미지 75";
    input.dispatchEvent(new Event("change"));
  });
  await page.$eval("#score-rates", (input) => {
    input.value = "올스탯 1% = 12";
    input.dispatchEvent(new Event("change"));
  });
  assert.match(await page.$eval("#character-hint", (hint) => hint.textContent),
               /\n내 캐릭터 STR 환산: 공격력=7\.29, 보공·데미지 1%=69\.23, 올스탯 1%=12 \(준 값\), DEX=0\.25/);
  await page.click("#paste-button");
  assert.equal(await page.$eval("#rating pre", (pre) => pre.textContent), spawnSync(nativeOdds,
    ["--roll", "-", "--main", "STR", "--sub", "DEX", ...own, "--price", "3000만"], { input: screen,
      encoding: "utf8", env: { ...process.env, LC_ALL: "C.UTF-8" } }).stdout);
  await page.$eval("#character-totals", (input) => { input.value = ""; });
  await page.$eval("#score-rates", (input) => { input.value = ""; });
  await page.select("#main-stat", "");
  await page.select("#sub-stat", "");
  await page.$eval("#price-eternal", (input) => { input.value = ""; });

  // The roll on screen, as a player sees it before tapping it (rolls away from the screen are laid
  // out only when they come near it).
  await page.$eval("#rolls li", (item) => item.scrollIntoView({ block: "center" }));
  await drawn(page);
  await page.click("#rolls li button");
  await page.waitForFunction(() => document.querySelector("#rating").textContent.includes("평가할 결과"));
  assert.ok(await inView(page, "#rating"), `the rating of a rolled roll is scrolled into view: ${
    await page.$eval("#rating", (rating) => [rating.getBoundingClientRect().top, scrollY, innerHeight].join(" "))}`);
  const rating = await page.$eval("#rating", (pre) => pre.textContent);
  assert.match(rating, /한 번에 정확히 이 결과가 나올 확률: /);
  assert.ok(rating.includes(newestAgain.split("\n")[0]), "the clicked roll is the one rated");
  assert.equal(await page.$eval("#level", (select) => select.value), "150");

  await checkState(page, "rated");

});

scenario("the card: my roll's verdict on a phone's first screen, its fields typed once and kept", async (open) => {
  const phone = await open(390);
  await choose(phone, "200", "무기", "영환불");
  // The run's fields as a player types them: each kept as it changes.
  const typed = { "price-strong": "1천만", "price-eternal": "3000만", "buy-budget": "5억", "buy-worth": "" };
  for (const [id, value] of Object.entries(typed)) {
    await phone.$eval(`#${id}`, (input, text) => { input.value = text; input.dispatchEvent(new Event("change")); }, value);
  }
  await phone.select("#main-stat", "LUK");
  const inHand = "DEX : +30\nINT : +30\n공격력 : +142\n방어력 : +55\n보스 몬스터 공격 시 데미지 : +12%";
  await phone.$eval("#paste", (area, text) => { area.value = text; }, inHand);
  await phone.click("#paste-button");
  // The verdict in the largest type is the native program's short verdict, with its figures, on
  // the first screen: nothing scrolled. The roll pasted is the run's first use: it is rated with
  // the budget left.
  const question = ["200", "무기", "영환불", "--main", "LUK", "--price", "3000만", "--budget", "4억7000만", "--roll", inHand];
  const text = nativeText(question);
  await drawn(phone);
  const card = await phone.evaluate(() => {
    const headline = document.querySelector("#rating .headline");
    return { headline: headline.textContent, bottom: headline.getBoundingClientRect().bottom, scrolled: scrollY,
             figures: [...document.querySelector("#rating .figures").children].map((pair) => pair.textContent) };
  });
  assert.equal(card.headline, verdictLine(text).replace(": ", ""));
  assert.equal(await phone.$eval("#rating .run-line", (line) => line.textContent),
               "이름 없는 장비: 1번 씀 (3,000만), 남은 예산 4억 7,000만 = 15번, 한 번에 3,000만");
  assert.equal(card.scrolled, 0);
  assert.ok(card.bottom <= 844, `the verdict ends at ${card.bottom} px`);
  assert.ok(card.figures.length >= 3 && card.figures.length <= 5, card.figures.join(" | "));
  const going = /계속하면 평균 최종 점수 (\S+), 지금보다 낮게 끝날 확률 (\S+)/.exec(text);
  assert.deepEqual(card.figures.slice(0, 2), [`계속하면 평균 최종 점수${going[1]}`, `지금보다 낮게 끝날 확률${going[2]}`]);
  assert.equal(card.figures[2], `멈출 때까지 평균${/멈출 때까지 평균 (.+)/.exec(text)[1]}`);
  // What is not the verdict is one tap away.
  assert.equal(await phone.$eval("#rating details.more", (fold) => fold.open), false);
  await checkPhoneLayout(phone, "card");
  await checkState(phone, "card");
  // A run's field changed rates the roll in hand again, counting nothing: 3 uses left.
  await phone.$eval("#buy-uses", (input) => { input.value = "3"; input.dispatchEvent(new Event("change")); });
  assert.equal(await phone.$eval("#rating .headline", (line) => line.textContent), verdictLine(
    nativeText(["200", "무기", "영환불", "--main", "LUK", "--price", "3000만", "--uses", "3", "--roll", inHand])).replace(": ", ""));
  // One price per flame: what the budget buys and a target are costed at the same price.
  await phone.$eval("#buy-uses", (input) => { input.value = ""; input.dispatchEvent(new Event("change")); });
  await phone.click("#buy-button");
  assert.deepEqual(await phone.evaluate(() => new URLSearchParams(location.hash.slice(1)).getAll("a")),
                   ["200", "무기", "영환불", "--main", "LUK", "--budget", "5억", "--price", "3000만"]);
  // Reloaded, every field typed comes back.
  await phone.reload();
  await phone.waitForSelector("body[data-ready='true']");
  const ids = ["price-strong", "price-eternal", "buy-uses", "buy-budget", "buy-worth", "main-stat"];
  assert.deepEqual(await phone.evaluate((all) => all.map((id) => document.getElementById(id).value), ids),
                   ["1천만", "3000만", "", "5억", "", "LUK"]);
});

scenario("a run: pasted rolls count it down, kept through a reload, saved to a file and brought to a fresh page", async (open) => {
  const phone = await open(390);
  await choose(phone, "200", "무기", "영환불");
  for (const [id, value] of Object.entries({ "item-name": "검", "price-eternal": "3000만", "buy-uses": "10" })) {
    await phone.$eval(`#${id}`, (input, text) => { input.value = text; input.dispatchEvent(new Event("change")); }, value);
  }
  await phone.select("#main-stat", "STR");
  const paste = async (text) => {
    await phone.$eval("#paste", (area, typed) => { area.value = typed; }, text);
    await phone.click("#paste-button");
    return phone.$eval("#rating", (rating) => ({
      run: rating.querySelector(".run-line")?.textContent, note: rating.querySelector(".run-note")?.textContent,
      headline: rating.querySelector(".headline")?.textContent }));
  };
  const rolled = () => phone.evaluate(() => flame.roll(200, "무기", "영환불").join(""));
  // Each roll pasted is a use: the run counts down, and the verdict is the native program's with
  // the uses left.
  const rolls = [];
  for (const [i, spent] of ["3,000만", "6,000만", "9,000만"].entries()) {
    rolls.push(await rolled());
    const shown = await paste(rolls[i]);
    assert.equal(shown.run, `검: ${i + 1}번 씀 (${spent}), 남은 횟수 ${9 - i}번, 한 번에 3,000만`);
    assert.equal(shown.note, undefined);
    assert.equal(shown.headline, verdictLine(nativeText(["200", "무기", "영환불", "--main", "STR", "--price", "3000만",
                                                         "--uses", String(9 - i), "--roll", rolls[i]])).replace(": ", ""));
  }
  // A screen pasted again, and a roll no use can give, are no uses.
  assert.deepEqual([(await paste(rolls[2])).note, (await paste("STR : +3")).note],
                   ["이미 센 결과입니다: 다시 세지 않았습니다.", "나올 수 없는 결과라 쓴 횟수로 세지 않았습니다."]);
  assert.equal(await phone.$eval("#journal-title", (title) => title.textContent), "기록 (검: 3번)");
  assert.equal(await phone.$$eval("#journal-chart circle", (points) => points.length), 3);
  await checkPhoneLayout(phone, "journal");
  await checkState(phone, "journal");
  // Reloaded, the run goes on where it was: its fields, its rolls, its uses left.
  await phone.reload();
  await phone.waitForSelector("body[data-ready='true']");
  assert.equal(await phone.$eval("#item-name", (input) => input.value), "검");
  assert.equal(await phone.$eval("#journal-title", (title) => title.textContent), "기록 (검: 3번)");
  rolls.push(await rolled());
  assert.equal((await paste(rolls[3])).run, "검: 4번 씀 (1억 2,000만), 남은 횟수 6번, 한 번에 3,000만");

  // Saved to a file, the journal is the terminal's: flame-odds reads it and shows what the page does.
  const folder = mkdtempSync(path.join(tmpdir(), "flame-journal-"));
  try {
    const session = await phone.createCDPSession();
    await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder });
    await phone.click("#journal-export");
    const file = path.join(folder, "journal.jsonl");
    await waitFor(() => existsSync(file) && readFileSync(file, "utf8").split("\n").length === 5);
    const terminal = spawnSync(nativeOdds, ["--journal", "검", "--detail"], {
      encoding: "utf8", env: { ...process.env, LC_ALL: "C.UTF-8", FLAME_NO_JOURNAL: "", FLAME_JOURNAL_DIR: folder } });
    assert.equal(terminal.stderr, "");
    assert.equal(await phone.$eval("#journal-text", (text) => text.textContent), terminal.stdout);
    // A fresh page brings the file's rolls once, and goes on with the run.
    const desk = await open(1280);
    assert.equal(await desk.$eval("#journal-title", (title) => title.textContent), "기록");
    const picker = await desk.$("#journal-import");
    for (const added of ["4번", "0번"]) {
      await picker.uploadFile(file);
      await desk.waitForFunction((text) => document.getElementById("journal-status").textContent.endsWith(text), {}, added);
    }
    await desk.$eval("#item-name", (input) => { input.value = "검"; input.dispatchEvent(new Event("change")); });
    assert.equal(await desk.$eval("#journal-text", (text) => text.textContent), terminal.stdout);
    await checkState(desk, "journal-brought");
    // The run goes on here where the phone left it; 새로 시작 starts the item's next run.
    await choose(desk, "200", "무기", "영환불");
    for (const [id, value] of Object.entries({ "price-eternal": "3000만", "buy-uses": "10" })) {
      await desk.$eval(`#${id}`, (input, text) => { input.value = text; input.dispatchEvent(new Event("change")); }, value);
    }
    await desk.select("#main-stat", "STR");
    const pasteOnDesk = async (text) => {
      await desk.$eval("#paste", (area, typed) => { area.value = typed; }, text);
      await desk.click("#paste-button");
      return desk.$eval("#rating .run-line", (line) => line.textContent);
    };
    assert.equal(await pasteOnDesk(rolls[3]), "검: 4번 씀 (1억 2,000만), 남은 횟수 6번, 한 번에 3,000만");
    await desk.click("#run-new");
    assert.equal(await pasteOnDesk(await desk.evaluate(() => flame.roll(200, "무기", "영환불").join(""))),
                 "검: 1번 씀 (3,000만), 남은 횟수 9번, 한 번에 3,000만");
    assert.equal(await desk.$eval("#journal-title", (title) => title.textContent), "기록 (검: 5번)");
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

scenario("a set of three items from the device's journal: the plan, where its money goes, its address", async (open) => {
  const phone = await open(390);
  for (const [id, value] of Object.entries({ "price-strong": "3000만", "price-eternal": "5000만" })) {
    await phone.$eval(`#${id}`, (input, text) => { input.value = text; input.dispatchEvent(new Event("change")); }, value);
  }
  await phone.select("#main-stat", "STR");
  // Each item's roll rated on the card is kept under its name, the roll in hand of the set.
  const items = [["검", "200", "무기", "영환불"], ["모자", "160", "방어구", "강환불"], ["신발", "160", "방어구", "강환불"]];
  const texts = [];
  for (const [name, level, kind, flameKind] of items) {
    await choose(phone, level, kind, flameKind);
    await phone.$eval("#item-name", (input, text) => { input.value = text; input.dispatchEvent(new Event("change")); }, name);
    const roll = await phone.evaluate((l, k, f) => flame.roll(Number(l), k, f), level, kind, flameKind);
    await phone.$eval("#paste", (area, typed) => { area.value = typed; }, roll.join(""));
    await phone.click("#paste-button");
    texts.unshift([name, level, kind, flameKind, ...roll.map((line) => line.trim())].join(" "));
  }
  assert.deepEqual(await phone.$$eval("#set-items input", (boxes) => boxes.map((box) => [box.value, box.checked])),
                   [["신발", true], ["모자", true], ["검", true]]);
  await phone.$eval("#set-budget", (input) => { input.value = "20억"; input.dispatchEvent(new Event("change")); });
  await phone.click("#set-button");
  await phone.waitForSelector("#set-answer .headline");
  // The tap brings the plan's verdict into view.
  assert.ok(await inView(phone, "#set-answer .headline"));
  // The plan is the native program's for the same items with those rolls in hand.
  const question = [...texts.flatMap((text) => ["--item", text]), "--main", "STR", "--price", "강환불=3000만",
                    "--price", "영환불=5000만", "--budget", "20억"];
  const native = spawnSync(nativeOdds, [...question, "--detail"], { encoding: "utf8",
    env: { ...process.env, LC_ALL: "C.UTF-8", FLAME_NO_JOURNAL: "1" } });
  assert.equal(native.stderr, "");
  assert.equal(await phone.$eval("#set-answer pre", (pre) => pre.textContent), native.stdout);
  const plan = JSON.parse(spawnSync(nativeOdds, [...question, "--json"], { encoding: "utf8",
    env: { ...process.env, LC_ALL: "C.UTF-8", FLAME_NO_JOURNAL: "1" } }).stdout).plan;
  const headline = await phone.$eval("#set-answer .headline", (line) => line.textContent);
  assert.ok(plan.order.length > 0 ? headline.startsWith(`${plan.order[0]}부터 돌리세요: ${plan.order.join(" → ")}`)
                                  : headline.startsWith("그대로"), headline);
  assert.equal(await phone.$$eval("#set-answer .table-wrap tr", (rows) => rows.length), items.length + 1);
  // A bar for each item flamed and one for the whole plan, the budget's line across them.
  assert.equal(await phone.$$eval("#set-chart rect", (bars) => bars.length), plan.order.length + 1);
  assert.equal(await phone.$$eval("#set-chart line", (lines) => lines.length), 1);
  await checkPhoneLayout(phone, "set");
  await checkState(phone, "set");
  // The section alone, as a phone shows it.
  await (await phone.$("#set")).screenshot({ path: path.join(screenshots, "set-section-390.png") });
  const address = await phone.evaluate(() => location.href);
  // An item left out is planned no more; a new roll of an item plans its new roll in hand.
  await phone.$eval("#set-items input[value='모자']", (box) => box.click());
  await phone.click("#set-button");
  assert.equal(await phone.$$eval("#set-answer .table-wrap tr", (rows) => rows.length), items.length);
  assert.ok(!(await phone.$eval("#set-answer .question", (line) => line.textContent)).includes("모자"));
  const before = await phone.$eval("#set-answer pre", (pre) => pre.textContent);
  await choose(phone, "200", "무기", "영환불");
  await phone.$eval("#item-name", (input) => { input.value = "검"; input.dispatchEvent(new Event("change")); });
  await phone.$eval("#paste", (area) => { area.value = "STR : +79\nDEX : +24\n착용 레벨 감소 : -25\n보스 몬스터 공격 시 데미지 : +12%\n"; });
  await phone.click("#paste-button");
  const after = await phone.$eval("#set-answer pre", (pre) => pre.textContent);
  assert.notEqual(after, before);
  assert.ok(after.includes("검: 레벨 200 · 무기 · 영환불, 점수"), after);
  // The address holds the set: a fresh page opens the same plan.
  const friend = await open(1280, address);
  assert.equal(await friend.$eval("#shared-answer pre", (pre) => pre.textContent), native.stdout);
  assert.equal(await friend.$$eval("#shared-chart rect", (bars) => bars.length), plan.order.length + 1);
  await checkState(friend, "set-shared");
  await (await friend.$("#shared")).screenshot({ path: path.join(screenshots, "set-shared-section-1280.png") });
});

scenario("a shared address opens its answer on a phone", async (open) => {
  const question = ["200", "무기", "--compare", "공 142 이상", "--price", "강환불=1000만", "--price",
                    "영환불=3000만"];
  const address = `${pageUrl}#${new URLSearchParams(question.map((arg) => ["a", arg]))}`;
  const phone = await open(390, address);
  const sharedAnswer = await phone.$eval("#shared-answer pre", (pre) => pre.textContent);
  const glance = await phone.$$eval("#shared-answer .headline", (lines) => lines.map((line) => line.textContent));
  assert.deepEqual(glance, ["강환불평균 약 2억 879만 쌉니다"]);
  assert.equal(await phone.$eval("#shared-answer .headline + p", (line) => line.textContent),
               "횟수로 보면 영환불이 평균 15.66번 적게 듭니다.");
  assert.equal(await phone.$eval("#shared-answer .question", (line) => line.textContent),
               "레벨 200 · 무기 · 강환불과 영환불 — 공 142 이상");
  assert.equal(await phone.$$eval("#shared-chart svg path", (paths) => paths.length), 2);
  assert.ok(!(await phone.$eval("main", (main) => main.innerText)).includes("flame-odds"));
  assert.equal(sharedAnswer, spawnSync(nativeOdds, question, { encoding: "utf8",
    env: { ...process.env, LC_ALL: "C.UTF-8" } }).stdout);
  assert.equal(await phone.$eval("#kind", (select) => select.value), "무기");
  await checkPhoneLayout(phone, "shared");
  await checkState(phone, "shared");

});

scenario("a phone's questions: both flames, a score's distribution", async (open) => {
  const phone = await open(390);
  await choose(phone, "200", "무기", "강환불");
  await phone.$eval("#bound", (input) => { input.value = "142"; });
  await phone.select("#terms select.stat", "공격력");
  // The phone's player compares the two flames: both curves drawn, each named.
  await phone.click("#compare");
  await phone.click("#ask-button");
  assert.equal(await phone.$$eval("#answer-chart svg path", (paths) => paths.length), 2);
  const legend = await phone.$eval("#answer-chart svg", (svg) => svg.textContent);
  assert.ok(legend.includes("강환불") && legend.includes("영환불"), legend);
  await phone.select("#comparison", "score");
  await phone.click("#ask-button");
  // The score's table and chart show the same ranges as the native program's JSON, empty ones
  // included; the address holds the question asked.
  const asked = await phone.evaluate(() => new URLSearchParams(location.hash.slice(1)).getAll("a"));
  const ranges = JSON.parse(spawnSync(nativeOdds, [...asked, "--json"], { encoding: "utf8" }).stdout)
    .score.groups.ranges;
  assert.equal(await phone.$$eval("#answer > .table-wrap tr", (rows) => rows.length), ranges.length + 1);
  assert.equal(await phone.$$eval("#answer-chart svg rect", (bars) => bars.length), ranges.length);
  // Headed by its mean, then its median and the least scores of the top 10% and 1%.
  const summary = JSON.parse(spawnSync(nativeOdds, [...asked, "--json"], { encoding: "utf8" }).stdout).score.summary;
  // The mean in the words of the text answer ("약" where two decimals round it).
  const mean = nativeText(asked).split("\n").find((line) => line.startsWith("평균")).replace(/^평균\s+/, "");
  assert.equal(await phone.$eval("#answer .headline", (line) => line.textContent), `${mean}한 번의 재설정에서 평균 점수`);
  const scoreFigures = await phone.$eval("#answer .figures", (list) => list.textContent);
  assert.ok(scoreFigures.includes(`중앙값${summary.median}상위 10%${summary.top["10%"]} 이상상위 1%${summary.top["1%"]} 이상`), scoreFigures);
  await checkPhoneLayout(phone, "score");
  await checkState(phone, "score");
});

scenario("rolls scored on a phone, the best first", async (open) => {
  const phone = await open(390);
  await choose(phone, "200", "무기", "강환불");
  // With a score expression, each roll says its setting and score, and the best so far is marked.
  await phone.$eval("#rate-score", (input) => { input.value = "STR+DEX+INT+LUK"; });
  await phone.$eval("#roll-count", (input) => { input.value = "20"; });
  await phone.click("#roll-many");
  await rolledInAll(phone, "20번");
  // The summary's histogram labels each bar by its range of scores ("120 ~ 130") or its score.
  const binLabels = await phone.$$eval("#roll-summary svg text", (texts) => texts.map((text) => text.textContent));
  assert.ok(binLabels.some((label) => /^-?[\d.]+( ~ -?[\d.]+)?$/.test(label)), binLabels.join("|"));
  assert.ok(binLabels.includes("점수") && binLabels.includes("확률"), "the axes are titled");
  const scored = await phone.$$eval("#rolls li .roll-caption", (items) => items.map((item) => item.textContent));
  assert.equal(scored.length, 20);
  for (const caption of scored) assert.match(caption, /^\d+번째 · 레벨 200 · 무기 · 강환불 · 점수 [\d.]+$/);
  const scores = scored.map((caption) => Number(caption.split("점수 ")[1]));
  // The best roll stands first, marked in words.
  assert.equal(await phone.$eval("#best-roll .best-mark", (mark) => mark.textContent), "지금까지 최고 점수");
  const bestCaption = await phone.$eval("#best-roll .roll-caption", (caption) => caption.textContent);
  assert.equal(Number(bestCaption.split("점수 ")[1]), Math.max(...scores));
  assert.ok(scored.includes(bestCaption), bestCaption);
  await checkPhoneLayout(phone, "rolled");
  await checkState(phone, "rolled");

  // A main stat chosen and no expression typed: each roll shows its ready score.
  await phone.$eval("#rate-score", (input) => { input.value = ""; });
  await phone.select("#main-stat", "LUK");
  await phone.click("#roll-clear");
  await phone.$eval("#roll-count", (input) => { input.value = "5"; });
  await phone.click("#roll-many");
  await rolledInAll(phone, "5번");
  const readyScored = await phone.$$eval("#rolls li", (items) => items.map((item) => ({
    caption: item.querySelector(".roll-caption").textContent,
    lines: item.querySelector("pre").textContent,
  })));
  for (const roll of readyScored) {
    const lines = roll.lines.split("\n").map((line) => `${line}\n`);
    const expected = await phone.evaluate((given) => flame.score(
      flame.readyScore(["200", "무기", "강환불"], { main: "LUK" }).value.expression, given).value, lines);
    assert.match(roll.caption, new RegExp(`^\\d+번째 · 레벨 200 · 무기 · 강환불 · 점수 ${expected}$`));
  }

});

scenario("every value of a stat with its chances", async (open) => {
  const phone = await open(390);
  await choose(phone, "200", "무기", "강환불");
  // Every stat's odds: each total a stat can take with its chance and the chance of that total or
  // more, as the native JSON gives them, and the bars carry their chances.
  await phone.select("#chart-stat", "공격력");
  const attack = nativeJson(["200", "무기", "강환불"]).stats.find((stat) => stat.stat === "공격력").distribution;
  const expectedRows = [];
  for (let i = 0; i < attack.length; ++i) {
    const [chance, orMore] = await phone.evaluate((one, more) => [flame.readable("percent", one),
      flame.readable("percent", more)], attack[i].chance, sumOfFractions(attack.slice(i).map((entry) => entry.chance)));
    expectedRows.push([String(attack[i].total), chance, orMore]);
  }
  assert.deepEqual(await phone.$$eval("#stat-values tr", (rows) => rows.slice(1).map((row) =>
    [...row.children].map((cell) => cell.textContent))), expectedRows);
  const barTexts = await phone.$$eval("#stat-chart svg text", (texts) => texts.map((text) => text.textContent));
  for (const [, chance] of expectedRows) assert.ok(barTexts.includes(chance), `${chance} in ${barTexts}`);
  // The totals stand to scale: bars as far apart as their totals (54, 78, 108, 142 apart by 24,
  // 30 and 34), at the same rate.
  const centres = await phone.$$eval("#stat-chart svg rect", (rects) => rects.map((rect) =>
    Number(rect.getAttribute("x")) + Number(rect.getAttribute("width")) / 2));
  assert.equal(centres.length, attack.length);
  const perPoint = (centres[1] - centres[0]) / (attack[1].total - attack[0].total);
  for (let i = 2; i < attack.length; ++i) {
    const apart = (centres[i] - centres[i - 1]) / (attack[i].total - attack[i - 1].total);
    assert.ok(Math.abs(apart - perPoint) < 1e-6, `${centres} for ${attack.map((entry) => entry.total)}`);
  }
  // A stat of many totals has no room for its values above the bars: a tap on a bar says it.
  await phone.select("#chart-stat", "STR");
  const readout = () => phone.$eval("#stat-chart + .bar-readout", (line) => line.textContent);
  assert.equal(await readout(), "막대를 누르면 그 값을 봅니다.");
  await phone.$eval("#stat-chart svg rect", (rect) => rect.dispatchEvent(new MouseEvent("click", { bubbles: true })));
  assert.match(await readout(), /^\d+~\d+: [\d.]+%$/);
  await phone.select("#chart-stat", "공격력");
  assert.equal(await phone.$$eval(".bar-readout", (lines) => lines.length), 0);
  await checkPhoneLayout(phone, "stat-values");

});

scenario("a roll to a target, and one no roll meets", async (open) => {
  const phone = await open(390);
  await choose(phone, "200", "무기", "강환불");
  // A roll to a target with the real sampler: how many uses it took, what they cost, and how that
  // count stands against the exact uses for 50%, 90% and 99%.
  await phone.$eval("#target", (input) => { input.value = "공 142 이상"; });
  await phone.$eval("#price-strong", (input) => { input.value = "1000만"; });
  await phone.click("#roll-to-target");
  const reachedHeadline = await phone.$eval("#target-answer .headline", (line) => line.textContent);
  const took = Number(/^([\d,]+)번만에 목표를 이루었습니다$/.exec(reachedHeadline)[1].replaceAll(",", ""));
  const marks = nativeJson(["200", "무기", "강환불", "공 142 이상"]).rolls_for_chance;
  const band = took <= marks["50%"] ? "운이 좋은 편" : took <= marks["90%"] ? "보통" : took <= marks["99%"] ? "운이 나쁜 편" : "아주 운이 나빴";
  assert.ok((await phone.$eval("#target-answer", (answer) => answer.textContent)).includes(band), band);
  const spent = await phone.evaluate((money) => flame.readable("money", money), String(took * 10000000));
  assert.ok((await phone.$eval("#target-answer .figures", (list) => list.textContent)).includes(spent));
  const lastRoll = await phone.$eval("#rolls li pre", (pre) => pre.textContent);
  assert.ok(Number(/공격력 : \+(\d+)/.exec(lastRoll)?.[1] ?? 0) >= 142, lastRoll);
  await checkPhoneLayout(phone, "target");
  await checkState(phone, "target");
  // A target no roll meets is not rolled for: its reasons are shown.
  await phone.$eval("#target", (input) => { input.value = "보공 30% 이상"; });
  await phone.click("#roll-to-target");
  assert.deepEqual(await phone.$$eval("#target-answer .reasons li", (items) => items.map((item) => item.textContent)),
                   nativeJson(["200", "무기", "강환불", "보공 30% 이상"]).reasons);

});

scenario("what a budget buys, the decision on a roll and the rule's run", async (open) => {
  const phone = await open(390);
  await choose(phone, "200", "무기", "강환불");
  await phone.select("#main-stat", "LUK");
  // What a budget buys played by the best rule: where it ends on average, as the native program's,
  // and a chart of the final score's ranges; the address asks it again.
  await phone.$eval("#buy-budget", (input) => { input.value = "5억"; });
  await phone.$eval("#price-strong", (input) => { input.value = "3000만"; });
  await phone.click("#buy-button");
  const bought = await phone.evaluate(() => new URLSearchParams(location.hash.slice(1)).getAll("a"));
  assert.deepEqual(bought, ["200", "무기", "강환불", "--main", "LUK", "--budget", "5억", "--price", "3000만"]);
  const run = JSON.parse(spawnSync(nativeOdds, [...bought, "--json"], { encoding: "utf8" }).stdout)
    .score.stopping;
  assert.equal(run.uses, 16);
  const readableScore = (score) => phone.evaluate((text) => flame.readable("score", text), String(score));
  assert.equal(await phone.$eval("#buy-answer .headline", (line) => line.textContent),
               `${await readableScore(run.expected_final)}예산 5억 = 16번을 규칙대로 쓰면 평균 최종 점수`);
  assert.equal(await phone.$$eval("#buy-chart svg rect", (bars) => bars.length), run.final.length);
  // The rule's table is headed once, its rows the rule's own.
  const ruleRows = await phone.$eval("#buy-answer table", (table) => [...table.rows].map((row) => row.textContent));
  assert.equal(ruleRows.filter((row) => row.startsWith("남은 횟수")).length, 1, ruleRows.join(" | "));
  assert.match(ruleRows[1], /^16번/);
  const boughtText = spawnSync(nativeOdds, ["--detail", ...bought], { encoding: "utf8", env: { ...process.env, LC_ALL: "C.UTF-8" } }).stdout;
  assert.equal(await phone.$eval("#buy-answer pre", (pre) => pre.textContent), boughtText);
  await checkPhoneLayout(phone, "bought");
  await checkState(phone, "bought");
  // Both flames, each at its own price: the verdict is the native program's.
  await phone.$eval("#price-eternal", (input) => { input.value = "3000만"; });
  await phone.$eval("#price-strong", (input) => { input.value = "1000만"; });
  await phone.click("#buy-compare");
  await phone.click("#buy-button");
  const both = await phone.evaluate(() => new URLSearchParams(location.hash.slice(1)).getAll("a"));
  assert.deepEqual(both, ["200", "무기", "--compare", "--main", "LUK", "--budget", "5억", "--price",
                          "강환불=1000만", "--price", "영환불=3000만"]);
  const further = JSON.parse(spawnSync(nativeOdds, [...both, "--json"], { encoding: "utf8" }).stdout);
  const reached = (name) => readableScore(further.compare.find((entry) => entry.flame === name).stopping.value);
  const other = further.further.flame === "강환불" ? "영환불" : "강환불";
  assert.equal(await phone.$eval("#buy-answer .headline", (line) => line.textContent),
               `${further.further.flame}낫습니다 (평균 최종 점수로 견줍니다): ${await reached(further.further.flame)} 대 `
               + `${await reached(other)}`);
  await checkPhoneLayout(phone, "bought-both");
  await checkState(phone, "bought-both");
  await phone.click("#buy-compare");
  // With the form's uses, a rated roll is headed by whether to stop at it, as the native program
  // decides; the rule's run stops where the rule says, or at the last use.
  await phone.$eval("#buy-budget", (input) => { input.value = ""; });
  await phone.$eval("#buy-uses", (input) => { input.value = "16"; });
  const inHand = "LUK : +79\nDEX : +24\n착용 레벨 감소 : -25\n보스 몬스터 공격 시 데미지 : +12%";
  await phone.$eval("#paste", (input, text) => { input.value = text; }, inHand);
  await phone.click("#paste-button");
  // The roll pasted is the run's first use: 15 are left.
  const decided = verdictLine(nativeText(["200", "무기", "강환불", "--roll", inHand, "--main", "LUK", "--price",
                                           "1000만", "--uses", "15"]));
  assert.equal(await phone.$eval("#rating .headline", (line) => line.textContent), decided.replace(": ", ""));
  await checkState(phone, "decided");
  const rolledBefore = await phone.$eval("#roll-total", (total) => total.textContent);
  await phone.click("#buy-run");
  const [ranScore, ranHow] = await phone.$$eval("#buy-run-answer .headline span", (spans) => spans.map((span) => span.textContent));
  const score = /^점수 (-?[0-9.]+)$/.exec(ranScore);
  const stop = /^(?:([0-9,]+)번째에 규칙대로 멈췄습니다|16번을 모두 써서 마지막 결과로 끝났습니다)$/.exec(ranHow);
  assert.ok(score && stop, `${ranScore} ${ranHow}`);
  if (stop[1] !== undefined) {
    const made = Number(stop[1].replaceAll(",", ""));
    const rule = nativeJson(["200", "무기", "강환불", "--main", "LUK", "--uses", "16"]).score.stopping;
    assert.ok(made < 16 && Number(score[1]) >= Number(rule.stop_at[16 - made - 1].keep_from), ranHow);
  }
  assert.notEqual(await phone.$eval("#roll-total", (total) => total.textContent), rolledBefore);
  await checkState(phone, "ran-by-rule");
  await phone.$eval("#buy-uses", (input) => { input.value = ""; input.dispatchEvent(new Event("input")); });
  await phone.$eval("#buy-budget", (input) => { input.value = "5억"; });
  // 공유 opens the device's share sheet with the answer's headline (a stub here, which keeps what
  // it was given); from a page opened from a file, whose address opens on no other device, with
  // the question as a command line, and no address; without a sheet, the page copies the command
  // line or says it could not.
  await phone.evaluate(() => {
    globalThis.sharedWith = null;
    navigator.share = async (data) => { globalThis.sharedWith = data; };
  });
  await phone.click("section[aria-labelledby='buy-title'] button.share");
  const sharedWith = await phone.evaluate(() => globalThis.sharedWith);
  assert.equal(sharedWith.url, undefined);
  assert.equal(sharedWith.text, `${await phone.$eval("#buy-answer .headline", (line) => line.textContent)}\n`
    + "flame-odds 200 무기 --compare --main LUK --budget 5억 --price 강환불=1000만 --price 영환불=3000만");
  await phone.evaluate(() => { delete navigator.share; Navigator.prototype.share = undefined; });
  await phone.click("section[aria-labelledby='buy-title'] button.share");
  const status = "section[aria-labelledby='buy-title'] button.share + .share-status";
  await phone.waitForFunction((selector) => document.querySelector(selector).textContent !== "", {}, status);
  assert.match(await phone.$eval(status, (line) => line.textContent),
               /^(파일에서 연 페이지의 주소는 다른 기기에서 열리지 않습니다|명령줄을 복사하지 못했습니다)/);
  // A budget without a price is refused in the page's words, naming its fields.
  await phone.$eval("#price-strong", (input) => { input.value = ""; });
  await phone.click("#buy-button");
  assert.equal(await phone.$eval("#buy-answer", (answer) => answer.textContent), "예산은 한 번의 가격과 함께 씁니다.\n");
  // Uses given, the budget does not apply.
  await phone.type("#buy-uses", "7");
  assert.equal(await phone.$eval("#buy-budget", (input) => input.disabled), true);
  await phone.$eval("#buy-uses", (input) => { input.value = ""; input.dispatchEvent(new Event("input")); });
  assert.equal(await phone.$eval("#buy-budget", (input) => input.disabled), false);
  // Without uses or a budget, the page says what to give.
  await phone.$eval("#buy-budget", (input) => { input.value = ""; });
  await phone.click("#buy-button");
  assert.equal(await phone.$eval("#buy-answer", (answer) => answer.textContent), "횟수나 예산을 쓰세요 (또는 한 번의 가격과 점수 1점의 값).");
  // The address of what the budget buys opens the same answer.
  const boughtAddress = `${pageUrl}#${new URLSearchParams(bought.map((arg) => ["a", arg]))}`;
  const opened = await open(390, boughtAddress);
  assert.equal(await opened.$eval("#shared-answer pre", (pre) => pre.textContent), boughtText);

});

scenario("typed questions on every path: a stat alone, a score alone, the character's score", async (open) => {
  const phone = await open(390);
  await choose(phone, "200", "무기", "영환불");
  const askTyped = async (typed) => {
    await phone.$eval("#condition-text", (input, text) => { input.value = text; input.dispatchEvent(new Event("input")); }, typed);
    await phone.click("#ask-button");
  };
  // A stat alone: its chance, figures and values, and a chart of them, as the native JSON has them;
  // the uses and the price kept in their fields from an earlier question do not apply to it.
  await phone.$eval("#uses", (input) => { input.value = "5"; });
  await phone.$eval("#price-eternal", (input) => { input.value = "3000만"; });
  await askTyped("공격력");
  const attack = nativeJson(["200", "무기", "영환불", "공격력"]).stats[0];
  const shownChance = /나올 확률 ([\d.]+%)/.exec(nativeText(["200", "무기", "영환불", "공격력"]))[1];
  assert.equal(await phone.$eval("#answer .headline", (line) => line.textContent),
               `${shownChance}한 번의 재설정에서 나올 확률`);
  assert.equal(await phone.$$eval("#answer .table-wrap tr", (rows) => rows.length), attack.distribution.length + 1);
  assert.equal(await phone.$$eval("#answer-chart svg rect", (bars) => bars.length), attack.distribution.length);
  assert.ok(await inView(phone, "#answer"), "the answer is scrolled into view");
  await checkPhoneLayout(phone, "stat-alone");
  // A score alone: its distribution, as --score asks it (with uses, what they buy of it).
  await phone.$eval("#uses", (input) => { input.value = ""; });
  await phone.$eval("#price-eternal", (input) => { input.value = ""; });
  await askTyped("LUK+0.1DEX+4공격력+10올스탯");
  assert.equal(await phone.$eval("#answer pre", (pre) => pre.textContent),
               nativeText(["200", "무기", "영환불", "--score", "LUK+0.1DEX+4공격력+10올스탯"]));
  assert.match(await phone.$eval("#answer .headline", (line) => line.textContent), /한 번의 재설정에서 평균 점수$/);
  assert.ok(await phone.$$eval("#answer-chart svg rect", (bars) => bars.length) > 0);
  // A sum without its comparison among conditions: the problem in the page's words, naming no
  // shell, quoting or option.
  await askTyped("공 142 이상 또는 STR+DEX");
  const problem = await phone.$eval("#answer", (answer) => answer.textContent);
  assert.match(problem, /비교와 값이 없습니다/);
  assert.ok(!/셸|따옴표|--/.test(problem), problem);
  // Nothing typed, a main stat chosen: a score's distribution is the character's ready score.
  await askTyped("");
  await phone.select("#main-stat", "LUK");
  await phone.select("#comparison", "score");
  assert.equal(await phone.$eval("#terms select.stat", (select) => select.disabled), true);
  await phone.click("#ask-button");
  assert.equal(await phone.$eval("#answer pre", (pre) => pre.textContent),
               nativeText(["200", "무기", "영환불", "--main", "LUK"]));
  await checkState(phone, "typed-questions");
});

scenario("the question box takes every line of the dialogue's table, with the same answer", async (open) => {
  const page = await open(1280);
  await choose(page, "200", "무기", "영환불");
  await page.select("#main-stat", "LUK");
  // The table the dialogue's test takes too: each line with the flame-odds arguments that ask
  // the same.
  const table = readFileSync(path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "dialogue_lines.tsv"), "utf8")
    .split("\n").filter((row) => row !== "" && !row.startsWith("#")).map((row) => row.split("\t"));
  assert.ok(table.length >= 8, `${table.length} lines`);
  for (const [line, ...args] of table) {
    await page.$eval("#condition-text", (input, text) => { input.value = text; input.dispatchEvent(new Event("input")); }, line);
    await page.click("#ask-button");
    assert.deepEqual(await page.evaluate(() => new URLSearchParams(location.hash.slice(1)).getAll("a")), args, line);
    assert.equal(await page.$eval("#answer pre", (pre) => pre.textContent), nativeText(args), line);
  }
  // A word near a dialogue's word is suggested, as the dialogue suggests it.
  await page.$eval("#condition-text", (input) => { input.value = "공 142 이상 예싼 5억"; });
  await page.click("#ask-button");
  assert.match(await page.$eval("#answer", (answer) => answer.textContent), /혹시: 예산\?/);
});

scenario("both flames side by side on a wide screen, one above the other on a phone", async (open) => {
  for (const width of [1280, 390]) {
    const page = await open(width);
    await choose(page, "200", "무기", "영환불");
    await page.$eval("#condition-text", (input) => { input.value = "공 142 이상"; });
    await page.click("#compare");
    await page.click("#ask-button");
    const tops = await page.$$eval("#answer .flames > div", (columns) => columns.map((column) => column.getBoundingClientRect().top));
    assert.equal(tops.length, 2);
    if (width === 1280) assert.equal(tops[0], tops[1], "side by side");
    else assert.ok(tops[1] > tops[0], "one above the other");
    const titles = await page.$$eval("#answer-chart svg .axis-title", (texts) => texts.map((text) => text.textContent));
    assert.deepEqual(titles, ["쓰는 횟수 (번)", "한 번 이상 이룰 확률"]);
    await checkState(page, "compared-side-by-side");
  }
});

scenario("ten thousand rolls in one tap, listed a slice at a time", async (open) => {
  const page = await open(1280);
  await choose(page, "160", "방어구", "강환불");
  await page.$eval("#roll-count", (input) => { input.value = "10,000"; });
  // Whether the progress bar shows while the rolls are listed, however briefly.
  await page.evaluate(() => {
    const progress = document.querySelector("#roll-progress");
    globalThis.progressShown = false;
    new MutationObserver(() => { globalThis.progressShown ||= !progress.hidden; })
      .observe(progress, { attributes: true });
  });
  await page.click("#roll-many");
  // However long a loaded machine takes to roll and list them: the wait is for what is checked,
  // with no time limit of its own (CTest's bounds a page that never gets there).
  await rolledInAll(page, "10,000번", { timeout: 0 });
  assert.equal(await page.evaluate(() => globalThis.progressShown), true, "progress shown while listing");
  assert.equal(await page.$eval("#roll-progress", (bar) => bar.hidden), true);
  const captions = await page.$$eval("#rolls li .roll-caption", (items) => items.map((item) => item.textContent));
  assert.equal(captions.length, 1000);
  assert.equal(captions[0], "10,000번째 · 레벨 160 · 방어구 · 강환불");
  assert.equal(captions[999], "9,001번째 · 레벨 160 · 방어구 · 강환불");
  assert.ok(await inView(page, "#rolls li"), "the newest roll is in view");
});

scenario("addresses: a hostile one shows as text, an overlong one is refused; the setting is kept", async (open) => {
  const phone = await open(390);
  await phone.select("#kind", "방어구");
  // A hostile address shows as text, and an overlong one is refused with a message.
  // (The same page with another address: it asks again without a reload.)
  await phone.goto(`${pageUrl}#a=${encodeURIComponent("<img src=x onerror=alert(1)>")}&a=방어구&a=영환불`);
  await phone.waitForFunction(() => document.querySelector("#shared-answer").textContent.includes("<img"));
  assert.equal(await phone.$$eval("#shared img", (images) => images.length), 0);
  await phone.goto(`${pageUrl}#${"a=1&".repeat(6000)}`);
  await phone.waitForFunction(() => document.querySelector("#shared-answer").textContent.includes("너무 깁니다"));
  // The setting chosen last is there on the next visit.
  await phone.goto(pageUrl);
  await phone.waitForSelector("body[data-ready='true']");
  assert.equal(await phone.$eval("#kind", (select) => select.value), "방어구");
  const choices = () => phone.$$eval("#level, #kind, #flame", (selects) => selects.map((select) => select.value));
  const statTable = () => phone.$eval("#stat-table", (table) => table.textContent);
  // A shared address's setting wins over the last visit's as the page opens; a value its choice
  // does not offer leaves the choice as it was.
  await phone.goto("about:blank");
  await phone.goto(`${pageUrl}#a=999&a=무기&a=강환불&a=공78이상`);
  await phone.waitForSelector("body[data-ready='true']");
  const level = (await choices())[0];
  assert.deepEqual(await choices(), [level, "무기", "강환불"]);
  assert.ok((await statTable()).includes("보스 몬스터 공격 시 데미지"));
  // An address pasted into the same tab changes the choices and the stat table with them.
  await phone.goto(`${pageUrl}#a=200&a=방어구&a=영환불&a=STR5이상`);
  await phone.waitForFunction(() => document.querySelector("#kind").value === "방어구");
  assert.deepEqual(await choices(), ["200", "방어구", "영환불"]);
  await phone.waitForFunction(() => document.querySelector("#stat-table").textContent.includes("이동속도"));
  assert.ok(!(await statTable()).includes("보스 몬스터 공격 시 데미지"));
});

scenario("opening: the kept setting's stat table before the core, and a tap meanwhile answered once it loads", async (open) => {
  // Before any script runs, the page shows its choices of setting and its opening setting's stat
  // table: the table the core fills for that setting. Its bytes are all ASCII (its Korean as
  // character references and escapes), which the browser reads faster.
  assert.doesNotMatch(readFileSync(pagePath, "latin1"), /[^\0-\x7f]/);
  const unscripted = await open(390);
  await unscripted.setJavaScriptEnabled(false);
  await unscripted.goto(pageUrl);
  const opening = await unscripted.$$eval("#level, #kind, #flame", (selects) => selects.map((select) => select.value));
  assert.deepEqual(opening, ["200", "무기", "영환불"]);
  const openingTable = await unscripted.$eval("#stat-table", (table) => table.outerHTML);
  const phone = await open(390);
  await choose(phone, "150", "방어구", "강환불");
  await choose(phone, ...opening);
  assert.equal(await phone.$eval("#stat-table", (table) => table.outerHTML), openingTable);
  await choose(phone, "150", "방어구", "강환불");
  const coreTable = await phone.$eval("#stat-table", (table) => table.outerHTML);
  // The next visit, with the core held back until the test lets it load.
  await phone.evaluateOnNewDocument(() => {
    const instantiate = WebAssembly.instantiate;
    const held = new Promise((resolve) => { globalThis.releaseCore = resolve; });
    WebAssembly.instantiate = (...given) => held.then(() => instantiate(...given));
  });
  await phone.goto(pageUrl);
  assert.deepEqual(await phone.evaluate(() => [document.body.dataset.ready ?? "not ready", flame.calls]),
                   ["not ready", {}]);
  assert.deepEqual(await phone.$$eval("#level, #kind, #flame", (selects) => selects.map((select) => select.value)),
                   ["150", "방어구", "강환불"]);
  assert.equal(await phone.$eval("#stat-table", (table) => table.outerHTML), coreTable);
  // A question asked before the core is loaded stays on the page, and is answered once it is.
  await phone.type("#condition-text", "STR 30 이상");
  await phone.click("#ask-button");
  assert.equal(phone.url(), pageUrl);
  assert.equal(await phone.$eval("#answer", (answer) => answer.textContent), "");
  await phone.evaluate(() => globalThis.releaseCore());
  await phone.waitForSelector("body[data-ready='true']");
  await phone.waitForSelector("#answer pre");
  const asked = await phone.evaluate(() => new URLSearchParams(location.hash.slice(1)).getAll("a"));
  assert.deepEqual(asked.slice(0, 3), ["150", "방어구", "강환불"]);
  const native = spawnSync(nativeOdds, asked, { encoding: "utf8", env: { ...process.env, LC_ALL: "C.UTF-8" } });
  assert.equal(await phone.$eval("#answer pre", (text) => text.textContent), native.stdout);
  assert.equal(await phone.$eval("#stat-table", (table) => table.outerHTML), coreTable);
  // A browser that cannot unpack the core shows the kept table still, and says why it answers no
  // more.
  await phone.evaluateOnNewDocument(() => { delete globalThis.DecompressionStream; });
  await phone.goto(pageUrl);
  await phone.waitForSelector("#core-problem:not([hidden])");
  assert.match(await phone.$eval("#core-problem", (problem) => problem.textContent), /최신 브라우저로 다시 열어/);
  assert.equal(await phone.$eval("#stat-table", (table) => table.outerHTML), coreTable);
});

scenario("the installable site answers offline", async (open, problems) => {
  // The installable site: a manifest with its icons, and answers after going offline.
  const manifest = JSON.parse(readFileSync(path.join(sitePath, "manifest.webmanifest"), "utf8"));
  assert.equal(manifest.display, "standalone");
  assert.equal(manifest.start_url, "./");
  for (const icon of manifest.icons) {
    assert.deepEqual(pngSize(path.join(sitePath, icon.src)), icon.sizes.split("x").map(Number));
  }
  assert.deepEqual(manifest.icons.map((icon) => icon.sizes), ["192x192", "512x512"]);
  const { server, url: siteUrl } = await serveSite(sitePath);
  try {
    const site = await browser.newPage();
    site.on("pageerror", (pageError) => problems.push(`site page error: ${pageError.message}`));
    site.on("console", (message) => {
      if (message.type() === "error") problems.push(`site console error: ${message.text()}`);
    });
    site.on("request", (request) => {
      if (!request.url().startsWith(siteUrl)) {
        problems.push(`site request: ${request.url()}`);
      }
    });
    await site.setViewport({ width: 390, height: 844, isMobile: true });
    await site.goto(siteUrl);
    await site.waitForSelector("body[data-ready='true']");
    await site.evaluate(async () => { await navigator.serviceWorker.ready; });
    await site.reload();
    await site.waitForSelector("body[data-ready='true']");
    await site.setOfflineMode(true);
    await site.reload();
    await site.waitForSelector("body[data-ready='true']");
    assert.ok(await site.evaluate(() => navigator.serviceWorker.controller !== null));
    const offline = await site.evaluate(() => flame.odds(["200", "무기", "영환불", "공격력142이상"]).out);
    assert.match(offline, /한 번에 이룰 확률: 5\.47% \(26\/475\)/);
    await checkState(site, "site-offline");
  } finally {
    server.close();
  }

});
