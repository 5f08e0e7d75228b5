#include "dormo/bankaccounts/Rachunek.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/bankaccounts/RachunekWPVAT.h"
#include "dormo/bankaccounts/RachunkiBankowe.h"
#include "dormo/core/Data.h"
#include "dormo/framework/Formatka.h"
#include "platform/base/MsgBox.h"
#include "platform/base/UiService.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Cursor.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/ListaParametrow.h"

namespace {

const QString kRachunekPLN = QStringLiteral("PLN");

QToolButton* rachunekToolButton(QWidget* parent, const char* name, const QString& text, const QString& hint = {})
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QDateEdit* rachunekDate(QWidget* parent, const char* name)
{
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return edit;
}

// The statements of a kind: (update, insert).
std::pair<const char*, const char*> rachunekStatements(int kind)
{
    using namespace bankaccounts;
    switch (kind) {
    case KindCompany:
        return {"Update RACHUNEK_FIRMY Set ID_FIRMY = :ID_FIRMY,ID_BANKU = :ID_BANKU,SYM_WALUTY = :SYM_WALUTY,"
                "NUMER_RACHUNKU = :NUMER_RACHUNKU,NAZWA = :NAZWA, LK = :LK, KP_DATA_OD = :DATA_OD, KP_DATA_DO = :DATA_DO, "
                "KP_WSPOLWLASCICIEL = :WSPOLWLASCICIEL, KP_ZWROT_PODATKU = :ZWROT_PODATKU, KP_JEDENPROCENT = "
                ":JEDEN_PROCENT, RODZAJ_RACHUNKU = :RODZAJ_RACHUNKU, NRB = :NRB, AKTYWNY = :AKTYWNY Where ID_RACHUNKU = "
                ":ID_RACHUNKU",
                "Insert Into RACHUNEK_FIRMY (ID_FIRMY, ID_BANKU, SYM_WALUTY, NUMER_RACHUNKU, NRB, AKTYWNY, KOD_RACHUNKU, "
                "NAZWA, LK, KP_DATA_OD, KP_DATA_DO, KP_WSPOLWLASCICIEL, KP_ZWROT_PODATKU, KP_JEDENPROCENT, "
                "RODZAJ_RACHUNKU) Values (:ID_FIRMY, :ID_BANKU, :SYM_WALUTY, :NUMER_RACHUNKU, :NRB, :AKTYWNY, 0, :NAZWA, "
                ":LK, :DATA_OD, :DATA_DO, :WSPOLWLASCICIEL, :ZWROT_PODATKU, :JEDEN_PROCENT, :RODZAJ_RACHUNKU) "
                "returning ID_RACHUNKU"};
    case KindContractor:
        return {"Update RACHUNEK_KONTRAHENTA Set ID_KONTRAHENTA = :ID_KONTRAHENTA,ID_BANKU = :ID_BANKU,SYM_WALUTY = "
                ":SYM_WALUTY,NUMER_RACHUNKU = :NUMER_RACHUNKU,NAZWA = :NAZWA, LK = :LK, NRB = :NRB, AKTYWNY = :AKTYWNY "
                "Where ID_RACHUNKU = :ID_RACHUNKU",
                "Insert Into RACHUNEK_KONTRAHENTA (ID_KONTRAHENTA, ID_BANKU, SYM_WALUTY, NUMER_RACHUNKU, NRB, AKTYWNY, "
                "NAZWA, LK) Values (:ID_KONTRAHENTA, :ID_BANKU, :SYM_WALUTY, :NUMER_RACHUNKU, :NRB, :AKTYWNY, :NAZWA, "
                ":LK) returning ID_RACHUNKU"};
    case KindPartner:
        return {"Update KP_RACHUNEK_UDZIALOWCA Set ID_UDZIALOWCA = :ID_UDZIALOWCA,ID_BANKU = :ID_BANKU,SYM_WALUTY = "
                ":SYM_WALUTY,NUMER_RACHUNKU = :NUMER_RACHUNKU,NAZWA = :NAZWA, LK = :LK, RODZAJ_RACHUNKU = "
                ":RODZAJ_RACHUNKU, NRB = :NRB, AKTYWNY = :AKTYWNY Where ID_RACHUNKU = :ID_RACHUNKU",
                "Insert Into KP_RACHUNEK_UDZIALOWCA (ID_UDZIALOWCA, ID_BANKU, SYM_WALUTY, NUMER_RACHUNKU, NRB, AKTYWNY, "
                "NAZWA, LK, RODZAJ_RACHUNKU) Values (:ID_UDZIALOWCA, :ID_BANKU, :SYM_WALUTY, :NUMER_RACHUNKU, :NRB, "
                ":AKTYWNY, :NAZWA, :LK, :RODZAJ_RACHUNKU) returning ID_RACHUNKU"};
    case KindOffice:
        return {"Update RACHUNEK_URZEDU Set ID_URZEDU = :ID_URZEDU,ID_BANKU = :ID_BANKU,SYM_WALUTY = :SYM_WALUTY,"
                "NUMER_RACHUNKU = :NUMER_RACHUNKU,NAZWA = :NAZWA, LK = :LK, RODZAJ_RACHUNKU = :RODZAJ_RACHUNKU, NRB = "
                ":NRB, AKTYWNY = :AKTYWNY Where ID_RACHUNKU = :ID_RACHUNKU",
                "Insert Into RACHUNEK_URZEDU (ID_URZEDU, ID_BANKU, SYM_WALUTY, NUMER_RACHUNKU, NRB, AKTYWNY, NAZWA, LK, "
                "RODZAJ_RACHUNKU) Values (:ID_URZEDU, :ID_BANKU, :SYM_WALUTY, :NUMER_RACHUNKU, :NRB, :AKTYWNY, :NAZWA, "
                ":LK, :RODZAJ_RACHUNKU) returning ID_RACHUNKU"};
    case KindEmployee:
        return {"Update RACHUNEK_PRACOWNIKA Set ID_PRACOWNIKA = :ID_PRACOWNIKA,ID_BANKU = :ID_BANKU,SYM_WALUTY = "
                ":SYM_WALUTY,NUMER_RACHUNKU = :NUMER_RACHUNKU,NAZWA = :NAZWA, LK = :LK, RODZAJ_RACHUNKU = "
                ":RODZAJ_RACHUNKU, NRB = :NRB, AKTYWNY = :AKTYWNY Where ID_RACHUNKU = :ID_RACHUNKU",
                "Insert Into RACHUNEK_PRACOWNIKA (ID_PRACOWNIKA, ID_BANKU, SYM_WALUTY, NUMER_RACHUNKU, NRB, AKTYWNY, "
                "NAZWA, LK, RODZAJ_RACHUNKU) Values (:ID_PRACOWNIKA, :ID_BANKU, :SYM_WALUTY, :NUMER_RACHUNKU, :NRB, "
                ":AKTYWNY, :NAZWA, :LK, :RODZAJ_RACHUNKU) returning ID_RACHUNKU"};
    default:
        throw Exception(QStringLiteral("Nieprawidłowy kontekst rachunku bankowego: %1").arg(kind));
    }
}

QString rachunekOwnerParameter(int kind)
{
    using namespace bankaccounts;
    switch (kind) {
    case KindCompany:
        return QStringLiteral("ID_FIRMY");
    case KindContractor:
        return QStringLiteral("ID_KONTRAHENTA");
    case KindPartner:
        return QStringLiteral("ID_UDZIALOWCA");
    case KindOffice:
        return QStringLiteral("ID_URZEDU");
    default:
        return QStringLiteral("ID_PRACOWNIKA");
    }
}

} // namespace

