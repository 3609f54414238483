// What a roll is worth to the player's character: the ready score of the main and sub stats
// chosen beside the setting, and what a number of uses or a budget buys of a score.

import { flame } from "./core.js";
import { $, element, setting, settingArgs } from "./helpers.js";
import { stored } from "./memory.js";
import { character, pricesArgs, scoreArgs, worthArgs } from "./args.js";
import { askWithChart, figures, headline, questionLine, readable, showProblem, shown } from "./glance.js";

/// Keeps the stats chosen on the device, and says what score they stand for (or why none).
export function showCharacter() {
  const chosen = character();
  stored.set("character", { main: chosen.main, sub: chosen.sub, totals: chosen.totals,
                            rates: $("score-rates").value });
  const hint = $("character-hint");
  hint.classList.remove("problem");
  if (chosen.main === "") {
    hint.textContent = "주 능력치를 고르면 결과마다 한 숫자 (점수) 로 순위를 봅니다.";
    return;
  }
  const ready = flame.readyScore(settingArgs(), chosen);
  if (ready.problem !== undefined) {
    // A problem with the character's fields is never folded away.
    $("character-details").open = true;
    showProblem(hint, ready.problem);
    return;
  }
  hint.textContent = `점수 식: ${ready.value.expression}\n${ready.value.rates}`;
}

/// A number of uses given, the budget does not apply: it is disabled until the uses are cleared.
export function showBuyWhatApplies() {
  $("buy-budget").disabled = $("buy-uses").value.trim() !== "";
}

/// The question of the form, as arguments (a number of uses, or a budget at a price, or a price
/// and a worth with no limit), or a message saying what is missing.
function buyQuestion() {
  const score = scoreArgs();
  const uses = $("buy-uses").value.trim();
  const budget = $("buy-budget").value.trim();
  const both = $("buy-compare").checked;
  const worth = worthArgs();
  const missing = score.length === 0 ? "위 카드에서 주 능력치를 고르거나 점수 식을 쓰세요."
    : uses === "" && budget === "" && worth.length === 0
      ? "횟수나 예산을 쓰세요 (또는 한 번의 가격과 점수 1점의 값)." : "";
  if (missing !== "") return { missing };
  const spending = uses !== "" ? ["--uses", uses] : budget !== "" ? ["--budget", budget] : [];
  // Each flame's own price; with one flame, the price of the flame chosen.
  const prices = pricesArgs(setting().flame, both);
  const priced = prices.length > 0;
  spending.push(...prices);
  // A worth goes with a price; without one, the core says what is missing.
  if (priced || uses === "" && budget === "") spending.push(...worth);
  const { level, kind } = setting();
  const question = both ? [level, kind, "--compare"] : settingArgs();
  return { args: [...question, ...score, ...spending] };
}

/// How the form's uses are best played: where the run ends on average, the rule, and the chance of
/// each range of final scores as a chart.
export function askBuy() {
  askWithChart($("buy-answer"), $("buy-chart"), buyQuestion, askBuy);
}

/// Rolls with the page's sampler by the rule of the form's question until it says stop or the uses
/// run out (10,000 rolls at most with no limit), and shows where the run stopped. The run played,
/// {uses, lines, chosen, expression}, or null when none was.
export function runByRule() {
  const answer = $("buy-run-answer");
  answer.classList.remove("problem");
  const asked = buyQuestion();
  const problem = asked.missing ?? ($("buy-compare").checked ? "규칙대로 돌려 보기는 불꽃 하나로 합니다: 비교를 끄세요." : "");
  if (problem !== "") {
    showProblem(answer, problem);
    return null;
  }
  const result = flame.answer(asked.args);
  if ("problem" in result) {
    showProblem(answer, result.problem);
    return null;
  }
  const data = result.value;
  const run = data.score.stopping;
  const expression = data.score.expression;
  const chosen = setting();
  const played = flame.rollByRule(asked.args);
  if ("problem" in played) {
    showProblem(answer, played.problem);
    return null;
  }
  const { uses: made, stopped, score: value, lines } = played.value;
  const count = readable("count", String(made));
  const parts = [questionLine(data),
    headline(`점수 ${value}`, stopped ? `${count}째에 규칙대로 멈췄습니다`
                                       : `${count}을 모두 써서 마지막 결과로 끝났습니다`)];
  const pairs = [["평균 최종 점수와 비교하면", `${value} 대 ${run.expected_final_words}`]];
  if (run.price) pairs.push([`${count}의 비용`, readable("money", String(BigInt(made) * BigInt(run.price)))]);
  parts.push(figures(pairs), element("pre", {}, lines.join("").trimEnd()));
  answer.replaceChildren(...parts);
  // A later setting is another question: the run is cleared, saying why.
  shown.set(answer, () => {
    answer.replaceChildren(element("p", { class: "hint" },
      `설정이 바뀌어 규칙대로 돌려 본 결과 (${flame.settingLine(chosen.level, chosen.kind, chosen.flame)}) 를 지웠습니다.`));
    shown.delete(answer);
  });
  return { uses: made, lines, chosen, expression };
}
