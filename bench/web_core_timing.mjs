// The page's core in Node, without a page: its WebAssembly's size, and how long the page's own calls
// take on a few answers, for one or more builds of the core measured in turns (each in a process of
// its own, the builds' order turned about every round), so that what one build does to another's
// times evens out.
//   node bench/web_core_timing.mjs [--rounds 3] [--repeats 15] BUILD_DIR...
// Each BUILD_DIR is a web build's folder (build-web), with web/flame_core.js and its .wasm. Prints
// for each build its bytes and, for each answer, the median of its rounds' medians in milliseconds.
import { spawnSync } from "node:child_process";
import { readFileSync, statSync } from "node:fs";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import vm from "node:vm";

const here = path.dirname(fileURLToPath(import.meta.url));

/// The answers timed: the page's calls as the page makes them, each named for the table.
const answers = [
  ["stats", (flame) => flame.odds(["200", "무기", "영환불"])],
  ["rated", (flame) => flame.odds(["200", "무기", "영환불", "--roll", "STR : +79", "DEX : +24",
                                   "착용 레벨 감소 : -25", "보스 몬스터 공격 시 데미지 : +12%",
                                   "--main", "STR", "--sub", "DEX"])],
  ["score", (flame) => flame.odds(["200", "무기", "영환불", "--main", "LUK", "--sub", "DEX"])],
  ["verdict", (flame) => flame.odds(["200", "무기", "영환불", "--roll", "STR : +79", "DEX : +24",
                                     "착용 레벨 감소 : -25", "보스 몬스터 공격 시 데미지 : +12%",
                                     "--main", "STR", "--sub", "DEX", "--uses", "16"])],
  ["set", (flame) => flame.odds(["--item", "모자 160 방어구 강환불 120", "--item", "장갑 160 방어구 강환불 60",
                                 "--item", "신발 160 방어구 영환불 150", "--main", "LUK",
                                 "--price", "강환불=3000만", "--price", "영환불=5000만", "--budget", "30억"])],
  ["JSON", (flame) => flame.answer(["200", "무기", "영환불", "--main", "LUK", "--sub", "DEX"])],
];

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

/// In a child: loads one build's core and prints each answer's median time as JSON.
async function measure(build, repeats) {
  const { connect, flame } = await import(pathToFileURL(path.join(here, "../web/page/core.js")));
  const context = vm.createContext({ WebAssembly, performance, TextDecoder, TextEncoder, URL, crypto });
  vm.runInContext(readFileSync(path.join(build, "web/flame_core.js"), "utf8"), context);
  await connect(context.createFlameCore, readFileSync(path.join(build, "web/flame_core.wasm")));
  const times = {};
  for (const [name, ask] of answers) {
    const reply = ask(flame);
    if (reply.status !== undefined && reply.status !== 0) throw new Error(`${name}: ${reply.err}`);
    if (reply.problem !== undefined) throw new Error(`${name}: ${reply.problem}`);
    const taken = [];
    for (let i = 0; i < repeats; ++i) {
      const start = performance.now();
      ask(flame);
      taken.push(performance.now() - start);
    }
    times[name] = median(taken);
  }
  process.stdout.write(JSON.stringify(times));
}

function option(args, name, fallback) {
  const at = args.indexOf(name);
  if (at < 0) return fallback;
  const [, value] = args.splice(at, 2);
  return Number(value);
}

const args = process.argv.slice(2);
if (args[0] === "--child") {
  await measure(args[1], Number(args[2]));
} else {
  const rounds = option(args, "--rounds", 3);
  const repeats = option(args, "--repeats", 15);
  if (args.length === 0) {
    process.stderr.write("usage: node bench/web_core_timing.mjs [--rounds N] [--repeats N] BUILD_DIR...\n");
    process.exit(2);
  }
  const runs = new Map(args.map((build) => [build, []]));
  for (let round = 0; round < rounds; ++round) {
    const order = round % 2 === 0 ? args : [...args].reverse();
    for (const build of order) {
      const child = spawnSync(process.execPath, [fileURLToPath(import.meta.url), "--child", build, String(repeats)],
                              { encoding: "utf8" });
      if (child.status !== 0) throw new Error(`${build}: ${child.stderr}`);
      runs.get(build).push(JSON.parse(child.stdout));
    }
  }
  console.log(`| build | its WebAssembly | ${answers.map(([name]) => name).join(" | ")} |`);
  console.log(`| --- | --- | ${answers.map(() => "---").join(" | ")} |`);
  for (const [build, measured] of runs) {
    const bytes = statSync(path.join(build, "web/flame_core.wasm")).size.toLocaleString("en");
    const cells = answers.map(([name]) => median(measured.map((times) => times[name])).toFixed(2));
    console.log(`| ${build} | ${bytes} bytes | ${cells.join(" | ")} |`);
  }
}
