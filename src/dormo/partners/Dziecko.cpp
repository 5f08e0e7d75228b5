#include "dormo/partners/Dziecko.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dormo/framework/EditFormRunner.h"
#include "dormo/framework/FrBrowser.h"
#include "dormo/partners/DzieckoOkresy.h"
#include "platform/base/Walidator.h"
#include "platform/db/ADOCommand.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/ListaParametrow.h"

namespace {

const QString kUpdate = QStringLiteral(
    "update KP_DZIECI\n set DataUrodzenia=:DataUrodzenia, IMIE=:IMIE, NaukaPo18=:NaukaPo18, NAZWISKO=:NAZWISKO, "
    "PESEL=:PESEL\n where ID=:ID");

} // namespace

TFDziecko::TFDziecko(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FDziecko"));
    InsertReturnsID = true;
    // The row exists from the start of the add: its save is the update, which gives the id back.
    InsertCommand->SetCommandText(kUpdate + QStringLiteral("\n returning ID"));
    UpdateCommand->SetCommandText(kUpdate);
    LabelName->setText(QStringLiteral("Nazwisko"));

    auto* layout = new QVBoxLayout(Client);
    PageControl1 = new QTabWidget(Client);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);

    tbPodstawowe = new QWidget;
    tbPodstawowe->setObjectName(QStringLiteral("tbPodstawowe"));
    auto* form = new QFormLayout(tbPodstawowe);
    ENazwisko = FormLineEdit(tbPodstawowe, "ENazwisko", 50);
    EImie = FormLineEdit(tbPodstawowe, "EImie", 30);
    EDataUrodzenia = new QDateEdit(tbPodstawowe);
    EDataUrodzenia->setObjectName(QStringLiteral("EDataUrodzenia"));
    EDataUrodzenia->setCalendarPopup(true);
    EDataUrodzenia->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    EPESEL = FormLineEdit(tbPodstawowe, "EPESEL", 11);
    cbNaukaPo18 = new QCheckBox(QStringLiteral("Kontynuacja nauki po ukończeniu 18. roku życia"), tbPodstawowe);
    cbNaukaPo18->setObjectName(QStringLiteral("cbNaukaPo18"));
    form->addRow(QStringLiteral("Nazwisko"), ENazwisko);
    form->addRow(QStringLiteral("Imię"), EImie);
    form->addRow(QStringLiteral("Data urodzenia"), EDataUrodzenia);
    form->addRow(QStringLiteral("PESEL"), EPESEL);
    form->addRow(QString(), cbNaukaPo18);
    PageControl1->addTab(tbPodstawowe, QStringLiteral("Dane podstawowe"));

    const auto periodPage = [this](const char* pageName, const QString& caption, const QString& text,
                                   const char* gridName, const char* insertName, const char* updateName,
                                   const char* deleteName, TFrBrowser*& list) {
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(pageName));
        auto* v = new QVBoxLayout(page);
        auto* label = new QLabel(text, page);
        label->setWordWrap(true);
        v->addWidget(label);
        list = new TFrBrowser(page);
        list->setObjectName(QStringLiteral("fr") + QString::fromLatin1(gridName).mid(3));
        list->DBGrid->setObjectName(QString::fromLatin1(gridName));
        list->BInsert->setObjectName(QString::fromLatin1(insertName));
        list->BUpdate->setObjectName(QString::fromLatin1(updateName));
        list->BDel->setObjectName(QString::fromLatin1(deleteName));
        v->addWidget(list);
        PageControl1->addTab(page, caption);
        return page;
    };
    tbNaukaPo18 = periodPage(
        "tbNaukaPo18", QStringLiteral("Po ukończeniu 18 roku życia"),
        QStringLiteral("Okresy, w których dziecko między 18 a 25 rokiem życia nie uczy się lub uzyskuje przychody "
                       "przekraczające limit uprawniający rodziców do ulgi"),
        "dbgDzieckoNieuk", "BDzieciInsert", "BDzieciPopraw", "BDzieciUsun", frDzieckoNieuk);
    TabSheet1 = periodPage("TabSheet1", QStringLiteral("Renta, zasiłek"),
                           QStringLiteral("Okresy, w których dziecko otrzymuje  zasiłek pielęgnacyjny lub rentę "
                                          "socjalną, uprawniające rodzica do korzystania z ulgi na dzieci"),
                           "dbgRentaZasilek", "BRentaDodaj", "BRentaPopraw", "BRentaUsun", frRentaZasilek);

    frDzieckoNieuk->Kind = TFDzieckoNieuk::Kind;
    frDzieckoNieuk->BrowseDataSet->SqlSource =
        QStringLiteral("select ID, IDDziecka, DataOd, DataDo, case when Przyczyna = 0 then 'przerwa w nauce' else "
                       "'przychody' end as PRZYCZYNA from KP_DZIECKO_NIEUK");
    frDzieckoNieuk->DBGrid->AddCol(QStringLiteral("DataOd"), QStringLiteral("Od dnia"), 90,
                                   dormo::db::ColumnKind::Date);
    frDzieckoNieuk->DBGrid->AddCol(QStringLiteral("DataDo"), QStringLiteral("Do dnia"), 90,
                                   dormo::db::ColumnKind::Date);
    frDzieckoNieuk->DBGrid->AddCol(QStringLiteral("PRZYCZYNA"), QStringLiteral("Przyczyna"), 150);
    frRentaZasilek->Kind = TFDzieckoRenta::Kind;
    frRentaZasilek->BrowseDataSet->SqlSource =
        QStringLiteral("select ID, IDDziecka, DataOd, DataDo from KP_DZIECKO_RENTA");
    frRentaZasilek->DBGrid->AddCol(QStringLiteral("DataOd"), QStringLiteral("Od dnia"), 90,
                                   dormo::db::ColumnKind::Date);
    frRentaZasilek->DBGrid->AddCol(QStringLiteral("DataDo"), QStringLiteral("Do dnia"), 90,
                                   dormo::db::ColumnKind::Date);
    for (TFrBrowser* list : {frDzieckoNieuk, frRentaZasilek}) {
        list->BrowseDataSet->SqlMainID = QStringLiteral("ID");
        list->BrowseDataSet->SqlOrder = QStringLiteral("DataOd");
        list->BrowseDataSet->SqlMainFilter = QStringLiteral("IDDziecka = :dziecko");
        list->BrowseDataSet->SetParam(QStringLiteral("dziecko"), -1);
        ShowOpenDates(list);
        BindListKeys(list, {{Qt::Key_Insert, list->BInsert}, {Qt::Key_F2, list->BUpdate}, {Qt::Key_Delete, list->BDel}});
        EnableWithRows(list->DBGrid, {list->BUpdate, list->BDel});
    }
    // The periods learn the child and the birth date shown in the form, saved or not.
    for (QPushButton* button : {frDzieckoNieuk->BInsert, frDzieckoNieuk->BUpdate})
        connect(button, &QPushButton::pressed, this, [this] {
            ListaParametrow.AddParametr(QStringLiteral("IDDziecka"), GetObjectID());
            ListaParametrow.AddParametr(QStringLiteral("DataUrodzenia"), EDataUrodzenia->date());
        });
    for (QPushButton* button : {frRentaZasilek->BInsert, frRentaZasilek->BUpdate})
        connect(button, &QPushButton::pressed, this,
                [this] { ListaParametrow.AddParametr(QStringLiteral("IDDziecka"), GetObjectID()); });

    AddBinding(QStringLiteral("DataUrodzenia"), 'd', EDataUrodzenia);
    AddBinding(QStringLiteral("IMIE"), 'a', EImie);
    AddBinding(QStringLiteral("NAZWISKO"), 'a', ENazwisko);
    AddBinding(QStringLiteral("PESEL"), 'a', EPESEL);
    AddBinding(QStringLiteral("NaukaPo18"), 'b', cbNaukaPo18);

    for (QLineEdit* edit : {ENazwisko, EImie, EPESEL})
        connect(edit, &QLineEdit::textChanged, this, [this] { ENazwiskoChange(); });
    connect(EDataUrodzenia, &QDateEdit::dateChanged, this, [this] { EDataUrodzeniaChange(); });
    connect(EPESEL, &QLineEdit::textChanged, this, [this] { EPESELChange(); });
    connect(cbNaukaPo18, &QCheckBox::clicked, this, [this] { cbNaukaPo18Click(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) { pageShown(index); });
}

