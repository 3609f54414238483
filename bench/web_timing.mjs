// How fast the web page is, opened from disk in headless Chromium with its CPU slowed as a phone's
// (four times, unless told otherwise): the time from opening it to its first answer (every stat's
// odds shown, laid out) against its floor (the same page with its scripts removed, loaded and laid
// out; the two opened in turns, so that the machine's load falls on both alike), and to the page
// ready for taps (its core loaded, every control answering); the time of single
// questions once it is loaded, the time from a tap to the answer shown at a glance (one call into
// the core for the answer, the page laid out), and many rolls: the time until they are all
// listed, and the longest task meanwhile.
//   node bench/web_timing.mjs [build-web/flame.html] [/usr/bin/chromium] [CPU slowdown, 4]

import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";

const pagePath = path.resolve(process.argv[2] ?? "build-web/flame.html");
const chromium = process.argv[3] ?? "/usr/bin/chromium";
const slowdown = Number(process.argv[4] ?? 4);
const profile = mkdtempSync(path.join(tmpdir(), "flame-timing-"));
const browser = await puppeteer.launch({
  executablePath: chromium, headless: true, userDataDir: profile,
  args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync"],
});
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

/// A new tab whose CPU runs `slowdown` times slower, as Chromium's developer tools slow it.
async function slowedPage() {
  const page = await browser.newPage();
  const session = await page.createCDPSession();
  await session.send("Emulation.setCPUThrottlingRate", { rate: slowdown });
  return page;
}

// The floor: the page without its scripts, beside it on disk.
const floorPath = path.join(profile, "floor.html");
writeFileSync(floorPath, readFileSync(pagePath, "utf8").replace(/<script\b[^]*?<\/script>/g, ""));

