#include "dormo/events/Zdarzenie.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/addresses/Kraje.h"
#include "dormo/bookkeeping/DeductionKinds.h"
#include "dormo/bookkeeping/LedgerTemplate.h"
#include "dormo/contractors/FrKontrahent.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/currencies/WyborWaluty.h"
#include "dormo/events/KlasyfikacjeFr.h"
#include "dormo/framework/TaskDialog.h"
#include "dormo/vatcodes/UstalRodzTransHandl.h"
#include "dormo/vatentry/WyborTypuVATIOpcji.h"
#include "dormo/vatrates/StawkiVATPL.h"
#include "dormo/vatrates/StawkiVATUE.h"
#include "dormo/vatrates/WyborStawkiVATUE.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/tools/Lumira.h"
#include "platform/vcl/Exception.h"

namespace dormo::events {

std::vector<std::pair<QString, int>> KolumnyZdarzenia(int recordKind, int year)
{
    if (recordKind == 2) return {{QStringLiteral("Przychód"), 1}, {QStringLiteral("Rozchód"), 2}};
    if (recordKind != 1) return {};
    if (year >= TLumira::MinYearXR2026)
        return {{QStringLiteral("09 - sprzedaż towarów i usług"), 7},
                {QStringLiteral("10 - inne przychody"), 8},
                {QStringLiteral("12 - zakup towarów"), 10},
                {QStringLiteral("13 - koszty uboczne zakupu"), 11},
                {QStringLiteral("14 - wynagrodzenia"), 13},
                {QStringLiteral("15 - pozostałe koszty"), 14},
                {QStringLiteral("17 - inne"), 16},
                {QStringLiteral("18 - działalność badaw.-rozwoj."), 17}};
    std::vector<std::pair<QString, int>> list{{QStringLiteral("7   - sprzedaż towarów i usług"), 7},
                                              {QStringLiteral("8   - inne przychody"), 8},
                                              {QStringLiteral("10 - zakup towarów"), 10},
                                              {QStringLiteral("11 - koszty uboczne zakupu"), 11}};
    if (CzyNowyWzorKPiR(year) || CzyWzorKPiR2017(year)) {
        list.insert(list.end(), {{QStringLiteral("12 - wynagrodzenia"), 13},
                                 {QStringLiteral("13 - pozostałe koszty"), 14},
                                 {QStringLiteral("15 - inne"), 16}});
        if (!CzyNowyWzorKPiR(year)) list.emplace_back(QStringLiteral("16 - działalność badaw.-rozwoj."), 17);
    } else {
        list.insert(list.end(), {{QStringLiteral("12 - koszty reprezentacji i reklamy"), 12},
                                 {QStringLiteral("13 - wynagrodzenia"), 13},
                                 {QStringLiteral("14 - pozostałe koszty"), 14},
                                 {QStringLiteral("16 - inne"), 16}});
    }
    return list;
}

QString TekstKolumnyZdarzenia(int recordKind, int year, const QString& stored)
{
    bool number = false;
    int value = stored.trimmed().toInt(&number);
    if (!number) value = -2;
    if (recordKind == 2)
        return stored.trimmed() == u"1" ? QStringLiteral("Przychód") : QStringLiteral("Rozchód");
    if (recordKind != 1) return stored;
    if (year >= TLumira::MinYearXR2026) {
        switch (value) {
        case 7:
            return QStringLiteral("9");
        case 8:
            return QStringLiteral("10");
        case 9:
            return QStringLiteral("11");
        case 10:
            return QStringLiteral("12");
        case 11:
            return QStringLiteral("13");
        case 13:
            return QStringLiteral("14");
        case 14:
            return QStringLiteral("15");
        case 16:
            return QStringLiteral("17");
        case 17:
            return QStringLiteral("18");
        default:
            return QStringLiteral("?");
        }
    }
    if (CzyNowyWzorKPiR(year) || CzyWzorKPiR2017(year)) {
        if (value > 12) return QString::number(value - 1);
        if (value == 12) return QStringLiteral("!12!");
    }
    return stored;
}

QString TekstSkrotu(int idSkrotu)
{
    return idSkrotu < 16481 ? QStringLiteral(" -- ")
                            : QStringLiteral("Ctrl+") + QString::number(idSkrotu - 16480);
}

QString JednaLinia(const QString& text)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(u'\n', u' ');
    line.replace(u'\r', u' ');
    return line;
}

