#include "dormo/integrations/FXSprawa.h"

#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dormo/core/Data.h"
#include "dormo/core/Scoped.h"
#include "dormo/core/WindowRegistry.h"
#include "platform/base/MsgBox.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Parameters.h"
#include "platform/grid/WFADODataSet.h"
#include "platform/grid/WFDBGrid.h"
#include "platform/quenta/EQuenta.h"
#include "platform/tools/ListaParametrow.h"
#include "platform/vcl/FormatDateTime.h"

using dormo::db::ColumnKind;

const char* const TFFXSprawa::UpdateSql = "update FX_Sprawa set Id_FX_SprawaStatusSlownik = :StatusSlownikId where Id = :Id";

namespace {

constexpr int kStatusWToku = 2;
constexpr int kStatusZakonczona = 3;

TFFXSprawa::TBudowniczyProduktu& productBuilder()
{
    static TFFXSprawa::TBudowniczyProduktu builder;
    return builder;
}

template <class W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLineEdit* readOnlyEdit(QWidget* parent, const char* name)
{
    auto* edit = named(new QLineEdit(parent), name);
    edit->setReadOnly(true);
    return edit;
}

QPushButton* button(QWidget* parent, QBoxLayout* row, const char* name, const QString& caption, const QString& key)
{
    auto* b = named(new QPushButton(caption, parent), name);
    b->setToolTip(key);
    if (!key.isEmpty())
        b->setShortcut(QKeySequence(key));
    row->addWidget(b);
    return b;
}

TWFDBGrid* caseGrid(QWidget* parent, const char* name, TWFADODataSet* dataSet)
{
    auto* grid = named(new TWFDBGrid(parent), name);
    grid->IniSection = QStringLiteral("FFXSprawa") + QLatin1String(name);
    grid->SetDataSet(dataSet);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    return grid;
}

TWFADODataSet* caseDataSet(QObject* owner, const char* source, const char* order)
{
    auto* dataSet = new TWFADODataSet(owner);
    dataSet->SqlSource = QString::fromLatin1(source);
    dataSet->SqlMainID = QStringLiteral("Id");
    dataSet->SqlOrder = QString::fromLatin1(order);
    dataSet->SqlMainFilter = QStringLiteral("Id_FX_Sprawa = :fxSprawa");
    return dataSet;
}

void openGrid(TWFDBGrid* grid)
{
    if (grid->Initialized())
        grid->RefreshIt();
    else
        grid->Init();
    Q_EMIT(grid->HasRows() ? grid->HaveRows() : grid->DontHaveRows());
}

int countOf(TADOConnection& db, const char* view, const char* columns, int sprawaId, int (&counts)[3])
{
    counts[0] = counts[1] = counts[2] = 0;
    const dormo::db::Recordset row =
        db.Query(QStringLiteral("select %1 from %2 with(nolock) where Id_FX_Sprawa = :id")
                     .arg(QString::fromLatin1(columns), QString::fromLatin1(view)),
                 {{QStringLiteral("id"), sprawaId}});
    if (row->AtEnd())
        return 0;
    const int n = QString::fromLatin1(columns).count(u',') + 1;
    for (int i = 0; i < n; ++i)
        counts[i] = row->Value(i).toInt();
    return n;
}

QString shortDate(const QVariant& value)
{
    const QDate date = QDate::fromString(value.toString().left(10), Qt::ISODate);
    return date.isValid() ? FormatDateTime(QStringLiteral("ddddd"), QDateTime(date, QTime())) : QString();
}

QString dateAndTime(const QVariant& value)
{
    if (value.isNull() || value.toString().trimmed().isEmpty())
        return {};
    QString text = value.toString().trimmed();
    text.replace(u'T', u' ');
    QDateTime moment = QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!moment.isValid())
        moment = QDateTime(QDate::fromString(text.left(10), Qt::ISODate), QTime());
    return moment.isValid() ? FormatDateTime(QStringLiteral("c"), moment) : text;
}

} // namespace

