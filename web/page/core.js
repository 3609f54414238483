// The core: `globalThis.flame`, the small object through which the page, scripts and tests reach
// the core, every call through its one entry point. Every number shown comes from the core.

let core = null;
/// How `flame.ready` is settled, once `connect` has loaded the core.
let connected = null;

/// Calls `action` with `text` copied into the core's memory as UTF-8.
function withText(text, action) {
  const size = core.lengthBytesUTF8(text) + 1;
  const pointer = core._malloc(size);
  core.stringToUTF8(text, pointer, size);
  try {
    return action(pointer);
  } finally {
    core._free(pointer);
  }
}

/// The text at `pointer`, which the core made for the caller to free.
function takeText(pointer) {
  const text = core.UTF8ToString(pointer);
  core._free(pointer);
  return text;
}

/// Arguments for the core: each as its length in UTF-8 bytes, a colon and its text.
function encodedArguments(args) {
  return args.map((arg) => {
    const text = String(arg);
    return `${core.lengthBytesUTF8(text)}:${text}`;
  }).join("");
}

function requireCore() {
  if (core === null) throw new Error("flame: the core is not loaded yet; await flame.ready first");
}

/// The core's reply to `name` with `args`: {value} with the answer, or {problem} saying why
/// there is none.
function reply(name, args) {
  requireCore();
  return JSON.parse(withText(encodedArguments([name, ...args]),
                             (pointer) => takeText(core._flame_call(pointer))));
}

/// Calls the core's one entry point: `name` with `args`, counted in `flame.calls`.
function call(name, ...args) {
  flame.calls[name] = (flame.calls[name] ?? 0) + 1;
  return reply(name, args);
}

/// Every call answers in one of two shapes. A call on what the player wrote (conditions, a score,
/// a target, a question) answers {value} or {problem}, the problem in words for the player. A call
/// on what the page made itself (its own setting, a figure of the core's answer) answers its value
/// and throws when the core refuses it: that is the page's fault, never the player's.
function valueOrThrow(reply) {
  if ("problem" in reply) throw new RangeError(`flame: ${reply.problem}`);
  return reply.value;
}

/// A run's {status, out, err}, as the program would exit and write; a call the core could not
/// make is a failure, said in `err`.
function run(reply) {
  return reply.value ?? { status: 1, out: "", err: `${reply.problem}\n` };
}

/// A setting's level as the whole number the core reads.
const levelOf = (level) => String(Number(level) | 0);

