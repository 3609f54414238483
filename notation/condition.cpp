#include "notation/condition.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "notation/stat_name.hpp"
#include "numbers/decimal.hpp"
#include "option_data/report_orders.hpp"
#include "option_data/stat_names.hpp"
#include "text/blanks.hpp"
#include "text/particle.hpp"
#include "text/utf8.hpp"
#include "text/visible_text.hpp"

namespace flame::notation {
namespace {

using Comparison = LinearCondition::Comparison;

constexpr std::int64_t millionths = 1'000'000;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// ---- Tokens ----------------------------------------------------------------------------------

enum class TokenKind {
  number,     ///< digits with a point, a sign or both: "142", "0.5", "-25"
  word,       ///< a run of anything else between blanks and symbols: a stat's name or a part of it
  plus,       ///< "+"
  times,      ///< "*", "×", or an "x" that stands between a weight and a stat
  percent,    ///< "%"
  separator,  ///< "," or "그리고"
  either,     ///< "또는", "|" or "||": between groups of conditions
  symbol,     ///< a comparison written with symbols: ">=", "≥", "<=", "≤", ">", "<", "="
  letters,    ///< a comparison written as a word: 이상, 이하, 초과, 미만
  other,      ///< a symbol that has no place in a condition
};

struct Token {
  TokenKind kind = TokenKind::other;
  std::string_view text;
  Comparison comparison = Comparison::at_least;  ///< with `symbol` and `letters`
};

struct ComparisonText {
  std::string_view text;
  Comparison comparison;
};

/// Symbols before the shorter ones they start with.
constexpr std::array<ComparisonText, 7> comparison_symbols = {{
    {">=", Comparison::at_least},
    {"≥", Comparison::at_least},
    {"<=", Comparison::at_most},
    {"≤", Comparison::at_most},
    {">", Comparison::more_than},
    {"<", Comparison::less_than},
    {"=", Comparison::exactly},
}};

constexpr std::array<ComparisonText, 4> comparison_words = {{
    {"이상", Comparison::at_least},
    {"이하", Comparison::at_most},
    {"초과", Comparison::more_than},
    {"미만", Comparison::less_than},
}};

constexpr std::string_view and_word = "그리고";
constexpr std::string_view or_word = "또는";
/// "퍼" after a value, as players write a percent: "보공 10퍼 이상".
constexpr std::string_view percent_word = "퍼";
constexpr std::string_view condition_subject = "조건";
constexpr std::string_view times_sign = "×";

/// Whether a word starts at the front of `text`: a comparison word, "그리고" or "또는" glued to
/// what follows ("이상그리고") still stands apart.
std::optional<Token> word_at_front(std::string_view text) {
  for (const ComparisonText& word : comparison_words) {
    if (text.starts_with(word.text)) {
      return Token{TokenKind::letters, text.substr(0, word.text.size()), word.comparison};
    }
  }
  if (text.starts_with(and_word))
    return Token{TokenKind::separator, text.substr(0, and_word.size())};
  if (text.starts_with(or_word)) return Token{TokenKind::either, text.substr(0, or_word.size())};
  return std::nullopt;
}

/// The length of the symbol at the front of `text` that ends a word, or 0.
std::size_t symbol_length(std::string_view text) {
  if (text.empty()) return 0;
  if (std::string_view("+*%,.<>=-|").find(text[0]) != std::string_view::npos) return 1;
  for (const std::string_view symbol : {times_sign, std::string_view("≥"), std::string_view("≤")}) {
    if (text.starts_with(symbol)) return symbol.size();
  }
  return 0;
}

/// The comparison written with symbols at the front of `text`, or none.
const ComparisonText* symbol_at_front(std::string_view text) {
  for (const ComparisonText& symbol : comparison_symbols) {
    if (text.starts_with(symbol.text)) return &symbol;
  }
  return nullptr;
}

/// The length of the number at the front of `text`, or 0: digits and points, after a "-" (or a
/// "+" where a sign may stand: first, or after a comparison), or starting with a point.
std::size_t number_length(std::string_view text, bool sign_allowed) {
  const auto digits_follow = [text](std::size_t at) {
    if (at < text.size() && text[at] == '.') ++at;
    return at < text.size() && is_digit(text[at]);
  };
  // "-.5" is one number, which the reader of values then judges, not a sign and a number.
  const bool signed_number =
      digits_follow(1) && (text[0] == '-' || (text[0] == '+' && sign_allowed));
  const bool starts_number = is_digit(text[0]) || signed_number || digits_follow(0);
  if (!starts_number) return 0;
  std::size_t length = signed_number ? 1 : 0;
  while (length < text.size() && (is_digit(text[length]) || text[length] == '.')) ++length;
  return length;
}

/// The length of the word at the front of `text`: up to a blank, a digit, a symbol, or a
/// comparison word glued to its end.
std::size_t word_length(std::string_view text) {
  std::size_t length = 0;
  while (length < text.size() && !is_blank(text[length]) && !is_digit(text[length]) &&
         symbol_length(text.substr(length)) == 0 &&
         (length == 0 || !word_at_front(text.substr(length)))) {
    const std::optional<utf8::Decoded> decoded = utf8::decode_front(text.substr(length));
    length += decoded ? decoded->length : 1;
  }
  return length;
}

/// The token of one symbol character at the front of `text`, or none.
std::optional<TokenKind> symbol_kind(char c) {
  switch (c) {
    case '+':
      return TokenKind::plus;
    case '*':
      return TokenKind::times;
    case '%':
      return TokenKind::percent;
    case ',':
      return TokenKind::separator;
    default:
      return std::nullopt;
  }
}

/// Splits a text into tokens. Never fails: what has no place in a condition becomes `other`.
std::vector<Token> tokenize(std::string_view text) {
  std::vector<Token> tokens;
  std::size_t at = 0;
  const auto push = [&](TokenKind kind, std::size_t length, Comparison comparison = {}) {
    tokens.push_back({kind, text.substr(at, length), comparison});
    at += length;
  };
  while (at < text.size()) {
    const std::string_view rest = text.substr(at);
    const bool sign_allowed = tokens.empty() || tokens.back().kind == TokenKind::symbol;
    if (is_blank(rest[0])) {
      ++at;
    } else if (const std::size_t number = number_length(rest, sign_allowed); number > 0) {
      push(TokenKind::number, number);
    } else if (rest.starts_with(percent_word) && !tokens.empty() &&
               tokens.back().kind == TokenKind::number) {
      push(TokenKind::percent, percent_word.size());  // "10퍼": ten percent
    } else if (rest[0] == '|') {
      push(TokenKind::either, rest.starts_with("||") ? 2 : 1);
    } else if (const ComparisonText* symbol = symbol_at_front(rest)) {
      push(TokenKind::symbol, symbol->text.size(), symbol->comparison);
    } else if (const std::optional<TokenKind> kind = symbol_kind(rest[0])) {
      push(*kind, 1);
    } else if (rest.starts_with(times_sign)) {
      push(TokenKind::times, times_sign.size());
    } else if (symbol_length(rest) > 0) {
      push(TokenKind::other, symbol_length(rest));
    } else if (const std::optional<Token> word = word_at_front(rest)) {
      push(word->kind, word->text.size(), word->comparison);
    } else {
      push(TokenKind::word, word_length(rest));
    }
  }
  return tokens;
}

bool is_times_letter(std::string_view text) { return text == "x" || text == "X"; }

// ---- Reading ---------------------------------------------------------------------------------

/// A weighted sum read from tokens, then a comparison, for one or several conditions.
class Reader {
 public:
  Reader(std::string_view text, std::string_view what, TypedIn typed_in = TypedIn::shell)
      : text_(text), what_(what), typed_in_(typed_in) {
    tokens_ = tokenize(text);
  }

