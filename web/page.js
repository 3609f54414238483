// The page: its controls, and `globalThis.flame`, the small object through which the page, scripts
// and tests reach the core. Every number shown comes from the core; this script only asks and
// draws.
"use strict";

(() => {
  // ---- The core --------------------------------------------------------------------------------

  let core = null;

  /// Calls `action` with `text` copied into the core's memory as UTF-8.
  function withText(text, action) {
    const size = core.lengthBytesUTF8(text) + 1;
    const pointer = core._malloc(size);
    core.stringToUTF8(text, pointer, size);
    try {
      return action(pointer);
    } finally {
      core._free(pointer);
    }
  }

  /// The text at `pointer`, which the core made for the caller to free.
  function takeText(pointer) {
    const text = core.UTF8ToString(pointer);
    core._free(pointer);
    return text;
  }

  /// Arguments for the core: each as its length in UTF-8 bytes, a colon and its text.
  function encodedArguments(args) {
    return args.map((arg) => {
      const text = String(arg);
      return `${core.lengthBytesUTF8(text)}:${text}`;
    }).join("");
  }

  function requireCore() {
    if (core === null) throw new Error("flame: the core is not loaded yet; await flame.ready first");
  }

  const flame = {
    /// Resolves (to this object) once the core is loaded.
    ready: createFlameCore().then((loaded) => {
      core = loaded;
      return flame;
    }),

    /// One roll: the report lines as the console program prints them, each ending in a line feed.
    roll(level, kind, item) {
      requireCore();
      const text = withText(String(kind), (kindText) =>
        withText(String(item), (itemText) =>
          takeText(core._flame_roll(Number(level) | 0, kindText, itemText))));
      if (text.startsWith("!")) throw new RangeError(text.slice(1));
      return text.split(/(?<=\n)/).filter((line) => line !== "");
    },

    /// flame-odds with these arguments: {status, out, err}, as the program would exit and write.
    odds(args) {
      requireCore();
      if (!Array.isArray(args)) {
        return { status: 2, out: "", err: "flame-odds: 인수는 문자열의 배열로 주세요.\n" };
      }
      return JSON.parse(withText(encodedArguments(args), (pointer) => takeText(core._flame_odds(pointer))));
    },

    /// A number of an answer as flame-odds' text writes it: `kind` is "percent", "one_in",
    /// "uses", "count" or "money", `exact` the number as the JSON gives it ("26/475", "13").
    readable(kind, exact) {
      requireCore();
      return withText(String(kind), (kindText) =>
        withText(String(exact), (exactText) => takeText(core._flame_readable(kindText, exactText))));
    },

    /// "레벨 200 · 무기 · 영환불", as the answers name a setting; "" for none.
    settingLine(level, kind, item) {
      requireCore();
      return withText(String(kind), (kindText) => withText(String(item), (itemText) =>
        takeText(core._flame_setting_line(Number(level) | 0, kindText, itemText))));
    },

    /// The score of a roll's report lines by a score expression: {value} as the answers write it,
    /// or {problem}.
    score(expression, lines) {
      requireCore();
      const text = withText(String(expression), (expressionText) =>
        withText(lines.join(""), (linesText) => takeText(core._flame_score(expressionText, linesText))));
      return text.startsWith("!") ? { problem: text.slice(1) } : { value: text };
    },

    /// The same question as `odds` asks, with a problem said to the page's user: the problem
    /// alone, without the program's name or its command-line help.
    ask(args) {
      requireCore();
      return JSON.parse(withText(encodedArguments(args), (pointer) => takeText(core._flame_ask(pointer))));
    },
  };
  globalThis.flame = flame;

  // ---- Small helpers ---------------------------------------------------------------------------

  const $ = (id) => document.getElementById(id);
  const svgNamespace = "http://www.w3.org/2000/svg";

  function element(name, attributes = {}, text = "") {
    const made = document.createElement(name);
    for (const [key, value] of Object.entries(attributes)) made.setAttribute(key, value);
    if (text !== "") made.textContent = text;
    return made;
  }

  function svgElement(name, attributes = {}, text = "") {
    const made = document.createElementNS(svgNamespace, name);
    for (const [key, value] of Object.entries(attributes)) made.setAttribute(key, String(value));
    if (text !== "") made.textContent = text;
    return made;
  }

  /// "a/b" (or "a") as a number, for drawing only; the page shows the core's exact texts.
  function fractionValue(text) {
    const [numerator, denominator = "1"] = text.split("/");
    return Number(numerator) / Number(denominator);
  }

  function setting() {
    return { level: $("level").value, kind: $("kind").value, flame: $("flame").value };
  }

  function settingArgs() {
    const chosen = setting();
    return [chosen.level, chosen.kind, chosen.flame];
  }

  // ---- What the page remembers, and the address of an answer -----------------------------------

  /// Values kept on this device between visits; a browser that keeps nothing is no problem.
  const stored = {
    get(key) {
      try {
        return JSON.parse(localStorage.getItem(`flame.${key}`));
      } catch {
        return null;
      }
    },
    set(key, value) {
      try {
        localStorage.setItem(`flame.${key}`, JSON.stringify(value));
      } catch {
        // Storage refused (private mode, or full): the page works the same without it.
      }
    },
  };

  /// The longest address the page reads a question from.
  const longestShared = 20000;

  /// Puts the question's arguments in the address, where a copy of it asks the same again.
  function rememberQuestion(args) {
    const query = new URLSearchParams(args.map((arg) => ["a", arg])).toString();
    // A question too long to read back is not put in the address at all.
    history.replaceState(null, "", query.length <= longestShared ? `#${query}` : location.pathname);
  }

  /// The arguments of the question in the address, or null; a message when it cannot be read.
  function sharedQuestion() {
    const hash = location.hash.slice(1);
    if (hash === "") return null;
    if (hash.length > longestShared) {
      return { problem: `주소에 담긴 질문이 너무 깁니다 (${longestShared}자까지).` };
    }
    const args = new URLSearchParams(hash).getAll("a");
    return args.length > 0 ? { args } : null;
  }

  /// Takes the setting of a question from the address, where it names one.
  function takeSharedSetting(shared) {
    if (shared === null || !shared.args) return;
    const [level, kind, flameKind] = shared.args;
    if ([...$("level").options].some((option) => option.value === level)) $("level").value = level;
    if ([...$("kind").options].some((option) => option.value === kind)) $("kind").value = kind;
    if ([...$("flame").options].some((option) => option.value === flameKind)) $("flame").value = flameKind;
  }

  /// Shows the answer to the question in the address: as text only, whatever the address holds.
  function showShared(shared) {
    if (shared === null) return;
    $("shared").hidden = false;
    $("shared-question").textContent = "";
    $("shared-answer").classList.remove("problem");
    if (shared.problem) {
      $("shared-answer").classList.add("problem");
      $("shared-answer").textContent = shared.problem;
      return;
    }
    $("shared-question").textContent = `flame-odds ${shared.args.join(" ")}`;
    showAnswer($("shared-answer"), shared.args);
  }

  async function copyAddress() {
    try {
      await navigator.clipboard.writeText(location.href);
      $("share-status").textContent = "이 답의 주소를 복사했습니다. 붙여 넣어 보내면 같은 답이 열립니다.";
    } catch {
      $("share-status").textContent = `주소를 복사하지 못했습니다. 주소 창의 주소를 복사해 보내세요.`;
    }
  }

  /// Runs flame-odds; a problem shows in `target` in place of the answer. An answer's question goes
  /// into the address.
  function ask(args, target) {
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

  // ---- Answers at a glance ---------------------------------------------------------------------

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

  /// The program's whole text answer with its exact fractions, folded away until asked for.
  function details(text, open = false) {
    const folded = element("details");
    if (open) folded.setAttribute("open", "");
    folded.append(element("summary", {}, "자세히 (정확한 값까지)"), element("pre", { tabindex: "0" }, text));
    return folded;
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

  /// The answer of `args` at a glance, from the core's JSON (`known`, when the caller has asked for
  /// it already), with the text answer below.
  function showAnswer(target, args, known = null) {
    const text = ask(args, target);
    if (text === null) return null;
    // The JSON of the same question, unless the caller has it already.
    const data = known ?? JSON.parse(flame.ask([...args, "--json"]).out);
    const parts = [];
    if (data.compare) {
      const fewer = data.fewer_uses;
      if (fewer.verdict === "fewer") {
        parts.push(headline(fewer.flame, `평균 ${readable("uses", fewer.difference.fraction)} 적게 듭니다`));
      } else if (fewer.verdict === "only_one") {
        parts.push(headline(fewer.flame, "로만 이룰 수 있습니다"));
      } else {
        parts.push(headline(fewer.verdict === "same" ? "같음" : "0%",
                            fewer.verdict === "same" ? "두 불꽃 모두 같은 횟수" : "어느 불꽃으로도 이룰 수 없습니다"));
      }
      if (data.cheaper?.verdict === "cheaper") {
        parts.push(headline(data.cheaper.flame, `가격까지 보면 평균 ${readable("money", data.cheaper.difference.fraction)} 쌉니다`));
      }
      for (const entry of data.compare) {
        parts.push(element("h3", {}, `${entry.flame}: ${readable("percent", entry.chance.fraction)}`));
        parts.push(useFigures(entry));
      }
    } else if (data.roll) {
      const roll = data.roll;
      if (roll.possible) {
        parts.push(headline(`상위 ${readable("percent", roll.as_good_or_better.fraction)}`,
                            chanceCaption(roll.as_good_or_better, "모든 줄이 한 번에 이만큼 좋거나 더 좋을 확률")));
        parts.push(figures(roll.standing.map((line, i) => [roll.lines[i],
          `상위 ${readable("percent", line.as_good_or_better.fraction)}`])));
        if (data.score) {
          parts.push(headline(`상위 ${readable("percent", data.score.at_least.fraction)}`,
                              `점수 ${data.score.expression}: ${data.score.value}`));
        }
      } else {
        parts.push(headline("0%", "이 설정에서는 나올 수 없는 결과입니다"));
      }
    } else if (data.score?.groups) {
      parts.push(scoreTable(data.score.groups));
    } else if (data.chance) {
      parts.push(headline(readable("percent", data.chance.fraction), chanceCaption(data.chance, "한 번에 이룰 확률")));
      parts.push(useFigures(data));
    }
    const openDetails = parts.length === 0;  // nothing at a glance: the text is the answer
    target.replaceChildren(...parts, details(text, openDetails));
    return data;
  }

  // ---- Charts ----------------------------------------------------------------------------------

  /// The width to draw a chart at: the container's own, so that one unit of the drawing is one
  /// pixel on the screen and its text shows at the size it is given, on a phone too.
  function chartWidth(container) {
    return Math.max(300, Math.round(container.getBoundingClientRect().width) || 640);
  }

  /// A bar chart of `bars` ({label, value}); at most 40 bars are drawn, neighbours summed.
  function drawBars(container, bars, caption) {
    container.replaceChildren();
    if (bars.length === 0) return;
    const perBar = Math.ceil(bars.length / 40);
    const grouped = [];
    for (let i = 0; i < bars.length; i += perBar) {
      const group = bars.slice(i, i + perBar);
      const label = group.length === 1 ? group[0].label
                                       : `${group[0].label}~${group[group.length - 1].label}`;
      grouped.push({ label, value: group.reduce((sum, bar) => sum + bar.value, 0) });
    }
    const width = chartWidth(container);
    const height = 240;
    const left = 44;
    const bottom = 56;
    const most = Math.max(...grouped.map((bar) => bar.value));
    const step = (width - left) / grouped.length;
    // As many labels as fit side by side when slanted.
    const labelEvery = Math.ceil(grouped.length / Math.max(4, Math.floor((width - left) / 28)));
    const svg = svgElement("svg", { viewBox: `0 0 ${width} ${height}`, width, height });
    svg.append(svgElement("title", {}, caption));
    grouped.forEach((bar, i) => {
      const barHeight = most > 0 ? (bar.value / most) * (height - bottom - 10) : 0;
      const x = left + i * step;
      const rect = svgElement("rect", {
        x: x + step * 0.1, y: height - bottom - barHeight, width: step * 0.8,
        height: Math.max(barHeight, 0.5), fill: "var(--bar)",
      });
      rect.append(svgElement("title", {}, `${bar.label}: ${(bar.value * 100).toPrecision(3)}%`));
      svg.append(rect);
      if (i % labelEvery === 0) {
        svg.append(svgElement("text", {
          x: x + step / 2, y: height - bottom + 14, "text-anchor": "end",
          transform: `rotate(-40 ${x + step / 2} ${height - bottom + 14})`,
        }, bar.label));
      }
    });
    svg.append(svgElement("text", { x: 2, y: 12 }, `${(most * 100).toPrecision(3)}%`));
    svg.append(svgElement("line", {
      x1: left, y1: height - bottom, x2: width, y2: height - bottom, stroke: "currentColor",
    }));
    container.setAttribute("aria-label", `${caption}: 막대 ${grouped.length}개, 가장 높은 막대 `
                           + `${grouped[grouped.findIndex((bar) => bar.value === most)].label}`);
    container.append(svg);
  }

  /// The chance of at least one success within n uses, 1 - (1 - p)^n, for each of `curves`
  /// ({name, chance, marks}), with the uses for 50%, 90% and 99% marked and a legend: each curve
  /// is told apart by its line's pattern and its name, not by its colour alone.
  function drawUsesCurves(container, curves) {
    container.replaceChildren();
    const drawn = curves.filter((curve) => curve.chance > 0 && curve.marks !== null);
    if (drawn.length === 0) return;
    const width = chartWidth(container);
    const height = 260;
    const left = 44;
    const bottom = 30;
    const top = 16 + 18 * drawn.length;  // room for the legend
    const last = Math.max(2, ...drawn.map((curve) => Math.ceil(curve.marks["99%"] * 1.2)));
    const x = (n) => left + ((width - left - 10) * n) / last;
    const y = (p) => height - bottom - (height - bottom - top) * p;
    const svg = svgElement("svg", { viewBox: `0 0 ${width} ${height}`, width, height });
    svg.append(svgElement("title", {}, "몇 번 안에 한 번 이상 이룰 확률"));
    const patterns = [{ stroke: "var(--accent)", dash: "" }, { stroke: "var(--second)", dash: "7 4" }];
    drawn.forEach((curve, index) => {
      const pattern = patterns[index % patterns.length];
      const within = (n) => -Math.expm1(n * Math.log1p(-Math.min(curve.chance, 1 - 1e-16)));
      let path = "";
      const points = 200;
      for (let i = 0; i <= points; ++i) {
        const n = (last * i) / points;
        path += `${i === 0 ? "M" : "L"}${x(n).toFixed(1)},`
              + `${y(curve.chance >= 1 ? 1 : within(n)).toFixed(1)}`;
      }
      svg.append(svgElement("path", {
        d: path, fill: "none", stroke: pattern.stroke, "stroke-width": 2.5,
        "stroke-dasharray": pattern.dash,
      }));
      for (const [percent, uses] of Object.entries(curve.marks)) {
        svg.append(svgElement("circle", { cx: x(uses), cy: y(within(uses)), r: 4, fill: pattern.stroke }));
        if (drawn.length === 1) {
          svg.append(svgElement("text", { x: x(uses) + 6, y: y(within(uses)) + 14 }, `${percent}: ${uses}번`));
        }
      }
      // The legend: the line's pattern, then the curve's name and its marks.
      const legendY = 14 + 18 * index;
      svg.append(svgElement("line", {
        x1: left, y1: legendY - 4, x2: left + 28, y2: legendY - 4, stroke: pattern.stroke,
        "stroke-width": 2.5, "stroke-dasharray": pattern.dash,
      }));
      const marks = Object.entries(curve.marks).map(([percent, uses]) => `${percent} ${uses}번`);
      svg.append(svgElement("text", { x: left + 34, y: legendY }, `${curve.name}  ${marks.join(", ")}`));
    });
    svg.append(svgElement("line", { x1: left, y1: y(0), x2: width - 10, y2: y(0), stroke: "currentColor" }));
    svg.append(svgElement("text", { x: 2, y: y(1) + 4 }, "100%"));
    svg.append(svgElement("text", { x: 2, y: y(0) }, "0%"));
    svg.append(svgElement("text", { x: width - 10, y: height - 4, "text-anchor": "end" }, `${last}번`));
    container.setAttribute("aria-label", "몇 번 안에 한 번 이상 이룰 확률: " + drawn.map((curve) =>
      `${curve.name} ${Object.entries(curve.marks).map(([p, n]) => `${p} 확률로 ${n}번`).join(", ")}`)
      .join("; "));
    container.append(svg);
  }

  // ---- Stats -----------------------------------------------------------------------------------

  let statNames = [];
  let statDistributions = new Map();

  /// Fills a stat choice with the setting's stats. A stat already chosen that the setting cannot
  /// roll stays chosen and is flagged in words, never replaced behind the player's back.
  function statOptions(select, chosen) {
    const options = statNames.map((name) => element("option", { value: name }, name));
    const missing = Boolean(chosen) && !statNames.includes(chosen);
    if (missing) options.push(element("option", { value: chosen }, `${chosen} (이 설정에는 없음)`));
    select.replaceChildren(...options);
    if (chosen) select.value = chosen;
    select.classList.toggle("flagged", missing);
    select.setAttribute("aria-invalid", missing ? "true" : "false");
  }

  function showStats() {
    stored.set("setting", setting());
    const out = ask([...settingArgs(), "--json"], $("answer"));
    if (out === null) return;
    const odds = JSON.parse(out);
    statNames = odds.stats.map((stat) => stat.stat);
    statDistributions = new Map(odds.stats.map((stat) => [stat.stat, stat.distribution]));
    const table = $("stat-table");
    const head = element("tr");
    for (const title of ["능력치", "나올 확률", "평균 (나올 때)", "중앙값 (나올 때)", "최고"]) {
      head.append(element("th", { scope: "col" }, title));
    }
    const rows = odds.stats.map((stat) => {
      const row = element("tr");
      row.append(element("th", { scope: "row" }, stat.stat));
      const chance = element("td", { class: "number", title: stat.chance.fraction },
                             readable("plain_percent", stat.chance.fraction));
      row.append(chance, element("td", { class: "number", title: stat.mean.fraction },
                                 readable("mean", stat.mean.fraction)),
                 element("td", { class: "number" }, String(stat.median)),
                 element("td", { class: "number" }, String(stat.extreme)));
      return row;
    });
    table.replaceChildren(head, ...rows);
    statOptions($("chart-stat"), $("chart-stat").value || statNames[0]);
    for (const select of document.querySelectorAll("select.stat")) statOptions(select, select.value);
    drawStatChart();
  }

  function drawStatChart() {
    const name = $("chart-stat").value;
    const distribution = statDistributions.get(name) || [];
    drawBars($("stat-chart"),
             distribution.map((entry) => ({ label: String(entry.total), value: fractionValue(entry.chance) })),
             `${name}: 나올 때 합계마다의 확률`);
  }

  // ---- Simulate --------------------------------------------------------------------------------

  let rolled = 0;
  /// The best roll so far by the score expression it was scored with: {value, item, expression}.
  let best = null;

  /// The roll's score by the rating form's score expression, when one is given and reads.
  function scoreOf(lines) {
    const expression = $("rate-score").value.trim();
    if (expression === "") return null;
    const scored = flame.score(expression, lines);
    return scored.problem === undefined ? { expression, value: scored.value } : null;
  }

  function addRoll(lines, chosen) {
    ++rolled;
    const item = element("li");
    const caption = [flame.settingLine(chosen.level, chosen.kind, chosen.flame)];
    const score = scoreOf(lines);
    if (score !== null) caption.push(`점수 ${score.value}`);
    item.append(element("p", { class: "roll-caption" }, caption.join(" · ")));
    item.append(element("pre", {}, lines.join("").trimEnd()));
    const rate = element("button", { type: "button", class: "plain" }, "이 결과 평가");
    rate.addEventListener("click", () => rateRolled(lines, chosen));
    item.append(rate);
    $("rolls").prepend(item);
    // The best so far is marked in words, not by colour alone; a new expression starts anew.
    if (score !== null && (best === null || best.expression !== score.expression
                           || Number(score.value) > Number(best.value))) {
      if (best !== null) {
        best.item.classList.remove("best");
        best.item.querySelector(".best-mark")?.remove();
      }
      best = { ...score, item };
      item.classList.add("best");
      item.prepend(element("strong", { class: "best-mark" }, "지금까지 최고 점수"));
    }
  }

  /// The most rolls of one click, and the most kept on the page.
  const mostRolls = 1000;

  function roll(times, limited = false) {
    const chosen = setting();
    for (let i = 0; i < times; ++i) addRoll(flame.roll(chosen.level, chosen.kind, chosen.flame), chosen);
    // Long sessions keep the newest thousand on the page.
    while ($("rolls").children.length > mostRolls) $("rolls").lastElementChild.remove();
    const count = (number) => readable("count", String(number));
    const limit = limited ? ` (한 번에 ${count(mostRolls)}까지라 ${count(times)}만 돌렸습니다)` : "";
    $("roll-total").textContent = `${count(rolled)} 돌렸습니다.${limit}`;
  }

  // ---- Conditions and scores -------------------------------------------------------------------

  function addRow(container, makeFields) {
    const row = element("div", { class: "row" });
    row.append(...makeFields());
    const remove = element("button", { type: "button", class: "plain" }, "빼기");
    remove.addEventListener("click", () => row.remove());
    row.append(remove);
    container.append(row);
    return row;
  }

  function statField(chosen) {
    const label = element("label", {}, "능력치");
    const select = element("select", { class: "stat" });
    statOptions(select, chosen);
    label.append(select);
    return label;
  }

  function addTerm(weight = "1", stat = "공격력") {
    addRow($("terms"), () => {
      const label = element("label", {}, "가중치");
      label.append(element("input", {
        type: "text", inputmode: "decimal", autocomplete: "off", value: weight, class: "weight",
      }));
      return [label, statField(stat)];
    });
  }

  /// The weighted sum of the term rows, as the core reads it: "1*공격력+0.5*STR".
  function weightedSum() {
    return [...$("terms").children].map((row) => {
      const weight = row.querySelector("input.weight").value.trim() || "1";
      return `${weight}*${row.querySelector("select.stat").value}`;
    }).join("+");
  }

  function askQuestion() {
    const sum = weightedSum();
    const answer = $("answer");
    const chart = $("answer-chart");
    chart.replaceChildren();
    const score = $("comparison").value === "score";
    const uses = $("uses").value.trim();
    const usesArgs = uses !== "" && !score ? ["--uses", uses] : [];
    const prices = { 강환불: $("price-strong").value.trim(), 영환불: $("price-eternal").value.trim() };
    stored.set("prices", prices);
    if (!score) {
      for (const [name, price] of Object.entries(prices)) {
        if (price === "") continue;
        if ($("compare").checked) usesArgs.push("--price", `${name}=${price}`);
        else if (name === setting().flame) usesArgs.push("--price", price);
      }
    }
    let question;
    if (score) {
      question = [...settingArgs(), "--score", sum];
    } else {
      const condition = `${sum}${$("comparison").value}${$("bound").value.trim()}`;
      question = $("compare").checked ? [setting().level, setting().kind, "--compare", condition]
                                      : [...settingArgs(), condition];
    }
    const data = showAnswer(answer, [...question, ...usesArgs]);
    if (data === null) return;
    if (score) {
      const groups = data.score.groups;
      drawBars(chart, groups.ranges.map((range) => ({
        label: rangeLabel(groups, range), value: fractionValue(range.chance),
      })), `점수 ${sum}: 점수 범위마다의 확률`);
    } else {
      const entries = $("compare").checked ? data.compare : [{ ...data, flame: setting().flame }];
      drawUsesCurves(chart, entries.map((entry) => ({
        name: entry.flame, chance: entry.chance.decimal, marks: entry.rolls_for_chance,
      })));
    }
  }

  // ---- Rating a roll ---------------------------------------------------------------------------

  function addLine(stat = "STR", total = "") {
    addRow($("lines"), () => {
      const label = element("label", {}, "값 (예: +79, -25)");
      // A total may be negative: a text field, whose keyboard has a minus.
      label.append(element("input", { type: "text", autocomplete: "off", value: total, class: "total" }));
      return [statField(stat), label];
    });
  }

  /// Rates a paste of the console program's screen or of report lines: in the paste's own setting
  /// when it holds the setting questions (the page's setting then follows it), else in the page's.
  function ratePaste() {
    const text = $("paste").value;
    const score = $("rate-score").value.trim();
    const scoreArgs = score !== "" ? ["--score", score] : [];
    const own = flame.ask(["--roll", text, ...scoreArgs, "--json"]);
    if (own.status === 0) {
      const data = JSON.parse(own.out);
      $("level").value = String(data.level);
      $("kind").value = data.kind;
      $("flame").value = data.flame;
      showStats();
      showAnswer($("rating"), ["--roll", text, ...scoreArgs], data);
    } else {
      showAnswer($("rating"), [...settingArgs(), "--roll", text, ...scoreArgs]);
    }
    $("rating").scrollIntoView({ block: "nearest" });
  }

  function rate() {
    stored.set("score", $("rate-score").value.trim());
    const lines = [...$("lines").children].map((row) =>
      `${row.querySelector("select.stat").value} : ${row.querySelector("input.total").value.trim()}`);
    const score = $("rate-score").value.trim();
    const args = [...settingArgs(), ...(score !== "" ? ["--score", score] : []), "--roll", ...lines];
    showAnswer($("rating"), args);
  }

  /// Puts a simulated roll into the rating form, with the setting it was rolled with, and rates it.
  function rateRolled(lines, chosen) {
    $("level").value = chosen.level;
    $("kind").value = chosen.kind;
    $("flame").value = chosen.flame;
    showStats();
    $("lines").replaceChildren();
    for (const line of lines) {
      const [stat, total] = line.trimEnd().split(" : ");
      addLine(stat, total.replace("%", ""));
    }
    rate();
    $("rate-title").scrollIntoView({ behavior: "smooth" });
  }

  // ---- Wiring ----------------------------------------------------------------------------------

  /// The setting, score and prices of the last visit, where the browser kept them.
  function restore() {
    const last = stored.get("setting");
    if (last !== null && typeof last === "object") {
      for (const id of ["level", "kind", "flame"]) {
        const value = String(last[id]);
        if ([...$(id).options].some((option) => option.value === value)) $(id).value = value;
      }
    }
    const score = stored.get("score");
    if (typeof score === "string") $("rate-score").value = score;
    const prices = stored.get("prices");
    if (prices !== null && typeof prices === "object") {
      if (typeof prices.강환불 === "string") $("price-strong").value = prices.강환불;
      if (typeof prices.영환불 === "string") $("price-eternal").value = prices.영환불;
    }
  }

  flame.ready.then(() => {
    // The address is read before anything asked on the page replaces it.
    const shared = sharedQuestion();
    restore();
    takeSharedSetting(shared);
    for (const id of ["level", "kind", "flame"]) $(id).addEventListener("change", showStats);
    $("chart-stat").addEventListener("change", drawStatChart);
    $("roll-once").addEventListener("click", () => roll(1));
    // Enter in a field submits the form it is in.
    $("roll-form").addEventListener("submit", (event) => {
      event.preventDefault();
      const asked = Math.max(1, Number($("roll-count").value.trim().replaceAll(",", "")) | 0);
      roll(Math.min(mostRolls, asked), asked > mostRolls);
    });
    $("roll-clear").addEventListener("click", () => {
      rolled = 0;
      best = null;
      $("rolls").replaceChildren();
      $("roll-total").textContent = "아직 돌리지 않았습니다.";
    });
    $("add-term").addEventListener("click", () => addTerm("1", statNames[0]));
    const onSubmit = (id, action) => $(id).addEventListener("submit", (event) => {
      event.preventDefault();
      action();
    });
    onSubmit("ask-form", askQuestion);
    onSubmit("paste-form", ratePaste);
    onSubmit("lines-form", rate);
    $("add-line").addEventListener("click", () => addLine(statNames[0], ""));
    for (const button of document.querySelectorAll("button.share")) {
      button.addEventListener("click", copyAddress);
    }
    showStats();
    showShared(shared);
    // An address pasted into the same tab asks its question too.
    window.addEventListener("hashchange", () => {
      const changed = sharedQuestion();
      takeSharedSetting(changed);
      showStats();
      showShared(changed);
    });
    addTerm("1", "공격력");
    for (const [stat, total] of [["STR", "+79"], ["DEX", "+24"], ["착용 레벨 감소", "-25"],
                                 ["보스 몬스터 공격 시 데미지", "+12"]]) {
      addLine(stat, total);
    }
    $("answer").replaceChildren();
    // Served as the installable site (it links a manifest), the page keeps its files for offline
    // use; opened from disk, there is nothing to keep.
    if (document.querySelector('link[rel="manifest"]') && "serviceWorker" in navigator
        && location.protocol !== "file:") {
      navigator.serviceWorker.register("sw.js").catch(() => {
        // Without a service worker the page works the same, online.
      });
    }
    document.body.dataset.ready = "true";
    globalThis.flameFirstAnswerMs = performance.now();
  });
})();