void TLicznikiSprawy::UstawSprawe(int sprawaId)
{
    if (sprawaId != m_sprawaId) {
        m_sprawaId = sprawaId;
        Wyczysc();
    }
}

void TLicznikiSprawy::Wyczysc()
{
    ProduktyWszystkie = ProduktyNiewykonane = ProduktyWykonane = ProduktyZSzablonu = 0;
    Notatki = KwotyWszystkie = KwotyNiewypelnione = KwotyWypelnione = 0;
}

void TLicznikiSprawy::Odswiez(TADOConnection& db)
{
    Wyczysc();
    if (m_sprawaId <= 0)
        return;
    int counts[3];
    countOf(db, "FX_SprawaProduktLiczniki_V", "Wszystkie, Wykonane, ZSzablonu", m_sprawaId, counts);
    ProduktyWszystkie = counts[0];
    ProduktyWykonane = counts[1];
    ProduktyZSzablonu = counts[2];
    ProduktyNiewykonane = ProduktyWszystkie - ProduktyWykonane;
    countOf(db, "FX_SprawaNotatkaLiczniki_V", "Wszystkie", m_sprawaId, counts);
    Notatki = counts[0];
    countOf(db, "FX_SprawaProduktKwotaLiczniki_V", "Wszystkie, Wypelnione", m_sprawaId, counts);
    KwotyWszystkie = counts[0];
    KwotyWypelnione = counts[1];
    KwotyNiewypelnione = KwotyWszystkie - KwotyWypelnione;
}

void TFFXSprawa::UstawBudowniczegoProduktu(TBudowniczyProduktu budowniczy)
{
    productBuilder() = std::move(budowniczy);
}

