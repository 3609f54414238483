// The stat table of each setting the page offers, as the core answers it: JSON that the page
// keeps, to fill its table as it opens, before its core is loaded. Run by the build, with the
// core's script and WebAssembly as the page runs them and the page's template, whose choices name
// the settings:
//   node stat_tables.mjs --core flame_core.js --wasm flame_core.wasm --page page.html \
//                        --output stat_tables.json

import { readFileSync, writeFileSync } from "node:fs";
import { parseArgs } from "node:util";
import vm from "node:vm";
import { connect, flame } from "./page/core.js";
import { settingKey, statRows } from "./page/stat_table.js";

const { values } = parseArgs({
  options: { core: { type: "string" }, wasm: { type: "string" }, page: { type: "string" },
             output: { type: "string" } },
});
for (const name of ["core", "wasm", "page", "output"]) {
  if (values[name] === undefined) throw new Error(`stat_tables.mjs: --${name} is missing`);
}

// The core's script defines createFlameCore, as it does in the page.
const context = vm.createContext({ WebAssembly, performance, TextDecoder, TextEncoder, URL });
vm.runInContext(readFileSync(values.core, "utf8"), context, { filename: values.core });
await connect(context.createFlameCore, readFileSync(values.wasm));

/// The choices of the template's <select id="id">, in its order.
function choices(template, id) {
  const select = template.match(new RegExp(`<select id="${id}">(.*?)</select>`, "s"));
  if (select === null) throw new Error(`stat_tables.mjs: the page has no choice of ${id}`);
  return [...select[1].matchAll(/<option[^>]*>([^<]*)<\/option>/g)].map((option) => option[1]);
}

const template = readFileSync(values.page, "utf8");
const tables = {};
for (const level of choices(template, "level")) {
  for (const kind of choices(template, "kind")) {
    for (const flameKind of choices(template, "flame")) {
      const args = [level, kind, flameKind];
      const reply = flame.answer(args);
      if (!("value" in reply)) {
        throw new Error(`stat_tables.mjs: ${args.join(" ")}: ${reply.problem}`);
      }
      tables[settingKey(args)] = statRows(reply.value);
    }
  }
}
writeFileSync(values.output, JSON.stringify(tables));
