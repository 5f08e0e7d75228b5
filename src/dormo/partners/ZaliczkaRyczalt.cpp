#include "dormo/partners/ZaliczkaRyczalt.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dormo/core/Browsers.h"
#include "dormo/core/Data.h"
#include "dormo/core/Globals.h"
#include "dormo/framework/EditFormRunner.h"
#include "dormo/periods/PeriodLocks.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/editpack/PBNumEdit.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"

namespace {

// Each type's names in their order within the year; April keeps the trailing blank it has
// always been stored with, so that rows written before and after compare equal.
const QStringList& advancePeriodNames(QChar type)
{
    static const QStringList months{
        QStringLiteral("styczeń"),   QStringLiteral("luty"),     QStringLiteral("marzec"),
        QStringLiteral("kwiecień "), QStringLiteral("maj"),      QStringLiteral("czerwiec"),
        QStringLiteral("lipiec"),    QStringLiteral("sierpień"), QStringLiteral("wrzesień"),
        QStringLiteral("październik"), QStringLiteral("listopad"), QStringLiteral("grudzień")};
    static const QStringList quarters{QStringLiteral("Pierwszy kwartał"), QStringLiteral("Drugi kwartał"),
                                      QStringLiteral("Trzeci kwartał"), QStringLiteral("Czwarty kwartał")};
    static const QStringList halves{QStringLiteral("Pierwsze półrocze"), QStringLiteral("Drugie półrocze")};
    static const QStringList none;
    switch (type.unicode()) {
    case u'M': return months;
    case u'K': return quarters;
    case u'P': return halves;
    default: return none;
    }
}

const QString kAdvanceYearName = QStringLiteral("Rok");
const double kAdvanceMaxAmount = 10000000.0;

} // namespace

namespace Dormos {

QString NazwaOkresu(QChar type, int index)
{
    if (type == u'R')
        return kAdvanceYearName;
    const QStringList& names = advancePeriodNames(type);
    return index >= 0 && index < names.size() ? names[index] : QString();
}

int NumerOkresu(QChar type, int month)
{
    switch (type.unicode()) {
    case u'K': return (month - 1) / 3 + 1;
    case u'M': return month;
    case u'P': return (month - 1) / 6 + 1;
    default: return 0;
    }
}

int OstatniMiesiacOkresu(QChar type, int month)
{
    switch (type.unicode()) {
    case u'K': return ((month - 1) / 3 + 1) * 3;
    case u'M': return month;
    case u'P': return ((month - 1) / 6 + 1) * 6;
    default: return 12;
    }
}

void ZakresDatOkresu(QChar type, int year, int month, TDateTime& first, TDateTime& last)
{
    int from = 0;
    int to = 0;
    switch (type.unicode()) {
    case u'K': from = (month - 1) / 3 * 3 + 1; to = from + 2; break;
    case u'M': from = month; to = month; break;
    case u'P': from = (month - 1) / 6 * 6 + 1; to = from + 5; break;
    case u'R': from = 1; to = 12; break;
    default: return;
    }
    first = TDateTime(QDate(year, from, 1));
    const QDate lastMonth(year, to, 1);
    last = TDateTime(QDate(year, to, lastMonth.daysInMonth()));
}

void ZakresDatOkresuWgNumeru(QChar type, int year, int number, TDateTime& first, TDateTime& last)
{
    int month = 0;
    switch (type.unicode()) {
    case u'K': month = 3 * number - 2; break;
    case u'M': month = number; break;
    case u'P': month = 6 * number - 5; break;
    case u'R': month = 1; break;
    default: return;
    }
    ZakresDatOkresu(type, year, month, first, last);
}

} // namespace Dormos

// ---- list --------------------------------------------------------------------------------------