TFFXSprawa::TFFXSprawa(QWidget* owner) : TFFormatkaEdit(owner)
{
    setObjectName(QStringLiteral("FFXSprawa"));
    SetSizeable(true);
    setMinimumSize(1000, 500);
    LabelName->setText(QStringLiteral("Sprawa"));
    LName->clear();

    auto* layout = new QVBoxLayout(Client);
    auto* header = new QGridLayout;
    layout->addLayout(header);
    ENumer = readOnlyEdit(Client, "ENumer");
    ESprawaKod = readOnlyEdit(Client, "ESprawaKod");
    ENazwa = readOnlyEdit(Client, "ENazwa");
    EStatusId = named(new QComboBox(Client), "EStatusId");
    EWersja = readOnlyEdit(Client, "EWersja");
    EOpis = named(new QPlainTextEdit(Client), "EOpis");
    EOpis->setReadOnly(true);
    EOpis->setMaximumHeight(60);
    ETyp = readOnlyEdit(Client, "ETyp");
    EOkresOd = readOnlyEdit(Client, "EOkresOd");
    EOkresDo = readOnlyEdit(Client, "EOkresDo");
    ETerminZakonczenia = readOnlyEdit(Client, "ETerminZakonczenia");
    EDataUtworzenia = readOnlyEdit(Client, "EDataUtworzenia");
    EStatusSynchronizacji = readOnlyEdit(Client, "EStatusSynchronizacji");
    EDataWyslania = readOnlyEdit(Client, "EDataWyslania");
    const struct
    {
        const char* label;
        QWidget* field;
        int row, column;
    } fields[] = {
        {"Numer", ENumer, 0, 0},
        {"Rodzaj", ESprawaKod, 1, 0},
        {"Nazwa", ENazwa, 2, 0},
        {"S&tatus sprawy", EStatusId, 3, 0},
        {"Wersja", EWersja, 0, 1},
        {"Typ", ETyp, 1, 1},
        {"Okres od", EOkresOd, 2, 1},
        {"Okres do", EOkresDo, 3, 1},
        {"Termin realizacji do", ETerminZakonczenia, 0, 2},
        {"Pobrano dnia", EDataUtworzenia, 1, 2},
        {"Status wysyłki", EStatusSynchronizacji, 2, 2},
        {"Wysłano dnia", EDataWyslania, 3, 2},
    };
    for (const auto& f : fields) {
        auto* label = new QLabel(QString::fromUtf8(f.label), Client);
        label->setBuddy(f.field);
        header->addWidget(label, f.row, f.column * 2);
        header->addWidget(f.field, f.row, f.column * 2 + 1);
    }
    header->addWidget(new QLabel(QStringLiteral("Opis"), Client), 4, 0);
    header->addWidget(EOpis, 4, 1, 1, 5);

    pcSprawa = named(new QTabWidget(Client), "pcSprawa");
    layout->addWidget(pcSprawa, 1);

    // Products.
    auto* products = named(new QWidget(pcSprawa), "tsProdukty");
    auto* productsLayout = new QVBoxLayout(products);
    m_produkty = caseDataSet(this,
                             "select Id, Id_FX_Sprawa, Id_FX_ProduktSlownik, Nazwa, Opis, Id_DokumentuPodstawowego, "
                             "JestZalacznik, ZSzablonu, Wymagany, Typ, Status from FX_SprawaProdukt_V with(nolock)",
                             "Nazwa");
    ProduktyDBGrid = caseGrid(products, "ProduktyDBGrid", m_produkty);
    ProduktyDBGrid->AddCol(QStringLiteral("Status"), QString(), 16);
    ProduktyDBGrid->SetColumnHint(QStringLiteral("Status"), QStringLiteral("Status"));
    m_kolumnaStatusu = 0;
    ProduktyDBGrid->AddCol(QStringLiteral("Nazwa"), QStringLiteral("Nazwa"), 240);
    ProduktyDBGrid->AddCol(QStringLiteral("Opis"), QStringLiteral("Opis"), 605);
    ProduktyDBGrid->AddCol(QStringLiteral("Wymagany"), QStringLiteral("Wymagany"), 70);
    ProduktyDBGrid->SetColumnHint(QStringLiteral("Wymagany"),
                                  QStringLiteral("Czy produkt jest wymagany czy może został dodany jako dodatkowy"));
    ProduktyDBGrid->OnDrawCell = [this](TWFDBGrid& grid, int column, QString& text, const QRect& rect,
                                        QPainter& canvas) { ProduktyDBGridDrawCell(grid, column, text, rect, canvas); };
    productsLayout->addWidget(ProduktyDBGrid, 1);
    auto* legend = new QHBoxLayout;
    const struct
    {
        int picture;
        const char* text;
    } legendItems[] = {
        {12, "Brak podłączonego pliku produktu "},
        {13, "e-Deklaracja wykonana, oczekuje na wysłanie i odebranie UPO "},
        {11, "Produkt podłączony, gotowy do wysłania "},
    };
    for (const auto& item : legendItems) {
        auto* picture = new QLabel(products);
        if (DataM && item.picture < DataM->GridIcons.size())
            picture->setPixmap(DataM->GridIcons[item.picture]);
        legend->addWidget(picture);
        legend->addWidget(new QLabel(QString::fromUtf8(item.text), products));
    }
    legend->addStretch(1);
    productsLayout->addLayout(legend);
    auto* productButtons = new QHBoxLayout;
    ProduktPrzygotujButton = button(products, productButtons, "ProduktPrzygotujButton", QStringLiteral("&Przygotuj"),
                                    QStringLiteral("Ctrl+1"));
    ProduktZeDeklaracjiButton = button(products, productButtons, "ProduktZeDeklaracjiButton",
                                       QStringLiteral("Podłącz z &e-Deklaracji"), QStringLiteral("Ctrl+2"));
    ProduktZPlikuButton = button(products, productButtons, "ProduktZPlikuButton", QStringLiteral("Podłącz p&lik"),
                                 QStringLiteral("Ctrl+3"));
    ProduktZeDokumentowButton = button(products, productButtons, "ProduktZeDokumentowButton",
                                       QStringLiteral("Podłącz z e-Do&kumentów"), QStringLiteral("Ctrl+4"));
    ProduktZeDokumentowButton->hide();
    ProduktOdlaczButton = button(products, productButtons, "ProduktOdlaczButton", QStringLiteral("&Odłącz"),
                                 QStringLiteral("Ctrl+5"));
    productButtons->addStretch(1);
    ProduktDodajButton = button(products, productButtons, "ProduktDodajButton", QStringLiteral("&Dodaj"),
                                QStringLiteral("Ctrl+Ins"));
    ProduktUsunButton = button(products, productButtons, "ProduktUsunButton", QStringLiteral("&Usuń"),
                               QStringLiteral("Ctrl+Del"));
    productsLayout->addLayout(productButtons);
    pcSprawa->addTab(products, QString());

    // Notes.
    auto* notes = named(new QWidget(pcSprawa), "tsNotatki");
    auto* notesLayout = new QVBoxLayout(notes);
    m_notatki = caseDataSet(this, "select Id, Id_FX_Sprawa, Tytul, Tresc from FX_SprawaNotatka_V with(nolock)", "Tytul");
    NotatkiDBGrid = caseGrid(notes, "NotatkiDBGrid", m_notatki);
    NotatkiDBGrid->AddCol(QStringLiteral("Tytul"), QStringLiteral("Tytuł"), 250);
    NotatkiDBGrid->AddCol(QStringLiteral("Tresc"), QStringLiteral("Treść"), 685);
    notesLayout->addWidget(NotatkiDBGrid, 1);
    auto* noteButtons = new QHBoxLayout;
    noteButtons->addStretch(1);
    NotatkaDodajButton =
        button(notes, noteButtons, "NotatkaDodajButton", QStringLiteral("Dod&aj"), QStringLiteral("Shift+Ins"));
    NotatkaPoprawButton =
        button(notes, noteButtons, "NotatkaPoprawButton", QStringLiteral("Pop&raw"), QStringLiteral("Shift+F2"));
    NotatkaUsunButton =
        button(notes, noteButtons, "NotatkaUsunButton", QStringLiteral("U&suń"), QStringLiteral("Shift+Del"));
    notesLayout->addLayout(noteButtons);
    pcSprawa->addTab(notes, QString());

    // Amounts.
    auto* amounts = named(new QWidget(pcSprawa), "tsKwoty");
    auto* amountsLayout = new QVBoxLayout(amounts);
    m_kwoty = caseDataSet(this,
                          "select Id, Id_FX_Sprawa, Id_FX_SprawaProdukt, ProduktNazwa, KwotaNazwa, KwotaWartosc "
                          "from FX_SprawaProduktKwota_V with(nolock)",
                          "ProduktNazwa, KwotaNazwa");
    KwotyDBGrid = caseGrid(amounts, "KwotyDBGrid", m_kwoty);
    KwotyDBGrid->AddCol(QStringLiteral("ProduktNazwa"), QStringLiteral("Produkt"), 240);
    KwotyDBGrid->AddCol(QStringLiteral("KwotaNazwa"), QStringLiteral("Typ kwoty"), 240);
    KwotyDBGrid->AddCol(QStringLiteral("KwotaWartosc"), QStringLiteral("Kwota"), 240, ColumnKind::Number);
    KwotyDBGrid->SetColumnFormat(QStringLiteral("KwotaWartosc"), QStringLiteral("#,##0.00"));
    amountsLayout->addWidget(KwotyDBGrid, 1);
    pcSprawa->addTab(amounts, QString());

    m_wzorProduktow = QStringLiteral("&1) Produkty sprawy (%1/%2) ");
    m_wzorNotatek = QStringLiteral("&2) Notatki sprawy (%1) ");
    m_wzorKwot = QStringLiteral("&3) Kwoty sprawy (%1/%2) ");

    const auto on = [this](QPushButton* b, void (TFFXSprawa::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { RunHandler([this, handler] { (this->*handler)(); }); });
    };
    on(ProduktPrzygotujButton, &TFFXSprawa::ProduktPrzygotujButtonClick);
    on(ProduktZeDeklaracjiButton, &TFFXSprawa::ProduktZeDeklaracjiButtonClick);
    on(ProduktZPlikuButton, &TFFXSprawa::ProduktZPlikuButtonClick);
    on(ProduktZeDokumentowButton, &TFFXSprawa::ProduktZeDokumentowButtonClick);
    on(ProduktOdlaczButton, &TFFXSprawa::ProduktOdlaczButtonClick);
    on(ProduktDodajButton, &TFFXSprawa::ProduktDodajButtonClick);
    on(ProduktUsunButton, &TFFXSprawa::ProduktUsunButtonClick);
    on(NotatkaDodajButton, &TFFXSprawa::NotatkaDodajButtonClick);
    on(NotatkaPoprawButton, &TFFXSprawa::NotatkaPoprawButtonClick);
    on(NotatkaUsunButton, &TFFXSprawa::NotatkaUsunButtonClick);

    connect(ProduktyDBGrid, &TWFDBGrid::HaveRows, this, [this] {
        m_maProdukty = true;
        ProduktyDBGridChangeSelection();
    });
    connect(ProduktyDBGrid, &TWFDBGrid::DontHaveRows, this, [this] {
        m_maProdukty = false;
        m_produktZSzablonu = false;
        m_typProduktu = 0;
        m_produktPodlaczony = false;
        RunHandler([this] { OdswiezStan(); });
    });
    connect(ProduktyDBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ProduktyDBGridChangeSelection(); });
    connect(ProduktyDBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (ProduktPrzygotujButton->isEnabled())
            ProduktPrzygotujButton->click();
    });
    connect(NotatkiDBGrid, &TWFDBGrid::HaveRows, this, [this] {
        m_maNotatki = true;
        RunHandler([this] { OdswiezStan(); });
    });
    connect(NotatkiDBGrid, &TWFDBGrid::DontHaveRows, this, [this] {
        m_maNotatki = false;
        RunHandler([this] { OdswiezStan(); });
    });
    connect(NotatkiDBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (NotatkaPoprawButton->isEnabled())
            NotatkaPoprawButton->click();
    });

    WczytajStatusy();
    InsertCommand->SetCommandText(QStringLiteral("select 1"));
    UpdateCommand->SetCommandText(QString::fromLatin1(UpdateSql));
}