  [[nodiscard]] bool at_end() const { return next_ == tokens_.size(); }

  /// Reads a weighted sum of stats, up to what cannot continue it.
  std::optional<WeightedSum> sum(std::string& problem) {
    start_ = next_;
    WeightedSum terms;
    std::int64_t weight_sum = 0;
    for (;;) {
      std::optional<std::pair<std::string_view, std::int64_t>> term = read_term(problem);
      if (!term) return std::nullopt;
      terms.push_back(*term);
      weight_sum += term->second;
      if (weight_sum > max_condition_number * millionths) {
        problem = subject() + "가중치 합이 1억을 넘습니다.";
        return std::nullopt;
      }
      if (!is(TokenKind::plus)) return terms;
      ++next_;
    }
  }

  /// Reads a comparison with its bound after a sum: `>= N`, `N 이상`.
  std::optional<LinearCondition> comparison(WeightedSum terms, std::string& problem) {
    LinearCondition condition{std::move(terms)};
    std::optional<Comparison> symbol;
    if (is(TokenKind::symbol)) symbol = tokens_[next_++].comparison;
    if (!symbol && is(TokenKind::letters)) {
      problem = subject() + "비교 앞에 값이 없습니다.";
      return std::nullopt;
    }
    if (!symbol && !at_end() && !is(TokenKind::number)) {
      problem = unexpected();
      return std::nullopt;
    }
    if (!is(TokenKind::number)) {
      problem = missing_bound(symbol.has_value());
      return std::nullopt;
    }
    const Token bound_token = tokens_[next_++];
    const bool percent = is(TokenKind::percent);
    if (percent) ++next_;
    if (symbol && (is(TokenKind::symbol) || is(TokenKind::letters))) {
      problem = subject() + "비교가 둘 이상 있습니다.";
      return std::nullopt;
    }
    if (symbol) {
      condition.comparison = *symbol;
    } else if (is(TokenKind::letters)) {
      condition.comparison = tokens_[next_++].comparison;
    } else if (is(TokenKind::plus) &&
               tokens_[next_].text.data() ==
                   tokens_[next_ - 1].text.data() + tokens_[next_ - 1].text.size()) {
      // "공 142+": the value or more, as players write it, the sign right after the value (or
      // its percent).
      condition.comparison = Comparison::at_least;
      ++next_;
    } else {
      problem = missing_comparison();
      return std::nullopt;
    }
    const std::optional<std::int64_t> bound = parse_millionths(bound_token.text);
    if (!bound) {
      problem = subject() + "값 " + quoted_visibly(bound_token.text) +
                std::string(particle_after(bound_token.text, Particle::i_ga)) +
                " 올바른 수가 아닙니다 (소수점 아래 여섯 자리까지, 절댓값 1억 이하).";
      return std::nullopt;
    }
    const bool all_percent_marked =
        std::all_of(condition.terms.begin(), condition.terms.end(),
                    [](const auto& term) { return is_percent_marked(term.first); });
    if (percent && !all_percent_marked) {
      problem = subject() +
                "값에 % 를 붙였지만, % 는 올스탯, 보스 몬스터 공격 시 데미지, 데미지에만 붙습니다.";
      return std::nullopt;
    }
    condition.bound = *bound;
    return condition;
  }