void TFDziecko::PrepareForm(bool /*prepare*/)
{
    m_loading = true;
    m_nieukPrepared = false;
    m_rentaPrepared = false;
    if (Mode == 1) {
        setWindowTitle(QStringLiteral("Dodawanie danych dziecka"));
        // The row the periods hang on, in the form's transaction: a cancel or a stopped program
        // takes it back together with them.
        const QVariant id = Connection()->Scalar(
            QStringLiteral("insert into KP_DZIECI (DataUrodzenia, IMIE, NaukaPo18, NAZWISKO, PESEL) values "
                           "(:urodzony, '', 0, '', '') returning ID"),
            {{QStringLiteral("urodzony"), QDate(1899, 12, 31)}});
        SetObjectID(id.isNull() ? -1 : id.toInt());
        LoadBindings(nullptr);
        EDataUrodzenia->setDate(RocznicaUrodzin(QDate::currentDate(), -25));
    } else {
        setWindowTitle(QStringLiteral("Edycja danych dziecka"));
        SetObjectID(RowData->Fields(0)->AsInteger());
        LoadBindings(RowData);
    }
    m_loading = false;
    // The periods are written on the form's command, inside its transaction, and read back there;
    // the lists know the child before anything shows them.
    for (TFrBrowser* list : {frDzieckoNieuk, frRentaZasilek}) {
        list->Command = TargetCommand;
        list->TransactionFlag = false;
        if (Connection())
            list->BrowseDataSet->SetConnection(Connection());
        list->BrowseDataSet->SetParam(QStringLiteral("dziecko"), GetObjectID());
    }
    PageControl1->setTabVisible(PageControl1->indexOf(tbNaukaPo18), true);
    ENazwiskoChange();
}