export const flame = {
  /// How many times each of the core's calls has been made, by name: what the page's tests and
  /// timing count.
  calls: {},

  /// Resolves (to this object) once the core is loaded (see `connect`), or rejects when it cannot
  /// be.
  ready: new Promise((resolve, reject) => {
    connected = { resolve, reject };
  }),

  /// One roll: the report lines as the console program prints them, each ending in a line feed.
  roll(level, kind, item) {
    return valueOrThrow(call("roll", levelOf(level), kind, item))
      .split(/(?<=\n)/).filter((line) => line !== "");
  },

  /// `count` rolls at once, the newest `listed` of them (at most) kept whole, numbered from
  /// `first`, scored by `expression` ("" for none): {value: {reports, numbers, scores, best}},
  /// each listed roll's report as `roll` gives its lines and its number as the answers write a
  /// count ("1,001번"), every roll's score as they write it (`scores` null without an expression)
  /// and the best roll, {at, lines} (null without scores); or {problem} for an expression that does
  /// not read.
  rolls(level, kind, item, count, listed, first, expression) {
    const reply = call("rolls", levelOf(level), kind, item, count, listed, first, expression);
    if (!("value" in reply)) return reply;
    const lines = (report) => report.split(/(?<=\n)/).filter((line) => line !== "");
    const { reports, numbers, scores, best } = reply.value;
    return { value: { reports: reports.map(lines), numbers, scores,
                      best: best === null ? null : { at: best.at, lines: lines(best.report) } } };
  },

  /// flame-odds with these arguments: {status, out, err}, as the program would exit and write.
  odds(args) {
    if (!Array.isArray(args)) {
      return { status: 2, out: "", err: "flame-odds: 인수는 문자열의 배열로 주세요.\n" };
    }
    return run(call("odds", ...args));
  },

  /// A number as flame-odds' text writes it: `kind` is "count", "money", "percent" or "score",
  /// `exact` the number as the JSON gives it ("26/475", "13", "-12.5" for a score).
  readable(kind, exact) {
    return valueOrThrow(call("readable", kind, exact));
  },

  /// "레벨 200 · 무기 · 영환불", as the answers name a setting; without `item`, "레벨 200 · 무기",
  /// as comparisons of both flames name theirs; "" for none.
  settingLine(level, kind, item) {
    return valueOrThrow(call("setting_line", levelOf(level), kind, ...(item ? [item] : [])));
  },

  /// Conditions restated in the answers' words, from their texts read together as flame-odds
  /// reads its arguments: {value}, or {problem}.
  conditionsText(...texts) {
    return call("conditions_text", ...texts);
  },

  /// What a question's words ask, read alone: "stat", "score" (a weighted sum with no comparison,
  /// asked with --score) or "conditions".
  wordsAsk(words) {
    return valueOrThrow(call("words_ask", words));
  },

  /// The settings the core has tables for: {levels, kinds, flames}, each a list of names as the
  /// questions take them.
  settings() {
    return valueOrThrow(call("settings"));
  },

  /// A target as written in a field of its own ("공 142 이상", "600 이상", or a lone number for the
  /// score `expression` reaching it), as conditions: {value}, or {problem}.
  target(typed, expression) {
    return call("target", typed, expression);
  },

  /// Whether a roll's report lines (as `roll` gives them) meet `conditions`, as flame-odds reads
  /// them: {value: true or false}, or {problem}.
  meets(conditions, lines) {
    return call("meets", conditions, lines.join(""));
  },

  /// Rolls until a roll meets `conditions` (as flame-odds reads them), at most `most` times:
  /// {value: {uses, met, most, lines}}, the lines of the last roll as `roll` gives them; or
  /// {problem}.
  rollUntil(level, kind, item, conditions) {
    const reply = call("roll_until", levelOf(level), kind, item, conditions);
    if ("problem" in reply) return reply;
    const { uses, met, most, report } = reply.value;
    return { value: { uses, met, most, lines: report.split(/(?<=\n)/).filter((line) => line !== "") } };
  },

  /// Plays a run by its best rule: `args` ask a score's rule as `answer` takes them (uses, a
  /// budget, or a price and a worth). {value: {uses, stopped, score, lines}}: the uses made, whether
  /// the rule kept a roll before the uses ran out, the last roll's score and lines; or {problem}.
  rollByRule(args) {
    const reply = call("roll_by_rule", ...args);
    if ("problem" in reply) return reply;
    const { uses, stopped, score, report } = reply.value;
    return { value: { uses, stopped, score, lines: report.split(/(?<=\n)/).filter((line) => line !== "") } };
  },

  /// The score of a roll's report lines by a score expression: {value} as the answers write it,
  /// or {problem}.
  score(expression, lines) {
    return call("score", expression, lines.join(""));
  },

  /// A character's ready score for the item of `setting` (level, kind, flame), as `--main`,
  /// `--sub`, `--character` and `--rate` make it: {value: {expression, rates}} with its rates in
  /// words, or {problem}.
  readyScore(setting, { main, sub = "", totals = "", rates = [] }) {
    return call("ready_score", ...setting, main, sub, totals, ...rates);
  },

  /// The answer to the question that `args` ask, as flame-odds reads them, in the page's form:
  /// {value}, everything the page shows of the answer (its JSON with the words of each figure,
  /// the question in words, the text and its blocks), or {problem} said to the page's user.
  answer(args) {
    return call("answer", ...args);
  },

  /// The arguments that ask flame-odds the question that `line` asks of the item of `setting`
  /// (level, kind, flame), read as the dialogue reads its lines ("점수 600 이상", "예산5억"):
  /// {value: {args}} or {problem}. `fields` are the options of the page's fields as flame-odds
  /// takes them: the ready score's (--main, --sub, --character, --rate) make the score the line
  /// ranks by when it gives none, as the dialogue's 주스탯 does; any other is added where the
  /// line gives none of it.
  lineArgs(setting, line, fields = []) {
    return call("line_args", ...setting, line, ...fields);
  },

  /// The setting of a pasted screen of the console program, read from the answers typed after its
  /// setting prompts without rating anything: {level, kind, flame}, or null when it holds none.
  pastedSetting(text) {
    return valueOrThrow(call("pasted_setting", text));
  },

  /// A roll in hand in its item's run, kept in `journal` (the text of the page's journal, one
  /// entry a line, as flame-odds' file holds them): `counting` counts the paste's rolls as uses
  /// (each once), else nothing is counted (a field of the run changed); `fresh` starts a new run
  /// where the item's last would go on. `args` ask the rated roll as `answer` takes them, the
  /// run's plan among them. {value: {answer, item, counted, note, entries, line, shown, left}}:
  /// the answer rated with what the run has left, the item's name in the journal, the rolls
  /// counted, why none were ("" when they were), the journal's new lines, the run's line and
  /// whether it is worth showing, and what is left as arguments; or {problem}.
  runRoll(counting, fresh, journal, item, args) {
    return call("run_roll", counting ? "count" : "look", fresh ? "new" : "on", journal, item, ...args);
  },

  /// Rates a roll in a run once, as a paste does, counting and keeping nothing and its answer
  /// unused (nor counted in `calls`): the browser compiles each function of the core as it is
  /// first called, which would make the player's first paste three times as slow. The core's
  /// reply, as `runRoll`'s.
  warmUp() {
    return reply("run_roll", ["look", "new", "", "", "200", "무기", "영환불", "--roll", "STR : +79", "DEX : +24",
                       "착용 레벨 감소 : -25", "보스 몬스터 공격 시 데미지 : +12%", "--main", "STR",
                       "--uses", "16", "--price", "3000만"]);
  },

  /// The journal (its text) as flame-odds shows it, of `item` ("" for the item the player named
  /// not), or of every item when `item` is null: {json, text}.
  journalView(journal, item) {
    return valueOrThrow(call("journal_view", journal, ...(item === null ? [] : [item])));
  },

  /// The journal's items for a set, the one used last first: [{name, item}], each item in full as
  /// `--item` takes it (its setting and its last roll).
  setItems(journal) {
    return valueOrThrow(call("set_items", journal)).items;
  },

  /// What a journal brought from elsewhere (`brought`, a file's text) adds to `journal`: {lines,
  /// damaged}, the entries it lacks as the file holds them, and its lines that are no entry named
  /// as the journal's text names them ("" for none).
  journalImport(journal, brought) {
    return valueOrThrow(call("journal_import", journal, brought));
  },
};
globalThis.flame = flame;

/// Loads the core by `create` (the `createFlameCore` of the core's script), with `wasm` (its
/// WebAssembly's bytes, or a promise of them), once: `flame.ready` resolves when it is loaded. The
/// page's script runs before the core's script is read, and connects once the whole page is.
export function connect(create, wasm) {
  if (connected === null) return flame.ready;
  const { resolve, reject } = connected;
  connected = null;
  Promise.resolve(wasm).then((wasmBinary) => create({ wasmBinary })).then((loaded) => {
    core = loaded;
    globalThis.flameCoreLoadedMs = performance.now();  // for the page's timing benchmark
    resolve(flame);
  }).catch(reject);
  return flame.ready;
}

/// The core's WebAssembly from the text the page keeps it as: gzip-compressed, in base64.
export async function unpackedCore(text) {
  const packed = typeof Uint8Array.fromBase64 === "function"
    ? Uint8Array.fromBase64(text)
    : Uint8Array.from(atob(text), (letter) => letter.charCodeAt(0));
  const unpacked = new Blob([packed]).stream().pipeThrough(new DecompressionStream("gzip"));
  return new Uint8Array(await new Response(unpacked).arrayBuffer());
}
