// Rolling on the page, once or many times.

let rolled = 0;
/// The best roll so far by the score expression it was scored with: {value, item, expression}.
let best = null;

/// The roll's score by the score the page ranks rolls by, when there is one and it reads.
function scoreOf(lines) {
  const expression = scoreExpression();
  if (expression === "") return null;
  const scored = flame.score(expression, lines);
  return scored.problem === undefined ? { expression, value: scored.value } : null;
}

function addRoll(lines, chosen) {
  ++rolled;
  const item = element("li");
  const caption = [flame.settingLine(chosen.level, chosen.kind, chosen.flame)];
  const score = scoreOf(lines);
  if (score !== null) caption.push(`점수 ${score.value}`);
  item.append(element("p", { class: "roll-caption" }, caption.join(" · ")));
  item.append(element("pre", {}, lines.join("").trimEnd()));
  const rate = element("button", { type: "button", class: "plain" }, "이 결과 평가");
  rate.addEventListener("click", () => rateRolled(lines, chosen));
  item.append(rate);
  $("rolls").prepend(item);
  // The best so far is marked in words, not by colour alone; a new expression starts anew.
  if (score !== null && (best === null || best.expression !== score.expression
                         || Number(score.value) > Number(best.value))) {
    if (best !== null) {
      best.item.classList.remove("best");
      best.item.querySelector(".best-mark")?.remove();
    }
    best = { ...score, item };
    item.classList.add("best");
    item.prepend(element("strong", { class: "best-mark" }, "지금까지 최고 점수"));
  }
}

/// The most rolls of one click, and the most kept on the page.
const mostRolls = 1000;

function roll(times, limited = false) {
  const chosen = setting();
  for (let i = 0; i < times; ++i) addRoll(flame.roll(chosen.level, chosen.kind, chosen.flame), chosen);
  // Long sessions keep the newest thousand on the page.
  while ($("rolls").children.length > mostRolls) $("rolls").lastElementChild.remove();
  const count = (number) => readable("count", String(number));
  const limit = limited ? ` (한 번에 ${count(mostRolls)}까지라 ${count(times)}만 돌렸습니다)` : "";
  $("roll-total").textContent = `${count(rolled)} 돌렸습니다.${limit}`;
}
