#include "dormo/staff/PracownikB.h"

#include "dormo/core/Browsers.h"
#include "dormo/core/Globals.h"
#include "dormo/filters/GenericFilters.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"

const QString& TFPracownikB::Source()
{
    static const QString sql = QStringLiteral(
        "select P.ID_PRACOWNIKA, P.NAZWISKO, P.IMIE_1, P.IMIE_2, P.PESEL, P.NIP, P.DATA_URODZENIA, "
        "D.ZATRUDNIENIE_DATA, D.ZWOLNIENIE_DATA, D.TYTUL_UBEZPIECZENIA_KOD from PRACOWNIK P");
    return sql;
}

const QString& TFPracownikB::Join()
{
    static const QString sql = QStringLiteral("left join KP_DANE_PRACOWNIKA D on D.ID_PRACOWNIKA = P.ID_PRACOWNIKA");
    return sql;
}

QString TFPracownikB::CompanyFilter()
{
    return QStringLiteral("P.ID_FIRMY = :firma");
}

TFPracownikB::TFPracownikB(QWidget* owner) : TFBrowserTree(owner)
{
    setObjectName(QStringLiteral("FPracownikB"));
    setWindowTitle(QStringLiteral("Pracownicy"));
    LBig->setText(QStringLiteral("Pracownicy"));
    setMinimumSize(640, 350);
    BrowseDataSet->SqlSource = Source();
    BrowseDataSet->SqlMainJoin = Join();
    BrowseDataSet->SqlMainID = QStringLiteral("ID_PRACOWNIKA");
    BrowseDataSet->SqlOrder = QStringLiteral("NAZWISKO");
    BrowseDataSet->SqlMainFilter = CompanyFilter();
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    SetKind(Kind);
    using dormo::db::ColumnKind;
    DBGrid->AddCol(QStringLiteral("NAZWISKO"), QStringLiteral("Nazwisko"), 160);
    DBGrid->AddCol(QStringLiteral("IMIE_1"), QStringLiteral("Imię"), 100);
    DBGrid->AddCol(QStringLiteral("IMIE_2"), QStringLiteral("Drugie imię"), 100);
    DBGrid->AddCol(QStringLiteral("PESEL"), QStringLiteral("PESEL"), 95);
    DBGrid->AddCol(QStringLiteral("NIP"), QStringLiteral("NIP"), 95);
    DBGrid->AddCol(QStringLiteral("DATA_URODZENIA"), QStringLiteral("Data urodzenia"), 80, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("ZATRUDNIENIE_DATA"), QStringLiteral("Zatrudniony"), 80, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("ZWOLNIENIE_DATA"), QStringLiteral("Zwolniony"), 80, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("TYTUL_UBEZPIECZENIA_KOD"), QStringLiteral("Tytuł ubezp."), 70);

    auto* working = new TFCOkresy(this, QString(), QStringLiteral("Pracujący w okresie"), TFCOkresy::EmploymentId);
    working->ListKind = Kind;
    FilterComponents.append(working);
}

void RegisterEmployeesBrowser()
{
    RegisterBrowser({TFPracownikB::Kind}, [](QWidget* owner, int) -> TBrowserProtocol* { return new TFPracownikB(owner); });
}

#include "moc_PracownikB.cpp"
