// Lays out movies in a folder, as the handheld or a computer keeps them:
//   make_card FOLDER               a card: index files and movie files in their two device folders
//   make_card --side-by-side FOLDER two other movies, each pair's files side by side
// The index files carry Shift-JIS source names, as the handheld writes them. The side-by-side movie
// files are filled with a pattern of their own, so a copy that misplaces or drops bytes shows.

#include "tests/support/index_file.h"

#include <iconv.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

QByteArray shiftJis(const char* utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    QByteArray in(utf8), out(in.size() * 2, '\0');
    char* src = in.data();
    char* dst = out.data();
    size_t inLeft = static_cast<size_t>(in.size()), outLeft = static_cast<size_t>(out.size());
    iconv(cd, &src, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    out.truncate(out.size() - static_cast<qsizetype>(outLeft));
    return out;
}

QByteArray indexFor(const char* source) {
    const QByteArray name = shiftJis(source);
    return zelvorn::testing::indexFile(0x0120, static_cast<uint16_t>(0x0121 + name.size()), 0x011F, name, 2048);
}

bool write(const QString& path, const QByteArray& bytes, qint64 size) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(bytes);
    return f.resize(std::max<qint64>(size, bytes.size()));
}

// Bytes that differ from file to file and from block to block.
QByteArray pattern(qint64 size, uint32_t seed) {
    QByteArray bytes(size, '\0');
    uint32_t x = seed;
    for (qint64 i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes[i] = static_cast<char>(x);
    }
    return bytes;
}

int card(const QString& root) {
    const struct {
        const char* name;
        const char* source;
        qint64 movieBytes;
    } movies[] = {
        {"M0001", "ﾆｭｰｽ 12月12日", 1536 * 1024},
        {"M0002", "旅行の記録 京都", 8 * 1024 * 1024 + 300},
        {"M0003", "アニメ 第3話", 24 * 1024 * 1024},
        {"M0004", "Concert live", 0},
    };
    for (const auto& m : movies) {
        if (!write(root + QStringLiteral("/PALM/PROGRAMS/RadavUzavod/100MQV01/") + QLatin1String(m.name) +
                       QStringLiteral(".MAI"),
                   indexFor(m.source), 0))
            return 1;
        if (m.movieBytes &&
            !write(root + QStringLiteral("/MQ_ROOT/100MQV01/") + QLatin1String(m.name) + QStringLiteral(".MQV"), {},
                   m.movieBytes))
            return 1;
    }
    return 0;
}

int sideBySide(const QString& root) {
    const struct {
        const char* name;
        const char* source;
        qint64 movieBytes;
    } movies[] = {
        {"M0101", "運動会 2004年10月", 3 * 1024 * 1024 + 77},
        {"M0102", "花火大会 隅田川", 2 * 1024 * 1024 + 5},
    };
    uint32_t seed = 0x2545F491;
    for (const auto& m : movies) {
        const QString base = root + QLatin1Char('/') + QLatin1String(m.name);
        if (!write(base + QStringLiteral(".MAI"), indexFor(m.source), 0) ||
            !write(base + QStringLiteral(".MQV"), pattern(m.movieBytes, seed += 0x9E3779B9), 0))
            return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 2) return card(QString::fromLocal8Bit(argv[1]));
    if (argc == 3 && std::strcmp(argv[1], "--side-by-side") == 0) return sideBySide(QString::fromLocal8Bit(argv[2]));
    std::fprintf(stderr, "usage: make_card [--side-by-side] FOLDER\n");
    return 2;
}
