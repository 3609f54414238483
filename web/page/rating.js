// Rating a roll: one rolled on the page, or a pasted screen or lines.

function addLine(stat = "STR", total = "") {
  addRow($("lines"), () => {
    const label = element("label", {}, "값 (예: +79, -25)");
    // A total may be negative: a text field, whose keyboard has a minus.
    label.append(element("input", { type: "text", autocomplete: "off", value: total, class: "total" }));
    return [statField(stat), label];
  });
}

/// Rates a paste of the console program's screen or of report lines: in the paste's own setting
/// when it holds the setting questions (the page's setting then follows it), else in the page's.
function ratePaste() {
  const text = $("paste").value;
  const score = scoreArgs();
  const own = flame.ask(["--roll", text, ...score, "--json"]);
  if (own.status === 0) {
    const data = JSON.parse(own.out);
    $("level").value = String(data.level);
    $("kind").value = data.kind;
    $("flame").value = data.flame;
    showStats();
    const price = priceArgs(data.flame);
    showAnswer($("rating"), ["--roll", text, ...score, ...price], price.length === 0 ? data : null);
  } else {
    showAnswer($("rating"), [...settingArgs(), "--roll", text, ...score, ...priceArgs(setting().flame)]);
  }
  $("rating").scrollIntoView({ block: "nearest" });
}

function rate() {
  stored.set("score", $("rate-score").value.trim());
  const lines = [...$("lines").children].map((row) =>
    `${row.querySelector("select.stat").value} : ${row.querySelector("input.total").value.trim()}`);
  showAnswer($("rating"),
             [...settingArgs(), ...scoreArgs(), ...priceArgs(setting().flame), "--roll", ...lines]);
}

/// Puts a simulated roll into the rating form, with the setting it was rolled with, and rates it.
function rateRolled(lines, chosen) {
  $("level").value = chosen.level;
  $("kind").value = chosen.kind;
  $("flame").value = chosen.flame;
  showStats();
  $("lines").replaceChildren();
  for (const line of lines) {
    const [stat, total] = line.trimEnd().split(" : ");
    addLine(stat, total.replace("%", ""));
  }
  rate();
  $("rate-title").scrollIntoView({ behavior: "smooth" });
}
