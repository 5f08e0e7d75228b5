#include "dormo/payroll/ListaPlac.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/bookkeeping/Functions.h"
#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/GroupChanges.h"
#include "dormo/core/Globals.h"
#include "dormo/core/RecordOperations.h"
#include "dormo/core/Scoped.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/framework/OptionalDate.h"
#include "dormo/payroll/ListaPlacKsiegowanie.h"
#include "dormo/payroll/ObliczenieLP.h"
#include "dormo/payroll/PayrollDb.h"
#include "dormo/payroll/PayrollFunctions.h"
#include "dormo/payroll/SDDrzewoUzycia.h"
#include "dormo/periods/Numeracja.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/tools/AlgoTools.h"

namespace {

using dormo::payroll::DzienIso;
using dormo::payroll::DzienZ;
using dormo::payroll::Grosz;

// The numbering kind of payroll lists.
constexpr int kNumeracja = -1;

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

} // namespace

// ---- list of the payroll lists -----------------------------------------------------------------

TFListaPlacB::TFListaPlacB(QWidget* owner) : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FListaPlacB"));
    setWindowTitle(QStringLiteral("Listy płac"));
    LBig->setText(QStringLiteral("Listy płac"));
    BrowseDataSet->SqlSource =
        QStringLiteral("select ID, NUMER, DATA_LISTY, OKRES_OD, OKRES_DO, ILOSC_POZYCJI, ZAKSIEGOWANA from KP_LISTA_PLAC");
    BrowseDataSet->SqlMainID = QStringLiteral("ID");
    BrowseDataSet->SqlOrder = QStringLiteral("DATA_LISTY");
    BrowseDataSet->SqlMainFilter = QStringLiteral("ID_FIRMY = :firma");
    BrowseDataSet->SetParam(QStringLiteral("firma"), TAktualnaFirma::ID);
    SetKind(Kind);
    // A list is edited in a transaction: the components its positions' forms write go with its
    // save, or with its cancel.
    InTransaction = true;
    using dormo::db::ColumnKind;
    DBGrid->AddCol(QStringLiteral("NUMER"), QStringLiteral("Numer"), 120);
    DBGrid->AddCol(QStringLiteral("DATA_LISTY"), QStringLiteral("Data listy"), 85, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("OKRES_OD"), QStringLiteral("Okres od"), 85, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("OKRES_DO"), QStringLiteral("Okres do"), 85, ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("ILOSC_POZYCJI"), QStringLiteral("Ilość pozycji"), 80, ColumnKind::Number);
    DBGrid->AddCol(QStringLiteral("ZAKSIEGOWANA"), QStringLiteral("Zaksięgowana"), 80, ColumnKind::Boolean);
    PrzejmijOperacje([this] { BInsertClick(); }, [this] { BUpdateClick(); }, [this] { BDelClick(); });
    BKsieguj = addLowerButton("BKsieguj", QStringLiteral("&Księguj"), QStringLiteral("Ctrl+K"));
    BPrzelewy = addLowerButton("BPrzelewy", QStringLiteral("&Przelewy"), QStringLiteral("Ctrl+P"));
    connect(BKsieguj, &QPushButton::clicked, this, [this] { RunHandler([this] { BKsiegujClick(); }); });
    connect(BPrzelewy, &QPushButton::clicked, this, [this] { RunHandler([this] { BPrzelewyClick(); }); });
    // "O&peracje": the group change of the marked lists' PPK payment dates.
    for (QWidget* shown : std::initializer_list<QWidget*>{BOperacje00, wfslOperacje00})
        shown->show();
    BOperacje00->disconnect(this);
    connect(BOperacje00, &QPushButton::clicked, this, [this] {
        RunHandler([this] { ZmianyGrupoweZaznaczonych(window() != this ? window() : nullptr, DBGrid, 3, Kind); });
    });
    // Posting writes the ledger: only a company keeping it posts its lists; both need a list.
    const auto follow = [this](bool rows) {
        BKsieguj->setEnabled(rows && TAktualnaFirma::IdRodzaju == 1);
        BPrzelewy->setEnabled(rows);
    };
    follow(false);
    connect(DBGrid, &TWFDBGrid::HaveRows, this, [follow] { follow(true); });
    connect(DBGrid, &TWFDBGrid::DontHaveRows, this, [follow] { follow(false); });
}

