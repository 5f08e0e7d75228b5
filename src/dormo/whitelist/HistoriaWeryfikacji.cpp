#include "dormo/whitelist/HistoriaWeryfikacji.h"

#include <QLabel>
#include <QPainter>

#include "dormo/whitelist/StatusIkony.h"
#include "dormo/whitelist/WPVAT.h"
#include "platform/base/Walidator.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"

TFHistoriaWeryfikacjiPodatnika::TFHistoriaWeryfikacjiPodatnika(QWidget* owner, const QString& accountNumber,
                                                               const QString& nip, int kind)
    : TSimpleBrowserTemplate(owner)
    , Kind(kind)
    , Nip(nip)
    , AccountNumber(accountNumber)
{
    if (kind != 0 && kind != 1)
        throw Exception(QStringLiteral("Błędny typ!"));
    setObjectName(QStringLiteral("FHistoriaWeryfikacjiPodatnika"));
    const QString columns = QStringLiteral(
        "select ID, NaDzien, Status, StatusOpis, substr(CzasZapytania, 1, 10) as CzasZapytania, "
        "substr(CzasZapytania, 12, 8) as GodzZapytania, RodzajSystemuOpis, DostawcaSystemuOpis, RequestID, "
        "ZapisUzytkownika");
    // The NIP and the account are bound, never pasted into the statement.
    DataSet->SetParam(QStringLiteral("historiaNip"), nip);
    if (kind == 0) {
        setWindowTitle(QStringLiteral("Historia weryfikacji statusu czynnego podatnika VAT"));
        TitleLabel->setText(QStringLiteral("NIP ") + nip);
        DataSet->SqlSource = columns + QStringLiteral(" from WPVAT_V_HistoriaWeryfikacjiCzynnegoPodatnika");
        DataSet->SqlMainFilter = QStringLiteral("NIP = :historiaNip");
    } else {
        setWindowTitle(QStringLiteral("Historia weryfikacji rachunku bankowego podatnika"));
        TitleLabel->setText(QStringLiteral("NIP ") + nip + QStringLiteral(" NRB ") + TWalidator::NRB::ToFormatted(accountNumber));
        DataSet->SqlSource = columns + QStringLiteral(", Wirtualny from WPVAT_V_HistoriaWeryfikacjiRachunkuBankowego");
        DataSet->SqlMainFilter = QStringLiteral("NIP = :historiaNip and Numer = :historiaNumer");
        DataSet->SetParam(QStringLiteral("historiaNumer"), accountNumber);
    }
    DataSet->SqlMainID = QStringLiteral("ID");
    DataSet->SqlOrder = QStringLiteral("NaDzien desc");
    DBGrid->IniSection = kind == 0 ? QStringLiteral("FHistoriaWeryfikacjiPodatnika.Status")
                                   : QStringLiteral("FHistoriaWeryfikacjiPodatnika.Rachunek");
    using K = dormo::db::ColumnKind;
    DBGrid->AddCol(QStringLiteral("NaDzien"), QStringLiteral("Na dzień"), 80, K::Date);
    DBGrid->AddCol(QStringLiteral("Status"), QStringLiteral("Status"), 40, K::Integer);
    DBGrid->AddCol(QStringLiteral("StatusOpis"), QStringLiteral("Opis statusu"), 140);
    DBGrid->AddCol(QStringLiteral("CzasZapytania"), QStringLiteral("Dzień zapytania"), 80, K::Date);
    DBGrid->AddCol(QStringLiteral("GodzZapytania"), QStringLiteral("Godz.zapytania"), 70);
    DBGrid->AddCol(QStringLiteral("RodzajSystemuOpis"), QStringLiteral("Rodzaj systemu"), 140);
    DBGrid->AddCol(QStringLiteral("DostawcaSystemuOpis"), QStringLiteral("Dostawca"), 140);
    DBGrid->AddCol(QStringLiteral("RequestID"), QStringLiteral("Identyfikator"), 110);
    DBGrid->AddCol(QStringLiteral("ZapisUzytkownika"), QStringLiteral("Zapis użytkownika"), 60, K::Boolean);
    if (kind == 1)
        DBGrid->AddCol(QStringLiteral("Wirtualny"), QStringLiteral("Wirtualny"), 60, K::Boolean);
    DBGrid->OnDrawCell = [this](TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas) {
        const auto& declared = grid.Columns();
        if (column < 0 || column >= declared.size() || declared[column].FieldName != QLatin1String("Status"))
            return;
        const QPixmap picture = WPVATStatusPictures().value(IkonaStatusu(Kind, text));
        canvas.drawPixmap(rect.x() + (rect.width() - picture.width()) / 2, rect.y() + (rect.height() - picture.height()) / 2,
                          picture);
        text.clear();
    };
    resize(900, 400);
}

int TFHistoriaWeryfikacjiPodatnika::IkonaStatusu(int kind, const QString& cell)
{
    bool number = false;
    const int value = cell.trimmed().toInt(&number);
    const int code = (number ? value : -10) & 0xFF;
    if (code == wpvat::BrakWRejestrze || (kind == 0 && code == wpvat::Niezarejestrowany))
        return 3;
    if (code == 0)
        return 1;
    if (code == 1)
        return 2;
    return 0;
}

void PokazHistorieWeryfikacjiPodatnika(QWidget* owner, int kind, const QString& nip, const QString& accountNumber)
{
    TFHistoriaWeryfikacjiPodatnika window(owner, accountNumber, nip, kind);
    window.ShowModal();
}

#include "moc_HistoriaWeryfikacji.cpp"
