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
      const encoded = args.map((arg) => {
        const text = String(arg);
        return `${core.lengthBytesUTF8(text)}:${text}`;
      }).join("");
      return JSON.parse(withText(encoded, (pointer) => takeText(core._flame_odds(pointer))));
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

  /// Runs flame-odds; a problem shows in `target` in place of the answer.
  function ask(args, target) {
    const result = flame.odds(args);
    if (result.status !== 0) {
      target.classList.add("problem");
      target.textContent = result.err;
      return null;
    }
    target.classList.remove("problem");
    return result.out;
  }

  // ---- Charts ----------------------------------------------------------------------------------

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
    const width = 640;
    const height = 240;
    const left = 40;
    const bottom = 50;
    const most = Math.max(...grouped.map((bar) => bar.value));
    const step = (width - left) / grouped.length;
    const svg = svgElement("svg", { viewBox: `0 0 ${width} ${height}` });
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
      if (grouped.length <= 20 || i % Math.ceil(grouped.length / 20) === 0) {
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
    container.append(svg);
  }

  /// The chance of at least one success within n uses, 1 - (1 - p)^n, with the uses for 50%, 90%
  /// and 99% marked.
  function drawUsesCurve(container, chance, marks) {
    container.replaceChildren();
    if (!(chance > 0) || marks === null) return;
    const width = 640;
    const height = 240;
    const left = 40;
    const bottom = 30;
    const last = Math.max(2, Math.ceil(marks["99%"] * 1.2));
    const x = (n) => left + ((width - left - 10) * n) / last;
    const y = (p) => height - bottom - (height - bottom - 10) * p;
    const within = (n) => -Math.expm1(n * Math.log1p(-Math.min(chance, 1 - 1e-16)));
    let path = "";
    const points = 200;
    for (let i = 0; i <= points; ++i) {
      const n = (last * i) / points;
      path += `${i === 0 ? "M" : "L"}${x(n).toFixed(1)},${y(chance >= 1 ? 1 : within(n)).toFixed(1)}`;
    }
    const svg = svgElement("svg", { viewBox: `0 0 ${width} ${height}` });
    svg.append(svgElement("title", {}, "몇 번 안에 한 번 이상 이룰 확률"));
    svg.append(svgElement("path", { d: path, fill: "none", stroke: "var(--accent)", "stroke-width": 2 }));
    svg.append(svgElement("line", {
      x1: left, y1: y(0), x2: width - 10, y2: y(0), stroke: "currentColor",
    }));
    svg.append(svgElement("text", { x: 2, y: y(1) + 4 }, "100%"));
    svg.append(svgElement("text", { x: 2, y: y(0) }, "0%"));
    svg.append(svgElement("text", { x: width - 10, y: height - 4, "text-anchor": "end" }, `${last}번`));
    for (const [percent, uses] of Object.entries(marks)) {
      svg.append(svgElement("circle", { cx: x(uses), cy: y(within(uses)), r: 4, fill: "var(--accent)" }));
      svg.append(svgElement("text", { x: x(uses) + 6, y: y(within(uses)) + 14 }, `${percent}: ${uses}번`));
    }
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
                             `${(stat.chance.decimal * 100).toFixed(2)}%`);
      row.append(chance, element("td", { class: "number", title: stat.mean.fraction },
                                 stat.mean.decimal.toFixed(2)),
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

  function addRoll(lines, chosen) {
    ++rolled;
    const item = element("li");
    item.append(element("pre", {}, lines.join("").trimEnd()));
    const rate = element("button", { type: "button", class: "plain" }, "이 결과 평가");
    rate.addEventListener("click", () => rateRolled(lines, chosen));
    item.append(rate);
    $("rolls").prepend(item);
  }

  /// The most rolls of one click, and the most kept on the page.
  const mostRolls = 1000;

  function roll(times, limited = false) {
    const chosen = setting();
    for (let i = 0; i < times; ++i) addRoll(flame.roll(chosen.level, chosen.kind, chosen.flame), chosen);
    // Long sessions keep the newest thousand on the page.
    while ($("rolls").children.length > mostRolls) $("rolls").lastElementChild.remove();
    const limit = limited ? ` (한 번에 ${mostRolls.toLocaleString("ko-KR")}번까지라 `
                            + `${times.toLocaleString("ko-KR")}번만 돌렸습니다)` : "";
    $("roll-total").textContent = `${rolled.toLocaleString("ko-KR")}번 돌렸습니다.${limit}`;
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
    let question;
    if (score) {
      question = [...settingArgs(), "--score", sum];
    } else {
      const condition = `${sum}${$("comparison").value}${$("bound").value.trim()}`;
      question = $("compare").checked ? [setting().level, setting().kind, "--compare", condition]
                                      : [...settingArgs(), condition];
    }
    const text = ask([...question, ...usesArgs], answer);
    if (text === null) return;
    answer.textContent = text;
    const data = JSON.parse(flame.odds([...question, ...usesArgs, "--json"]).out);
    if (score) {
      drawBars(chart, data.score.distribution.map((entry) => ({
        label: String(entry.score), value: fractionValue(entry.chance),
      })), `점수 ${sum}: 점수마다의 확률`);
    } else {
      const answered = $("compare").checked
        ? data.compare.find((entry) => entry.flame === setting().flame) : data;
      drawUsesCurve(chart, answered.chance.decimal, answered.rolls_for_chance);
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
    const own = flame.odds(["--roll", text, ...scoreArgs, "--json"]);
    let args = [...settingArgs(), "--roll", text, ...scoreArgs];
    if (own.status === 0) {
      const data = JSON.parse(own.out);
      $("level").value = String(data.level);
      $("kind").value = data.kind;
      $("flame").value = data.flame;
      showStats();
      args = ["--roll", text, ...scoreArgs];
    }
    const shown = ask(args, $("rating"));
    if (shown !== null) $("rating").textContent = shown;
  }

  function rate() {
    const lines = [...$("lines").children].map((row) =>
      `${row.querySelector("select.stat").value} : ${row.querySelector("input.total").value.trim()}`);
    const score = $("rate-score").value.trim();
    const args = [...settingArgs(), ...(score !== "" ? ["--score", score] : []), "--roll", ...lines];
    const text = ask(args, $("rating"));
    if (text !== null) $("rating").textContent = text;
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

  flame.ready.then(() => {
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
    showStats();
    addTerm("1", "공격력");
    for (const [stat, total] of [["STR", "+79"], ["DEX", "+24"], ["착용 레벨 감소", "-25"],
                                 ["보스 몬스터 공격 시 데미지", "+12"]]) {
      addLine(stat, total);
    }
    $("answer").textContent = "";
    document.body.dataset.ready = "true";
    globalThis.flameFirstAnswerMs = performance.now();
  });
})();
