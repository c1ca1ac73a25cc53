/*
 * Fills and maintains the source side's movie list. Each pair in the source file list becomes a
 * row carrying its source name and its size, read through File_Size_Func for the index file and
 * for its companion, whose name comes from Mqv_Name_Func. listedFolder_ records which folder the
 * rows came from. keepListToItsFolder uses it to empty the list once the source side has moved on,
 * and rowsAreOf and destinationShowsItsFolder use it to check what the user sees. A click totals
 * the selected pairs into lbl_Selectsize, and chk_Select_Click enables or disables the copy, move
 * and delete buttons from chk_Select.
 */
#include "app/movie_list.h"

#include "app/file_module.h"
#include "app/routine_names.h"
#include "movies/movie_pairs.h"
#include "movies/movie_rows.h"
#include "movies/sizes.h"
#include "platform/drive_path.h"
#include "transfer/error_reporter.h"

namespace zelvorn {

void MovieList::ListView_Setup() {
    ListView1.widthTwips = 9860;
    ListView1.showHeaders = true;
    ListView1.hideSelection = false;
    ListView1.multiSelect = true;
    ListView1.sorted = true;
    // Columns are added only while there are none, so running the set-up again keeps three columns
    // instead of adding three more.
    if (ListView1.columns().empty()) {
        ListView1.addColumn({QStringLiteral("FileName"), 2000, Qt::AlignLeft});
        ListView1.addColumn({QStringLiteral("SourceName"), 5500, Qt::AlignLeft});
        ListView1.addColumn({QStringLiteral("Size(MAI+MQV):KB"), 2000, Qt::AlignRight});
    }
    // The set-up ends with no selection total shown and with the command switch at 0.
    lbl_Selectsize.setCaption(QString());
    chk_Select.setValue(0);
}

void MovieList::ListView_list(int16_t side, ReportList& list) {
    // Only the source side has a movie list; a call for side 1 leaves the list as it is.
    if (side != 0) return;
    std::vector<ReportList::Row> rows;
    // Failures while reading are reported under ListView_list(0).
    trapFailures(services.messages, sideName("ListView_list", side), [&] {
        appendMovieRows(
            File_Lb[0].entries(), chk_mqv.value() != 0,
            [this](const QString& name) { return Source_Name_Func(Side_File_Path(Side_Drive[0], Side_Dir[0], name)); },
            [this](const QString& name) { return Pair_Size_Func(Side_Drive[0], Side_Dir[0], name); }, rows);
    });
    // Rows read before a failure stay; they go in at once and are sorted once.
    list.setRows(std::move(rows));
    // List_Count bounds the rows that selectedRows will read.
    List_Count = list.count();
    // The folder is taken from the file list that was actually read, not from Side_Drive and
    // Side_Dir, so rowsAreOf can later tell whether the two still agree.
    listedFolder_ = File_Lb[0].path();
    chk_Select.setValue(0);
}

void MovieList::keepListToItsFolder(int16_t side) {
    // The list is cleared only for the source side, only when it has rows, and only when those
    // rows belong to another folder than the one the side now names.
    if (side != 0 || List_Count == 0 || rowsAreOf(Side_Drive[0], Side_Dir[0])) return;
    ListView1.setRows({});
    List_Count = 0;
    lbl_Selectsize.setCaption(QString());
    chk_Select.setValue(0);
}

namespace {

// Whether a list's folder, as it read it, is the one that drive and folder name.
bool isFolder(const QString& listed, const QString& drive, const QString& folder) {
    // If the listed folder cannot be parsed, this never matches, even when drive plus folder
    // cannot be parsed either.
    const auto path = DrivePath::parse(listed);
    return path && path == DrivePath::parse(drive + folder);
}

}  // namespace

bool MovieList::rowsAreOf(const QString& drive, const QString& folder) const {
    return isFolder(listedFolder_, drive, folder);
}

bool MovieList::destinationShowsItsFolder() const { return isFolder(File_Lb[1].path(), Side_Drive[1], Side_Dir[1]); }

int64_t MovieList::Pair_Size_Func(const QString& drive, const QString& folder, const QString& name) {
    const PairSizes sizes = pairSizes(drive, folder, name);
    return pairSize(sizes.index, sizes.movie);
}

PairSizes MovieList::pairSizes(const QString& drive, const QString& folder, const QString& name) {
    // The index file's size comes first, then its companion's, whose path Mqv_Path_Func builds
    // from the same drive and folder.
    return {File_Size_Func(Side_File_Path(drive, folder, name)),
            File_Size_Func(Mqv_Path_Func(drive, folder, Mqv_Name_Func(name)))};
}

int32_t MovieList::Select_Count_Func() { return static_cast<int32_t>(selectedRows().size()); }

std::vector<ListRow> MovieList::selectedRows() const {
    std::vector<ListRow> rows;
    for (int row : ListView1.selectedRows()) {
        // Rows at or past List_Count are not movie rows; the walk stops at the first such row, so
        // any selected row after it is skipped as well.
        if (row >= List_Count) break;
        rows.push_back({ListView1.text(row), true});
    }
    return rows;
}

int64_t MovieList::Select_Size_Func(const QString& drive, const QString& folder, std::vector<PairSizes>* each) {
    int64_t total = 0;
    // Every click totals the selection: the selected rows only, not the whole list.
    for (const ListRow& row : selectedRows()) {
        // A row that isSelectedPair rejects adds nothing to the total and gets no entry in each.
        if (!isSelectedPair(row)) continue;
        const PairSizes sizes = pairSizes(drive, folder, row.name);
        // For example, an index file of 2,048 bytes and a movie of 1,000,000 bytes add 1,002,048
        // to the total.
        total += sizes.index + sizes.movie;
        // When each is given, it gets one entry per counted pair, in selectedRows order.
        if (each) each->push_back(sizes);
    }
    return total;
}

void MovieList::ListView1_Click() {
    const int64_t total = Select_Size_Func(Side_Drive[0], Side_Dir[0]);
    lbl_Selectsize.setCaption(kilobyteText(total) + KByte_Suffix);
    chk_Select.setValue(1);
}

// The sort key is one less than the clicked column, so column 1 gives key 0, the key
// File_List_Refresh sets before each new listing.
void MovieList::ListView1_ColumnClick(int columnIndex) { ListView1.setSortKey(columnIndex - 1); }

void MovieList::chk_Select_Click() {
    // Only the value 1 counts as on; any other value disables all three commands.
    const bool on = chk_Select.value() == 1;
    cmdCopy.setEnabled(on);
    cmd_mov.setEnabled(on);
    cmd_del.setEnabled(on);
}

QString MovieList::Source_Name_Func(const QString& path) { return File_Module::get_data2(services, path); }

}  // namespace zelvorn
