// Conditions and scores: the question form, with both flames and their prices.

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

/// The chart of each kind of answer the question form gets, by the "question" its JSON names.
const chartOf = {
  score: (chart, data, sum) => {
    const groups = data.score.groups;
    const best = data.score.best_within_uses;
    if (best) {
      drawBars(chart, best.ranges.map((range) => ({
        label: rangeLabel(groups, range), value: Number(range.chance),
      })), `${readable("count", String(best.uses))} 안의 최고 점수: 범위마다의 확률`);
      return;
    }
    drawBars(chart, groups.ranges.map((range) => ({
      label: rangeLabel(groups, range), value: fractionValue(range.chance),
    })), `점수 ${sum}: 점수 범위마다의 확률`);
  },
  conditions: (chart, data) => drawUsesCurves(chart, [{
    name: data.flame, chance: data.chance.decimal, marks: data.rolls_for_chance,
  }]),
  compare: (chart, data) => drawUsesCurves(chart, data.compare.map((entry) => ({
    name: entry.flame, chance: entry.chance.decimal, marks: entry.rolls_for_chance,
  }))),
};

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
  chartOf[data.question](chart, data, sum);
}
