#pragma once
// The movie list's routines: its set-up, its rows, the selection and the command switch.

#include "app/mounts.h"
#include "movies/movie_pairs.h"
#include "movies/sizes.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace zelvorn {

class MovieList : public Mounts {
public:
    void ListView_Setup();
    void ListView_list(int16_t side, ReportList& list);
    int64_t Pair_Size_Func(const QString& drive, const QString& folder, const QString& name);
    int32_t Select_Count_Func();
    // The selected rows among rows 0 to List_Count - 1, in display order: the one walk that the
    // count, the size total and the runs share.
    std::vector<ListRow> selectedRows() const;
    // The total of the selected pairs; each pair's two sizes go to each where asked, for the run.
    int64_t Select_Size_Func(const QString& drive, const QString& folder, std::vector<PairSizes>* each = nullptr);
    void ListView1_Click();
    void ListView1_ColumnClick(int columnIndex);
    void chk_Select_Click();
    QString Source_Name_Func(const QString& path);
    // Whether the movie list's rows were read from this folder, and whether the destination's file
    // list shows the folder its side names: a command acts only on what the user sees.
    bool rowsAreOf(const QString& drive, const QString& folder) const;
    bool destinationShowsItsFolder() const;

protected:
    using Mounts::Mounts;

    // A listing that failed partway may leave the movie list on the folder the source side has
    // left: then the list is emptied, and the commands are off.
    void keepListToItsFolder(int16_t side);

private:
    // A pair's two sizes as File_Size_Func reads them.
    PairSizes pairSizes(const QString& drive, const QString& folder, const QString& name);
    QString listedFolder_;  // the folder the movie list's rows were read from
};

}  // namespace zelvorn
