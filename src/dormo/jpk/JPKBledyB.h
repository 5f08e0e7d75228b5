#pragma once
// The findings about a company's data (kind 149): those the JPK program left for a readiness
// record ("IDInformacjeSchematJPK"), or those of a run of the JPK checks ("IDKontroliJPK"). From a
// finding the user goes to the record it is about.

#include "dormo/framework/BrowserTree.h"

class TFJPKBledyB : public TFBrowserTree
{
    Q_OBJECT
public:
    explicit TFJPKBledyB(QWidget* owner = nullptr);

    static constexpr int Kind = 149;
    // The finding's kind second, its source third and its message sixth, as the list reads them.
    static constexpr const char* ListSource =
        "select ID, RODZAJ, ZRODLO, POLE, WARTOSC, KOMUNIKAT, TABELA, ID_TABELI, TYP_OBIEKTU, ID_INFORMACJE_SCHEMAT_JPK, "
        "ID_KONTROLI from INFORMACJE_JPK_BLEDY_WALIDACJI";

    int IdInformacjiSchematu = 0;
    int IdKontroli = 0;

    // The picture of a finding's kind: 23 for 0 (or no number), 24 for any other.
    static int PictureOfKind(const QString& text);
    void BUpdateClickJPK();
};
