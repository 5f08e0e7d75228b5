#pragma once
// The colours of one level of a tree: the level's own colour (its picture and the mark beside
// its rows) and the background of its rows. Trees of the payroll results and of the e-filing
// dialogs take their levels' colours from values of this kind.

#include <QColor>

struct TLevelColour
{
    TLevelColour() = default;
    TLevelColour(int level, QColor colour, QColor background)
        : Level(level), Colour(std::move(colour)), Background(std::move(background))
    {
    }

    int Level = 0;
    QColor Colour;
    QColor Background;
};
