// Every stat's odds for the chosen setting.

import { $, element, setting, settingArgs } from "./helpers.js";
import { flame } from "./core.js";
import { fillStatTable, settingKey, statRows } from "./stat_table.js";
import { stored } from "./memory.js";
import { ask } from "./glance.js";
import { statOptions } from "./fields.js";
import { setStats, statDistribution, statNames } from "./session.js";
import { drawBars, totalBars } from "./charts.js";

export function showStats() {
  stored.set("setting", setting());
  const odds = ask(settingArgs(), $("answer"));
  if (odds === null) return;
  setStats(odds.stats);
  fillStatTable(statRows(odds), settingKey(settingArgs()));
  statOptions($("chart-stat"), $("chart-stat").value || statNames()[0]);
  for (const select of document.querySelectorAll("select.stat")) statOptions(select, select.value);
  drawStatChart();
}

export function drawStatChart() {
  const name = $("chart-stat").value;
  const distribution = statDistribution(name);
  drawBars($("stat-chart"), totalBars(distribution), `${name}: 나올 때 합계마다의 확률`, "합계");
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
