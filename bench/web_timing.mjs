// How fast the web page is, opened from disk in headless Chromium with its CPU slowed as a phone's
// (four times, unless told otherwise): the time from opening it to its first answer (every stat's
// odds shown, laid out) against its floor (the same page with its scripts removed, loaded and laid
// out; the two opened in turns, so that the machine's load falls on both alike), and to the page
// ready for taps (its core loaded, every control answering); the first paste of a fresh page until
// its verdict is drawn; the time of single questions once it is loaded, the time from a tap to
// the answer shown at a glance (the page laid out), and many rolls: the time until they are all
// listed, and the longest task meanwhile. Given an earlier
// build of the page too, each figure is taken of both in turns, so that the two are compared under
// the same load.
//   node bench/web_timing.mjs [build-web/flame.html] [/usr/bin/chromium] [CPU slowdown, 4]
//                             [an earlier flame.html]

import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";

const chromium = process.argv[3] ?? "/usr/bin/chromium";
const slowdown = Number(process.argv[4] ?? 4);
const profile = mkdtempSync(path.join(tmpdir(), "flame-timing-"));
const browser = await puppeteer.launch({
  executablePath: chromium, headless: true, userDataDir: profile,
  args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync"],
});
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const runs = (times) => times.map((ms) => ms.toFixed(0)).join(", ");

/// The pages measured, each with its floor (the page without its scripts, beside it).
const pages = [["now", process.argv[2] ?? "build-web/flame.html"], ["before", process.argv[5]]]
  .filter(([, file]) => file !== undefined)
  .map(([name, file], i) => {
    const pagePath = path.resolve(file);
    const floorPath = path.join(profile, `floor-${i}.html`);
    writeFileSync(floorPath, readFileSync(pagePath, "utf8").replace(/<script\b[^]*?<\/script>/g, ""));
    return { name, url: pathToFileURL(pagePath).href, floor: pathToFileURL(floorPath).href,
             size: statSync(pagePath).size };
  });
const named = (page) => (pages.length > 1 ? `${page.name}: ` : "");

/// A new tab whose CPU runs `slowdown` times slower, as Chromium's developer tools slow it.
async function slowedPage() {
  const page = await browser.newPage();
  const session = await page.createCDPSession();
  await session.send("Emulation.setCPUThrottlingRate", { rate: slowdown });
  return page;
}

/// A tab of `page`, opened and ready for taps, with nothing kept from an earlier visit.
async function opened(page) {
  const tab = await slowedPage();
  await tab.goto(page.url);
  await tab.waitForSelector("body[data-ready='true']");
  return tab;
}