TFRachunek::TFRachunek(QWidget* owner)
    : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FRachunek"));
    setWindowTitle(QStringLiteral("Rachunek bankowy"));
    LabelName->setText(QStringLiteral("Rachunek bankowy"));

    auto* grid = new QGridLayout(Client);
    int row = 0;
    auto* numberRow = new QHBoxLayout;
    ELK = FormLineEdit(Client, "ELK", 2);
    ELK->setMaximumWidth(36);
    ERach1 = FormLineEdit(Client, "ERach1", 8);
    ERach1->setMaximumWidth(90);
    ERach2 = FormLineEdit(Client, "ERach2", 88);
    // The last part of a Polish number (sixteen digits, grouped by four) shows whole.
    ERach2->setMinimumWidth(ERach2->fontMetrics().horizontalAdvance(QStringLiteral("0000 0000 0000 0000")) + 16);
    BWklejZeSchowka = rachunekToolButton(Client, "BWklejZeSchowka", QStringLiteral("Wklej"),
                                         QStringLiteral("Wklej numer rachunku ze schowka"));
    BWklejDoSchowka = rachunekToolButton(Client, "BWklejDoSchowka", QStringLiteral("Kopiuj"),
                                         QStringLiteral("Wklej do schowka numer rachunku"));
    numberRow->addWidget(ELK);
    numberRow->addWidget(ERach1);
    numberRow->addWidget(ERach2, 1);
    numberRow->addWidget(BWklejZeSchowka);
    numberRow->addWidget(BWklejDoSchowka);
    grid->addWidget(new QLabel(QStringLiteral("Numer rachunku"), Client), row, 0);
    grid->addLayout(numberRow, row++, 1, 1, 3);

    auto* format = new QGroupBox(QStringLiteral("Format numeru rachunku bankowego"), Client);
    format->setObjectName(QStringLiteral("rgFormatNumeruRachunku"));
    rbStandardowy = new QRadioButton(QStringLiteral("Standardowy (NRB)"), format);
    rbStandardowy->setObjectName(QStringLiteral("rbStandardowy"));
    rbDowolny = new QRadioButton(QStringLiteral("Dowolny (bez sprawdzania poprawności)"), format);
    rbDowolny->setObjectName(QStringLiteral("rbDowolny"));
    rbStandardowy->setChecked(true);
    auto* formatLayout = new QHBoxLayout(format);
    formatLayout->addWidget(rbStandardowy);
    formatLayout->addWidget(rbDowolny);
    grid->addWidget(format, row++, 0, 1, 4);

    EBank = FormLineEdit(Client, "EBank", 100);
    EBank->setReadOnly(true);
    BBank = rachunekToolButton(Client, "BBank", QStringLiteral("…"), QStringLiteral("Wybierz bank"));
    grid->addWidget(new QLabel(QStringLiteral("Bank"), Client), row, 0);
    grid->addWidget(EBank, row, 1, 1, 2);
    grid->addWidget(BBank, row++, 3);
    EWaluta = FormLineEdit(Client, "EWaluta", 3);
    EWaluta->setReadOnly(true);
    BWaluta = rachunekToolButton(Client, "BWaluta", QStringLiteral("…"), QStringLiteral("Wybierz walutę"));
    grid->addWidget(new QLabel(QStringLiteral("Waluta"), Client), row, 0);
    grid->addWidget(EWaluta, row, 1, 1, 2);
    grid->addWidget(BWaluta, row++, 3);
    lRodzajRachunku = new QLabel(QStringLiteral("Rodzaj"), Client);
    cbRodzajRachunku = new QComboBox(Client);
    cbRodzajRachunku->setObjectName(QStringLiteral("cbRodzajRachunku"));
    cbRodzajRachunku->addItem(QStringLiteral("(brak)"));
    grid->addWidget(lRodzajRachunku, row, 0);
    grid->addWidget(cbRodzajRachunku, row++, 1, 1, 3);
    EOpis = FormLineEdit(Client, "EOpis", 50);
    grid->addWidget(new QLabel(QStringLiteral("Opis"), Client), row, 0);
    grid->addWidget(EOpis, row++, 1, 1, 3);
    lDataOd = new QLabel(QStringLiteral("Od dnia"), Client);
    dtDataOd = rachunekDate(Client, "dtDataOd");
    cbDataDo = new QCheckBox(QStringLiteral("Do dnia"), Client);
    cbDataDo->setObjectName(QStringLiteral("cbDataDo"));
    dtDataDo = rachunekDate(Client, "dtDataDo");
    grid->addWidget(lDataOd, row, 0);
    grid->addWidget(dtDataOd, row, 1);
    grid->addWidget(cbDataDo, row, 2);
    grid->addWidget(dtDataDo, row++, 3);
    lWspolWlasciciel = new QLabel(QStringLiteral("Współwłaściciel"), Client);
    EWspolWlasciciel = FormLineEdit(Client, "EWspolWlasciciel", 199);
    grid->addWidget(lWspolWlasciciel, row, 0);
    grid->addWidget(EWspolWlasciciel, row++, 1, 1, 3);
    cbAktywny = new QCheckBox(QStringLiteral("Rachunek aktywny"), Client);
    cbAktywny->setObjectName(QStringLiteral("cbAktywny"));
    grid->addWidget(cbAktywny, row++, 0, 1, 4);
    cbKontoZwrotu = new QCheckBox(
        QStringLiteral("Osobisty rachunek bankowy - konto do zwrotu nadpłaty podatku dochodowego"), Client);
    cbKontoZwrotu->setObjectName(QStringLiteral("cbKontoZwrotu"));
    grid->addWidget(cbKontoZwrotu, row++, 0, 1, 4);
    cbKontoJedenProcent = new QCheckBox(
        QStringLiteral("Rachunek do przekazania 1.5% podatku na rzecz organizacji pożytku publicznego"), Client);
    cbKontoJedenProcent->setObjectName(QStringLiteral("cbKontoJedenProcent"));
    grid->addWidget(cbKontoJedenProcent, row++, 0, 1, 4);
    grid->setColumnStretch(1, 1);

    BWstawMikrorachunek = new QPushButton(QStringLiteral("Wstaw dane mikrorachunku dla %s:%s"), Panel1);
    BWstawMikrorachunek->setObjectName(QStringLiteral("BWstawMikrorachunek"));
    BWstawMikrorachunek->setVisible(false);
    if (auto* box = qobject_cast<QBoxLayout*>(Panel1->layout()))
        box->insertWidget(0, BWstawMikrorachunek);

    for (QLineEdit* edit : {ELK, ERach1, ERach2}) {
        connect(edit, &QLineEdit::textChanged, this, [this] {
            LName->setText(TWalidator::NRB::ToFormatted(PobierzNumer()));
            OdswiezWidok();
        });
        edit->installEventFilter(this);
    }
    connect(ERach1, &QLineEdit::editingFinished, this, [this] { RunHandler([this] { ERach1Exit(); }); });
    connect(BBank, &QToolButton::clicked, this, [this] { RunHandler([this] { BBankClick(); }); });
    connect(BWaluta, &QToolButton::clicked, this, [this] { RunHandler([this] { BWalutaClick(); }); });
    connect(BWklejZeSchowka, &QToolButton::clicked, this, [this] { RunHandler([this] { BWklejZeSchowkaClick(); }); });
    connect(BWklejDoSchowka, &QToolButton::clicked, this, [this] { RunHandler([this] { BWklejDoSchowkaClick(); }); });
    connect(BWstawMikrorachunek, &QPushButton::clicked, this,
            [this] { RunHandler([this] { BWstawMikrorachunekClick(); }); });
    connect(cbDataDo, &QCheckBox::clicked, this, [this] {
        if (cbDataDo->isChecked())
            dtDataDo->setDate(dtDataOd->date());
        OdswiezWidok();
    });
    connect(cbRodzajRachunku, &QComboBox::currentIndexChanged, this, [this] { OdswiezWidok(); });

    ContextType = ListaParametrow.GetParametr(QStringLiteral("Rachunek.ContextType")).toInt();
    ContextID = ListaParametrow.GetParametr(QStringLiteral("Rachunek.ContextID")).toInt();
    IDPodmiotu.SetID(ListaParametrow.GetParametr(QStringLiteral("Rachunek.IDPodmiotu")).toString());
    NazwaPodmiotu = ListaParametrow.GetParametr(QStringLiteral("Rachunek.NazwaPodmiotu")).toString();
    bool isInt = false;
    const int filter = ListaParametrow.GetParametr(QStringLiteral("Rachunek.FiltrMikrorachunkow")).toInt(&isInt);
    FiltrMikrorachunkow = isInt ? filter : 0;
    IDPodmiotu.OnChange = [this] { OdswiezWidok(); };
    InsertReturnsID = true;
    DolaczStatusRachunku(*this, numberRow);
}