bool CzyStawkaZdarzeniaAktywna(int eventId, int companyId, TADOConnection* connection)
{
    TADOConnection& db = connection ? *connection : *DataM->EditConnection;
    const auto event = db.Query(
        QStringLiteral("select typ_VAT, STAWKA_VAT, KOREKTA from KP_ZDARZENIE_GOSPODARCZE where ID = :id"),
        {{QStringLiteral("id"), eventId}});
    if (event->AtEnd() || event->Value(0).toInt() == 0) return true;
    const TStawkaVATPL* rate = StawkiVATPL.ZnajdzPoNazwie(event->Value(1).toString());
    if (!rate || !rate->UstawianaWFirmie) return true;
    const int correction = event->Value(2).toInt();
    const auto row = db.Query(QStringLiteral("select Pierwotne, Korygujace from KP_STAWKI_VAT_AKTYWNOSC where IDFirmy = "
                                             ":firma and IDStawki = :stawka"),
                              {{QStringLiteral("firma"), companyId}, {QStringLiteral("stawka"), int(rate->Indeks)}});
    const int primary = row->AtEnd() ? 0 : row->Value(0).toInt();
    const int corrective = row->AtEnd() ? 0 : row->Value(1).toInt();
    return (correction == 0 && primary != 0) || (correction == 1 && corrective != 0);
}

} // namespace dormo::events

using namespace dormo::events;

namespace {

template <class W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A memo of at most `limit` characters; with oneLine, Enter adds no line break.
QPlainTextEdit* memo(QWidget* parent, const char* name, int limit, int height)
{
    auto* edit = named(new QPlainTextEdit(parent), name);
    edit->setFixedHeight(height);
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, limit] {
        const QString text = edit->toPlainText();
        if (text.size() <= limit) return;
        const QSignalBlocker quiet(edit);
        edit->setPlainText(text.left(limit));
        edit->moveCursor(QTextCursor::End);
    });
    return edit;
}

int currentYear()
{
    return MiesiacAktualny.Rok > 0 ? MiesiacAktualny.Rok : QDate::currentDate().year();
}

} // namespace

