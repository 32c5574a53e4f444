/*
 * Puts the game's English texts into the installed language, fills their holes, and capitalises
 * UTF-8. The free capitals() cuts the bytes into sequences, decodes each to a code point, maps it
 * through capital() and encodes it again. Words::operator() falls back to the English text and
 * format() builds on it, so both work before install().
 */
#include "engine/words.hpp"

namespace arena {

namespace {

// The length of the UTF-8 sequence at `at`, or 0 where the bytes there are not one.
std::size_t sequence_length(std::string_view s, std::size_t at) {
  const auto b = static_cast<unsigned char>(s[at]);
  // The top bits of the first byte give the length: 0xC3 starts with 110, so 2. A continuation
  // byte such as 0xA9 matches no case and gives 0.
  const std::size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || at + length > s.size()) return 0;
  for (std::size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(s[at + k]) & 0xC0) != 0x80) return 0;
  return length;
}

char32_t code_point(std::string_view s, std::size_t at, std::size_t length) {
  // The mask keeps the data bits of the first byte, 0x1F for length 2: 0xC3 0xA9 gives 3, then 3
  // << 6 | 0x29 = 0xE9.
  char32_t c = static_cast<unsigned char>(s[at]) & (length == 1 ? 0x7F : 0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(s[at + k]) & 0x3F);
  return c;
}

void append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char32_t capital(char32_t c, bool turkish) {
  // Has to precede the a to z range, which would turn i into a plain I.
  if (c == U'i' && turkish) return U'\u0130';
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c == U'\u0131') return U'I';
  if (c >= U'\u00E0' && c <= U'\u00FE' && c != U'\u00F7') return c - 0x20;
  // Latin Extended-A pairs its capitals and small letters, the capital first except in two runs.
  const bool odd = (c & 1) != 0;
  // Capitals are even in these runs, so U+0101 becomes U+0100; in the two runs after them they are
  // odd, so U+013A becomes U+0139.
  if ((c >= U'\u0100' && c <= U'\u012F') || (c >= U'\u0132' && c <= U'\u0137') || (c >= U'\u014A' && c <= U'\u0177'))
    return odd ? c - 1 : c;
  if ((c >= U'\u0139' && c <= U'\u0148') || (c >= U'\u0179' && c <= U'\u017E')) return odd ? c : c - 1;
  if (c >= U'\u0430' && c <= U'\u044F') return c - 0x20;
  if (c >= U'\u0450' && c <= U'\u045F') return c - 0x50;
  return c;
}

}  // namespace

std::string capitals(std::string_view utf8, bool turkish) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t length = sequence_length(utf8, at);
    if (length == 0) {
      out += utf8[at++];  // a stray byte stays as it is
      continue;
    }
    append(out, capital(code_point(utf8, at, length), turkish));
    at += length;
  }
  return out;
}


std::string Words::capitals(std::string_view text) const { return arena::capitals(text, turkish_capitals_); }

std::string Words::operator()(std::string_view english) const {
  if (lookup_)
    if (auto said = lookup_(english)) return std::move(*said);
  return std::string(english);
}

std::string Words::format(std::string_view english, std::span<const std::string_view> fill) const {
  const std::string pattern = (*this)(english);
  std::string out;
  auto next = fill.begin();
  for (std::size_t at = 0; at < pattern.size();) {
    // Only the pattern is scanned, so a "{}" inside a filled value stays. Holes beyond the last
    // value also stay, and surplus values are dropped.
    if (next != fill.end() && pattern.compare(at, 2, "{}") == 0) {
      out += *next++;
      at += 2;
    } else {
      out += pattern[at++];
    }
  }
  return out;
}

std::string fill_in(std::string text, std::initializer_list<std::pair<std::string_view, std::string>> values) {
  for (const auto& [key, value] : values) {
    const std::string mark = "{" + std::string(key) + "}";
    // The search resumes after the inserted value, so a value that holds its own mark cannot loop
    // forever.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
      text.replace(at, mark.size(), value);
  }
  return text;
}

}  // namespace arena
