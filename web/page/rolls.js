// Rolling on the page: once, many times, or until a target is met.

import { flame } from "./core.js";
import { $, element, setting, settingArgs } from "./helpers.js";
import { scoreBins } from "./tallies.js";
import { pricesArgs, scoreExpression } from "./args.js";
import {
  figures,
  headline,
  questionLine,
  readable,
  reasonList,
  showProblem,
  shown,
  useFigures,
} from "./glance.js";
import { drawBars } from "./charts.js";
import {
  bestRoll,
  clearRolls as forgetRolls,
  countRolls,
  countScore,
  countScores,
  rollShownBy,
  rollsMade,
  scoresSeen,
  showsRoll,
} from "./session.js";

/// The roll's score by `expression` (the score the page ranks rolls by, "" for none), when it reads.
function scoreOf(lines, expression) {
  if (expression === "") return null;
  const scored = flame.score(expression, lines);
  return scored.problem === undefined ? { expression, value: scored.value } : null;
}

/// One roll as the list shows it: its number (in words, "1,001번"), setting (`chosen`, named
/// `where`) and score, its lines, and a button that rates it.
function rollView(name, lines, chosen, where, number, score) {
  const view = element(name);
  const caption = [`${number}째`, where];
  if (score !== null) caption.push(`점수 ${score.value}`);
  view.append(element("p", { class: "roll-caption" }, caption.join(" · ")),
              element("pre", {}, lines.join("").trimEnd()),
              element("button", { type: "button", class: "plain rate-roll" }, "이 결과 평가"));
  showsRoll(view, { lines, chosen });
  return view;
}

/// The roll ({lines, chosen}) whose button to rate it was tapped, in the list or the best roll's
/// box; none for a tap elsewhere. One listener serves them all.
export function tappedRoll(event) {
  const button = event.target.closest("button.rate-roll");
  return button ? rollShownBy(button.parentElement) ?? null : null;
}

/// Long sessions keep the newest rolls listed, `listedRolls` of them.
function trimList() {
  const list = $("rolls");
  while (list.children.length > listedRolls) list.lastElementChild.remove();
}

/// Lists a roll rolled in `chosen` (named `where`), scored by `expression` ("" for none).
function addRoll(lines, chosen, where, expression) {
  countRolls(1);
  const score = scoreOf(lines, expression);
  const number = readable("count", String(rollsMade()));
  $("rolls").prepend(rollView("li", lines, chosen, where, number, score));
  trimList();
  countScore(score, { lines, chosen, where, number });
}

/// Lists the last roll of a run of `uses` rolls in `chosen`, scored by `expression`, counting the
/// rolls before it unlisted, and shows the count, the best roll and the summary anew.
export function listRun({ uses, lines, chosen, expression }) {
  countRolls(uses - 1);
  addRoll(lines, chosen, flame.settingLine(chosen.level, chosen.kind, chosen.flame), expression);
  $("roll-total").textContent = `${readable("count", String(rollsMade()))} 돌렸습니다.`;
  showBest();
  showSummary();
}

/// The best roll so far, first and marked in words, not by colour alone.
function showBest() {
  const best = bestRoll();
  if (best === null) {
    $("best-roll").replaceChildren();
    return;
  }
  const view = rollView("div", best.lines, best.chosen, best.where, best.number, best);
  view.prepend(element("strong", { class: "best-mark" }, "지금까지 최고 점수"));
  $("best-roll").replaceChildren(view);
}

