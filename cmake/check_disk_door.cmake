cmake_minimum_required(VERSION 3.25)
# Fails the build when the program asks the disk past its file system, the one door that tests
# can put faults into. Run as a script:
#   cmake -DSOURCE_DIR=... -P check_disk_door.cmake
# The real file system and the mount table's watch are where those calls live. sample/ is a tool
# of its own that writes a sample folder, never a card of the user's.
set(door platform/posix_file_system.cpp platform/proc_mount_watch.cpp)

set(calls "open|openat|opendir|fdopendir|readdir|stat|lstat|fstat|fstatat|statx|statfs|statvfs|mkdir|mkdirat|access|pread|realpath")
set(unqualified "opendir|fdopendir|readdir|fstatat|statx|statfs|statvfs|mkdirat|realpath")
set(patterns
  "(^|[^A-Za-z0-9_:])::(${calls})[ \t]*\\("
  "(^|[^A-Za-z0-9_.>:])(${unqualified})[ \t]*\\("
  "(QFileInfo|QStorageInfo|QDirIterator|std::filesystem)")

set(problems "")
foreach(folder platform movies texts transfer ui app)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
    if(name IN_LIST door)
      continue()
    endif()
    foreach(pattern IN LISTS patterns)
      file(STRINGS "${file}" lines REGEX "${pattern}")
      foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        list(APPEND problems "${name}: ${line}")
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "The disk asked past the file system (platform/file_system.h):\n  ${text}")
endif()