TFZaliczkaRyczaltB::TFZaliczkaRyczaltB(QWidget* owner) : TFBrowser(owner)
{
    setObjectName(QStringLiteral("FZaliczkaRyczaltB"));
    setWindowTitle(QStringLiteral("Zaliczki na podatek dochodowy"));
    LBig->setText(QStringLiteral("Zaliczki na podatek dochodowy"));
    BrowseDataSet->SqlSource = QStringLiteral(
        "select id,okres_od,okres_do,rok,typ_okresu,id_okresu,nazwa_okresu,kwota, wplata from KP_ZALICZKA_RYCZALT");
    BrowseDataSet->SqlMainID = QStringLiteral("id");
    BrowseDataSet->SqlOrder = QStringLiteral("okres_od, okres_do");
    BrowseDataSet->SqlMainFilter = QStringLiteral("id_udzialowca = :udzialowiec");
    BrowseDataSet->SetParam(QStringLiteral("udzialowiec"), TAktualnyUdzialowiec::ID);
    YearColumn = QStringLiteral("okres_od");
    BRokFiltruj->show();
    SetKind(Kind);
    DBGrid->AddCol(QStringLiteral("okres_od"), QStringLiteral("Okres Od"), 100, dormo::db::ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("okres_do"), QStringLiteral("Okres Do"), 100, dormo::db::ColumnKind::Date);
    DBGrid->AddCol(QStringLiteral("rok"), QStringLiteral("ROK"), 150, dormo::db::ColumnKind::Integer);
    DBGrid->AddCol(QStringLiteral("typ_okresu"), QStringLiteral("Typ Okresu"), 70, dormo::db::ColumnKind::Text);
    DBGrid->AddCol(QStringLiteral("nazwa_okresu"), QStringLiteral("Okres"), 150, dormo::db::ColumnKind::Text);
    for (const auto& [column, title] : {std::pair{"kwota", "Kwota"}, std::pair{"wplata", "Wpłata"}}) {
        DBGrid->AddCol(QString::fromLatin1(column), QString::fromUtf8(title), 110, dormo::db::ColumnKind::Number);
        DBGrid->SetColumnFormat(QString::fromLatin1(column), QStringLiteral("#,##0.00"));
    }

    BDel->disconnect(this);
    mUsun->disconnect(this);
    const auto run = [this] { RunHandler([this] { BUsunClick(); }); };
    connect(BDel, &QPushButton::clicked, this, run);
    connect(mUsun, &QAction::triggered, this, run);
}

void TFZaliczkaRyczaltB::BUsunClick()
{
    const QVariant start = DBGrid->CurrentValue(QStringLiteral("okres_od"));
    const QVariant end = DBGrid->CurrentValue(QStringLiteral("okres_do"));
    if (start.isValid() && end.isValid())
        CheckRangeDeleteNotLocked(start.toString().left(10), end.toString().left(10), TAktualnyUdzialowiec::ID);
    TFBrowser::BDelClick();
}

// ---- edit form ---------------------------------------------------------------------------------

