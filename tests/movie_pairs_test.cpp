/*
 * Checks the pure name helpers for movie pairs and the two directory constants, using tables of
 * inputs and expected outputs. File_Type_Func sorts a name by its last four characters, with case
 * counting. Mqv_Name_Func replaces those four characters with .MQV. Mqv_Path_Func and
 * Side_File_Path join a drive, a folder and a name, and only Mqv_Path_Func redirects a folder.
 * Each row is streamed into its failure message, so a failing row names itself.
 */
#include "movies/movie_pairs.h"

#include <gtest/gtest.h>

namespace zelvorn {
namespace {

// Lower-case and mixed-case suffixes give Other. So do names shorter than four characters and a
// suffix with more text after it. A non-ASCII stem before .MAI still gives Index.
TEST(MoviePairs, KindIsTheExactLastFourCharacters) {
    const struct {
        const char* name;
        int16_t kind;
    } cases[] = {
        {"M0001.MAI", FileKind::Index}, {"M0001.MQV", FileKind::Movie},
        {".MAI", FileKind::Index},      {".MQV", FileKind::Movie},
        {"m0001.mai", FileKind::Other}, {"M0001.Mai", FileKind::Other},
        {"M0001.mqv", FileKind::Other}, {"M0001.MAI.BAK", FileKind::Other},
        {"MAI", FileKind::Other},       {"A", FileKind::Other},
        {"", FileKind::Other},          {"MAI.", FileKind::Other},
        {"映画.MAI", FileKind::Index},
    };
    for (const auto& c : cases) EXPECT_EQ(File_Type_Func(QString::fromUtf8(c.name)), c.kind) << c.name;
}

// The suffix is not checked, so the last four characters go whatever they are. ABCD gives just
// .MQV, ABCDE keeps only A, and any name of four or fewer characters, even an empty one, gives
// .MQV. The appended suffix is always upper case.
TEST(MoviePairs, MovieNameReplacesTheLastFourCharacters) {
    const struct {
        const char* name;
        const char* movie;
    } cases[] = {
        {"M0001.MAI", "M0001.MQV"},
        {"clip.mai", "clip.MQV"},
        {"AB.C.MAI", "AB.C.MQV"},
        {"ABC", ".MQV"},
        {"ABCD", ".MQV"},
        {".MAI", ".MQV"},
        {"", ".MQV"},
        {"ABCDE", "A.MQV"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Mqv_Name_Func(QString::fromUtf8(c.name)), QString::fromUtf8(c.movie)) << c.name;
}

// Only a folder equal, case and all, to the base movie directory is replaced by the movie data
// directory on the same drive. For example, e: with that folder gives
// e:\MQ_ROOT\100MQV01\M0001.MQV. A subfolder, another case, a trailing backslash or a parent
// folder is joined as given, as drive, folder, backslash and name.
TEST(MoviePairs, OnlyTheExactBaseMovieDirectoryRedirectsToTheMovieDataDirectory) {
    const struct {
        const char* drive;
        const char* folder;
        const char* path;
    } cases[] = {
        {"e:", "\\PALM\\PROGRAMS\\RadavUzavod\\100MQV01", "e:\\MQ_ROOT\\100MQV01\\M0001.MQV"},
        {"c:", "\\PALM\\PROGRAMS\\RadavUzavod\\100MQV01", "c:\\MQ_ROOT\\100MQV01\\M0001.MQV"},
        {"e:", "\\PALM\\PROGRAMS\\RadavUzavod\\100MQV01\\OLD",
         "e:\\PALM\\PROGRAMS\\RadavUzavod\\100MQV01\\OLD\\M0001.MQV"},
        {"e:", "\\PALM\\PROGRAMS\\RADAVUZAVOD\\100MQV01", "e:\\PALM\\PROGRAMS\\RADAVUZAVOD\\100MQV01\\M0001.MQV"},
        {"e:", "\\PALM\\PROGRAMS\\RadavUzavod\\100MQV01\\", "e:\\PALM\\PROGRAMS\\RadavUzavod\\100MQV01\\\\M0001.MQV"},
        {"e:", "\\PALM\\PROGRAMS\\RadavUzavod", "e:\\PALM\\PROGRAMS\\RadavUzavod\\M0001.MQV"},
        {"e:", "\\MQ_ROOT\\100MQV01", "e:\\MQ_ROOT\\100MQV01\\M0001.MQV"},
        {"c:", "\\", "c:\\\\M0001.MQV"},
        {"c:", "\\movies", "c:\\movies\\M0001.MQV"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Mqv_Path_Func(QString::fromUtf8(c.drive), QString::fromUtf8(c.folder), QStringLiteral("M0001.MQV")),
                  QString::fromUtf8(c.path))
            << c.folder;
}

TEST(MoviePairs, IndexPathStaysInTheSideFolderAndARootDoublesTheSeparator) {
    EXPECT_EQ(Side_File_Path(QStringLiteral("c:"), QStringLiteral("\\"), QStringLiteral("M0001.MAI")),
              QStringLiteral("c:\\\\M0001.MAI"));
    EXPECT_EQ(Side_File_Path(QStringLiteral("e:"), Base_Movie_Dir, QStringLiteral("M0001.MAI")),
              QStringLiteral("e:\\PALM\\PROGRAMS\\RadavUzavod\\100MQV01\\M0001.MAI"));
    // These lengths pin the two constants. \PALM\PROGRAMS\RadavUzavod\100MQV01 has 35 characters
    // and \MQ_ROOT\100MQV01 has 17. Each has a leading backslash and no trailing one.
    EXPECT_EQ(Base_Movie_Dir.size(), 35);
    EXPECT_EQ(Movie_Data_Dir.size(), 17);
}

}  // namespace
}  // namespace zelvorn
