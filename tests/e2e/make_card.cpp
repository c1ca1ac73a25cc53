// Lays out a card with a few movies in a folder: make_card FOLDER
// The index files carry Shift-JIS source names, as the handheld writes them.

#include "tests/support/index_file.h"

#include <iconv.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>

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

bool write(const QString& path, const QByteArray& bytes, qint64 size) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(bytes);
    return f.resize(std::max<qint64>(size, bytes.size()));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_card FOLDER\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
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
        const QByteArray name = shiftJis(m.source);
        const QByteArray index =
            zelvorn::testing::indexFile(0x0120, static_cast<uint16_t>(0x0121 + name.size()), 0x011F, name, 2048);
        if (!write(root + QStringLiteral("/PALM/PROGRAMS/RadavUzavod/100MQV01/") + QLatin1String(m.name) +
                       QStringLiteral(".MAI"),
                   index, 0))
            return 1;
        if (m.movieBytes &&
            !write(root + QStringLiteral("/MQ_ROOT/100MQV01/") + QLatin1String(m.name) + QStringLiteral(".MQV"), {},
                   m.movieBytes))
            return 1;
    }
    return 0;
}