void TFFXSprawa::WczytajStatusy()
{
    EStatusId->clear();
    if (!DataM)
        return;
    const dormo::db::Recordset rows = DataM->BrowseConnection->Query(
        QStringLiteral("select Id, Kod from FX_SprawaStatusSlownik with(nolock) where CzyAktywny = 1 order by Id"));
    for (; !rows->AtEnd(); rows->Next())
        EStatusId->addItem(rows->Value(1).toString(), rows->Value(0).toInt());
    EStatusId->setCurrentIndex(-1);
}

int TFFXSprawa::Status() const
{
    return EStatusId->currentIndex() < 0 ? -1 : EStatusId->currentData().toInt();
}

bool TFFXSprawa::UstawStatus(int statusId)
{
    const int index = EStatusId->findData(statusId);
    if (index < 0)
        return false;
    EStatusId->setCurrentIndex(index);
    return true;
}

void TFFXSprawa::PrepareForm(bool)
{
    if (Mode == 1)
        throw EQuenta(QStringLiteral("Dodawanie nowej sprawy możliwe jest tylko po stronie portalu Fiscalo!"));
    setWindowTitle(QStringLiteral("Tworzenie i podłączanie produktów sprawy"));
    for (TWFADODataSet* dataSet : {m_produkty, m_notatki, m_kwoty})
        dataSet->SetConnection(Connection());
    if (RowData) {
        const auto value = [this](const char* column) {
            return RowData->FieldByName(QString::fromLatin1(column))->Value();
        };
        SetObjectID(RowData->FieldByName(QStringLiteral("Id"))->AsInteger());
        LName->setText(value("Nazwa").toString());
        ENumer->setText(value("Numer").toString());
        EWersja->setText(value("Wersja").toString());
        ESprawaKod->setText(value("SprawaKod").toString());
        ENazwa->setText(value("Nazwa").toString());
        EOpis->setPlainText(value("Opis").toString());
        EStatusSynchronizacji->setText(value("StatusSynchronizacjiOpis").toString());
        ETyp->setText(value("TypKod").toString());
        EOkresOd->setText(shortDate(value("OkresOd")));
        EOkresDo->setText(shortDate(value("OkresDo")));
        ETerminZakonczenia->setText(shortDate(value("TerminZakonczenia")));
        EDataUtworzenia->setText(dateAndTime(value("DataUtworzenia")));
        EDataWyslania->setText(dateAndTime(value("DataWyslania")));
        m_statusSynchronizacji = value("StatusSynchronizacji").toInt();
        // An inactive status is not in the list: nothing is selected then.
        if (!UstawStatus(value("StatusSlownikId").toInt()))
            EStatusId->setCurrentIndex(-1);
    }
    Liczniki.UstawSprawe(GetObjectID());
    for (TWFADODataSet* dataSet : {m_produkty, m_notatki, m_kwoty})
        dataSet->SetParam(QStringLiteral("fxSprawa"), GetObjectID());
    pcSprawa->setCurrentIndex(0);
    openGrid(ProduktyDBGrid);
    openGrid(NotatkiDBGrid);
    if (!KwotyDBGrid->Initialized())
        KwotyDBGrid->Init();
    ProduktyDBGrid->setFocus();
    OdswiezStan();
}

