// Answers at a glance: the figure a player came for first, rendered from the core's JSON by the
// renderer its "question" names, and the program's whole text folded below.

import { flame } from "./core.js";
import { element } from "./helpers.js";
import { rememberQuestion } from "./memory.js";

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
/// program writes it, and for a phone's narrow screen laid out anew (only one of them shows).
function details(text, open = false) {
  const folded = element("details");
  if (open) folded.setAttribute("open", "");
  folded.append(element("summary", {}, "자세히 (정확한 값까지)"), element("pre", { tabindex: "0" }, text),
                narrowText(text));
  return folded;
}

/// A text answer for a narrow screen: lines whose columns stand apart (two blanks or more) as
/// tables, the rest as paragraphs that wrap between words; a line the program wrapped (it starts
/// with a blank) goes on with the paragraph before it.
function narrowText(text) {
  const view = element("div", { class: "narrow-text" });
  let table = null;
  let paragraph = null;
  for (const line of text.split("\n")) {
    const cells = line.trim().split(/ {2,}/);
    if (line.trim() === "") {
      table = null;
      paragraph = null;
    } else if (cells.length >= 2) {
      paragraph = null;
      if (table === null) {
        table = element("table");
        view.append(table);
      }
      const row = element("tr");
      // A heading row starts with blanks where the rows below have their names.
      const heading = /^ {2,}/.test(line);
      if (heading) row.append(element("td"));
      cells.forEach((cell, i) => row.append(heading ? element("th", { scope: "col" }, cell)
        : element(i === 0 ? "th" : "td", i === 0 ? { scope: "row" } : { class: "number" }, cell)));
      table.append(row);
    } else if (paragraph !== null && line.startsWith(" ")) {
      paragraph.textContent += ` ${line.trim()}`;
    } else {
      table = null;
      paragraph = element("p", {}, line.trim());
      view.append(paragraph);
    }
  }
  return view;
}

/// Runs flame-odds; a problem shows in `target` in place of the answer. An answer's question goes
/// into the address.
export function ask(args, target) {
  const result = flame.ask(args);
  if (result.status === 0) rememberQuestion(args.filter((arg) => arg !== "--json"));
  if (result.status !== 0) {
    target.classList.add("problem");
    target.textContent = result.err;
    return null;
  }
  target.classList.remove("problem");
  return result.out;
}

export const readable = (kind, exact) => flame.readable(kind, exact);

/// The chance, the uses for 50%, 90% and 99%, and the cost of one condition answer's JSON.
export function useFigures(answer, name = "") {
  const pairs = [[`${name}평균 횟수`, answer.expected_rolls ? readable("uses", answer.expected_rolls.fraction) : "-"]];
  for (const [percent, uses] of Object.entries(answer.rolls_for_chance ?? {})) {
    pairs.push([`${name}${percent} 확률로`, readable("count", String(uses))]);
  }
  if (answer.within_uses) {
    pairs.push([`${readable("count", String(answer.within_uses.uses))} 안에`,
                readable("percent", answer.within_uses.chance.fraction)]);
  }
  if (answer.cost) {
    pairs.push([`${name}한 번의 가격`, readable("money", String(answer.cost.price))]);
    if (answer.cost.expected) pairs.push([`${name}평균 비용`, readable("money", answer.cost.expected.fraction)]);
    for (const [percent, cost] of Object.entries(answer.cost.for_chance ?? {})) {
      pairs.push([`${name}${percent} 확률로 드는 비용`, readable("money", String(cost))]);
    }
  }
  return figures(pairs);
}

function chanceCaption(chance, what) {
  const oneIn = readable("one_in", chance.fraction);
  return oneIn ? `${what} (${oneIn})` : what;
}