TFRachunek::~TFRachunek()
{
    IDPodmiotu.OnChange = nullptr;
}

TADOConnection& TFRachunek::connection() const
{
    if (TADOConnection* c = Connection())
        return *c;
    return *DataM->EditConnection;
}

bool TFRachunek::IsStandardFormat() const
{
    return rbStandardowy->isChecked();
}

void TFRachunek::UstawNumer(const QString& text)
{
    const QString digits = TWalidator::DigitOnly(text);
    ELK->setText(digits.left(2));
    ERach1->setText(digits.mid(2, 8));
    ERach2->setText(digits.mid(10, 16));
    // The edits may already hold these digits, so their change does not fire: the header is set
    // here too, or a new account would head its form with the base form's placeholder.
    LName->setText(TWalidator::NRB::ToFormatted(PobierzNumer()));
    OdswiezWidok();
}

QString TFRachunek::PobierzNumer() const
{
    return TWalidator::DigitOnly(ELK->text()) + TWalidator::DigitOnly(ERach1->text()) +
           TWalidator::DigitOnly(ERach2->text());
}

bool TFRachunek::JestMikrorachunek() const
{
    return DopuszczaMikrorachunki(ContextType) && cbRodzajRachunku->currentIndex() >= 0 &&
           IDRodzajuMikrorachunku != -1 && cbRodzajRachunku->currentData().isValid() &&
           cbRodzajRachunku->currentData().toInt() == IDRodzajuMikrorachunku;
}