void TFDziecko::ENazwiskoChange()
{
    LName->setText(ENazwisko->text() + u' ' + EImie->text());
}

void TFDziecko::EDataUrodzeniaChange()
{
    if (m_loading)
        return;
    // The PESEL's date digits follow the birth date; the serial and check digits stay.
    const QString digits = TWalidator::PESEL::Make(EDataUrodzenia->date(), QStringLiteral("0000")).left(6);
    const QString pesel = EPESEL->text();
    EPESEL->setText(pesel.size() > 6 ? digits + pesel.mid(6) : digits);
}

void TFDziecko::EPESELChange()
{
    // A whole, valid PESEL gives the birth date it encodes; its date digits already agree, so the
    // date's own coupling is left out.
    if (m_loading || !TWalidator::PESEL::IsValid(EPESEL->text()))
        return;
    const QDate born = TWalidator::PESEL::GetBirthday(EPESEL->text());
    if (!born.isValid() || born == EDataUrodzenia->date())
        return;
    m_loading = true;
    EDataUrodzenia->setDate(born);
    m_loading = false;
}

void TFDziecko::cbNaukaPo18Click()
{
    PageControl1->setTabVisible(PageControl1->indexOf(tbNaukaPo18), cbNaukaPo18->isChecked());
}

void TFDziecko::preparePeriods(TFrBrowser* list)
{
    list->Refresh();
}

void TFDziecko::pageShown(int index)
{
    QWidget* page = PageControl1->widget(index);
    if (page == tbNaukaPo18 && !m_nieukPrepared) {
        m_nieukPrepared = true;
        preparePeriods(frDzieckoNieuk);
    } else if (page == TabSheet1 && !m_rentaPrepared) {
        m_rentaPrepared = true;
        preparePeriods(frRentaZasilek);
    }
}

void TFDziecko::BOKClick()
{
    try {
        if (ENazwisko->text().trimmed().isEmpty())
            throw EQuenta(ENazwisko, tbPodstawowe, QStringLiteral("Proszę wpisać nazwisko"));
        if (EImie->text().trimmed().isEmpty())
            throw EQuenta(EImie, tbPodstawowe, QStringLiteral("Proszę wpisać imie"));
        const QString pesel = EPESEL->text().trimmed();
        if (pesel.isEmpty())
            throw EQuenta(EPESEL, tbPodstawowe, QStringLiteral("Proszę wpisać numer PESEL"));
        if (!TWalidator::PESEL::IsValid(pesel))
            throw EQuenta(EPESEL, tbPodstawowe, QStringLiteral("Numer PESEL jest nieprawidłowy"));
        if (TWalidator::PESEL::GetBirthday(pesel) != EDataUrodzenia->date())
            throw EQuenta(EDataUrodzenia, tbPodstawowe, QStringLiteral("Data urodzenia jest niezgodna z numerem PESEL"));
    } catch (const EQuenta& e) {
        e.Show();
        SetModalResult(mrNone);
    }
}

void TFDziecko::ApplyChanges(TParameters* parameters)
{
    parameters->ParamByName(QStringLiteral("ID"))->Value = GetObjectID();
    StoreBindings(parameters);
}

void TFDziecko::FormClose(TCloseAction& action)
{
    TFFormatkaEdit::FormClose(action);
    if (action == caNone || ModalResult() == mrOk || Mode != 1 || GetObjectID() <= 0)
        return;
    // A cancelled add: the child goes, and its periods with it (the keys cascade). The caller's
    // transaction is rolled back as well; the delete also covers an opener without one.
    Connection()->Exec(QStringLiteral("delete from KP_DZIECI where ID = :id"), {{QStringLiteral("id"), GetObjectID()}});
}

namespace {
QPointer<TFDziecko> FDziecko;
} // namespace

void RegisterChildForm()
{
    RegisterEditorClass<TFDziecko>(QStringLiteral("TFDziecko"), FDziecko);
}

#include "moc_Dziecko.cpp"
