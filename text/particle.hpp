#pragma once

#include <string_view>

namespace flame {

/// A Korean particle whose form depends on whether the word before it ends in a consonant.
enum class Particle {
  i_ga,      ///< 이 / 가
  eul_reul,  ///< 을 / 를
  eun_neun,  ///< 은 / 는
  euro_ro,   ///< 으로 / 로 (로 also after a final ㄹ)
  gwa_wa,    ///< 과 / 와
};

/// The form of `particle` that follows `word`, read by its last character: a Hangul syllable by
/// its final consonant, a digit by its Korean reading (영, 일, 이, 삼...), anything else (Latin
/// letters, "%", quotes) as ending in a vowel.
std::string_view particle_after(std::string_view word, Particle particle);

}  // namespace flame
