// Lists a folder through the real file system and prints what the listing returned and how many
// entries it gave, for a test that runs it with readdir made to fail (failing_readdir.cpp).
//   list_folder_driver FOLDER  ->  "RESULT ENTRIES"

#include "platform/posix_file_system.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    zelvorn::PosixFileSystem files;
    int entries = 0;
    const int result = files.listFolder(argv[1], [&](const char*, zelvorn::EntryKind) { ++entries; });
    std::printf("%d %d\n", result, entries);
    return 0;
}
