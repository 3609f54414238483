// Opening: what the page does as it is read, before its script and its core (at its end) are.
// This module's script stands right after the stat table, which the page holds filled for its
// opening setting: it chooses the setting of the last visit or of the address, and fills the
// table for it from the tables the page keeps, before the rest of the page is read and without
// waiting for the core.

import { restoreSetting, sharedQuestion, takeSharedSetting } from "./memory.js";
import { showKeptStats } from "./stat_table.js";

// No form of the page is sent anywhere, even one submitted before the page's script wires it.
document.addEventListener("submit", (event) => event.preventDefault());
restoreSetting();
takeSharedSetting(sharedQuestion());
if (showKeptStats()) {
  void document.body.offsetHeight;  // laid out
  globalThis.flameFirstAnswerMs = performance.now();  // for the page's timing benchmark
}
