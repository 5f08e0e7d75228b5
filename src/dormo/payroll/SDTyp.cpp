#include "dormo/payroll/SDTyp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/framework/TaskDialog.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/quenta/EQuenta.h"

using namespace dormo::payroll;

namespace {

const QString kSDTypInsert = QStringLiteral(
    "insert into KP_SD_TYP (ID_FIRMY, NAZWA, CzyPIT, CzyZUS_S, CzyZUS_Z, CzyPPK, CzyU26, Czy3U, CzyKUP50,Mnoznik, "
    "Rodzaj,CzySwiadczNieodpl, CzyRyczaltSanitarny)\n"
    "values (:ID_FIRMY, :NAZWA, :CzyPIT, :CzyZUS_S, :CzyZUS_Z, :CzyPPK, :CzyU26, :Czy3U, :CzyKUP50, :Mnoznik, "
    ":Rodzaj,:CzySwiadczNieodpl, :CzyRyczaltSanitarny)\n"
    "returning ID");
const QString kSDTypUpdate = QStringLiteral(
    "update KP_SD_TYP set NAZWA = :NAZWA, CzyPIT = :CzyPIT, CzyZUS_S = :CzyZUS_S, CzyZUS_Z = :CzyZUS_Z, "
    "CzyPPK = :CzyPPK, CzyU26 = :CzyU26, Czy3U = :Czy3U, CzyKUP50 = :CzyKUP50, Mnoznik = :Mnoznik, Rodzaj = :Rodzaj, "
    "CzySwiadczNieodpl = :CzySwiadczNieodpl, CzyRyczaltSanitarny = :CzyRyczaltSanitarny where id =:ID");
// The name is bound: it is what the user typed.
const QString kSDTypSameName = QStringLiteral(
    "select ID from KP_SD_TYP where NAZWA = :nazwa and ID_FIRMY = :firma and ID <> :id limit 1");
const QString kSDTypUsed = QStringLiteral(
    "select 1 from KP_SD_PLP SD_PLP join KP_POZYCJA_LISTY_PLAC PLP on PLP.ID = SD_PLP.ID_PLP "
    "join KP_LISTA_PLAC LP on LP.ID = PLP.ID_NAGLOWKA and PLP.TYP_NAGLOWKA = 1 "
    "where SD_PLP.ID_TYPU = :typ and LP.ID_FIRMY = :firma limit 1");

QCheckBox* SDTypFlagBox(QWidget* parent, const char* name, const QString& text)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QPointer<TFSDTyp> FSDTyp;

} // namespace

namespace dormo::payroll {

QString SDLiniaRodzaju(int rodzaj)
{
    switch (rodzaj) {
    case kSDWynagrodzenie:
        return QStringLiteral("Typ:     Wynagrodzenie");
    case kSDEkwiwalent:
        return QStringLiteral("Typ:     Ekwiwalent");
    case kSDPotracenie:
        return QStringLiteral("Typ:     Potrącenie");
    case kSDKoszty:
        return QStringLiteral("Typ:     KUP");
    default:
        return QStringLiteral("Typ:     Nieznany");
    }
}

bool SDTypUzyty(TADOConnection& connection, int idTypu, int idFirmy)
{
    const dormo::db::Recordset rows =
        connection.Query(kSDTypUsed, {{QStringLiteral("typ"), idTypu}, {QStringLiteral("firma"), idFirmy}});
    return rows && !rows->AtEnd();
}

} // namespace dormo::payroll

