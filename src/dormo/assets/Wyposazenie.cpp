#include "dormo/assets/Wyposazenie.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/FormDateEdit.h"
#include "dormo/ledger/ZapisKPVatB.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/quenta/EQuenta.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/tools/ListaParametrow.h"

namespace {

// Linked documents lists show what an item's save changed.
constexpr int LinkedDocumentsKind = 83;
constexpr int LedgerKind = 8;
const QDate kNoDate(1900, 1, 1);

QDate currentMonthDate()
{
    return QDate(MiesiacAktualny.Rok, MiesiacAktualny.Miesiac, 1);
}

} // namespace

TFWyposazenie::TFWyposazenie(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FWyposazenie"));
    setWindowTitle(QStringLiteral("Wyposażenie"));
    auto* page = new QVBoxLayout(Client);
    auto* form = new QFormLayout;
    EData_Nabycia = FormDateEdit(Client, "EData_Nabycia");
    form->addRow(QStringLiteral("Data nabycia"), EData_Nabycia);

    ENumer_Rachunku = FormLineEdit(Client, "ENumer_Rachunku", 40);
    BDokumentPierwotny = new QToolButton(Client);
    BDokumentPierwotny->setObjectName(QStringLiteral("BDokumentPierwotny"));
    BDokumentPierwotny->setText(QStringLiteral("…"));
    BDokumentPierwotny->setToolTip(QStringLiteral("Wciśnij spację żeby wybrać"));
    wffUsunUzytkownika = new QToolButton(Client);
    wffUsunUzytkownika->setObjectName(QStringLiteral("wffUsunUzytkownika"));
    wffUsunUzytkownika->setText(QStringLiteral("×"));
    auto* document = new QHBoxLayout;
    document->addWidget(ENumer_Rachunku, 1);
    document->addWidget(BDokumentPierwotny);
    document->addWidget(wffUsunUzytkownika);
    form->addRow(QStringLiteral("Numer dokumentu"), document);

    ENazwa = FormLineEdit(Client, "ENazwa", 60);
    form->addRow(QStringLiteral("Nazwa"), ENazwa);
    ECena = new TPBNumEdit(Client);
    ECena->setObjectName(QStringLiteral("ECena"));
    ECena->SetDecimals(2);
    form->addRow(QStringLiteral("Cena netto :"), ECena);
    LNumer = new QLabel(Client);
    LNumer->setObjectName(QStringLiteral("LNumer"));
    EPozycja_W_Ksiedze = new QLineEdit(Client);
    EPozycja_W_Ksiedze->setObjectName(QStringLiteral("EPozycja_W_Ksiedze"));
    EPozycja_W_Ksiedze->setReadOnly(true);
    form->addRow(LNumer, EPozycja_W_Ksiedze);
    CZlikwidowano = new QCheckBox(QStringLiteral("Zlikwidowano"), Client);
    CZlikwidowano->setObjectName(QStringLiteral("CZlikwidowano"));
    form->addRow(QString(), CZlikwidowano);
    EData_Likwidacji = FormDateEdit(Client, "EData_Likwidacji");
    form->addRow(QStringLiteral("Dnia"), EData_Likwidacji);
    EPrzyczyna_Likwidacji = FormLineEdit(Client, "EPrzyczyna_Likwidacji", 60);
    form->addRow(QStringLiteral("Przyczyna likwidacji"), EPrzyczyna_Likwidacji);
    EUzytkownik = FormLineEdit(Client, "EUzytkownik", 60);
    form->addRow(QStringLiteral("Użytkownik"), EUzytkownik);
    page->addLayout(form);
    page->addStretch(1);

    connect(CZlikwidowano, &QCheckBox::clicked, this, [this] { RunHandler([this] { CZlikwidowanoClick(); }); });
    connect(ENazwa, &QLineEdit::textChanged, this, [this] { ENazwaChange(); });
    connect(BDokumentPierwotny, &QToolButton::clicked, this, [this] { RunHandler([this] { BDokumentPierwotnyClick(); }); });
    connect(wffUsunUzytkownika, &QToolButton::clicked, this, [this] { RunHandler([this] { wffUsunUzytkownikaClick(); }); });

    InsertCommand->SetCommandText(QString::fromLatin1(InsertSql));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
    InsertReturnsID = true;
    AddBinding(QStringLiteral("DATA_NABYCIA"), 'd', EData_Nabycia);
    AddBinding(QStringLiteral("Numer_Rachunku"), 'a', ENumer_Rachunku);
    AddBinding(QStringLiteral("Nazwa"), 'a', ENazwa);
    AddBinding(QStringLiteral("CENA"), 'f', ECena);
    AddBinding(QStringLiteral("DATA_LIKWIDACJI"), 'd', EData_Likwidacji, CZlikwidowano);
    AddBinding(QStringLiteral("PRZYCZYNA_LIKWIDACJI"), 'a', EPrzyczyna_Likwidacji);
    AddBinding(QStringLiteral("Uzytkownik"), 'a', EUzytkownik);
}

QString TFWyposazenie::PozycjaCaption(int recordKind)
{
    switch (recordKind) {
    case 2: return QStringLiteral("Pozycja w ewidencji PiR");
    case 3: return QStringLiteral("Pozycja w ew. Przychodów");
    default: return QStringLiteral("Pozycja w księdze");
    }
}

