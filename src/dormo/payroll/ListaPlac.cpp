#include "dormo/payroll/ListaPlac.h"

#include <algorithm>

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/bookkeeping/Functions.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/framework/OptionalDate.h"
#include "dormo/payroll/ObliczenieLP.h"
#include "dormo/payroll/PayrollDb.h"
#include "dormo/payroll/PayrollFunctions.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/AlgoTools.h"

namespace {

QString isoDay(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

QDate dayOf(const QVariant& v)
{
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

double grosz(double value)
{
    return TAlgoTools::Round(value, 0.01);
}

// The employees employed at any day of the period, with the base pay of their latest position
// (0 for one paid for the first time) and their insurances.
const QString kEmployedSql = QStringLiteral(
    "select P.ID_PRACOWNIKA, P.NAZWISKO, P.IMIE_1, D.OEmerytalne, D.ORentowe, D.OChorobowe, D.OWypadkowe, "
    "D.OZdrowotne_Data, "
    "(select PLP.PLACA_ZASADNICZA from KP_POZYCJA_LISTY_PLAC PLP join KP_LISTA_PLAC L on L.ID = PLP.ID_NAGLOWKA "
    " where PLP.TYP_NAGLOWKA = 1 and PLP.ID_PRACOWNIKA = P.ID_PRACOWNIKA order by L.DATA_LISTY desc, PLP.ID desc "
    " limit 1) "
    "from PRACOWNIK P join KP_DANE_PRACOWNIKA D on D.ID_PRACOWNIKA = P.ID_PRACOWNIKA "
    "where P.ID_FIRMY = :firma and D.ZATRUDNIENIE_DATA <= :do "
    "and (D.ZWOLNIENIE_DATA is null or D.ZWOLNIENIE_DATA >= :od) "
    "order by P.NAZWISKO, P.IMIE_1, P.ID_PRACOWNIKA");

// The stored positions of a list with what the form shows and recalculates.
const QString kPositionsSql = QStringLiteral(
    "select PLP.ID, PLP.ID_PRACOWNIKA, P.NAZWISKO, P.IMIE_1, PLP.PLACA_ZASADNICZA, PLP.KOSZT_UZYSKANIA, "
    "PLP.ODLICZENIE_OD_PODATKU, PLP.OEmerytalne, PLP.ORentowe, PLP.OChorobowe, PLP.OWypadkowe, PLP.OZdrowotne, "
    "PLP.PUCW, PLP.PUER, PLP.PUZD, PLP.SEP, PLP.SEU, PLP.SRP, PLP.SRU, PLP.SCU, PLP.SWP, PLP.WspOdliczZUS_S, "
    "PLP.POOP, PLP.ZALICZKA_NA_PODATEK, PLP.UBEZPIECZENIE_ZDROWOTNE_POBRANE, PLP.UBEZPIECZENIE_ZDROWOTNE_ODLICZONE, "
    "PLP.NALEZNOSC, PLP.NA_KONTO_OSOBISTE, PLP.DZNP22ZNP21, PLP.ZNP21ZNP22 "
    "from KP_POZYCJA_LISTY_PLAC PLP join PRACOWNIK P on P.ID_PRACOWNIKA = PLP.ID_PRACOWNIKA "
    "where PLP.ID_NAGLOWKA = :lista and PLP.TYP_NAGLOWKA = 1 order by P.NAZWISKO, P.IMIE_1, PLP.ID");

// The columns a position is written with, in the order of their values below.
const QStringList kColumns = {
    QStringLiteral("PLACA_ZASADNICZA"), QStringLiteral("KOSZT_UZYSKANIA"), QStringLiteral("ODLICZENIE_OD_PODATKU"),
    QStringLiteral("OEmerytalne"), QStringLiteral("ORentowe"), QStringLiteral("OChorobowe"),
    QStringLiteral("OWypadkowe"), QStringLiteral("OZdrowotne"), QStringLiteral("PUCW"), QStringLiteral("PUER"),
    QStringLiteral("PUZD"), QStringLiteral("SEP"), QStringLiteral("SEU"), QStringLiteral("SRP"), QStringLiteral("SRU"),
    QStringLiteral("SCU"), QStringLiteral("SWP"), QStringLiteral("WspOdliczZUS_S"), QStringLiteral("POOP"),
    QStringLiteral("ZALICZKA_NA_PODATEK"), QStringLiteral("UBEZPIECZENIE_ZDROWOTNE_POBRANE"),
    QStringLiteral("UBEZPIECZENIE_ZDROWOTNE_ODLICZONE"), QStringLiteral("NALEZNOSC"),
    QStringLiteral("NA_KONTO_OSOBISTE"), QStringLiteral("DZNP22ZNP21"), QStringLiteral("ZNP21ZNP22"),
    QStringLiteral("BRUTTO")};

QVariantList values(const TParametryRozliczenia& p)
{
    return {p.PlacaZasadnicza, p.KosztUzyskania, p.OdliczenieOdPodatku, int(p.Emerytalne), int(p.Rentowe),
            int(p.Chorobowe), int(p.Wypadkowe), int(p.Zdrowotne), grosz(p.PUCW), grosz(p.PUER), grosz(p.PUZD),
            grosz(p.SEP), grosz(p.SEU), grosz(p.SRP), grosz(p.SRU), grosz(p.SCU), grosz(p.SWP), p.WspOdliczZUS_S,
            p.PodstawaOpodatkowania, p.ZaliczkaNaPodatek, grosz(p.ZdrowotnaPobrana), grosz(p.ZdrowotnaOdliczona),
            grosz(p.Naleznosc), grosz(p.NaKontoOsobiste), grosz(p.DZNP22ZNP21), p.ZNP21ZNP22,
            grosz(p.WynagrodzenieBrutto())};
}

// The stored figures back into the record, in the order of kPositionsSql from its 5th column.
void load(TParametryRozliczenia& p, const dormo::db::Recordset& r)
{
    int c = 4;
    const auto next = [&] { return r->Value(c++); };
    p.PlacaZasadnicza = next().toDouble();
    p.KosztUzyskania = next().toDouble();
    p.OdliczenieOdPodatku = next().toDouble();
    p.Emerytalne = next().toInt() == 1;
    p.Rentowe = next().toInt() == 1;
    p.Chorobowe = next().toInt() == 1;
    p.Wypadkowe = next().toInt() == 1;
    p.Zdrowotne = next().toInt() == 1;
    for (double* field : {&p.PUCW, &p.PUER, &p.PUZD, &p.SEP, &p.SEU, &p.SRP, &p.SRU, &p.SCU, &p.SWP, &p.WspOdliczZUS_S,
                          &p.PodstawaOpodatkowania, &p.ZaliczkaNaPodatek, &p.ZdrowotnaPobrana, &p.ZdrowotnaOdliczona,
                          &p.Naleznosc, &p.NaKontoOsobiste, &p.DZNP22ZNP21, &p.ZNP21ZNP22})
        *field = next().toDouble();
}

QString kwota(double value)
{
    return QLocale(QLocale::Polish).toString(grosz(value), 'f', 2);
}

} // namespace

// ---- list of the payroll lists -----------------------------------------------------------------

TFListaPlacB::TFListaPlacB(QWidget* owner) : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FListaPlacB"));
    setWindowTitle(QStringLiteral("Listy płac"));
    LBig->setText(QStringLiteral("Listy płac"));
    BrowseDataSet->SqlSource =
        QStringLiteral("select ID, NUMER, DATA_LISTY, OKRES_OD, OKRES_DO, ILOSC_POZYCJI from KP_LISTA_PLAC");
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlOrder = QStringLiteral("DATA_LISTY");
    BrowseDataSet->SqlMainFilter = QStringLiteral("ID_FIRMY = :firma");
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    SetKind(Kind);
    using dormo::db::ColumnKind;
    DBGrid->AddCol(QStringLiteral("NUMER"), QStringLiteral("Numer"), 120);
    DBGrid->AddCol(QStringLiteral("DATA_LISTY"), QStringLiteral("Data listy"), 85, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("OKRES_OD"), QStringLiteral("Okres od"), 85, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("OKRES_DO"), QStringLiteral("Okres do"), 85, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("ILOSC_POZYCJI"), QStringLiteral("Ilość pozycji"), 80, ColumnKind::Number);
    PrzejmijOperacje([this] { BInsertClick(); }, [this] { BUpdateClick(); }, [this] { BDelClick(); });
}

void TFListaPlacB::BInsertClick()
{
    CheckAccess(QStringLiteral("KP.Fm.Op.Plac.ListyPlac.Dod"), true, 0);
    TFBrowser::BInsertClick();
}

void TFListaPlacB::BUpdateClick()
{
    CheckAccess(QStringLiteral("KP.Fm.Op.Plac.ListyPlac.Edy"), true, 0);
    TFBrowser::BUpdateClick();
}

void TFListaPlacB::BDelClick()
{
    CheckAccess(QStringLiteral("KP.Fm.Op.Plac.ListyPlac.Usu"), true, 0);
    CheckGridRowsNotLocked(DBGrid, QStringLiteral("DATA_LISTY"), QStringLiteral("KP_LISTA_PLAC"), TAktualnaFirma::ID);
    TFBrowser::BDelClick();
}

// ---- form of one list --------------------------------------------------------------------------

TFListaPlac::TFListaPlac(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FListaPlac"));
    InsertReturnsID = true;
    InsertCommand->SetCommandText(
        QStringLiteral("insert into KP_LISTA_PLAC (ID_FIRMY, NUMER, DATA_LISTY, OKRES_OD, OKRES_DO, ILOSC_POZYCJI) "
                       "values (:ID_FIRMY, :NUMER, :DATA_LISTY, :OKRES_OD, :OKRES_DO, :ILOSC_POZYCJI)\n returning ID"));
    UpdateCommand->SetCommandText(
        QStringLiteral("update KP_LISTA_PLAC set NUMER = :NUMER, DATA_LISTY = :DATA_LISTY, OKRES_OD = :OKRES_OD, "
                       "OKRES_DO = :OKRES_DO, ILOSC_POZYCJI = :ILOSC_POZYCJI where ID = :ID"));

    auto* v = new QVBoxLayout(Client);
    auto* top = new QFormLayout;
    v->addLayout(top);
    ENumer = new QLineEdit(Client);
    ENumer->setObjectName(QStringLiteral("ENumer"));
    ENumer->setMaxLength(30);
    EData = NewDateEdit(Client, "EData");
    EOkresOd = NewDateEdit(Client, "EOkresOd");
    EOkresDo = NewDateEdit(Client, "EOkresDo");
    top->addRow(QStringLiteral("Numer"), ENumer);
    top->addRow(QStringLiteral("Data listy"), EData);
    auto* period = new QHBoxLayout;
    period->addWidget(EOkresOd);
    period->addWidget(EOkresDo);
    top->addRow(QStringLiteral("Okres od - do"), period);

    auto* buttons = new QHBoxLayout;
    BGeneruj = new QPushButton(QStringLiteral("Generuj"), Client);
    BGeneruj->setObjectName(QStringLiteral("BGeneruj"));
    BPrzelicz = new QPushButton(QStringLiteral("Przelicz"), Client);
    BPrzelicz->setObjectName(QStringLiteral("BPrzelicz"));
    buttons->addWidget(BGeneruj);
    buttons->addWidget(BPrzelicz);
    buttons->addStretch();
    v->addLayout(buttons);
    connect(BGeneruj, &QPushButton::clicked, this, &TFListaPlac::BGenerujClick);
    connect(BPrzelicz, &QPushButton::clicked, this, &TFListaPlac::BPrzeliczClick);

    Pozycje = new QTableWidget(0, 7, Client);
    Pozycje->setObjectName(QStringLiteral("Pozycje"));
    Pozycje->setHorizontalHeaderLabels({QStringLiteral("Pracownik"), QStringLiteral("Płaca zasadnicza"),
                                        QStringLiteral("Brutto"), QStringLiteral("Składki ZUS"),
                                        QStringLiteral("Zdrowotne"), QStringLiteral("Zaliczka PIT"),
                                        QStringLiteral("Należność")});
    Pozycje->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Pozycje->verticalHeader()->hide();
    v->addWidget(Pozycje, 1);
    connect(Pozycje, &QTableWidget::cellChanged, this, &TFListaPlac::placaZmieniona);
    resize(760, 480);
}

void TFListaPlac::PrepareForm(bool /*prepare*/)
{
    m_pozycje.clear();
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie listy płac"));
        const QDate today = QDate::currentDate();
        const QDate first(today.year(), today.month(), 1);
        EData->setDate(first.addMonths(1).addDays(-1));
        EOkresOd->setDate(first);
        EOkresDo->setDate(first.addMonths(1).addDays(-1));
        const int count = Connection()
                              ->Scalar(QStringLiteral("select count(*) from KP_LISTA_PLAC where ID_FIRMY = :firma"),
                                       {{QStringLiteral("firma"), TAktualnaFirma::ID}})
                              .toInt();
        ENumer->setText(QStringLiteral("LP %1/%2").arg(count + 1).arg(today.year()));
    } else {
        setWindowTitle(QStringLiteral("Edycja listy płac"));
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        ENumer->setText(RowData->FieldByName(QStringLiteral("NUMER"))->AsString());
        m_dataZapisana = dayOf(RowData->FieldByName(QStringLiteral("DATA_LISTY"))->Value());
        EData->setDate(m_dataZapisana);
        EOkresOd->setDate(dayOf(RowData->FieldByName(QStringLiteral("OKRES_OD"))->Value()));
        EOkresDo->setDate(dayOf(RowData->FieldByName(QStringLiteral("OKRES_DO"))->Value()));
        const TDateTime data(EData->date());
        for (dormo::db::Recordset r =
                 Connection()->Query(kPositionsSql, {{QStringLiteral("lista"), GetObjectID()}});
             r && !r->AtEnd(); r->Next()) {
            Pozycja pozycja;
            pozycja.id = r->Value(0).toInt();
            pozycja.pracownik = r->Value(1).toInt();
            pozycja.nazwisko = r->Value(2).toString() + QLatin1Char(' ') + r->Value(3).toString();
            pozycja.p.TypWynagrodzenia = -1;
            pozycja.p.IDPracownika = pozycja.pracownik;
            pozycja.p.ID = pozycja.id;
            pozycja.p.ID_PLP = pozycja.id;
            pozycja.p.Data = data;
            load(pozycja.p, r);
            m_pozycje.push_back(std::move(pozycja));
        }
    }
    pokaz();
    ENumer->setFocus();
}

