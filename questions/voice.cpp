#include "questions/voice.hpp"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "questions/options.hpp"
#include "text/particle.hpp"
#include "text/wrap.hpp"

namespace flame::questions {
namespace {

/// A particle that changes with the word before it: its form after a consonant and after a vowel.
struct ParticleForms {
  std::string_view after_consonant;
  std::string_view after_vowel;
  Particle particle;
  std::string_view rest;  ///< what follows the changing part ("이나": "나")
};

constexpr std::array<ParticleForms, 6> particle_forms = {{
    {"은", "는", Particle::eun_neun, ""},
    {"이", "가", Particle::i_ga, ""},
    {"을", "를", Particle::eul_reul, ""},
    {"과", "와", Particle::gwa_wa, ""},
    {"으로", "로", Particle::euro_ro, ""},
    {"이나", "나", Particle::i_ga, "나"},
}};

/// `particle`, given in either form, in the form that follows a word read as `reading` sounds
/// ("이나" after "주스탯", "나" after "유시즈").
std::string particle_for(std::string_view reading, std::string_view particle) {
  for (const ParticleForms& forms : particle_forms) {
    if (forms.after_consonant != particle && forms.after_vowel != particle) continue;
    const std::string_view changing = particle_after(reading, forms.particle);
    // "이나" keeps its 이 only where 이 is the form: after a vowel it is 나 alone.
    if (!forms.rest.empty()) return changing == "이" ? "이나" : std::string(forms.rest);
    return std::string(changing);
  }
  return std::string(particle);
}

/// One field mark of a rule, without its braces ("--price+ 와"), in the words of `audience`.
std::string field_words(std::string_view mark, Audience audience) {
  const std::size_t space = mark.find(' ');
  const std::string_view particle = space == std::string_view::npos ? "" : mark.substr(space + 1);
  std::string_view name = mark.substr(0, space);
  const bool described = name.ends_with('+');
  if (described) name.remove_suffix(1);
  const std::optional<Option> option = find_option(name);
  if (!option) return std::string(mark);  // a rule's own mistake: shown as written
  if (audience == Audience::command_line ||
      (audience == Audience::dialogue && option->dialogue_word.empty())) {
    std::string words = described ? std::string(option->page_field) + " " : "";
    words += option->name;
    if (!particle.empty()) words += " " + particle_for(option->reading, particle);
    return words;
  }
  const std::string_view field =
      audience == Audience::dialogue ? option->dialogue_word : option->page_field;
  const std::string_view named = field.empty() ? option->name : field;
  return std::string(named) + particle_for(named, particle);
}

/// Each line of `text` wrapped, the first after `first`, each with its line end.
std::string wrapped(std::string_view first, std::string_view text) {
  std::string lines;
  for (std::size_t end = text.find('\n');; end = text.find('\n')) {
    lines += wrap(lines.empty() ? first : "", text.substr(0, end), 2) + "\n";
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

Problem problem_in(std::string_view field, std::string text) {
  if (field.empty()) return {"{}", {std::move(text)}};
  return {"{" + std::string(field) + "}: {}", {std::move(text)}};
}

std::string worded(const Problem& problem, Audience audience) {
  std::string words;
  std::size_t value = 0;
  std::string_view rule = problem.rule;
  for (std::size_t open = rule.find('{'); open != std::string_view::npos; open = rule.find('{')) {
    const std::size_t close = rule.find('}', open);
    if (close == std::string_view::npos) break;
    words += rule.substr(0, open);
    const std::string_view mark = rule.substr(open + 1, close - open - 1);
    if (mark.empty()) {
      if (value < problem.values.size()) words += problem.values[value++];
    } else {
      words += field_words(mark, audience);
    }
    rule.remove_prefix(close + 1);
  }
  return words + std::string(rule);
}

std::string said(const Problem& problem, Audience audience) {
  const std::string words = worded(problem, audience);
  switch (audience) {
    case Audience::command_line:
      return wrapped(program_prefix, words) + "도움말: flame-odds --help\n";
    case Audience::dialogue:
      return wrapped("", words) + "(? 를 입력하면 쓰는 법이 나옵니다)\n";
    case Audience::page:
      break;
  }
  return words + "\n";
}

}  // namespace flame::questions
