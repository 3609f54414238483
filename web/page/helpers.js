// Small helpers: making elements, reading the setting chosen.

export const $ = (id) => document.getElementById(id);
const svgNamespace = "http://www.w3.org/2000/svg";

export function element(name, attributes = {}, text = "") {
  const made = document.createElement(name);
  for (const [key, value] of Object.entries(attributes)) made.setAttribute(key, value);
  if (text !== "") made.textContent = text;
  return made;
}

export function svgElement(name, attributes = {}, text = "") {
  const made = document.createElementNS(svgNamespace, name);
  for (const [key, value] of Object.entries(attributes)) made.setAttribute(key, String(value));
  if (text !== "") made.textContent = text;
  return made;
}

export function setting() {
  return { level: $("level").value, kind: $("kind").value, flame: $("flame").value };
}

export function settingArgs() {
  const chosen = setting();
  return [chosen.level, chosen.kind, chosen.flame];
}