TFZdarzenie::TFZdarzenie(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FZdarzenie"));
    setWindowTitle(QStringLiteral("Zdarzenie"));
    LabelName->setText(QStringLiteral("Zdarzenie"));
    SetSizeable(true);
    resize(720, 600);
    auto* layout = new QVBoxLayout(Client);
    PageControl = named(new QTabWidget(Client), "PageControl");
    layout->addWidget(PageControl);

    // 1) Basic data.
    tsPodstawowe = named(new QWidget(PageControl), "tsPodstawowe");
    auto* basic = new QVBoxLayout(tsPodstawowe);
    auto* fields = new QFormLayout;
    EOpis = memo(tsPodstawowe, "EOpis", 60, 48);
    fields->addRow(QStringLiteral("Treść opisu"), EOpis);
    CKolumna = named(new QComboBox(tsPodstawowe), "CKolumna");
    LKolumna = named(new QLabel(QStringLiteral("Kolumna księgi"), tsPodstawowe), "LKolumna");
    fields->addRow(LKolumna, CKolumna);
    SymbolWalutyComboBox = named(new QComboBox(tsPodstawowe), "SymbolWalutyComboBox");
    fields->addRow(QStringLiteral("Waluta"), SymbolWalutyComboBox);
    auto* shortcutRow = new QHBoxLayout;
    KlawiszSkrotu = named(new QLabel(QStringLiteral(" -- "), tsPodstawowe), "KlawiszSkrotu");
    BInfoSkrotZdarzenia = named(new QToolButton(tsPodstawowe), "BInfoSkrotZdarzenia");
    BInfoSkrotZdarzenia->setText(QStringLiteral("?"));
    BInfoSkrotZdarzenia->setToolTip(
        QStringLiteral("Informacja o klawiszach skrótu do zdarzenia gospodarczego"));
    shortcutRow->addWidget(KlawiszSkrotu);
    shortcutRow->addWidget(BInfoSkrotZdarzenia);
    shortcutRow->addStretch();
    fields->addRow(QStringLiteral("Klawisz skrótu :"), shortcutRow);
    basic->addLayout(fields);
    rgTrescPrzedmiotuOpodatkowania =
        named(new QGroupBox(QStringLiteral("Przedmiot opodatkowania"), tsPodstawowe),
              "rgTrescPrzedmiotuOpodatkowania");
    auto* subject = new QVBoxLayout(rgTrescPrzedmiotuOpodatkowania);
    const QString subjects[3] = {
        QStringLiteral("wg wpisanego w polu obok tekstu :"), QStringLiteral("wg treści opisu zdarzenia"),
        QStringLiteral("wg treści opisu na formatce (aktywne wyłącznie przy wprowadzaniu nowego zapisu)")};
    auto* subjectGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        rbPrzedmiot[i] = new QRadioButton(subjects[i], rgTrescPrzedmiotuOpodatkowania);
        rbPrzedmiot[i]->setObjectName(QStringLiteral("rbPrzedmiot%1").arg(i));
        subjectGroup->addButton(rbPrzedmiot[i], i);
        subject->addWidget(rbPrzedmiot[i]);
    }
    EPrzedmiotOpodatkowania = memo(rgTrescPrzedmiotuOpodatkowania, "EPrzedmiotOpodatkowania", 100, 40);
    subject->addWidget(EPrzedmiotOpodatkowania);
    basic->addWidget(rgTrescPrzedmiotuOpodatkowania);
    TypVAT = named(new TWyborTypuVATIOpcji(tsPodstawowe), "TypVAT");
    // The frame places its controls itself and offers no size of its own to the layout.
    TypVAT->setMinimumSize(TypVAT->size());
    basic->addWidget(TypVAT);
    auto* remarks = new QFormLayout;
    EUwagi = memo(tsPodstawowe, "EUwagi", 60, 40);
    remarks->addRow(QStringLiteral("Własne uwagi"), EUwagi);
    basic->addLayout(remarks);
    PageControl->addTab(tsPodstawowe, QStringLiteral("&1) Podstawowe"));

    // 2) VAT.
    tsVAT = named(new QWidget(PageControl), "tsVAT");
    auto* vat = new QVBoxLayout(tsVAT);
    auto* vatFields = new QFormLayout;
    CStawkaVAT = named(new QComboBox(tsVAT), "CStawkaVAT");
    vatFields->addRow(QStringLiteral("Stawka VAT"), CStawkaVAT);
    vat->addLayout(vatFields);
    auto* document = new QGroupBox(QStringLiteral(" Dokument "), tsVAT);
    auto* documentRow = new QHBoxLayout(document);
    BPierwotny = named(new QRadioButton(QStringLiteral("Pierwotny"), document), "BPierwotny");
    BKorygujacy = named(new QRadioButton(QStringLiteral("Korygujący"), document), "BKorygujacy");
    documentRow->addWidget(BPierwotny);
    documentRow->addWidget(BKorygujacy);
    vat->addWidget(document);
    auto* deduction = new QFormLayout;
    COdliczenieVAT = named(new QComboBox(tsVAT), "COdliczenieVAT");
    deduction->addRow(QStringLiteral("Odliczenie VAT"), COdliczenieVAT);
    vat->addLayout(deduction);
    xlInformacja = named(new QLabel(tsVAT), "xlInformacja");
    xlInformacja->setWordWrap(true);
    xlInformacja->hide();
    vat->addWidget(xlInformacja);
    auto* amount = new QGroupBox(QStringLiteral(" Kwota w KPiR "), tsVAT);
    auto* amountRow = new QHBoxLayout(amount);
    // Apart, so the gross rule can leave both unselected as the stored value then says.
    auto* amountGroup = new QButtonGroup(this);
    BNetto = named(new QRadioButton(QStringLiteral("Netto"), amount), "BNetto");
    BBrutto = named(new QRadioButton(QStringLiteral("Brutto"), amount), "BBrutto");
    amountGroup->addButton(BNetto);
    amountGroup->addButton(BBrutto);
    amountRow->addWidget(BNetto);
    amountRow->addWidget(BBrutto);
    vat->addWidget(amount);
    UstalRodzTransHandl = named(new TFUstalRodzTransHandl(tsVAT), "UstalRodzTransHandl");
    vat->addWidget(UstalRodzTransHandl);
    vat->addStretch();
    PageControl->addTab(tsVAT, QStringLiteral("&2) VAT"));

    // 3) Classifications.
    tsKlasyfikacje = named(new QWidget(PageControl), "tsKlasyfikacje");
    auto* classes = new QVBoxLayout(tsKlasyfikacje);
    FrKlasyfikacje = named(new TFrKlasyfikacje(tsKlasyfikacje), "FrKlasyfikacje");
    classes->addWidget(FrKlasyfikacje);
    PageControl->addTab(tsKlasyfikacje, QStringLiteral("&3) Klasyfikacje"));

    // 4) Payments.
    tsPlatnosci = named(new QWidget(PageControl), "tsPlatnosci");
    auto* payments = new QVBoxLayout(tsPlatnosci);
    CNie_Rozliczaj =
        named(new QCheckBox(QStringLiteral("Nie podlega rozliczaniu"), tsPlatnosci), "CNie_Rozliczaj");
    CZaplacono = named(new QCheckBox(QStringLiteral("Zapłacono przy odbiorze"), tsPlatnosci), "CZaplacono");
    payments->addWidget(CNie_Rozliczaj);
    payments->addWidget(CZaplacono);
    auto* termRow = new QHBoxLayout;
    termRow->addWidget(new QLabel(QStringLiteral("Termin Płatności"), tsPlatnosci));
    ETermin = named(new QDoubleSpinBox(tsPlatnosci), "ETermin");
    ETermin->setDecimals(0);
    ETermin->setRange(0, 99999);
    ETermin->setGroupSeparatorShown(true);
    termRow->addWidget(ETermin);
    termRow->addWidget(new QLabel(QStringLiteral("dni"), tsPlatnosci));
    termRow->addStretch();
    payments->addLayout(termRow);
    payments->addStretch();
    PageControl->addTab(tsPlatnosci, QStringLiteral("&4) Płatności"));

    // 5) Counterparty.
    tsKontrahent = named(new QWidget(PageControl), "tsKontrahent");
    auto* party = new QVBoxLayout(tsKontrahent);
    FrKontrahent = named(new TFrKontrahent(tsKontrahent), "FrKontrahent");
    party->addWidget(FrKontrahent);
    party->addStretch();
    PageControl->addTab(tsKontrahent, QStringLiteral("&5) Kontrahent"));

    // 6) OSS, IOSS.
    tsOSS = named(new QWidget(PageControl), "tsOSS");
    auto* oss = new QVBoxLayout(tsOSS);
    FrStawkiVATUE = named(new TWyborStawkiVATUE(tsOSS), "FrStawkiVATUE");
    oss->addWidget(FrStawkiVATUE);
    auto* dispatch = new QFormLayout;
    lbKrajRozpoczeciaWysylki = named(new QComboBox(tsOSS), "lbKrajRozpoczeciaWysylki");
    dispatch->addRow(QStringLiteral("Kraj rozpoczęcia wysyłki"), lbKrajRozpoczeciaWysylki);
    oss->addLayout(dispatch);
    oss->addStretch();
    PageControl->addTab(tsOSS, QStringLiteral("6) OSS, IOSS"));

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));

    // A counterparty is only picked, never typed.
    FrKontrahent->EnableEdits(false);
    WczytajTypyOdliczenVAT(COdliczenieVAT);
    WypelnijListeWalut(SymbolWalutyComboBox, QString());
    SymbolWalutyComboBox->setCurrentIndex(-1);
    TypVAT->Init(TWyborTypuVATIOpcji::FormEvent, -1);
    TypVAT->OnChange = [this](QObject*) { RunHandler([this] { TypVATChange(); }); };
    SymbolWalutyComboBox->setEnabled(TAktualnaFirma::ID != 0);
    FrStawkiVATUE->Init();
    Kraje.WypelnijListe(lbKrajRozpoczeciaWysylki);
    lbKrajRozpoczeciaWysylki->setCurrentIndex(-1);

    connect(CKolumna, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading) RunHandler([this] { CKolumnaChange(); });
    });
    connect(BPierwotny, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RunHandler([this] { BPierwotnyClick(); });
    });
    connect(BKorygujacy, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RunHandler([this] { BKorygujacyClick(); });
    });
    connect(COdliczenieVAT, &QComboBox::currentIndexChanged, this,
            [this] { RunHandler([this] { COdliczenieVATChange(); }); });
    connect(CNie_Rozliczaj, &QCheckBox::clicked, this,
            [this] { RunHandler([this] { CNie_RozliczajClick(); }); });
    connect(CZaplacono, &QCheckBox::clicked, this, [this] { RunHandler([this] { CZaplaconoClick(); }); });
    connect(ETermin, &QDoubleSpinBox::editingFinished, this,
            [this] { RunHandler([this] { ETerminChange(); }); });
    connect(subjectGroup, &QButtonGroup::idClicked, this,
            [this] { RunHandler([this] { rgTrescPrzedmiotuOpodatkowaniaClick(); }); });
    connect(EOpis, &QPlainTextEdit::textChanged, this, [this] { EOpisChange(false); });
    connect(EPrzedmiotOpodatkowania, &QPlainTextEdit::textChanged, this, [this] { EOpisChange(false); });
    connect(BInfoSkrotZdarzenia, &QToolButton::clicked, this,
            [this] { RunHandler([this] { BInfoSkrotZdarzeniaClick(); }); });
}

