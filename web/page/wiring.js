// Wiring: the controls to the jobs above, and what the page does once it is read and its core loaded.

import { connect, flame, unpackedCore } from "./core.js";
import { $ } from "./helpers.js";
import { keepChartWidth } from "./charts.js";
import { rollCount } from "./tallies.js";
import { keepFields, keptFields, restoreFields, shareAddress, sharedQuestion, takeSharedSetting } from "./memory.js";
import { askAgain, bringIntoView } from "./glance.js";
import { statNames } from "./session.js";
import { drawStatChart, showStats } from "./stats.js";
import { addTerm, askQuestion, showShared, showWhatApplies } from "./questions.js";
import { addLine, fillLines, rate, ratePaste, rateRolled, startRun } from "./rating.js";
import { exportJournal, importJournal, openJournal, showEveryItem, showJournal } from "./journal.js";
import { clearRolls, listRun, mostRolls, roll, rollToTarget, tappedRoll } from "./rolls.js";
import { askBuy, runByRule, showBuyWhatApplies, showCharacter } from "./worth.js";
import { askSet, showSetItems } from "./set.js";

/// Whether the core is loaded and the page has shown what it shows on opening.
let loaded = false;

/// The core loaded and the device's journal read.
const ready = Promise.all([flame.ready, openJournal()]);

// Every chart's width is known before it is first drawn.
for (const chart of document.querySelectorAll(".chart")) keepChartWidth(chart);

/// `action`, run at once when the page is loaded, and otherwise once it is: a tap made while the
/// page opens is answered, never lost nor sent away as a form.
const whenLoaded = (action) => (...given) => {
  if (loaded) {
    action(...given);
  } else {
    ready.then(() => action(...given), () => {
      // A core that cannot load answers nothing: the page says so once, above.
    });
  }
};

/// A roll made on the page goes into the rating form, ready to rate: the newest of many rolls, or
/// the last of a run.
const toRate = (lines) => {
  if (lines) fillLines(lines);
};

