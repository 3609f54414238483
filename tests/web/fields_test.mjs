// What the page reads from its fields and keeps on the device, with the few elements it reads
// standing in for the page: which arguments a rated roll is sent with, and which kept or shared
// values its choices take.
import assert from "node:assert/strict";
import { beforeEach, test } from "node:test";

import { decisionArgs, otherPriceHint, priceArgs, pricesArgs, scoreArgs } from "../../web/page/args.js";
import {
  commandLine, keepFields, keptFields, rememberQuestion, restoreFields, restoreSetting, sharedQuestion, stored,
  takeSharedSetting,
} from "../../web/page/memory.js";

/// The page's fields and choices by id: a field holds a value, a choice offers its options.
let fields;
const choice = (values, value) => ({ options: values.map((v) => ({ value: v })), value });
globalThis.document = { getElementById: (id) => fields[id] };
const kept = new Map();
globalThis.location = { hash: "", pathname: "/flame.html" };
globalThis.history = {
  replaceState: (state, title, address) => { location.hash = address.startsWith("#") ? address : ""; },
};
globalThis.localStorage = { getItem: (key) => kept.get(key) ?? null, setItem: (key, value) => kept.set(key, value) };

beforeEach(() => {
  kept.clear();
  fields = {
    "level": choice(["150", "160", "200"], "200"),
    "kind": choice(["방어구", "무기"], "무기"),
    "flame": choice(["강환불", "영환불"], "영환불"),
    "main-stat": choice(["", "STR", "DEX", "INT", "LUK"], "LUK"),
    "sub-stat": choice(["", "STR", "DEX", "INT", "LUK"], ""),
    "character-totals": { value: "" },
    "score-rates": { value: "" },
    "rate-score": { value: "" },
    "buy-uses": { value: "" },
    "buy-budget": { value: "" },
    "buy-worth": { value: "" },
    "price-strong": { value: "" },
    "price-eternal": { value: "" },
    "item-name": { value: "" },
    "set-budget": { value: "" },
  };
});

test("a budget or a worth goes with a rated roll only beside its flame's price", () => {
  fields["buy-budget"].value = "5억";
  fields["buy-worth"].value = "50만";
  assert.deepEqual(decisionArgs("영환불"), []);
  // Another flame's price is not this flame's.
  fields["price-strong"].value = "1000만";
  assert.deepEqual(decisionArgs("영환불"), []);
  assert.deepEqual(decisionArgs("강환불"), ["--budget", "5억", "--worth", "50만"]);
  // Uses need no price; a worth still does.
  fields["buy-uses"].value = "20";
  assert.deepEqual(decisionArgs("영환불"), ["--uses", "20"]);
  // Without a score, nothing is asked of the roll.
  fields["main-stat"].value = "";
  assert.deepEqual(decisionArgs("강환불"), []);
});

test("a price only in the other flame's field is said, and nothing else is", () => {
  assert.equal(otherPriceHint("영환불"), "");
  fields["price-strong"].value = "3000만";
  assert.match(otherPriceHint("영환불"), /^가격이 강환불 칸에만 있습니다: 이 결과는 영환불이니/);
  // The flame's own price, or no score, leaves nothing to say.
  assert.equal(otherPriceHint("강환불"), "");
  fields["price-eternal"].value = "5000만";
  assert.equal(otherPriceHint("영환불"), "");
  fields["price-eternal"].value = "";
  fields["main-stat"].value = "";
  assert.equal(otherPriceHint("영환불"), "");
});

test("a question shared as a command line is quoted as a shell reads it", () => {
  assert.equal(commandLine(["200", "무기", "영환불", "공격력142이상", "--price", "강환불=1000만"]),
               "flame-odds 200 무기 영환불 공격력142이상 --price 강환불=1000만");
  assert.equal(commandLine(["--roll", "STR : +79", "보공>=12%", "it's"]),
               "flame-odds --roll 'STR : +79' '보공>=12%' 'it'\\''s'");
});

test("a ready score is asked with the character's totals and each rate typed", () => {
  fields["sub-stat"].value = "DEX";
  fields["character-totals"].value = " 주스탯 30000 공 4000 ";
  fields["score-rates"].value = "보공 1% = 공 3, 올스탯 1% = 12,";
  assert.deepEqual(scoreArgs(), ["--main", "LUK", "--sub", "DEX", "--character", "주스탯 30000 공 4000",
                                 "--rate", "보공 1% = 공 3", "--rate", "올스탯 1% = 12"]);
  // A score typed in the rating form stands alone.
  fields["rate-score"].value = "LUK+4공격력";
  assert.deepEqual(scoreArgs(), ["--score", "LUK+4공격력"]);
});