void TFRachunek::ustawKoloryNumeru()
{
    const QString digits = PobierzNumer();
    const bool micro = JestMikrorachunek();
    const bool good = digits.isEmpty() || (micro && TWalidator::NMRB::IsValid(digits)) ||
                      (!micro && TWalidator::NRB::IsValid(digits));
    for (QLineEdit* edit : {ELK, ERach1, ERach2}) {
        QPalette p = edit->palette();
        p.setColor(QPalette::Text, good ? palette().color(QPalette::WindowText) : QColor(Qt::red));
        edit->setPalette(p);
    }
}

void TFRachunek::OdswiezWidok()
{
    ustawKoloryNumeru();
    const bool microAllowed = DopuszczaMikrorachunki(ContextType);
    lRodzajRachunku->setVisible(microAllowed);
    cbRodzajRachunku->setVisible(microAllowed);
    lDataOd->setVisible(PokazDaty);
    dtDataOd->setVisible(PokazDaty);
    cbDataDo->setVisible(PokazDaty);
    dtDataDo->setVisible(PokazDaty && cbDataDo->isChecked());
    QString caption = QStringLiteral("Aktywny; opcja nie dotyczy %1").arg(QStringLiteral("Velmo Dormo"));
    if (PokazDaty)
        caption += QStringLiteral(", gdzie należy używać '%1' i '%2'").arg(lDataOd->text(), cbDataDo->text());
    cbAktywny->setText(caption);
    const bool micro = JestMikrorachunek();
    lWspolWlasciciel->setVisible(PokazWspolwlasciciela && !micro);
    EWspolWlasciciel->setVisible(PokazWspolwlasciciela && !micro);
    cbKontoZwrotu->setVisible(PokazZwrotPodatku && !micro);
    cbKontoJedenProcent->setVisible(PokazJedenProcent && !micro);
}

