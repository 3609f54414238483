// Conditions and scores: the question form, with both flames and their prices.

import { flame } from "./core.js";
import { $, element, setting, settingArgs } from "./helpers.js";
import { character, pricesArgs, readyScoreArgs, scoreArgs } from "./args.js";
import { showAnswerWithChart, showProblem, shown } from "./glance.js";
import { addRow, statField } from "./fields.js";

export function addTerm(weight = "1", stat = "공격력") {
  addRow($("terms"), () => {
    const label = element("label", {}, "가중치");
    label.append(element("input", {
      type: "text", inputmode: "decimal", autocomplete: "off", value: weight, class: "weight",
    }));
    return [label, statField(stat)];
  });
}

/// The weighted sum of the term rows in the players' notation, as the core reads it:
/// "공격력+0.5STR" (a weight of 1 goes unwritten).
function weightedSum() {
  return [...$("terms").children].map((row) => {
    const weight = row.querySelector("input.weight").value.trim() || "1";
    return `${weight === "1" ? "" : weight}${row.querySelector("select.stat").value}`;
  }).join("+");
}

/// The condition the form asks: the typed one, or the builder's in the players' notation
/// ("공격력 142 이상"); "" for a score's distribution.
function askedCondition() {
  const typed = $("condition-text").value.trim();
  if (typed !== "") return typed;
  if ($("comparison").value === "score") return "";
  const bound = $("bound").value.trim();
  const inWords = `${weightedSum()} ${bound} ${$("comparison").selectedOptions[0].textContent}`;
  // A condition that does not read is asked in the operator form, whose refusal names the value.
  if ("problem" in flame.conditionsText(inWords)) return `${weightedSum()}${$("comparison").value}${bound}`;
  return inWords;
}

/// Fields that do not apply to the question as it stands are disabled: the builder under a
/// typed condition; the value, uses and the comparison of flames under a score's distribution.
export function showWhatApplies() {
  const typed = $("condition-text").value.trim() !== "";
  const score = !typed && $("comparison").value === "score";
  for (const field of $("terms").querySelectorAll("input, select, button")) field.disabled = typed;
  $("add-term").disabled = typed;
  $("comparison").disabled = typed;
  $("bound").disabled = typed || score;
  for (const id of ["uses", "compare"]) $(id).disabled = score;
  // A score's distribution with a main stat chosen is the character's score: the builder's sum
  // does not apply.
  if (score && character().main !== "") {
    for (const field of $("terms").querySelectorAll("input, select, button")) field.disabled = true;
    $("add-term").disabled = true;
  }
}

export function askQuestion() {
  const condition = askedCondition();
  const answer = $("answer");
  const chart = $("answer-chart");
  chart.replaceChildren();
  const score = condition === "";
  // Typed words ask what the core reads them to ask: a stat's values take no uses or prices, and
  // a score typed alone is asked as a score.
  const asks = score ? "score" : flame.wordsAsk(condition);
  const uses = $("uses").value.trim();
  const usesArgs = uses !== "" && !score && asks !== "stat" ? ["--uses", uses] : [];
  if (!score && asks !== "stat") usesArgs.push(...pricesArgs(setting().flame, $("compare").checked));
  shown.set(answer, askQuestion);
  // Any other typed line is read as the dialogue reads it ("점수 600 이상", "600 이상 횟수 10"),
  // the fields giving what the line does not.
  if ($("condition-text").value.trim() !== "" && asks === "conditions") {
    const fields = [...usesArgs, ...($("compare").checked ? ["--compare"] : []), ...readyScoreArgs()];
    const read = flame.lineArgs(settingArgs(), condition, fields);
    if ("problem" in read) {
      showProblem(answer, read.problem);
    } else {
      showAnswerAndChart(read.value.args);
    }
    return;
  }
  let question;
  if (score) {
    // The character's ready score when a main stat is chosen, else the builder's sum.
    const ready = character().main !== "" ? scoreArgs() : [];
    question = [...settingArgs(), ...(ready.length > 0 ? ready : ["--score", weightedSum()])];
  } else {
    const words = asks === "score" ? ["--score", condition] : [condition];
    question = $("compare").checked ? [setting().level, setting().kind, "--compare", ...words]
                                    : [...settingArgs(), ...words];
  }
  showAnswerAndChart([...question, ...usesArgs]);
}

/// The answer to the question of `args` in the question form's answer, with its chart.
function showAnswerAndChart(args) {
  showAnswerWithChart($("answer"), $("answer-chart"), args);
}

/// Shows the answer to the question in the address, with its chart, as an asked one shows;
/// whatever the address holds is only ever shown as text.
export function showShared(shared) {
  if (shared === null) return;
  $("shared").hidden = false;
  $("shared-chart").replaceChildren();
  $("shared-answer").classList.remove("problem");
  if (shared.problem) {
    showProblem($("shared-answer"), shared.problem);
    return;
  }
  showAnswerWithChart($("shared-answer"), $("shared-chart"), shared.args);
}