TFSDTyp::TFSDTyp(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FSDTyp"));
    setWindowTitle(QStringLiteral("Typ dodatkowego składnika listy płac"));
    InsertCommand->SetCommandText(kSDTypInsert);
    UpdateCommand->SetCommandText(kSDTypUpdate);
    InsertReturnsID = true;

    auto* v = new QVBoxLayout(Client);
    auto* form = new QFormLayout;
    v->addLayout(form);
    ENazwa = new QLineEdit(Client);
    ENazwa->setObjectName(QStringLiteral("ENazwa"));
    ENazwa->setMaxLength(60);
    form->addRow(QStringLiteral("Nazwa"), ENazwa);
    lbRodzaj = new QComboBox(Client);
    lbRodzaj->setObjectName(QStringLiteral("lbRodzaj"));
    BRodzaj = new QToolButton(Client);
    BRodzaj->setObjectName(QStringLiteral("BRodzaj"));
    BRodzaj->setText(QStringLiteral("?"));
    BRodzaj->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    auto* kind = new QHBoxLayout;
    kind->addWidget(lbRodzaj, 1);
    kind->addWidget(BRodzaj);
    form->addRow(QStringLiteral("Rodzaj"), kind);
    eMnoznik = new TPBNumEdit(Client);
    eMnoznik->setObjectName(QStringLiteral("eMnoznik"));
    eMnoznik->SetDecimals(4);
    form->addRow(QStringLiteral("Mnożnik"), eMnoznik);

    cbPIT = SDTypFlagBox(Client, "cbPIT", QStringLiteral("Podlega podatkowi dochodowemu"));
    cbKUP50 = SDTypFlagBox(Client, "cbKUP50",
                      QStringLiteral("Podlega kosztom z art. 22 ust. 9 pkt 3 ustawy o PIT  (KUP 50%)"));
    cbCzySwiadczNieodpl = SDTypFlagBox(Client, "cbCzySwiadczNieodpl",
                                  QStringLiteral("Podlega art. 12 ust.1 ustawy o PIT (świadczenia nieodpłatne)"));
    cbCzySwiadczNieodpl->setToolTip(QStringLiteral("Świadczenia nieodpłatne jak np. pakiety medyczne"));
    cbZUSS = SDTypFlagBox(Client, "cbZUSS", QStringLiteral("Podlega ubezpieczeniu społecznemu"));
    cbZUSZ = SDTypFlagBox(Client, "cbZUSZ", QStringLiteral("Podlega ubezpieczeniu zdrowotnemu"));
    cbPPK = SDTypFlagBox(Client, "cbPPK", QStringLiteral("Podlega składkom PPK"));
    cbU26 = SDTypFlagBox(Client, "cbU26", QStringLiteral("Podlega uldze dla młodych"));
    cb3U = SDTypFlagBox(Client, "cb3U", QStringLiteral("Podlega ulgom 4D, dla pracujących emerytów i powracających"));
    cbRyczaltSanitarny =
        SDTypFlagBox(Client, "cbRyczaltSanitarny", QStringLiteral("Ryczałt za korzystanie z urządzeń sanitarnych w trasie"));
    cbRyczaltSanitarny->setToolTip(
        QStringLiteral("Ryczałt za korzystanie z urządzeń sanitarnych w trasie dzieli z dietą mobilną limit, do "
                       "którego nie wchodzi do podstawy składek na ubezpieczenia społeczne i podatku dochodowego"));
    for (QCheckBox* box : flags())
        v->addWidget(box);
    v->addStretch();

    FillKinds();
    AddBinding(QStringLiteral("NAZWA"), 'a', ENazwa);
    const char* const columns[] = {"CzyPIT",  "CzyKUP50", "CzySwiadczNieodpl", "CzyZUS_S", "CzyZUS_Z",
                                   "CzyPPK", "CzyU26",   "Czy3U",             "CzyRyczaltSanitarny"};
    const QList<QCheckBox*> boxes = flags();
    for (int i = 0; i < boxes.size(); ++i)
        AddBinding(QString::fromLatin1(columns[i]), 'p', boxes[i]);
    AddBinding(QStringLiteral("Mnoznik"), 'f', eMnoznik);
    AddBinding(QStringLiteral("Rodzaj"), 'c', lbRodzaj);

    connect(lbRodzaj, &QComboBox::currentIndexChanged, this, [this] { lbRodzajChange(); });
    connect(BRodzaj, &QToolButton::clicked, this, [this] { RunHandler([this] { BRodzajClick(); }); });
    connect(cbRyczaltSanitarny, &QCheckBox::clicked, this, [this] { cbRyczaltSanitarnyClick(); });
    connect(ENazwa, &QLineEdit::textChanged, this, [this] { ENazwaChange(); });
}

QList<QCheckBox*> TFSDTyp::flags() const
{
    return {cbPIT, cbKUP50, cbCzySwiadczNieodpl, cbZUSS, cbZUSZ, cbPPK, cbU26, cb3U, cbRyczaltSanitarny};
}

void TFSDTyp::FillKinds()
{
    const QSignalBlocker quiet(lbRodzaj);
    lbRodzaj->clear();
    lbRodzaj->addItem(QStringLiteral("Wynagrodzenie (WYN)"), kSDWynagrodzenie);
    lbRodzaj->addItem(QStringLiteral("Ekwiwalent (EKW)"), kSDEkwiwalent);
    lbRodzaj->addItem(QStringLiteral("Potrącenie (POT)"), kSDPotracenie);
    lbRodzaj->addItem(QStringLiteral("Odliczenia od dochodu, koszty (KUP)"), kSDKoszty);
}

int TFSDTyp::selectedKind() const
{
    return lbRodzaj->currentData().toInt();
}

void TFSDTyp::ShowFlagsForKind(int kod)
{
    switch (kod) {
    case kSDWynagrodzenie:
        for (QCheckBox* box : flags())
            box->setVisible(true);
        break;
    case kSDEkwiwalent:
        for (QCheckBox* box : flags())
            box->setVisible(box == cbRyczaltSanitarny);
        break;
    case kSDPotracenie:
    case kSDKoszty:
        for (QCheckBox* box : flags())
            box->setVisible(false);
        break;
    default:
        break;
    }
}

