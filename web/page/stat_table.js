// The stat table: each stat's chance, mean, median and best for the setting chosen, filled from
// the core's answer, or, as the page opens, from what the page keeps of each setting's answer.

import { $, settingArgs } from "./helpers.js";

/// The setting's key among the stat tables kept in the page.
export const settingKey = (args) => args.join(" ");

/// What the stat table shows of a setting's answer, and no more: the page keeps this for each of
/// its settings (the build asks the core), so that the table is filled as the page opens, before
/// the core is loaded.
export const statRows = (odds) => odds.stats.map(({ stat, chance, mean, median, extreme }) => ({
  stat, chance: { fraction: chance.fraction, words: chance.words },
  mean: { fraction: mean.fraction, words: mean.words }, median, extreme,
}));

/// `text` as it stands in markup, as an element's text or an attribute's value.
const markupText = (text) => String(text).replace(/[&<>"]/g, (character) =>
  ({ "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;" })[character]);

/// The stat table's rows in markup: the heading row, then a row for each stat of `rows` (as
/// `statRows` makes them). The page fills its table with it, and the build writes the opening
/// setting's table into the page with it, so that the page shows it before any script runs.
export function statTableMarkup(rows) {
  const cell = (text, title) => `<td class="number"${title === undefined ? "" : ` title="${markupText(title)}"`}>`
    + `${markupText(text)}</td>`;
  const heading = ["능력치", "나올 확률", "평균 (나올 때)", "중앙값 (나올 때)", "최고"]
    .map((title) => `<th scope="col">${title}</th>`).join("");
  return `<tr>${heading}</tr>${rows.map((stat) => `<tr><th scope="row">${markupText(stat.stat)}</th>`
    + cell(stat.chance.words, stat.chance.fraction) + cell(stat.mean.words, stat.mean.fraction)
    + cell(stat.median) + cell(stat.extreme) + "</tr>").join("")}`;
}

/// A setting's choices in markup: an option for each of `names`, `chosen` selected. The build
/// writes the page's choices of level, kind and flame with it.
export const choicesMarkup = (names, chosen) => names.map((name) =>
  `<option${name === chosen ? " selected" : ""}>${markupText(name)}</option>`).join("");

/// Fills the stat table with `rows` of the setting `key` (see `settingKey`), which it names; a
/// table that shows that setting's already is left as it is (the core's answer, once loaded, is
/// the one the page opened with).
export function fillStatTable(rows, key) {
  const table = $("stat-table");
  if (table.dataset.setting === key) return;
  table.innerHTML = statTableMarkup(rows);
  table.dataset.setting = key;
}

/// The stat tables the page keeps, by setting (see `settingKey`), as the build asked for them.
function keptTables() {
  const held = $("stat-tables");
  return held === null ? {} : JSON.parse(held.textContent);
}

/// Fills the stat table from the rows kept in the page for the setting chosen, as the page opens,
/// unless it shows that setting's already (the page opens with its opening setting's); false when
/// the page keeps none for it (the core's answer fills it once loaded).
export function showKeptStats() {
  const key = settingKey(settingArgs());
  if ($("stat-table").dataset.setting === key) return true;
  const rows = keptTables()[key];
  if (rows === undefined) return false;
  fillStatTable(rows, key);
  return true;
}
