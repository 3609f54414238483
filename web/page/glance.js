// Answers at a glance: the figure a player came for first, rendered from the core's JSON by the
// renderer its "question" names, and the program's whole text folded below.

/// The headline of an answer: its figure in large type, and what the figure is.
function headline(figure, caption) {
  const line = element("p", { class: "headline" });
  line.append(element("span", { class: "figure" }, figure), element("span", {}, caption));
  return line;
}

/// A list of figures: [[what, figure], ...], the ones without a figure left out.
function figures(pairs) {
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

const readable = (kind, exact) => flame.readable(kind, exact);

/// The chance, the uses for 50%, 90% and 99%, and the cost of one condition answer's JSON.
function useFigures(answer, name = "") {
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

/// Which flame's uses (or budget) go further with a score: the verdict in the largest type, then
/// what each flame's uses buy.
function furtherAtAGlance(data) {
  const [first] = Object.keys(data.compare[0].best_within_uses.score_for_chance);
  const reach = (flameKind) => data.compare.find((entry) => entry.flame === flameKind)
    .best_within_uses.score_for_chance[first];
  const further = data.further.flame;
  const parts = [further === null
    ? headline("같음", `두 불꽃 모두 ${first} 확률로 적어도 같은 점수`)
    : headline(further, `더 멀리 갑니다: ${first} 확률로 적어도 ${reach(further)} 대 `
        + `${reach(further === "강환불" ? "영환불" : "강환불")}`)];
  for (const entry of data.compare) {
    const best = entry.best_within_uses;
    parts.push(element("h3", {}, `${entry.flame}: ${readable("count", String(best.uses))}`));
    parts.push(figures([...Object.entries(best.score_for_chance)
      .map(([percent, score]) => [`${percent} 확률로 적어도`, String(score)]),
                        ["평균 최고 점수", readable("score", String(best.expected))]]));
  }
  return parts;
}

/// A rated roll's score at a glance: its rank in the largest type, then the chance that the next
/// use scores more, the uses and the cost a better score takes.
function scoreRank(score) {
  const better = score.better;
  const parts = [headline(`상위 ${readable("percent", score.at_least.fraction)}`,
                          `점수 ${score.value}: 한 번의 재설정이 이 점수 이상일 확률`)];
  parts.push(figures([["다음에 더 높은 점수가 나올 확률", readable("percent", better.chance.fraction)],
                      ["점수 식", score.expression]]));
  if (better.expected_rolls) parts.push(useFigures(better, "더 높은 점수까지 "));
  return parts;
}

/// A score range's label: one score, or "low ~ high" (the high end in the next range).
function rangeLabel(groups, range) {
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
  return flame.conditionsText(groups.map((group) => group.join(" 그리고 ")).join(" 또는 "));
}

/// What a number of uses or a budget is: "16번", or "예산 5억 = 16번".
function spentWords(best) {
  const count = readable("count", String(best.uses));
  return best.budget ? `예산 ${readable("money", String(best.budget))} = ${count}` : count;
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
    const spent = best.budget ? `예산 ${readable("money", String(best.budget))}` : readable("count", String(best.uses));
    return `점수 ${data.score.expression} · ${spent} 쓰면`;
  },
  roll: (data) => `결과 ${data.roll.lines.join(", ")}`
    + (data.score ? ` · 점수 ${data.score.expression}` : ""),
  score: (data) => `점수 ${data.score.expression}`
    + (data.score.best_within_uses ? ` · ${spentWords(data.score.best_within_uses)} 쓰면` : "의 분포"),
};

/// What an answer answers, in words: its setting, then its question in the players' notation.
function questionWords(data) {
  const where = data.flame ? flame.settingLine(data.level, data.kind, data.flame)
                           : `${flame.settingLine(data.level, data.kind)} · 강환불과 영환불`;
  return `${where} — ${askedWords[data.question](data)}`;
}

/// Reasons an answer gives for what cannot be, in sight as a list.
function reasonList(reasons) {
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
    const best = data.score.best_within_uses;
    if (!best) {
      const summary = data.score.summary;
      return [
        headline(readable("score", String(summary.mean)), "한 번의 재설정에서 평균 점수"),
        figures([["중앙값", String(summary.median)],
                 ...Object.entries(summary.top).map(([percent, score]) => [`상위 ${percent}`, `${score} 이상`]),
                 ["점수 식", data.score.expression]]),
        scoreTable(data.score.groups),
      ];
    }
    const chances = Object.entries(best.score_for_chance);
    return [
      headline(String(chances[0][1]), `${spentWords(best)} 쓰면 ${chances[0][0]} 확률로 적어도 이 점수`),
      figures([...chances.slice(1).map(([percent, score]) => [`${percent} 확률로 적어도`, String(score)]),
               ["평균 최고 점수", readable("score", String(best.expected))],
               ["점수 식", data.score.expression]]),
    ];
  },
};

/// Each answer shown on the page, by its element, with what asks its question again: a change
/// of the setting asks each anew, so that no answer stays for a setting no longer chosen.
const shown = new Map();

function askAgain() {
  for (const again of shown.values()) again();
}

/// The answer of `args` at a glance, from the core's JSON (`known`, when the caller has asked for
/// it already), with the text answer below.
function showAnswer(target, args, known = null) {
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