TFZaliczkaRyczalt::TFZaliczkaRyczalt(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FZaliczkaRyczalt"));
    setWindowTitle(QStringLiteral("Zaliczka na zryczałtowany podatek dochodowy"));
    InsertReturnsID = true;
    InsertCommand->SetCommandText(QStringLiteral(
        "insert into KP_ZALICZKA_RYCZALT (ID_UDZIALOWCA, OKRES_OD, OKRES_DO, TYP_OKRESU, ID_OKRESU, NAZWA_OKRESU, "
        "KWOTA, WPLATA, ROK) values (:ID_UDZIALOWCA, :OKRES_OD, :OKRES_DO, :TYP_OKRESU, :ID_OKRESU, :NAZWA_OKRESU, "
        ":kwota, :wplata, :ROK)\n returning ID"));
    UpdateCommand->SetCommandText(QStringLiteral(
        "update KP_ZALICZKA_RYCZALT set OKRES_OD = :OKRES_OD, OKRES_DO = :OKRES_DO, TYP_OKRESU = :TYP_OKRESU, "
        "ID_OKRESU = :ID_OKRESU, NAZWA_OKRESU = :NAZWA_OKRESU, KWOTA = :kwota, WPLATA = :wplata, ROK = :ROK "
        "where ID = :ID"));

    auto* v = new QVBoxLayout(Client);
    auto* form = new QFormLayout;
    v->addLayout(form);
    ERok = new QSpinBox(Client);
    ERok->setObjectName(QStringLiteral("ERok"));
    ERok->setRange(2000, 2200);
    form->addRow(QStringLiteral("Rok"), ERok);

    GTypOkresu = new QGroupBox(QStringLiteral(" Typ okresu "), Client);
    GTypOkresu->setObjectName(QStringLiteral("GTypOkresu"));
    auto* types = new QHBoxLayout(GTypOkresu);
    auto* group = new QButtonGroup(this);
    const auto radio = [&](const char* name, const QString& caption) {
        auto* button = new QRadioButton(caption, GTypOkresu);
        button->setObjectName(QString::fromLatin1(name));
        types->addWidget(button);
        group->addButton(button);
        connect(button, &QRadioButton::clicked, this, [this] { RunHandler([this] { TypOkresuClick(); }); });
        return button;
    };
    BMiesiac = radio("BMiesiac", QStringLiteral("Miesiąc"));
    BKwartal = radio("BKwartal", QStringLiteral("Kwartał"));
    BPolRoku = radio("BPolRoku", QStringLiteral("Pół roku"));
    BRok = radio("BRok", QStringLiteral("Rok"));
    BMiesiac->setChecked(true);
    v->addWidget(GTypOkresu);

    auto* amounts = new QFormLayout;
    v->addLayout(amounts);
    LOkres = new QLabel(QStringLiteral("Okres"), Client);
    LOkres->setObjectName(QStringLiteral("LOkres"));
    EOkres = new QComboBox(Client);
    EOkres->setObjectName(QStringLiteral("EOkres"));
    LOkres->setBuddy(EOkres);
    amounts->addRow(LOkres, EOkres);
    const auto amount = [&](const char* name, const QString& caption) {
        auto* edit = new TPBNumEdit(Client);
        edit->setObjectName(QString::fromLatin1(name));
        edit->SetDecimals(2);
        amounts->addRow(caption, edit);
        return edit;
    };
    EKwota = amount("EKwota", QStringLiteral("Obliczona kwota zaliczki"));
    EWplata = amount("EWplata", QStringLiteral("Rzeczywista wpłata"));

    AddBinding(QStringLiteral("kwota"), 'f', EKwota);
    AddBinding(QStringLiteral("wplata"), 'f', EWplata);
}

QChar TFZaliczkaRyczalt::TypOkresu() const
{
    if (BKwartal->isChecked())
        return u'K';
    if (BPolRoku->isChecked())
        return u'P';
    if (BRok->isChecked())
        return u'R';
    return u'M';
}

void TFZaliczkaRyczalt::TypOkresuClick()
{
    WypelnijListeOkresow();
}

void TFZaliczkaRyczalt::WypelnijListeOkresow()
{
    const QChar type = TypOkresu();
    if (type == u'R') {
        // The list keeps its items and selection for a switch back.
        EOkres->hide();
        LOkres->hide();
        return;
    }
    const QStringList& names = advancePeriodNames(type);
    if (EOkres->count() == 0 || EOkres->itemText(0) != names.first()) {
        EOkres->clear();
        EOkres->addItems(names);
        EOkres->setCurrentIndex(0);
    }
    EOkres->show();
    LOkres->show();
}