void TFListaPlac::oblicz(Pozycja& pozycja)
{
    TParametryRozliczenia& p = pozycja.p;
    const TDateTime data(EData->date());
    p.TypWynagrodzenia = -1;
    p.IDPracownika = pozycja.pracownik;
    p.ID = pozycja.id > 0 ? pozycja.id : -1;
    p.ID_PLP = pozycja.id;
    p.Data = data;
    p.LiczKosztyUzyskania = true;
    p.ObnizeniePodstawy = -1;
    p.KosztUzyskania = KosztyPodwyzszonePIT2(pozycja.pracownik, data);
    // The tax-reducing amount only on the employee's PIT-2 statement (none: 0): the payer may
    // deduct it monthly only when the employee has filed one.
    const bool oswiadczenie =
        Connection()
            ->Scalar(QStringLiteral("select count(*) from KP_PRACOWNIK_PIT2 where ID_PRACOWNIKA = :p and Rok <= :r"),
                     {{QStringLiteral("p"), pozycja.pracownik}, {QStringLiteral("r"), data.Date().year()}})
            .toInt() > 0;
    p.OdliczenieOdPodatku = oswiadczenie ? KwotaZmniejszajacaPodatek(pozycja.pracownik, false, data) : 0.0;
    p.StawkaPodatku = Dormos::StawkaPITWgDaty(
        StawkaPDPracownika(pozycja.pracownik, data.Date().year(), data.Date().month(), p.PlacaZasadnicza), data);
    p.UstawZasady2021(false);
    TObliczenieLP obliczenie;
    obliczenie.Oblicz(p);
}

