#include "dormo/finance/DokumentyPowiazaneB.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/Tex.h"
#include "dormo/finance/DokumentyPowiazane.h"
#include "platform/base/Context.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/vcl/Exception.h"

namespace {

std::vector<std::pair<QString, int>> documentKinds()
{
    std::vector<std::pair<QString, int>> kinds;
    Tex rows(QStringLiteral("select ID, Opis from KP_FORMS_BROWS where Tabela is not null and ID > 1 order by Opis"));
    while (!rows.Eof()) {
        kinds.emplace_back(rows[1]->AsString(), rows[0]->AsInteger());
        rows.Next();
    }
    return kinds;
}

} // namespace

TFCRodzajDokumentu::TFCRodzajDokumentu(TFilterHost* browser)
    : TFCKontrahentWartosci(browser, QStringLiteral("Rodzaj dokumentu"), 121, documentKinds(),
                            [](int value, SQLInfo& info) {
                                return QStringLiteral("KP_DOKUMENT_POWIAZANY.IDTabeli = ") + info.Bind(value);
                            })
{
}

TFDokumentyPowiazaneB::TFDokumentyPowiazaneB(QWidget* owner) : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FDokumentyPowiazaneB"));
    setWindowTitle(QStringLiteral("Dokumenty powiązane"));
    LBig->setText(QStringLiteral("Dokumenty powiązane"));
    SetKind(Kind);
    const int record = GetParameter(QStringLiteral("IDDokumentu")).toInt();
    const int recordKind = GetParameter(QStringLiteral("IDRodzajuDokumentu")).toInt();
    NowePowiazanie.IDZapisu = record;
    NowePowiazanie.IDTabeli = recordKind;

    BrowseDataSet->SqlSource = QStringLiteral(
        "select KP_DOKUMENT_POWIAZANY.ID, IDTabeli, IDZapisu, IDFirmyUdzialowca, CzyFirma, Sciezka, "
        "KP_DOKUMENT_POWIAZANY.Opis Opis, DataWprowadzenia, CechaDokumentu, KP_FORMS_BROWS.Opis Tabela "
        "from KP_DOKUMENT_POWIAZANY left outer join KP_FORMS_BROWS on KP_FORMS_BROWS.ID = "
        "KP_DOKUMENT_POWIAZANY.IDTabeli");
    BrowseDataSet->SqlMainID = QStringLiteral("KP_DOKUMENT_POWIAZANY.ID");
    BrowseDataSet->SqlOrder = QStringLiteral("KP_DOKUMENT_POWIAZANY.ID");
    YearColumn = QStringLiteral("DataWprowadzenia");
    // The owner is a company or a partner: the flag tells a partner from a company of the same id.
    const bool company = !Ctx || Ctx->GetState() != TContext::Partner;
    QString filter = QStringLiteral("KP_DOKUMENT_POWIAZANY.IDFirmyUdzialowca = ") +
                     QString::number(company ? TAktualnaFirma::ID : TAktualnyUdzialowiec::ID) +
                     QStringLiteral(" and KP_DOKUMENT_POWIAZANY.CzyFirma = ") + (company ? u'1' : u'0');
    if (record != 0)
        filter += QStringLiteral(" and IDZapisu = ") + QString::number(record) + QStringLiteral(" and IDTabeli = ") +
                  QString::number(recordKind);
    BrowseDataSet->SqlMainFilter = filter;
    if (company)
        FilterComponents.append(new TFCRodzajDokumentu(this));

    DBGrid->AddCol(QStringLiteral("Sciezka"), QStringLiteral("Ścieżka"), 240);
    DBGrid->AddCol(QStringLiteral("Opis"), QStringLiteral("Opis"), 180);
    DBGrid->AddCol(QStringLiteral("Tabela"), QStringLiteral("Powiązanie z "), 110);
    DBGrid->AddCol(QStringLiteral("CechaDokumentu"), QStringLiteral("Nr dokumentu"), 100);
    DBGrid->AddCol(QStringLiteral("DataWprowadzenia"), QStringLiteral("Data dokumentu Velmo Dormo"), 100);

    BOtworz = addLowerButton("BOtworz", QStringLiteral("O&twórz"), QStringLiteral("Enter"));
    BSelect->hide();
    WFShortcutSel->hide();
    setMinimumWidth(840);
    mPokaz()->menuAction()->setVisible(true);
    mBlank1->setText(QStringLiteral("pozycję w programie"));
    mBlank1->setVisible(true);
    connect(BOtworz, &QPushButton::clicked, this, [this] { RunHandler([this] { BOtworzClick(); }); });
    connect(mBlank1, &QAction::triggered, this, [this] { RunHandler([this] { mBlank1Click(); }); });
    connect(DBGrid, &TWFDBGrid::HaveRows, this, [this] { BOtworz->setEnabled(true); });
    connect(DBGrid, &TWFDBGrid::DontHaveRows, this, [this] { BOtworz->setEnabled(false); });
    BOtworz->setEnabled(false);
}

void TFDokumentyPowiazaneB::BOtworzClick()
{
    CheckAccess(QStringLiteral("KP.Fm.KartotFirm.DokPow.OtwDokPow"), true, 0);
    try {
        OpenLinkedDocument(DBGrid->CurrentValue(QStringLiteral("Sciezka")).toString());
    } catch (const Exception& e) {
        MsgBoxStop(e.Message);
    }
}

QString TFDokumentyPowiazaneB::SQLPozycji(int kind)
{
    const dormo::db::Recordset row = DataM->BrowseConnection->Query(
        QStringLiteral("select Tabela, KolumnaID from KP_FORMS_BROWS where ID = :id and Tabela is not null"),
        {{QStringLiteral("id"), kind}});
    if (!row || row->AtEnd()) return {};
    // Names from the program's own registry table.
    const QString table = row->Value(0).toString();
    const QString key = row->Value(1).toString();
    return QStringLiteral("select ") + key + QStringLiteral(" from ") + table + QStringLiteral(" where ") + key +
           QStringLiteral(" = ");
}

void TFDokumentyPowiazaneB::mBlank1Click()
{
    if (!DBGrid->HasRows()) return;
    const int kind = DBGrid->CurrentValue(QStringLiteral("IDTabeli")).toInt();
    const int record = DBGrid->CurrentValue(QStringLiteral("IDZapisu")).toInt();
    const QString sql = SQLPozycji(kind);
    if (sql.isEmpty() || record < 1) {
        MsgBoxAlert(QStringLiteral("Dokument nie jest powiązany z żadną pozycją w programie."));
        return;
    }
    OpenBrowserForQuery(kind, 0, sql + QString::number(record));
}

#include "moc_DokumentyPowiazaneB.cpp"
