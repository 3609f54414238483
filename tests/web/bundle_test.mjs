// The join of the page's modules refuses what would make their order a guess: a circle of
// imports, and a module that no import reaches. A sound set is joined with its imports and
// exports left out, each module before the ones that import it.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

const bundler = join(dirname(fileURLToPath(import.meta.url)), "../../web/bundle_page.mjs");

/// Joins `modules` ({name: source}) into a script from each of `entries`: {status, stderr,
/// script, scripts}, `script` being the first entry's.
function join_(modules, entries = ["start.js"]) {
  const folder = mkdtempSync(join(tmpdir(), "page-modules-"));
  for (const [name, source] of Object.entries(modules)) writeFileSync(join(folder, name), source);
  const outputs = entries.map((entry) => join(folder, `${entry}.out`));
  const run = spawnSync(process.execPath,
                        [bundler, ...entries.flatMap((entry, i) => ["--entry", join(folder, entry), "--output", outputs[i]])],
                        { encoding: "utf8" });
  const scripts = run.status === 0 ? outputs.map((output) => readFileSync(output, "utf8")) : [];
  return { status: run.status, stderr: run.stderr, script: scripts[0] ?? "", scripts };
}

test("modules are joined in the order of their imports", () => {
  const joined = join_({
    "start.js": 'import { shown } from "./show.js";\nshown("start");\n',
    "show.js": 'import { word } from "./words.js";\nexport function shown(x) { return word() + x; }\n',
    "words.js": 'export function word() { return "말"; }\n',
  });
  assert.equal(joined.status, 0, joined.stderr);
  assert.ok(joined.script.startsWith("// The page"));
  assert.ok(!/^\s*(import|export)\b/m.test(joined.script));
  assert.ok(joined.script.indexOf("function word") < joined.script.indexOf("function shown"));
  assert.ok(joined.script.indexOf("function shown") < joined.script.indexOf('shown("start")'));
});

test("a circle of imports is refused, naming it", () => {
  const joined = join_({
    "start.js": 'import { a } from "./a.js";\na();\n',
    "a.js": 'import { b } from "./b.js";\nexport function a() { return b(); }\n',
    "b.js": 'import { a } from "./a.js";\nexport function b() { return a; }\n',
  });
  assert.equal(joined.status, 1);
  assert.match(joined.stderr, /circle: a\.js -> b\.js -> a\.js/);
});

test("a module that no import reaches is refused, naming it", () => {
  const joined = join_({ "start.js": "globalThis.x = 1;\n", "forgotten.js": "export const y = 2;\n" });
  assert.equal(joined.status, 1);
  assert.match(joined.stderr, /forgotten\.js/);
});

test("each entry starts a script of its own, with every module it imports; a module of one is not unreached", () => {
  const joined = join_({
    "opening.js": 'import { word } from "./words.js";\nglobalThis.first = word();\n',
    "start.js": 'import { word } from "./words.js";\nimport { later } from "./later.js";\nlater(word());\n',
    "words.js": 'export function word() { return "말"; }\n',
    "later.js": 'export function later(x) { globalThis.last = x; }\n',
  }, ["opening.js", "start.js"]);
  assert.equal(joined.status, 0, joined.stderr);
  const [opening, page] = joined.scripts;
  assert.ok(opening.includes("function word") && page.includes("function word"));
  assert.ok(!opening.includes("function later") && page.includes("function later"));
});
