// Fields the forms share: a removable row of fields, a choice of stat, and the setting chosen.

import { $, element } from "./helpers.js";
import { statNames } from "./session.js";

/// A row of `makeFields()` in `container`, with a button that takes it away.
export function addRow(container, makeFields) {
  const row = element("div", { class: "row" });
  row.append(...makeFields());
  const remove = element("button", { type: "button", class: "plain" }, "빼기");
  remove.addEventListener("click", () => row.remove());
  row.append(remove);
  container.append(row);
  return row;
}

/// Fills a stat choice with the setting's stats. A stat already chosen that the setting cannot
/// roll stays chosen and is flagged in words, never replaced behind the player's back.
export function statOptions(select, chosen) {
  const names = statNames();
  const options = names.map((name) => element("option", { value: name }, name));
  const missing = Boolean(chosen) && !names.includes(chosen);
  if (missing) options.push(element("option", { value: chosen }, `${chosen} (이 설정에는 없음)`));
  select.replaceChildren(...options);
  if (chosen) select.value = chosen;
  select.classList.toggle("flagged", missing);
  select.setAttribute("aria-invalid", missing ? "true" : "false");
}

/// A labelled choice of stat.
export function statField(chosen) {
  const label = element("label", {}, "능력치");
  const select = element("select", { class: "stat" });
  statOptions(select, chosen);
  label.append(select);
  return label;
}

/// A setting chosen by the page for the player (a pasted screen's, a rolled roll's): when it is
/// another than the one shown, the choices change as the player's would, and whatever follows the
/// setting follows it.
export function chooseSetting(chosen) {
  const ids = ["level", "kind", "flame"];
  if (ids.every((id) => $(id).value === String(chosen[id]))) return;
  for (const id of ids) $(id).value = String(chosen[id]);
  $("level").dispatchEvent(new Event("change"));
}
