#include "dormo/flattax/RyczaltOblicz.h"
#include "dormo/flattax/FrWyksiegowania.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dormo/access/GlobalSpecific.h"
#include "dormo/bookkeeping/PartnerReliefs.h"
#include "dormo/bookkeeping/PartnerTax.h"
#include "dormo/core/Configuration.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/core/WindowRegistry.h"
#include "dormo/finance/DokumentFinansowy.h"
#include "dormo/finance/DrukPrzelewu.h"
#include "dormo/flattax/PITKasowyKryteria.h"
#include "dormo/flattax/PITKasowyPowiazania.h"
#include "dormo/flattax/PITKasowyWidok.h"
#include "dormo/framework/TextStatement.h"
#include "dormo/framework/Wyniki.h"
#include "dormo/partners/ZaliczkaRyczalt.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/vcl/Exception.h"

namespace {

const QString kTytul = QStringLiteral("Obliczenie podatku zryczałtowanego");

QRadioButton* radio(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& keys)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setShortcut(QKeySequence(keys));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setEnabled(false);
    return b;
}

TADOConnection& editConnection()
{
    if (!DataM || !DataM->EditConnection)
        throw Exception(QStringLiteral("Brak połączenia z bazą danych."));
    return *DataM->EditConnection;
}

// A save runs as the data module's independent statements do, and fails with the statement's
// text and the database's message; the values are bound.
void executeIndependent(const QString& sql, const QVariantMap& params)
{
    TADOConnection& connection = *DataM->BrowseConnection;
    try {
        connection.Exec(sql, params);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("Podczas wykonywania polecenia  ") + sql + QStringLiteral(" wystąpił błąd : ") +
                        e.Message);
    }
}

} // namespace

TFRyczaltOblicz::TFRyczaltOblicz(QWidget* owner)
    : TFFormatka(owner)
{
    setObjectName(QStringLiteral("FRyczaltOblicz"));
    setWindowTitle(kTytul);
    Belka->hide();

    auto* layout = new QVBoxLayout(Client);
    GRodzajOkresu = new QGroupBox(QStringLiteral(" Rodzaj okresu "), Client);
    GRodzajOkresu->setObjectName(QStringLiteral("GRodzajOkresu"));
    auto* periods = new QVBoxLayout(GRodzajOkresu);
    BMiesiac = radio(GRodzajOkresu, "BMiesiac", QStringLiteral("Miesiąc"));
    BKwartal = radio(GRodzajOkresu, "BKwartal", QStringLiteral("Kwartał"));
    BPolRoku = radio(GRodzajOkresu, "BPolRoku", QStringLiteral("Pół roku"));
    BRok = radio(GRodzajOkresu, "BRok", QStringLiteral("Rok"));
    for (QRadioButton* b : {BMiesiac, BKwartal, BPolRoku, BRok}) {
        periods->addWidget(b);
        connect(b, &QRadioButton::clicked, this, [this] { RunHandler([this] { BOKresClick(); }); });
    }
    BMiesiac->setChecked(true);

    GObliczenia = new QGroupBox(QStringLiteral("Obliczenia "), Client);
    GObliczenia->setObjectName(QStringLiteral("GObliczenia"));
    auto* modes = new QVBoxLayout(GObliczenia);
    CZaOkres = radio(GObliczenia, "CZaOkres", QStringLiteral("Za okres (Zaliczkowe)"));
    COdPoczatku = radio(GObliczenia, "COdPoczatku", QStringLiteral("Od początku roku (Narastające)"));
    modes->addWidget(CZaOkres);
    modes->addWidget(COdPoczatku);
    CZaOkres->setChecked(true);

    auto* groups = new QHBoxLayout;
    groups->addWidget(GRodzajOkresu);
    groups->addWidget(GObliczenia);
    layout->addLayout(groups);
    auto* actions = new QHBoxLayout;
    BZapiszZaliczke = button(Client, "BZapiszZaliczke", QStringLiteral("Zapisz zaliczkę"), QStringLiteral("Ctrl+D"));
    BPrzelew = button(Client, "BPrzelew", QStringLiteral("Przelew"), QStringLiteral("Ctrl+P"));
    actions->addStretch(1);
    actions->addWidget(BZapiszZaliczke);
    actions->addWidget(BPrzelew);
    layout->addLayout(actions);
    connect(BZapiszZaliczke, &QPushButton::clicked, this, [this] { RunHandler([this] { BZapiszZaliczkeClick(); }); });
    connect(BPrzelew, &QPushButton::clicked, this, [this] { RunHandler([this] { BPrzelewClick(); }); });

    // "Oblicz" computes and leaves the window open; "Zamknij" closes it.
    BOK->setText(QStringLiteral("Oblicz"));
    disconnect(BOK, &QPushButton::clicked, this, nullptr);
    connect(BOK, &QPushButton::clicked, this, [this] { RunHandler([this] { BOKClick(); }); });
    BAnuluj->setText(QStringLiteral("Zamknij"));

    if (TPodatkiUdzialowca::GetCzyPITKwartalny())
        BKwartal->setChecked(true);
}

