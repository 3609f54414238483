#include "text/particle.hpp"

#include <array>
#include <cstddef>
#include <optional>

#include "text/utf8.hpp"

namespace flame {
namespace {

constexpr char32_t first_syllable = 0xAC00;  // 가
constexpr char32_t last_syllable = 0xD7A3;   // 힣
constexpr char32_t finals_per_vowel = 28;    // no final, then the 27 final consonants
constexpr char32_t final_rieul = 8;          // ㄹ

/// How a word ends, as far as particles care.
enum class Ending { vowel, consonant, rieul };

/// The last syllable of each digit's reading: 영 일 이 삼 사 오 육 칠 팔 구.
constexpr std::array<Ending, 10> digit_endings = {
    Ending::consonant, Ending::rieul,     Ending::vowel, Ending::consonant, Ending::vowel,
    Ending::vowel,     Ending::consonant, Ending::rieul, Ending::rieul,     Ending::vowel};

Ending ending_of(std::string_view word) {
  std::optional<char32_t> last;
  while (!word.empty()) {
    const std::optional<utf8::Decoded> decoded = utf8::decode_front(word);
    const std::size_t length = decoded ? decoded->length : 1;
    last = decoded ? std::optional<char32_t>(decoded->code_point) : std::nullopt;
    word.remove_prefix(length);
  }
  if (!last) return Ending::vowel;
  if (*last >= U'0' && *last <= U'9') return digit_endings[*last - U'0'];
  if (*last < first_syllable || *last > last_syllable) return Ending::vowel;
  const char32_t final_consonant = (*last - first_syllable) % finals_per_vowel;
  if (final_consonant == 0) return Ending::vowel;
  return final_consonant == final_rieul ? Ending::rieul : Ending::consonant;
}

}  // namespace

std::string_view particle_after(std::string_view word, Particle particle) {
  const Ending ending = ending_of(word);
  const bool consonant = ending != Ending::vowel;
  switch (particle) {
    case Particle::i_ga:
      return consonant ? "이" : "가";
    case Particle::eul_reul:
      return consonant ? "을" : "를";
    case Particle::eun_neun:
      return consonant ? "은" : "는";
    case Particle::euro_ro:
      return ending == Ending::consonant ? "으로" : "로";
    case Particle::gwa_wa:
      return consonant ? "과" : "와";
  }
  return {};
}

}  // namespace flame
