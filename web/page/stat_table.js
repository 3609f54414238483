// The stat table: each stat's chance, mean, median and best for the setting chosen, filled from
// the core's answer, or, as the page opens, from what the page keeps of each setting's answer.

import { $, element, settingArgs } from "./helpers.js";

/// The setting's key among the stat tables kept in the page.
export const settingKey = (args) => args.join(" ");

/// What the stat table shows of a setting's answer, and no more: the page keeps this for each of
/// its settings (the build asks the core), so that the table is filled as the page opens, before
/// the core is loaded.
export const statRows = (odds) => odds.stats.map(({ stat, chance, mean, median, extreme }) => ({
  stat, chance: { fraction: chance.fraction, words: chance.words },
  mean: { fraction: mean.fraction, words: mean.words }, median, extreme,
}));

export function fillStatTable(rows) {
  const head = element("tr");
  for (const title of ["능력치", "나올 확률", "평균 (나올 때)", "중앙값 (나올 때)", "최고"]) {
    head.append(element("th", { scope: "col" }, title));
  }
  $("stat-table").replaceChildren(head, ...rows.map((stat) => {
    const row = element("tr");
    row.append(element("th", { scope: "row" }, stat.stat),
               element("td", { class: "number", title: stat.chance.fraction }, stat.chance.words),
               element("td", { class: "number", title: stat.mean.fraction }, stat.mean.words),
               element("td", { class: "number" }, String(stat.median)),
               element("td", { class: "number" }, String(stat.extreme)));
    return row;
  }));
}

/// What the page keeps of the core's answers: {settings, tables}, as the build asked for them.
function kept() {
  const held = $("stat-tables");
  return held === null ? { settings: null, tables: {} } : JSON.parse(held.textContent);
}

/// Offers the settings the core has tables for, as the page opens: each choice of level, kind and
/// flame, the one its `data-opens` names chosen. Choices offered already are kept.
export function offerSettings(settings = kept().settings) {
  if (settings === null) return;
  for (const [id, names] of [["level", settings.levels], ["kind", settings.kinds], ["flame", settings.flames]]) {
    const select = $(id);
    if (select.options.length > 0) continue;
    select.replaceChildren(...names.map((name) => element("option", {}, name)));
    select.value = select.dataset.opens;
  }
}

/// Fills the stat table from the rows kept in the page for the setting chosen, as the page opens;
/// false when the page keeps none for it (the core's answer fills it once loaded).
export function showKeptStats() {
  const rows = kept().tables[settingKey(settingArgs())];
  if (rows === undefined) return false;
  fillStatTable(rows);
  return true;
}