void TFRyczaltOblicz::accept()
{
    BOK->click();
}

flattax::TRodzajOkresu TFRyczaltOblicz::RodzajOkresu() const
{
    using flattax::TRodzajOkresu;
    if (BKwartal->isChecked())
        return TRodzajOkresu::Kwartal;
    if (BPolRoku->isChecked())
        return TRodzajOkresu::PolRoku;
    if (BRok->isChecked())
        return TRodzajOkresu::Rok;
    return TRodzajOkresu::Miesiac;
}

void TFRyczaltOblicz::BOKresClick()
{
    if (BRok->isChecked()) {
        COdPoczatku->setChecked(true);
        CZaOkres->setEnabled(false);
        COdPoczatku->setEnabled(false);
    } else {
        CZaOkres->setEnabled(true);
        COdPoczatku->setEnabled(true);
    }
    BZapiszZaliczke->setEnabled(false);
    BPrzelew->setEnabled(false);
}

void TFRyczaltOblicz::BOKClick()
{
    CheckAccess(QStringLiteral("KP.Ud.Op.ObliczPodZrycz.Oblicz"), true, 0);
    const int rok = MiesiacAktualny.Rok;
    const int miesiac = MiesiacAktualny.Miesiac;
    if (rok >= 2022)
        Dormos::SprawdzUlgiPrzychoduZwolnionego(TAktualnyUdzialowiec::ID, TDateTime(QDate(rok, miesiac, 1)));

    const int decimals = ProgramOptions::DokladnoscUdzialow;
    const flattax::TStawki stawki = flattax::StawkiRoku();
    const flattax::TObliczenieRyczaltu calculator(editConnection(), TAktualnyUdzialowiec::ID, decimals, stawki);
    const flattax::TObliczenie result = calculator.Oblicz(RodzajOkresu(), COdPoczatku->isChecked(), rok, miesiac);
    KwotaDoZaplaty = result.KwotaDoZaplaty;

    std::array<QString, 9> teksty;
    for (std::size_t i = 0; i < teksty.size(); ++i)
        teksty[i] = TStawkiRyczaltu::Stawki[i].Etykieta;
    const std::vector<flattax::TLinia> lines = flattax::Raport(
        result, {TAktualnyUdzialowiec::Nazwisko, TAktualnyUdzialowiec::Imie1, TAktualnyUdzialowiec::Imie2}, stawki,
        teksty, decimals);

    TFWyniki& results = ResultsWindow();
    TTextStatement statement(results, kTytul);
    for (const flattax::TLinia& line : lines) {
        statement.SetBold(line.Pogrubiona);
        statement.Line(line.Tekst);
    }
    if (!lines.empty()) {
        results.Panel1->setVisible(true);
        results.setWindowTitle(kTytul);
        statement.Show();
    }
    BPrzelew->setEnabled(KwotaDoZaplaty != 0);
    BZapiszZaliczke->setEnabled(true);
}

