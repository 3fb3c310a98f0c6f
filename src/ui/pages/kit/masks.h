#pragma once
// Masked edits (dotted addresses, minutes) and the lenient reading of typed numbers.

#include <QLineEdit>
#include <QString>

#include <cstdint>

namespace zel::kit {

// --- text and numbers ---
// Removes leading and trailing blanks and control characters.
QString trimControl(const QString& text);
QString trimControlLeft(const QString& text);
// Whole text as a decimal integer (after trimming); `fallback` when it is not one.
long long parseNumber(const QString& text, long long fallback = 0);
// Whole text as a decimal integer, untrimmed; 0 when it is not one.
int wholeNumber(const QString& text);
// Leading decimal digits after leading blanks; 0 when there is no digit.
long long leadingNumber(const QString& text);

// --- dotted address: four groups of three positions at 0, 4, 8 and 12 ---
inline const QString kAddressMask = QStringLiteral("000.000.000.000; ");
// Reads the four groups of the shown text (a group above 255 counts as 255) and
// returns the stored 32-bit value (first group in the highest byte).
std::uint32_t addressFromMaskedText(const QString& shown);
// Shows a stored address one number per group, right-aligned like the edit's blanks.
QString addressToMaskedText(std::uint32_t value);

// --- minutes: up to four digits followed by the fixed text " Мин." ---
// In the window's language; a translation escapes the letters a mask reads as its own
// (" Mi\n.").
QString minutesMask();
int minutesOf(const QLineEdit* edit);
void showMinutes(QLineEdit* edit, int minutes);

} // namespace zel::kit

// The connection pages (and their tests) name the address mask within their own group.
namespace zel::connections {
using kit::kAddressMask;
} // namespace zel::connections
