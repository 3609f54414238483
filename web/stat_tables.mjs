// The settings the page offers and the stat table of each, as the core answers them: JSON that
// the page keeps, to fill its choices of setting and its table as it opens, before its core is
// loaded. Run by the build, with the core's script and WebAssembly as the page runs them:
//   node stat_tables.mjs --core flame_core.js --wasm flame_core.wasm --output stat_tables.json

import { readFileSync, writeFileSync } from "node:fs";
import { parseArgs } from "node:util";
import vm from "node:vm";
import { connect, flame } from "./page/core.js";
import { settingKey, statRows } from "./page/stat_table.js";

const { values } = parseArgs({
  options: { core: { type: "string" }, wasm: { type: "string" }, output: { type: "string" } },
});
for (const name of ["core", "wasm", "output"]) {
  if (values[name] === undefined) throw new Error(`stat_tables.mjs: --${name} is missing`);
}

// The core's script defines createFlameCore, as it does in the page.
const context = vm.createContext({ WebAssembly, performance, TextDecoder, TextEncoder, URL });
vm.runInContext(readFileSync(values.core, "utf8"), context, { filename: values.core });
await connect(context.createFlameCore, readFileSync(values.wasm));

const settings = flame.settings();
const tables = {};
for (const level of settings.levels) {
  for (const kind of settings.kinds) {
    for (const flameKind of settings.flames) {
      const args = [level, kind, flameKind];
      const reply = flame.answer(args);
      if (!("value" in reply)) {
        throw new Error(`stat_tables.mjs: ${args.join(" ")}: ${reply.problem}`);
      }
      tables[settingKey(args)] = statRows(reply.value);
    }
  }
}
writeFileSync(values.output, JSON.stringify({ settings, tables }));