int TFZdarzenie::subjectIndex() const
{
    for (int i = 0; i < 3; ++i)
        if (rbPrzedmiot[i]->isChecked()) return i;
    return 0;
}

void TFZdarzenie::setSubjectIndex(int index)
{
    if (index < 0 || index > 2) index = 0;
    if (rbPrzedmiot[index]->isChecked()) return;
    rbPrzedmiot[index]->setChecked(true);
    rgTrescPrzedmiotuOpodatkowaniaClick();
}

void TFZdarzenie::PrepareForm(bool /*prepare*/)
{
    m_loading = true;
    RecordKind =
        TAktualnaFirma::IdRodzaju >= 1 && TAktualnaFirma::IdRodzaju <= 3 ? TAktualnaFirma::IdRodzaju : 1;
    CKolumna->clear();
    for (const auto& [text, value] : KolumnyZdarzenia(RecordKind, currentYear()))
        CKolumna->addItem(text, value);
    if (RecordKind == 2) LKolumna->setText(QStringLiteral("Rodzaj zapisu"));

    PageControl->setCurrentWidget(tsPodstawowe);
    EOpis->setFocus();
    EOpis->clear();
    EUwagi->clear();
    CKolumna->setCurrentIndex(CKolumna->count() > 0 ? 0 : -1);
    CStawkaVAT->setCurrentIndex(CStawkaVAT->count() > 0 ? 0 : -1);
    BPierwotny->setChecked(true);
    BNetto->setChecked(true);
    setSubjectIndex(0);
    m_loading = false;

    const bool copy = Mode == 1 && RowData && RowData->Active() && !RowData->IsEmpty();
    if (Mode == 1) {
        SetObjectID(DataM->NextMaxID(Kind) + 1);
        setWindowTitle(QStringLiteral("Dodawanie nowego zdarzenia"));
        SymbolWalutyComboBox->setCurrentIndex(SymbolWalutyComboBox->findText(QStringLiteral("PLN")));
        CNie_Rozliczaj->setChecked(true);
        CNie_RozliczajClick();
        COdliczenieVAT->setCurrentIndex(COdliczenieVAT->count() > 0 ? 0 : -1);
    }
    if (Mode == 2 && RowData) {
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        setWindowTitle(QStringLiteral("Edycja danych zdarzenia"));
    }
    if ((Mode == 2 || copy) && RowData) {
        const auto text = [this](const char* column) {
            return RowData->FieldByName(QLatin1String(column))->AsString();
        };
        const auto number = [this](const char* column) {
            TField* field = RowData->FieldByName(QLatin1String(column));
            return field->IsNull() ? -1 : field->AsInteger();
        };
        EOpis->setPlainText(text("OPIS").trimmed());
        EUwagi->setPlainText(text("UWAGI").trimmed());
        UstalRodzTransHandl->SetKody(text("RODZAJ_TRANSAKCJI_HANDLOWEJ"));
        EPrzedmiotOpodatkowania->setPlainText(text("PrzedmiotOpodatkowania").trimmed());
        setSubjectIndex(number("PrzedmiotZTresci"));
        const int column = number("KOLUMNA");
        if (RecordKind == 1)
            CKolumna->setCurrentIndex(CKolumna->findData(column));
        else if (RecordKind == 2)
            CKolumna->setCurrentIndex(column >= 1 && column <= 2 ? column - 1 : -1);
        CKolumnaChange();
        TStawkiVATPL::WybierzPoNazwie(CStawkaVAT, text("STAWKA_VAT"));
        FrStawkiVATUE->SetRate(StawkiVATUE.ZnajdzPoID(number("ID_STAWKI_VAT_UE")));
        TKraje::WybierzWLiscie(lbKrajRozpoczeciaWysylki, text("KRAJ_ROZP_WYS").trimmed());
        const int correction = number("KOREKTA");
        if (correction == 0) BPierwotny->setChecked(true);
        if (correction == 1) BKorygujacy->setChecked(true);
        WybierzKodOdliczeniaVAT(COdliczenieVAT, qint16(number("KodOdliczeniaVAT")));
        const int gross = number("NETTOBRUTTO");
        if (gross == 0) BNetto->setChecked(true);
        if (gross == 1) BBrutto->setChecked(true);
        TypVAT->SetVatType(number("typ_VAT"));
        TypVAT->SetTriangular(number("TROJSTRONNA") > 0);
        TypVAT->SetWstoVariant(number("WARIANT_WSTO"));
        TypVAT->SetOssType(number("TYP_OSS"));
        const bool noSettling = number("Nie_Rozliczaj") > 0;
        if (CNie_Rozliczaj->isChecked() != noSettling) {
            CNie_Rozliczaj->setChecked(noSettling);
            CNie_RozliczajClick();
        }
        ETermin->setValue(RowData->FieldByName(QStringLiteral("Termin"))->Value().toDouble());
        const QString kind = text("typ_kontrahenta").trimmed();
        const int party = number("id_kontrahenta");
        if (party > 0)
            FrKontrahent->SetParty(party, kind.isEmpty() ? 'K' : kind.at(0).toLatin1(), QString(), QString(),
                                   QString(), QString());
        SymbolWalutyComboBox->setCurrentIndex(SymbolWalutyComboBox->findText(text("SYM_WALUTY").trimmed()));
        KlawiszSkrotu->setText(GetShortCut(GetObjectID()));
    }
    EOpisChange(true);
    CKolumnaChange();
    FrKlasyfikacje->BindToRecord(TargetCommand, QStringLiteral("KP_klasyfikacja_zdarzenia"), 0,
                                 GetObjectID());
    FrKlasyfikacje->SetCompanyFilter(TAktualnaFirma::ID);
    if (TAktualnaFirma::PlatnikVAT) {
        CNie_RozliczajClick();
    } else {
        TypVAT->SetVatType(0);
        TypVAT->SetVatTypeEnabled(false);
    }
    TypVATChange();
}

