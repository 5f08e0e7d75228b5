#pragma once
// The list of the current company's financial documents (kind 36), "Dokumenty finansowe":
// documents being added (hidden rows) are never listed. Add and edit open the document's editor
// inside a transaction; delete refuses documents of locked months and takes their settlement
// rows along; the filter tree filters by period, date, recipient kind, contractor, type,
// direction, state of settlement and currency.

#include <optional>

#include <QString>
#include <QVariantMap>

#include "dormo/framework/BrowserTree.h"

class QPushButton;
class TFrWlasciwosciObiektu;

class TFDokumentFinansowyB : public TFBrowserTree
{
    Q_OBJECT
public:
    static constexpr int Kind = 36;
    explicit TFDokumentFinansowyB(QWidget* owner = nullptr);

    QPushButton* BHistoria;
    // Hidden as laid out; Ctrl+R runs it.
    QPushButton* BElektron;
    TFrWlasciwosciObiektu* FrWlasciwosciObiektu;

    static constexpr const char* ListSql =
        "select ID_DOKUMENTU_FINANSOWEGO, DATA, ID_PLATNIKA, TYP_PLATNIKA, KWOTA, ID_RACHUNKU, NR_RACHUNKU_PLATNIKA, "
        "NAZWA_PLATNIKA, TYTULEM, ADRES_PLATNIKA, ID_TYPU, CIAG_PODATKOWY, NUMER, POZOSTALO, POZOSTALOPR, SYM_WALUTY, "
        "Kwota_WAL, VAT_PP, WartoscStatusuRach from KP_V_DOKUMENT_FINANSOWY";
    // The company's documents, under its id or its negative id; the two bound values keep the
    // (company, date) index usable.
    static constexpr const char* CompanyCondition =
        "ID_FIRMY in (:firma, :firmaUjemna) And UKRYTY = 0";

    // The picture of a document type (-1 none): types 1-5 pictures 0-4, 101-105 pictures 4-8.
    static int TypeImageIndex(int type);
    // The text of a white-list status code of the list; empty for another value.
    static QString StatusText(const QString& code);

    void ApplyFilter(bool reset) override;

public Q_SLOTS:
    void BInsertDokumentClick();
    void BDelDokumentClick();
    void BHistoriaClick();
    void BDrukujDokumentClick();
    void BElektronClick();
    void BWlasciwosciObiektuClick();
    void DBGridChangeSelection();

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The current row's fields, by the list's column names.
    QVariantMap currentRow() const;
    void printPaymentsRegister();
    std::optional<QString> cellText(int row, const QString& field) const;
    int m_typeColumn = -1;
    int m_statusColumn = -1;
};
