/*
 * Turns a player's typed line into either a set of character totals or one conversion rate. Both
 * readers first cut the text into name and amount pairs, then match each name to a stat and hand
 * the amount, still text, to `parse_millionths`. Totals must be whole numbers within bounds, while
 * rates keep their millionths. On the first problem a reader writes a Korean message to `problem`
 * and returns nothing, so a caller gets no half-read result; on success `problem` is left
 * untouched.
 */
#include "notation/character.hpp"

#include <vector>

#include "notation/condition.hpp"
#include "notation/stat_name.hpp"
#include "numbers/decimal.hpp"
#include "option_data/stat_names.hpp"
#include "text/blanks.hpp"
#include "text/particle.hpp"
#include "text/visible_text.hpp"

namespace flame::notation {
namespace {

/// A name and the amount after it, as written ("보공", "300", with a %).
struct NamedAmount {
  std::string name;
  // Kept as text so that a message can quote it: the sign stays, the commas are gone, and it is
  // empty when no number followed the name.
  std::string amount;
  bool percent = false;
};

/// Reads a name at `at`: everything up to a digit, or a sign before one; blanks at its end left
/// out.
std::string read_name(std::string_view text, std::size_t& at) {
  const auto digit_at = [&text](std::size_t i) { return i < text.size() && is_digit(text[i]); };
  const std::size_t from = at;
  // A sign ends the name only when a digit comes right after it, so a hyphen inside a name stays
  // part of it. Text that starts with a digit gives an empty name, which `read_rate` accepts on
  // the right of "=".
  while (at < text.size() && !digit_at(at) &&
         !((text[at] == '-' || text[at] == '+') && digit_at(at + 1))) {
    ++at;
  }
  std::size_t to = at;
  while (to > from && is_blank(text[to - 1])) --to;
  return std::string(text.substr(from, to - from));
}

/// Reads an amount at `at` into `part`: a sign, digits with single commas or a point between them
/// (the commas left out), then blanks and an optional %.
void read_amount(std::string_view text, std::size_t& at, NamedAmount& part) {
  const auto digit_at = [&text](std::size_t i) { return i < text.size() && is_digit(text[i]); };
  // `read_name` stops at a sign only before a digit, so a sign taken here has a number after it.
  // It is kept so that "-20000" is refused later as negative instead of passing as 20000.
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) part.amount.push_back(text[at++]);
  // A comma or point belongs to the number only with a digit after it: "20,000" becomes "20000",
  // while in "20000,부스탯2000" the comma ends the amount. A text such as "1.2.3" is taken whole here
  // and refused by `parse_millionths`.
  while (digit_at(at) ||
         (at < text.size() && (text[at] == ',' || text[at] == '.') && digit_at(at + 1))) {
    if (text[at] != ',') part.amount.push_back(text[at]);
    ++at;
  }
  while (at < text.size() && is_blank(text[at])) ++at;
  // The sign has to be passed over even though the amount is complete, or it would become the
  // start of the next name.
  if (at < text.size() && text[at] == '%') {
    part.percent = true;
    ++at;
  }
}

/// Splits `text` into names each followed by an amount; blanks and commas stand between. A name
/// with no amount after it is the last, with an empty amount.
std::vector<NamedAmount> named_amounts(std::string_view text) {
  std::vector<NamedAmount> found;
  std::size_t at = 0;
  // Each pass moves `at` forward: past the separators stands either a character of a name or the
  // start of a number, and one of the two readers takes it.
  while (at < text.size()) {
    while (at < text.size() && (is_blank(text[at]) || text[at] == ',')) ++at;
    // Trailing blanks and commas make no pair, so a text of nothing else gives an empty list.
    if (at == text.size()) break;
    NamedAmount part;
    part.name = read_name(text, at);
    read_amount(text, at, part);
    found.push_back(std::move(part));
  }
  return found;
}

/// The name without its blanks, for comparing with the words a character is told in.
std::string unblanked(std::string_view name) {
  std::string out;
  for (const char c : name) {
    if (!is_blank(c)) out.push_back(c);
  }
  return out;
}

// Compared without blanks, so "주 능력치" and "주능력치" are the same word.
bool names_main(std::string_view name) {
  const std::string word = unblanked(name);
  return word == "주스탯" || word == "주능력치" || word == "주";
}

bool names_sub(std::string_view name) {
  const std::string word = unblanked(name);
  return word == "부스탯" || word == "부능력치" || word == "부";
}

/// Which total a name gives.
enum class Total { main_stat, sub_stat, attack, boss_damage, damage, none };

// The words for main and sub stat are tried before the stat table. A name the table does not know
// compares unequal to each stat and ends as `none`, as does a known stat that is no total here.
// Attack and magic power share one total, so giving both counts as giving it twice.
Total total_named(std::string_view name) {
  if (names_main(name)) return Total::main_stat;
  if (names_sub(name)) return Total::sub_stat;
  const std::optional<std::string_view> stat = find_stat(name);
  if (stat == stat::attack_power || stat == stat::magic_power) return Total::attack;
  if (stat == stat::boss_damage) return Total::boss_damage;
  if (stat == stat::damage) return Total::damage;
  return Total::none;
}

constexpr std::string_view character_example = "주스탯 20,000 공격력 5,000 보공 300 데미지 100";

}  // namespace

