/*
 * Decodes one code point per call, taking the sequence length from the lead byte; `index` must be
 * inside the text.
 */
#include "platform/ui/Utf8.h"

namespace fm {

char32_t Utf8::Next(std::string_view text, std::size_t& index) {
  const auto lead = static_cast<unsigned char>(text[index++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t codepoint = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    codepoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    codepoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    codepoint = lead & 0x07;
  } else {
    return kReplacement;
  }
  for (int i = 0; i < extra; ++i) {
    // The offending byte is not consumed: C3 41 gives U+FFFD, then 'A'.
    if (index >= text.size() || (static_cast<unsigned char>(text[index]) & 0xC0) != 0x80) return kReplacement;
    // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
    codepoint = (codepoint << 6) | (static_cast<unsigned char>(text[index++]) & 0x3F);
  }
  return codepoint;
}

}  // namespace fm