QString TFZdarzenie::GetShortCut(int id)
{
    try {
        TADOConnection* connection = Connection() ? Connection() : DataM->EditConnection;
        const QVariant value = connection->Scalar(
            QStringLiteral("select ID_SKROTU from KP_ZDARZENIE_GOSPODARCZE where ID = :id"),
            {{QStringLiteral("id"), id}});
        return TekstSkrotu(value.isNull() ? 0 : value.toInt());
    } catch (const std::exception& e) {
        throw Exception(
            QStringLiteral(
                "Wystąpił błąd podczas odczytu skrótu klawiaturowegi dla tego zdarzenia.     \r\n") +
            QString::fromUtf8(e.what()));
    }
}

void TFZdarzenie::refillRates()
{
    StawkiVATPL.WypelnijListe(CStawkaVAT, TypVAT->Direction, BKorygujacy->isChecked(), QDate::currentDate());
}

void TFZdarzenie::CKolumnaChange()
{
    RememberedDirection = TypVAT->Direction;
    const int index = CKolumna->currentIndex();
    if (RecordKind == 1)
        TypVAT->SetDirection(index >= 2 ? 2 : 1);
    else if (RecordKind == 2)
        TypVAT->SetDirection(index == 0 ? 1 : 2);
    TypVAT->SetWstoAllowed(!CKolumna->currentText().contains(QStringLiteral("10")));
    if (TypVAT->Direction != RememberedDirection) refillRates();
    applyGrossRule();
    UstalRodzTransHandl->TypVAT = TypVAT->GetVatType();
}

