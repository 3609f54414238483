// What the page shows as it opens, before its core is loaded, as the core answers it: the stat
// table of each setting the page offers, as JSON that the page keeps to fill its table for the
// setting chosen; and the page's template with its choices of setting and the stat table of its
// opening setting (the one each choice's `data-opens` names) written in, so that the page shows
// them before any of its scripts runs. Both in ASCII alone: a page whose bytes are all ASCII is
// decoded faster as it is read (and so the first answer comes sooner), and its Korean stands in it
// as character references (as \u escapes in the JSON). Run by the build, with the core's script
// and WebAssembly as the page runs them:
//   node stat_tables.mjs --core flame_core.js --wasm flame_core.wasm --template page.html
//        --output stat_tables.json --page-output page_opening.html

import { readFileSync, writeFileSync } from "node:fs";
import { parseArgs } from "node:util";
import vm from "node:vm";
import { connect, flame } from "./page/core.js";
import { choicesMarkup, settingKey, statRows, statTableMarkup } from "./page/stat_table.js";

const { values } = parseArgs({
  options: { core: { type: "string" }, wasm: { type: "string" }, template: { type: "string" },
             output: { type: "string" }, "page-output": { type: "string" } },
});
for (const name of ["core", "wasm", "template", "output", "page-output"]) {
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
writeFileSync(values.output, JSON.stringify(tables).replace(/[^\0-\x7f]/g,
  (unit) => `\\u${unit.charCodeAt(0).toString(16).padStart(4, "0")}`));

/// `template` with `found` replaced by what `make` makes of its match; refused when it is missing.
function fill(template, found, make) {
  if (!found.test(template)) throw new Error(`stat_tables.mjs: the template has no ${found}`);
  return template.replace(found, make);
}

let page = readFileSync(values.template, "utf8");
const opening = [];
for (const [id, names] of [["level", settings.levels], ["kind", settings.kinds], ["flame", settings.flames]]) {
  page = fill(page, new RegExp(`(<select id="${id}" data-opens="([^"]*)">)(</select>)`), (all, open, chosen, close) => {
    if (!names.includes(chosen)) throw new Error(`stat_tables.mjs: the page opens with ${id} ${chosen}, which it does not offer`);
    opening.push(chosen);
    return open + choicesMarkup(names, chosen) + close;
  });
}
page = fill(page, /(<table id="stat-table"[^>]*)(><\/table>)/, (all, open, close) =>
  `${open} data-setting="${settingKey(opening)}">${statTableMarkup(tables[settingKey(opening)])}</table>`);
// Its style is hashed as it stands, and character references mean nothing in it.
const [style] = page.match(/<style>[^]*?<\/style>/) ?? [""];
if (/[^\0-\x7f]/.test(style)) throw new Error("stat_tables.mjs: the page's style must be ASCII");
writeFileSync(values["page-output"], page.replace(/[^\0-\x7f]/gu,
  (character) => `&#x${character.codePointAt(0).toString(16)};`));
