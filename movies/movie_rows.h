#pragma once
// The movie list's rows of a folder: one for each index file, with its source name and the
// pair's size.

#include "movies/movie_pairs.h"
#include "movies/sizes.h"
#include "platform/failure.h"

#include <QStringList>
#include <cstdint>
#include <vector>

namespace zelvorn {

// The list holds at most this many rows.
inline constexpr int32_t Max_List_Rows = 32767;

// Appends a row of texts (file name, source name, size in kilobytes) for each index file among
// fileNames, in their order. sourceNameOf(name) and pairSizeOf(name) are asked in that order for
// each index file. With the guard on, a pair without movie bytes gets no row. One row too many
// throws 6 (overflow); the rows made before stay.
template <typename SourceNameOf, typename PairSizeOf>
void appendMovieRows(const QStringList& fileNames, bool guard, SourceNameOf sourceNameOf, PairSizeOf pairSizeOf,
                     std::vector<QStringList>& rows) {
    for (const QString& name : fileNames) {
        if (File_Type_Func(name) != FileKind::Index) continue;
        QString sourceName = sourceNameOf(name);
        const int64_t size = pairSizeOf(name);
        if (size <= 0 && guard) continue;
        if (static_cast<int32_t>(rows.size()) >= Max_List_Rows)
            throw Failure(Cause::Overflow, QStringLiteral("Overflow"));
        rows.push_back({name, std::move(sourceName), size > 0 ? kilobyteText(size) : QStringLiteral("0")});
    }
}

}  // namespace zelvorn
