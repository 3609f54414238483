// The session's state, held here alone: the stats of the setting shown (as its table answers
// them), the rolls made and the roll behind each view of one, the best roll by the score it was
// scored with, and the roll in hand. The features read and change it through these functions;
// none keeps a copy.

/// The stats the setting shown can roll, in the stat table's order, as the core answers them.
let stats = [];
/// How many rolls were made, listed or not.
let made = 0;
/// The best roll so far by the score it was scored with: {value, expression, lines, chosen,
/// where, number}; the scores of the rolls scored with that expression, for the summary.
let best = null;
let scores = [];
/// The roll behind each view of one: {lines, chosen}.
const rollOf = new WeakMap();

export const statNames = () => stats.map((stat) => stat.stat);
/// Each total `name` takes with its chance, as the stat table answers them; none for a stat the
/// setting cannot roll.
export const statDistribution = (name) => stats.find((stat) => stat.stat === name)?.distribution ?? [];
export function setStats(answered) {
  stats = answered;
}

export const rollsMade = () => made;
export function countRolls(count) {
  made += count;
}

export const bestRoll = () => best;
export const scoresSeen = () => scores;

/// Counts a scored roll ({expression, value}, or null for none) in the summary, and keeps it when
/// it is the best so far. A new expression starts anew.
export function countScore(score, roll) {
  if (score === null) return;
  if (best !== null && best.expression !== score.expression) {
    best = null;
    scores = [];
  }
  scores.push(Number(score.value));
  if (best === null || Number(score.value) > Number(best.value)) best = { ...score, ...roll };
}

/// Counts scores of rolls that are neither listed nor the best.
export function countScores(values) {
  for (const value of values) scores.push(Number(value));
}

/// Keeps `roll` ({lines, chosen}) as the roll that `view` shows.
export function showsRoll(view, roll) {
  rollOf.set(view, roll);
}
export const rollShownBy = (view) => rollOf.get(view);

export function clearRolls() {
  made = 0;
  best = null;
  scores = [];
}

/// The roll in hand: its report lines, and whether it is the player's own (a use of the item's
/// run) or one rolled on the page; null before any. And whether the next roll counted starts a new
/// run of the item, where its last run would go on.
let inHand = null;
let freshRun = false;

export const rollInHand = () => inHand;
export function holdRoll(lines, real) {
  inHand = lines === null ? null : { lines, real };
}
export const startsRun = () => freshRun;
export function startRunNext(starts) {
  freshRun = starts;
}
