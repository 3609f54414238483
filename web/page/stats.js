// Every stat's odds for the chosen setting.

import { $, element, setting, settingArgs } from "./helpers.js";
import { fractionValue } from "./tallies.js";
import { flame } from "./core.js";
import { fillStatTable, statRows } from "./stat_table.js";
import { stored } from "./memory.js";
import { ask, askAgain } from "./glance.js";
import { drawBars } from "./charts.js";

export let statNames = [];
let statDistributions = new Map();

/// Fills a stat choice with the setting's stats. A stat already chosen that the setting cannot
/// roll stays chosen and is flagged in words, never replaced behind the player's back.
export function statOptions(select, chosen) {
  const options = statNames.map((name) => element("option", { value: name }, name));
  const missing = Boolean(chosen) && !statNames.includes(chosen);
  if (missing) options.push(element("option", { value: chosen }, `${chosen} (이 설정에는 없음)`));
  select.replaceChildren(...options);
  if (chosen) select.value = chosen;
  select.classList.toggle("flagged", missing);
  select.setAttribute("aria-invalid", missing ? "true" : "false");
}

export function showStats() {
  stored.set("setting", setting());
  const odds = ask(settingArgs(), $("answer"));
  if (odds === null) return;
  statNames = odds.stats.map((stat) => stat.stat);
  statDistributions = new Map(odds.stats.map((stat) => [stat.stat, stat.distribution]));
  fillStatTable(statRows(odds));
  statOptions($("chart-stat"), $("chart-stat").value || statNames[0]);
  for (const select of document.querySelectorAll("select.stat")) statOptions(select, select.value);
  drawStatChart();
}

/// A setting chosen by the page for the player (a pasted screen's, a rolled roll's): when it is
/// another than the one shown, the stats and every answer shown follow it.
export function chooseSetting(chosen) {
  const ids = ["level", "kind", "flame"];
  if (ids.every((id) => $(id).value === String(chosen[id]))) return;
  for (const id of ids) $(id).value = String(chosen[id]);
  showStats();
  askAgain();
}

export function drawStatChart() {
  const name = $("chart-stat").value;
  const distribution = statDistributions.get(name) || [];
  drawBars($("stat-chart"), distribution.map((entry) => ({
    label: String(entry.total), value: fractionValue(entry.chance),
    shown: () => entry.chance_words,
  })), `${name}: 나올 때 합계마다의 확률`, "합계");
  showStatValues(name, distribution);
}

/// Each total a stat can take, with its chance and the chance of that total or better, as the core
/// answers the stat asked alone (better is higher, or lower for a reduction). A long list is
/// folded, and made only when it is opened.
function showStatValues(name, distribution) {
  const caption = `${name}: 나올 때 합계마다의 확률 (${distribution.length}가지)`;
  const folded = element("details");
  folded.append(element("summary", {}, caption));
  const fill = () => folded.append(statValuesTable(name));
  if (distribution.length <= 12) {
    folded.setAttribute("open", "");
    fill();
  } else {
    folded.addEventListener("toggle", fill, { once: true });
  }
  $("stat-values").replaceChildren(folded);
}

function statValuesTable(name) {
  const reply = flame.answer([...settingArgs(), name]);
  if (!("value" in reply)) return element("p", { class: "problem" }, reply.problem);
  const { distribution } = reply.value.stats[0];
  const lower = distribution.length > 0 && "at_most" in distribution[0];
  const table = element("table");
  const head = element("tr");
  for (const title of ["합계", "확률", lower ? "이 합계 이하" : "이 합계 이상"]) {
    head.append(element("th", { scope: "col" }, title));
  }
  table.append(head);
  for (const entry of distribution) {
    const row = element("tr");
    row.append(element("th", { scope: "row" }, String(entry.total)),
               element("td", { class: "number" }, entry.chance_words),
               element("td", { class: "number" }, lower ? entry.at_most_words : entry.at_least_words));
    table.append(row);
  }
  const wrap = element("div", { class: "table-wrap" });
  wrap.append(table);
  return wrap;
}
