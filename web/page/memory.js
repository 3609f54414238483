// What the page remembers on the device, and the address that holds an answer's question.

import { $ } from "./helpers.js";

/// Values kept on this device between visits; a browser that keeps nothing is no problem.
export const stored = {
  get(key) {
    try {
      return JSON.parse(localStorage.getItem(`flame.${key}`));
    } catch {
      return null;
    }
  },
  set(key, value) {
    try {
      localStorage.setItem(`flame.${key}`, JSON.stringify(value));
    } catch {
      // Storage refused (private mode, or full): the page works the same without it.
    }
  },
};

/// Chooses `value` in the choice `id` when the choice offers it; leaves the choice as it is
/// otherwise.
function chooseOffered(id, value) {
  if ([...$(id).options].some((option) => option.value === value)) $(id).value = value;
}

/// The setting and character of the last visit, where the browser kept them.
export function restoreSetting() {
  const last = stored.get("setting");
  if (last !== null && typeof last === "object") {
    for (const id of ["level", "kind", "flame"]) chooseOffered(id, String(last[id]));
  }
  const kept = stored.get("character");
  if (kept !== null && typeof kept === "object") {
    chooseOffered("main-stat", kept.main);
    chooseOffered("sub-stat", kept.sub);
    if (typeof kept.totals === "string") $("character-totals").value = kept.totals;
    if (typeof kept.rates === "string") $("score-rates").value = kept.rates;
  }
}

/// The score, worth and prices of the last visit, where the browser kept them.
export function restoreFields() {
  const score = stored.get("score");
  if (typeof score === "string") $("rate-score").value = score;
  const worth = stored.get("worth");
  if (typeof worth === "string") $("buy-worth").value = worth;
  const prices = stored.get("prices");
  if (prices !== null && typeof prices === "object") {
    // Each flame's price stands in two fields: the comparison's and the budget's.
    for (const [flameKind, ids] of [["강환불", ["price-strong", "buy-price-strong"]],
                                    ["영환불", ["price-eternal", "buy-price-eternal"]]]) {
      if (typeof prices[flameKind] === "string") for (const id of ids) $(id).value = prices[flameKind];
    }
  }
}

/// The longest address the page reads a question from.
const longestShared = 20000;

/// Puts the question's arguments in the address, where a copy of it asks the same again.
export function rememberQuestion(args) {
  const query = new URLSearchParams(args.map((arg) => ["a", arg])).toString();
  // A question too long to read back is not put in the address at all.
  history.replaceState(null, "", query.length <= longestShared ? `#${query}` : location.pathname);
}

/// The arguments of the question in the address, or null; a message when it cannot be read.
export function sharedQuestion() {
  const hash = location.hash.slice(1);
  if (hash === "") return null;
  if (hash.length > longestShared) {
    return { problem: `주소에 담긴 질문이 너무 깁니다 (${longestShared}자까지).` };
  }
  const args = new URLSearchParams(hash).getAll("a");
  return args.length > 0 ? { args } : null;
}

/// Takes the setting of a question from the address, where it names one.
export function takeSharedSetting(shared) {
  if (shared === null || !shared.args) return;
  ["level", "kind", "flame"].forEach((id, i) => chooseOffered(id, shared.args[i]));
}

/// Shares the answer's address through the device's share sheet, where the browser has one, with
/// the answer's headline as its text; elsewhere, or when the sheet fails, copies the address and
/// says so beside the button. A sheet the player closes is no failure.
export async function shareAddress(event) {
  const url = location.href;
  const button = event.currentTarget;
  const status = button.nextElementSibling;
  const answer = button.closest("section")?.querySelector(".answer .headline");
  if (typeof navigator.share === "function") {
    try {
      await navigator.share({ title: document.title, text: answer?.textContent ?? "", url });
      status.textContent = "";
      return;
    } catch (error) {
      if (error?.name === "AbortError") return;
    }
  }
  try {
    await navigator.clipboard.writeText(url);
    status.textContent = "이 답의 주소를 복사했습니다. 붙여 넣어 보내면 같은 답이 열립니다.";
  } catch {
    status.textContent = "주소를 복사하지 못했습니다. 주소 창의 주소를 복사해 보내세요.";
  }
}
