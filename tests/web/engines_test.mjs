// The page in the other engines that players' phones and desktops run, beside the Chromium of the
// page's main test: WebKit (the engine of every iPhone browser), through WebKitGTK's WebDriver and
// its MiniBrowser, and Firefox, through puppeteer-core. A smoke pass in each, at 390 px and at
// 1280 px: the page opened from disk and from a shared address, a condition, both flames, a score
// and a pasted screen asked as a player would, each answer the native program's; nothing scrolls
// sideways at 390 px, no error is reported, 공유 falls back where the engine has no share sheet,
// and the installable site answers offline where the engine keeps a site with a service worker.
// Screenshots go beside the page's, under screenshots/, named by engine.
//   xvfb-run -a node tests/web/engines_test.mjs --engine webkit --page build-web/flame.html \
//     --site build-web/site --odds build-dev/flame-odds [--minibrowser PATH]
//   node tests/web/engines_test.mjs --engine firefox ... [--firefox /usr/bin/firefox-esr]
// WebKitGTK's MiniBrowser keeps its window at least 447 px wide: at 390 px the page is opened in a
// frame 390 px wide, which it lays out as a viewport of that width.

import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";
import { nativeOdds, option, pastedScreen, serveSite } from "./support.mjs";

const engine = option("engine");
const pagePath = path.resolve(option("page"));
const sitePath = path.resolve(option("site"));
const native = nativeOdds(path.resolve(option("odds")));
const screenshots = path.join(path.dirname(pagePath), "screenshots");
mkdirSync(screenshots, { recursive: true });
const scratch = mkdtempSync(path.join(tmpdir(), `flame-${engine}-`));

/// Records the page's problems from the moment it is called: errors, rejections, Content Security
/// Policy violations and console errors, kept in `globalThis.flameProblems`.
function watchProblems() {
  if (globalThis.flameProblems) return;
  const problems = [];
  globalThis.flameProblems = problems;
  addEventListener("error", (event) => problems.push(`error: ${event.message}`));
  addEventListener("unhandledrejection", (event) => problems.push(`rejection: ${event.reason}`));
  addEventListener("securitypolicyviolation", (event) => problems.push(`policy: ${event.violatedDirective}`));
  const error = console.error.bind(console);
  console.error = (...args) => {
    problems.push(`console: ${args.join(" ")}`);
    error(...args);
  };
}

// ---- WebKit: the W3C WebDriver protocol over HTTP, with WebKitGTK's driver.

