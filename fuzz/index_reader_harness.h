#pragma once
// Runs the index-file reader on arbitrary bytes: the fuzz target and the seed replay test share it.

#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace zelvorn::fuzzing {

struct ReadOutcome {
    QString name;
    // The reporter's code of the failure the read raised; 0 when it raised none.
    int32_t failure = 0;
    // The first rule the read broke; empty when it kept them all.
    QString broken;
};

// Reads the source name out of the bytes as one index file and checks the rules every read
// keeps: only the reader's own failures, and never a name longer than the file allows.
ReadOutcome readIndexBytes(QByteArrayView bytes);

}  // namespace zelvorn::fuzzing