void TFZdarzenie::applyGrossRule()
{
    // The rule reads the stored column "pozostałe koszty" (14), which is numbered "14" only in the
    // oldest layout; when it does not hold the form returns to the net amount, so it never saves a
    // gross amount with neither choice shown.
    const bool gross = RecordKind == 1 && CKolumna->currentData().toInt() == 14 &&
                       TypVAT->GetVatType() == 4 &&
                       COdliczenieVAT->currentText() == u"Bez odliczenia - paliwo";
    (gross ? BBrutto : BNetto)->setChecked(true);
}

void TFZdarzenie::TypVATChange()
{
    const bool vat = TypVAT->GetVatType() > 0;
    PageControl->setTabEnabled(PageControl->indexOf(tsVAT), vat);
    PageControl->setTabVisible(PageControl->indexOf(tsVAT), vat);
    const bool oss = TypVAT->GetWstoVariant() > 0;
    PageControl->setTabEnabled(PageControl->indexOf(tsOSS), oss);
    PageControl->setTabVisible(PageControl->indexOf(tsOSS), oss);
    applyGrossRule();
}

void TFZdarzenie::BPierwotnyClick()
{
    refillRates();
}

void TFZdarzenie::BKorygujacyClick()
{
    refillRates();
}

void TFZdarzenie::COdliczenieVATChange()
{
    applyGrossRule();
    const QString note = PobierzObjasnienieOdliczeniaVAT(COdliczenieVAT);
    xlInformacja->setVisible(!note.isEmpty());
    xlInformacja->setText(note.section(u'|', -1));
}

