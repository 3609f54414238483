// Joins the page's modules (web/page/*.js, each saying with import and export what it uses and
// gives) into the scripts the page holds inline, one for each module that starts one (its entry):
// esbuild orders each script's modules by their imports and leaves the imports and exports out. A
// module that two scripts import is in both. A circle of imports is refused, as is a module that
// no import reaches, so that the order of the modules is their imports' and nothing else.
//   node bundle_page.mjs --entry page/opening.js --output opening_script.js \
//                        --entry page/wiring.js --output page_script.js
import { build } from "esbuild";
import { readdirSync, writeFileSync } from "node:fs";
import { basename, dirname, relative, resolve } from "node:path";
import { parseArgs } from "node:util";

const { values: options } = parseArgs({
  options: { entry: { type: "string", multiple: true },
             output: { type: "string", multiple: true } },
});
if (!options.entry || !options.output || options.entry.length !== options.output.length) {
  console.error("usage: node bundle_page.mjs --entry page/start.js --output script.js "
                + "[--entry ... --output ...]");
  process.exit(2);
}

const entries = options.entry.map((entry) => resolve(entry));
const results = await Promise.all(entries.map((entry) => build({
  entryPoints: [entry],
  bundle: true,
  format: "iife",
  // The whole page is read before its first answer shows: its scripts in ASCII (their Korean as
  // \u escapes), which the browser decodes faster, and without the spaces and comments of the
  // modules, their names kept for a readable stack.
  charset: "ascii",
  minifyWhitespace: true,
  minifySyntax: true,
  banner: {
    js: `// The page's script from ${basename(entry)}: its modules, joined by their imports when the `
        + `page was put together.\n"use strict";`,
  },
  write: false,
  metafile: true,
  logLevel: "error",
})));

// The modules and what each imports, by path relative to the working folder, as esbuild names them.
const imports = new Map(results.flatMap((result) => Object.entries(result.metafile.inputs))
  .map(([path, input]) => [resolve(path), input.imports.map((imported) => resolve(imported.path))]));

/// A circle of imports from `start`, as the modules along it; null when there is none.
function circleFrom(start) {
  const path = [];
  const state = new Map();  // 1: on the path now, 2: done
  const visit = (module) => {
    state.set(module, 1);
    path.push(module);
    for (const next of imports.get(module) ?? []) {
      if (state.get(next) === 1) return [...path.slice(path.indexOf(next)), next];
      if (!state.has(next)) {
        const found = visit(next);
        if (found) return found;
      }
    }
    path.pop();
    state.set(module, 2);
    return null;
  };
  return visit(start);
}

for (const entry of entries) {
  const circle = circleFrom(entry);
  if (circle) {
    console.error(`The page's modules import each other in a circle: ${circle.map((module) => basename(module)).join(" -> ")}`);
    process.exit(1);
  }
}
const folder = dirname(entries[0]);
const unreached = readdirSync(folder).filter((name) => name.endsWith(".js"))
  .map((name) => resolve(folder, name)).filter((module) => !imports.has(module));
if (unreached.length > 0) {
  console.error(`No import reaches ${unreached.map((module) => relative(process.cwd(), module)).join(", ")}: ` +
                `import it where it is used, or remove it.`);
  process.exit(1);
}
results.forEach((result, i) => writeFileSync(options.output[i], result.outputFiles[0].text));