void TFRachunek::wczytajRodzajeRachunkow()
{
    cbRodzajRachunku->clear();
    IDRodzajuMikrorachunku = -1;
    const auto rows = connection().Query(QStringLiteral("select Id, Nazwa, Mikrorachunek from RODZAJ_RACHUNKU ") +
                                         WarunekMikrorachunku(QStringLiteral("where"), FiltrMikrorachunkow) +
                                         QStringLiteral(" order by Id"));
    for (; rows && !rows->AtEnd(); rows->Next()) {
        cbRodzajRachunku->addItem(rows->Value(1).toString(), rows->Value(0).toInt());
        if (rows->Value(2).toInt() != 0)
            IDRodzajuMikrorachunku = rows->Value(0).toInt();
    }
}

QString TFRachunek::BankWgNumeru(const QString& numer)
{
    const TBankWgNumeru bank = ::BankWgNumeru(connection(), numer);
    IDBanku = bank.Id;
    return bank.Nazwa;
}

void TFRachunek::pokazBank()
{
    EBank->clear();
    const QVariant name = connection().Scalar(QStringLiteral("select NAZWA from BANKI where ID_BANKU = :id"),
                                              {{QStringLiteral("id"), IDBanku}});
    if (!name.isNull())
        EBank->setText(name.toString());
    else if (IDBanku == 0)
        EBank->setText(::BankWgNumeru(connection(), ERach1->text()).Nazwa);
}

void TFRachunek::PrepareForm(bool /*prepare*/)
{
    using namespace bankaccounts;
    const auto [update, insert] = rachunekStatements(ContextType);
    UpdateCommand->SetCommandText(QString::fromUtf8(update));
    InsertCommand->SetCommandText(QString::fromUtf8(insert));
    PokazDaty = PokazWspolwlasciciela = PokazZwrotPodatku = PokazJedenProcent = false;
    if (ContextType == KindCompany) {
        PokazDaty = PokazWspolwlasciciela = PokazZwrotPodatku = PokazJedenProcent = true;
        cbKontoZwrotu->setText(QStringLiteral("Konto do zwrotu podatku"));
    }
    if (DopuszczaMikrorachunki(ContextType))
        wczytajRodzajeRachunkow();
    WygenerowanyMikrorachunek.clear();
    if (IDRodzajuMikrorachunku != -1 && DopuszczaMikrorachunki(ContextType) && IDPodmiotu.IsValid() &&
        IDPodmiotu.GetKind() != TIDPodmiotu::Other)
        WygenerowanyMikrorachunek = TWalidator::NMRB::Make(IDPodmiotu.GetID());
    const bool offerMicro = !WygenerowanyMikrorachunek.isEmpty() && Mode == 1 && FiltrMikrorachunkow != 2;
    BWstawMikrorachunek->setVisible(offerMicro);
    if (offerMicro)
        BWstawMikrorachunek->setText(QStringLiteral("Wstaw dane mikrorachunku dla %1:%2")
                                         .arg(IDPodmiotu.KindName(), IDPodmiotu.GetID()));
    const QString what = FiltrMikrorachunkow == 1 ? QStringLiteral("mikrorachunku") : QStringLiteral("rachunku");
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie nowego ") + what);
        if (cbRodzajRachunku->count() > 0)
            cbRodzajRachunku->setCurrentIndex(0);
        UstawNumer({});
        EBank->clear();
        EOpis->clear();
        if (PokazDaty) {
            dtDataOd->setDate(QDate::currentDate());
            dtDataDo->setDate(QDate::currentDate());
            cbDataDo->setChecked(false);
        }
        // Currencies come with their own list; until then every account is kept in zloty.
        EWaluta->setText(kRachunekPLN);
        IDBanku = 0;
        cbAktywny->setChecked(true);
        rbStandardowy->setChecked(true);
    } else if (Mode == 2 && RowData) {
        setWindowTitle(QStringLiteral("Edycja ") + what);
        SetObjectID(RowData->FieldByName(QStringLiteral("ID_RACHUNKU"))->AsInteger());
        const QString loaded = RowData->FieldByName(QStringLiteral("LK"))->AsString() +
                               RowData->FieldByName(QStringLiteral("NUMER_RACHUNKU"))->AsString().trimmed();
        const QVariant nrb = RowData->FieldByName(QStringLiteral("NRB"))->Value();
        const bool standard = nrb.isNull() ? TWalidator::NRB::IsValid(loaded) : nrb.toInt() == 1;
        (standard ? rbStandardowy : rbDowolny)->setChecked(true);
        IDBanku = RowData->FieldByName(QStringLiteral("ID_BANKU"))->AsInteger();
        if (standard) {
            UstawNumer(loaded);
        } else {
            // A free-format number keeps its own characters.
            const QString lk = RowData->FieldByName(QStringLiteral("LK"))->AsString();
            const QString rest = RowData->FieldByName(QStringLiteral("NUMER_RACHUNKU"))->AsString().trimmed();
            ELK->setText(lk);
            ERach1->setText(rest.left(8));
            ERach2->setText(rest.mid(8));
        }
        NumerWczytany = PobierzNumer();
        StanWczytany = zapisanyStan();
        if (DopuszczaMikrorachunki(ContextType)) {
            const int kind = cbRodzajRachunku->findData(RowData->FieldByName(QStringLiteral("RODZAJ_RACHUNKU"))->AsInteger());
            cbRodzajRachunku->setCurrentIndex(kind);
        }
        if (ContextType == KindCompany) {
            const QVariant from = RowData->FieldByName(QStringLiteral("KP_DATA_OD"))->Value();
            const QVariant to = RowData->FieldByName(QStringLiteral("KP_DATA_DO"))->Value();
            dtDataOd->setDate(from.isNull() ? QDate::currentDate() : QDate::fromString(from.toString().left(10), Qt::ISODate));
            const QDate toDate = to.isNull() ? QDate() : QDate::fromString(to.toString().left(10), Qt::ISODate);
            cbDataDo->setChecked(toDate.isValid());
            dtDataDo->setDate(toDate.isValid() ? toDate : dtDataOd->date());
            cbKontoZwrotu->setChecked(RowData->FieldByName(QStringLiteral("KP_ZWROT_PODATKU"))->AsInteger() != 0);
            EWspolWlasciciel->setText(RowData->FieldByName(QStringLiteral("KP_WSPOLWLASCICIEL"))->AsString());
            cbKontoJedenProcent->setChecked(RowData->FieldByName(QStringLiteral("KP_JEDENPROCENT"))->AsInteger() == 1);
        }
        pokazBank();
        EWaluta->setText(RowData->FieldByName(QStringLiteral("SYM_WALUTY"))->AsString().trimmed());
        EOpis->setText(RowData->FieldByName(QStringLiteral("NAZWA"))->AsString().trimmed());
        const QVariant active = RowData->FieldByName(QStringLiteral("AKTYWNY"))->Value();
        cbAktywny->setChecked(!active.isNull() && active.toInt() == 1);
    }
    OdswiezWidok();
    ELK->setFocus();
}