void TFZdarzenie::CNie_RozliczajClick()
{
    if (CNie_Rozliczaj->isChecked()) {
        ETermin->setValue(0);
        CZaplacono->setChecked(false);
        CZaplacono->setEnabled(false);
        ETermin->setEnabled(false);
    } else {
        CZaplacono->setEnabled(true);
        ETerminChange();
    }
}

void TFZdarzenie::ETerminChange()
{
    if (ETermin->value() != 0) {
        CZaplacono->setChecked(false);
        ETermin->setEnabled(true);
    } else {
        CZaplacono->setChecked(true);
        CZaplaconoClick();
    }
}

void TFZdarzenie::CZaplaconoClick()
{
    if (CZaplacono->isChecked()) {
        ETermin->setValue(0);
        ETermin->setEnabled(false);
    } else {
        if (ETermin->value() == 0) ETermin->setValue(7);
        ETermin->setEnabled(true);
    }
}

void TFZdarzenie::rgTrescPrzedmiotuOpodatkowaniaClick()
{
    const int index = subjectIndex();
    EPrzedmiotOpodatkowania->setEnabled(index == 0);
    if (index == 1)
        EPrzedmiotOpodatkowania->setPlainText(EOpis->toPlainText());
    else
        EPrzedmiotOpodatkowania->clear();
}

void TFZdarzenie::EOpisChange(bool fromLoad)
{
    const QString text = EOpis->toPlainText();
    if (!text.isEmpty() || fromLoad)
        LName->setText(text.section(u'\n', 0, 0));
    else
        LName->setText(QString());
}