bool TFListaPlacB::FormKeyDown(QKeyEvent* event)
{
    if (PressKeyButton(event, {{Qt::Key_K, Qt::ControlModifier, BKsieguj}, {Qt::Key_P, Qt::ControlModifier, BPrzelewy}}))
        return true;
    return TFBrowser::FormKeyDown(event);
}

void TFListaPlacB::BKsiegujClick()
{
    if (!BKsieguj->isEnabled() || !DBGrid->HasRows())
        return;
    const int id = DBGrid->CurrentKey().toInt();
    KsiegujListePlac(id);
    DBGrid->LocateKey(id);
}

void TFListaPlacB::BPrzelewyClick()
{
    if (!BPrzelewy->isEnabled() || !DBGrid->HasRows())
        return;
    UtworzPrzelewyListyPlac(DBGrid->CurrentKey().toInt());
}

void TFListaPlacB::BInsertClick()
{
    CheckAccess(QStringLiteral("KP.Fm.Op.Plac.ListyPlac.Dod"), true, 0);
    TFBrowser::BInsertClick();
}

namespace {
// The list whose form's "&Księguj" closed it: it is posted once its editor has ended, so the
// entry is no part of the editor's transaction.
int g_ksiegujPoZamknieciu = 0;
} // namespace

void TFListaPlacB::BUpdateClick()
{
    CheckAccess(QStringLiteral("KP.Fm.Op.Plac.ListyPlac.Edy"), true, 0);
    g_ksiegujPoZamknieciu = 0;
    TFBrowser::BUpdateClick();
    const int id = std::exchange(g_ksiegujPoZamknieciu, 0);
    if (id != 0) {
        KsiegujListePlac(id);
        DBGrid->LocateKey(id);
    }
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
    BPozycja = new QPushButton(QStringLiteral("Pozycja"), Client);
    BPozycja->setObjectName(QStringLiteral("BPozycja"));
    buttons->addWidget(BGeneruj);
    buttons->addWidget(BPrzelicz);
    buttons->addWidget(BPozycja);
    BKsieguj = new QPushButton(QStringLiteral("&Księguj"), Client);
    BKsieguj->setObjectName(QStringLiteral("BKsieguj"));
    buttons->addWidget(BKsieguj);
    buttons->addStretch();
    v->addLayout(buttons);
    connect(BGeneruj, &QPushButton::clicked, this, [this] { RunHandler([this] { BGenerujClick(); }); });
    connect(BPrzelicz, &QPushButton::clicked, this, &TFListaPlac::BPrzeliczClick);
    connect(BPozycja, &QPushButton::clicked, this, [this] { RunHandler([this] { BPozycjaClick(); }); });
    connect(BKsieguj, &QPushButton::clicked, this, [this] { RunHandler([this] { BKsiegujClick(); }); });

    Pozycje = new QTableWidget(0, 7, Client);
    Pozycje->setObjectName(QStringLiteral("Pozycje"));
    Pozycje->setHorizontalHeaderLabels({QStringLiteral("Pracownik"), QStringLiteral("Płaca zasadnicza"),
                                        QStringLiteral("Brutto"), QStringLiteral("Składki ZUS"),
                                        QStringLiteral("Zdrowotne"), QStringLiteral("Zaliczka PIT"),
                                        QStringLiteral("Należność")});
    Pozycje->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Pozycje->verticalHeader()->hide();
    v->addWidget(Pozycje, 1);

    auto* zestaw = new QGroupBox(QStringLiteral(" Składniki dodatkowe listy "), Client);
    auto* z = new QHBoxLayout(zestaw);
    lbSkladnikiListy = new QListWidget(zestaw);
    lbSkladnikiListy->setObjectName(QStringLiteral("lbSkladnikiListy"));
    lbSkladnikiListy->setMaximumHeight(80);
    z->addWidget(lbSkladnikiListy, 1);
    auto* zp = new QVBoxLayout;
    BSkladnikDodaj = new QPushButton(QStringLiteral("Dodaj składnik"), zestaw);
    BSkladnikDodaj->setObjectName(QStringLiteral("BSkladnikDodaj"));
    BSkladnikUsun = new QPushButton(QStringLiteral("Usuń składnik"), zestaw);
    BSkladnikUsun->setObjectName(QStringLiteral("BSkladnikUsun"));
    BWykorzystanieSD = new QPushButton(QStringLiteral("Wykorzystanie składników dodatkowych list płac "), zestaw);
    BWykorzystanieSD->setObjectName(QStringLiteral("BWykorzystanieSD"));
    zp->addWidget(BSkladnikDodaj);
    zp->addWidget(BSkladnikUsun);
    zp->addWidget(BWykorzystanieSD);
    z->addLayout(zp);
    v->addWidget(zestaw);
    connect(BSkladnikDodaj, &QPushButton::clicked, this, [this] { RunHandler([this] { BSkladnikDodajClick(); }); });
    connect(BSkladnikUsun, &QPushButton::clicked, this, [this] { RunHandler([this] { BSkladnikUsunClick(); }); });
    connect(BWykorzystanieSD, &QPushButton::clicked, this, [this] { RunHandler([this] { BWykorzystanieSDClick(); }); });
    // Typing over the base pay changes it in place; a double click opens the whole position.
    Pozycje->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    Pozycje->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(Pozycje, &QTableWidget::cellChanged, this, &TFListaPlac::placaZmieniona);
    connect(Pozycje, &QTableWidget::cellDoubleClicked, this, [this] { RunHandler([this] { BPozycjaClick(); }); });
    resize(760, 480);
}

