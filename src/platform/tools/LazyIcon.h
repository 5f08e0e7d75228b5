#pragma once
// An icon whose pictures are made the first time something paints it. Windows built at start-up
// hold hundreds of commands, and only those on show need their pictures then; looking them all up
// in the icon theme at once was most of the start-up.

#include <functional>

#include <QIcon>

class TLazyIcon
{
public:
    // make gives the real icon; size is the size it is drawn at (what layouts ask before painting).
    static QIcon Make(std::function<QIcon()> make, int size);
};
