#pragma once
// Each side's drive, folder and file lists, the card-folders button, and the refresh of both sides.

#include "app/movie_list.h"

#include <QString>
#include <cstdint>

namespace zelvorn {

class Navigation : public MovieList {
public:
    void Chk_ClieDir_Click(int16_t side);
    void Dir_Lb_Change(int16_t side);
    void Drive_Lb_Change(int16_t side);
    QString Dir_Set_Func(int16_t side, const QString& path);
    static QString Drive_Name_Func(const QString& text);
    void File_List_Refresh(int16_t side);
    void Info_Refresh_Func();
    void cmdInfo_Click();

protected:
    using MovieList::MovieList;

private:
    void refreshFolderTree(int16_t side);
};

}  // namespace zelvorn
