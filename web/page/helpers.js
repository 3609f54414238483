// Small helpers: making elements, reading the setting chosen.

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

/// The exact sum of two fractions "a/b" (or whole numbers "a"), as the core reads fractions.
function fractionSum(first, second) {
  const parts = (text) => {
    const [numerator, denominator = "1"] = text.split("/");
    return [BigInt(numerator), BigInt(denominator)];
  };
  const [a, b] = parts(first);
  const [c, d] = parts(second);
  const numerator = a * d + c * b;
  const gcd = (x, y) => (y === 0n ? x : gcd(y, x % y));
  const divisor = gcd(numerator < 0n ? -numerator : numerator, b * d);
  const denominator = (b * d) / divisor;
  return denominator === 1n ? String(numerator / divisor) : `${numerator / divisor}/${denominator}`;
}

function setting() {
  return { level: $("level").value, kind: $("kind").value, flame: $("flame").value };
}

function settingArgs() {
  const chosen = setting();
  return [chosen.level, chosen.kind, chosen.flame];
}
