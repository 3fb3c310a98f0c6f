/*
 * Turns the texts of an input's value-range edits into stored floats and back. parseLenientDecimal
 * takes the longest leading decimal number, and toStoredFloat clamps it into float range;
 * rangeTextValue chains the two. packValueRange applies that to both edits and pulls an equal pair
 * apart. formatGeneral prints a value with the user's decimal point.
 */
#include "image/range_text.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace zel::inputs {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

double parseLenientDecimal(const QString& text)
{
    QString t = text;
    // With the comma replaced, "1,5" reads as 1.5 whatever the locale.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::string s = t.toStdString();
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r' || s[i] == '\v'
                            || s[i] == '\f'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    // The number starts after the sign because from_chars rejects a leading '+'. The sign is
    // applied at the very end instead.
    const size_t start = i;
    size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
            ++digits;
        }
    }
    // Text with no mantissa digit, such as "", "." or "-x", gives 0.
    if (digits == 0)
        return 0.0;
    // By default the number ends before any exponent, so "2e" and "2e+" both read as 2.
    size_t end = i;
    // The exponent counts only when it is complete.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j]))
                ++j;
            end = j;
        }
    }
    double value = 0.0;
    const char* first = s.data() + start;
    const char* last = s.data() + end;
    // The range was already checked to be a complete number, so from_chars reads all of it. On
    // result_out_of_range it leaves value at 0, and the block below decides the value instead.
    const auto res = std::from_chars(first, last, value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: decide by the magnitude of the mantissa
        // and the exponent.
        long exponent = 0;
        bool inExponent = false;
        bool expNegative = false;
        int intDigits = 0;
        int leadingFractionZeros = 0;
        bool seenNonZero = false;
        bool inFraction = false;
        // Recomputes the decimal power of the first significant digit. Exponent digits stop
        // accumulating once the exponent reaches 100000, which keeps a long exponent from
        // overflowing.
        for (const char* p = first; p < last; ++p) {
            const char c = *p;
            if (inExponent) {
                if (c == '-')
                    expNegative = true;
                else if (isDigit(c) && exponent < 100000)
                    exponent = exponent * 10 + (c - '0');
                continue;
            }
            if (c == 'e' || c == 'E') {
                inExponent = true;
            } else if (c == '.') {
                inFraction = true;
            } else if (!inFraction) {
                if (c != '0' || seenNonZero) {
                    seenNonZero = true;
                    ++intDigits;
                }
            } else if (!seenNonZero) {
                if (c == '0')
                    ++leadingFractionZeros;
                else
                    seenNonZero = true;
            }
        }
        // For "123e400", intDigits is 3, so the magnitude is 2 + 400 = 402 and the result is
        // infinity. For "0.00012e-400", there are 3 leading fraction zeros, so the magnitude is -4
        // - 400 and the result is 0.
        const long magnitude = (intDigits > 0 ? intDigits - 1 : -(leadingFractionZeros + 1))
                               + (expNegative ? -exponent : exponent);
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

float toStoredFloat(double value)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    if (std::isnan(value))
        return 0.0f;
    // Infinity compares above kMax, so it is held at the largest float too.
    if (value > kMax)
        return std::numeric_limits<float>::max();
    if (value < -kMax)
        return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

float rangeTextValue(const QString& text) { return toStoredFloat(parseLenientDecimal(text)); }

ValueRange packValueRange(const QString& minText, const QString& maxText)
{
    ValueRange r{rangeTextValue(minText), rangeTextValue(maxText)};
    // Only equal values fall through to the adjustment below.
    if (r.min < r.max || r.min > r.max)
        return r;
    // Equal (or unordered): a scale with no span shows one value for every reading.
    float lo = toStoredFloat(static_cast<double>(r.min) - 1.0);
    float hi = toStoredFloat(static_cast<double>(r.max) + 1.0);
    if (!(lo < hi)) {
        constexpr float kMax = std::numeric_limits<float>::max();
        lo = std::nextafter(r.min, -kMax);
        hi = std::nextafter(r.max, kMax);
    }
    r.min = lo;
    r.max = hi;
    return r;
}

QString formatGeneral(double value, int precision)
{
    // -0.0 compares equal to 0.0, and the assignment makes it positive zero.
    if (value == 0.0)
        value = 0.0; // no "-0"
    // The C locale yields no group separators. 'g' gives the shortest form without trailing zeros,
    // and its '.' is then swapped for the user's decimal point.
    QString s = QLocale::c().toString(value, 'g', precision);
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String("."))
        s.replace(QLatin1Char('.'), point);
    return s;
}

} // namespace zel::inputs