/// The figures of a run of uses played by its best rule: where it ends on average, its uses and
/// their cost.
function runFigures(run) {
  const pairs = [["평균 최종 점수", readable("score", String(run.expected_final))],
                 ["평균 쓰는 횟수", readable("about_uses", String(run.expected_uses))]];
  if (run.expected_cost !== undefined) pairs.push(["평균 비용", readable("about_money", String(run.expected_cost))]);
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
    : headline(further, `더 멀리 갑니다: ${measure} ${readable("score", String(run(further).value))} 대 `
        + `${readable("score", String(run(further === "강환불" ? "영환불" : "강환불").value))}`)];
  for (const entry of data.compare) {
    const stopping = entry.stopping;
    const best = entry.best_within_uses;
    parts.push(element("h3", {}, stopping.uses === null ? entry.flame
      : `${entry.flame}: ${readable("count", String(stopping.uses))}`));
    const pairs = runFigures(stopping);
    if (worth) pairs.push(["비용을 뺀 가치", readable("score", String(stopping.value))]);
    if (best) {
      pairs.push(...Object.entries(best.score_for_chance)
        .map(([percent, score]) => [`${percent} 확률로 이루는 목표`, `${score} 이상`]));
    }
    parts.push(figures(pairs));
  }
  return parts;
}

/// Stop or go on at a rated roll, in the largest type, with the roll's score beside what going on
/// is worth, then where going on ends (a fresh run: the next use replaces the roll).
function decisionAtAGlance(score) {
  const decision = score.decision;
  const worth = typeof decision.threshold === "object" ? decision.threshold.decimal : decision.threshold;
  const inHand = decision.uses_left === null ? "한 번의 가격과 점수 1점의 값으로 보면"
    : `남은 횟수 ${readable("count", String(decision.uses_left))}`;
  const caption = decision.tie
    ? `점수 ${score.value}, 계속할 가치와 정확히 같습니다 (${inHand}): 한 번을 아낍니다`
    : `점수 ${score.value}, 계속할 가치 ${readable("score", String(worth))} (${inHand})`;
  const pairs = [["계속하면 평균 최종 점수", readable("score", String(decision.expected_final))],
                 ["지금보다 낮게 끝날 확률", readable("about_percent", String(decision.chance_lower))],
                 ["계속하면 평균 쓰는 횟수", readable("about_uses", String(decision.expected_uses))]];
  if (decision.expected_cost !== undefined) {
    pairs.push(["계속하면 평균 비용", readable("about_money", String(decision.expected_cost))]);
  }
  return [headline(decision.stop ? "멈추세요" : "계속하세요", caption), figures(pairs)];
}

/// The rule of a run as a short table: the least score worth keeping for each number of uses left,
/// the most first; every row up to 20, beyond that the uses in hand and 1, 2, 3, 5, 10, 20, 50...
function ruleTable(run) {
  const table = element("table");
  const head = element("tr");
  for (const title of ["남은 횟수", "멈출 점수"]) head.append(element("th", { scope: "col" }, title));
  table.append(head);
  const rows = run.uses === null ? [{ uses: "몇 번이든", keep: run.keep_from }] : [];
  if (run.uses !== null) {
    const spans = [];
    for (const step of run.stop_at) {
      const last = spans[spans.length - 1];
      if (last && last.keep === step.keep_from) last.to = step.uses_left;
      else spans.push({ from: step.uses_left, to: step.uses_left, keep: step.keep_from });
    }
    const marks = [1, 2, 3, run.uses];
    for (let scale = 1; scale <= run.uses; scale *= 10) marks.push(5 * scale, 10 * scale, 20 * scale);
    const kept = spans.length <= 20 ? spans
      : spans.filter((span) => marks.some((n) => n >= span.from && n <= span.to));
    for (const span of kept.reverse()) {
      const uses = span.from === span.to ? readable("count", String(span.from))
        : `${span.from.toLocaleString("en-US")}~${readable("count", String(span.to))}`;
      rows.push({ uses, keep: span.keep });
    }
  }
  for (const row of rows) {
    const line = element("tr");
    line.append(element("th", { scope: "row" }, row.uses),
                element("td", { class: "number" }, `${row.keep} 이상`));
    table.append(line);
  }
  const wrap = element("div", { class: "table-wrap" });
  wrap.append(element("p", {}, run.uses === null ? "규칙: 이 점수 이상이 나오면 멈춥니다."
    : "규칙: 남은 횟수가 이만큼일 때 이 점수 이상이 나오면 멈춥니다. 마지막 한 번은 나온 결과를 그대로 둡니다."), table);
  return wrap;
}

