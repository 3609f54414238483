#pragma once

#include <array>
#include <cstddef>

namespace flame {

/// The elements of `head` followed by those of `tail`; lets two tables share their common part.
template <class T, std::size_t N, std::size_t M>
constexpr std::array<T, N + M> concat(const std::array<T, N>& head, const std::array<T, M>& tail) {
  std::array<T, N + M> result{};
  for (std::size_t i = 0; i < N; ++i) result[i] = head[i];
  for (std::size_t i = 0; i < M; ++i) result[N + i] = tail[i];
  return result;
}

}  // namespace flame
