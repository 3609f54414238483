// Answers at a glance: the figure a player came for first, rendered from the core's JSON by the
// renderer its "question" names, and the program's whole text folded below.

import { flame } from "./core.js";
import { element } from "./helpers.js";
import { rememberQuestion } from "./memory.js";
import { chartOf, rangeLabel } from "./charts.js";

/// A score's expression, and its rates (or what it leaves out) where it has them, as figures.
function expressionFigures(score) {
  return [["점수 식", score.expression], ["환산", score.rates_words]];
}

/// The headline of an answer: its figure in large type, and what the figure is.
export function headline(figure, caption) {
  const line = element("p", { class: "headline" });
  line.append(element("span", { class: "figure" }, figure), element("span", {}, caption));
  return line;
}

/// A list of figures: [[what, figure], ...], the ones without a figure left out.
export function figures(pairs) {
  const list = element("dl", { class: "figures" });
  for (const [what, figure] of pairs) {
    if (!figure) continue;
    const pair = element("div");
    pair.append(element("dt", {}, what), element("dd", {}, figure));
    list.append(pair);
  }
  return list;
}

/// The program's whole text answer with its exact fractions, folded away until asked for: as the
/// program writes it, and for a phone's narrow screen laid out anew from its blocks (only one of
/// them shows).
function details(data, open = false) {
  const folded = element("details");
  if (open) folded.setAttribute("open", "");
  folded.append(element("summary", {}, "자세히 (정확한 값까지)"), element("pre", { tabindex: "0" }, data.text),
                blocksView(data.blocks));
  return folded;
}

/// A text answer's blocks for a narrow screen: paragraphs that wrap between words, and tables of
/// its rows; a row whose first cell is empty heads the columns below it.
function blocksView(blocks) {
  const view = element("div", { class: "narrow-text" });
  for (const block of blocks) {
    if (block.paragraph !== undefined) {
      view.append(element("p", {}, block.paragraph));
      continue;
    }
    const table = element("table");
    for (const cells of block.table) {
      const row = element("tr");
      const heading = cells[0] === "";
      cells.forEach((cell, i) => {
        if (heading) row.append(i === 0 ? element("td") : element("th", { scope: "col" }, cell));
        else row.append(element(i === 0 ? "th" : "td", i === 0 ? { scope: "row" } : { class: "number" }, cell));
      });
      table.append(row);
    }
    view.append(table);
  }
  return view;
}

/// Asks the core the question of `args`, once, for everything the page shows of its answer (see
/// `flame.answer`); a problem shows in `target` in place of the answer. An answer's question goes
/// into the address.
export function ask(args, target) {
  const reply = flame.answer(args);
  if ("problem" in reply) {
    showProblem(target, reply.problem);
    return null;
  }
  rememberQuestion(args, target);
  target.classList.remove("problem");
  return reply.value;
}

export const readable = (kind, exact) => flame.readable(kind, exact);

/// A problem in place of what `target` shows, marked as one.
export function showProblem(target, problem) {
  target.classList.add("problem");
  target.textContent = problem;
}

/// The chance, the uses for 50%, 90% and 99%, and the cost of one condition answer's JSON.
export function useFigures(answer, name = "") {
  const pairs = [[`${name}평균 횟수`, answer.expected_rolls ? answer.expected_rolls.words : "-"]];
  for (const [percent, uses] of Object.entries(answer.rolls_for_chance_words ?? {})) {
    pairs.push([`${name}${percent} 확률로`, uses]);
  }
  if (answer.within_uses) {
    pairs.push([`${answer.within_uses.uses_words} 안에`, answer.within_uses.chance.words]);
  }
  if (answer.cost) {
    pairs.push([`${name}한 번의 가격`, answer.cost.price_words]);
    if (answer.cost.expected) pairs.push([`${name}평균 비용`, answer.cost.expected.words]);
    for (const [percent, cost] of Object.entries(answer.cost.for_chance_words ?? {})) {
      pairs.push([`${name}${percent} 확률로 드는 비용`, cost]);
    }
  }
  return figures(pairs);
}

function chanceCaption(chance, what) {
  return chance.one_in ? `${what} (${chance.one_in})` : what;
}

