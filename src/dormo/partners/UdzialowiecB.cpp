#include "dormo/partners/UdzialowiecB.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "dormo/access/RightsModel.h"
#include "dormo/bookkeeping/RecordHistory.h"
#include "dormo/companies/CompanyData.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/MainFormHooks.h"
#include "dormo/filters/GenericFilters.h"
#include "dormo/core/WindowRegistry.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADOConnection.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

namespace {

const QString kSource = QStringLiteral(
    "select U.ID, U.NAZWISKO, U.IMIE_1, U.IMIE_2, U.IMIE_OJCA, U.IMIE_MATKI, U.DATA_URODZENIA, U.MIEJSCE_URODZENIA, "
    "trim(U.PESEL) as PESEL, U.NIP, U.MIESIAC_AKTUALNY, U.HISTORIA, U.ID_SZEFA, U.UWAGI, "
    "trim(coalesce(UZ.NAZWISKO, '') || ' ' || coalesce(UZ.IMIE, '')) as NazwaUzytkownika, "
    "(select case when H.Sposob_rozliczania_podatku = 2 then 'Ryczałt' when H.liniowy_PD = 1 then 'Podatek liniowy' "
    "else 'Skala podatkowa' end from KP_HISTORIA_UDZIALOWCA H where H.IDUdzialowca = U.ID and H.Rok <= "
    "cast(substr(cast(U.MIESIAC_AKTUALNY as varchar(10)), 1, 4) as integer) order by H.Rok desc limit 1) as "
    "RODZAJ_DZIALALNOSCI from KP_UDZIALOWIEC U");
const QString kJoin = QStringLiteral(
    "left join KP_ODPOWIEDZIALNOSC ODP on -ODP.IDFirmy = U.ID and ODP.Zakres = 5 left join KP_UZYTKOWNIK UZ on "
    "UZ.ID = ODP.IDPracownika");
// Principals only, and only those given to the signed-in user.
const QString kPrincipals = QStringLiteral("coalesce(U.ID_SZEFA, 0) = 0");
const QString kAccess = QStringLiteral(
    "U.ID in (select IDObiektu from KP_TB_DOSTEPU where TypObiektu = 1 and IDUzytkownika = :uzytkownik)");

} // namespace

TFUdzialowiecB::TFUdzialowiecB(QWidget* owner) : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FUdzialowiecB"));
    setWindowTitle(QStringLiteral("Udziałowcy"));
    LBig->setText(QStringLiteral("Udziałowcy"));
    setMinimumSize(699, 350);
    BrowseDataSet->SqlSource = kSource;
    BrowseDataSet->SqlMainJoin = kJoin;
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlOrder = QStringLiteral("NAZWISKO");
    BrowseDataSet->SqlMainFilter = kPrincipals + QStringLiteral(" and ") + kAccess;
    BrowseDataSet->SetParam(QStringLiteral("uzytkownik"), TAktualnyUzytkownik::ID);
    SetKind(Kind);
    FilterComponents.append(
        new TFCBool(this, QStringLiteral("HISTORIA"), QStringLiteral("Zweryfikowano historię"), 702, 1));
    using dormo::db::ColumnKind;
    DBGrid->AddCol(QStringLiteral("NAZWISKO"), QStringLiteral("Nazwisko"), 200);
    DBGrid->AddCol(QStringLiteral("IMIE_1"), QStringLiteral("Imie 1"), 100);
    DBGrid->AddCol(QStringLiteral("IMIE_2"), QStringLiteral("Imie 2"), 100);
    DBGrid->AddCol(QStringLiteral("IMIE_OJCA"), QStringLiteral("Imie Ojca"), 100);
    DBGrid->AddCol(QStringLiteral("IMIE_MATKI"), QStringLiteral("Imie Matki"), 100);
    DBGrid->AddCol(QStringLiteral("PESEL"), QStringLiteral("PESEL"), 100);
    DBGrid->AddCol(QStringLiteral("MIEJSCE_URODZENIA"), QStringLiteral("Miejsce urodzenia"), 100);
    DBGrid->AddCol(QStringLiteral("NIP"), QStringLiteral("Nip"), 100);
    DBGrid->AddCol(QStringLiteral("DATA_URODZENIA"), QStringLiteral("Data"), 80, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("NazwaUzytkownika"), QStringLiteral("Podpisujący e-deklaracje"), 140);
    DBGrid->AddCol(QStringLiteral("UWAGI"), QStringLiteral("Uwagi"), 150);
    DBGrid->AddCol(QStringLiteral("RODZAJ_DZIALALNOSCI"), QStringLiteral("Sposób opod."), 110);
    DBGrid->AddCol(QStringLiteral("MIESIAC_AKTUALNY"), QStringLiteral("M-c akt."), 70);
    // The current month shows as year and month only.
    DBGrid->OnDrawCell = [](TWFDBGrid& grid, int column, QString& text, const QRect&, QPainter&) {
        if (column < grid.Columns().size() && grid.Columns()[column].FieldName == u"MIESIAC_AKTUALNY" &&
            text.size() >= 7)
            text = text.left(4) + u'/' + text.mid(5, 2);
    };

    CAktualni = new QCheckBox(QStringLiteral("Tylko dla aktualnej firmy"), PanelUp);
    CAktualni->setObjectName(QStringLiteral("CAktualni"));
    qobject_cast<QHBoxLayout*>(PanelUp->layout())->insertWidget(1, CAktualni);
    BHistoria = addLowerButton("BHistoria", QStringLiteral("&Historia"), QStringLiteral("Ctrl+H"));
    BPodpisujacy = addLowerButton("BPodpisujacy", QStringLiteral("Podpis&ujący"), QStringLiteral("Ctrl+U"));

    // The company and the month whose shareholders "Tylko dla aktualnej firmy" lists: the
    // opener's, else the context's.
    const int handed = GetParameter(QStringLiteral("IDFirmyDoWyboruUdzialowca")).toInt();
    m_company = handed != 0 ? handed : TAktualnaFirma::ID;
    const QDate day = GetParameter(QStringLiteral("DataWyboruUdzialowca")).toDate();
    m_month = day.isValid()                ? day
              : MiesiacAktualny.Rok != 0 ? QDate(MiesiacAktualny.Rok, std::max<int>(MiesiacAktualny.Miesiac, 1), 1)
                                           : QDate::currentDate();
    if (handed != 0) {
        CAktualni->setChecked(true);
        CAktualni->setEnabled(false);
        CAktualniClick();
    }

    connect(CAktualni, &QCheckBox::clicked, this, [this] { RunHandler([this] { CAktualniClick(); }); });
    connect(BPodpisujacy, &QPushButton::clicked, this, [this] { RunHandler([this] { BPodpisujacyClick(); }); });
    connect(BHistoria, &QPushButton::clicked, this, [this] { RunHandler([this] { BHistoriaClick(); }); });
    BInsert->disconnect(this);
    connect(BInsert, &QPushButton::clicked, this, [this] { RunHandler([this] { BInsertPartnerClick(); }); });
}