/// Many rolls summed up: how many met the target (when one is written), the best score and a
/// small histogram of the scores.
function showSummary() {
  const best = bestRoll();
  const scores = scoresSeen();
  const summary = $("roll-summary");
  summary.replaceChildren();
  const listed = $("rolls").children.length;
  if (listed < 10) return;
  const target = targetCondition();
  const pairs = [];
  const met = target.condition ? metCount(target.condition) : null;
  if (met !== null) {
    pairs.push([`목표 (${target.condition}) 를 이룬 결과`,
                `${readable("count", String(met))} (${readable("percent", `${met}/${listed}`)})`]);
  }
  if (best !== null) pairs.push(["가장 높은 점수", best.value]);
  summary.append(element("h3", {}, `보이는 결과 ${readable("count", String(listed))}의 요약`),
                 figures(pairs));
  if (scores.length >= 10) {
    const chart = element("div", { class: "chart", role: "img" });
    summary.append(chart);
    drawBars(chart, scoreBins(scores),
             `돌린 결과 ${readable("count", String(scores.length))}의 점수: 범위마다 그 안에 든 결과의 비율 (범위의 끝 점수는 다음 범위에)`,
             "점수");
  }
}

/// Whether each roll listed met the target it was last summed up for: {condition, met}.
const metBefore = new WeakMap();

/// How many of the rolls listed meet `condition`; null when it does not read. Each roll is asked
/// once for each condition.
function metCount(condition) {
  let met = 0;
  for (const item of $("rolls").children) {
    let known = metBefore.get(item);
    if (known?.condition !== condition) {
      const meets = flame.meets(condition, rollShownBy(item).lines);
      if (meets.problem !== undefined) return null;
      known = { condition, met: meets.value };
      metBefore.set(item, known);
    }
    if (known.met) ++met;
  }
  return met;
}

/// The most rolls of one click, and the most kept listed on the page.
export const mostRolls = 10000;
const listedRolls = 1000;
/// How many rolls are laid out in one task, so that the page keeps answering while it lists them.
const rollsPerSlice = 100;

/// Whether rolls are being listed: a click meanwhile waits for them.
let listing = Promise.resolve();

/// Rolls `times` times in one call into the core, then lists the newest of them (at most
/// `listedRolls`) a slice at a time, with the progress shown, and brings the newest into view.
/// Resolves to the newest roll's lines once they are listed.
export function roll(times) {
  // A run that failed has said so (as an error of the page); the next one starts anyway.
  listing = listing.catch(() => {}).then(() => rollAndList(times));
  return listing;
}

async function rollAndList(times) {
  const chosen = setting();
  const where = flame.settingLine(chosen.level, chosen.kind, chosen.flame);
  let expression = scoreExpression();
  const rollMany = (scoredBy) => flame.rolls(chosen.level, chosen.kind, chosen.flame, times, listedRolls,
                                             rollsMade() + 1, scoredBy);
  let made = rollMany(expression);
  if ("problem" in made) {
    // A score expression that does not read scores nothing, as a single roll's does.
    expression = "";
    made = rollMany("");
  }
  const { reports, numbers, scores: rolledScores, best: bestMade } = made.value;
  const listed = reports.length;  // the newest, the oldest of them first
  const scoreOfListed = (i) => (rolledScores === null ? null
    : { expression, value: rolledScores[times - listed + i] });
  if (rolledScores !== null) {
    // The best of these, by the first roll of the highest score, then every score counted.
    const atBest = bestMade.at;
    const listedAt = atBest - (times - listed);
    countScore({ expression, value: rolledScores[atBest] }, {
      lines: bestMade.lines, chosen, where,
      number: listedAt >= 0 ? numbers[listedAt] : readable("count", String(rollsMade() + atBest + 1)),
    });
    countScores(rolledScores.filter((_, i) => i !== atBest));
  }
  countRolls(times);
  const progress = $("roll-progress");
  progress.max = listed;
  progress.value = 0;
  progress.hidden = listed <= rollsPerSlice;
  for (let start = 0; start < listed; start += rollsPerSlice) {
    const end = Math.min(listed, start + rollsPerSlice);
    const slice = document.createDocumentFragment();
    for (let i = end - 1; i >= start; --i) {
      slice.append(rollView("li", reports[i], chosen, where, numbers[i], scoreOfListed(i)));
    }
    $("rolls").prepend(slice);
    trimList();
    progress.value = end;
    // The next slice in a task of its own: the page answers taps between them.
    if (end < listed) await new Promise((resolve) => setTimeout(resolve, 0));
  }
  progress.hidden = true;
  $("roll-total").textContent = `${readable("count", String(rollsMade()))} 돌렸습니다.`;
  showBest();
  showSummary();
  // The newest roll comes into view.
  $("rolls").firstElementChild?.scrollIntoView({ block: "nearest" });
  return reports[listed - 1];
}

