#pragma once
// What a crash or a pulled card left in a folder: our hidden files, put right before the next
// write there. Listing a folder writes nothing; only a run that writes into it gets here.

#include "platform/file_system.h"

#include <QByteArray>
#include <set>

namespace zelvorn {

class Leftovers {
public:
    explicit Leftovers(FileSystem& files) : files_(files) {}

    // Removes the hidden files in folder that no other copy at work holds, once: a run clears each
    // folder before its first write there.
    void clear(const QByteArray& folder);

private:
    FileSystem& files_;
    std::set<QByteArray> cleared_;
};

}  // namespace zelvorn
