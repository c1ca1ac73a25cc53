#!/usr/bin/env bash
# The build's check that the disk is asked through the file system only: a raw call planted in
# any folder it guards fails it, with the file named, and our own members of the same names pass.
# Usage: disk_door_check_test.sh CMAKE CHECK_DISK_DOOR_SCRIPT
set -euo pipefail
cmake=$1 check=$2
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
folders=(platform movies texts transfer ui app)
for folder in "${folders[@]}"; do mkdir -p "$tree/$folder"; done
mkdir -p "$tree/app/widgets"

# What passes: calls through the file system, declarations and definitions of its members, our
# classes calling their own members of those names, and what touches no disk.
cat >"$tree/transfer/allowed.cpp" <<'EOF'
#include <QFile>
int PosixFileSystem::rename(const QByteArray& from, const QByteArray& to, RenameMode mode) {
    if (const int err = files.rename(a, b, RenameMode::NoReplace)) return err;
    fs.remove(path);
    files().status(path, info);
    files_->openForReading(path, fd);
    const QByteArray name = QFile::encodeName(x);
    const QString back = QFile::decodeName(name) + QDir::cleanPath(folder);
    const Result result = remove(indexPath, Role::SourceIndex, &moviePath);
    open(currentItem());
    read(path_);
    close();
    struct stat info {};
    // rename(2) is atomic; ::open(path, flags) and QFile f(x) in a comment are not calls
    return fm_mkdir::fm_mkdir(parent) ? write(sourceName) : 0;
}
EOF
cat >"$tree/platform/allowed.h" <<'EOF'
    int rename(const QByteArray& from, const QByteArray& to, RenameMode mode) override;
    virtual int link(const QByteArray& from, const QByteArray& to) = 0;
    int write(int fd, const char* data, size_t size) override;
    virtual bool open(const QString& address) = 0;
    QWidget* open(const QString& name, int flags);
    Result remove(const FilePath& file);
EOF
# The real file system is where the raw calls belong.
printf 'int r = ::stat(path, &info);\nunlink(path);\nQFile f(path);\n' >"$tree/platform/posix_file_system.cpp"

failures=0
fail() {
    echo "$*" >&2
    failures=$((failures + 1))
}
if ! output=$("$cmake" -DSOURCE_DIR="$tree" -P "$check" 2>&1); then
    fail "a tree of allowed lines fails the check:"$'\n'"$output"
fi

# Each line is a raw call, planted in a file of each folder at once, after a line that leaves a
# square bracket open (which must not join the lines that follow it into one).
planted=(
    '::stat(path, &info);'
    'if (stat(path, &info) != 0) return errno;'
    'const int fd = open(path, O_RDONLY | O_CLOEXEC);'
    'int fd = ::open64(path, O_RDONLY);'
    '::rename(from, to);'
    'rename(from, to);'
    'return unlink(path);'
    '(void)::unlinkat(dir, name, 0);'
    'if (x) rmdir(path);'
    'link(from, to);'
    'ok = ok && fsync(fd) == 0;'
    'const int err = done ? fdatasync(fd) : 0;'
    'write(fd, data, size);'
    '::pwrite(fd, data, size, 0);'
    'ftruncate(fd, 0);'
    'fchmod(fd, 0600);'
    'futimens(fd, times);'
    '::copy_file_range(in, nullptr, out, nullptr, n, 0);'
    'flock(fd, LOCK_EX);'
    'if (QFile::exists(path)) return;'
    'QFile f(path); f.open(QIODevice::ReadOnly);'
    'QFile::remove(path);'
    'QFile::rename(from, to);'
    'QSaveFile file(path);'
    'QTemporaryFile temp;'
    'QDir().mkpath(path);'
    'QDir::rename(from, to);'
    'QDir(folder).removeRecursively();'
    'dir.rmdir(name);'
    'std::remove(path);'
    'std::rename(from, to);'
    'std::ofstream out(path);'
    'std::fstream io(path);'
    'FILE* f = fopen(path, "w");'
    'QFileInfo info(path);'
)
for line in "${planted[@]}"; do
    for folder in "${folders[@]}"; do
        printf '// a bracket left open: [\nvoid f() {\n    %s\n}\n' "$line" >"$tree/$folder/planted.cpp"
    done
    if output=$("$cmake" -DSOURCE_DIR="$tree" -P "$check" 2>&1); then
        fail "passes with: $line"
    else
        for folder in "${folders[@]}"; do
            [[ $output == *"$folder/planted.cpp:3:"* ]] || fail "fails without naming $folder/planted.cpp: $line"$'\n'"$output"
        done
    fi
done
for folder in "${folders[@]}"; do rm "$tree/$folder/planted.cpp"; done

# Deeper folders and headers are checked too.
echo 'inline bool there(const QString& p) { return QFile::exists(p); }' >"$tree/app/widgets/planted.h"
if "$cmake" -DSOURCE_DIR="$tree" -P "$check" >/dev/null 2>&1; then
    fail "passes with app/widgets/planted.h"
fi

[ "$failures" = 0 ] || exit 1
echo "disk door check: ${#planted[@]} raw calls caught in each of ${#folders[@]} folders; allowed lines pass"
