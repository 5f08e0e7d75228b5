#pragma once
// The tools library's pictures: the icon sets the data module's icon lists are filled from and
// the program's own window icon.
//
// The sets hold 16 x 16 pictures of the freedesktop icon theme Adwaita (installed with the
// program's dependencies; its licence is named in the README), looked up by their standard
// names. A picture the theme does not have is drawn here instead, so no place in a set is ever
// empty.

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QStringList>

class TZasoby
{
public:
    static constexpr int SetCount = 9;
    static constexpr int PictureSize = 16;

    // The pictures of set 0 to 8 (empty for another number), in the set's order.
    static QList<QPixmap> ListaIkon(int set);
    // The names of the theme icons a set is made of, in order.
    static QStringList IconNames(int set);
    // One picture of the theme by its standard name, size x size pixels (drawn when missing).
    static QPixmap Picture(const QString& name, int size = PictureSize);
    // The program's own icon (window, task bar), drawn in several sizes.
    static QIcon ProgramIcon();
};
