#pragma once
// Movie-like bytes for tests: no two places alike, so a byte out of place shows.

#include <QByteArray>
#include <QRandomGenerator>
#include <cstdint>

namespace zelvorn::testing {

inline QByteArray randomBytes(int64_t size, quint32 seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), static_cast<qsizetype>(size / 4));
    return bytes;
}

}  // namespace zelvorn::testing