void TFFXSprawa::OdswiezStan()
{
    const bool edit = editable();
    BOK->setEnabled(edit);
    EStatusId->setEnabled(edit);
    for (QPushButton* b : {ProduktPrzygotujButton, ProduktZPlikuButton, ProduktZeDokumentowButton})
        b->setEnabled(edit && m_maProdukty);
    ProduktZeDeklaracjiButton->setEnabled(edit && m_maProdukty && m_typProduktu == 2);
    ProduktOdlaczButton->setEnabled(edit && m_produktPodlaczony);
    ProduktDodajButton->setEnabled(edit);
    ProduktUsunButton->setEnabled(edit && m_maProdukty && !m_produktZSzablonu);
    NotatkaDodajButton->setEnabled(edit);
    NotatkaPoprawButton->setEnabled(edit && m_maNotatki);
    NotatkaUsunButton->setEnabled(edit && m_maNotatki);

    if (TADOConnection* db = Connection())
        Liczniki.Odswiez(*db);
    pcSprawa->setTabText(0, m_wzorProduktow.arg(Liczniki.ProduktyWykonane).arg(Liczniki.ProduktyWszystkie));
    pcSprawa->setTabText(1, m_wzorNotatek.arg(Liczniki.Notatki));
    pcSprawa->setTabText(2, m_wzorKwot.arg(Liczniki.KwotyWypelnione).arg(Liczniki.KwotyWszystkie));
    if (KwotyDBGrid->Initialized())
        KwotyDBGrid->RefreshIt();
}