  /// What stands between two conditions.
  enum class Between { nothing, and_then, or_else };

  /// Passes over a "," or "그리고" (and), or a "또는" or "|" (or), between conditions.
  Between separator() {
    if (is(TokenKind::separator)) {
      ++next_;
      return Between::and_then;
    }
    if (is(TokenKind::either)) {
      ++next_;
      return Between::or_else;
    }
    return Between::nothing;
  }

  /// The text read since the last `sum` began.
  [[nodiscard]] std::string_view read_text() const {
    if (start_ >= tokens_.size()) return {};
    const Token& last = tokens_[std::max(next_, start_ + 1) - 1];
    const char* begin = tokens_[start_].text.data();
    return {begin, static_cast<std::size_t>(last.text.data() + last.text.size() - begin)};
  }

  /// Where a problem with the text being read is said: "조건 "...": ".
  [[nodiscard]] std::string subject() const {
    const std::size_t end = std::min(tokens_.size(), next_ + 1);
    std::string_view shown = text_;
    // A score is one sum: it is shown whole. Of several conditions, the one being read is shown.
    if (what_ == condition_subject && start_ < tokens_.size()) {
      const char* begin = tokens_[start_].text.data();
      const Token& last = tokens_[std::max(end, start_ + 1) - 1];
      shown = {begin, static_cast<std::size_t>(last.text.data() + last.text.size() - begin)};
    }
    return std::string(what_) + " " + quoted_visibly(shown) + ": ";
  }

