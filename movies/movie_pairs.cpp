#include "movies/movie_pairs.h"

#include <QStringBuilder>
#include <algorithm>

namespace zelvorn {

int16_t File_Type_Func(const QString& name) {
    const QStringView extension = QStringView(name).right(4);
    if (extension == u".MAI") return FileKind::Index;
    if (extension == u".MQV") return FileKind::Movie;
    return FileKind::Other;
}

QString Mqv_Name_Func(const QString& name) {
    const qsizetype baseLength = std::max<qsizetype>(name.size() - 4, 0);
    return QStringView(name).first(baseLength) % u".MQV";  // one allocation: the list asks it a pair
}

QString Mqv_Path_Func(const QString& drive, const QString& folder, const QString& movieName) {
    return Side_File_Path(drive, folder == Base_Movie_Dir ? Movie_Data_Dir : folder, movieName);
}

QString Side_File_Path(const QString& drive, const QString& folder, const QString& name) {
    return drive % folder % u'\\' % name;  // one allocation: the list builds three paths a pair
}

}  // namespace zelvorn