test("each flame has one price, which a rated roll and a comparison read", () => {
  fields["price-eternal"].value = " 3000만 ";
  fields["price-strong"].value = "1000만";
  assert.deepEqual(priceArgs("영환불"), ["--price", "3000만"]);
  assert.deepEqual(priceArgs("강환불"), ["--price", "1000만"]);
  assert.deepEqual(pricesArgs("영환불", true), ["--price", "강환불=1000만", "--price", "영환불=3000만"]);
  fields["price-strong"].value = "";
  assert.deepEqual(pricesArgs("강환불", true), ["--price", "영환불=3000만"]);
  assert.deepEqual(pricesArgs("강환불", false), []);
  // A rated roll is costed only with a score; a target or a comparison is costed without one.
  fields["main-stat"].value = "";
  assert.deepEqual(priceArgs("영환불"), []);
  assert.deepEqual(pricesArgs("영환불", false), ["--price", "3000만"]);
});

test("every field typed once is kept as typed and comes back, an earlier page's too", () => {
  // What an earlier page kept under its own keys comes back until the fields are kept anew.
  stored.set("prices", { 강환불: "1000만", 영환불: 3 });
  stored.set("worth", "50만");
  stored.set("score", "LUK+4공격력");
  restoreFields();
  assert.deepEqual(keptFields.map((id) => fields[id].value), ["", "1000만", "", "", "", "50만", "LUK+4공격력", ""]);
  fields["buy-budget"].value = "5억";
  fields["set-budget"].value = "30억";
  fields["price-eternal"].value = "3천만";
  fields["item-name"].value = "모자";
  keepFields();
  for (const id of keptFields) fields[id].value = "";
  restoreFields();
  assert.deepEqual(keptFields.map((id) => fields[id].value),
                   ["모자", "1000만", "3천만", "", "5억", "50만", "LUK+4공격력", "30억"]);
  // Kept values that are no text leave their fields as they are.
  stored.set("fields", { "buy-uses": 16, "buy-worth": null });
  fields["buy-uses"].value = "7";
  restoreFields();
  assert.equal(fields["buy-uses"].value, "7");
});

test("kept and shared values are chosen where the choices offer them, and else leave them", () => {
  stored.set("setting", { level: "160", kind: "방어구", flame: "강환불" });
  stored.set("character", { main: "STR", sub: "말도 안 되는 값", totals: "주스탯 30000", rates: 7 });
  restoreSetting();
  // Typed totals come back as typed; what is no text leaves its field.
  assert.deepEqual([fields["character-totals"].value, fields["score-rates"].value], ["주스탯 30000", ""]);
  assert.deepEqual([fields.level.value, fields.kind.value, fields.flame.value], ["160", "방어구", "강환불"]);
  assert.deepEqual([fields["main-stat"].value, fields["sub-stat"].value], ["STR", ""]);
  // The address's setting, taken after the kept one, wins; a value not offered changes nothing.
  takeSharedSetting({ args: ["999", "무기", "영환불", "공142이상"] });
  assert.deepEqual([fields.level.value, fields.kind.value, fields.flame.value], ["160", "무기", "영환불"]);
  takeSharedSetting({ problem: "주소에 담긴 질문이 너무 깁니다" });
  takeSharedSetting(null);
  assert.deepEqual([fields.level.value, fields.kind.value, fields.flame.value], ["160", "무기", "영환불"]);
  // A kept setting that is not an object is passed over.
  stored.set("setting", "200 무기");
  restoreSetting();
  assert.equal(fields.level.value, "160");
});

test("a question the address holds reads back from it, up to the longest address read", async () => {
  // The address is written as the work of the tap ends, once, with the last question asked.
  const written = () => new Promise((resolve) => queueMicrotask(resolve));
  const question = ["200", "무기", "영환불", "공 142 이상 또는 보공 12% 이상", "--price", "3000만"];
  const before = location.hash;
  rememberQuestion(["200", "무기", "영환불"]);
  rememberQuestion(question);
  assert.equal(location.hash, before);
  await written();
  assert.deepEqual(sharedQuestion(), { args: question });
  // The longest question put in the address is read back whole; one a character longer is not put.
  const longest = (length) => ["200", "무기", "영환불", "x".repeat(length - "a=200&a=%EB%AC%B4%EA%B8%B0&a=%EC%98%81%ED%99%98%EB%B6%88&a=".length)];
  rememberQuestion(longest(20000));
  await written();
  assert.equal(location.hash.length, 20001);
  assert.deepEqual(sharedQuestion(), { args: longest(20000) });
  rememberQuestion(longest(20001));
  await written();
  assert.equal(location.hash, "");
  assert.equal(sharedQuestion(), null);
  location.hash = `#${"a=1&".repeat(6000)}`;
  assert.match(sharedQuestion().problem, /너무 깁니다/);
});