void TFRyczaltOblicz::BZapiszZaliczkeClick()
{
    CheckAccess(QStringLiteral("KP.Ud.Op.ObliczPodZrycz.ZapZal"), true, 0);
    const QChar litera = flattax::LiteraOkresu(RodzajOkresu());
    const int rok = MiesiacAktualny.Rok;
    const int miesiac = MiesiacAktualny.Miesiac;
    TDateTime first;
    TDateTime last;
    Dormos::ZakresDatOkresu(litera, rok, miesiac, first, last);
    CheckRangesNotLocked(TAktualnyUdzialowiec::ID, first, last, TDateTime(), TDateTime());
    const int numer = Dormos::NumerOkresu(litera, miesiac);
    const QString nazwa = Dormos::NazwaOkresu(litera, numer - 1);

    // Dates may be kept with a time: a day is the range up to the next one.
    const QVariantMap period{{QStringLiteral("udzialowiec"), TAktualnyUdzialowiec::ID},
                             {QStringLiteral("od"), first.Date().toString(Qt::ISODate)},
                             {QStringLiteral("od_po"), first.Date().addDays(1).toString(Qt::ISODate)},
                             {QStringLiteral("do"), last.Date().toString(Qt::ISODate)},
                             {QStringLiteral("do_po"), last.Date().addDays(1).toString(Qt::ISODate)}};
    const auto existing = editConnection().Query(
        QStringLiteral("select ID, KWOTA from KP_ZALICZKA_RYCZALT where ID_UDZIALOWCA = :udzialowiec and "
                       "OKRES_OD >= :od and OKRES_OD < :od_po and OKRES_DO >= :do and OKRES_DO < :do_po order by ID"),
        period);
    int id = 0;
    if (!existing->AtEnd()) {
        if (!MsgBoxYesNo(QStringLiteral("W systemie już jest zapisana zaliczka za ten okres o wartości : ") +
                         FormatFloat(QStringLiteral("#,##0.00"), existing->Value(1).toDouble()) +
                         QStringLiteral(".\nCzy wpisać nową wartość?")))
            return;
        id = existing->Value(0).toInt();
    }
    if (id != 0)
        executeIndependent(QStringLiteral("update KP_ZALICZKA_RYCZALT set KWOTA = :kwota, WPLATA = :kwota where ID = :id"),
                           {{QStringLiteral("kwota"), KwotaDoZaplaty}, {QStringLiteral("id"), id}});
    else
        executeIndependent(
            QStringLiteral("insert into KP_ZALICZKA_RYCZALT (ID_UDZIALOWCA, OKRES_OD, OKRES_DO, TYP_OKRESU, ID_OKRESU, "
                           "NAZWA_OKRESU, KWOTA, WPLATA, ROK) values (:udzialowiec, :od, :do, :typ, :numer, :nazwa, "
                           ":kwota, :kwota, :rok)"),
            {{QStringLiteral("udzialowiec"), TAktualnyUdzialowiec::ID},
             {QStringLiteral("od"), first.Date()},
             {QStringLiteral("do"), last.Date()},
             {QStringLiteral("typ"), QString(litera)},
             {QStringLiteral("numer"), numer},
             {QStringLiteral("nazwa"), nazwa},
             {QStringLiteral("kwota"), KwotaDoZaplaty},
             {QStringLiteral("rok"), rok}});
    MsgBox(QStringLiteral("Zaliczka została zapisana."), QStringLiteral("Informacja"), MB_ICONINFORMATION);
}

QString TFRyczaltOblicz::CiagPodatkowy(const QString& nip, int rok, QChar litera, const QString& numer)
{
    QString digits;
    for (QChar c : nip)
        if (c.isDigit())
            digits += c;
    return digits.leftJustified(14) + QStringLiteral("N") + QString::number(rok % 100).rightJustified(2, u'0') +
           QString(litera) + numer.leftJustified(2) + QString(2, u' ') + QStringLiteral("PPE").leftJustified(6) +
           QString(21, u' ');
}