  /// Says what stands where a sum should have ended.
  [[nodiscard]] std::string unexpected() const {
    const std::string_view text = tokens_[next_].text;
    if (tokens_[next_].kind == TokenKind::symbol || tokens_[next_].kind == TokenKind::letters) {
      return subject() + "비교가 있습니다. 점수 식은 STR+0.1*DEX 처럼 가중 합만 씁니다.";
    }
    return subject() + quoted_visibly(text) + std::string(particle_after(text, Particle::i_ga)) +
           " 올 자리가 아닙니다. 항은 + 로 잇습니다.";
  }

 private:
  [[nodiscard]] bool is(TokenKind kind) const {
    return next_ < tokens_.size() && tokens_[next_].kind == kind;
  }

  /// A stat's name from the words at `next_`: the most words that name a stat together, or, for
  /// a name followed by "x" and a weight, the words without that "x". Nothing when no words
  /// there name a stat; `words` then tells how many words were tried.
  std::optional<std::string_view> read_name(std::size_t& words, bool& times_follows) {
    // Words are tried together up to the length of the longest name with a blank between
    // every two letters, and no further.
    constexpr std::size_t longest_name = 96;
    std::size_t count = 0;
    std::size_t length_tried = 0;
    while (next_ + count < tokens_.size() && tokens_[next_ + count].kind == TokenKind::word &&
           (count == 0 || length_tried + tokens_[next_ + count].text.size() <= longest_name)) {
      length_tried += tokens_[next_ + count].text.size();
      ++count;
    }
    words = count;
    times_follows = false;
    for (std::size_t length = count; length > 0; --length) {
      std::string joined;
      for (std::size_t i = 0; i < length; ++i) joined += tokens_[next_ + i].text;
      if (const std::optional<std::string_view> stat = find_stat(joined)) {
        next_ += length;
        return stat;
      }
      // "공격력x4": a name with an "x" glued to it, a weight after.
      const std::size_t after = next_ + length;
      const bool number_after = after < tokens_.size() && tokens_[after].kind == TokenKind::number;
      if (number_after && joined.size() > 1 && is_times_letter(joined.substr(joined.size() - 1))) {
        if (const std::optional<std::string_view> stat =
                find_stat(std::string_view(joined).substr(0, joined.size() - 1))) {
          next_ += length;
          times_follows = true;
          return stat;
        }
      }
    }
    return std::nullopt;
  }

  /// A weight: a number without a sign, in millionths.
  std::optional<std::int64_t> weight(const Token& token, std::string& problem) const {
    const std::optional<std::int64_t> weight =
        token.text.starts_with('-') ? std::nullopt : parse_millionths(token.text);
    if (!weight) {
      problem = subject() + "가중치 " + quoted_visibly(token.text) +
                std::string(particle_after(token.text, Particle::i_ga)) +
                " 올바른 수가 아닙니다 (0 이상, 소수점 아래 여섯 자리까지, 1억 이하).";
    }
    return weight;
  }

  /// Passes over what multiplies a weight before a stat: "*", "×", an "x" standing alone
  /// ("4 x 공격력"), or an "x" glued to the front of the stat's name ("4x공격력") unless the word
  /// is a name itself.
  void pass_times_before_stat() {
    if (is(TokenKind::times) || (is(TokenKind::word) && is_times_letter(tokens_[next_].text))) {
      ++next_;
    } else if (is(TokenKind::word) && is_times_letter(tokens_[next_].text.substr(0, 1))) {
      Token& word = tokens_[next_];
      if (!find_stat(word.text) && find_stat(word.text.substr(1))) word.text.remove_prefix(1);
    }
  }

  /// Why no stat stands where a term needs one.
  [[nodiscard]] std::string missing_stat(bool weight_before) const {
    if (weight_before) return subject() + "가중치 뒤에 능력치가 없습니다.";
    if (is(TokenKind::times)) {
      return subject() + "가중치 \"\"가 올바른 수가 아닙니다 (곱하기 앞에 수가 없습니다).";
    }
    return subject() + "빈 항이 있습니다.";
  }

  /// The words from `first` that name no stat, as typed.
  [[nodiscard]] std::string_view words_from(std::size_t first, std::size_t count) const {
    const char* begin = tokens_[first].text.data();
    const Token& last = tokens_[first + count - 1];
    return {begin, static_cast<std::size_t>(last.text.data() + last.text.size() - begin)};
  }

