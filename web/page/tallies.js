// Arithmetic the page does itself on what the core gave it: a fraction as a number to draw, a
// count of rolls as typed, and the histogram of the scores rolled. Nothing here reads the
// page or calls the core, so tests import it as it is.

/// "a/b" (or "a") as a number, for drawing only; the page shows the core's exact texts.
export function fractionValue(text) {
  const [numerator, denominator = "1"] = text.split("/");
  return Number(numerator) / Number(denominator);
}

/// The scores in at most ten bins of one whole width from the lowest score up, the empty bins at
/// the top left out: [{label, value: the share of the scores in it}], a bin labelled by its range
/// ("120 ~ 130", the end in the next bin), or by its score alone when it is one whole wide.
export function scoreBins(scores) {
  // A loop, not Math.min(...scores): a long session's scores are more than a call takes arguments.
  let [low, high] = [Infinity, -Infinity];
  for (const score of scores) [low, high] = [Math.min(low, score), Math.max(high, score)];
  const width = Math.max(1, Math.ceil((high - low + 1) / 10));
  // Scores have at most six decimals: so have the bins' ends.
  const at = (i) => Number((low + i * width).toFixed(6));
  const bins = Array.from({ length: 10 }, (_, i) => ({
    label: width === 1 ? String(at(i)) : `${at(i)} ~ ${at(i + 1)}`, value: 0,
  }));
  for (const score of scores) bins[Math.min(9, Math.floor((score - low) / width))].value += 1;
  while (bins.length > 1 && bins[bins.length - 1].value === 0) bins.pop();
  return bins.map((bin) => ({ ...bin, value: bin.value / scores.length }));
}

/// A number of rolls as players write it ("100", "100번", "1,000"): {value}, or {problem} in words
/// for anything else (none, 0, a negative number, a word) and past `most`.
export function rollCount(text, most) {
  const typed = text.trim();
  const most_ = most.toLocaleString("en-US");
  if (typed === "") return { problem: `몇 번 돌릴지 숫자로 쓰세요 (1에서 ${most_}까지).` };
  // \uBC88 is 번, escaped as the page's script keeps all its text in ASCII.
  const match = /^([+-]?)(\d{1,3}(?:,\d{3})+|\d+)\s*\uBC88?$/.exec(typed);
  if (match === null) {
    return { problem: `횟수는 100 이나 1,000 처럼 숫자로 씁니다 (1에서 ${most_}까지): "${typed}"` };
  }
  const count = Number(match[2].replaceAll(",", ""));
  if (match[1] === "-" || count < 1) return { problem: `1번 이상 돌립니다 (1에서 ${most_}까지): "${typed}"` };
  if (count > most) return { problem: `한 번에 ${most_}번까지 돌립니다: "${typed}"` };
  return { value: count };
}