void TFRyczaltOblicz::BPrzelewClick()
{
    CheckAccess(QStringLiteral("KP.Ud.Op.ObliczPodZrycz.Przel"), true, 0);
    BrowserMode = editConnection()
                      .Scalar(QStringLiteral("select coalesce(id_konta_firmy_dla_pit5, 0) from KP_UDZIALOWIEC where "
                                             "ID = :id"),
                              {{QStringLiteral("id"), TAktualnyUdzialowiec::ID}})
                      .toInt();
    BrowserModeText = QStringLiteral("PIT");
    QChar litera = u'P';
    switch (RodzajOkresu()) {
    case flattax::TRodzajOkresu::Miesiac: litera = u'M'; break;
    case flattax::TRodzajOkresu::Rok: litera = u'R'; break;
    case flattax::TRodzajOkresu::Kwartal: litera = u'K'; break;
    case flattax::TRodzajOkresu::PolRoku: break;
    }
    PrzelewPodatkuRyczaltowego(KwotaDoZaplaty, litera, MiesiacAktualny.Rok, MiesiacAktualny.Miesiac);
}

void OkresPrzelewuRyczaltu(QChar litera, int rok, int miesiac, QString& okres, QString& numer)
{
    static const char* const kwartaly[] = {"pierwszy", "drugi", "trzeci", "czwarty"};
    okres.clear();
    numer.clear();
    if (litera == u'M') {
        okres = QDate(rok, miesiac, 1).toString(QStringLiteral("MM/yyyy"));
        numer = QStringLiteral("%1").arg(miesiac, 2, 10, QChar(u'0'));
    } else if (litera == u'R') {
        okres = QStringLiteral("rok %1").arg(rok);
    } else if (litera == u'K') {
        okres = QStringLiteral("%1 kwartał roku %2").arg(QString::fromLatin1(kwartaly[(miesiac - 1) / 3])).arg(rok);
        numer = QStringLiteral("0%1").arg((miesiac - 1) / 3 + 1);
    } else {
        okres = (miesiac <= 6 ? QStringLiteral("pierwsze półrocze roku %1") : QStringLiteral("drugie półrocze roku %1"))
                    .arg(rok);
        numer = miesiac <= 6 ? QStringLiteral("01") : QStringLiteral("02");
    }
}

int PrzelewPodatkuRyczaltowego(double kwota, QChar litera, int rok, int miesiac)
{
    using findocs::TransferRequest;
    TransferRequest::PrzelewOpis =
        QStringLiteral("Płaci : ") + TAktualnyUdzialowiec::Nazwisko + u' ' + TAktualnyUdzialowiec::Imie1;
    TransferRequest::BrowserText = QStringLiteral("PIT");
    TransferRequest::PrzelewWaluta = QStringLiteral("PLN");
    TransferRequest::PrzelewKurs = 0;
    TransferRequest::PrzelewPrzelicznik = 1;
    TransferRequest::PrzelewKwota = kwota;
    TransferRequest::PrzelewKwotaWal = 0;
    TransferRequest::TypOdbiorcy = QStringLiteral("U");

    QString okres;
    QString numer;
    OkresPrzelewuRyczaltu(litera, rok, miesiac, okres, numer);
    TransferRequest::PrzelewTytulem = QStringLiteral("Opłata podatku ryczałtowego za ") + okres + QStringLiteral(", NIP: ") +
                                      TAktualnyUdzialowiec::NIP;
    TransferRequest::PrzelewCiagPodatkowy = TFRyczaltOblicz::CiagPodatkowy(TAktualnyUdzialowiec::NIP, rok, litera, numer);
    TransferRequest::PrzelewTyp = 1;

    const QString id = DataM->InsertRecordInTransaction(TFDokumentFinansowy::Kind, nullptr, nullptr, true, 0, true);
    bool ok = false;
    const int documentId = id.toInt(&ok);
    if (!ok || documentId <= 0)
        return 0;
    if (TransferRequest::DrukujPoDodaniu)
        DrukujPrzelew(documentId);
    return documentId;
}

void RegisterFlatTax()
{
    // The main window checked "KP.Ud.Op.ObliczPodZrycz" before it comes here, and refreshes the
    // lists of declarations and advances when the window closes.
    RegisterWindow(QStringLiteral("TFRyczaltOblicz"), [](QWidget* owner) {
        TFRyczaltOblicz window(owner);
        return window.ShowModal();
    });
    RegisterCashBasisCriteria();
    RegisterCashBasisLinks();
    RegisterCashBasisViews();
    RegisterArt24dOperations();
}

#include "moc_RyczaltOblicz.cpp"