void TFFXSprawa::UstawStatusPoZmianieProduktow()
{
    if (EStatusId->isEnabled() && Status() != kStatusWToku)
        UstawStatus(kStatusWToku);
}

void TFFXSprawa::ProduktyDBGridChangeSelection()
{
    if (m_maProdukty && ProduktyDBGrid->CurrentRow() >= 0) {
        m_produktZSzablonu = ProduktyDBGrid->CurrentValue(QStringLiteral("ZSzablonu")).toInt() == 1;
        m_typProduktu = ProduktyDBGrid->CurrentValue(QStringLiteral("Typ")).toInt();
        m_produktPodlaczony = !ProduktyDBGrid->CurrentValue(QStringLiteral("Id_DokumentuPodstawowego")).isNull();
    }
    RunHandler([this] { OdswiezStan(); });
}

void TFFXSprawa::ProduktyDBGridDrawCell(TWFDBGrid&, int column, QString& text, const QRect& rect, QPainter& canvas)
{
    if (column != m_kolumnaStatusu)
        return;
    bool ok = false;
    const int status = text.trimmed().toInt(&ok);
    const int picture = !ok ? 5 : status == 0 ? 12 : status == 1 ? 13 : status == 2 ? 11 : 5;
    canvas.fillRect(rect, Qt::white);
    if (DataM && picture < DataM->GridIcons.size()) {
        const QPixmap& image = DataM->GridIcons[picture];
        canvas.drawPixmap(rect.left() + (rect.width() - image.width()) / 2,
                          rect.top() + (rect.height() - image.height()) / 2, image);
    }
    text.clear();
}