try {
  const firstAnswers = [];
  const coreLoads = [];
  const readies = [];
  const floors = [];
  for (let i = 0; i < 5; ++i) {
    const floor = await slowedPage();
    await floor.goto(pathToFileURL(floorPath).href);
    floors.push(await floor.evaluate(() => {
      const start = performance.now();
      void document.body.offsetHeight;  // laid out
      return performance.getEntriesByType("navigation")[0].loadEventEnd + (performance.now() - start);
    }));
    await floor.close();
    const page = await slowedPage();
    await page.goto(pathToFileURL(pagePath).href);
    await page.waitForSelector("body[data-ready='true']");
    firstAnswers.push(await page.evaluate(() => globalThis.flameFirstAnswerMs));
    coreLoads.push(await page.evaluate(() => globalThis.flameCoreLoadedMs));
    // A page from before the first answer came without the core was ready with its first answer.
    readies.push(await page.evaluate(() => globalThis.flameReadyMs ?? globalThis.flameFirstAnswerMs));
    await page.close();
  }
  const runs = (times) => times.map((ms) => ms.toFixed(0)).join(", ");
  console.log(`CPU slowed ${slowdown} times`);
  console.log(`page size: ${(statSync(pagePath).size / 1024).toFixed(0)} KiB`);
  console.log(`first answer after opening: median ${median(firstAnswers).toFixed(0)} ms `
              + `(runs: ${runs(firstAnswers)}); the core loaded: median ${median(coreLoads).toFixed(0)} ms; `
              + `ready for taps: median ${median(readies).toFixed(0)} ms`);
  console.log(`the floor, the page without its scripts loaded and laid out: median ${median(floors).toFixed(0)} ms `
              + `(runs: ${runs(floors)}); first answer / floor, run by run: median `
              + `${median(firstAnswers.map((ms, i) => ms / floors[i])).toFixed(2)}`);

  const page = await slowedPage();
  await page.goto(pathToFileURL(pagePath).href);
  await page.waitForSelector("body[data-ready='true']");
  const questions = {
    "every stat's odds": ["200", "무기", "영환불"],
    "a condition": ["200", "무기", "영환불", "공격력142이상"],
    "both flames compared": ["200", "무기", "--compare", "공격력142이상", "STR+0.5DEX30이상"],
    "rating four base stats": ["200", "무기", "영환불", "--roll", "STR : +54", "DEX : +54",
                               "INT : +54", "LUK : +54"],
    "score, every stat weighted differently": [
      "200", "무기", "영환불", "--score",
      "STR+0.1DEX+0.7INT+1.3LUK+10올스탯+0.01최대HP+0.02최대MP+0.5착용레벨감소+0.3방어력+"
      + "4공격력+3.1마력+7보스몬스터공격시데미지+9데미지"],
  };
  for (const [name, args] of Object.entries(questions)) {
    const times = await page.evaluate((given) => Array.from({ length: 5 }, () => {
      const start = performance.now();
      flame.odds(given);
      return performance.now() - start;
    }), args);
    console.log(`${name}: median ${median(times).toFixed(1)} ms`);
  }
  // What a tap on a score asks of the core: the answer in the page's form, read by the page.
  const scorePage = await page.evaluate((given) => Array.from({ length: 5 }, () => {
    const start = performance.now();
    flame.answer(given);
    return performance.now() - start;
  }), questions["score, every stat weighted differently"]);
  console.log(`score, every stat weighted differently, in the page's form: median ${
    median(scorePage).toFixed(1)} ms`);

  // Taps: each form's submit runs its question and shows the answer before it returns.
  const screen = "레벨을 입력하세요: 200\n아이템의 종류를 입력하세요 [방어구/무기]: 무기\n"
    + "환생의 불꽃의 종류를 입력하세요 [강환불/영환불]: 영환불\n\nSTR : +79\nDEX : +24\n"
    + "착용 레벨 감소 : -25\n보스 몬스터 공격 시 데미지 : +12%\n\n";
  const taps = {
    "tap: a condition shown at a glance": (text) => {
      document.querySelector("#condition-text").value = "";
      document.querySelector("#ask-button").click();
      return text;
    },
    "tap: three conditions typed": () => {
      document.querySelector("#condition-text").value = "공 142 이상 그리고 보공 12% 이상 또는 착감 30 이상";
      document.querySelector("#ask-button").click();
    },
    "tap: both flames compared with prices": () => {
      document.querySelector("#condition-text").value = "공 142 이상";
      document.querySelector("#compare").checked = true;
      document.querySelector("#price-strong").value = "1000만";
      document.querySelector("#price-eternal").value = "3000만";
      document.querySelector("#ask-button").click();
      document.querySelector("#compare").checked = false;
    },
    "tap: another flame, every answer asked again": () => {
      const flameKind = document.querySelector("#flame");
      flameKind.value = flameKind.value === "강환불" ? "영환불" : "강환불";
      flameKind.dispatchEvent(new Event("change"));
    },
    "tap: every stat's values of a stat": () => {
      const chosen = document.querySelector("#chart-stat");
      chosen.value = chosen.value === "STR" ? "공격력" : "STR";
      chosen.dispatchEvent(new Event("change"));
    },
    "tap: what a budget buys (ready score)": () => {
      document.querySelector("#main-stat").value = "LUK";
      document.querySelector("#buy-budget").value = "5억";
      document.querySelector("#buy-price-eternal").value = "3000만";
      document.querySelector("#buy-price-strong").value = "1000만";
      document.querySelector("#buy-button").click();
    },
    "tap: a roll to a target (공 142 이상)": () => {
      document.querySelector("#target").value = "공 142 이상";
      document.querySelector("#roll-to-target").click();
    },
    "tap: a pasted screen rated at a glance": (text) => {
      document.querySelector("#paste").value = text;
      document.querySelector("#paste-button").click();
      return text;
    },
    "tap: a score of one stat, its distribution": () => {
      document.querySelector("#condition-text").value = "";
      document.querySelector("#comparison").value = "score";
      document.querySelector("#ask-button").click();
      document.querySelector("#comparison").value = ">=";
    },
  };
  for (const [name, tap] of Object.entries(taps)) {
    const times = await page.evaluate((source, text) => {
      const run = new Function(`return (${source})`)();
      return Array.from({ length: 5 }, () => {
        const start = performance.now();
        run(text);
        void document.body.offsetHeight;  // the page laid out, as it is before it paints
        return performance.now() - start;
      });
    }, tap.toString(), screen);
    console.log(`${name}: median ${median(times).toFixed(1)} ms`);
  }

  // Many rolls: from the tap until every roll is listed (a slice at a time), and the longest task
  // meanwhile, as Chromium reports long tasks (50 ms and more).
  for (const count of [100, 1000, 10000]) {
    const runsOf = [];
    for (let i = 0; i < 3; ++i) {
      runsOf.push(await page.evaluate(async (n) => {
        const longest = [0];
        const observer = new PerformanceObserver((list) => {
          for (const entry of list.getEntries()) longest[0] = Math.max(longest[0], entry.duration);
        });
        observer.observe({ type: "longtask" });
        const total = document.querySelector("#roll-total");
        const before = total.textContent;
        const start = performance.now();
        document.querySelector("#roll-count").value = String(n);
        document.querySelector("#roll-many").click();
        await new Promise((resolve) => {
          const check = () => (total.textContent !== before ? resolve() : setTimeout(check, 5));
          check();
        });
        const took = performance.now() - start;
        await new Promise((resolve) => setTimeout(resolve, 50));
        observer.disconnect();
        return [took, longest[0]];
      }, count));
    }
    console.log(`tap: ${count} rolls, until all are listed: median ${median(runsOf.map(([took]) => took)).toFixed(0)} ms; `
                + `longest task: median ${median(runsOf.map(([, task]) => task)).toFixed(0)} ms`);
  }
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}
