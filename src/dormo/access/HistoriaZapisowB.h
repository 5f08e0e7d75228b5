#pragma once
// The operation history (kind 93): who added, changed or deleted which record and when, and who
// signed in, for the owners the user may see; the record history of a row, the printout of the
// list and the guarded removal of history rows.

#include <QString>
#include <QVariantMap>

#include "dormo/framework/BrowserTree.h"
#include "platform/reports/ReportTypes.h"

class QPainter;
class QRect;

class TFHistoriaZapisowB : public TFBrowserTree
{
    Q_OBJECT
public:
    explicit TFHistoriaZapisowB(QWidget* owner = nullptr);

    static constexpr int HistoryKind = 93;
    static constexpr const char* ListSource =
        "select ID, NAZWA, IDOryginalu, IDTypu, Dotyczy, TypOperacji, NazwiskoImie, IDUzytkownika, NrDokumentu, "
        "DataModyfikacji, IDWlasciciela,TypOpis, NazwaWlasciciela,TypWlasciciela , ZapisDoBufora,IDPrivFirmy from "
        "KP_V_HISTORIA";
    static constexpr const char* ListOrder = "DataModyfikacji desc";
    // The printout of the list.
    static constexpr const char* ReportName = "HistoriaDokumentow";
    // Slots of the report's record.
    static constexpr int ReportSlotStatement = 40;
    static constexpr int ReportSlotFilters = 41;

    // The record the printout gets: today's date, the filters' captions and the list's statement
    // with its bound values ({"sql", "params"}).
    ReportRecord ReportParameters() const;

public Q_SLOTS:
    void BDrukujClick();
    void BDelClick();
    void BUpdateClick();

private:
    void DBGridDrawCell(TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas);
    void rewire(QObject* sender, void (TFHistoriaZapisowB::*slot)());
};

// Registers the list window of the operation history and its printout.
void RegisterOperationHistory();