void TFFXSprawa::refreshProducts()
{
    openGrid(ProduktyDBGrid);
    OdswiezStan();
}

void TFFXSprawa::refreshNotes()
{
    openGrid(NotatkiDBGrid);
    OdswiezStan();
}

void TFFXSprawa::connectProduct(TOperacjaProduktu operacja, const QString& question, const QString& caption)
{
    if (!ProduktyDBGrid->HasRows())
        return;
    if (!question.isEmpty() && !ProduktyDBGrid->CurrentValue(QStringLiteral("Id_DokumentuPodstawowego")).isNull() &&
        !MsgBoxYesNo(question))
        return;
    if (!productBuilder()) {
        ShowNotYetAvailable(caption);
        return;
    }
    const int produktId = ProduktyDBGrid->CurrentKey().toInt();
    // The list shows what the builder left, whether or not it succeeded.
    struct Refresh
    {
        TFFXSprawa* form;
        ~Refresh() { form->refreshProducts(); }
    } refresh{this};
    {
        TWaitCursor hourglass;
        productBuilder()(operacja, this, TargetCommand, produktId);
    }
    if (operacja != TOperacjaProduktu::Odlacz)
        UstawStatusPoZmianieProduktow();
}

void TFFXSprawa::ProduktPrzygotujButtonClick()
{
    connectProduct(TOperacjaProduktu::Przygotuj,
                   QStringLiteral("Ten produkt sprawy jest już przygotowany!\nCzy chcesz go na nowo teraz przygotować?"),
                   ProduktPrzygotujButton->text());
}

void TFFXSprawa::ProduktZeDeklaracjiButtonClick()
{
    connectProduct(TOperacjaProduktu::PodlaczDeklaracje,
                   QStringLiteral("Ten produkt sprawy jest już przygotowany!\nCzy chcesz go na nowo podłączyć z "
                                  "e-Deklaracji?"),
                   ProduktZeDeklaracjiButton->text());
}

void TFFXSprawa::ProduktZPlikuButtonClick()
{
    connectProduct(TOperacjaProduktu::PodlaczPlik,
                   QStringLiteral("Ten produkt sprawy jest już przygotowany!\nCzy chcesz go na nowo podłączyć z pliku?"),
                   ProduktZPlikuButton->text());
}

void TFFXSprawa::ProduktZeDokumentowButtonClick()
{
    connectProduct(TOperacjaProduktu::PodlaczZeDokumentow,
                   QStringLiteral("Ten produkt sprawy jest już przygotowany!\nCzy chcesz go na nowo wskazać z "
                                  "e-Dokumentów?"),
                   ProduktZeDokumentowButton->text());
}

void TFFXSprawa::ProduktOdlaczButtonClick()
{
    if (!ProduktyDBGrid->HasRows() ||
        !MsgBoxYesNo(QStringLiteral("Ten produkt sprawy jest już przygotowany!\nCzy chcesz odłączyć od niego e-Dokument?")))
        return;
    connectProduct(TOperacjaProduktu::Odlacz, QString(), ProduktOdlaczButton->text());
}

