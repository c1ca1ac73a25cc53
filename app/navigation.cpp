/*
 * Moves each side between drives and folders and keeps Side_Drive, Side_Dir, the folder tree, the
 * file list and, for the source side, the movie list in step. A drive change goes to the base
 * movie folder when the card-folders box is on and that folder can be set; otherwise it goes to
 * the root. A folder change takes the side's folder from the tree. Every handler reports its
 * failures under its side's name and afterwards calls keepListToItsFolder, so a listing cut short
 * does not leave the movie list on a folder the source side has left.
 */
#include "app/navigation.h"

#include "app/routine_names.h"
#include "movies/movie_pairs.h"
#include "texts/app_info.h"
#include "transfer/error_reporter.h"

namespace zelvorn {

void Navigation::Chk_ClieDir_Click(int16_t side) {
    trapFailures(services.messages, QStringLiteral("cmd_mai_click()"), [&] {
        // Only turning the box on jumps to the base movie folder; turning it off keeps the folder
        // and re-reads its files with the pair pattern.
        if (Chk_ClieDir[side].value() == 1) Dir_Lb[side].setPath(Side_Drive[side] + Base_Movie_Dir);
        File_Lb[side].setPath(Dir_Lb[side].path());
        File_Lb[side].setPattern(Pair_Pattern);
    });
}

void Navigation::Dir_Lb_Change(int16_t side) {
    trapFailures(services.messages, sideName("Dir_Lb_Change", side), [&] {
        // mid(2) drops the two-character drive, so a tree path of "c:\work" leaves "\work".
        Side_Dir[side] = Dir_Lb[side].path().mid(2);
        Chk_ClieDir[side].setValue(Side_Dir[side] == Base_Movie_Dir ? 1 : 0);
        File_Lb[side].setPath(Dir_Lb[side].path());
        File_List_Refresh(side);
    });
    keepListToItsFolder(side);
}

void Navigation::Drive_Lb_Change(int16_t side) {
    trapFailures(services.messages, sideName("Drive_Lb_Change", side), [&] {
        Side_Drive[side] = Drive_Name_Func(Drive_Lb[side].drive());
        refreshFolderTree(side);
        // Dir_Set_Func is used as a test here: it already moves the tree to the base movie folder
        // or returns "NO DIR", and the next line sets the same path again.
        if (Chk_ClieDir[side].value() != 0 &&
            Dir_Set_Func(side, Side_Drive[side] + Base_Movie_Dir) != QLatin1String("NO DIR")) {
            Dir_Lb[side].setPath(Side_Drive[side] + Base_Movie_Dir);
        } else {
            Dir_Lb[side].setPath(Side_Drive[side] + QLatin1Char('\\'));
        }
        Side_Dir[side] = Dir_Lb[side].path().mid(2);
        File_Lb[side].setPath(Dir_Lb[side].path());
        File_List_Refresh(side);
        // Only the destination side shows free space.
        if (side == 1) Free_Size_Disp(Side_Drive[1]);
    });
    keepListToItsFolder(side);
}

// The folder a side shows may have gone with its card; that must not keep the side from
// moving to another drive, so only a change of folder can fail here.
void Navigation::refreshFolderTree(int16_t side) {
    try {
        // Only Failure is swallowed; any other exception still reaches the caller.
        Dir_Lb[side].refresh();
    } catch (const Failure&) {
    }
}

QString Navigation::Dir_Set_Func(int16_t side, const QString& path) {
    try {
        refreshFolderTree(side);
        Dir_Lb[side].setPath(path);
        return path;
    } catch (...) {
        return QStringLiteral("NO DIR");
    }
}

QString Navigation::Drive_Name_Func(const QString& text) { return text.left(2); }

void Navigation::File_List_Refresh(int16_t side) {
    trapFailures(services.messages, sideName("File_List_Refresh", side), [&] {
        // The sort key is reset so that each new listing starts sorted on key 0.
        ListView1.setSortKey(0);
        File_Lb[side].refresh();
        // Only the source side's listing feeds the movie list, and its old selection total is
        // cleared with it.
        if (side == 0) {
            ListView_list(0, ListView1);
            lbl_Selectsize.setCaption(QString());
        }
    });
    keepListToItsFolder(side);
}

void Navigation::Info_Refresh_Func() {
    // x records the last step reached, so the message shows where the refresh stopped; for
    // example, a failure in Dir_Lb[1].refresh() shows "error x=4 d=" followed by the destination
    // drive.
    uint8_t x = 0;
    try {
        x = 0;
        Drive_Lb[0].refresh(drivesInUse());
        x = 1;
        Dir_Lb[0].refresh();
        x = 2;
        File_List_Refresh(0);
        x = 3;
        Drive_Lb[1].refresh(drivesInUse());
        x = 4;
        Dir_Lb[1].refresh();
        x = 5;
        File_List_Refresh(1);
        x = 6;
        Free_Size_Disp(Side_Drive[1]);
        x = 7;
    } catch (...) {
        services.messages.show(QStringLiteral("error x=") + QString::number(x) + QStringLiteral(" d=") + Side_Drive[1],
                               App::Title, MessageButtons::Ok);
    }
}

void Navigation::cmdInfo_Click() { Info_Refresh_Func(); }

}  // namespace zelvorn