void TFListaPlac::PrepareForm(bool /*prepare*/)
{
    m_pozycje.clear();
    m_skladniki.clear();
    m_skladnikiUsuniete.clear();
    LabelName->setText(QStringLiteral("Firma:"));
    LabelName->show();
    LName->setText(TAktualnaFirma::Nazwa);
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie listy płac"));
        const QDate today = QDate::currentDate();
        const QDate first(today.year(), today.month(), 1);
        EData->setDate(first.addMonths(1).addDays(-1));
        EOkresOd->setDate(first);
        EOkresDo->setDate(first.addMonths(1).addDays(-1));
        // Numbered by the company's payroll-list template when it has one: the number is drawn on
        // save, so two workstations adding lists at once never take the same one.
        ENumer->setEnabled(true);
        ENumer->clear();
        if (Dormos::PobierzUstawieniaNumeracji(kNumeracja, m_szablon, 0)) {
            ENumer->setText(QStringLiteral("<Auto>"));
            ENumer->setEnabled(false);
        }
    } else {
        setWindowTitle(QStringLiteral("Edycja listy płac"));
        ENumer->setEnabled(true);
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        ENumer->setText(RowData->FieldByName(QStringLiteral("NUMER"))->AsString());
        m_dataZapisana = DzienZ(RowData->FieldByName(QStringLiteral("DATA_LISTY"))->Value());
        EData->setDate(m_dataZapisana);
        EOkresOd->setDate(DzienZ(RowData->FieldByName(QStringLiteral("OKRES_OD"))->Value()));
        EOkresDo->setDate(DzienZ(RowData->FieldByName(QStringLiteral("OKRES_DO"))->Value()));
        opublikuj();
        m_pozycje = WczytajPozycjeListy(*Connection(), GetObjectID());
        for (dormo::db::Recordset r = Connection()->Query(
                 QStringLiteral("select LP.ID, LP.ID_TYPU, T.NAZWA from KP_SD_LP LP join KP_SD_TYP T on T.ID = LP.ID_TYPU "
                                "where LP.ID_LP = :lista order by LP.ID"),
                 {{QStringLiteral("lista"), GetObjectID()}});
             r && !r->AtEnd(); r->Next())
            m_skladniki.push_back({r->Value(0).toInt(), r->Value(1).toInt(), r->Value(2).toString()});
    }
    pokaz();
    pokazSkladniki();
    // Only a stored list of a company keeping the ledger is posted, as it was saved.
    BKsieguj->setEnabled(Mode == 2 && TAktualnaFirma::IdRodzaju == 1);
    ENumer->setFocus();
}

