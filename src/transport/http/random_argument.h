// The random argument that ends every gateway query, so that no cache between the program
// and the gateway answers a request with an older reply.
#pragma once

#include <cstddef>
#include <random>

namespace ondapost::transport {

inline constexpr std::size_t kRandomArgumentLength = 9;
inline constexpr std::size_t kRandomArgumentSize = kRandomArgumentLength + 1;

class RandomArgumentSource {
  public:
    RandomArgumentSource();
    explicit RandomArgumentSource(unsigned seed) : engine_(seed) {}

    // Nine characters, each a digit, an upper-case or a lower-case letter (the class drawn
    // first, then the character), NUL-terminated.
    void Next(char (&out)[kRandomArgumentSize]);

  private:
    std::minstd_rand engine_;
};

}  // namespace ondapost::transport