void TFZaliczkaRyczalt::PrepareForm(bool /*prepare*/)
{
    // The header bar names the partner whose record this is.
    LabelName->setText(QStringLiteral("Udziałowiec: "));
    LName->setText(TAktualnyUdzialowiec::Nazwisko + u' ' + TAktualnyUdzialowiec::Imie1);
    int year = 0;
    m_oldStart = TDateTime();
    m_oldEnd = TDateTime();
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie zaliczki na podatek dochodowy"));
        LoadBindings(nullptr);
        BMiesiac->setChecked(true);
        WypelnijListeOkresow();
        EOkres->setCurrentIndex(0);
    } else if (RowData) {
        SetObjectID(RowData->FieldByName(QStringLiteral("id"))->AsInteger());
        setWindowTitle(QStringLiteral("Edycja zaliczki na podatek dochodowy"));
        LoadBindings(RowData);
        year = RowData->FieldByName(QStringLiteral("rok"))->AsInteger();
        const QString type = RowData->FieldByName(QStringLiteral("typ_okresu"))->AsString();
        switch (type.isEmpty() ? QChar().unicode() : type.at(0).toUpper().unicode()) {
        case u'K': BKwartal->setChecked(true); break;
        case u'M': BMiesiac->setChecked(true); break;
        case u'P': BPolRoku->setChecked(true); break;
        case u'R': BRok->setChecked(true); break;
        default: break;
        }
        WypelnijListeOkresow();
        EOkres->setCurrentIndex(RowData->FieldByName(QStringLiteral("id_okresu"))->AsInteger() - 1);
        m_oldStart = RowData->FieldByName(QStringLiteral("okres_od"))->AsDateTime();
        m_oldEnd = RowData->FieldByName(QStringLiteral("okres_do"))->AsDateTime();
    }
    if (year == 0)
        year = MiesiacAktualny.Rok != 0 ? MiesiacAktualny.Rok : QDate::currentDate().year();
    ERok->setValue(year);
}

void TFZaliczkaRyczalt::zakres(TDateTime& first, TDateTime& last) const
{
    Dormos::ZakresDatOkresuWgNumeru(TypOkresu(), ERok->value(), EOkres->currentIndex() + 1, first, last);
}

void TFZaliczkaRyczalt::BOKClick()
{
    try {
        if (TypOkresu() != u'R' && EOkres->currentIndex() < 0)
            throw EQuenta(EOkres, nullptr, QStringLiteral("Wybierz okres, za który jest zaliczka"));
        for (TPBNumEdit* edit : {EKwota, EWplata})
            if (edit->Value() < 0.0 || edit->Value() > kAdvanceMaxAmount)
                throw EQuenta(edit, nullptr, QStringLiteral("Kwota musi mieścić się w granicach od 0 do 10 000 000"));
        TDateTime first;
        TDateTime last;
        zakres(first, last);
        CheckRangesNotLocked(TAktualnyUdzialowiec::ID, m_oldStart, m_oldEnd, first, last);
    } catch (const EQuenta& e) {
        e.Show();
        SetModalResult(mrNone);
    }
}

void TFZaliczkaRyczalt::ApplyChanges(TParameters* parameters)
{
    const QChar type = TypOkresu();
    TDateTime first;
    TDateTime last;
    zakres(first, last);
    if (Mode == 2)
        parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    else
        parameters->ParamByName(QStringLiteral("ID_UDZIALOWCA"))->Value = TAktualnyUdzialowiec::ID;
    TDataM::SetDateParameter(parameters->ParamByName(QStringLiteral("OKRES_OD")), first);
    TDataM::SetDateParameter(parameters->ParamByName(QStringLiteral("OKRES_DO")), last);
    parameters->ParamByName(QStringLiteral("ROK"))->Value = ERok->value();
    parameters->ParamByName(QStringLiteral("TYP_OKRESU"))->Value = QString(type);
    // A year has no list to choose from: it is stored as the flat-rate calculation stores it.
    const int number = type == u'R' ? 0 : EOkres->currentIndex() + 1;
    parameters->ParamByName(QStringLiteral("ID_OKRESU"))->Value = number;
    parameters->ParamByName(QStringLiteral("NAZWA_OKRESU"))->Value = Dormos::NazwaOkresu(type, number - 1);
    StoreBindings(parameters);
}

namespace {
QPointer<TFZaliczkaRyczalt> FZaliczkaRyczalt;
} // namespace

void RegisterFlatRateAdvances()
{
    RegisterBrowser({TFZaliczkaRyczaltB::Kind},
                    [](QWidget* owner, int) -> TBrowserProtocol* { return new TFZaliczkaRyczaltB(owner); });
    RegisterEditorClass<TFZaliczkaRyczalt>(QStringLiteral("TFZaliczkaRyczalt"), FZaliczkaRyczalt);
}

#include "moc_ZaliczkaRyczalt.cpp"