void TFListaPlac::BKsiegujClick()
{
    if (Mode != 2 || !BKsieguj->isEnabled())
        return;
    if (IsTouched()) {
        MsgBox(QStringLiteral("Lista płac została zmieniona. Zapisz ją przed zaksięgowaniem."),
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return;
    }
    // The form closes first: its edit ends, and the list is posted as it is stored.
    g_ksiegujPoZamknieciu = GetObjectID();
    BAnuluj->click();
}

const TBiezacaListaPlac& TFListaPlac::opublikuj()
{
    TBiezacaListaPlac& lista = BiezacaListaPlac();
    lista.Id = Mode == 2 ? GetObjectID() : 0;
    lista.TypNaglowka = 1;
    lista.Numer = ENumer->text().trimmed();
    lista.DataListy = EData->date();
    lista.OkresOd = EOkresOd->date();
    lista.OkresDo = EOkresDo->date();
    return lista;
}

void TFListaPlac::oblicz(TPozycjaListy& pozycja, TKontekstListy* kontekst)
{
    ObliczPozycjeListy(pozycja, opublikuj(), kontekst);
}

void TFListaPlac::BPozycjaClick()
{
    const int row = Pozycje->currentRow();
    if (row < 0 || row >= int(m_pozycje.size())) {
        MsgBox(QStringLiteral("Wybierz pozycję listy płac"), QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return;
    }
    opublikuj();
    TFPozycjaListy form(this);
    form.Wczytaj(m_pozycje[size_t(row)], false, Connection());
    if (form.ShowModal() != mrOk)
        return;
    m_pozycje[size_t(row)] = form.Pozycja();
    // The list's save keeps the position: closing without it asks as after any change.
    MarkTouched();
    pokaz();
    Pozycje->setCurrentCell(row, 0);
}

void TFListaPlac::pokaz()
{
    m_pokazywanie = true;
    Pozycje->setRowCount(int(m_pozycje.size()));
    for (int row = 0; row < int(m_pozycje.size()); ++row) {
        const TParametryRozliczenia& p = m_pozycje[size_t(row)].p;
        const QStringList texts = {m_pozycje[size_t(row)].Nazwisko,
                                   dormo::payroll::KwotaTekst(p.PlacaZasadnicza),
                                   dormo::payroll::KwotaTekst(p.WynagrodzenieBrutto()),
                                   dormo::payroll::KwotaTekst(p.SEU + p.SRU + p.SCU),
                                   dormo::payroll::KwotaTekst(p.ZdrowotnaPobrana),
                                   dormo::payroll::KwotaTekst(p.ZaliczkaNaPodatek),
                                   dormo::payroll::KwotaTekst(p.Naleznosc)};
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
        // A calculation that fails is shown and keeps the position as it was.
        TPozycjaListy zmieniona = m_pozycje[size_t(row)];
        zmieniona.p.PlacaZasadnicza = amount;
        if (RunHandler([&] { oblicz(zmieniona); })) {
            m_pozycje[size_t(row)] = std::move(zmieniona);
            // Closing without saving asks, as after any change of a position.
            MarkTouched();
        }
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
    // The new positions join the list together: a failing one names its employee and adds none.
    std::vector<TPozycjaListy> nowe;
    for (dormo::db::Recordset r = Connection()->Query(kEmployedSql, {{QStringLiteral("firma"), TAktualnaFirma::ID},
                                                                     {QStringLiteral("od"), DzienIso(EOkresOd->date())},
                                                                     {QStringLiteral("do"), DzienIso(EOkresDo->date())}});
         r && !r->AtEnd(); r->Next()) {
        const int pracownik = r->Value(0).toInt();
        if (std::any_of(m_pozycje.begin(), m_pozycje.end(),
                        [pracownik](const TPozycjaListy& p) { return p.Pracownik == pracownik; }))
            continue;
        TPozycjaListy pozycja;
        pozycja.Pracownik = pracownik;
        pozycja.Nazwisko = r->Value(1).toString() + QLatin1Char(' ') + r->Value(2).toString();
        TParametryRozliczenia& p = pozycja.p;
        p.Emerytalne = r->Value(3).toInt() == 1;
        p.Rentowe = r->Value(4).toInt() == 1;
        p.Chorobowe = r->Value(5).toInt() == 1;
        p.Wypadkowe = r->Value(6).toInt() == 1;
        const QDate zdrowotne = DzienZ(r->Value(7));
        p.Zdrowotne = zdrowotne.isValid() && zdrowotne <= EData->date();
        p.PlacaZasadnicza = r->Value(8).toDouble();
        nowe.push_back(std::move(pozycja));
    }
    TKontekstListy kontekst;
    DlaPozycji(kontekst, nowe);
    for (TPozycjaListy& pozycja : nowe) {
        try {
            UstawDomyslnePozycji(pozycja, opublikuj());
            oblicz(pozycja, &kontekst);
        } catch (const Exception& e) {
            MsgBox(QStringLiteral("Nie udało się obliczyć pozycji pracownika %1: %2").arg(pozycja.Nazwisko, e.Message),
                   QStringLiteral("Błąd"), MB_ICONSTOP);
            return;
        }
    }
    const bool dodane = !nowe.empty();
    if (dodane)
        MarkTouched();
    std::move(nowe.begin(), nowe.end(), std::back_inserter(m_pozycje));
    pokaz();
    if (!dodane)
        MsgBox(QStringLiteral("Brak pracowników zatrudnionych w okresie listy bez pozycji na liście"),
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
}

void TFListaPlac::BPrzeliczClick()
{
    // Every position is calculated on a copy: a failure or a cancel leaves the list as it was.
    std::vector<TPozycjaListy> przeliczone = m_pozycje;
    bool przerwane = false;
    const auto progress = UiService::Current().Progress(
        QStringLiteral("Przeliczanie listy płac"),
        QStringLiteral("Przeliczanie %1 pozycji listy %2").arg(przeliczone.size()).arg(ENumer->text().trimmed()),
        [&przerwane] { przerwane = true; });
    TWaitCursor wait;
    TKontekstListy kontekst;
    DlaPozycji(kontekst, przeliczone);
    for (TPozycjaListy& pozycja : przeliczone) {
        QCoreApplication::processEvents();
        if (przerwane) {
            MsgBox(QStringLiteral("Przeliczanie listy płac przerwano; pozycje pozostały bez zmian."),
                   QStringLiteral("Informacja"), MB_ICONINFORMATION);
            return;
        }
        try {
            oblicz(pozycja, &kontekst);
        } catch (const Exception& e) {
            MsgBox(QStringLiteral("Nie udało się przeliczyć pozycji pracownika %1: %2").arg(pozycja.Nazwisko, e.Message),
                   QStringLiteral("Błąd"), MB_ICONSTOP);
            return;
        }
    }
    m_pozycje = std::move(przeliczone);
    MarkTouched();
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
    const int id = Mode == 2 ? GetObjectID() : 0;
    if (ENumer->isEnabled()) {
        if (!Dormos::CzyNumerWolny(id, kNumeracja, ENumer->text().trimmed(), TDateTime(EData->date())) &&
            !MsgBoxYesNo(QStringLiteral("W systemie już istnieje lista płac o tym numerze.\nCzy chcesz zapisać mimo to?"))) {
            ENumer->setFocus();
            SetModalResult(mrNone);
        }
        return;
    }
    QString numer;
    if (!Dormos::NadajNumerDokumentu(id, kNumeracja, m_szablon, numer, TDateTime(EData->date()))) {
        SetModalResult(mrNone);
        return;
    }
    ENumer->setText(numer);
    ENumer->setEnabled(true);
}

void TFListaPlac::ApplyChanges(TParameters* parameters)
{
    parameters->ParamByName(QStringLiteral("NUMER"))->Value = ENumer->text().trimmed();
    parameters->ParamByName(QStringLiteral("DATA_LISTY"))->Value = DzienIso(EData->date());
    parameters->ParamByName(QStringLiteral("OKRES_OD"))->Value = DzienIso(EOkresOd->date());
    parameters->ParamByName(QStringLiteral("OKRES_DO"))->Value = DzienIso(EOkresDo->date());
    parameters->ParamByName(QStringLiteral("ILOSC_POZYCJI"))->Value = int(m_pozycje.size());
    if (Mode == 1)
        parameters->ParamByName(QStringLiteral("ID_FIRMY"))->Value = TAktualnaFirma::ID;
    else
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
}

void TFListaPlac::AfterSave()
{
    // The positions go with the list, in the caller's transaction: a failure fails the save.
    for (TPozycjaListy& pozycja : m_pozycje)
        ZapiszPozycjeListy(*Connection(), GetObjectID(), pozycja);
    zapiszSkladniki();
}

void TFListaPlac::pokazSkladniki()
{
    lbSkladnikiListy->clear();
    for (const SkladnikListy& s : m_skladniki)
        lbSkladnikiListy->addItem(s.Nazwa);
}

void TFListaPlac::BSkladnikDodajClick()
{
    bool number = false;
    const int typ = DataM->SelectFromBrowser(171, QStringLiteral("0")).toInt(&number);
    if (!number || typ == 0)
        return;
    if (std::any_of(m_skladniki.begin(), m_skladniki.end(), [typ](const SkladnikListy& s) { return s.Typ == typ; })) {
        MsgBox(QStringLiteral("Ten typ składnika dodatkowego jest już na liście."), QStringLiteral("Informacja"),
               MB_ICONINFORMATION);
        return;
    }
    const QVariant nazwa = Connection()->Scalar(QStringLiteral("select NAZWA from KP_SD_TYP where ID = :id and ID_FIRMY = :firma"),
                                                {{QStringLiteral("id"), typ}, {QStringLiteral("firma"), TAktualnaFirma::ID}});
    if (nazwa.isNull())
        return;
    m_skladniki.push_back({0, typ, nazwa.toString()});
    MarkTouched();
    pokazSkladniki();
    lbSkladnikiListy->setCurrentRow(lbSkladnikiListy->count() - 1);
}

void TFListaPlac::BSkladnikUsunClick()
{
    const int row = lbSkladnikiListy->currentRow();
    if (row < 0 || row >= int(m_skladniki.size())) {
        MsgBox(QStringLiteral("Wybierz składnik dodatkowy listy"), QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return;
    }
    if (!MsgBoxYesNo(QStringLiteral("Czy usunąć składnik ") + m_skladniki[size_t(row)].Nazwa +
                     QStringLiteral(" z listy płac wraz z jego kwotami w pozycjach listy?")))
        return;
    if (m_skladniki[size_t(row)].Id != 0)
        m_skladnikiUsuniete.push_back(m_skladniki[size_t(row)].Id);
    m_skladniki.erase(m_skladniki.begin() + row);
    MarkTouched();
    pokazSkladniki();
}

void TFListaPlac::zapiszSkladniki()
{
    TADOConnection& db = *Connection();
    for (int id : m_skladnikiUsuniete) {
        const QVariantMap key{{QStringLiteral("id"), id}};
        db.Exec(QStringLiteral("delete from KP_SD_PLP where ID_SD_LP = :id"), key);
        db.Exec(QStringLiteral("delete from KP_SD_LP where ID = :id"), key);
    }
    m_skladnikiUsuniete.clear();
    for (SkladnikListy& s : m_skladniki) {
        if (s.Id == 0)
            s.Id = db.Scalar(QStringLiteral("insert into KP_SD_LP (ID_LP, ID_TYPU) values (:lista, :typ) returning ID"),
                             {{QStringLiteral("lista"), GetObjectID()}, {QStringLiteral("typ"), s.Typ}})
                       .toInt();
        // Every position of the list carries a component of each type of the set.
        db.Exec(QStringLiteral("insert into KP_SD_PLP (ID_PLP, ID_SD_LP, KWOTA_01, KWOTA_02, TXT_01, TXT_02, MNOZNIK_01, "
                               "MNOZNIK_02, RODZAJ, ID_TYPU) select PLP.ID, :zestaw, 0, 0, '', '', 1, 1, T.Rodzaj, T.ID "
                               "from KP_POZYCJA_LISTY_PLAC PLP join KP_SD_TYP T on T.ID = :typ "
                               "where PLP.ID_NAGLOWKA = :lista and PLP.TYP_NAGLOWKA = 1 and not exists (select 1 from "
                               "KP_SD_PLP SD where SD.ID_PLP = PLP.ID and SD.ID_SD_LP = :zestaw)"),
                {{QStringLiteral("zestaw"), s.Id}, {QStringLiteral("typ"), s.Typ}, {QStringLiteral("lista"), GetObjectID()}});
    }
}

void TFListaPlac::BWykorzystanieSDClick()
{
    TFSDDrzewoUzycia okno(this);
    okno.Miesiac = EData->date();
    okno.IdListy = Mode == 2 ? GetObjectID() : 0;
    okno.FormShow();
    okno.ShowModal();
}

namespace {
QPointer<TFListaPlac> FListaPlac;
} // namespace

void RegisterPayrollLists()
{
    RegisterBrowser({TFListaPlacB::Kind}, [](QWidget* owner, int) -> TBrowserProtocol* { return new TFListaPlacB(owner); });
    RegisterEditorClass<TFListaPlac>(QStringLiteral("TFListaPlac"), FListaPlac);
    // A list's positions go with it, with their benefits and additional components, in the
    // delete's transaction.
    RegisterDeleteCascade(TFListaPlacB::Kind, [](TADOConnection& connection, const QStringList& keys) {
        QVariantMap params;
        const QString in = BoundKeyList(keys, params);
        for (const char* child : {"delete from kp_swiadczenie where ID_POZYCJI_LISTY_PLAC",
                                  "delete from KP_SD_PLP where ID_PLP"})
            connection.Exec(QString::fromLatin1(child) +
                                QStringLiteral(" in (select ID from KP_POZYCJA_LISTY_PLAC where TYP_NAGLOWKA = 1 and "
                                               "ID_NAGLOWKA") +
                                in + u')',
                            params);
        connection.Exec(QStringLiteral("delete from KP_SD_PLP_TMP where ID_PLP in (select ID from KP_POZYCJA_LISTY_PLAC "
                                       "where TYP_NAGLOWKA = 1 and ID_NAGLOWKA") +
                            in + u')',
                        params);
        connection.Exec(QStringLiteral("delete from KP_SD_LP where ID_LP") + in, params);
        connection.Exec(QStringLiteral("delete from KP_POZYCJA_LISTY_PLAC where TYP_NAGLOWKA = 1 and ID_NAGLOWKA") +
                            in,
                        params);
    });
}

#include "moc_ListaPlac.cpp"
