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

/// The fields a player types once for every question on the page (the item's name, each flame's
/// price, the uses or budget left, a point's worth, a score typed outright), kept on the device as
/// typed.
export const keptFields = ["item-name", "price-strong", "price-eternal", "buy-uses", "buy-budget", "buy-worth",
                           "rate-score", "set-budget"];

export function keepFields() {
  stored.set("fields", Object.fromEntries(keptFields.map((id) => [id, $(id).value])));
}

/// What the page of an earlier version kept of those fields, under its own keys.
function earlierFields() {
  const prices = stored.get("prices");
  return { "rate-score": stored.get("score"), "buy-worth": stored.get("worth"),
           "price-strong": prices?.["강환불"], "price-eternal": prices?.["영환불"] };
}

/// The fields of the last visit, where the browser kept them.
export function restoreFields() {
  const kept = stored.get("fields");
  const fields = kept !== null && typeof kept === "object" ? kept : earlierFields();
  for (const id of keptFields) {
    if (typeof fields[id] === "string") $(id).value = fields[id];
  }
}

/// The longest address the page reads a question from.
const longestShared = 20000;

/// The question each answer on the page answers, by the element that shows it: what its 공유
/// shares, whatever was asked since elsewhere on the page.
const askedOf = new WeakMap();

/// The address the page will hold once the work of this task is done: written once, the last
/// question's, however many a tap asked (a paste of another setting asks its stats, then the
/// roll), as the browser takes a long while to write one.
let nextAddress = null;

/// Puts the question's arguments in the address, where a copy of it asks the same again, and
/// beside `shownIn`, the element that shows its answer, when one is given. The address changes
/// as the tap's work ends (in a microtask).
export function rememberQuestion(args, shownIn = null) {
  if (shownIn !== null) askedOf.set(shownIn, args);
  const query = new URLSearchParams(args.map((arg) => ["a", arg])).toString();
  if (nextAddress === null) {
    queueMicrotask(() => {
      // A question too long to read back is not put in the address at all.
      const hash = nextAddress.length <= longestShared ? `#${nextAddress}` : "";
      nextAddress = null;
      if (hash !== location.hash) history.replaceState(null, "", hash === "" ? location.pathname : hash);
    });
  }
  nextAddress = query;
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

/// A question's arguments as a shell takes them, after `flame-odds`: each quoted where it holds
/// a blank or a sign a shell reads.
export function commandLine(args) {
  const quoted = (arg) => /^[\p{L}\p{N}_.,:=+%@/-]+$/u.test(arg) ? arg : `'${arg.replaceAll("'", "'\\''")}'`;
  return ["flame-odds", ...args.map(quoted)].join(" ");
}

/// Shares the answer through the device's share sheet, where the browser has one, with the
/// answer's headline as its text; elsewhere, or when the sheet fails, copies it and says so beside
/// the button. A sheet the player closes is no failure. From a page served over the web, what is
/// shared is its address; from a page opened from a file, whose address opens on no one else's
/// device, the question as a `flame-odds` command line, which the program and its dialogue take.
export async function shareAddress(event) {
  const button = event.currentTarget;
  const status = button.nextElementSibling;
  const answer = button.closest("section")?.querySelector(".answer");
  const headline = answer?.querySelector(".headline")?.textContent ?? "";
  const args = askedOf.get(answer) ?? sharedQuestion()?.args ?? [];
  const fromFile = location.protocol === "file:";
  const line = fromFile ? commandLine(args) : "";
  const address = `${location.origin}${location.pathname}#${new URLSearchParams(args.map((arg) => ["a", arg]))}`;
  const shared = fromFile ? { title: document.title, text: `${headline}\n${line}` }
                          : { title: document.title, text: headline, url: address };
  if (typeof navigator.share === "function") {
    try {
      await navigator.share(shared);
      status.textContent = "";
      return;
    } catch (error) {
      if (error?.name === "AbortError") return;
    }
  }
  try {
    await navigator.clipboard.writeText(fromFile ? line : shared.url);
    status.textContent = fromFile
      ? "파일에서 연 페이지의 주소는 다른 기기에서 열리지 않습니다: 같은 답을 묻는 flame-odds 명령줄을 복사했습니다."
      : "이 답의 주소를 복사했습니다. 붙여 넣어 보내면 같은 답이 열립니다.";
  } catch {
    status.textContent = fromFile ? "명령줄을 복사하지 못했습니다." : "주소를 복사하지 못했습니다. 주소 창의 주소를 복사해 보내세요.";
  }
}