void TFRachunek::BOKClick()
{
    if (PokazDaty && cbDataDo->isChecked() && dtDataDo->date() < dtDataOd->date())
        throw EQuenta(cbDataDo, nullptr, QStringLiteral("Data w polu 'Do dnia' nie może być mniejsza od daty 'Od dnia'!"));
    for (QLineEdit* edit : {ELK, ERach1, ERach2})
        if (edit->text().trimmed().isEmpty())
            throw EQuenta(edit, nullptr, QStringLiteral("Podaj pełny numer rachunku"));
    const QString digits = PobierzNumer();
    if (IsStandardFormat() && !TWalidator::NRB::IsValid(digits))
        throw EQuenta(ELK, nullptr, QStringLiteral("Numer rachunku jest nieprawidłowy!"));
    if (JestMikrorachunek()) {
        if (!TWalidator::NMRB::IsValid(digits))
            throw EQuenta(ELK, nullptr, QStringLiteral("Podany numer rachunku nie jest numerem mikrorachunku!"));
        const QString encoded = TWalidator::NMRB::Identifier(digits);
        if (!IDPodmiotu.IsEmpty() && TWalidator::Digits(IDPodmiotu.GetID()) != encoded)
            MsgBox(QStringLiteral("Podany numer mikrorachunku jest dla podmiotu o identyfikatorze ") +
                       TWalidator::NMRB::TypeStr(TWalidator::NMRB::Type(digits)) + QStringLiteral(":") + encoded +
                       QStringLiteral(",\na powinien być dla podmiotu o identyfikatorze ") + IDPodmiotu.GetNamedID() +
                       QStringLiteral("!"),
                   QStringLiteral("Informacja"), MB_ICONINFORMATION);
    } else if (TWalidator::NMRB::IsValid(digits)) {
        throw EQuenta(ELK, nullptr,
                      QStringLiteral("Podany numer rachunku jest numerem mikrorachunku, a nie rachunku standardowego!"));
    }
    if (EWaluta->text().trimmed().isEmpty())
        throw EQuenta(BWaluta, nullptr, QStringLiteral("Podaj symbol waluty!"));
    if (JestMikrorachunek() && EWaluta->text().trimmed() != kRachunekPLN)
        throw EQuenta(ELK, nullptr, QStringLiteral("Tylko PLN może być walutą dla mikrorachunku!"));
    if (DopuszczaMikrorachunki(ContextType) && !cbRodzajRachunku->currentData().isValid())
        throw EQuenta(cbRodzajRachunku, nullptr, QStringLiteral("Wybierz rodzaj rachunku"));
    // An empty description stays empty: the number is shown beside it everywhere it is listed.
    if (Mode != 2)
        return;
    // Another editor may have saved the account since this one read it: its change is not
    // overwritten unseen; the form shows the row as it is now.
    TADODataSet stored;
    const QString now = zapisanyStan(&stored);
    if (now == StanWczytany)
        return;
    if (now.isEmpty())
        throw EQuenta(ELK, nullptr,
                      QStringLiteral("Rachunek został w międzyczasie usunięty przez innego użytkownika. "
                                     "Nie można go zapisać."));
    TADODataSet* read = RowData;
    RowData = &stored;
    const auto restore = qScopeGuard([this, read] { RowData = read; });
    PrepareForm(false);
    throw EQuenta(ELK, nullptr,
                  QStringLiteral("Rachunek został w międzyczasie zmieniony przez innego użytkownika.\n"
                                 "Odczytano go ponownie: sprawdź dane, wprowadź swoje zmiany i zapisz jeszcze raz."));
}