/// The controls wired to their jobs, and the core loaded: once the whole page is read, since the
/// core's script stands at its end.
function wire() {
  // The setting of the last visit or of the address is chosen already (see opening.js); the
  // address is read again before anything asked on the page replaces it.
  const shared = sharedQuestion();
  restoreFields();
  showBuyWhatApplies();
  // Every answer shown follows the setting and the character chosen.
  for (const id of ["level", "kind", "flame"]) {
    $(id).addEventListener("change", whenLoaded(() => {
      showStats();
      // A ready score's rates follow the item's level and kind.
      showCharacter();
      askAgain();
    }));
  }
  for (const id of ["main-stat", "sub-stat", "character-totals", "score-rates"]) {
    $(id).addEventListener("change", whenLoaded(() => {
      showCharacter();
      showWhatApplies();
      askAgain();
    }));
  }
  // The run's fields are typed once and kept; a change asks again what they answer, the roll in
  // hand's verdict first of all.
  for (const id of keptFields) {
    $(id).addEventListener("change", whenLoaded(() => {
      keepFields();
      askAgain();
    }));
  }
  $("item-name").addEventListener("change", whenLoaded(() => showJournal($("item-name").value.trim())));
  $("run-new").addEventListener("click", whenLoaded(startRun));
  $("journal-export").addEventListener("click", whenLoaded(exportJournal));
  $("journal-items").closest("details").addEventListener("toggle", whenLoaded(showEveryItem));
  $("journal-import").addEventListener("change", whenLoaded((event) => {
    const [file] = event.target.files;
    if (file) importJournal(file).then(() => showJournal($("item-name").value.trim()));
    event.target.value = "";
  }));
  $("chart-stat").addEventListener("change", whenLoaded(drawStatChart));
  $("roll-once").addEventListener("click", whenLoaded(() => roll(1).then(toRate)));
  // Enter in a field submits the form it is in. A count that does not read rolls nothing: the
  // field says why.
  $("roll-form").addEventListener("submit", (event) => {
    event.preventDefault();
    const count = rollCount($("roll-count").value, mostRolls);
    $("roll-count-problem").textContent = count.problem ?? "";
    $("roll-count").setAttribute("aria-invalid", count.problem ? "true" : "false");
    if (count.problem === undefined) whenLoaded(() => roll(count.value).then(toRate))();
  });
  $("roll-clear").addEventListener("click", clearRolls);
  // A roll's button rates it, in its own setting.
  for (const id of ["rolls", "best-roll"]) {
    $(id).addEventListener("click", whenLoaded((event) => {
      const tapped = tappedRoll(event);
      if (tapped !== null) rateRolled(tapped.lines, tapped.chosen);
    }));
  }
  $("add-term").addEventListener("click", whenLoaded(() => addTerm("1", statNames()[0])));
  // A tap answers, and brings the answer into view.
  const onSubmit = (id, action, answer) => $(id).addEventListener("submit", (event) => {
    event.preventDefault();
    whenLoaded(() => {
      action();
      bringIntoView($(answer));
    })();
  });
  onSubmit("ask-form", askQuestion, "answer");
  onSubmit("paste-form", ratePaste, "rating");
  onSubmit("lines-form", rate, "rating");
  onSubmit("buy-form", askBuy, "buy-answer");
  onSubmit("set-form", askSet, "set-answer");
  $("buy-run").addEventListener("click", whenLoaded(() => {
    const played = runByRule();
    if (played !== null) {
      listRun(played);
      toRate(played.lines);
    }
    bringIntoView($("buy-run-answer"));
  }));
  onSubmit("target-form", () => toRate(rollToTarget()), "target-answer");
  $("condition-text").addEventListener("input", whenLoaded(showWhatApplies));
  $("comparison").addEventListener("change", whenLoaded(showWhatApplies));
  $("buy-uses").addEventListener("input", whenLoaded(showBuyWhatApplies));
  $("add-line").addEventListener("click", whenLoaded(() => addLine(statNames()[0], "")));
  for (const button of document.querySelectorAll("button.share")) {
    button.addEventListener("click", shareAddress);
  }
  ready.then(() => {
    showStats();
    showCharacter();
    showShared(shared);
    // An address pasted into the same tab asks its question too.
    window.addEventListener("hashchange", () => {
      const changed = sharedQuestion();
      takeSharedSetting(changed);
      showStats();
      showShared(changed);
    });
    addTerm("1", "공격력");
    showWhatApplies();
    // The rating form starts empty, until a roll is rolled or pasted.
    addLine(statNames()[0], "");
    $("answer").replaceChildren();
    showJournal($("item-name").value.trim());
    showSetItems();
    // Served as the installable site (it links a manifest), the page keeps its files for offline
    // use; opened from disk, there is nothing to keep.
    if (document.querySelector('link[rel="manifest"]') && "serviceWorker" in navigator
        && location.protocol !== "file:") {
      navigator.serviceWorker.register("sw.js").catch(() => {
        // Without a service worker the page works the same, online.
      });
    }
    loaded = true;
    document.body.dataset.ready = "true";
    // What a paste runs of the core, run once while the page is idle (see `flame.warmUp`).
    (globalThis.requestIdleCallback ?? ((run) => setTimeout(run, 200)))(() => flame.warmUp());
    // For the page's timing benchmark: when every control answers, and the first answer when the
    // page kept no stat table for the setting.
    globalThis.flameReadyMs = performance.now();
    globalThis.flameFirstAnswerMs ??= globalThis.flameReadyMs;
  }, () => {
    // A browser too old for the core's WebAssembly or for unpacking it: the stat table kept in
    // the page is all it shows, and the page says so.
    const kept = $("stats-title").textContent;
    $("core-problem").textContent = `이 브라우저에서는 계산 엔진을 불러오지 못해 '${kept}' 표 말고는 `
      + "답할 수 없습니다. 최신 브라우저로 다시 열어 주세요.";
    $("core-problem").hidden = false;
  });
  connect(globalThis.createFlameCore, unpackedCore($("core-wasm").textContent));
}
if (document.readyState === "loading") {
  document.addEventListener("DOMContentLoaded", wire, { once: true });
} else {
  wire();
}