  /// One term: `W STAT`, `W*STAT`, `WxSTAT`, `STAT`, `STAT*W`, `STATxW`.
  std::optional<std::pair<std::string_view, std::int64_t>> read_term(std::string& problem) {
    std::optional<std::int64_t> weight_before;
    if (is(TokenKind::number)) {
      weight_before = weight(tokens_[next_++], problem);
      if (!weight_before) return std::nullopt;
      pass_times_before_stat();
    }
    if (!is(TokenKind::word)) {
      problem = missing_stat(weight_before.has_value());
      return std::nullopt;
    }
    std::size_t words = 0;
    bool times_follows = false;
    const std::size_t first_word = next_;
    const std::optional<std::string_view> stat = read_name(words, times_follows);
    if (!stat) {
      problem = subject() + unknown_stat_message(words_from(first_word, words));
      return std::nullopt;
    }
    const bool times_after =
        is(TokenKind::times) || (is(TokenKind::word) && is_times_letter(tokens_[next_].text));
    if (!times_follows && !times_after) return std::pair{*stat, weight_before.value_or(millionths)};
    if (times_after) ++next_;
    if (weight_before || !is(TokenKind::number)) {
      problem = subject() + (weight_before ? "가중치가 능력치 앞뒤에 모두 있습니다."
                                           : "곱하기 뒤에 가중치가 없습니다.");
      return std::nullopt;
    }
    const std::optional<std::int64_t> after = weight(tokens_[next_++], problem);
    if (!after) return std::nullopt;
    return std::pair{*stat, *after};
  }

  /// Why a sum has no bound after it.
  [[nodiscard]] std::string missing_bound(bool symbol) const {
    if (symbol && !at_end()) {
      const std::string_view text = tokens_[next_].text;
      return subject() + "값 " + quoted_visibly(text) +
             std::string(particle_after(text, Particle::i_ga)) + " 올바른 수가 아닙니다.";
    }
    if (symbol) return subject() + "비교 뒤에 값이 없습니다.";
    if (at_end() && typed_in_ == TypedIn::program) {
      const std::string sum(read_text());
      return subject() + "비교와 값이 없습니다: " + sum + " N 이상 (또는 N 이하)처럼 쓰세요.";
    }
    if (at_end()) {
      // A sum with nothing after it: a shell took ">=N" for a redirection (and may have made a
      // file of that name).
      const std::string sum(read_text());
      return subject() + "비교와 값이 없습니다. 셸이 > 나 < 를 리디렉션으로 가져갔을 수 " +
             "있습니다: \"" + sum + ">=N\"처럼 따옴표로 묶거나, 따옴표 없이 " + sum +
             "N이상 (또는 N이하)처럼 쓰세요.";
    }
    return missing_comparison();
  }

  [[nodiscard]] std::string missing_comparison() const {
    std::string said =
        subject() +
        "비교가 없습니다. 값 뒤에 이상, 이하, 초과, 미만을 쓰거나, 값 앞에 >=, <=, >, <, = 를 "
        "쓰세요.";
    // A comparison word misspelt after the value: the word it comes near.
    if (!at_end() && tokens_[next_].kind == TokenKind::word) {
      std::array<std::string_view, comparison_words.size()> words{};
      for (std::size_t i = 0; i < words.size(); ++i) words[i] = comparison_words[i].text;
      if (const auto near = nearest_word(tokens_[next_].text, words)) {
        said += " 혹시: " + std::string(*near) + "?";
      }
    }
    return said;
  }

