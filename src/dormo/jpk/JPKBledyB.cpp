#include "dormo/jpk/JPKBledyB.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include "dormo/core/Data.h"
#include "dormo/jpk/JpkChecks.h"
#include "dormo/jpk/PrzeniesDokumenty.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

namespace {

const QString kGone = QStringLiteral("Ten zapis został usunięty z bazy");

void tellGone()
{
    MsgBox(kGone, QStringLiteral("Informacja"), MB_ICONINFORMATION);
}

} // namespace

TFJPKBledyB::TFJPKBledyB(QWidget* owner) : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FJPKBledyB"));
    SetKind(Kind);
    IdInformacjiSchematu = GetParameter(QStringLiteral("IDInformacjeSchematJPK")).toInt();
    IdKontroli = GetParameter(QStringLiteral("IDKontroliJPK")).toInt();
    setWindowTitle(QStringLiteral(" Wyniki weryfikacji plików JPK"));
    LBig->setText(QStringLiteral(" Wyniki weryfikacji plików JPK"));

    DBGrid->AddCol(QStringLiteral("RODZAJ"), QStringLiteral("Rodzaj"), 60);
    DBGrid->AddCol(QStringLiteral("ZRODLO"), QStringLiteral("Źródło"), 140);
    DBGrid->AddCol(QStringLiteral("KOMUNIKAT"), QStringLiteral("Komunikat"), 500);
    DBGrid->OnDrawCell = [](TWFDBGrid& grid, int column, QString& text, const QRect& rect, QPainter& canvas) {
        if (column != 0 || !DataM) return;
        DataM->DrawGridIcon(grid, column, text, rect, canvas, 0, PictureOfKind(text), text.trimmed(), true);
    };

    BrowseDataSet->SqlSource = QString::fromLatin1(ListSource);
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlOrder = QStringLiteral("ID");
    if (IdKontroli != 0) {
        BrowseDataSet->SqlMainFilter = QStringLiteral("ID_KONTROLI = :jpkKontrola");
        BrowseDataSet->SetParam(QStringLiteral("jpkKontrola"), IdKontroli);
    } else {
        BrowseDataSet->SqlMainFilter = QStringLiteral("ID_INFORMACJE_SCHEMAT_JPK = :jpkInformacja and PRG_KOD = 2");
        BrowseDataSet->SetParam(QStringLiteral("jpkInformacja"), IdInformacjiSchematu);
    }

    // The findings are only read: no add, delete or choice.
    for (QWidget* gone : std::initializer_list<QWidget*>{BInsert, WFShortcutIns, BDel, WFShortcutDel, BSelect,
                                                         WFShortcutSel})
        gone->hide();
    mDodaj->setVisible(false);
    mUsun->setVisible(false);
    BUpdate->setText(QStringLiteral("&Pokaż dokument w przegladarce"));
    BUpdate->disconnect(this);
    mPopraw->disconnect(this);
    connect(BUpdate, &QPushButton::clicked, this, [this] { RunHandler([this] { BUpdateClickJPK(); }); });
    connect(mPopraw, &QAction::triggered, this, [this] { RunHandler([this] { BUpdateClickJPK(); }); });
}

int TFJPKBledyB::PictureOfKind(const QString& text)
{
    return text.trimmed().toInt() != 0 ? 24 : 23;
}

void TFJPKBledyB::BUpdateClickJPK()
{
    if (!DBGrid->HasRows()) return;
    const int id = DBGrid->CurrentValue(QStringLiteral("ID_TABELI")).toInt();
    const QString table = DBGrid->CurrentValue(QStringLiteral("TABELA")).toString();
    const int objectType = DBGrid->CurrentValue(QStringLiteral("TYP_OBIEKTU")).toInt();
    // A finding of our own checks names its record's object type: it opens as the check opens it.
    if (IdKontroli != 0 && objectType != 0 && id != 0) {
        OpenJpkObjectCallback(objectType, QString::number(id));
        return;
    }
    if (table != u"KP_VAT_REJESTR_POZYCJE") {
        tellGone();
        return;
    }
    auto row = BrowseDataSet->Connection()->Query(
        QStringLiteral("select RP.IDZapisu, RP.ID_Firmy, RP.DataObowiazkuVAT from KP_VAT_REJESTR_POZYCJE RP "
                       "join KP_ZAPIS Z on Z.ID = RP.IDZapisu where RP.ID = :id"),
        {{QStringLiteral("id"), id}});
    if (!row || row->AtEnd()) {
        tellGone();
        return;
    }
    const int entry = row->Value(0).toInt();
    const int company = row->Value(1).toInt();
    const QDate date = QDate::fromString(row->Value(2).toString().left(10), Qt::ISODate);
    row.reset();
    Dormos::PrzeniesDokumenty(company, 1, 6, entry, date);
}

#include "moc_JPKBledyB.cpp"