void TFSDTyp::lbRodzajChange()
{
    const int kod = selectedKind();
    ShowFlagsForKind(kod);
    BRodzaj->setVisible(kod == kSDEkwiwalent);
    cbRyczaltSanitarnyClick();
}

void TFSDTyp::cbRyczaltSanitarnyClick()
{
    if (cbRyczaltSanitarny->isChecked()) {
        const int item = lbRodzaj->findData(kSDEkwiwalent);
        if (lbRodzaj->currentIndex() != item) {
            const QSignalBlocker quiet(lbRodzaj);
            lbRodzaj->setCurrentIndex(item);
        }
        ShowFlagsForKind(kSDEkwiwalent);
        BRodzaj->setVisible(true);
    }
    lbRodzaj->setEnabled(!cbRyczaltSanitarny->isChecked());
}

void TFSDTyp::BRodzajClick()
{
    ShowTaskDialog(MB_ICONINFORMATION, TDCBF_OK_BUTTON,
                   QStringLiteral("Jako Ekwiwalent rozumiana jest wyłacznie kwota, która podlega doliczeniu do kwoty "
                                  "należności, bez wcześniejszego jej opodatkowania i naliczenia od niej składek ZUS, "
                                  "np. ekwiwalent za pranie odzieży służbowej."),
                   QStringLiteral("Informacja o rodzaju 'Ekwiwalent'"), QString());
}

void TFSDTyp::ENazwaChange()
{
    LName->setText(ENazwa->text());
}

void TFSDTyp::PrepareForm(bool /*prepare*/)
{
    const bool copy = Mode == 1 && RowData && RowData->Active() && !RowData->IsEmpty();
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Typ dodatkowego składnika listy płac"));
        SetObjectID(-1);
        LoadBindings(nullptr);
        eMnoznik->SetValue(1.0);
        lbRodzaj->setCurrentIndex(0);
        if (copy) {
            LoadBindings(RowData);
            setWindowTitle(QStringLiteral("Edycja typu dodatkowego składnika listy płac"));
        }
    } else {
        SetObjectID(RowData->FieldByName(QStringLiteral("ID"))->AsInteger());
        LoadBindings(RowData);
        setWindowTitle(QStringLiteral("Edycja typu dodatkowego składnika listy płac"));
    }
    if (Mode != 1 || copy) {
        ShowFlagsForKind(selectedKind());
        BRodzaj->setVisible(selectedKind() == kSDEkwiwalent);
    } else {
        lbRodzajChange();
    }
    cbRyczaltSanitarnyClick();
    ENazwaChange();
    ENazwa->setFocus();
}

void TFSDTyp::BOKClick()
{
    // Each check that refuses keeps the form open; the ones after it still run.
    const QString name = ENazwa->text().trimmed();
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("Nazwa typu nie może być pusta"), QStringLiteral("Informacja"), MB_ICONINFORMATION);
        SetModalResult(mrNone);
    }
    const int id = Mode == 2 ? GetObjectID() : -1;
    TADOConnection& connection = Connection() ? *Connection() : *DataM->EditConnection;
    const dormo::db::Recordset same = connection.Query(
        kSDTypSameName, {{QStringLiteral("nazwa"), name}, {QStringLiteral("firma"), TAktualnaFirma::ID}, {QStringLiteral("id"), id}});
    if (same && !same->AtEnd()) {
        MsgBox(QStringLiteral("Typ o tej nazwie już istnieje"), QStringLiteral("Informacja"), MB_ICONINFORMATION);
        SetModalResult(mrNone);
    }
    if (SDTypUzyty(connection, id, TAktualnaFirma::ID) &&
        !MsgBoxYesNo(QStringLiteral("Ten typ składnika był już użyty w tej firmie. \r\nJego zmodyfikowanie może oznaczać "
                                    "konieczność przeliczenia wszystkich list płac, \r\nw których był "
                                    "wykorzystywany.\r\nCzy kontynuować?")))
        SetModalResult(mrNone);
}

void TFSDTyp::ApplyChanges(TParameters* parameters)
{
    // A box the kind hides is stored unticked.
    for (QCheckBox* box : flags())
        if (box->isHidden())
            box->setChecked(false);
    StoreBindings(parameters);
    // The name is kept as the checks saw it.
    parameters->ParamByName(QStringLiteral("NAZWA"))->Value = ENazwa->text().trimmed();
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    else
        parameters->ParamByName(QStringLiteral("ID_FIRMY"))->Value = TAktualnaFirma::ID;
    DataM->RefreshBrowsers(false, {Kind});
}

void RegisterSDTypForm()
{
    RegisterEditorClass<TFSDTyp>(QStringLiteral("TFSDTyp"), FSDTyp);
}

#include "moc_SDTyp.cpp"