/// The figures of a run of uses played by its best rule: where it ends on average, its uses and
/// their cost.
function runFigures(run) {
  const pairs = [["평균 최종 점수", run.expected_final_words], ["평균 쓰는 횟수", run.expected_uses_words]];
  if (run.expected_cost !== undefined) pairs.push(["멈출 때까지 평균 비용", run.expected_cost_words]);
  return pairs;
}

/// Which flame goes further with a score: the verdict in the largest type (by where each flame's
/// run ends, or with a worth by what it is worth less its cost), then each flame's run and targets.
function furtherAtAGlance(data) {
  const run = (flameKind) => data.compare.find((entry) => entry.flame === flameKind).stopping;
  const worth = data.compare[0].stopping.worth !== undefined;
  const measure = worth ? "비용을 뺀 가치" : "평균 최종 점수";
  const further = data.further.flame;
  const parts = [further === null
    ? headline("같음", `규칙대로 쓰면 두 불꽃의 ${measure}가 같습니다`)
    : headline(further, `낫습니다 (${measure}로 견줍니다): ${run(further).value_words} 대 `
        + `${run(further === "강환불" ? "영환불" : "강환불").value_words}`)];
  parts.push(sideBySide(data.compare.map((entry) => {
    const stopping = entry.stopping;
    const best = entry.best_within_uses;
    const pairs = runFigures(stopping);
    if (worth) pairs.push(["비용을 뺀 가치", stopping.value_words]);
    if (best) {
      pairs.push(...Object.entries(best.score_for_chance)
        .map(([percent, score]) => [`${percent} 확률로 이루는 목표`, `${score} 이상`]));
    }
    return [element("h3", {}, stopping.uses === null ? entry.flame : `${entry.flame}: ${stopping.uses_words}`),
            figures(pairs)];
  })));
  return parts;
}

/// Both flames' parts, each flame's in a column of its own: side by side where the screen is wide
/// enough, one above the other on a phone.
function sideBySide(columns) {
  const both = element("div", { class: "flames" });
  for (const parts of columns) {
    const column = element("div");
    column.append(...parts);
    both.append(column);
  }
  return both;
}

/// Report lines whose stats and values stay on one line: "보스 몬스터 공격 시 데미지 : +12%" may
/// break inside the stat's name, never at the colon.
function unbrokenLine(lines) {
  return lines.replaceAll(" : ", "\u00a0:\u00a0");
}

/// Stop or go on at a rated roll, in the largest type, as the text's headline says it: the roll's
/// score and rank beside the least score worth keeping; then where going on ends (a fresh run: the
/// next use replaces the roll) and what it takes.
function decisionAtAGlance(score) {
  const decision = score.decision;
  const spent = [decision.expected_uses_words, decision.expected_cost_words].filter(Boolean).join(", ");
  const pairs = [["계속하면 평균 최종 점수", decision.expected_final_words],
                 ["지금보다 낮게 끝날 확률", decision.chance_lower_words],
                 ["멈출 때까지 평균", spent],
                 ["계속할 가치 (비용을 점수로 뺀 값)", decision.value_words]];
  return [headline(decision.verdict_words, decision.grounds_words), figures(pairs)];
}

/// The rule of a run as a short table, as the text gives it: the least score worth keeping for
/// each number of uses left, the most first (some rows left out of a long rule); without a limit
/// of uses, the one score.
function ruleTable(run) {
  const table = element("table");
  const head = element("tr");
  for (const title of ["남은 횟수", "멈출 점수"]) head.append(element("th", { scope: "col" }, title));
  table.append(head);
  const rows = run.uses === null ? [["몇 번이든", `${run.keep_from} 이상`]] : run.rule_rows;
  for (const [uses, keep] of rows) {
    const line = element("tr");
    line.append(element("th", { scope: "row" }, uses), element("td", { class: "number" }, keep));
    table.append(line);
  }
  const wrap = element("div", { class: "table-wrap" });
  wrap.append(element("p", {}, run.uses === null ? "규칙: 이 점수 이상이 나오면 멈춥니다."
    : "규칙: 남은 횟수가 이만큼일 때 이 점수 이상이 나오면 멈춥니다. 마지막 한 번은 나온 결과를 그대로 둡니다."), table);
  return wrap;
}