QString TFRachunek::zapisanyStan(TADODataSet* row) const
{
    const auto [update, insert] = rachunekStatements(ContextType);
    Q_UNUSED(insert);
    // The table is the one the form's update writes.
    const QString table = QString::fromUtf8(update).section(u' ', 1, 1);
    TADODataSet local;
    TADODataSet& data = row ? *row : local;
    data.SetConnection(&connection());
    data.SetCommandText(QStringLiteral("select * from ") + table + QStringLiteral(" where ID_RACHUNKU = :id"));
    data.Parameters()->ParamByName(QStringLiteral("id"))->Value = GetObjectID();
    data.Open();
    if (data.IsEmpty())
        return {};
    QStringList values;
    for (int i = 0; i < data.FieldCount(); ++i) {
        TField* field = data.Fields(i);
        values << (field->IsNull() ? QStringLiteral("\u2400") : field->AsString());
    }
    return values.join(u'\x1f');
}

void TFRachunek::ApplyChanges(TParameters* parameters)
{
    const auto set = [parameters](const char* name, const QVariant& value) {
        parameters->ParamByName(QLatin1String(name))->Value = value;
    };
    if (Mode == 2)
        set("ID_RACHUNKU", GetObjectID());
    if (DopuszczaMikrorachunki(ContextType))
        set("RODZAJ_RACHUNKU", cbRodzajRachunku->currentData());
    parameters->ParamByName(rachunekOwnerParameter(ContextType))->Value = ContextID;
    if (PokazDaty) {
        set("DATA_OD", dtDataOd->date().toString(Qt::ISODate));
        set("DATA_DO", cbDataDo->isChecked() ? QVariant(dtDataDo->date().toString(Qt::ISODate)) : QVariant());
    }
    if (PokazWspolwlasciciela)
        set("WSPOLWLASCICIEL", EWspolWlasciciel->isVisibleTo(this) ? EWspolWlasciciel->text() : QString());
    if (PokazZwrotPodatku)
        set("ZWROT_PODATKU", cbKontoZwrotu->isChecked() && cbKontoZwrotu->isVisibleTo(this) ? 1 : 0);
    if (PokazJedenProcent)
        set("JEDEN_PROCENT", cbKontoJedenProcent->isChecked() && cbKontoJedenProcent->isVisibleTo(this) ? 1 : 0);
    // A bank named by the number's sort code is kept with the account, its row added to the banks
    // list when it has none yet.
    if (IDBanku == 0 && IsStandardFormat())
        IDBanku = ZapiszBankWgNumeru(connection(), ERach1->text());
    set("ID_BANKU", IDBanku);
    set("LK", ELK->text());
    set("NUMER_RACHUNKU", QString(ERach1->text() + ERach2->text()));
    set("SYM_WALUTY", EWaluta->text());
    set("NAZWA", EOpis->text());
    set("NRB", IsStandardFormat() ? 1 : 0);
    set("AKTYWNY", cbAktywny->isChecked() ? 1 : 0);
}

void TFRachunek::AfterSave()
{
    if (!JestMikrorachunek() || ContextType != bankaccounts::KindCompany)
        return;
    // The company's micro-account goes to its tax office on the form's own connection, in the
    // transaction of the save; a failure fails the save.
    const int officeId = UrzadSkarbowyFirmy(connection(), ContextID);
    connection().ExecProc(QStringLiteral("VelmoERP_Proc_MikrorachunkiFirmydoUrzedu"), {ContextID, officeId});
}

void TFRachunek::ERach1Exit()
{
    ERach1->setText(TWalidator::DigitOnly(ERach1->text()));
    const QString name = BankWgNumeru(ERach1->text());
    if (!name.isEmpty())
        EBank->setText(name);
    else
        BBankClick();
}

void TFRachunek::BBankClick()
{
    // The chooser works in the account's transaction: a bank added there is saved where the
    // account form reads it, and goes with the account when the owner is not saved.
    const int id =
        DataM->SelectFromBrowser(bankaccounts::KindBanks, QString::number(IDBanku), TargetCommand, TargetCommand != nullptr)
            .toInt();
    if (id > 0) {
        IDBanku = id;
        const auto row = connection().Query(QStringLiteral("select NAZWA, NUMER_BANKU from BANKI where ID_BANKU = :id"),
                                            {{QStringLiteral("id"), id}});
        if (row && !row->AtEnd()) {
            EBank->setText(row->Value(0).toString());
            ERach1->setText(row->Value(1).toString());
        }
    }
    OdswiezWidok();
}

