#pragma once
// Movie pairs: an index file "X.MAI" and its movie file "X.MQV", and where each half lives.

#include <QString>
#include <cstdint>

namespace zelvorn {

// On the card the index files live in the base movie directory, the movie files in the movie
// data directory of the same drive.
inline const QString Base_Movie_Dir = QStringLiteral("\\PALM\\PROGRAMS\\RadavUzavod\\100MQV01");
inline const QString Movie_Data_Dir = QStringLiteral("\\MQ_ROOT\\100MQV01");

// Both halves of every pair, whatever their letter case.
inline const QString Pair_Pattern = QStringLiteral("*.mai;*.mqv");

namespace FileKind {
inline constexpr int16_t Other = 0;
inline constexpr int16_t Index = 1;
inline constexpr int16_t Movie = 2;
}  // namespace FileKind

// The kind by the last four characters, compared exactly: ".MAI" 1, ".MQV" 2, else 0.
int16_t File_Type_Func(const QString& name);

// The movie file's name: the index name without its last four characters, then ".MQV".
QString Mqv_Name_Func(const QString& name);

// The movie file's full path: in the movie data directory when the folder is exactly the base
// movie directory, else beside the index file.
QString Mqv_Path_Func(const QString& drive, const QString& folder, const QString& movieName);

// The full path of a file in a side's folder: drive + folder + "\" + name. A root folder gives
// a doubled separator, which every file routine reads as one.
QString Side_File_Path(const QString& drive, const QString& folder, const QString& name);

// A row of the movie list as a command reads it: the index file's name, and whether it is selected.
struct ListRow {
    QString name;
    bool selected = false;
};

// The rows a command acts on: selected, and named as an index file (the pair's key).
inline bool isSelectedPair(const ListRow& row) { return row.selected && File_Type_Func(row.name) == FileKind::Index; }

}  // namespace zelvorn
