// The core's WebAssembly as the page keeps it: compressed with gzip (which browsers decompress
// themselves, with DecompressionStream) and written in base64, for a <script> data block. The
// page is one file that the browser reads whole before its first answer, so every byte of it
// counts. Run by the build:
//   node pack_core.mjs --wasm flame_core.wasm --output flame_core.wasm.gz.base64

import { readFileSync, writeFileSync } from "node:fs";
import { parseArgs } from "node:util";
import { constants, gzipSync } from "node:zlib";

const { values } = parseArgs({ options: { wasm: { type: "string" }, output: { type: "string" } } });
for (const name of ["wasm", "output"]) {
  if (values[name] === undefined) throw new Error(`pack_core.mjs: --${name} is missing`);
}
const packed = gzipSync(readFileSync(values.wasm), { level: constants.Z_BEST_COMPRESSION });
writeFileSync(values.output, packed.toString("base64"));