export function clearRolls() {
  forgetRolls();
  $("rolls").replaceChildren();
  $("best-roll").replaceChildren();
  $("roll-summary").replaceChildren();
  $("roll-total").textContent = "아직 돌리지 않았습니다.";
}

/// The target written in its field, as conditions: {condition}, or {problem}.
function targetCondition() {
  const reply = flame.target($("target").value, scoreExpression());
  return "value" in reply ? { condition: reply.value } : reply;
}

/// Where a number of uses falls against the exact uses for 50%, 90% and 99% (`marks`, with
/// `words` for each).
function luckOf(uses, marks, words) {
  const [half, most, almostAll] = ["50%", "90%", "99%"].map((percent) => words[percent]);
  if (uses <= marks["50%"]) return `운이 좋은 편입니다: 50% 확률로 이루는 횟수 (${half}) 안에 이루었습니다.`;
  if (uses <= marks["90%"]) return `보통입니다: 50%와 90% 확률로 이루는 횟수 (${half}, ${most}) 사이입니다.`;
  if (uses <= marks["99%"]) return `운이 나쁜 편입니다: 90% 확률로 이루는 횟수 (${most}) 보다 오래 걸렸습니다.`;
  return `아주 운이 나빴습니다: 99% 확률로 이루는 횟수 (${almostAll}) 보다 오래 걸렸습니다.`;
}

/// Rolls with the page's sampler until the target is met (at most 10,000 rolls), and says how
/// many uses it took, what they cost at the flame's price, and how that count stands against the
/// exact odds. The last roll's lines, or null when none was rolled.
export function rollToTarget() {
  const answer = $("target-answer");
  answer.classList.remove("problem");
  const target = targetCondition();
  if (target.problem) {
    showProblem(answer, target.problem);
    return null;
  }
  const chosen = setting();
  const exact = flame.answer([...settingArgs(), target.condition, ...pricesArgs(chosen.flame, false)]);
  if ("problem" in exact) {
    showProblem(answer, exact.problem);
    return null;
  }
  const data = exact.value;
  const parts = [questionLine(data)];
  if (data.chance.fraction === "0") {
    parts.push(headline("0%", "이 목표는 이 설정에서 이룰 수 없습니다"), reasonList(data.reasons ?? []));
    answer.replaceChildren(...parts);
    return null;
  }
  const until = flame.rollUntil(chosen.level, chosen.kind, chosen.flame, target.condition);
  if (until.problem !== undefined) {
    showProblem(answer, until.problem);
    return null;
  }
  const result = until.value;
  // The rolls before the last are counted, not listed.
  listRun({ uses: result.uses, lines: result.lines, chosen, expression: scoreExpression() });
  const uses = readable("count", String(result.uses));
  if (result.met) {
    parts.push(headline(uses, "만에 목표를 이루었습니다"));
    parts.push(element("p", {}, luckOf(result.uses, data.rolls_for_chance, data.rolls_for_chance_words)));
  } else {
    parts.push(headline(uses, `을 돌려도 목표를 이루지 못했습니다 (한 번에 ${readable("count", String(result.most))}까지)`));
  }
  if (data.cost) {
    parts.push(figures([[`${uses}의 비용`, readable("money", String(BigInt(result.uses) * BigInt(data.cost.price)))]]));
  }
  parts.push(element("h3", {}, "정확한 확률로는"), useFigures(data));
  answer.replaceChildren(...parts);
  // A later setting is another question: the result is cleared, saying why.
  shown.set(answer, () => {
    answer.replaceChildren(element("p", { class: "hint" },
      `설정이 바뀌어 목표까지 돌려 본 결과 (${flame.settingLine(chosen.level, chosen.kind, chosen.flame)}) 를 지웠습니다.`));
    shown.delete(answer);
  });
  return result.lines;
}
