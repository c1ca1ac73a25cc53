#pragma once
// Text in code page 932, as the handheld writes it: 0x5C is a backslash, 0xA1-0xDF are
// half-width katakana, and the vendor rows (①, ⅰ) are there.

#include <QByteArrayView>
#include <QString>

namespace zelvorn {

// Decodes every byte it is given: a zero byte stays a zero character, and each byte that starts
// no valid character (a cut-off lead byte included) becomes U+FFFD, the text going on after it.
// Throws 51 when the host has no converter for the code page.
QString fromCp932(QByteArrayView bytes);

// Encodes text as the handheld writes it. Throws 5 for a character the code page does not have,
// and 51 when the host has no converter for it.
QByteArray toCp932(const QString& text);

}  // namespace zelvorn
