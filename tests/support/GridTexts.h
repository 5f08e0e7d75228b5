#pragma once
// What a list window's grid shows, read as a user reads it.

#include <QStringList>

#include <gtest/gtest.h>

#include "platform/grid/WFDBGrid.h"

// The texts a grid shows in the column with the title, row by row, every row fetched.
inline QStringList GridColumnTexts(TWFDBGrid* grid, const QString& title)
{
    int declared = -1;
    for (int i = 0; i < grid->Columns().size(); ++i)
        if (grid->Columns()[i].Title == title)
            declared = i;
    EXPECT_GE(declared, 0) << title.toStdString();
    TWFGridModel* model = grid->Model();
    while (model->canFetchMore({}))
        model->fetchMore({});
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->data(model->index(row, model->ModelColumn(declared)), Qt::DisplayRole).toString();
    return texts;
}
