// The text operations a line-oriented service is spoken with over a modem call: write one
// text then another (an empty one is skipped), and read one reply line. The Télétel modem
// link implements them; the line command protocol only needs these two, so it is tested over
// a scripted link without a modem.
#pragma once

#include <cstddef>
#include <string_view>

namespace ondapost::transport {

class TextLink {
  public:
    virtual ~TextLink() = default;

    // Writes `first`, then `second`; false as soon as a write fails.
    virtual bool WriteTexts(std::string_view first, std::string_view second) = 0;

    // Reads octets until CR or LF or until size - 1 octets are held, removes the trailing CR
    // and LF and NUL-terminates. Returns the length; 0 means no line (failure or timeout).
    virtual int ReadLine(char* buffer, std::size_t size) = 0;
};

}  // namespace ondapost::transport