void TFZdarzenie::BInfoSkrotZdarzeniaClick()
{
    TaskMessageBox(
        64,
        QStringLiteral("Przypisania skrótów klawiaturowych do zdarzeń gospodarczych dokonuje się z poziomu "
                       "przeglądarki zdarzeń gospodarczych używając skrótu klawiaturowego Ctrl+P lub "
                       "klikając przycisk \"Operacje\". Tak przypisanego skrótu można używać na formatce "
                       "zapisu księgowego."),
        QStringLiteral("Jak przypisać skrót klawiaturowy do zdarzenia?"));
}

void TFZdarzenie::BOKClick()
{
    if (TypVAT->GetVatType() == 0) UstalRodzTransHandl->SetKody(QString());
}

void TFZdarzenie::ApplyChanges(TParameters* parameters)
{
    const auto set = [parameters](const char* name, const QVariant& value) {
        // An empty text is stored as one, not as no value.
        const bool nullText = value.typeId() == QMetaType::QString && value.toString().isNull();
        parameters->ParamByName(QLatin1String(name))->Value = nullText ? QVariant(QStringLiteral("")) : value;
    };
    const auto setNull = [parameters](const char* name, QMetaType::Type type) {
        parameters->ParamByName(QLatin1String(name))->Value = QVariant(QMetaType(type));
    };
    set("ID", GetObjectID());
    if (Mode == 1) set("ID_FIRMY", TAktualnaFirma::ID);
    set("OPIS", JednaLinia(EOpis->toPlainText()));
    set("PrzedmiotOpodatkowania", JednaLinia(EPrzedmiotOpodatkowania->toPlainText()));
    set("Uwagi", JednaLinia(EUwagi->toPlainText()));
    set("PrzedmiotZTresci", subjectIndex());
    if (RecordKind == 1)
        set("Kolumna", CKolumna->currentIndex() >= 0 ? CKolumna->currentData().toInt() : 0);
    else if (RecordKind == 2)
        set("Kolumna", CKolumna->currentIndex() + 1);
    else
        set("Kolumna", 0);
    const TStawkaVATPL* rate = StawkiVATPL.ZnajdzPoNazwie(CStawkaVAT->currentText());
    if (rate)
        set("Stawka_VAT", rate->NazwaKrotka);
    else
        setNull("Stawka_VAT", QMetaType::QString);
    set("Korekta", BPierwotny->isChecked() ? 0 : 1);
    set("Odliczenie_VAT", COdliczenieVAT->currentIndex());
    set("NettoBrutto", BNetto->isChecked() ? 0 : 1);
    set("Typ_VAT", TypVAT->GetVatType());
    set("TROJSTRONNA", TypVAT->GetTriangular() ? 1 : 0);
    set("WARIANT_WSTO", std::max(0, TypVAT->GetWstoVariant()));
    set("TYP_OSS", std::max(0, TypVAT->GetOssType()));
    set("Nie_Rozliczaj", CNie_Rozliczaj->isChecked() ? 1 : 0);
    set("Termin", ETermin->value());
    if (FrKontrahent->GetPartyId() != 0)
        set("ID_KONTRAHENTA", FrKontrahent->GetPartyId());
    else
        setNull("ID_KONTRAHENTA", QMetaType::Int);
    set("Typ_Kontrahenta",
        FrKontrahent->PartyKind ? QString(QChar::fromLatin1(FrKontrahent->PartyKind)) : QStringLiteral("K"));
    set("SYM_WALUTY", SymbolWalutyComboBox->currentText());
    set("KodOdliczeniaVAT", TypVAT->Direction == 2 ? PobierzKodOdliczeniaVAT(COdliczenieVAT) : 0);
    set("RODZAJ_TRANSAKCJI_HANDLOWEJ", UstalRodzTransHandl->GetKody());
    set("ID_STAWKI_VAT_UE", FrStawkiVATUE->GetRateId());
    const auto* country = static_cast<const TKraj*>(lbKrajRozpoczeciaWysylki->currentData().value<void*>());
    set("KRAJ_ROZP_WYS", country ? country->SymKraju : QString());
    DataM->RefreshBrowsers(false, {83});
}

#include "moc_Zdarzenie.cpp"