async function webkitBrowser() {
  const port = 20000 + Math.floor(Math.random() * 20000);
  const driver = spawn("WebKitWebDriver", [`--port=${port}`], { stdio: "ignore" });
  const base = `http://127.0.0.1:${port}`;
  const send = async (method, where, body) => {
    const response = await fetch(`${base}${where}`, {
      method, headers: { "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const reply = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${where}: ${JSON.stringify(reply.value)}`);
    return reply.value;
  };
  for (let tries = 0; ; ++tries) {
    try {
      await fetch(`${base}/status`);
      break;
    } catch (error) {
      if (tries > 100) throw error;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
  const { sessionId } = await send("POST", "/session", { capabilities: { alwaysMatch: {
    browserName: "MiniBrowser",
    "webkitgtk:browserOptions": { binary: option("minibrowser", "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"),
                                  args: ["--automation"] },
  } } });
  const session = (method, where, body) => send(method, `/session/${sessionId}${where}`, body);
  const framed = path.join(scratch, "phone.html");
  let inFrame = false;
  const tab = {
    /// Opens `url` at `width`: in a frame of that width where the window cannot be so narrow.
    async open(url, width) {
      await session("POST", "/frame", { id: null });
      if (width < 600) {
        writeFileSync(framed, "<!doctype html><meta charset=\"utf-8\"><body style=\"margin:0\">"
          + `<iframe id="page" src="${url}" style="width:${width}px;height:844px;border:0"></iframe>`);
        await session("POST", "/window/rect", { width: 600, height: 900 });
        await session("POST", "/url", { url: pathToFileURL(framed).href });
        const frame = await session("POST", "/element", { using: "css selector", value: "#page" });
        await session("POST", "/frame", { id: frame });
        inFrame = true;
      } else {
        await session("POST", "/window/rect", { width, height: 900 });
        await session("POST", "/url", { url });
        inFrame = false;
      }
      await tab.run(watchProblems);
      await tab.waitFor(() => document.body?.dataset.ready === "true");
    },
    async run(action, ...args) {
      return session("POST", "/execute/sync", { script: `return (${action}).apply(null, arguments);`, args });
    },
    async waitFor(predicate) {
      for (let tries = 0; tries < 300; ++tries) {
        if (await tab.run(predicate)) return;
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
      throw new Error(`waited in vain for ${predicate}`);
    },
    async click(selector) {
      await settled(tab);
      const found = await session("POST", "/element", { using: "css selector", value: selector });
      await session("POST", `/element/${Object.values(found)[0]}/click`, {});
    },
    async reload() {
      // A refresh reloads the whole window and leaves its frame: a framed page is entered again.
      await session("POST", "/refresh", {});
      if (inFrame) {
        const frame = await session("POST", "/element", { using: "css selector", value: "#page" });
        await session("POST", "/frame", { id: frame });
      }
      await tab.run(watchProblems);
    },
    async screenshot(file) {
      // A framed page is shot as its frame, from the page around it.
      if (inFrame) {
        await session("POST", "/frame", { id: null });
        const frame = await session("POST", "/element", { using: "css selector", value: "#page" });
        const shot = await session("GET", `/element/${Object.values(frame)[0]}/screenshot`);
        await session("POST", "/frame", { id: frame });
        writeFileSync(file, Buffer.from(shot, "base64"));
      } else {
        writeFileSync(file, Buffer.from(await session("GET", "/screenshot"), "base64"));
      }
    },
  };
  return {
    tab,
    version: "WebKitGTK",
    async close() {
      await send("DELETE", `/session/${sessionId}`).catch(() => {});
      driver.kill();
    },
  };
}

/// Waits until the page has stopped scrolling: an answer glides into view after a tap, and a
/// click computed while it glides would land beside its target.
async function settled(tab) {
  const where = () => `${scrollX},${scrollY}`;
  let before = await tab.run(where);
  for (let tries = 0; tries < 50; ++tries) {
    await new Promise((resolve) => setTimeout(resolve, 120));
    const now = await tab.run(where);
    if (now === before) return;
    before = now;
  }
}

// ---- Firefox: puppeteer-core over WebDriver BiDi.

async function firefoxBrowser() {
  const browser = await puppeteer.launch({
    browser: "firefox", executablePath: option("firefox", "/usr/bin/firefox-esr"), headless: true,
  });
  const page = await browser.newPage();
  const tab = {
    async open(url, width) {
      await page.setViewport({ width, height: 844 });
      await page.goto(url);
      await tab.run(watchProblems);
      await page.waitForFunction(() => document.body?.dataset.ready === "true");
    },
    run: (action, ...args) => page.evaluate(action, ...args),
    waitFor: (predicate) => page.waitForFunction(predicate),
    async click(selector) {
      await settled(tab);
      await page.click(selector);
    },
    async reload() {
      await page.reload();
      await tab.run(watchProblems);
    },
    screenshot: (file) => page.screenshot({ path: file, fullPage: true }),
  };
  // Errors that come before the watch is set, while the page loads.
  const early = [];
  page.on("pageerror", (error) => early.push(`page error: ${error.message}`));
  page.on("console", (message) => {
    if (message.type() === "error") early.push(`console error: ${message.text()}`);
  });
  return { tab, version: await browser.version(), early, close: () => browser.close() };
}

// ---- The pass.

/// Sets a field's value as typing would, and says so to the page.
function fill(selector, value) {
  const field = document.querySelector(selector);
  field.value = value;
  field.dispatchEvent(new Event(field.tagName === "SELECT" ? "change" : "input", { bubbles: true }));
}

const textOf = (selector) => document.querySelector(selector)?.textContent ?? null;

async function checkNoProblems(tab, state) {
  assert.deepEqual(await tab.run(() => globalThis.flameProblems), [], `${engine}, ${state}`);
}

async function pass(tab, width) {
  const shot = (state) => tab.screenshot(path.join(screenshots, `${engine}-${state}-${width}.png`));
  const pageUrl = pathToFileURL(pagePath).href;
  await tab.open(pageUrl, width);
  for (const [id, value] of [["#level", "200"], ["#kind", "무기"], ["#flame", "영환불"]]) {
    await tab.run(fill, id, value);
  }
  // A condition typed as a player writes it.
  await tab.run(fill, "#condition-text", "공 142 이상");
  await tab.click("#ask-button");
  assert.equal(await tab.run(textOf, "#answer pre"), native.text(["200", "무기", "영환불", "공 142 이상"]));
  // Both flames.
  await tab.click("#compare");
  await tab.click("#ask-button");
  assert.equal(await tab.run(textOf, "#answer pre"), native.text(["200", "무기", "--compare", "공 142 이상"]));
  assert.equal(await tab.run(() => document.querySelectorAll("#answer-chart svg path").length), 2);
  await tab.click("#compare");
  // A score's distribution, from the builder (one stat, 공격력).
  await tab.run(fill, "#condition-text", "");
  await tab.run(fill, "#comparison", "score");
  await tab.click("#ask-button");
  assert.equal(await tab.run(textOf, "#answer pre"), native.text(["200", "무기", "영환불", "--score", "공격력"]));
  await shot("asked");
  // A pasted screen, rated in its own setting.
  await tab.run(fill, "#paste", pastedScreen);
  await tab.click("#paste-button");
  assert.equal(await tab.run(textOf, "#rating pre"), native.text(["--roll", "-"], pastedScreen));
  // The screen's two rolls are uses of the run, kept on the device: reloaded, the page has them,
  // counted once (the same screen pasted at the other width holds the same rolls).
  await tab.waitFor(() => /: 2번\)$/.test(document.querySelector("#journal-title").textContent));
  await tab.reload();
  await tab.waitFor(() => document.body?.dataset.ready === "true");
  assert.equal(await tab.run(textOf, "#journal-problem"), "");
  assert.equal(await tab.run(textOf, "#journal-title"), "기록 (이름 없는 장비: 2번)");
  await tab.run(fill, "#paste", pastedScreen);
  await tab.click("#paste-button");
  // Without a share sheet, 공유 copies the address (from a page opened from a file, the question
  // as a command line), or says it could not.
  if (!(await tab.run(() => typeof navigator.share === "function"))) {
    const fromFile = await tab.run(() => location.protocol === "file:");
    await tab.click("#paste-form button.share");
    // The message stands beside the button.
    await tab.waitFor(() => document.querySelector("#paste-form button.share + .share-status").textContent !== "");
    assert.match(await tab.run(textOf, "#paste-form button.share + .share-status"),
                 fromFile ? /^(파일에서 연 페이지의 주소는 다른 기기에서 열리지 않습니다|명령줄을 복사하지 못했습니다)/
                          : /^(이 답의 주소를 복사했습니다|주소를 복사하지 못했습니다)/);
  }
  if (width < 600) {
    const layout = await tab.run(() => [document.documentElement.scrollWidth, innerWidth]);
    assert.ok(layout[0] <= layout[1], `${engine}: the page is ${layout[0]} px wide at ${layout[1]} px`);
  }
  await shot("rated");
  // The set of the journal's items, the pasted roll in hand, planned for a budget as the native
  // program plans the set the address holds.
  await tab.run(fill, "#main-stat", "STR");
  await tab.run(fill, "#price-eternal", "3000만");
  await tab.run(fill, "#set-budget", "5억");
  await tab.click("#set-button");
  await tab.waitFor(() => document.querySelector("#set-answer .headline") !== null);
  const setArgs = await tab.run(() => new URLSearchParams(location.hash.slice(1)).getAll("a"));
  assert.ok(setArgs.includes("--item"), `${engine}: the address holds no set`);
  assert.equal(await tab.run(textOf, "#set-answer pre"), native.text(setArgs));
  assert.equal(await tab.run(() => document.querySelectorAll("#set-chart svg rect").length), 2);
  await shot("set");
  // The page keeps its fields: the pass at the other width starts without these.
  for (const id of ["#main-stat", "#price-eternal", "#set-budget"]) await tab.run(fill, id, "");
  // Rolls: a count that does not read is refused beside its field and rolls nothing; a thousand
  // are listed a slice at a time, the newest first.
  const total = () => document.querySelector("#roll-total").textContent;
  const before = await tab.run(total);
  await tab.run(fill, "#roll-count", "백");
  await tab.click("#roll-many");
  assert.match(await tab.run(textOf, "#roll-count-problem"), /10,000/);
  assert.equal(await tab.run(total), before);
  await tab.run(fill, "#roll-count", "1,000");
  await tab.click("#roll-many");
  await tab.waitFor(() => /^[\d,]+번 돌렸습니다\.$/.test(document.querySelector("#roll-total").textContent)
                          && document.querySelector("#roll-progress").hidden
                          && document.querySelectorAll("#rolls li").length === 1000);
  assert.equal(await tab.run(textOf, "#roll-count-problem"), "");
  await checkNoProblems(tab, `asked at ${width} px`);

  // A shared address: both flames with their prices, in words, with their curves.
  const shared = ["200", "무기", "--compare", "공 142 이상", "--price", "강환불=1000만", "--price", "영환불=3000만"];
  await tab.open(`${pageUrl}#${new URLSearchParams(shared.map((arg) => ["a", arg]))}`, width);
  assert.equal(await tab.run(textOf, "#shared-answer pre"), native.text(shared));
  assert.equal(await tab.run(textOf, "#shared-answer .question"), "레벨 200 · 무기 · 강환불과 영환불 — 공 142 이상");
  assert.equal(await tab.run(() => document.querySelectorAll("#shared-chart svg path").length), 2);
  if (width < 600) {
    const layout = await tab.run(() => [document.documentElement.scrollWidth, innerWidth]);
    assert.ok(layout[0] <= layout[1], `${engine}: the shared answer is ${layout[0]} px wide at ${layout[1]} px`);
  }
  await shot("shared");
  await checkNoProblems(tab, `shared at ${width} px`);
}

/// The installable site, served and then not: it answers from what its service worker kept.
async function offline(tab) {
  const { server, url } = await serveSite(sitePath);
  try {
    await tab.open(url, 1280);
    if (!(await tab.run(() => "serviceWorker" in navigator))) return "no service workers in this engine";
    await tab.run(() => navigator.serviceWorker.ready.then(() => { globalThis.flameWorkerReady = true; }));
    await tab.waitFor(() => globalThis.flameWorkerReady === true);
    // A pasted roll is kept in the site's store on the device.
    await tab.run(fill, "#paste", pastedScreen);
    await tab.click("#paste-button");
    await tab.waitFor(() => /: 2번\)$/.test(document.querySelector("#journal-title").textContent));
    // Loaded again, the page is in the worker's hands.
    await tab.reload();
    await tab.waitFor(() => document.body?.dataset.ready === "true");
    assert.ok(await tab.run(() => navigator.serviceWorker.controller !== null), `${engine}: no worker`);
  } finally {
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
  }
  await tab.reload();
  await tab.waitFor(() => document.body?.dataset.ready === "true");
  const answer = await tab.run(() => flame.odds(["200", "무기", "영환불", "공격력142이상"]).out);
  assert.equal(answer, native.text(["200", "무기", "영환불", "공격력142이상"]));
  // Offline too, the run's rolls are there.
  assert.equal(await tab.run(textOf, "#journal-problem"), "");
  assert.equal(await tab.run(textOf, "#journal-title"), "기록 (이름 없는 장비: 2번)");
  await checkNoProblems(tab, "offline");
  return "answers offline";
}

const started = Date.now();
const browser = engine === "webkit" ? await webkitBrowser() : await firefoxBrowser();
try {
  const timings = [];
  for (const width of [390, 1280]) {
    const at = Date.now();
    await pass(browser.tab, width);
    timings.push(`${width} px ${((Date.now() - at) / 1000).toFixed(1)} s`);
  }
  const site = await offline(browser.tab);
  assert.deepEqual(browser.early ?? [], [], `${engine} while loading`);
  console.log(`${engine} (${browser.version}): condition, both flames, score, pasted screen kept through a reload and a shared `
              + `address as the native program at ${timings.join(", ")}; the site ${site}, its run's rolls kept; `
              + `${((Date.now() - started) / 1000).toFixed(1)} s in all`);
} finally {
  await browser.close();
  rmSync(scratch, { recursive: true, force: true });
}