try {
  console.log(`CPU slowed ${slowdown} times`);
  for (const page of pages) {
    const core = readFileSync(new URL(page.url), "utf8").match(/<script id="core-wasm"[^>]*>([^<]*)</)?.[1] ?? "";
    console.log(`${named(page)}page size: ${(page.size / 1024).toFixed(0)} KiB, the core's WebAssembly in it `
                + `(gzip, base64): ${(core.length / 1024).toFixed(0)} KiB`);
  }
  // Opening: each page and its floor in turns.
  for (const page of pages) Object.assign(page, { firsts: [], cores: [], readies: [], floors: [] });
  for (let i = 0; i < 7; ++i) {
    for (const page of pages) {
      const floor = await slowedPage();
      await floor.goto(page.floor);
      page.floors.push(await floor.evaluate(() => {
        const start = performance.now();
        void document.body.offsetHeight;  // laid out
        return performance.getEntriesByType("navigation")[0].loadEventEnd + (performance.now() - start);
      }));
      await floor.close();
      const tab = await opened(page);
      page.firsts.push(await tab.evaluate(() => globalThis.flameFirstAnswerMs));
      page.cores.push(await tab.evaluate(() => globalThis.flameCoreLoadedMs));
      page.readies.push(await tab.evaluate(() => globalThis.flameReadyMs ?? globalThis.flameFirstAnswerMs));
      await tab.close();
    }
  }
  for (const page of pages) {
    console.log(`${named(page)}first answer after opening: median ${median(page.firsts).toFixed(0)} ms `
                + `(runs: ${runs(page.firsts)}); the core loaded: median ${median(page.cores).toFixed(0)} ms; `
                + `ready for taps: median ${median(page.readies).toFixed(0)} ms (runs: ${runs(page.readies)})`);
    console.log(`${named(page)}the floor, the page without its scripts loaded and laid out: median `
                + `${median(page.floors).toFixed(0)} ms (runs: ${runs(page.floors)}); first answer / floor, run by `
                + `run: median ${median(page.firsts.map((ms, i) => ms / page.floors[i])).toFixed(2)}`);
  }

  // The first paste of a fresh page, nothing kept: a screen of another flame than the page's (so
  // that every answer is asked again) with the run's fields typed, from the tap until the verdict
  // is drawn (the frame after it).
  const otherFlame = "레벨을 입력하세요: 150\n아이템의 종류를 입력하세요 [방어구/무기]: 방어구\n"
    + "환생의 불꽃의 종류를 입력하세요 [강환불/영환불]: 강환불\n\nSTR : +32\nDEX : +24\n"
    + "올스탯 : +4%\n방어력 : +120\n\n";
  for (const page of pages) page.pastes = [];
  for (let i = 0; i < 7; ++i) {
    for (const page of pages) {
      const tab = await opened(page);
      await tab.evaluate(() => {
        localStorage.clear();
        indexedDB.deleteDatabase("flame");
      });
      await tab.goto("about:blank");
      await tab.goto(page.url);
      await tab.waitForSelector("body[data-ready='true']");
      page.pastes.push(await tab.evaluate(async (text) => {
        document.querySelector("#main-stat").value = "LUK";
        for (const [id, value] of [["buy-uses", "16"], ["price-strong", "1000만"]]) {
          document.getElementById(id).value = value;
          document.getElementById(id).dispatchEvent(new Event("input", { bubbles: true }));
        }
        const start = performance.now();
        document.querySelector("#paste").value = text;
        document.querySelector("#paste-button").click();
        await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
        return performance.now() - start;
      }, otherFlame));
      await tab.close();
    }
  }
  for (const page of pages) {
    console.log(`${named(page)}the first paste of a fresh page (another flame, the run's fields typed), until `
                + `drawn: median ${median(page.pastes).toFixed(0)} ms (runs: ${runs(page.pastes)})`);
  }

  for (const page of pages) page.tab = await opened(page);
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
    for (const page of pages) {
      const times = await page.tab.evaluate((given) => Array.from({ length: 5 }, () => {
        const start = performance.now();
        flame.odds(given);
        return performance.now() - start;
      }), args);
      console.log(`${named(page)}${name}: median ${median(times).toFixed(1)} ms`);
    }
  }

  // Taps: each form's submit runs its question and shows the answer before it returns. Fields are
  // found by the ids of this page or of an earlier one.
  const screen = "레벨을 입력하세요: 200\n아이템의 종류를 입력하세요 [방어구/무기]: 무기\n"
    + "환생의 불꽃의 종류를 입력하세요 [강환불/영환불]: 영환불\n\nSTR : +79\nDEX : +24\n"
    + "착용 레벨 감소 : -25\n보스 몬스터 공격 시 데미지 : +12%\n\n";
  const fill = (values) => {
    for (const [ids, value] of values) {
      for (const id of ids.split(" ")) {
        const field = document.getElementById(id);
        if (field !== null) field.value = value;
      }
    }
  };
  const taps = {
    "tap: a condition shown at a glance": () => {
      document.querySelector("#condition-text").value = "";
      document.querySelector("#ask-button").click();
    },
    "tap: three conditions typed": () => {
      document.querySelector("#condition-text").value = "공 142 이상 그리고 보공 12% 이상 또는 착감 30 이상";
      document.querySelector("#ask-button").click();
    },
    "tap: both flames compared with prices": () => {
      document.querySelector("#condition-text").value = "공 142 이상";
      document.querySelector("#compare").checked = true;
      fill([["price-strong buy-price-strong target-price-strong", "1000만"],
            ["price-eternal buy-price-eternal target-price-eternal", "3000만"]]);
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
      fill([["buy-uses", ""], ["buy-budget", "5억"], ["price-eternal buy-price-eternal", "3000만"],
            ["price-strong buy-price-strong", "1000만"]]);
      document.querySelector("#buy-button").click();
    },
    "tap: a roll to a target (공 142 이상)": () => {
      document.querySelector("#target").value = "공 142 이상";
      document.querySelector("#roll-to-target").click();
    },
    "tap: a pasted roll's verdict (ready score, 16 uses)": (text) => {
      document.querySelector("#main-stat").value = "LUK";
      fill([["buy-budget", ""], ["buy-uses", "16"], ["price-eternal buy-price-eternal", "3000만"]]);
      document.querySelector("#paste").value = text;
      document.querySelector("#paste-button").click();
    },
    "tap: a score of one stat, its distribution": () => {
      document.querySelector("#condition-text").value = "";
      document.querySelector("#comparison").value = "score";
      document.querySelector("#ask-button").click();
      document.querySelector("#comparison").value = ">=";
    },
  };
  for (const [name, tap] of Object.entries(taps)) {
    for (const page of pages) {
      const times = await page.tab.evaluate((source, fillSource, text) => {
        globalThis.fill = new Function(`return (${fillSource})`)();
        const run = new Function(`return (${source})`)();
        return Array.from({ length: 5 }, () => {
          const start = performance.now();
          run(text);
          void document.body.offsetHeight;  // the page laid out, as it is before it paints
          return performance.now() - start;
        });
      }, tap.toString(), fill.toString(), screen);
      console.log(`${named(page)}${name}: median ${median(times).toFixed(1)} ms (runs: ${times.map((ms) => ms.toFixed(0)).join(", ")})`);
    }
  }

  // Many rolls: from the tap until every roll is listed (a slice at a time), and the longest task
  // meanwhile, as Chromium reports long tasks (50 ms and more).
  for (const count of [100, 1000, 10000]) {
    for (const page of pages) {
      const runsOf = [];
      for (let i = 0; i < 3; ++i) {
        runsOf.push(await page.tab.evaluate(async (n) => {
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
      console.log(`${named(page)}tap: ${count} rolls, until all are listed: median `
                  + `${median(runsOf.map(([took]) => took)).toFixed(0)} ms; longest task: median `
                  + `${median(runsOf.map(([, task]) => task)).toFixed(0)} ms`);
    }
  }
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}
