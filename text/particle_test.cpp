/*
 * Checks the choice of Korean particle against a table of words ending in syllables, digits, Latin
 * letters, a sign, a broken byte or nothing.
 */
#include "text/particle.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace flame {
namespace {

struct ParticleCase {
  std::string_view word;
  Particle particle;
  std::string_view expected;
};

TEST(ParticleTest, FollowsTheLastSyllable) {
  // Digits go by their reading: 7 is 칠, whose final ㄹ takes 로, while 6 is 육 and takes 으로. 가 and 힣
  // are the first and last Hangul syllables, so they hold both ends of the range check.
  const ParticleCase cases[] = {
      {"공격력", Particle::i_ga, "이"},    {"데미지", Particle::i_ga, "가"},
      {"STR", Particle::i_ga, "가"},       {"4x", Particle::i_ga, "가"},
      {"12%", Particle::i_ga, "가"},       {"10", Particle::i_ga, "이"},
      {"12", Particle::eul_reul, "를"},    {"13", Particle::eul_reul, "을"},
      {"강환불", Particle::euro_ro, "로"}, {"방어력", Particle::euro_ro, "으로"},
      {"무기", Particle::euro_ro, "로"},   {"7", Particle::euro_ro, "로"},
      {"6", Particle::euro_ro, "으로"},    {"영환불", Particle::eun_neun, "은"},
      {"점프", Particle::eun_neun, "는"},  {"마력", Particle::gwa_wa, "과"},
      {"", Particle::i_ga, "가"},          {"\xff", Particle::i_ga, "가"},
      {"힣", Particle::i_ga, "이"},        {"가", Particle::i_ga, "가"},
  };
  for (const ParticleCase& c : cases) {
    EXPECT_EQ(particle_after(c.word, c.particle), c.expected) << c.word;
  }
}

}  // namespace
}  // namespace flame
