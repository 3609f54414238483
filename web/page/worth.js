// What a roll is worth to the player's character: the ready score of the main and sub stats
// chosen beside the setting, and what a number of uses or a budget buys of a score.

/// The main and sub stats chosen, "" for none.
function character() {
  return { main: $("main-stat").value, sub: $("sub-stat").value };
}

/// The score the page ranks rolls by, as arguments: the rating form's own expression when one is
/// typed, else the ready score of the stats chosen; none without either.
function scoreArgs() {
  const typed = $("rate-score").value.trim();
  if (typed !== "") return ["--score", typed];
  const { main, sub } = character();
  if (main === "") return [];
  return ["--main", main, ...(sub !== "" ? ["--sub", sub] : [])];
}

/// With a score, the price of one use of `flameKind` as arguments, when the player gave one (in
/// the budget form, else in the question form): a rated roll then says what a better score costs.
function priceArgs(flameKind) {
  if (scoreArgs().length === 0) return [];
  const [buy, ask] = flameKind === "강환불" ? ["buy-price-strong", "price-strong"]
                                          : ["buy-price-eternal", "price-eternal"];
  const price = $(buy).value.trim() || $(ask).value.trim();
  return price !== "" ? ["--price", price] : [];
}

/// The expression of that score, as the core writes it; "" without one or when it does not read.
function scoreExpression() {
  const typed = $("rate-score").value.trim();
  if (typed !== "") return typed;
  const { main, sub } = character();
  if (main === "") return "";
  return flame.readyScore(main, sub).expression ?? "";
}

/// Keeps the stats chosen on the device, and says what score they stand for (or why none).
function showCharacter() {
  const { main, sub } = character();
  stored.set("character", { main, sub });
  const hint = $("character-hint");
  hint.classList.remove("problem");
  if (main === "") {
    hint.textContent = "주 능력치를 고르면 결과마다 한 숫자 (점수) 로 순위를 봅니다.";
    return;
  }
  const ready = flame.readyScore(main, sub);
  if (ready.problem !== undefined) {
    hint.classList.add("problem");
    hint.textContent = ready.problem;
    return;
  }
  hint.textContent = `점수 식: ${ready.expression}`;
}

/// A number of uses given, the budget does not apply: it is disabled until the uses are cleared.
function showBuyWhatApplies() {
  $("buy-budget").disabled = $("buy-uses").value.trim() !== "";
}

/// What a number of uses, or a budget at a price, buys of the score: the best score for each
/// chance, and the chance of each range of best scores as a chart.
function askBuy() {
  const answer = $("buy-answer");
  const chart = $("buy-chart");
  chart.replaceChildren();
  const score = scoreArgs();
  const uses = $("buy-uses").value.trim();
  const budget = $("buy-budget").value.trim();
  const prices = { 강환불: $("buy-price-strong").value.trim(), 영환불: $("buy-price-eternal").value.trim() };
  const both = $("buy-compare").checked;
  const missing = score.length === 0 ? "주 능력치를 고르거나, 뽑은 결과 평가의 점수 식을 쓰세요."
    : uses === "" && budget === "" ? "횟수나 예산을 쓰세요." : "";
  if (missing !== "") {
    answer.classList.add("problem");
    answer.textContent = missing;
    return;
  }
  const spending = uses !== "" ? ["--uses", uses] : ["--budget", budget];
  // Each flame's own price; with one flame, the price of the flame chosen.
  for (const [name, price] of Object.entries(prices)) {
    if (price === "") continue;
    if (both) spending.push("--price", `${name}=${price}`);
    else if (name === setting().flame) spending.push("--price", price);
  }
  const { level, kind } = setting();
  const question = both ? [level, kind, "--compare"] : settingArgs();
  const data = showAnswer(answer, [...question, ...score, ...spending]);
  shown.set(answer, askBuy);
  if (data !== null && data.question === "score") chartOf.score(chart, data);
}
