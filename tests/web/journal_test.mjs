// The page's journal and the terminal's are one format: the page's core reads the terminal's
// journal (a fixture with a torn line, a Windows line end and an entry of a later version) as
// flame-odds reads it, flame-odds reads what the page keeps and goes on with its run, and a file
// brought to the page adds what the page lacks, once.
//   node journal_test.mjs --core flame_core.js --wasm flame_core.wasm --odds flame-odds
//        --fixture journal.jsonl
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, test } from "node:test";
import vm from "node:vm";
import { connect, flame } from "../../web/page/core.js";
import { option } from "./support.mjs";

const context = vm.createContext({ WebAssembly, performance, TextDecoder, TextEncoder, URL, crypto });
vm.runInContext(readFileSync(option("core"), "utf8"), context);
await connect(context.createFlameCore, readFileSync(option("wasm")));
const odds = path.resolve(option("odds"));
const fixture = readFileSync(option("fixture"), "utf8");

const folder = mkdtempSync(path.join(tmpdir(), "flame-journal-test-"));
after(() => rmSync(folder, { recursive: true, force: true }));

/// flame-odds' journal, kept in `folder`, with its arguments after --journal.
function terminal(...args) {
  const env = { ...process.env, LC_ALL: "C.UTF-8", FLAME_JOURNAL_DIR: folder };
  delete env.FLAME_NO_JOURNAL;
  const shown = spawnSync(odds, ["--journal", ...args], { encoding: "utf8", env });
  assert.equal(shown.stderr, "");
  return shown.stdout;
}

test("the terminal's journal shows the same on the page, damaged lines named alike", () => {
  copyFileSync(option("fixture"), path.join(folder, "journal.jsonl"));
  for (const item of [null, "모자", "검"]) {
    const item_args = item === null ? [] : [item];
    const page = flame.journalView(fixture, item);
    assert.equal(page.text, terminal(...item_args, "--detail"));
    assert.deepEqual(page.json, JSON.parse(terminal(...item_args, "--json")));
  }
  assert.deepEqual(flame.journalView(fixture, null).json.damaged.map((damaged) => damaged.line), [2, 4]);
});

test("a run the page keeps goes on from the terminal's, and the terminal reads it back", () => {
  // The fixture's last run of 검: a budget of 5억 at 3,000만 a use, one roll counted.
  let journal = fixture;
  const plan = ["200", "무기", "영환불", "--main", "STR", "--budget", "5억", "--price", "3000만"];
  const rolls = [1, 2, 3].map(() => flame.roll(200, "무기", "영환불").join(""));
  for (const [i, roll] of rolls.entries()) {
    const { value } = flame.runRoll(true, false, journal, "검", [...plan, "--roll", roll]);
    assert.equal(value.counted, 1);
    assert.equal(value.line, `검: ${i + 2}번 씀 (${["6,000만", "9,000만", "1억 2,000만"][i]}), 남은 예산 `
                 + `${["4억 4,000만", "4억 1,000만", "3억 8,000만"][i]} = ${14 - i}번, 한 번에 3,000만`);
    journal += value.entries.join("");
  }
  writeFileSync(path.join(folder, "journal.jsonl"), journal);
  const [sword] = JSON.parse(terminal("검", "--json")).items;
  assert.equal(sword.uses, 4);
  assert.equal(sword.spent, 120_000_000);
  assert.deepEqual(sword.rolls.slice(1).map((roll) => roll.lines.join("\n") + "\n"), rolls);
  assert.deepEqual(flame.journalView(journal, "검").json, JSON.parse(terminal("검", "--json")));
});

test("a journal file brought to the page adds what it lacks, once, and names what it passes over", () => {
  const brought = flame.journalImport("", fixture);
  assert.equal(brought.lines.length, 3);
  assert.match(brought.damaged, /^기록의 2번째 줄은 읽을 수 없어 건너뛰었습니다/);
  assert.match(brought.damaged, /기록의 4번째 줄은 읽을 수 없어 건너뛰었습니다 \(지우지 않았습니다\): 이 프로그램이\n  모르는 판의 기록입니다/);
  const kept = brought.lines.map((line) => `${line}\n`).join("");
  assert.deepEqual(flame.journalImport(kept, fixture).lines, []);
  assert.deepEqual(flame.journalView(kept, null).json.items, flame.journalView(fixture, null).json.items);
});

test("the page's warm-up rates a roll in a run as a paste does, and counts and keeps nothing", () => {
  const calls = { ...flame.calls };
  const { value } = flame.warmUp();
  assert.equal(value.counted, 0);
  assert.deepEqual(value.entries, []);
  assert.match(value.answer.score.decision.verdict_words, /^(계속하세요|멈추세요)/);
  assert.deepEqual(flame.calls, calls);
});