/// A rated roll's score at a glance: whether to stop at it (with uses, a budget, or a worth), its
/// rank, then the chance that the next use scores more, the uses and the cost a better score takes.
function scoreRank(score) {
  const better = score.better;
  const parts = score.decision ? decisionAtAGlance(score) : [];
  const rank = `상위 ${readable("percent", score.at_least.fraction)}`;
  const what = `점수 ${score.value}: 한 번의 재설정이 이 점수 이상일 확률`;
  parts.push(score.decision ? figures([[what, rank]]) : headline(rank, what));
  parts.push(figures([["다음에 더 높은 점수가 나올 확률", readable("percent", better.chance.fraction)],
                      ["점수 식", score.expression]]));
  if (better.expected_rolls) parts.push(useFigures(better, "더 높은 점수까지 "));
  return parts;
}

/// A score range's label: one score, or "low ~ high" (the high end in the next range).
export function rangeLabel(groups, range) {
  return Number(groups.width) === 0 ? String(range.low) : `${range.low} ~ ${range.high}`;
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
               element("td", { class: "number" }, readable("percent", range.chance)),
               element("td", { class: "number" }, readable("percent", range.at_least)));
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

/// The conditions of an answer in the answers' words, grouped as they were asked.
function conditionWords(data) {
  const groups = data.any_of ?? [data.conditions];
  return flame.conditionsText(groups.map((group) => group.join(" 그리고 ")).join(" 또는 ")).value ?? "";
}

/// How a run is played, in words: "16번을 규칙대로 쓰면", "예산 5억 = 16번을 ...", or with no
/// limit "한 번에 3,000만, 점수 1점에 50만으로 보고 ...".
function spentWords(run) {
  if (run.uses === null) {
    return `한 번에 ${readable("money", String(run.price))}, 점수 1점에 `
      + `${readable("money", String(run.worth))}으로 보고 규칙대로 쓰면`;
  }
  const count = readable("count", String(run.uses));
  return `${run.budget ? `예산 ${readable("money", String(run.budget))} = ${count}` : count}을 규칙대로 쓰면`;
}

/// The question of each kind of answer in words, after its setting.
const askedWords = {
  stat_table: () => "능력치마다 정확한 확률",
  conditions: (data) => conditionWords(data)
    + (data.within_uses ? ` · ${readable("count", String(data.within_uses.uses))} 안에` : ""),
  // Both flames spend a budget each at its own price, or the same number of uses.
  compare: (data) => {
    if (!data.score) return conditionWords(data);
    const best = data.compare[0].best_within_uses;
    const spent = !best ? "한 번의 가격으로"
      : best.budget ? `예산 ${readable("money", String(best.budget))}` : readable("count", String(best.uses));
    return `점수 ${data.score.expression} · ${spent} 규칙대로 쓰면`;
  },
  roll: (data) => `결과 ${data.roll.lines.join(", ")}`
    + (data.score ? ` · 점수 ${data.score.expression}` : ""),
  score: (data) => `점수 ${data.score.expression}`
    + (data.score.stopping ? ` · ${spentWords(data.score.stopping)}` : "의 분포"),
};

/// What an answer answers, in words: its setting, then its question in the players' notation.
export function questionWords(data) {
  const where = data.flame ? flame.settingLine(data.level, data.kind, data.flame)
                           : `${flame.settingLine(data.level, data.kind)} · 강환불과 영환불`;
  return `${where} — ${askedWords[data.question](data)}`;
}

/// Reasons an answer gives for what cannot be, in sight as a list.
export function reasonList(reasons) {
  const list = element("ul", { class: "problem reasons" });
  list.append(...reasons.map((reason) => element("li", {}, reason)));
  return list;
}

