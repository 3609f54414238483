// flame-odds' JSON against its published schema (docs/flame-odds.schema.json), with a real
// JSON Schema 2020-12 validator: every golden JSON answer, the answers of the built program to a
// table of questions of every kind, and broken answers, which the schema must refuse.
//   node tests/json_schema_test.mjs --odds build-dev/flame-odds
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import Ajv2020 from "ajv/dist/2020.js";

const root = join(dirname(fileURLToPath(import.meta.url)), "..");
const odds = process.argv[process.argv.indexOf("--odds") + 1];
assert.ok(process.argv.includes("--odds") && odds, "usage: json_schema_test.mjs --odds FLAME_ODDS");

const schema = JSON.parse(readFileSync(join(root, "docs/flame-odds.schema.json"), "utf8"));
// Unknown keywords are refused; a key required in one part of a kind and declared in another is
// how the kinds share their parts.
const validate = new Ajv2020({ allErrors: true, strictSchema: true, strictRequired: false, strictTypes: false })
  .compile(schema);

function check(answer, what) {
  assert.ok(validate(answer), `${what}: ${JSON.stringify(validate.errors, null, 1)}`);
}

// The golden JSON answers: the standard output of each recording.
const golden = join(root, "tests/golden");
const recorded = readdirSync(golden).filter((name) => name.endsWith("_json.txt"));
assert.ok(recorded.length >= 10, "the golden JSON answers are missing");
for (const name of recorded) {
  const text = readFileSync(join(golden, name), "utf8");
  const out = text.split("--- standard output\n")[1].split("\n--- standard error")[0];
  check(JSON.parse(out), name);
}

// The program's own answers to questions of every kind, prices and uses included.
const questions = [
  ["150", "방어구", "강환불"],
  ["200", "무기", "영환불", "공격력"],
  ["200", "무기", "영환불", "이동속도"],
  ["200", "무기", "영환불", "공격력142이상", "--uses", "5", "--price", "3000만"],
  ["200", "무기", "영환불", "보공 30퍼 이상", "이속 5 이상"],
  ["200", "무기", "--compare", "공 142+", "--uses", "3", "--price", "강환불=1000만", "--price", "영환불=3000만"],
  ["200", "무기", "--compare", "공격력182이상", "--price", "강환불=1억", "--price", "영환불=1억"],
  ["200", "무기", "--compare", "보공 50 이상"],
  ["150", "방어구", "강환불", "--roll", "STR : +48", "DEX : +32", "INT : +40", "--score", "STR+0.5DEX", "--uses", "3", "--price", "1억"],
  ["150", "방어구", "강환불", "--roll", "STR +1"],
  ["150", "방어구", "강환불", "--score", "STR+2DEX+3INT+5LUK+0.07최대HP+4공격력"],
  ["150", "방어구", "강환불", "--score", "0*STR"],
  ["160", "무기", "강환불", "--main", "INT", "--character", "주스탯 20000 마력 3000", "--rate", "보공 1% = 마력 2", "--uses", "5"],
  ["--item", "모자 160 방어구 강환불 40", "--item", "검 200 무기 영환불 STR 79 DEX 24 착감 -25 보공 12%", "--main", "STR", "--sub", "DEX",
   "--price", "강환불=3000만", "--price", "영환불=5000만", "--budget", "20억"],
];
const answers = questions.map((args) => {
  const answer = JSON.parse(execFileSync(odds, [...args, "--json"], { encoding: "utf8" }));
  check(answer, args.join(" "));
  return answer;
});

// The journal: each line a roll kept in a run rated on the command line, and the journal read
// back as JSON.
const folder = mkdtempSync(join(tmpdir(), "flame-schema-journal-"));
const env = { ...process.env, FLAME_JOURNAL_DIR: folder };
delete env.FLAME_NO_JOURNAL;
for (const roll of ["STR 79 DEX 24 착감 -25 보공 12%", "DEX 24 STR 79 보공 12% 착감 -25"]) {
  execFileSync(odds, ["200", "무기", "영환불", "--main", "STR", "--budget", "5억", "--price", "3000만",
                      "--equipment", "모자", "--roll", roll], { env, encoding: "utf8" });
}
const entry = new Ajv2020({ strictSchema: true, strictRequired: false, strictTypes: false })
  .addSchema(schema).getSchema(`${schema.$id}#/$defs/journal_entry`);
const kept = readFileSync(join(folder, "journal.jsonl"), "utf8").split("\n").filter((line) => line);
assert.equal(kept.length, 2);
for (const line of kept) assert.ok(entry(JSON.parse(line)), JSON.stringify(entry.errors));
assert.equal(entry({ ...JSON.parse(kept[0]), journal: 2 }), false, "a journal line of another version was accepted");
const journal = JSON.parse(execFileSync(odds, ["--journal", "--json"], { env, encoding: "utf8" }));
check(journal, "--journal --json");
assert.equal(journal.items[0].uses, 2);
rmSync(folder, { recursive: true });

// Broken answers are refused: a kind left out or unknown, a key the schema does not know, a
// fraction that is no fraction, a kind with another kind's keys, a required key missing.
const conditions = answers[3];
const broken = [
  (({ question, ...rest }) => rest)(conditions),
  { ...conditions, question: "conditions_and_more" },
  { ...conditions, unexpected: 1 },
  { ...conditions, chance: { fraction: "26/0x", decimal: 0.05 } },
  { ...answers[0], chance: conditions.chance },
  (({ roll, ...rest }) => rest)(answers[8]),
  { ...answers[5], flame: "영환불" },
  // A set's plan with a budget lacks the budget's chance, or an item its decision.
  { ...answers[13], plan: (({ budget_lasts, ...rest }) => rest)(answers[13].plan) },
  { ...answers[13], plan: { ...answers[13].plan, items: [(({ flame, ...rest }) => rest)(answers[13].plan.items[0])] } },
];
for (const [i, answer] of broken.entries()) {
  assert.equal(validate(answer), false, `broken answer ${i} was accepted`);
}
console.log(`the schema holds ${recorded.length} golden answers and ${answers.length} fresh ones, and refuses ${broken.length} broken ones`);