void TFFXSprawa::ProduktDodajButtonClick()
{
    bool ok = false;
    const int kind = DataM->SelectFromBrowser(ProduktSlownikKind, QStringLiteral("0")).toInt(&ok);
    if (!ok || kind < 1)
        return;
    {
        TWaitCursor hourglass;
        TargetCommand->SetCommandText(
            QStringLiteral("insert into FX_SprawaProdukt (Id_FX_Sprawa, Id_FX_ProduktSlownik) values (:sprawa, :produkt)"));
        TargetCommand->Parameters()->ParamByName(QStringLiteral("sprawa"))->Value = GetObjectID();
        TargetCommand->Parameters()->ParamByName(QStringLiteral("produkt"))->Value = kind;
        TargetCommand->Execute();
    }
    UstawStatusPoZmianieProduktow();
    refreshProducts();
}

void TFFXSprawa::ProduktUsunButtonClick()
{
    if (!ProduktyDBGrid->HasRows())
        return;
    // The status follows the attempt, also when the user declines the removal.
    struct AfterRemoval
    {
        TFFXSprawa* form;
        ~AfterRemoval()
        {
            form->UstawStatusPoZmianieProduktow();
            form->refreshProducts();
        }
    } after{this};
    DataM->DeleteRecord(ProduktKind, ProduktyDBGrid, TargetCommand, false);
}

void TFFXSprawa::NotatkaDodajButtonClick()
{
    ListaParametrow.AddParametr(QStringLiteral("SprawaId"), GetObjectID());
    DataM->InsertRecord(NotatkaKind, NotatkiDBGrid, TargetCommand, false, false);
    refreshNotes();
}

void TFFXSprawa::NotatkaPoprawButtonClick()
{
    if (!NotatkiDBGrid->HasRows())
        return;
    ListaParametrow.AddParametr(QStringLiteral("SprawaId"), GetObjectID());
    DataM->UpdateRecord(NotatkaKind, NotatkiDBGrid, TargetCommand, false, QStringLiteral("0"), false, 0);
    refreshNotes();
}

void TFFXSprawa::NotatkaUsunButtonClick()
{
    if (!NotatkiDBGrid->HasRows())
        return;
    DataM->DeleteRecord(NotatkaKind, NotatkiDBGrid, TargetCommand, false);
    refreshNotes();
}

void TFFXSprawa::BOKClick()
{
    if (TADOConnection* db = Connection())
        Liczniki.Odswiez(*db);
    if (Status() < 0) {
        SetModalResult(mrNone);
        throw EQuenta(EStatusId, nullptr, QStringLiteral("Status ma nieprawidłową wartość!"));
    }
    if ((Status() == 10 || Status() == 4) && Liczniki.Notatki == 0) {
        SetModalResult(mrNone);
        throw EQuenta(NotatkaDodajButton, pcSprawa->widget(1),
                      QStringLiteral("Aktualnie ustawiony status wymaga co najmniej jednej notatki z wyjaśnieniem!"));
    }
    if (Liczniki.ProduktyNiewykonane > 0) {
        if (Status() == kStatusZakonczona &&
            !MsgBoxYesNo(QStringLiteral("Istnieją jeszcze nieprzygotowane produkty sprawy!\nCzy napewno chcesz "
                                        "zakończyć edycję z obecnym statusem sprawy?"))) {
            SetModalResult(mrNone);
            throw EQuenta(ProduktyDBGrid, pcSprawa->widget(0), QString());
        }
    } else if (Status() != kStatusZakonczona && Liczniki.ProduktyWszystkie > 0 &&
               MsgBoxYesNo(QStringLiteral("Wszystkie produkty sa juz przygotowane.\nCzy chcesz ustawić status sprawy na "
                                          "'Zakończona'?"))) {
        UstawStatus(kStatusZakonczona);
    }
}

void TFFXSprawa::ApplyChanges(TParameters* parameters)
{
    parameters->ParamByName(QStringLiteral("Id"))->Value = GetObjectID();
    parameters->ParamByName(QStringLiteral("StatusSlownikId"))->Value = Status();
}

#include "moc_FXSprawa.cpp"
