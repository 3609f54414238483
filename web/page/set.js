// The whole set: every item the device's journal keeps, each with its roll in hand, planned
// together with the card's score, each flame's price, and the set's budget (or a point's worth):
// which items to flame, in what order, where to stop on each, and whether the money lasts.

import { flame } from "./core.js";
import { $, element } from "./helpers.js";
import { journalText, whenJournalGrows } from "./journal.js";
import { pricesArgs, scoreArgs, worthArgs } from "./args.js";
import { askWithChart, shown } from "./glance.js";

/// The items the player left out of the set, by name, while the page is open.
const leftOut = new Set();

/// The journal's items, the one used last first, each as `--item` takes it: {name, text}.
function journalItems() {
  return flame.setItems(journalText()).map(({ name, item }) => ({ name, text: item }));
}

/// A box to tick for each of the journal's items, ticked unless the player left it out.
export function showSetItems() {
  const list = $("set-items");
  const items = journalItems();
  list.replaceChildren(...items.map((item) => {
    const box = element("input", { type: "checkbox", value: item.name });
    box.checked = !leftOut.has(item.name);
    box.addEventListener("change", () => {
      if (box.checked) leftOut.delete(item.name);
      else leftOut.add(item.name);
    });
    const label = element("label", { class: "inline" });
    label.append(box, ` ${item.name}`);
    return label;
  }));
  $("set-empty").hidden = items.length > 0;
}

/// The set's question as arguments, or a message saying what is missing.
function setQuestion() {
  const items = journalItems().filter((item) => !leftOut.has(item.name));
  const score = scoreArgs();
  const budget = $("set-budget").value.trim();
  const worth = worthArgs();
  const missing = items.length === 0 ? "세트에 넣을 장비가 없습니다: 카드에서 장비 이름을 쓰고 결과를 평가하면 기록에 남습니다."
    : score.length === 0 ? "위 카드에서 주 능력치를 고르거나 점수 식을 쓰세요."
      : budget === "" && worth.length === 0 ? "세트의 예산을 쓰세요 (또는 카드의 1점의 값)." : "";
  if (missing !== "") return { missing };
  return { args: [...items.flatMap((item) => ["--item", item.text]), ...score,
                  ...pricesArgs(null, true), ...(budget !== "" ? ["--budget", budget] : worth)] };
}

/// The set's plan at a glance, with a chart of where its money goes.
export function askSet() {
  askWithChart($("set-answer"), $("set-chart"), setQuestion, askSet);
}

// A roll kept changes its item's roll in hand: the items are listed again, and a plan shown is
// made again with it.
whenJournalGrows(() => {
  showSetItems();
  if (shown.has($("set-answer"))) askSet();
});
