// Rating a roll: one rolled on the page, or a pasted screen or lines.

import { flame } from "./core.js";
import { $, element, setting, settingArgs } from "./helpers.js";
import { decisionArgs, otherPriceHint, priceArgs, scoreArgs } from "./args.js";
import { bringIntoView, showAnswer, showProblem, shown } from "./glance.js";
import { addRow, chooseSetting, statField } from "./fields.js";
import { journalText, keepLines, showJournal } from "./journal.js";
import { holdRoll, rollInHand, startRunNext, startsRun } from "./session.js";

export function addLine(stat = "STR", total = "") {
  addRow($("lines"), () => {
    const label = element("label", {}, "값 (예: +79, -25)");
    // A total may be negative: a text field, whose keyboard has a minus.
    label.append(element("input", { type: "text", autocomplete: "off", value: total, class: "total" }));
    return [statField(stat), label];
  });
}

/// The item whose run the rolls rated are kept in: its name as the player gave it ("" for none,
/// the journal's unnamed item).
const itemName = () => $("item-name").value.trim();

/// What a roll of `flameKind` is asked with: the score, that flame's price, the uses or budget and
/// the worth.
function runArgs(flameKind) {
  return [...scoreArgs(), ...priceArgs(flameKind), ...decisionArgs(flameKind)];
}

/// Rates the player's own roll in its item's run: `counting` counts its rolls as uses (each once,
/// kept in the journal); else it is rated again with the fields as they are now. `args` ask the
/// roll as `answer` takes them, with the run's fields. Shows the verdict with the run's line above
/// it, and the run's 기록.
function rateInRun(counting, args) {
  const reply = flame.runRoll(counting, startsRun(), journalText(), itemName(), args);
  if ("problem" in reply) {
    showProblem($("rating"), reply.problem);
    return null;
  }
  const { answer, item, counted, note, entries, line, shown: worthALine, left } = reply.value;
  if (counted > 0) startRunNext(false);
  keepLines(entries);
  const data = answer;
  chooseSetting(data);
  // The address and 공유 hold the question answered: the roll with what the run has left.
  const asked = [String(data.level), data.kind, data.flame, ...scoreArgs(), ...left, "--roll", ...data.roll.lines];
  showAnswer($("rating"), asked, data);
  fillLines(data.roll.lines);
  holdRoll(data.roll.lines, true);
  shown.set($("rating"), rateAgain);
  const run = [];
  if (worthALine) run.push(element("p", { class: "run-line" }, line));
  if (note !== "") run.push(element("p", { class: "hint run-note" }, note));
  $("rating").prepend(...run);
  hintOtherPrice(data.flame);
  showJournal(item, data.score?.decision?.stop_line ?? null);
  return data;
}

/// Rates a paste of the console program's screen or of report lines, the player's own roll: in the
/// paste's own setting when it holds the setting questions (the page's setting then follows it),
/// else in the page's. Its rolls are uses of the item's run.
export function ratePaste() {
  const text = $("paste").value;
  const own = flame.pastedSetting(text);
  // Rated below in the paste's setting: the roll in hand is not asked again first.
  shown.delete($("rating"));
  if (own !== null) chooseSetting(own);
  rateInRun(true, [...settingArgs(), "--roll", text, ...runArgs(setting().flame)]);
}

/// Says, above a rated roll, when its flame has no price but the other flame has one.
function hintOtherPrice(flameKind) {
  const hint = otherPriceHint(flameKind);
  if (hint !== "") $("rating").prepend(element("p", { class: "hint price-hint" }, hint));
}

/// The report lines of the line form.
const formLines = () => [...$("lines").children].map((row) =>
  `${row.querySelector("select.stat").value} : ${row.querySelector("input.total").value.trim()}`);

/// Rates the lines of the line form, typed by the player: a roll of their own, counted in the run.
export function rate() {
  rateInRun(true, [...settingArgs(), ...runArgs(setting().flame), "--roll", ...formLines()]);
}

/// Rates the roll in hand again, as a field changed: the player's own in its run, with nothing
/// counted; a roll rolled on the page as it is.
export function rateAgain() {
  const inHand = rollInHand();
  if (inHand === null) return;
  if (inHand.real) {
    rateInRun(false, [...settingArgs(), ...runArgs(setting().flame), "--roll", ...inHand.lines]);
  } else {
    rateRolledLines();
  }
}

/// Rates the lines of the line form as a roll rolled on the page: no use of any run.
function rateRolledLines() {
  const flameKind = setting().flame;
  const data = showAnswer($("rating"), [...settingArgs(), ...runArgs(flameKind), "--roll", ...formLines()]);
  if (data !== null) {
    holdRoll(data.roll.lines, false);
    shown.set($("rating"), rateAgain);
    hintOtherPrice(flameKind);
  }
}

/// The next roll counted starts a new run of the item; the roll in hand is rated as the new run
/// would rate it.
export function startRun() {
  startRunNext(true);
  $("journal-status").textContent = "다음에 평가하는 결과부터 이 장비의 새 진행으로 셉니다.";
  rateAgain();
}

/// Puts a roll's report lines into the line form, a line for each.
export function fillLines(lines) {
  $("lines").replaceChildren();
  for (const line of lines) {
    const [stat, total] = line.trimEnd().split(" : ");
    addLine(stat, total);
  }
}

/// Puts a simulated roll into the rating form, with the setting it was rolled with, and rates it:
/// a roll of the page, no use of a run.
export function rateRolled(lines, chosen) {
  // Rated below in its own setting: the roll in hand before it is not asked again first.
  shown.delete($("rating"));
  holdRoll(null);
  fillLines(lines);
  chooseSetting(chosen);
  rateRolledLines();
  bringIntoView($("rating"));
}
