// Wiring: the controls to the jobs above, and what the page does when it opens.

import { flame } from "./core.js";
import { $ } from "./helpers.js";
import { rollCount } from "./tallies.js";
import { shareAddress, sharedQuestion, stored, takeSharedSetting } from "./memory.js";
import { askAgain, bringIntoView } from "./glance.js";
import { drawStatChart, showStats, statNames } from "./stats.js";
import { addTerm, askQuestion, showShared, showWhatApplies } from "./questions.js";
import { addLine, rate, ratePaste } from "./rating.js";
import { clearRolls, mostRolls, rateTapped, roll, rollToTarget } from "./rolls.js";
import { askBuy, runByRule, showBuyWhatApplies, showCharacter } from "./worth.js";

/// The setting, character, score and prices of the last visit, where the browser kept them.
function restore() {
  const last = stored.get("setting");
  if (last !== null && typeof last === "object") {
    for (const id of ["level", "kind", "flame"]) {
      const value = String(last[id]);
      if ([...$(id).options].some((option) => option.value === value)) $(id).value = value;
    }
  }
  const kept = stored.get("character");
  if (kept !== null && typeof kept === "object") {
    for (const [id, value] of [["main-stat", kept.main], ["sub-stat", kept.sub]]) {
      if ([...$(id).options].some((option) => option.value === value)) $(id).value = value;
    }
  }
  const score = stored.get("score");
  if (typeof score === "string") $("rate-score").value = score;
  const worth = stored.get("worth");
  if (typeof worth === "string") $("buy-worth").value = worth;
  const prices = stored.get("prices");
  if (prices !== null && typeof prices === "object") {
    if (typeof prices.강환불 === "string") $("price-strong").value = prices.강환불;
    if (typeof prices.영환불 === "string") $("price-eternal").value = prices.영환불;
    if (typeof prices.강환불 === "string") $("buy-price-strong").value = prices.강환불;
    if (typeof prices.영환불 === "string") $("buy-price-eternal").value = prices.영환불;
  }
}

flame.ready.then(() => {
  // The address is read before anything asked on the page replaces it.
  const shared = sharedQuestion();
  restore();
  takeSharedSetting(shared);
  // Every answer shown follows the setting and the character chosen.
  for (const id of ["level", "kind", "flame"]) {
    $(id).addEventListener("change", () => {
      showStats();
      askAgain();
    });
  }
  for (const id of ["main-stat", "sub-stat"]) {
    $(id).addEventListener("change", () => {
      showCharacter();
      showWhatApplies();
      askAgain();
    });
  }
  $("chart-stat").addEventListener("change", drawStatChart);
  $("roll-once").addEventListener("click", () => roll(1));
  // Enter in a field submits the form it is in. A count that does not read rolls nothing: the
  // field says why.
  $("roll-form").addEventListener("submit", (event) => {
    event.preventDefault();
    const count = rollCount($("roll-count").value, mostRolls);
    $("roll-count-problem").textContent = count.problem ?? "";
    $("roll-count").setAttribute("aria-invalid", count.problem ? "true" : "false");
    if (count.problem === undefined) roll(count.value);
  });
  $("roll-clear").addEventListener("click", clearRolls);
  for (const id of ["rolls", "best-roll"]) $(id).addEventListener("click", rateTapped);
  $("add-term").addEventListener("click", () => addTerm("1", statNames[0]));
  // A tap answers, and brings the answer into view.
  const onSubmit = (id, action, answer) => $(id).addEventListener("submit", (event) => {
    event.preventDefault();
    action();
    bringIntoView($(answer));
  });
  onSubmit("ask-form", askQuestion, "answer");
  onSubmit("paste-form", ratePaste, "rating");
  onSubmit("lines-form", rate, "rating");
  onSubmit("buy-form", askBuy, "buy-answer");
  $("buy-run").addEventListener("click", () => {
    runByRule();
    bringIntoView($("buy-run-answer"));
  });
  $("buy-worth").addEventListener("change", () => stored.set("worth", $("buy-worth").value.trim()));
  onSubmit("target-form", rollToTarget, "target-answer");
  $("condition-text").addEventListener("input", showWhatApplies);
  $("comparison").addEventListener("change", showWhatApplies);
  $("buy-uses").addEventListener("input", showBuyWhatApplies);
  $("add-line").addEventListener("click", () => addLine(statNames[0], ""));
  for (const button of document.querySelectorAll("button.share")) {
    button.addEventListener("click", shareAddress);
  }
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
  addLine(statNames[0], "");
  $("answer").replaceChildren();
  // Served as the installable site (it links a manifest), the page keeps its files for offline
  // use; opened from disk, there is nothing to keep.
  if (document.querySelector('link[rel="manifest"]') && "serviceWorker" in navigator
      && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch(() => {
      // Without a service worker the page works the same, online.
    });
  }
  document.body.dataset.ready = "true";
  globalThis.flameFirstAnswerMs = performance.now();
});
