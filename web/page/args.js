// What the fields beside the setting ask of a question, as its arguments: the score a roll is
// ranked by, the prices of a use, what a point is worth, and how the player would go on.

import { flame } from "./core.js";
import { $, settingArgs } from "./helpers.js";

/// The main and sub stats chosen, "" for none; the character's totals as typed ("" for none) and
/// each rate typed outright (several are separated by commas).
export function character() {
  const rates = $("score-rates").value.split(",").map((rate) => rate.trim()).filter((rate) => rate !== "");
  return { main: $("main-stat").value, sub: $("sub-stat").value,
           totals: $("character-totals").value.trim(), rates };
}

/// The ready score's arguments beside its main stat: the sub stat, totals and rates given.
function readyArgs({ sub, totals, rates }) {
  return [...(sub !== "" ? ["--sub", sub] : []), ...(totals !== "" ? ["--character", totals] : []),
          ...rates.flatMap((rate) => ["--rate", rate])];
}

/// The ready score of the stats chosen, as arguments; none without a main stat.
export function readyScoreArgs() {
  const chosen = character();
  return chosen.main === "" ? [] : ["--main", chosen.main, ...readyArgs(chosen)];
}

/// The score the page ranks rolls by, as arguments: the expression typed beside the character
/// when there is one, else the ready score of the stats chosen; none without either.
export function scoreArgs() {
  const typed = $("rate-score").value.trim();
  return typed !== "" ? ["--score", typed] : readyScoreArgs();
}

/// The field of the price of one use of `flameKind`: one for each flame, which every question on
/// the page reads.
const priceField = (flameKind) => $(flameKind === "강환불" ? "price-strong" : "price-eternal");

/// The price the player gave for one use of `flameKind`; "" for none.
function priceOf(flameKind) {
  return priceField(flameKind).value.trim();
}

/// Each flame's price the player gave, as `--price` arguments: both, each named, when flames are
/// compared; else the price of `flameKind` alone. None for a flame without a price.
export function pricesArgs(flameKind, both) {
  const args = [];
  for (const name of ["강환불", "영환불"]) {
    const price = priceOf(name);
    if (price === "") continue;
    if (both) args.push("--price", `${name}=${price}`);
    else if (name === flameKind) args.push("--price", price);
  }
  return args;
}

/// With a score, the price of one use of `flameKind` as arguments, when the player gave one: a
/// rated roll then says what a better score costs.
export function priceArgs(flameKind) {
  return scoreArgs().length === 0 ? [] : pricesArgs(flameKind, false);
}

/// With a score, what to say when only the other flame has a price: a roll of `flameKind` is
/// costed at its own flame's price, so a price typed in the other flame's field gives no cost and
/// no verdict; "" otherwise.
export function otherPriceHint(flameKind) {
  if (scoreArgs().length === 0 || priceArgs(flameKind).length > 0) return "";
  const other = flameKind === "강환불" ? "영환불" : "강환불";
  if (priceOf(other) === "") return "";
  return `가격이 ${other} 칸에만 있습니다: 이 결과는 ${flameKind}이니 ${flameKind} 가격을 쓰면 `
    + "비용과 멈출지 계속할지를 함께 봅니다.";
}

/// What a point of the score is worth to the player, as arguments, when one is given.
export function worthArgs() {
  const worth = $("buy-worth").value.trim();
  return worth !== "" ? ["--worth", worth] : [];
}

/// With a score, how the player would go on from a rated roll of `flameKind`, as arguments: the
/// uses or the budget of the form below (a budget with the flame's price), and what a point is
/// worth (with a price); none without a score. The rating then says whether to stop.
export function decisionArgs(flameKind) {
  if (scoreArgs().length === 0) return [];
  const uses = $("buy-uses").value.trim();
  const budget = $("buy-budget").value.trim();
  const priced = priceArgs(flameKind).length > 0;
  const args = [];
  if (uses !== "") args.push("--uses", uses);
  else if (budget !== "" && priced) args.push("--budget", budget);
  if (priced) args.push(...worthArgs());
  return args;
}

/// The expression of that score, as the core writes it; "" without one or when it does not read.
export function scoreExpression() {
  const typed = $("rate-score").value.trim();
  if (typed !== "") return typed;
  const chosen = character();
  if (chosen.main === "") return "";
  return flame.readyScore(settingArgs(), chosen).value?.expression ?? "";
}
