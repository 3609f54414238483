#pragma once

// Exact draws and exact fractions multiply two 64-bit numbers and need all 128 bits of the
// product. Standard C++ has no 128-bit integer; GCC and Clang (MinGW's GCC too) have
// `unsigned __int128`, and the build accepts no other compiler.
#if !defined(__SIZEOF_INT128__)
#error "flame needs unsigned __int128: build it with GCC or Clang (or MinGW's GCC)"
#endif

namespace flame {

/// An unsigned integer of 128 bits, wide enough for the product of any two 64-bit numbers.
__extension__ using WideUnsigned = unsigned __int128;

/// A signed integer of 128 bits, for sums of such products that may be negative.
__extension__ using WideSigned = __int128;

}  // namespace flame