namespace {

/// "주스탯 많이": a name, then something that is no number, read as that name and that amount.
Total split_unread_amount(NamedAmount& part) {
  Total total = total_named(part.name);
  // With no digit in "주스탯 많이", the whole text was read as a name with an empty amount. The whole
  // name is tried first, so a stat name that itself holds blanks is not cut; only if that fails
  // and the first word alone names a total is the rest moved to the amount, where `total_value`
  // refuses it and quotes "많이".
  const std::size_t blank = part.name.find(' ');
  if (total != Total::none || blank == std::string::npos || !part.amount.empty() ||
      total_named(part.name.substr(0, blank)) == Total::none) {
    return total;
  }
  // The amount is copied out before the name is shortened, since the resize drops those
  // characters.
  part.amount = part.name.substr(blank + 1);
  part.name.resize(blank);
  return total_named(part.name);
}

/// The whole number `part` gives for `total`, within its bounds; nothing and the problem
/// otherwise.
std::optional<std::int64_t> total_value(const NamedAmount& part, Total total,
                                        std::string& problem) {
  const std::int64_t most = total == Total::attack ? most_attack_total
                            : total == Total::main_stat || total == Total::sub_stat
                                ? most_stat_total
                                : most_damage_total;
  // Main stat and attack must be at least 1; sub stat, boss damage and damage may be 0.
  const std::int64_t least = total == Total::main_stat || total == Total::attack ? 1 : 0;
  const std::optional<std::int64_t> millionths = parse_millionths(part.amount);
  // The remainder test refuses fractions: "300.5" is 300,500,000 millionths and leaves 500,000,
  // while "300" is 300,000,000 and gives 300. An empty amount, or one too large to parse, has
  // already come back as nothing and gets the same message.
  if (millionths && *millionths % 1'000'000 == 0 && *millionths / 1'000'000 >= least &&
      *millionths / 1'000'000 <= most) {
    return *millionths / 1'000'000;
  }
  problem =
      "캐릭터의 " + part.name + std::string(particle_after(part.name, Particle::eun_neun)) + " " +
      std::to_string(least) + "에서 " + grouped(static_cast<std::uint64_t>(most)) +
      "까지의 정수로 주세요: " + quoted_visibly(part.amount.empty() ? "(수 없음)" : part.amount) +
      ".";
  return std::nullopt;
}

}  // namespace

