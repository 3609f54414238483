// Charts: bars of a distribution and the curves of uses, drawn at the screen's scale, and the
// chart of each kind of answer.

import { element, svgElement } from "./helpers.js";
import { fractionValue } from "./tallies.js";

/// Each chart's width as the page was last laid out, kept by a ResizeObserver as the browser lays
/// the page out, so that drawing a chart does not make it lay the page out once more to measure
/// it (a paste draws two); 0 for one observed but not laid out yet, or hidden.
const laidOutWidths = new WeakMap();
const widthKeeper = typeof ResizeObserver === "function"
  ? new ResizeObserver((entries) => {
    for (const entry of entries) {
      laidOutWidths.set(entry.target, entry.borderBoxSize?.[0]?.inlineSize ?? entry.contentRect.width);
    }
  })
  : null;

/// Keeps the width of `container`, a chart, as the page is laid out.
export function keepChartWidth(container) {
  if (widthKeeper === null || laidOutWidths.has(container)) return;
  laidOutWidths.set(container, 0);
  widthKeeper.observe(container);
}

/// The width to draw a chart at: the container's own, so that one unit of the drawing is one
/// pixel on the screen and its text shows at the size it is given, on a phone too. Measured only
/// when the page has not laid the container out yet.
function chartWidth(container) {
  keepChartWidth(container);
  const width = laidOutWidths.get(container) || container.getBoundingClientRect().width;
  return Math.max(300, Math.round(width) || 640);
}

/// Where each bar stands on the axis across, [from, to]: its range's own ends (`from`, `to`), or,
/// for bars of single values (`at`), each as wide as the two closest values are apart, so that
/// values unevenly apart stand unevenly apart; null when the bars say neither (equal bars).
function extentsOf(bars) {
  if (bars.every((bar) => Number.isFinite(bar.from) && Number.isFinite(bar.to))) {
    return bars.map((bar) => [bar.from, bar.to]);
  }
  if (!bars.every((bar) => Number.isFinite(bar.at))) return null;
  const gaps = bars.slice(1).map((bar, i) => bar.at - bars[i].at).filter((gap) => gap > 0);
  const half = gaps.length > 0 ? Math.min(...gaps) / 2 : 0.5;
  return bars.map((bar) => [bar.at - half, bar.at + half]);
}