void TFRachunek::BWalutaClick()
{
    const QString chosen = DataM->SelectFromBrowser(40, EWaluta->text());
    if (chosen != QLatin1String("0") && !chosen.isEmpty())
        EWaluta->setText(chosen);
    OdswiezWidok();
}

void TFRachunek::BWklejDoSchowkaClick()
{
    const QString digits = PobierzNumer();
    if (digits.isEmpty()) {
        MsgBoxAlert(QStringLiteral("Numer rachunku jest pusty, nic nie skopiowano do schowka!"));
        return;
    }
    QApplication::clipboard()->setText(digits);
    MsgBox(QStringLiteral("Skopiowany został do schowka rachunek o numerze ") + TWalidator::NRB::ToFormatted(digits) +
               QStringLiteral("."),
           QStringLiteral("Informacja"), MB_ICONINFORMATION);
}

void TFRachunek::BWklejZeSchowkaClick()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (data && !data->hasText() && !data->formats().isEmpty()) {
        MsgBox(QStringLiteral("W schowku jest inna zawartość niż tekst, nie można jej tu wstawić."),
               QStringLiteral("Informacja"), MB_ICONINFORMATION);
        return;
    }
    const QString text = QApplication::clipboard()->text().trimmed();
    if (text.isEmpty())
        MsgBox(QStringLiteral("Schowek jest pusty"), QStringLiteral("Informacja"), MB_ICONINFORMATION);
    QString digits, omitted;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits += c;
        else if (c != u' ' && c != u'-')
            omitted += c;
    }
    UstawNumer({});
    EBank->clear();
    QStringList message;
    if (digits.isEmpty())
        message << QStringLiteral("Wklejany tekst ze schowka nie zawiera w sobie numeru rachunku (cyfr)!\nNic nie wklejono.");
    else if (digits.size() < 26)
        message << QStringLiteral("Wklejany ze schowka numer rachunku posiada złą ilość cyfr %1, powinno ich być 26!")
                       .arg(digits.size());
    UstawNumer(digits);
    const QString rest = digits.mid(26);
    if (!ERach1->text().isEmpty())
        EBank->setText(BankWgNumeru(ERach1->text()));
    if (!rest.isEmpty())
        message << QStringLiteral("Wklejono tylko część numeru rachunku ze schowka!\nBył zbyt długi, pozostała cześć to \"") +
                       rest + QStringLiteral("\".");
    if (!omitted.isEmpty())
        message << QStringLiteral("W schowku były znaki inne niż cyfry, których nie można tu wstawić!\nOpuszczone znaki to \"") +
                       omitted + QStringLiteral("\".");
    if (!message.isEmpty())
        MsgBoxAlert(message.join(QStringLiteral("\n\n")));
}

void TFRachunek::BWstawMikrorachunekClick()
{
    if (WygenerowanyMikrorachunek.isEmpty())
        return;
    UstawNumer(WygenerowanyMikrorachunek);
    cbRodzajRachunku->setCurrentIndex(cbRodzajRachunku->findData(IDRodzajuMikrorachunku));
    rbStandardowy->setChecked(true);
    if (!ERach1->text().isEmpty())
        EBank->setText(BankWgNumeru(ERach1->text()));
    if (EWaluta->text() != kRachunekPLN)
        EWaluta->setText(kRachunekPLN);
    if (EOpis->text().isEmpty())
        EOpis->setText(
            QString(QStringLiteral("Mikrorachunek ") + IDPodmiotu.GetNamedID() + QLatin1Char(' ') + NazwaPodmiotu)
                .trimmed()
                .left(50));
    if (dtDataOd->date() == QDate::currentDate()) {
        dtDataOd->setDate(QDate(2020, 1, 1));
        cbDataDo->setChecked(false);
    }
    OdswiezWidok();
}

bool TFRachunek::numerKontaKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if ((modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) != Qt::ControlModifier)
        return false;
    switch (key) {
    case Qt::Key_C:
        QApplication::clipboard()->setText(PobierzNumer());
        return true;
    case Qt::Key_X:
        QApplication::clipboard()->setText(PobierzNumer());
        UstawNumer({});
        EBank->clear();
        return true;
    case Qt::Key_V:
        RunHandler([this] { BWklejZeSchowkaClick(); });
        return true;
    default:
        return false;
    }
}

bool TFRachunek::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == ELK || watched == ERach1 || watched == ERach2) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (numerKontaKeyDown(key->key(), key->modifiers()))
            return true;
    }
    return TFFormatkaEdit::eventFilter(watched, event);
}

#include "moc_Rachunek.cpp"
