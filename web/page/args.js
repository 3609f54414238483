// What the fields beside the setting ask of a question, as its arguments: the score a roll is
// ranked by, the prices of a use, what a point is worth, and how the player would go on.

import { flame } from "./core.js";
import { $ } from "./helpers.js";

/// The main and sub stats chosen, "" for none.
export function character() {
  return { main: $("main-stat").value, sub: $("sub-stat").value };
}

/// The score the page ranks rolls by, as arguments: the rating form's own expression when one is
/// typed, else the ready score of the stats chosen; none without either.
export function scoreArgs() {
  const typed = $("rate-score").value.trim();
  if (typed !== "") return ["--score", typed];
  const { main, sub } = character();
  if (main === "") return [];
  return ["--main", main, ...(sub !== "" ? ["--sub", sub] : [])];
}

/// With a score, the price of one use of `flameKind` as arguments, when the player gave one (in
/// the budget form, else in the question form): a rated roll then says what a better score costs.
export function priceArgs(flameKind) {
  if (scoreArgs().length === 0) return [];
  const [buy, ask] = flameKind === "강환불" ? ["buy-price-strong", "price-strong"]
                                          : ["buy-price-eternal", "price-eternal"];
  const price = $(buy).value.trim() || $(ask).value.trim();
  return price !== "" ? ["--price", price] : [];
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
  const { main, sub } = character();
  if (main === "") return "";
  return flame.readyScore(main, sub).value ?? "";
}