void TFListaPlac::pokaz()
{
    m_pokazywanie = true;
    Pozycje->setRowCount(int(m_pozycje.size()));
    for (int row = 0; row < int(m_pozycje.size()); ++row) {
        const TParametryRozliczenia& p = m_pozycje[size_t(row)].p;
        const QStringList texts = {m_pozycje[size_t(row)].nazwisko,
                                   kwota(p.PlacaZasadnicza),
                                   kwota(p.WynagrodzenieBrutto()),
                                   kwota(p.SEU + p.SRU + p.SCU),
                                   kwota(p.ZdrowotnaPobrana),
                                   kwota(p.ZaliczkaNaPodatek),
                                   kwota(p.Naleznosc)};
        for (int column = 0; column < texts.size(); ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            if (column != 1)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (column > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Pozycje->setItem(row, column, item);
        }
    }
    m_pokazywanie = false;
}

void TFListaPlac::placaZmieniona(int row, int column)
{
    if (m_pokazywanie || column != 1 || row < 0 || row >= int(m_pozycje.size()))
        return;
    QString text = Pozycje->item(row, column)->text();
    text.remove(QChar(0xA0)).remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double amount = text.toDouble(&ok);
    if (!ok || amount < 0) {
        MsgBox(QStringLiteral("Nieprawidłowa kwota płacy zasadniczej: %1").arg(Pozycje->item(row, column)->text()),
               QStringLiteral("Błąd"), MB_ICONSTOP);
    } else {
        m_pozycje[size_t(row)].p.PlacaZasadnicza = amount;
        oblicz(m_pozycje[size_t(row)]);
    }
    pokaz();
}

void TFListaPlac::BGenerujClick()
{
    if (EOkresOd->date() > EOkresDo->date()) {
        MsgBox(QStringLiteral("Data początku okresu jest późniejsza niż data końca okresu"), QStringLiteral("Błąd"),
               MB_ICONSTOP);
        return;
    }
    int dodane = 0;
    for (dormo::db::Recordset r = Connection()->Query(kEmployedSql, {{QStringLiteral("firma"), TAktualnaFirma::ID},
                                                                     {QStringLiteral("od"), isoDay(EOkresOd->date())},
                                                                     {QStringLiteral("do"), isoDay(EOkresDo->date())}});
         r && !r->AtEnd(); r->Next()) {
        const int pracownik = r->Value(0).toInt();
        if (std::any_of(m_pozycje.begin(), m_pozycje.end(),
                        [pracownik](const Pozycja& p) { return p.pracownik == pracownik; }))
            continue;
        Pozycja pozycja;
        pozycja.pracownik = pracownik;
        pozycja.nazwisko = r->Value(1).toString() + QLatin1Char(' ') + r->Value(2).toString();
        TParametryRozliczenia& p = pozycja.p;
        p.Emerytalne = r->Value(3).toInt() == 1;
        p.Rentowe = r->Value(4).toInt() == 1;
        p.Chorobowe = r->Value(5).toInt() == 1;
        p.Wypadkowe = r->Value(6).toInt() == 1;
        const QDate zdrowotne = dayOf(r->Value(7));
        p.Zdrowotne = zdrowotne.isValid() && zdrowotne <= EData->date();
        p.PlacaZasadnicza = r->Value(8).toDouble();
        oblicz(pozycja);
        m_pozycje.push_back(std::move(pozycja));
        ++dodane;
    }
    pokaz();
    if (dodane == 0)
        MsgBox(QStringLiteral("Brak pracowników zatrudnionych w okresie listy bez pozycji na liście"),
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
}

void TFListaPlac::BPrzeliczClick()
{
    for (Pozycja& pozycja : m_pozycje) {
        try {
            oblicz(pozycja);
        } catch (const Exception& e) {
            pokaz();
            MsgBox(QStringLiteral("Nie udało się przeliczyć pozycji pracownika %1: %2").arg(pozycja.nazwisko, e.Message),
                   QStringLiteral("Błąd"), MB_ICONSTOP);
            return;
        }
    }
    pokaz();
}

void TFListaPlac::BOKClick()
{
    if (ENumer->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Podaj numer listy płac"), QStringLiteral("Błąd"), MB_ICONSTOP);
        SetModalResult(mrNone);
        return;
    }
    if (EOkresOd->date() > EOkresDo->date()) {
        MsgBox(QStringLiteral("Data początku okresu jest późniejsza niż data końca okresu"), QStringLiteral("Błąd"),
               MB_ICONSTOP);
        SetModalResult(mrNone);
        return;
    }
    const TDateTime before(Mode == 2 ? m_dataZapisana : EData->date());
    CheckMonthsNotLocked(TAktualnaFirma::ID, 2, before, TDateTime(EData->date()));
}

void TFListaPlac::ApplyChanges(TParameters* parameters)
{
    parameters->ParamByName(QStringLiteral("NUMER"))->Value = ENumer->text().trimmed();
    parameters->ParamByName(QStringLiteral("DATA_LISTY"))->Value = isoDay(EData->date());
    parameters->ParamByName(QStringLiteral("OKRES_OD"))->Value = isoDay(EOkresOd->date());
    parameters->ParamByName(QStringLiteral("OKRES_DO"))->Value = isoDay(EOkresDo->date());
    parameters->ParamByName(QStringLiteral("ILOSC_POZYCJI"))->Value = int(m_pozycje.size());
    if (Mode == 1)
        parameters->ParamByName(QStringLiteral("ID_FIRMY"))->Value = TAktualnaFirma::ID;
    else
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
}

void TFListaPlac::AfterSave()
{
    // The positions go with the list, in the caller's transaction: a failure fails the save.
    TADOConnection& db = *Connection();
    QStringList assignments, parameters;
    for (const QString& column : kColumns) {
        assignments << column + QStringLiteral(" = :") + column;
        parameters << QLatin1Char(':') + column;
    }
    const QString update = QStringLiteral("update KP_POZYCJA_LISTY_PLAC set %1 where ID = :ID").arg(assignments.join(u", "));
    const QString insert =
        QStringLiteral("insert into KP_POZYCJA_LISTY_PLAC (ID_PRACOWNIKA, ID_NAGLOWKA, TYP_NAGLOWKA, %1) values "
                       "(:ID_PRACOWNIKA, :ID_NAGLOWKA, 1, %2) returning ID")
            .arg(kColumns.join(u", "), parameters.join(u", "));
    for (Pozycja& pozycja : m_pozycje) {
        QVariantMap bound;
        const QVariantList v = values(pozycja.p);
        for (int i = 0; i < kColumns.size(); ++i)
            bound.insert(kColumns[i], v[i]);
        if (pozycja.id > 0) {
            bound.insert(QStringLiteral("ID"), pozycja.id);
            db.Exec(update, bound);
        } else {
            bound.insert(QStringLiteral("ID_PRACOWNIKA"), pozycja.pracownik);
            bound.insert(QStringLiteral("ID_NAGLOWKA"), GetObjectID());
            pozycja.id = db.Scalar(insert, bound).toInt();
        }
    }
}

namespace {
QPointer<TFListaPlac> FListaPlac;
} // namespace

void RegisterPayrollLists()
{
    RegisterBrowser({TFListaPlacB::Kind}, [](QWidget* owner, int) -> TBrowserProtocol* { return new TFListaPlacB(owner); });
    RegisterEditorClass<TFListaPlac>(QStringLiteral("TFListaPlac"), FListaPlac);
    // A list's positions go with it, in the delete's transaction.
    RegisterDeleteCascade(TFListaPlacB::Kind, [](TADOConnection& connection, const QStringList& keys) {
        QVariantMap params;
        connection.Exec(QStringLiteral("delete from KP_POZYCJA_LISTY_PLAC where TYP_NAGLOWKA = 1 and ID_NAGLOWKA") +
                            BoundKeyList(keys, params),
                        params);
    });
}

#include "moc_ListaPlac.cpp"