/// A rated roll's score at a glance: its rank, then the chance that the next use scores more, the
/// uses and the cost a better score takes.
function scoreRank(score) {
  const better = score.better;
  const parts = [headline(`상위 ${score.at_least.words}`, `점수 ${score.value}: 한 번의 재설정이 이 점수 이상일 확률`),
                 figures([["다음에 더 높은 점수가 나올 확률", better.chance.words]])];
  if (better.expected_rolls) parts.push(useFigures(better, "더 높은 점수까지 "));
  return parts;
}

/// Parts folded away until asked for, under `summary`.
function folded(summary, parts) {
  const fold = element("details", { class: "more" });
  fold.append(element("summary", {}, summary), ...parts);
  return fold;
}

/// A score's ranges as a table, empty ranges included: the same ranges as its chart.
function scoreTable(groups) {
  const table = element("table");
  const head = element("tr");
  for (const title of ["점수", "확률", "이 점수 이상"]) head.append(element("th", { scope: "col" }, title));
  table.append(head);
  for (const range of groups.ranges) {
    const row = element("tr");
    row.append(element("th", { scope: "row" }, rangeLabel(groups, range)),
               element("td", { class: "number" }, range.chance_words),
               element("td", { class: "number" }, range.at_least_words));
    table.append(row);
  }
  const wrap = element("div", { class: "table-wrap" });
  wrap.append(table);
  return wrap;
}

/// A comparison's verdict: {figure, caption} for a headline and the same as one `sentence`; the
/// flame and by how much (`amount`, `what` it does by that much), or what holds when neither is
/// better (`measure` the same for both).
function verdictOf(verdict, amount, what, measure) {
  const made = (figure, caption, sentence) => ({ figure, caption, sentence });
  switch (verdict.verdict) {
    case "only_one":
      return made(`${verdict.flame}만`, "이룰 수 있습니다", `${verdict.flame}만 이룰 수 있습니다.`);
    case "same":
      return made("같음", `두 불꽃의 ${measure} 같습니다`, `두 불꽃의 ${measure} 같습니다.`);
    case "neither":
      return made("0%", "어느 불꽃으로도 이룰 수 없습니다", "어느 불꽃으로도 이룰 수 없습니다.");
    default:
      // Both flames' names end in a consonant: "이".
      return made(verdict.flame, `평균 ${amount} ${what}`, `${verdict.flame}이 평균 ${amount} ${what}.`);
  }
}

/// What an answer answers, in words: its setting, then its question in the players' notation.
export function questionLine(data) {
  const words = data.question === "roll" ? unbrokenLine(data.question_words) : data.question_words;
  return element("p", { class: "question" }, `${data.setting_words} — ${words}`);
}

/// Reasons an answer gives for what cannot be, in sight as a list.
export function reasonList(reasons) {
  const list = element("ul", { class: "problem reasons" });
  list.append(...reasons.map((reason) => element("li", {}, reason)));
  return list;
}

