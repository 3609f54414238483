// The run's real rolls, kept on this device: the journal's lines (one entry a line, as flame-odds'
// file holds them) in the store a browser keeps for a page (IndexedDB). Each paste's entries are
// added in one transaction, whole or not at all, and nothing is ever rewritten. Shown as 기록,
// saved to a file, and brought from one (a journal of the terminal's or of another device).

import { flame } from "./core.js";
import { $ } from "./helpers.js";
import { drawRunChart } from "./charts.js";

/// The journal's lines in order, each with its line feed: the store's, and any added since.
const lines = [];
/// The store once opened; null where the browser keeps nothing for the page.
let database = null;
/// Why the journal is not kept on the device, when it is not: said in 기록.
let storeProblem = "";

const storeName = "journal";
const fileName = "journal.jsonl";

/// A request of the store as a promise of its result.
function done(request) {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

/// How long the page waits for the device's store to open before it goes on without it.
const longestOpening = 3000;

/// Opens the device's journal and reads its lines; a browser that keeps nothing, or whose store
/// does not open, is said once in 기록, and the page keeps the run's rolls while it is open.
export async function openJournal() {
  let timer;
  const late = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error("the store did not open")), longestOpening);
  });
  try {
    const opening = indexedDB.open("flame", 1);
    opening.onupgradeneeded = () => opening.result.createObjectStore(storeName, { autoIncrement: true });
    const opened = done(opening);
    try {
      database = await Promise.race([opened, late]);
    } catch (error) {
      // A store that opens too late is closed again: the page went on without it.
      opened.then((store) => store.close(), () => {});
      throw error;
    }
    // The journal's store replaced or taken away by another tab of the page: this tab's rolls are
    // kept while it is open.
    database.onversionchange = () => {
      database.close();
      database = null;
    };
    const kept = await Promise.race([done(database.transaction(storeName).objectStore(storeName).getAll()), late]);
    // Lines added while the store opened stand after those it kept.
    lines.unshift(...kept.filter((line) => typeof line === "string"));
  } catch {
    database = null;
    storeProblem = "이 브라우저는 기록을 기기에 두지 않습니다: 페이지를 닫으면 이번 기록이 사라지니, 기록 파일로 내보내 두세요.";
  } finally {
    clearTimeout(timer);
  }
}

/// The journal's text, as flame-odds' file holds it.
export function journalText() {
  return lines.join("");
}

/// What hears of rolls added to the journal (the set, whose rolls in hand they change).
const listeners = [];

export function whenJournalGrows(listener) {
  listeners.push(listener);
}

/// Adds entries' lines (each with its line feed) to the journal: on the page at once, on the
/// device in one transaction, all or none. Resolves once they are kept, or said not to be.
export function keepLines(added) {
  if (added.length === 0) return Promise.resolve();
  lines.push(...added);
  for (const listener of listeners) listener();
  if (database === null) return Promise.resolve();
  return new Promise((resolve) => {
    const failed = () => {
      storeProblem = "기록을 기기에 쓰지 못했습니다 (저장 공간이 모자랄 수 있습니다): 페이지를 닫기 전에 기록 파일로 내보내 두세요.";
      $("journal-problem").textContent = storeProblem;
      resolve();
    };
    try {
      // A store closed under the page (another tab took it away) refuses the transaction at once.
      const writing = database.transaction(storeName, "readwrite");
      const store = writing.objectStore(storeName);
      for (const line of added) store.add(line);
      writing.oncomplete = () => resolve();
      writing.onabort = failed;
    } catch {
      failed();
    }
  });
}

/// The item's rolls (`item` as the player named it, "" for none) as flame-odds' 기록 shows them,
/// every item's line below, and the chart of the item's scores over its uses against `stopLine`
/// (the score the rule stops at now, or null).
export function showJournal(item, stopLine = null) {
  const text = journalText();
  const mine = flame.journalView(text, item);
  $("journal-text").textContent = mine.text;
  showEveryItem();
  const [shown] = mine.json.items;
  const rolls = shown?.rolls ?? [];
  drawRunChart($("journal-chart"), rolls.map((roll) => roll.value), stopLine);
  $("journal-count").textContent = shown ? ` (${shown.item}: ${flame.readable("count", String(rolls.length))})` : "";
  $("journal-problem").textContent = storeProblem;
}

/// Every item's line, while they are shown (they are read again when they are opened).
export function showEveryItem() {
  if ($("journal-items").closest("details").open) {
    $("journal-items").textContent = flame.journalView(journalText(), null).text;
  }
}

/// Saves the journal as a file, the terminal's journal.jsonl, which flame-odds and another
/// device's page take.
export function exportJournal() {
  const file = new Blob([journalText()], { type: "application/x-ndjson" });
  const link = document.createElement("a");
  link.href = URL.createObjectURL(file);
  link.download = fileName;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60_000);
  $("journal-status").textContent = lines.length > 0
    ? `${fileName} 파일로 내보낸 결과: ${flame.readable("count", String(lines.length))}`
    : "내보낼 기록이 아직 없습니다.";
}

/// Brings the rolls of a journal file that this one lacks, each once, as the file holds them; the
/// file's lines that are no entry are named and passed over (the file is left as it is).
export async function importJournal(file) {
  const brought = await file.text();
  const { lines: added, damaged } = flame.journalImport(journalText(), brought);
  await keepLines(added.map((line) => `${line}\n`));
  $("journal-status").textContent = `${file.name}에서 새로 가져온 결과: ${flame.readable("count", String(added.length))}`
    + (damaged !== "" ? `\n${damaged}` : "");
}