  std::string_view text_;
  std::string_view what_;
  TypedIn typed_in_;
  std::vector<Token> tokens_;
  std::size_t next_ = 0;
  std::size_t start_ = 0;
};

}  // namespace

namespace {

/// For 착용 레벨 감소 alone, players name the size of the reduction: "착감 5 이상" is a reduction
/// of at least 5, a total of at most -5. Such a condition is turned around, and what it is read as
/// is given back to say so; any other is left as it is, and nothing is given back.
std::string as_reduction(LinearCondition& condition) {
  if (condition.terms.size() != 1 || condition.terms[0].first != stat::wear_level_reduction ||
      condition.terms[0].second != millionths || condition.bound <= 0) {
    return {};
  }
  condition.bound = -condition.bound;
  switch (condition.comparison) {
    case Comparison::at_least:
      condition.comparison = Comparison::at_most;
      break;
    case Comparison::at_most:
      condition.comparison = Comparison::at_least;
      break;
    case Comparison::more_than:
      condition.comparison = Comparison::less_than;
      break;
    case Comparison::less_than:
      condition.comparison = Comparison::more_than;
      break;
    case Comparison::exactly:
      break;
  }
  std::string read_as(stat::wear_level_reduction);
  read_as += ' ';
  for (const ComparisonText& word : comparison_words) {
    if (word.comparison == condition.comparison) {
      read_as += millionths_text(condition.bound);
      read_as += ' ';
      read_as += word.text;
      return read_as;
    }
  }
  read_as += "= ";
  read_as += millionths_text(condition.bound);
  return read_as;
}

}  // namespace

std::optional<std::int64_t> parse_millionths(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view part = point == std::string_view::npos ? "" : text.substr(point + 1);
  const auto all_digits = [](std::string_view digits) {
    return std::all_of(digits.begin(), digits.end(), is_digit);
  };
  if (whole.empty() || !all_digits(whole) || !all_digits(part) || part.size() > 6) {
    return std::nullopt;
  }
  if (point != std::string_view::npos && part.empty()) return std::nullopt;  // "3." is not a number
  std::int64_t units = 0;
  if (std::from_chars(whole.data(), whole.data() + whole.size(), units).ec != std::errc() ||
      units > max_condition_number) {
    return std::nullopt;
  }
  std::string decimals(part);
  decimals.resize(6, '0');
  std::int64_t fraction = 0;
  std::from_chars(decimals.data(), decimals.data() + decimals.size(), fraction);
  const std::int64_t value = units * millionths + fraction;
  if (value > max_condition_number * millionths) return std::nullopt;
  return negative ? -value : value;
}

std::optional<std::vector<exact::GivenCondition>> parse_conditions(std::string_view text,
                                                                   std::string& problem,
                                                                   TypedIn typed_in) {
  Reader reader(text, condition_subject, typed_in);
  std::vector<exact::GivenCondition> conditions;
  std::size_t group = 0;
  do {
    std::optional<WeightedSum> terms = reader.sum(problem);
    if (!terms) return std::nullopt;
    std::optional<LinearCondition> condition = reader.comparison(std::move(*terms), problem);
    if (!condition) return std::nullopt;
    std::string read_as = as_reduction(*condition);
    conditions.push_back(
        {std::string(reader.read_text()), std::move(*condition), std::move(read_as), group});
    // "그리고" binds tighter than "또는": "A 그리고 B 또는 C" is (A and B) or C.
    const Reader::Between between = reader.separator();
    if (between != Reader::Between::nothing && reader.at_end()) {
      problem = "조건 " + quoted_visibly(text) + ": 마지막 조건 뒤에 잇는 말만 있습니다.";
      return std::nullopt;
    }
    if (between == Reader::Between::or_else) ++group;
  } while (!reader.at_end());
  return conditions;
}

std::optional<LinearCondition> parse_condition(std::string_view text, std::string& problem) {
  std::optional<std::vector<exact::GivenCondition>> conditions = parse_conditions(text, problem);
  if (!conditions) return std::nullopt;
  if (conditions->size() != 1) {
    problem = "조건 " + quoted_visibly(text) + ": 조건이 하나가 아니라 " +
              std::to_string(conditions->size()) + "개입니다.";
    return std::nullopt;
  }
  return std::move(conditions->front().condition);
}

std::optional<WeightedSum> parse_score(std::string_view text, std::string& problem) {
  Reader reader(text, "점수 식");
  std::optional<WeightedSum> terms = reader.sum(problem);
  if (!terms) return std::nullopt;
  if (!reader.at_end()) {
    problem = reader.unexpected();
    return std::nullopt;
  }
  return terms;
}

bool holds_condition_word(std::string_view word) {
  for (std::size_t at = 0; at < word.size(); ++at) {
    if (word_at_front(word.substr(at))) return true;
  }
  return false;
}

}  // namespace flame::notation