/// The parts at a glance of each kind of answer, by the "question" its JSON names.
const glanceOf = {
  // Every stat: the stats' own table and chart show it. One stat asked alone: its figures and
  // each total it takes, with the chance of it or better.
  stat_table: (data) => {
    const stat = data.stat ? data.stats[0] : undefined;
    if (stat === undefined) return [];
    const lower = stat.distribution.some((entry) => entry.at_most !== undefined);
    const table = element("table");
    const head = element("tr");
    for (const title of ["합계", "확률(나올 때)", lower ? "이 합계 이하" : "이 합계 이상"]) {
      head.append(element("th", { scope: "col" }, title));
    }
    table.append(head);
    for (const entry of stat.distribution) {
      const row = element("tr");
      row.append(element("th", { scope: "row" }, String(entry.total)),
                 element("td", { class: "number" }, entry.chance_words),
                 element("td", { class: "number" }, lower ? entry.at_most_words : entry.at_least_words));
      table.append(row);
    }
    const wrap = element("div", { class: "table-wrap" });
    wrap.append(table);
    return [headline(stat.chance.words, "한 번의 재설정에서 나올 확률"),
            figures([["나올 때 평균", stat.mean.words], ["중앙값", String(stat.median)], ["최고", String(stat.extreme)]]),
            wrap];
  },
  conditions: (data) => [
    headline(data.chance.words, chanceCaption(data.chance, "한 번에 이룰 확률")),
    ...(data.reasons ? [reasonList(data.reasons)] : []),
    ...(data.unreachable_sides ? [reasonList(data.unreachable_sides)] : []),
    useFigures(data),
  ],
  compare: (data) => {
    if (data.score) return furtherAtAGlance(data);
    // One verdict in the largest type: by price when both prices are given, else by uses.
    const amount = (verdict) => verdict.difference?.words ?? "";
    const byPrice = data.cheaper ? verdictOf(data.cheaper, amount(data.cheaper), "쌉니다", "평균 비용이") : null;
    const byUses = verdictOf(data.fewer_uses, amount(data.fewer_uses), "적게 듭니다", "평균 횟수가");
    const verdict = byPrice ?? byUses;
    const parts = [headline(verdict.figure, verdict.caption)];
    if (byPrice) parts.push(element("p", {}, `횟수로 보면 ${byUses.sentence}`));
    parts.push(sideBySide(data.compare.map((entry) => [
      element("h3", {}, `${entry.flame}: ${entry.chance.words}`),
      ...(entry.reasons ? [reasonList(entry.reasons)] : []),
      ...(entry.unreachable_sides ? [reasonList(entry.unreachable_sides)] : []),
      useFigures(entry),
    ])));
    return parts;
  },
  roll: (data) => {
    const roll = data.roll;
    if (!roll.possible) {
      return [headline("0%", "이 설정에서는 나올 수 없는 결과입니다"), reasonList([roll.reason])];
    }
    const lines = [
      figures(roll.standing.map((line, i) => [unbrokenLine(roll.lines[i]), `상위 ${line.as_good_or_better.words}`])),
      element("p", { class: "hint" },
        `${chanceCaption(roll.as_good_or_better, "모든 줄이 한 번에 이만큼 좋거나 더 좋을 확률")}: `
        + roll.as_good_or_better.words)];
    if (!data.score) {
      return [...lines, element("p", { class: "hint" },
        "위에서 주 능력치를 고르면 이 결과를 한 숫자 (점수) 로 보고, 더 좋은 점수가 나올 확률도 봅니다.")];
    }
    // With a score: stop or go on first, as the text's short verdict, the rest one tap away;
    // without uses, a budget or a worth, the score's rank first.
    const score = data.score;
    const rates = figures(expressionFigures(score));
    if (!score.decision) {
      return [...scoreRank(score), rates, element("p", { class: "hint" },
        "남은 횟수를 (또는 예산이나 1점의 값을 한 번의 가격과 함께) 쓰면 멈출지 계속할지 알려 줍니다."),
              element("h3", {}, "줄마다"), ...lines];
    }
    return [...decisionAtAGlance(score), rates,
            folded("점수의 순위, 더 높은 점수까지, 줄마다", [...scoreRank(score), element("h3", {}, "줄마다"), ...lines])];
  },
  // A set: the items to flame, in the order to buy, and those to leave; a row for each item.
  set: (data) => {
    const plan = data.plan;
    const left = plan.items.filter((item) => !item.flame).map((item) => item.name);
    const parts = [plan.order.length === 0
      ? headline("그대로", plan.order_words)
      : headline(plan.order[0], `부터 돌리세요: ${plan.order.join(" → ")}`
          + (left.length > 0 ? ` · 그대로 둘 장비: ${left.join(", ")}` : ""))];
    const pairs = [];
    if (plan.budget_lasts !== undefined) {
      pairs.push([`예산 ${plan.budget_words} 안에 끝날 확률`, plan.budget_lasts_words ?? "셈하지 않음 (단계가 너무 많습니다)"]);
    }
    if (plan.order.length > 0) pairs.push(["평균 비용 합계", plan.expected_cost_words]);
    pairs.push([plan.worth_from_budget ? "예산에 맞춘 1점의 값" : "1점의 값", plan.worth_words]);
    parts.push(figures(pairs));
    const titles = ["장비", "지금", "멈출 점수", "평균 횟수", "평균 비용", "평균 최종"];
    const table = element("table", { class: "set-table" });
    const head = element("tr");
    for (const title of titles) head.append(element("th", { scope: "col" }, title));
    table.append(head);
    const ordered = [...plan.order.map((name) => plan.items.find((item) => item.name === name)),
                     ...plan.items.filter((item) => !item.flame)];
    ordered.forEach((item, i) => {
      const row = element("tr");
      const now = item.in_hand === null ? "-" : String(item.in_hand);
      const cells = item.flame
        ? [item.expected_uses_words, item.expected_cost_words, item.expected_final_words]
        : ["-", "-", now];
      // Each figure says its column, which a phone shows beside it.
      row.append(element("th", { scope: "row" }, item.flame ? `${i + 1} ${item.name}` : `- ${item.name}`),
                 ...[now, `${item.keep_from} 이상`, ...cells].map((cell, c) =>
                   element("td", { class: "number", "data-label": titles[c + 1] }, cell)));
      table.append(row);
    });
    const wrap = element("div", { class: "table-wrap" });
    wrap.append(table);
    parts.push(wrap);
    return parts;
  },
  score: (data) => {
    const run = data.score.stopping;
    if (!run) {
      const summary = data.score.summary;
      return [
        headline(summary.mean_words, "한 번의 재설정에서 평균 점수"),
        figures([["중앙값", String(summary.median)],
                 ...Object.entries(summary.top).map(([percent, score]) => [`상위 ${percent}`, `${score} 이상`]),
                 ...expressionFigures(data.score)]),
        scoreTable(data.score.groups),
      ];
    }
    const best = data.score.best_within_uses;
    const parts = [
      headline(run.expected_final_words, `${run.spent_words} 평균 최종 점수`),
      figures([...runFigures(run).slice(1), ...expressionFigures(data.score)]),
      ruleTable(run),
    ];
    if (best) {
      parts.push(element("h3", {}, `목표를 정해 그 점수 이상이 나오면 멈추기로 하면 (${best.uses_words} 안에)`),
                 figures(Object.entries(best.score_for_chance)
                   .map(([percent, score]) => [`${percent} 확률로 이루는 목표`, `${score} 이상`])));
    }
    return parts;
  },
};

