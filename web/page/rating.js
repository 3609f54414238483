// Rating a roll: one rolled on the page, or a pasted screen or lines.

import { flame } from "./core.js";
import { $, element, setting, settingArgs } from "./helpers.js";
import { rememberQuestion } from "./memory.js";
import { decisionArgs, otherPriceHint, priceArgs, scoreArgs } from "./args.js";
import { bringIntoView, showAnswer, shown } from "./glance.js";
import { addRow, chooseSetting, statField } from "./fields.js";

export function addLine(stat = "STR", total = "") {
  addRow($("lines"), () => {
    const label = element("label", {}, "값 (예: +79, -25)");
    // A total may be negative: a text field, whose keyboard has a minus.
    label.append(element("input", { type: "text", autocomplete: "off", value: total, class: "total" }));
    return [statField(stat), label];
  });
}

/// Rates a paste of the console program's screen or of report lines: in the paste's own setting
/// when it holds the setting questions (the page's setting then follows it), else in the page's.
export function ratePaste() {
  const text = $("paste").value;
  const score = scoreArgs();
  const own = flame.answer(["--roll", text, ...score]);
  let data;
  let going;
  if ("value" in own) {
    data = own.value;
    shown.delete($("rating"));  // rated below in the paste's setting: not asked again first
    chooseSetting(data);
    going = [...priceArgs(data.flame), ...decisionArgs(data.flame)];
    data = showAnswer($("rating"), ["--roll", text, ...score, ...going], going.length === 0 ? data : null);
  } else {
    const flameKind = setting().flame;
    going = [...priceArgs(flameKind), ...decisionArgs(flameKind)];
    data = showAnswer($("rating"), [...settingArgs(), "--roll", text, ...score, ...going]);
  }
  // The roll rated stands in the line form, which asks again when the setting changes; the
  // address holds its setting and report lines, not the whole screen pasted.
  if (data !== null) {
    rememberQuestion([String(data.level), data.kind, data.flame, ...score, ...going, "--roll",
                      ...data.roll.lines], $("rating"));
    fillLines(data.roll.lines);
    shown.set($("rating"), rate);
    hintOtherPrice(data.flame);
  }
}

/// Says, above a rated roll, when its flame has no price but the other flame has one.
function hintOtherPrice(flameKind) {
  const hint = otherPriceHint(flameKind);
  if (hint !== "") $("rating").prepend(element("p", { class: "hint price-hint" }, hint));
}

export function rate() {
  const lines = [...$("lines").children].map((row) =>
    `${row.querySelector("select.stat").value} : ${row.querySelector("input.total").value.trim()}`);
  const flameKind = setting().flame;
  const data = showAnswer($("rating"), [...settingArgs(), ...scoreArgs(), ...priceArgs(flameKind),
                                        ...decisionArgs(flameKind), "--roll", ...lines]);
  shown.set($("rating"), rate);
  if (data !== null) hintOtherPrice(flameKind);
}

/// Puts a roll's report lines into the line form, a line for each.
export function fillLines(lines) {
  $("lines").replaceChildren();
  for (const line of lines) {
    const [stat, total] = line.trimEnd().split(" : ");
    addLine(stat, total);
  }
}

/// Puts a simulated roll into the rating form, with the setting it was rolled with, and rates it.
export function rateRolled(lines, chosen) {
  fillLines(lines);
  chooseSetting(chosen);
  rate();
  bringIntoView($("rating"));
}