void TFUdzialowiecB::CAktualniClick()
{
    QString filter = kPrincipals + QStringLiteral(" and ") + kAccess;
    if (CAktualni->isChecked() && m_company != 0) {
        // The shareholders of the company's latest stock-taking up to the month; a failed read is
        // shown, not taken for an empty list.
        const QVariant stockTaking = DataM->BrowseConnection->Scalar(
            QStringLiteral("select ID from KP_REMANENT where ID_FIRMY = :firma and DATA <= :data order by DATA desc "
                           "limit 1"),
            {{QStringLiteral("firma"), m_company}, {QStringLiteral("data"), m_month}});
        BrowseDataSet->SetParam(QStringLiteral("remanent"), stockTaking.isNull() ? 0 : stockTaking.toInt());
        filter += QStringLiteral(" and U.ID in (select ID_UDZIALOWCA from KP_UDZIALY where ID_REMANENTU = :remanent)");
    }
    BrowseDataSet->SqlMainFilter = filter;
    DBGrid->RefreshIt();
}

void TFUdzialowiecB::BPodpisujacyClick()
{
    const QStringList marked = DBGrid->MarkedKeys();
    if (marked.isEmpty()) {
        MsgBox(QStringLiteral(" Nie zaznaczono żadnego udziałowca "), QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return;
    }
    const QString chosen = DataM->SelectFromBrowser(18, QStringLiteral("0"));
    if (chosen == u"0" || chosen.isEmpty())
        return;
    // A partner's signer is kept under the partner's id negated.
    QList<int> keys;
    for (const QString& key : marked)
        keys << -key.toInt();
    UstawPodpisujacego(*DataM->EditConnection, keys, chosen.toInt());
    DBGrid->RefreshIt();
}

void TFUdzialowiecB::BHistoriaClick()
{
    Dormos::ShowRecordHistory(DBGrid, Kind, -1);
}

void TFUdzialowiecB::BInsertPartnerClick()
{
    BInsertClick();
    const int id = LastEditResult.toInt();
    if (id <= 0)
        return;
    // The creator and the administrator see the new partner at once.
    GrantObjectAccess(Kind, id, TAktualnyUzytkownik::ID, true);
    DBGrid->RefreshIt();
    DBGrid->LocateKey(id);
}

void RegisterPartnersBrowser()
{
    RegisterBrowser({TFUdzialowiecB::Kind}, [](QWidget* owner, int) -> TBrowserProtocol* {
        return new TFUdzialowiecB(owner);
    });
    // "Wybierz udziałowca..": the partners list as the chooser; the chosen partner is entered.
    RegisterWindow(QStringLiteral("mWyborUdzialowca"), [](QWidget*) {
        const int chosen = DataM->SelectFromBrowser(TFUdzialowiecB::Kind, QString::number(TAktualnyUdzialowiec::ID)).toInt();
        if (chosen <= 0)
            return 0;
        if (MainFormHooks)
            MainFormHooks->SwitchContext(1, chosen, true);
        return 1;
    });
}

#include "moc_UdzialowiecB.cpp"