/// After a tap, brings its answer into view, from its first line: the question, then the
/// headline; an answer whose headline is in sight already stays where it is, with what was typed
/// for it. Without motion where the player asked for less of it. Done as the page is next drawn,
/// when the browser lays it out anyway: measured now, the headline would have the page laid out
/// twice for one tap.
export function bringIntoView(answer) {
  requestAnimationFrame(() => {
    const mark = (answer.querySelector(".headline") ?? answer).getBoundingClientRect();
    if (mark.height > 0 && mark.top >= 0 && mark.bottom <= innerHeight) return;
    const still = matchMedia("(prefers-reduced-motion: reduce)").matches;
    answer.scrollIntoView({ block: "start", behavior: still ? "auto" : "smooth" });
  });
}

/// Each answer shown on the page, by its element, with what asks its question again: a change
/// of the setting asks each anew, so that no answer stays for a setting no longer chosen.
export const shown = new Map();

export function askAgain() {
  for (const again of shown.values()) again();
}

/// The answer of `args` at a glance, with the text answer below, from one call into the core
/// (none when the caller has the answer already, `known`).
export function showAnswer(target, args, known = null) {
  const data = known ?? ask(args, target);
  if (data === null) return null;
  if (known !== null) {
    rememberQuestion(args, target);
    target.classList.remove("problem");
  }
  const parts = glanceOf[data.question](data);
  const openDetails = parts.length === 0;  // nothing at a glance: the text is the answer
  target.replaceChildren(questionLine(data), ...parts, details(data, openDetails));
  return data;
}

/// The answer of `args` at a glance in `target`, and its chart in `chart` where its kind has one
/// (an earlier chart taken away).
export function showAnswerWithChart(target, chart, args) {
  chart.replaceChildren();
  const data = showAnswer(target, args);
  if (data !== null) chartOf[data.question]?.(chart, data);
  return data;
}

/// A form's question (`question()` gives {args}, or {missing}: what the form lacks to ask it)
/// answered in `target` with its chart in `chart`, and asked again by `again` when the setting
/// changes; what is missing said in `target`, with no chart.
export function askWithChart(target, chart, question, again) {
  chart.replaceChildren();
  const asked = question();
  if (asked.missing) {
    showProblem(target, asked.missing);
    return;
  }
  showAnswerWithChart(target, chart, asked.args);
  shown.set(target, again);
}
