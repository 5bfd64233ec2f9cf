#include "core/numtext.h"

#include <locale.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/utf8.h"

namespace core {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits kept before the rest of a long mantissa is folded into one sticky
// digit. Every boundary between two rounding results that matters here (the
// midpoints of extended values between 1e-400 and 1e311) has well under 1200
// significant digits, so the folded text rounds exactly like the full one.
constexpr std::size_t kKeptDigits = 1200;

// 10^0 to 10^27, each exact in the extended format.
constexpr int kExactPowers = 27;
constexpr long double kPowersOfTen[kExactPowers + 1] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
    1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L,
};

locale_t cLocale() {
  static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

}  // namespace

Parsed parseNumber(std::string_view text, char32_t separator) {
  const std::string sep = utf8(separator);
  const std::size_t n = text.size();
  std::size_t i = 0;
  auto fail = [] { return Parsed{0, ParseError::NotANumber}; };

  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  const std::size_t intBegin = i;
  while (i < n && isDigit(text[i])) ++i;
  const std::string_view intDigits = text.substr(intBegin, i - intBegin);

  bool separatorTaken = false;
  std::string_view fracDigits;
  if (text.substr(i, sep.size()) == sep) {
    separatorTaken = true;
    i += sep.size();
    const std::size_t fracBegin = i;
    while (i < n && isDigit(text[i])) ++i;
    fracDigits = text.substr(fracBegin, i - fracBegin);
  }
  if (intDigits.empty() && fracDigits.empty() && !separatorTaken) return fail();

  long exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) expNegative = text[i++] == '-';
    while (i < n && isDigit(text[i]) && exponent < 500) exponent = exponent * 10 + (text[i++] - '0');
    if (expNegative) exponent = -exponent;
  }

  while (i < n && text[i] == ' ') ++i;
  if (i != n) return fail();

  // The value is digits × 10^scale with all digits of both runs.
  std::string digits;
  digits.reserve(std::min(intDigits.size() + fracDigits.size(), kKeptDigits + 1));
  long long scale = exponent - static_cast<long long>(fracDigits.size());
  bool sticky = false;
  auto take = [&](std::string_view run) {
    for (char c : run) {
      if (digits.empty() && c == '0') continue;  // leading zeros carry no value
      if (digits.size() < kKeptDigits) {
        digits += c;
      } else {
        ++scale;  // the dropped digit's place
        sticky = sticky || c != '0';
      }
    }
  };
  take(intDigits);
  take(fracDigits);
  // A dropped tail that was all zeros leaves the value exact; otherwise one
  // extra non-zero digit stands for it.
  if (sticky) {
    digits += '1';
    --scale;
  }
  while (!digits.empty() && digits.back() == '0') {
    digits.pop_back();
    ++scale;
  }

  if (digits.empty()) return Parsed{negative ? -0.0 : 0.0, ParseError::None};
  const long long magnitude = static_cast<long long>(digits.size()) + scale;  // value < 10^magnitude
  if (magnitude > 311) return Parsed{0, ParseError::OutOfRange};
  if (magnitude < -400) return Parsed{negative ? -0.0 : 0.0, ParseError::None};

  // Up to 19 digits fit a 64-bit integer, which the extended format holds
  // exactly, and so does every power of ten up to 10^27 (5^27 < 2^64): one
  // extended multiplication or division then rounds the exact value to
  // nearest extended, as the long way does.
  if (digits.size() <= 19 && scale >= -kExactPowers && scale <= kExactPowers) {
    std::uint64_t m = 0;
    for (char c : digits) m = m * 10 + static_cast<std::uint64_t>(c - '0');
    volatile long double extended = static_cast<long double>(m);
    if (scale >= 0)
      extended = extended * kPowersOfTen[scale];
    else
      extended = extended / kPowersOfTen[-scale];
    const double value = static_cast<double>(extended);
    return Parsed{negative ? -value : value, ParseError::None};
  }

  std::array<char, 32> exp{};
  std::snprintf(exp.data(), exp.size(), "e%lld", scale);
  digits += exp.data();
  // strtold rounds the exact decimal to nearest extended, ties to even; the
  // cast rounds that to nearest double, ties to even.
  const long double extended = strtold_l(digits.c_str(), nullptr, cLocale());
  const double value = static_cast<double>(extended);
  if (std::isinf(value)) return Parsed{0, ParseError::OutOfRange};
  return Parsed{negative ? -value : value, ParseError::None};
}

std::string formatNumber(double value, char32_t separator) {
  if (std::isnan(value)) return "NAN";
  if (value == 0) return "0";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";  // an overflow fails its step first

  // 18 significant digits, rounded exactly with ties to even by the C library.
  // The C library writes its own locale's decimal point, so only the digits
  // and the exponent are taken from its text.
  std::array<char, 64> buf{};
  std::snprintf(buf.data(), buf.size(), "%.17e", std::fabs(value));
  std::array<char, 18> d{};
  std::size_t k = 0;
  const char* p = buf.data();
  for (; *p != 'e' && *p != '\0'; ++p)
    if (isDigit(*p) && k < d.size()) d[k++] = *p;
  const int exp10 = *p == 'e' ? std::atoi(p + 1) : 0;  // value = d0.d1…d17 × 10^exp10

  // 15 significant digits, the 16th deciding: 5 or more rounds away from zero.
  int e = exp10 + 1;  // value = 0.d0d1… × 10^e
  std::size_t len = 15;
  if (d[15] >= '5') {
    std::size_t j = 15;
    while (j > 0 && d[j - 1] == '9') d[--j] = '0';
    if (j == 0) {
      d[0] = '1';
      len = 1;
      ++e;
    } else {
      ++d[j - 1];
    }
  }
  while (len > 1 && d[len - 1] == '0') --len;
  const std::string_view digits(d.data(), len);
  const std::string sep = utf8(separator);

  std::string out;
  if (value < 0) out += '-';
  if (e > 15 || e < -3) {
    out += digits[0];
    if (len > 1) {
      out += sep;
      out += digits.substr(1);
    }
    out += 'E';
    out += std::to_string(e - 1);
  } else if (e <= 0) {
    out += '0';
    out += sep;
    out.append(static_cast<std::size_t>(-e), '0');
    out += digits;
  } else if (static_cast<int>(len) <= e) {
    out += digits;
    out.append(static_cast<std::size_t>(e) - len, '0');
  } else {
    out += digits.substr(0, static_cast<std::size_t>(e));
    out += sep;
    out += digits.substr(static_cast<std::size_t>(e));
  }
  return out;
}

}  // namespace core