/// A bar chart of `bars` ({label, value, shown}, and where they stand: `from` and `to` for a
/// range, `at` for a single value); at most 40 bars are drawn, neighbours summed. Bars that say
/// where they stand are drawn to scale, each as wide as its range; others side by side alike.
/// Where each bar has room, the text that its `shown` makes (its chance in the core's form) stands
/// above it. The axes are titled: across, `across` (what the bars are: "합계", "점수"); up, the
/// chance.
export function drawBars(container, bars, caption, across) {
  container.replaceChildren();
  if (container.nextElementSibling?.classList.contains("bar-readout")) container.nextElementSibling.remove();
  if (bars.length === 0) return;
  const extents = extentsOf(bars);
  const perBar = Math.ceil(bars.length / 40);
  const grouped = [];
  for (let i = 0; i < bars.length; i += perBar) {
    const group = bars.slice(i, i + perBar);
    const label = group.length === 1 ? group[0].label
                                     : `${group[0].label}~${group[group.length - 1].label}`;
    grouped.push({ label, value: group.reduce((sum, bar) => sum + bar.value, 0),
                   shown: group.length === 1 ? group[0].shown : undefined,
                   extent: extents && [extents[i][0], extents[i + group.length - 1][1]] });
  }
  const width = chartWidth(container);
  const height = 258;
  const left = 44;
  const bottom = 74;  // the slanted labels, then the title across
  const most = Math.max(...grouped.map((bar) => bar.value));
  // Each bar's left end and width on the screen: to scale, or side by side.
  const [low, high] = extents ? [grouped[0].extent[0], grouped[grouped.length - 1].extent[1]] : [0, grouped.length];
  const scale = (width - left) / (high - low);
  grouped.forEach((bar, i) => {
    const [from, to] = bar.extent ?? [i, i + 1];
    bar.x = left + (from - low) * scale;
    bar.step = (to - from) * scale;
  });
  const valued = grouped.every((bar) => bar.step >= 48 && bar.shown);
  const room = valued ? 26 : 10;  // above the tallest bar: its value, when shown
  const svg = svgElement("svg", { viewBox: `0 0 ${width} ${height}`, width, height });
  svg.append(svgElement("title", {}, caption));
  // As many labels as fit side by side when slanted: one where the last is 28 pixels behind.
  let lastLabel = -Infinity;
  grouped.forEach((bar) => {
    const barHeight = most > 0 ? (bar.value / most) * (height - bottom - room) : 0;
    const { x, step } = bar;
    const rect = svgElement("rect", {
      x: x + step * 0.1, y: height - bottom - barHeight, width: step * 0.8,
      height: Math.max(barHeight, 0.5), fill: "var(--bar)",
    });
    const said = `${bar.label}: ${bar.shown ? bar.shown() : `${(bar.value * 100).toPrecision(3)}%`}`;
    rect.append(svgElement("title", {}, said));
    rect.dataset.said = said;
    svg.append(rect);
    if (valued) {
      svg.append(svgElement("text", {
        x: x + step / 2, y: height - bottom - barHeight - 6, "text-anchor": "middle",
      }, bar.shown()));
    }
    if (x + step / 2 - lastLabel >= 28) {
      lastLabel = x + step / 2;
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
  axisTitles(svg, width, height, left, across, "확률");
  container.setAttribute("aria-label", `${caption}: 막대 ${grouped.length}개, 가장 높은 막대 `
                         + `${grouped[grouped.findIndex((bar) => bar.value === most)].label}`);
  container.append(svg);
  if (!valued) {
    // Values that have no room above their bars are read one at a time: a tap on a bar says it,
    // below the chart (whose image hides what is inside it from screen readers).
    const readout = element("p", { class: "hint bar-readout", "aria-live": "polite" },
                            "막대를 누르면 그 값을 봅니다.");
    svg.addEventListener("click", (event) => {
      const said = event.target.closest?.("rect")?.dataset.said;
      if (said) readout.textContent = said;
    });
    container.after(readout);
  }
}

/// The bars of a stat's distribution: each total at its place, with its chance.
export function totalBars(distribution) {
  return distribution.map((entry) => ({
    label: String(entry.total), value: fractionValue(entry.chance), at: entry.total,
    shown: () => entry.chance_words,
  }));
}

/// Where a score range stands: from its low end to its high end (a score alone, at itself).
function rangeExtent(groups, range) {
  const [low, high] = [Number(range.low), Number(range.high)];
  return Number(groups.width) === 0 ? { at: low } : { from: low, to: high };
}

/// The titles of a chart's axes: `across` below it, in the middle; `up` along its left edge.
function axisTitles(svg, width, height, left, across, up) {
  svg.append(svgElement("text", { x: left + (width - left) / 2, y: height - 4, "text-anchor": "middle",
                                  class: "axis-title" }, across));
  const middle = height / 2;
  svg.append(svgElement("text", { x: 12, y: middle, "text-anchor": "middle", class: "axis-title",
                                  transform: `rotate(-90 12 ${middle})` }, up));
}

/// The chance of at least one success within n uses, 1 - (1 - p)^n, for each of `curves`
/// ({name, chance, marks}), with the uses for 50%, 90% and 99% marked and a legend: each curve
/// is told apart by its line's pattern and its name, not by its colour alone.
export function drawUsesCurves(container, curves) {
  container.replaceChildren();
  const drawn = curves.filter((curve) => curve.chance > 0 && curve.marks !== null);
  if (drawn.length === 0) return;
  const width = chartWidth(container);
  const height = 276;
  const left = 44;
  const bottom = 46;  // the last count, then the title across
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
        // A mark near the right edge has its label on its left, so that none is cut off.
        const right = x(uses) > width - 90;
        svg.append(svgElement("text", {
          x: right ? x(uses) - 6 : x(uses) + 6, y: y(within(uses)) + 14,
          "text-anchor": right ? "end" : "start",
        }, `${percent}: ${uses}번`));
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
  svg.append(svgElement("text", { x: width - 10, y: height - bottom + 16, "text-anchor": "end" }, `${last}번`));
  axisTitles(svg, width, height, left, "쓰는 횟수 (번)", "한 번 이상 이룰 확률");
  container.setAttribute("aria-label", "몇 번 안에 한 번 이상 이룰 확률: " + drawn.map((curve) =>
    `${curve.name} ${Object.entries(curve.marks).map(([p, n]) => `${p} 확률로 ${n}번`).join(", ")}`)
    .join("; "));
  container.append(svg);
}

/// A run's scores over its uses (`values`, a roll's score or null for one without), a point a
/// roll, against `stopLine`: the score the rule stops at now, dashed across (none when null). The
/// best roll's point is ringed.
export function drawRunChart(container, values, stopLine) {
  container.replaceChildren();
  const scored = values.map((value, i) => ({ use: i + 1, value: Number(value) }))
    .filter((point, i) => values[i] !== null && Number.isFinite(point.value));
  if (scored.length === 0) return;
  const width = chartWidth(container);
  const height = 220;
  const left = 52;
  const bottom = 40;
  const top = 14;
  const shown = stopLine === null ? [] : [Number(stopLine)];
  const high = Math.max(...scored.map((point) => point.value), ...shown);
  const low = Math.min(0, ...scored.map((point) => point.value), ...shown);
  const span = high > low ? high - low : 1;
  const last = Math.max(2, values.length);
  const x = (use) => left + ((width - left - 16) * (use - 1)) / (last - 1);
  const y = (value) => height - bottom - ((height - bottom - top) * (value - low)) / span;
  const svg = svgElement("svg", { viewBox: `0 0 ${width} ${height}`, width, height });
  svg.append(svgElement("title", {}, "쓴 횟수마다의 점수"));
  svg.append(svgElement("line", { x1: left, y1: y(low), x2: width - 10, y2: y(low), stroke: "currentColor" }));
  if (stopLine !== null) {
    svg.append(svgElement("line", { x1: left, y1: y(shown[0]), x2: width - 10, y2: y(shown[0]),
                                    stroke: "var(--second)", "stroke-width": 2, "stroke-dasharray": "7 4" }));
    svg.append(svgElement("text", { x: width - 10, y: y(shown[0]) - 5, "text-anchor": "end" },
                          `멈출 점수 ${stopLine}`));
  }
  const path = scored.map((point, i) => `${i === 0 ? "M" : "L"}${x(point.use).toFixed(1)},${y(point.value).toFixed(1)}`);
  svg.append(svgElement("path", { d: path.join(""), fill: "none", stroke: "var(--accent)", "stroke-width": 1.5 }));
  const best = scored.reduce((top, point) => (point.value > top.value ? point : top));
  for (const point of scored) {
    svg.append(svgElement("circle", { cx: x(point.use), cy: y(point.value), r: point === best ? 6 : 3.5,
                                      fill: point === best ? "none" : "var(--accent)",
                                      stroke: "var(--accent)", "stroke-width": 2 }));
  }
  svg.append(svgElement("text", { x: left - 6, y: y(high) + 4, "text-anchor": "end" }, String(high)));
  svg.append(svgElement("text", { x: left - 6, y: y(low) + 4, "text-anchor": "end" }, String(low)));
  svg.append(svgElement("text", { x: width - 10, y: height - bottom + 16, "text-anchor": "end" }, `${values.length}번`));
  axisTitles(svg, width, height, left, "쓴 횟수", "점수");
  container.setAttribute("aria-label", `쓴 횟수마다의 점수: ${scored.map((point) => point.value).join(", ")}`
    + (stopLine !== null ? `; 멈출 점수 ${stopLine}` : ""));
  container.append(svg);
}

/// Where a set's money goes: a bar for each item to flame, in the order to buy, as long as the
/// money it is expected to cost, its amount beside it; below, the whole plan's, against the budget
/// (dashed) when there is one.
export function drawMoneyChart(container, plan) {
  container.replaceChildren();
  const bought = plan.order.map((name) => plan.items.find((item) => item.name === name));
  if (bought.length === 0) return;
  const rows = [...bought.map((item) => ({ label: item.name, value: Number(item.expected_cost), words: item.expected_cost_words })),
                { label: "합계", value: Number(plan.expected_cost), words: plan.expected_cost_words }];
  const budget = plan.budget === undefined ? null : Number(plan.budget);
  const width = chartWidth(container);
  const rowHeight = 30;
  const top = 8;
  const left = Math.min(120, Math.max(56, ...rows.map((row) => 14 * [...row.label].length + 12)));
  const right = 112;  // the amount beside each bar
  const height = top + rows.length * rowHeight + 28;
  const most = Math.max(...rows.map((row) => row.value), budget ?? 0) || 1;
  const x = (value) => left + ((width - left - right) * value) / most;
  const svg = svgElement("svg", { viewBox: `0 0 ${width} ${height}`, width, height });
  svg.append(svgElement("title", {}, "장비마다 드는 평균 비용"));
  // The budget's line first, under the bars and their amounts, which keep a rim of the page's
  // background where they cross it.
  if (budget !== null) {
    const y = top + rows.length * rowHeight;
    svg.append(svgElement("line", { x1: x(budget), y1: top, x2: x(budget), y2: y,
                                    stroke: "currentColor", "stroke-width": 2, "stroke-dasharray": "6 4" }));
    svg.append(svgElement("text", { x: x(budget), y: y + 18, "text-anchor": "middle" }, `예산 ${plan.budget_words}`));
  }
  rows.forEach((row, i) => {
    const y = top + i * rowHeight;
    const total = i === rows.length - 1;
    svg.append(svgElement("text", { x: left - 8, y: y + 19, "text-anchor": "end" }, row.label));
    svg.append(svgElement("rect", { x: left, y: y + 4, width: Math.max(1, x(row.value) - left), height: rowHeight - 10,
                                    fill: total ? "var(--second)" : "var(--accent)" }));
    svg.append(svgElement("text", { x: x(row.value) + 6, y: y + 19, class: "halo" }, row.words));
  });
  container.setAttribute("aria-label", `장비마다 드는 평균 비용: ${rows.map((row) => `${row.label} ${row.words}`).join(", ")}`
    + (budget !== null ? `; 예산 ${plan.budget_words}` : ""));
  container.append(svg);
}

/// A score range's label: one score, or "low ~ high" (the high end in the next range).
export function rangeLabel(groups, range) {
  return Number(groups.width) === 0 ? String(range.low) : `${range.low} ~ ${range.high}`;
}

/// The chart of each kind of answer the question form gets, by the "question" its JSON names.
export const chartOf = {
  // A stat asked alone: the chance of each total it takes.
  stat_table: (chart, data) => {
    const stat = data.stat ? data.stats[0] : undefined;
    if (stat === undefined) return;
    drawBars(chart, totalBars(stat.distribution), `${stat.stat}: 나올 때 합계마다의 확률`, "합계");
  },
  score: (chart, data) => {
    const groups = data.score.groups;
    const run = data.score.stopping;
    if (run) {
      drawBars(chart, run.final.map((range) => ({
        label: rangeLabel(groups, range), value: Number(range.chance),
        shown: () => range.chance_words, ...rangeExtent(groups, range),
      })), `규칙대로 쓰면 끝나는 점수: 범위마다의 확률`, "최종 점수");
      return;
    }
    drawBars(chart, groups.ranges.map((range) => ({
      label: rangeLabel(groups, range), value: fractionValue(range.chance),
      shown: () => range.chance_words, ...rangeExtent(groups, range),
    })), `점수 ${data.score.expression}: 점수 범위마다의 확률`, "점수");
  },
  conditions: (chart, data) => drawUsesCurves(chart, [{
    name: data.flame, chance: data.chance.decimal, marks: data.rolls_for_chance,
  }]),
  set: (chart, data) => drawMoneyChart(chart, data.plan),
  compare: (chart, data) => !data.score && drawUsesCurves(chart, data.compare.map((entry) => ({
    name: entry.flame, chance: entry.chance.decimal, marks: entry.rolls_for_chance,
  }))),
};
