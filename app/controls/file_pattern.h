#pragma once
// A file list's pattern: wildcards separated by ";" ("*" any run, "?" any one character),
// matched without regard to letter case.

#include <QString>
#include <QStringView>
#include <vector>

namespace zelvorn {

class FilePattern {
public:
    explicit FilePattern(const QString& pattern);
    bool matches(QStringView name) const;

private:
    struct Wildcard {
        QString text;
        bool suffixOnly;  // "*.mai" and its like: a test of the name's end
    };
    std::vector<Wildcard> wildcards_;
};

}  // namespace zelvorn