/// The parts at a glance of each kind of answer, by the "question" its JSON names.
const glanceOf = {
  stat_table: () => [],  // the stats' own table and chart show it
  conditions: (data) => [
    headline(readable("percent", data.chance.fraction), chanceCaption(data.chance, "한 번에 이룰 확률")),
    ...(data.reasons ? [reasonList(data.reasons)] : []),
    useFigures(data),
  ],
  compare: (data) => {
    if (data.score) return furtherAtAGlance(data);
    // One verdict in the largest type: by price when both prices are given, else by uses.
    const amount = (verdict, kind) => readable(kind, verdict.difference?.fraction ?? "0");
    const byPrice = data.cheaper
      ? verdictOf(data.cheaper, amount(data.cheaper, "money"), "쌉니다", "평균 비용이") : null;
    const byUses = verdictOf(data.fewer_uses, amount(data.fewer_uses, "uses"), "적게 듭니다", "평균 횟수가");
    const verdict = byPrice ?? byUses;
    const parts = [headline(verdict.figure, verdict.caption)];
    if (byPrice) parts.push(element("p", {}, `횟수로 보면 ${byUses.sentence}`));
    for (const entry of data.compare) {
      parts.push(element("h3", {}, `${entry.flame}: ${readable("percent", entry.chance.fraction)}`));
      if (entry.reasons) parts.push(reasonList(entry.reasons));
      parts.push(useFigures(entry));
    }
    return parts;
  },
  roll: (data) => {
    const roll = data.roll;
    if (!roll.possible) {
      return [headline("0%", "이 설정에서는 나올 수 없는 결과입니다"), reasonList([roll.reason])];
    }
    const parts = [];
    // With a score: its rank first, then what going on for a better one takes.
    if (data.score) parts.push(...scoreRank(data.score), element("h3", {}, "줄마다"));
    parts.push(figures(roll.standing.map((line, i) => [roll.lines[i],
      `상위 ${readable("percent", line.as_good_or_better.fraction)}`])));
    parts.push(element("p", { class: "hint" },
      `${chanceCaption(roll.as_good_or_better, "모든 줄이 한 번에 이만큼 좋거나 더 좋을 확률")}: `
      + readable("percent", roll.as_good_or_better.fraction)));
    if (!data.score) {
      parts.push(element("p", { class: "hint" },
        "위의 설정에서 주 능력치를 고르면 이 결과를 한 숫자 (점수) 로 보고, 더 좋은 점수가 나올 확률도 봅니다."));
    }
    return parts;
  },
  score: (data) => {
    const run = data.score.stopping;
    if (!run) {
      const summary = data.score.summary;
      return [
        headline(readable("score", String(summary.mean)), "한 번의 재설정에서 평균 점수"),
        figures([["중앙값", String(summary.median)],
                 ...Object.entries(summary.top).map(([percent, score]) => [`상위 ${percent}`, `${score} 이상`]),
                 ["점수 식", data.score.expression]]),
        scoreTable(data.score.groups),
      ];
    }
    const best = data.score.best_within_uses;
    const parts = [
      headline(readable("score", String(run.expected_final)), `${spentWords(run)} 평균 최종 점수`),
      figures([...runFigures(run).slice(1), ["점수 식", data.score.expression]]),
      ruleTable(run),
    ];
    if (best) {
      parts.push(element("h3", {}, `목표를 정해 그 점수 이상이 나오면 멈추기로 하면 (${readable("count", String(best.uses))} 안에)`),
                 figures(Object.entries(best.score_for_chance)
                   .map(([percent, score]) => [`${percent} 확률로 이루는 목표`, `${score} 이상`])));
    }
    return parts;
  },
};

/// Each answer shown on the page, by its element, with what asks its question again: a change
/// of the setting asks each anew, so that no answer stays for a setting no longer chosen.
export const shown = new Map();

export function askAgain() {
  for (const again of shown.values()) again();
}

/// The answer of `args` at a glance, from the core's JSON (`known`, when the caller has asked for
/// it already), with the text answer below.
export function showAnswer(target, args, known = null) {
  const text = ask(args, target);
  if (text === null) return null;
  // The JSON of the same question, unless the caller has it already.
  const data = known ?? JSON.parse(flame.ask([...args, "--json"]).out);
  const parts = glanceOf[data.question](data);
  const openDetails = parts.length === 0;  // nothing at a glance: the text is the answer
  target.replaceChildren(element("p", { class: "question" }, questionWords(data)), ...parts,
                         details(text, openDetails));
  return data;
}