std::optional<exact::CharacterTotals> read_character(std::string_view text, std::string& problem) {
  std::vector<NamedAmount> parts = named_amounts(text);
  if (parts.empty()) {
    problem = "캐릭터의 합계를 주세요: " + std::string(character_example) + " 처럼.";
    return std::nullopt;
  }
  exact::CharacterTotals totals;
  // Boss damage and damage are held apart until the end so that a repeat of either is noticed,
  // though the result has one field for their sum.
  std::optional<std::int64_t> boss;
  std::optional<std::int64_t> damage;
  for (NamedAmount& part : parts) {
    const Total total = split_unread_amount(part);
    if (total == Total::none) {
      problem = "캐릭터의 합계는 주스탯, 부스탯, 공격력 (마력), 보공, 데미지로 씁니다: " +
                quoted_visibly(part.name) +
                std::string(particle_after(part.name, Particle::eun_neun)) +
                " 그 가운데 하나가 아닙니다. 예: " + std::string(character_example);
      return std::nullopt;
    }
    const std::optional<std::int64_t> value = total_value(part, total, problem);
    if (!value) return std::nullopt;
    std::optional<std::int64_t>* slot = total == Total::main_stat     ? &totals.main_stat
                                        : total == Total::sub_stat    ? &totals.sub_stat
                                        : total == Total::attack      ? &totals.attack
                                        : total == Total::boss_damage ? &boss
                                                                      : &damage;
    // Checked before the write, so a second value never replaces the first. "공격력 1 마력 2" is
    // refused here too, because both names lead to the attack slot.
    if (slot->has_value()) {
      problem = "캐릭터의 " + part.name +
                std::string(particle_after(part.name, Particle::eul_reul)) +
                " 두 번 주었습니다: 하나만 주세요.";
      return std::nullopt;
    }
    *slot = *value;
  }
  // 보공 300 and 데미지 100 give 400, and one alone counts with 0 for the other. When neither was given
  // the field stays empty, which differs from a given 0.
  if (boss || damage) totals.damage = boss.value_or(0) + damage.value_or(0);
  return totals;
}

std::optional<exact::GivenRate> read_rate(std::string_view text, std::string& problem) {
  const std::size_t equals = text.find('=');
  const std::string example = "보공 1% = 공격력 3 처럼 씁니다";
  // Exactly one "=" is allowed; a second one would leave the right side unclear.
  if (equals == std::string_view::npos || text.find('=', equals + 1) != std::string_view::npos) {
    problem = "환산은 " + example + ": " + quoted_visibly(text) + ".";
    return std::nullopt;
  }
  const std::vector<NamedAmount> left = named_amounts(text.substr(0, equals));
  const std::vector<NamedAmount> right = named_amounts(text.substr(equals + 1));
  // Each side must be a single pair. The left needs both name and amount, but the right may be a
  // bare number: "공1=4.5" gives an empty name and "4.5".
  if (left.size() != 1 || right.size() != 1 || left[0].name.empty() || left[0].amount.empty() ||
      right[0].amount.empty()) {
    problem = "환산은 " + example + ": " + quoted_visibly(text) + ".";
    return std::nullopt;
  }
  exact::GivenRate rate;
  rate.text = std::string(text);
  if (names_main(left[0].name)) {
    problem = "주스탯은 모든 환산의 단위라 환산을 주지 않습니다: " + quoted_visibly(text) + ".";
    return std::nullopt;
  }
  // Sub stat words map to their own marker instead of a stat from the table. `problem` is filled
  // only when the name is unknown, so callers can return at once.
  const auto stat_of = [&problem](std::string_view name) -> std::optional<std::string_view> {
    if (names_sub(name)) return exact::sub_stat_word;
    const std::optional<std::string_view> stat = find_stat(name);
    if (!stat) problem = "환산: " + unknown_stat_message(name);
    return stat;
  };
  const std::optional<std::string_view> stat = stat_of(left[0].name);
  if (!stat) return std::nullopt;
  rate.stat = *stat;
  // A missing name and the main stat's name mean the same, and both leave `in_terms_of` at its
  // default.
  if (!right[0].name.empty() && !names_main(right[0].name)) {
    const std::optional<std::string_view> in_terms_of = stat_of(right[0].name);
    if (!in_terms_of) return std::nullopt;
    rate.in_terms_of = *in_terms_of;
  }
  const std::optional<std::int64_t> per = parse_millionths(left[0].amount);
  const std::optional<std::int64_t> worth = parse_millionths(right[0].amount);
  // "공1=4.5" passes as 1,000,000 and 4,500,000 millionths. The right side may be 0, for a stat
  // worth nothing, but the left may not.
  if (!per || !worth || *per <= 0 || *worth < 0) {
    problem =
        "환산의 양은 0 이상의 수입니다 (앞의 양은 0보다 크게, 소수점 아래 여섯 자리까지, "
        "1억 이하): " +
        quoted_visibly(text) + ".";
    return std::nullopt;
  }
  rate.per = *per;
  rate.worth = *worth;
  return rate;
}

}  // namespace flame::notation
