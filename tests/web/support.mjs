// What the page's browser tests share: their options, the native program whose answers the page
// must repeat, and the installable site served as a static host would serve it.

import { spawnSync } from "node:child_process";
import http from "node:http";
import { readFile } from "node:fs/promises";
import path from "node:path";

/// The value after `--name` on the command line, or `fallback`.
export function option(name, fallback) {
  const at = process.argv.indexOf(`--${name}`);
  if (at === -1 || at + 1 >= process.argv.length) {
    if (fallback !== undefined) return fallback;
    throw new Error(`missing --${name}`);
  }
  return process.argv[at + 1];
}

/// The native flame-odds at `program`: its text answer (standard output) and its JSON.
export function nativeOdds(program) {
  // The page lays out the whole of every answer: the native program is asked for the whole too.
  const text = (args, input) => spawnSync(program, ["--detail", ...args], {
    input, encoding: "utf8", env: { ...process.env, LC_ALL: "C.UTF-8" },
  }).stdout;
  return { text, json: (args, input) => JSON.parse(text([...args, "--json"], input)) };
}

/// A screen of the console program as a player would paste it: two rolls, the last one rated.
export const pastedScreen = "레벨을 입력하세요: 200\n아이템의 종류를 입력하세요 [방어구/무기]: 무기\n"
  + "환생의 불꽃의 종류를 입력하세요 [강환불/영환불]: 영환불\n\nSTR : +12\nDEX : +12\nINT : +12\n\n"
  + "계속 진행하시겠습니까? [y/n] y\nSTR : +79\nDEX : +24\n착용 레벨 감소 : -25\n"
  + "보스 몬스터 공격 시 데미지 : +12%\n\n계속 진행하시겠습니까? [y/n] n\n";

/// Serves the site's folder at `sitePath` over HTTP on 127.0.0.1, as any static host would:
/// {server, url}.
export async function serveSite(sitePath) {
  const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
                  ".webmanifest": "application/manifest+json", ".png": "image/png" };
  const server = http.createServer(async (request, response) => {
    const name = new URL(request.url, "http://site").pathname.replace(/\/$/, "/index.html");
    const file = path.join(sitePath, path.normalize(name));
    try {
      if (!file.startsWith(sitePath + path.sep)) throw new Error("outside the site");
      const body = await readFile(file);
      response.writeHead(200, { "Content-Type": types[path.extname(file)] ?? "application/octet-stream" });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}
