#pragma once
// A simple window with a grid over a dataset on the browsing connection: the grid reads its rows
// again when the window is activated, initialises itself when it is shown and keeps its layout
// when the window closes.

#include "dormo/framework/SimpleFormTemplate.h"

class TWFADODataSet;
class TWFDBGrid;

class TSimpleBrowserTemplate : public TSimpleFormTemplate
{
    Q_OBJECT
public:
    explicit TSimpleBrowserTemplate(QWidget* owner = nullptr);

    TWFDBGrid* DBGrid;
    TWFADODataSet* DataSet;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    bool m_saved = false;
};
