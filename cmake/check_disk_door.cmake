cmake_minimum_required(VERSION 3.25)
# Fails the build when the program asks or changes the disk past its file system, the one door
# that tests can put faults into. Run as a script:
#   cmake -DSOURCE_DIR=... -P check_disk_door.cmake
# The real file system and the mount table's watch are where those calls live. sample/ is a tool
# of its own that writes a sample folder, never a card of the user's.
set(door platform/posix_file_system.cpp platform/proc_mount_watch.cpp)

# The C library's calls that reach the disk; each may carry the suffix 64.
set(calls
  open openat creat opendir fdopendir readdir scandir getdents stat lstat fstat fstatat statx
  statfs fstatfs statvfs fstatvfs access faccessat read pread readv preadv realpath readlink
  mkdir mkdirat rename renameat renameat2 link linkat symlink symlinkat unlink unlinkat rmdir remove
  write pwrite writev pwritev truncate ftruncate fallocate posix_fallocate copy_file_range sendfile
  fsync fdatasync syncfs sync_file_range chmod fchmod fchmodat chown fchown lchown
  utime utimes futimens utimensat flock lockf fopen freopen tmpfile mkstemp mkostemp mkdtemp)
# Unqualified, a name is a call only where no object, scope or type stands before it (a type ends
# in a word, "*", "&" or ">"): at the start of a line, after an operator or a bracket, or after
# return. So files.rename(...), PosixFileSystem::rename( and a member's declaration in any header,
# int rename(...) override; pass. Our classes call members of their own named remove and
# read(path) from inside: remove is caught only qualified, and open, read and write only with two
# arguments or more, as the C library's always have.
set(unqualified ${calls})
list(REMOVE_ITEM unqualified open read write remove)
list(JOIN calls "|" calls)
list(JOIN unqualified "|" unqualified)
set(lead "(^|[^A-Za-z0-9_.>:*& \t]|[^:]:|&&|(^|[^A-Za-z0-9_])(return|else|throw)[ \t])[ \t]*")
set(patterns
  "(^|[^A-Za-z0-9_:])::(${calls})(64)?[ \t]*\\("
  "${lead}(${unqualified})(64)?[ \t]*\\("
  "${lead}(open|read|write)(64)?[ \t]*\\(([^(),]|\\([^()]*\\))*,"
  "(^|[^A-Za-z0-9_:])std::(rename|remove|fopen|freopen|tmpfile)[ \t]*\\("
  "std::(basic_)?(i|o)?fstream|std::(basic_)?filebuf|std::filesystem"
  # A QFile at all: its name conversions are taken out below.
  "(^|[^A-Za-z0-9_])(QFile([^A-Za-z0-9_]|$)|QSaveFile|QTemporaryFile|QTemporaryDir|QLockFile)"
  "QFileInfo|QStorageInfo|QDirIterator"
  "QDir(::|\\([^()]*\\)\\.)(remove|rename|mkpath|mkdir|rmdir|removeRecursively|exists|entryList|entryInfoList)[ \t]*\\("
  # No class of ours has members of these names; a QDir of any name does.
  "(\\.|->)(mkpath|mkdir|rmdir|removeRecursively)[ \t]*\\(")
# Taken out of a line before it is checked: comments, and QFile's conversions between a name and
# its bytes, which touch no disk.
set(allowed "//.*$|QFile::(encodeName|decodeName)|^[ \t]*#[ \t]*include[ \t]*<QFile>")

# A file goes through a CMake list of its lines, which would take ";", "\" and square brackets
# as its own: they stand aside as control characters meanwhile.
string(ASCII 1 semicolon)
string(ASCII 2 backslash)
string(ASCII 3 open_bracket)
string(ASCII 4 close_bracket)

set(problems "")
foreach(folder platform movies texts transfer ui app)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
    if(name IN_LIST door)
      continue()
    endif()
    file(READ "${file}" text)
    string(REPLACE ";" "${semicolon}" text "${text}")
    string(REPLACE "\\" "${backslash}" text "${text}")
    string(REPLACE "[" "${open_bracket}" text "${text}")
    string(REPLACE "]" "${close_bracket}" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      string(REGEX REPLACE "${allowed}" "" code "${line}")
      foreach(pattern IN LISTS patterns)
        if(code MATCHES "${pattern}")
          string(REPLACE "${semicolon}" ";" line "${line}")
          string(REPLACE "${backslash}" "\\" line "${line}")
          string(REPLACE "${open_bracket}" "[" line "${line}")
          string(REPLACE "${close_bracket}" "]" line "${line}")
          string(STRIP "${line}" line)
          string(APPEND problems "\n  ${name}:${number}: ${line}")
          break()
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "The disk asked past the file system (platform/file_system.h):${problems}")
endif()