void TFWyposazenie::PrepareForm(bool /*prepare*/)
{
    LNumer->setText(PozycjaCaption(TAktualnaFirma::IdRodzaju));
    m_entry = 0;
    m_loadedDate = QDate();
    if (Mode == 1) {
        SetObjectID(-1);
        setWindowTitle(QStringLiteral("Dodawanie wyposażenia"));
        LoadBindings(nullptr);
        EPozycja_W_Ksiedze->clear();
        EData_Nabycia->setDate(currentMonthDate());
        EData_Likwidacji->setDate(currentMonthDate());
        CZlikwidowano->setChecked(false);
    } else if (Mode == 2 && RowData) {
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        setWindowTitle(QStringLiteral("Edycja wyposażenia"));
        const int id = GetObjectID();
        // The list shows the linked entry's number; the form reads its own row.
        TADODataSet row;
        row.SetConnection(Connection() ? Connection() : DataM->EditConnection);
        row.SetRecordset(row.Connection()->Query(QStringLiteral("select * from kp_wyposazenie where id = :id"),
                                                 {{QStringLiteral("id"), id}}));
        LoadBindings(&row);
        m_entry = row.FieldByName(QStringLiteral("Pozycja_W_Ksiedze"))->AsInteger();
        const QDate liquidated = EData_Likwidacji->date();
        CZlikwidowano->setChecked(!row.FieldByName(QStringLiteral("DATA_LIKWIDACJI"))->IsNull() && liquidated > kNoDate);
        m_loadedDate = EData_Nabycia->date();
        EPozycja_W_Ksiedze->clear();
        if (m_entry != 0)
            WczytajPozycjeKsiegi(m_entry);
    }
    ENazwaChange();
    liquidationRule();
    ResetTouched();
}

void TFWyposazenie::liquidationRule()
{
    const bool on = CZlikwidowano->isChecked();
    EData_Likwidacji->setEnabled(on);
    EPrzyczyna_Likwidacji->setEnabled(on);
}

void TFWyposazenie::CZlikwidowanoClick()
{
    liquidationRule();
    if (CZlikwidowano->isChecked() && Mode == 1)
        EData_Likwidacji->setDate(currentMonthDate());
}

void TFWyposazenie::ENazwaChange()
{
    LName->setText(ENazwa->text());
}

void TFWyposazenie::WczytajPozycjeKsiegi(int entry)
{
    TADOConnection* connection = Connection() ? Connection() : DataM->EditConnection;
    const auto row = connection->Query(
        QStringLiteral("select NR_ZAPISU_KSIEGI, NR_DOKUMENTU from KP_ZAPIS with (nolock) where ID = :id"),
        {{QStringLiteral("id"), entry}});
    if (!row || row->AtEnd())
        return;
    EPozycja_W_Ksiedze->setText(QString::number(row->Value(0).toInt()));
    ENumer_Rachunku->setText(row->Value(1).toString());
}

void TFWyposazenie::BDokumentPierwotnyClick()
{
    // Purchases recorded on or before the acquisition date, as a condition with its value bound.
    ListaParametrow.AddParametr(
        QStringLiteral("ParametrWyboruZapisu"),
        TWarunekWyboruZapisu{QStringLiteral("DATA_ZAPISU <= :wyborDataNabycia and KIERUNEK = 2"),
                             {{QStringLiteral("wyborDataNabycia"), EData_Nabycia->date().toString(Qt::ISODate)}}}
            .ToVariant());
    const int chosen = DataM->SelectFromBrowser(LedgerKind, QStringLiteral("0"), TargetCommand).toInt();
    if (chosen == 0)
        return;
    m_entry = chosen;
    WczytajPozycjeKsiegi(chosen);
}

void TFWyposazenie::wffUsunUzytkownikaClick()
{
    m_entry = 0;
    EPozycja_W_Ksiedze->setText(QStringLiteral("0"));
    ENumer_Rachunku->clear();
}

void TFWyposazenie::BOKClick()
{
    try {
        const QDate bought = EData_Nabycia->date();
        CheckMonthsNotLocked(TAktualnaFirma::ID, -1, TDateTime(bought),
                             TDateTime(Mode == 2 && m_loadedDate.isValid() ? m_loadedDate : bought));
        if (CZlikwidowano->isChecked() && EData_Likwidacji->date() < bought)
            throw EQuenta(EData_Likwidacji, nullptr, QStringLiteral("Data nabycia nie może poprzedzac daty likwidacji"));
    } catch (const EQuenta& e) {
        e.Show();
        SetModalResult(mrNone);
    }
}

void TFWyposazenie::ApplyChanges(TParameters* parameters)
{
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    else
        parameters->ParamByName(QStringLiteral("ID_Firmy"))->Value = TAktualnaFirma::ID;
    parameters->ParamByName(QStringLiteral("pozycja_w_ksiedze"))->Value = m_entry != 0 ? QVariant(m_entry) : QVariant();
    StoreBindings(parameters);
}

void TFWyposazenie::AfterSave()
{
    DataM->RefreshBrowsers(false, {LinkedDocumentsKind});
}

#include "moc_Wyposazenie.cpp"
