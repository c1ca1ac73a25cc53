#pragma once
// Movie pairs as the handheld writes them: an index file that records its source name in code
// page 932, and a movie file.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace zelvorn::sample {

// The bytes of an index file that records this source name.
QByteArray indexFile(const QString& sourceName);

// Bytes that differ from file to file and from block to block, so that a copy which drops or
// misplaces bytes shows.
QByteArray movieBytes(qint64 size, uint32_t seed);

// Writes the bytes to a file, making its folder; a larger size pads the file with a hole of zero
// bytes, which costs no disk. False when the file cannot be written.
bool writeFile(const QString& path, const QByteArray& bytes, qint64 size = 0);

}  // namespace zelvorn::sample
