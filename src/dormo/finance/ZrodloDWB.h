#pragma once
// "Źródła dowodów wewn." (kind 55): the internal-document sources the current company may use,
// the shared ones marked "Wbudowany". A shared source is never deleted, nor a source that
// documents still name.

#include "dormo/framework/Browser.h"

class TFZrodloDWB : public TFBrowser
{
    Q_OBJECT
public:
    static constexpr int Kind = 55;
    explicit TFZrodloDWB(QWidget* owner = nullptr);

    static constexpr const char* ListSql =
        "select ID, Nazwa, EkstraOpis, case when ID_FIRMY = 0 then 1 else 0 end Wbudowany, ID_FIRMY from KP_ZRODLO_DW";

    void ApplyFilter(bool reset) override;

public Q_SLOTS:
    // A shared source among the rows refuses the whole delete before anything is asked.
    void BDelZrodloClick();
};

// The refusals of a source's delete, for every way a source is deleted.
void RegisterInternalDocumentSources();
